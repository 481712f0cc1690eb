#pragma once

#include "gnss/drivers/common/NmeaEpoch.h"
#include "gnss/drivers/common/NmeaSatellites.h"
#include "gnss/drivers/hollin/G2KeyPath.h"

#include <thread>

class NmeaSentence;

/// The first-generation Hollin receivers and the makes built on them, driven by the key-path protocol.
/// Two of the models carry a board whose binary logs give position and reference station; the others give
/// NMEA and have an internal radio with its own details.
///
/// One fix is one epoch: a GGA waits for the GST of its time (or the next GGA) before it is published.
class G2Hollin : public G2KeyPath {
public:
    explicit G2Hollin(const G2ReceiverSettings& settings);
    ~G2Hollin() override;
    Q_DISABLE_COPY_MOVE(G2Hollin)

    /// Models whose position comes from the board's binary logs.
    [[nodiscard]] static bool isBoardLogModel(quint32 model);

    bool Open() override;
    bool Configure() override;
    bool SetAntenna(QString* error = nullptr) override;
    bool QueryBaseInfo() override;
    bool RequestSatellites() override { return true; }
    bool StartOutput() override;
    bool StopOutput() override;
    bool SetDynamics(bool, bool) override { return true; }
    bool SetConstellations(int mask) override;
    [[nodiscard]] std::optional<int> GetConstellations() override;
    bool GetLoggingStatus(QString& file) override;
    bool StartRawLogging(const QByteArray& file, int rate, int format) override;
    bool StopRawLogging() override;
    /// A time-out counts as done; only a refusal fails.
    bool FormatMemory();
    bool GetSourceTable() override;
    bool ConnectMountpoint(const QString& mountpoint, int format, bool sendPosition) override;
    [[nodiscard]] bool IsRTKCapable() override { return true; }
    bool StartRoverLink(LinkOperation operation) override;
    bool StopLink() override;
    bool SetRoverInputFormat(int format) override;
    /// Sets the base position (at the antenna), its format and id, then its link, then starts it.
    bool StartBase(const G2DataPosGeod& position, const QString& stationId) override;
    /// The base position the receiver holds; nothing when it did not answer.
    [[nodiscard]] std::optional<G2DataPosGeod> QueryBasePosition() override;
    [[nodiscard]] int GetCapabilities() override;
    /// The profile's link is the receiver's own radio: it can be read and programmed.
    [[nodiscard]] bool HasRadioSettings() const override;
    /// The memory figures come with the receiver's "WRITE FILE SUCCESSFUL" lines.
    bool QueryMemory() override { return true; }
    bool ParseMessage(const QByteArray& message, CommandResult& result) override;
    void StreamInterrupted() override { m_ggaPending = false; }
    /// The internet link's corrections: to the receiver's own correction port when the profile names the
    /// controller port that reaches it, else in frames over the command link.
    bool WriteCorrections(QByteArrayView bytes) override;

    /// The receiver's generation from its hardware version: 0 unknown, 1 to 4.
    [[nodiscard]] static int generationOf(QByteArrayView hardwareVersion);
    [[nodiscard]] int generation() const { return m_generation; }
    /// The interval text of a logging rate bit: "10HZ", "5S"; empty for an unknown bit.
    [[nodiscard]] static QByteArray intervalText(int rate);

protected:
    /// For a make of the same protocol with its own GGA qualities.
    G2Hollin(const G2ReceiverSettings& settings, const QualityTable& qualities);

