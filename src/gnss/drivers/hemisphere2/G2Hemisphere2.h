#pragma once

#include "gnss/base/G2Base.h"
#include "gnss/drivers/common/NmeaSatellites.h"

/// The second-generation receivers of the "$J" command set, and the boards of other makes built on it.
/// Positions come in the receiver's binary message 1 ("$BIN", checked by its sum), an epoch each; NMEA adds
/// the deviations, the station and the satellites. Corrections come from the controller's internet link or
/// a second controller port, passed to the receiver's own port unchanged; a base sends them on its ports.
/// The built-in modem, radio and data card behind its third port are not driven here.
class G2Hemisphere2 : public G2Base {
public:
    using G2Base::G2Base;
    ~G2Hemisphere2() override { shutDown(); }
    Q_DISABLE_COPY_MOVE(G2Hemisphere2)

    static constexpr unsigned kMaxElevationMask = 60;
    static constexpr std::chrono::milliseconds kRtkStatusPeriod{1000};

    bool Open() override;
    bool Configure() override;
    bool PowerOff(int mode) override { return G2Base::PowerOff(mode); }
    bool SetBaudRate(int baud) override;
    bool SetAntenna(QString* = nullptr) override { return true; }
    bool SetElevationMask() override;
    bool QueryReceiverInfo() override;
    bool RequestSatellites() override { return true; }
    bool StartOutput() override;
    bool StopOutput() override;
    bool SetDynamics(bool, bool) override { return true; }
    bool SetConstellations(int constellations) override;
    [[nodiscard]] bool IsRTKCapable() override { return true; }
    bool GetSourceTable() override { return SharedGetSourceTable(); }
    bool ConnectMountpoint(const QString& mountpoint, int format, bool sendPosition) override
    {
        return SharedConnectMountpoint(mountpoint, format, sendPosition);
    }
    bool StartRoverLink(LinkOperation operation) override;
    bool StopLink() override;
    bool SetRoverInputFormat(int format) override;
    bool StartBase(const G2DataPosGeod& position, const QString& stationId) override;
    [[nodiscard]] int GetCapabilities() override;
    bool WriteCorrections(QByteArrayView bytes) override;
    bool ParseMessage(const QByteArray& message, CommandResult& result) override;

    /// Above kMaxElevationMask nothing is sent and the mask stands; false when the receiver refused it.
    bool SetElevationMaskValue(int degrees);
    /// The receiver port that the controller is on, as the receiver named it ("PORTA", ...).
    [[nodiscard]] QByteArray replyPort() const;

private:
    void parseBinary(QByteArrayView message);
    bool parseText(QByteArrayView text, CommandResult& result);
    void parseSentence(QByteArrayView text);
    [[nodiscard]] bool isModel(std::initializer_list<quint32> models) const;

    NmeaSatellites m_satellites;
    mutable std::mutex m_fieldsMutex;
    QByteArray m_replyPort;
    std::optional<double> m_lastAge;
};
