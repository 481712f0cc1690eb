#pragma once

#include "gnss/base/G2Base.h"
#include "gnss/drivers/common/NmeaSatellites.h"

#include <mutex>

/// The Javad receivers, driven by parameter-path commands: "%ack%set,/par/...,value" is acknowledged by a
/// line that begins "RE" and ends with the tag, "%req%print,/par/...:on" is answered by
/// "%req%/par/...=value". Positions come in the receiver's own "NAVPOS" messages.
class G2Javad : public G2Base {
public:
    explicit G2Javad(const G2ReceiverSettings& settings);
    ~G2Javad() override { shutDown(); }
    Q_DISABLE_COPY_MOVE(G2Javad)

    /// Decimal degrees of a text such as "N45d30m12.12345s" or "W120o15'7.5s"; 0 when it cannot be read.
    [[nodiscard]] static double ParseDegreesText(QByteArrayView text);
    /// The receiver's degrees-minutes-seconds text: "N48d7m02.28000s", with its hemisphere letters.
    [[nodiscard]] static QByteArray degreesText(double degrees, char positive, char negative);

    bool Open() override;
    bool Configure() override;
    bool PowerOff(int mode) override { return mode != 1 || StopOutput(); }
    bool SwitchOff() override;
    /// The receiver's own reset to its defaults.
    bool Reset() override;
    /// Neither base nor rover: both modes off.
    bool ClearWorkMode() override;
    /// The position filters start again.
    bool ResetRTKEngine() override;
    bool SetAntenna(QString* error = nullptr) override;
    bool SetElevationMask() override;
    bool QueryReceiverInfo() override;
    bool QueryBaseInfo() override;
    /// One GSA and one GSV output; true when both came.
    bool RequestSatellites() override;
    /// The size and free space of the receiver's memory.
    bool QueryMemory() override;
    /// The base's reference position while the receiver is a base; nothing otherwise.
    [[nodiscard]] std::optional<G2DataPosGeod> QueryBasePosition() override;
    bool StartOutput() override;
    bool StopOutput() override;
    bool SetDynamics(bool kinematic, bool apply) override;
    bool SetConstellations(int mask) override;
    bool MarkOccupation(OccupationMark mark, const QByteArray& name, const QByteArray& description) override;
    [[nodiscard]] bool MarksWithPointName() override { return true; }
    bool StopRawLogging() override;
    /// Records the receiver's raw data into `file` of its log folder, at a logging rate bit.
    bool StartRawLogging(const QByteArray& file, int rate, int format) override;
    bool GetLoggingStatus(QString& file) override;
    /// The receiver's log files and the one it records into.
    bool ListFiles() override;
    /// "*" empties the log folder; another name removes that file.
    bool DeleteFiles(const QByteArray& name, int position) override;
    bool GetSourceTable() override;
    bool ConnectMountpoint(const QString& mountpoint, int format, bool sendPosition) override;
    [[nodiscard]] bool IsRTKCapable() override { return true; }
    bool StartRoverLink(LinkOperation operation) override;
    bool StopLink() override;
    bool SetRoverInputFormat(int format) override;
    /// Sets the base's id, its antenna's position and its correction output, and starts it.
    bool StartBase(const G2DataPosGeod& position, const QString& stationId) override;
    [[nodiscard]] int GetCapabilities() override;
    /// The receiver's own UHF modem (a UHF radio model on its second port) is read and programmed.
    [[nodiscard]] bool HasRadioSettings() const override;
    /// A radio's power in mW as the receiver sets it in whole dBm, between 15 and 30; and back. Both
    /// round, so that a power read and written back is unchanged.
    [[nodiscard]] static int dBmOf(int milliwatts);
    [[nodiscard]] static int milliwattsOf(double dBm);
    bool ParseMessage(const QByteArray& message, CommandResult& result) override;
    /// The internet link's corrections: to the receiver's correction port when the profile names the
    /// controller port that reaches it, else over the command link.
    bool WriteCorrections(QByteArrayView bytes) override;

private:
    CommandResult send(QByteArrayView command, int timeoutSeconds = -1, int attempts = 1);
    /// Sends `command` with a value from the profile or the user, refused and not sent when the value
    /// could end the command or add to it.
    CommandResult sendWith(QByteArrayView command, const QString& value, QByteArrayView after = {});
    bool startBase(const G2DataPosGeod& position, int stationId);
    /// Starts the link with the base position already held, as `StartRoverLink` does.
    bool runLink(LinkOperation operation);
    int linkBody(LinkOperation operation);
    int setPortEcho(bool on, QByteArrayView letter);
    int setUhfModem(bool on);
    int queryUhf();
    /// The failures of the programming; the modem stays off until a link switches it on.
    int programUhf();
    int startGsmModem();
    [[nodiscard]] bool onOwnUhfModem() const;
    void parseRadio(const QByteArray& line);
    void parseBaseline(const QByteArray& line);
    void parseCovariance(const QByteArray& line);
    void parseLinks(QByteArray line);
    std::optional<CommandResult> parseSatellites(const QByteArray& line);
    std::optional<CommandResult> sourceTableLine(const QByteArray& line);
    void parseFiles(const QByteArray& line);
    std::optional<CommandResult> answer(const QByteArray& line);
    void parseNavPos(QByteArray line);
    void parseParameter(const QByteArray& line);

    QByteArray m_accumulated;               ///< the first lines of a reply split over several
    QByteArray m_port = "dev/ser/a";        ///< the base's correction output
    QByteArray m_roverPort = "dev/ser/a";   ///< where the rover's corrections come in
    std::atomic<bool> m_radioQuery = false; ///< the parser fills the radio record
    std::atomic<bool> m_baseMode = false;
    mutable std::mutex m_filesMutex;
    QString m_recordingFile;           ///< as the receiver last told
    G2DataPosGeod m_referencePosition; ///< the base's, as the receiver last told
    NmeaSatellites m_satellites;
    CGPSSerial m_correctionOutput;           ///< the controller port to the receiver's correction port
    std::atomic<bool> m_combinedGsa = false; ///< the receiver sends a GSA for each system
    std::atomic<bool> m_outputOn = false;
    std::optional<G2DataPosGeod> m_basePosition;
    int m_stationId = 0;
};