    /// Position, accuracy and reference station come from the board's binary logs, not from NMEA.
    [[nodiscard]] virtual bool boardLogs() const;
    /// GST and ZDA are read.
    [[nodiscard]] virtual bool takesNmeaTime() const;
    /// The receiver's name of a correction format, for a rover or a base; empty for one it lacks.
    [[nodiscard]] virtual QByteArray diffType(int format, bool base) const;
    /// A base without a correction format (0) keeps the one the receiver has; else it does not start.
    [[nodiscard]] virtual bool keepsBaseFormat() const { return true; }
    /// The data link of the controller's internet corrections: the command link, or the receiver's own port
    /// through the controller port the profile names; false when the receiver refused or the port is busy.
    bool startInternetRoute();
    void stopInternetRoute();
    /// The receiver's radio as its data link; false when it refused.
    virtual bool startRadioLink();
    /// The antenna height taken off or sent for one use, and what it is measured to.
    struct AntennaHeight {
        double metres = 0.0;
        AntennaHeightKind kind = AntennaHeightKind::PhaseCentre;
    };
    enum class HeightUse { Antenna, Nmea, BoardLog, Base };
    [[nodiscard]] virtual AntennaHeight heightFor(HeightUse use) const;
    [[nodiscard]] AntennaHeight toPhaseCentre() const;
    [[nodiscard]] AntennaHeight toReferencePoint() const;
    /// How the port cuts the stream into messages.
    [[nodiscard]] virtual FramingMode framing() const;
    /// A message of the receiver's own ("@GE...") that this generation does not know.
    virtual void parseOwnMessage(QByteArrayView, QByteArrayView) {}
    /// After each position: the tilt sensor's part of it.
    virtual void tiltStep() {}
    /// Applies the value of a passed GET reply; false for a key it does not know.
    virtual bool applyGet(QByteArrayView key, QByteArrayView value, QByteArrayView line);
    bool setSystemMode(int wanted, QByteArrayView name);
    /// Reads the internal radio into radioConfig(), or programs it from there; false when a step failed.
    virtual bool readRadio();
    virtual bool programRadio();
    /// The receiver's network modem as its data link, for `operation`; `failedBefore` is the number of
    /// steps of the link that failed already, which end it at once.
    virtual bool startModemLink(LinkOperation operation, int failedBefore);
    /// The modem's dial-up link: its protocol, speed and call type, and for a rover the base's number to
    /// dial; the number of steps that failed.
    int startDialUp(int dataLinkTimeout);
    /// How a mount point of the modem's caster is waited for: the status polls, and whether the rover's
    /// correction format is set only once the modem is connected.
    struct MountpointWait {
        int polls = 0;
        bool formatOnceConnected = false;
    };
    [[nodiscard]] virtual MountpointWait mountpointWait() const;
    /// The modem's network status says it is connected.
    [[nodiscard]] virtual bool isConnectedStatus(int status) const;
    /// Keeps a password out of the link's trace, as sent and as the receiver echoes it.
    void hideSecret(const QString& secret);
    /// Sends the modem's login values; false, with the reason in lastError(), for one that is unsafe.
    CommandResult sendModemValue(QByteArrayView command, const QString& value, int timeoutSeconds = -1);
    [[nodiscard]] bool hasRadioDetails() const;
    void startTimerThread();
    [[nodiscard]] bool isRoverWithLink() const;

    std::atomic<int> m_systemMode = -1;
    std::atomic<int> m_constellationMask = 0;
    std::atomic<bool> m_timerPaused = false;
    std::atomic<int> m_networkStatus = -1;
    std::atomic<bool> m_networkReady = false;
    std::atomic<int> m_mountpointListError = -1;
    std::atomic<int> m_radioKind = 0;  ///< 1 XDL, 2 SATEL, 3 TRM, 0 unknown
    std::atomic<int> m_radioModes = 0; ///< bit n: the radio offers mode n
    std::atomic<int> m_recordStatus = -1;
    QString m_logName;

private:
    void parseBinary(QByteArrayView message);
    void parseBestPos(QByteArrayView body, quint16 week, quint32 milliseconds);
    void parseRefStation(QByteArrayView body);
    std::optional<CommandResult> parseReply(QByteArrayView line);
    void parseGga(const NmeaSentence& s);
    void parseGst(const NmeaSentence& s);
    void parseZda(const NmeaSentence& s);
    void parseVtg(const NmeaSentence& s);
    bool parseGsa(const NmeaSentence& s);
    bool parseGsv(const NmeaSentence& s);
    void applyRadio(QByteArrayView key, QByteArrayView value);
    bool parseModemLine(QByteArrayView line, CommandResult& result);
    void countCorrection(std::optional<double> age);
    void publishFix();
    /// The link of `operation` with output stopped around it; a base on the position StartBase or the
    /// settings gave.
    bool startLinkOnce(LinkOperation operation);
    bool startLink(LinkOperation operation);
    bool startBaseSettings(const G2DataPosGeod& position, const QString& stationId);

    void stopTimerThread();
    void runTimer(std::stop_token stop);

    NmeaEpoch m_nmea;
    NmeaSatellites m_satellites;
    bool m_ggaPending = false; ///< the working record holds a GGA not yet published

    std::atomic<int> m_generation = 0;
    std::atomic<int> m_dataLink = -1;
    std::atomic<int> m_correctionUpdates = 0;
    std::atomic<int> m_solution = Solution::None;
    int m_lastAge = -1;
    int m_baseInfoCalls = 0;
    mutable std::mutex m_baseMutex;
    G2DataPosGeod m_basePosition; ///< as "GET,GPS.BASE.POSITION" told it
    std::optional<G2DataPosGeod> m_startedBase;
    QString m_stationId;

    CGPSSerial m_correctionOutput; ///< the controller port to the receiver's correction port
    std::jthread m_timer;
};
