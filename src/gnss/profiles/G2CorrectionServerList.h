#pragma once

#include "gnss/base/G2Types.h"
#include "services/Service.h"
#include "ui/settings/CSettingsXML.h"

#include <QString>

#include <vector>

/// Kinds of correction server, the stored `Type`.
enum class CorrectionServerType { None = 0, NtripCaster = 1, TcpServer = 2, IntRtkServer = 3 };

/// A correction server that the user keeps for the correction link pages.
struct G2CorrectionServer {
    CorrectionServerType type = CorrectionServerType::None;
    QString description;
    QString address;
    quint16 port = 0;
    QString username;
    QString password;
    bool gga = false; ///< send the rover's position
    QString userId;
    QString stationId;
    QString mountpoint; ///< not stored
    int format = 0;     ///< correction format bit; not stored

    bool operator==(const G2CorrectionServer&) const = default;
};

/// The user's correction servers: the section "GNSS_Correction_Servers" of "Settings.xml", which keeps
/// each as `Server%02d`, and the relay service's logins as `Relay` when they differ from the defaults. The
/// passwords are stored protected. UI thread only.
class G2CorrectionServerList : public CSettingsCollection, public Service<G2CorrectionServerList> {
public:
    [[nodiscard]] const std::vector<G2CorrectionServer>& servers() const { return m_servers; }
    [[nodiscard]] int CountOfType(CorrectionServerType type = CorrectionServerType::None) const;
    /// The index-th server of the type in list order (None: any); null when there is none.
    [[nodiscard]] const G2CorrectionServer*
    GetOfType(int index, CorrectionServerType type = CorrectionServerType::None) const;
    /// The list position of the index-th server of the type; -1 when there is none.
    [[nodiscard]] int PositionOfType(int index, CorrectionServerType type) const;

    /// Appends a copy and gives its position.
    int AddCopy(const G2CorrectionServer& server);
    /// No effect for a position outside the list.
    void Replace(int position, const G2CorrectionServer& server);
    void Remove(int position);
    void Clear() { m_servers.clear(); }

    [[nodiscard]] const RelayLogin& relayLogin() const { return m_relay; }
    void setRelayLogin(const RelayLogin& login) { m_relay = login; }

    [[nodiscard]] bool hasContents() const override { return !m_servers.empty() || m_relay != RelayLogin{}; }
    void Save(XmlHandle section) const override;
    void Load(XmlHandle section, double version) override;

private:
    std::vector<G2CorrectionServer> m_servers;
    RelayLogin m_relay;
};
