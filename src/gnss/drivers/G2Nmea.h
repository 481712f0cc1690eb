#pragma once

#include "gnss/base/G2Base.h"
#include "gnss/drivers/common/NmeaSatellites.h"

#include <QHash>
#include <QMutex>

class NmeaSentence;

/// Any receiver that sends NMEA 0183: GGA, GST, ZDA, RMC, VTG, GSA and GSV of any talker. It takes no
/// commands, so it is set up on the receiver itself; corrections reach it from a second controller port or
/// the controller's internet link, passed on unchanged.
///
/// An epoch is everything from one time to the next: its GGA, and the GST, GSA and others that the receiver
/// sends with it. Receivers differ in the order, so the driver learns which sentence ends an epoch: the last
/// one before the time changed. From then on it publishes the epoch as soon as that sentence arrives, and
/// otherwise when the next time begins.
class G2Nmea : public G2Base {
public:
    using G2Base::G2Base;
    /// The links stop before this driver's own state goes.
    ~G2Nmea() override { shutDown(); }
    Q_DISABLE_COPY_MOVE(G2Nmea)

    /// An epoch that waited longer than this for its end is old news, and is dropped.
    static constexpr std::chrono::seconds kEpochLifetime{3};
    /// How long Open listens for a well-formed sentence.
    static constexpr std::chrono::seconds kListenTime{3};
    /// How the link cuts the receiver's output into sentences.
    static constexpr FramingMode kFraming = FramingMode::NmeaLines;
    static constexpr char kTerminators[] = "\r\n";

    bool Open() override;
    bool Configure() override { return true; }
    bool PowerOff(int mode) override { return G2Base::PowerOff(mode); }
    /// A rover gives positions at its antenna and the controller takes them to the mark: it has no antenna to
    /// be told. A base cannot be told the antenna that its corrections are for.
    bool SetAntenna(QString* = nullptr) override { return settings().rover; }
    bool SetElevationMask() override { return true; }
    /// A plain NMEA receiver tells nothing about itself; there is nothing to ask.
    bool QueryReceiverInfo() override { return true; }
    bool RequestSatellites() override { return true; }
    bool StartOutput() override { return true; }
    bool StopOutput() override { return true; }
    bool SetDynamics(bool, bool) override { return true; }
    bool SetOutputMode(int rateCode) override;
    bool GetSourceTable() override;
    bool ConnectMountpoint(const QString& mountpoint, int format, bool sendPosition) override
    {
        return SharedConnectMountpoint(mountpoint, format, sendPosition);
    }
    bool IsRTKCapable() override { return true; }
    bool StartRoverLink(LinkOperation operation) override;
    bool StopLink() override;
    bool SetRoverInputFormat(int) override { return true; }
    bool ParseMessage(const QByteArray& message, CommandResult& result) override;
    void StreamInterrupted() override;
    /// What the stream itself tells: the sentences heard, each at the interval between the epochs that
    /// carried it. NMEA has no command to set them, so SetNMEAOutput stays refused.
    bool GetNMEAOutput(NmeaOutput& output) override;

private:
    void parseGga(const NmeaSentence& s);
    void parseGst(const NmeaSentence& s);
    void parseZda(const NmeaSentence& s);
    void parseRmc(const NmeaSentence& s);
    void parseVtg(const NmeaSentence& s);
    void parseGsa(const NmeaSentence& s);
    void publishPending();
    void startEpoch(const QByteArray& time);
    /// The date of an epoch at `time` of day.
    [[nodiscard]] QDate dateOf(QByteArrayView time);
    void noteDate(QDate date, QByteArrayView time);

    /// Notes a sentence kind in the epoch being collected, for GetNMEAOutput.
    void noteSentence(QByteArrayView type);

    struct Heard {
        std::optional<int> lastEpoch; ///< milliseconds of the day
        std::optional<std::chrono::milliseconds> interval;
    };
    mutable QMutex m_heardLock; ///< the port's thread notes, the UI thread asks
    std::array<Heard, NmeaOutput::kSentences> m_heardSentences{};

    std::atomic<bool> m_heard = false;
    bool m_pending = false;                     ///< the epoch has a GGA that is not yet published
    std::chrono::milliseconds m_pendingSince{}; ///< when its GGA arrived
    QByteArray m_epochTime;                     ///< hhmmss.ss of the epoch being collected
    QByteArray m_lastKey;          ///< the latest sentence: its address and its count in the epoch
    QByteArray m_epochEnd;         ///< the key that ends an epoch, once learnt
    QHash<QByteArray, int> m_seen; ///< sentences of the epoch by address
    QDate m_date;                  ///< from ZDA or RMC, rolled on over midnight
    std::optional<int> m_dateAt;   ///< the time of day, in ms, that `m_date` was last known for
    NmeaSatellites m_satellites;
    /// The class of the epoch's GGA fix that gave no satellites in use, until a GSA of the epoch shows some.
    std::optional<int> m_unconfirmedSolution;
    bool m_satellitesFromGsa = false; ///< the epoch's count of satellites in use is that of its GSAs
    int m_gsaUsed = 0;                ///< satellites listed by the epoch's GSAs of a 2D or 3D fix
};
