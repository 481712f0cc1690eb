#pragma once

#include "gnss/base/G2Base.h"
#include "gnss/data/G2DataTilt.h"
#include "gnss/drivers/common/GsofPages.h"
#include "gnss/drivers/common/NmeaSatellites.h"
#include "platform/base/Clock.h"

#include <array>
#include <chrono>
#include <mutex>

/// The receivers whose controller module answers "$$" frames (ModuleFrame.h) on the receiver port, beside
/// the GNSS board's own language: for most models STX packets answered by GSOF reports, for the text-board
/// models NovAtel text commands answered by "<OK" lines and AA 44 12 logs. The module runs the GSM modem,
/// the UHF radio, recording, the tilt sensor and the receiver's information.
class G2Quenby : public G2Base {
public:
    explicit G2Quenby(const G2ReceiverSettings& settings);
    ~G2Quenby() override { shutDown(); }
    Q_DISABLE_COPY_MOVE(G2Quenby)

    /// The module's information record: the VC answer, and the settings written back with VC.
    struct ModuleInfo {
        std::array<quint8, 32> bytes{};
        [[nodiscard]] quint8 workMode() const { return bytes[26]; }
        [[nodiscard]] quint8 link() const { return bytes[27]; }
        [[nodiscard]] quint8 channel() const { return bytes[28]; }
        [[nodiscard]] quint8 power() const { return bytes[29]; }
        [[nodiscard]] quint8 linkRate() const { return bytes[30]; }
    };

    static constexpr int kTextAttempts = 9;
    static constexpr int kTextRetryAttempts = 5;
    static constexpr int kPacketAttempts = 9;
    /// The modem test is tried this often, 2 s apart; a source table that fails at once is asked again.
    static constexpr int kModemTests = 30;
    static constexpr int kSourceTableRequests = 4;
    /// Corrections travel in GI frames of at most this many bytes of data.
    static constexpr qsizetype kCorrectionChunk = 389;

    bool Open() override;
    bool Configure() override;
    bool PowerOff(int mode) override { return G2Base::PowerOff(mode); }
    bool SetAntenna(QString* = nullptr) override;
    bool SetElevationMask() override;
    bool QueryReceiverInfo() override;
    bool QueryBaseInfo() override { return true; }
    bool RequestSatellites() override { return true; }
    bool StartOutput() override;
    bool StopOutput() override;
    bool SetDynamics(bool, bool) override { return true; }
    bool SetConstellations(int mask) override;
    bool MarkOccupation(OccupationMark, const QByteArray&, const QByteArray&) override { return true; }
    [[nodiscard]] bool IsRTKCapable() override { return true; }
    bool SetNMEAOutput(const NmeaOutput& output) override;
    bool GetNMEAOutput(NmeaOutput& output) override;
    bool ListFiles() override;
    bool GetLoggingStatus(QString& file) override;
    bool StartRawLogging(const QByteArray& file, int rate, int format) override;
    bool StopRawLogging() override;
    bool DeleteFiles(const QByteArray& name, int position) override;
    [[nodiscard]] int GetCapabilities() override;
    [[nodiscard]] bool HasTiltSensor() override;
    [[nodiscard]] bool HasElectronicBubble() override { return isTiltModel(); }
    [[nodiscard]] bool CanCalibrateTilt() override { return isTiltModel(); }
    [[nodiscard]] bool CanCalibrateCompass() override { return isTiltModel(); }
    bool StartLevelCalibration() override;
    bool StartCompassCalibration() override;
    [[nodiscard]] CalibrationProgress GetLevelCalibrationProgress() override;
    [[nodiscard]] CalibrationProgress GetCompassCalibrationProgress() override;
    /// What the module reported when the last compass calibration ended; no group valid before that.
    [[nodiscard]] G2DataTiltCompass compassCalibrationResult() const;

    // Correction links and the base
    [[nodiscard]] bool HasRadioSettings() const override { return true; }
    bool GetSourceTable() override;
    bool ConnectMountpoint(const QString& mountpoint, int format, bool sendPosition) override;
    bool StartRoverLink(LinkOperation operation) override;
    bool StopLink() override;
    bool SetRoverInputFormat(int format) override;
    bool StartBase(const G2DataPosGeod& position, const QString& stationId) override;
    bool WriteCorrections(QByteArrayView bytes) override;

    bool ParseMessage(const QByteArray& message, CommandResult& result) override;
    void StreamInterrupted() override;

    /// A text command with CR LF: 9 attempts 300 ms apart, then after 1 s five more. True when it passed.
    bool SendText(QByteArrayView command);
    /// An STX packet for the board (with the application file's header when `fileHeader`): 9 attempts
    /// 500 ms apart, each waiting `timeout` seconds. False for data beyond the packet's length byte.
    bool SendStxPacket(quint8 type, QByteArrayView data = {}, bool fileHeader = true, int timeout = -1);
    /// A module frame, waited for `attempts` times with `pauseMs` between them.
    bool SendModule(QByteArrayView command, QByteArrayView payload = {}, int attempts = 1, int pauseMs = 1000,
                    int timeout = -1);
    /// The tilt sensor's command `kind` (0 output off, 1 on, 2 level and 3 compass calibration); written
    /// without a reply, to tilt models only.
    void SensorCommand(int kind, int value);
    /// Asks the module for its information record; true when it answered with one.
    bool ReadModuleInfo(ModuleInfo* info = nullptr);

    bool SetModuleConfig(const ModuleInfo& info);
    /// The GPRS settings: `mode` 0 NTRIP, 1 the maker's network service. False, with the reason in
    /// lastError(), for a text the module's field cannot hold or a character it must not carry.
    bool SetGprsConfig(int mode, const QString& userId, const QString& stationId, const QString& mountpoint);
    bool ConnectModem(bool connect);
    bool TestModem();
    bool FetchModemSourceTable();
    bool ConnectModemMountpoint(const QString& name);
    bool ReadModemLogin();
    bool WriteModemLogin();
    bool ReadGprsConfig();

    /// The rate code of the board's output for a rate bit; 0 (off) for a bit it has none for.
    [[nodiscard]] static int NmeaMessageBitToIndex(int rate);

    [[nodiscard]] bool isTextBoard() const;
    [[nodiscard]] bool isTiltModel() const;
    [[nodiscard]] int outputStopDepth() const { return m_stopDepth; }
    [[nodiscard]] int gsofPort() const { return m_gsofPort; }
    [[nodiscard]] ModuleInfo moduleInfo() const;
    [[nodiscard]] QByteArray textPort() const { return m_textPort; }

private:
    /// The verdict of a module frame for the waiting sender, when it answers it.
    std::optional<CommandResult> HandleModuleFrame(QByteArrayView frame, const QByteArray& pending);
    std::optional<CommandResult> HandleTextLine(QByteArrayView line, const QByteArray& pending);
    std::optional<CommandResult> HandleStxPacket(QByteArrayView packet);
    void ParseBinaryLog(const struct NovAtelLog& log);
    void takeModuleInfo(QByteArrayView frame);
    std::optional<CommandResult> takeFilePage(QByteArrayView frame);
    void takeTilt(QByteArrayView frame);
    void publishPosition(double latitude, double longitude, double phaseCentreHeight);
    /// What a message with a broken check held: module frames cut out of it, the start of one still
    /// arriving, or nothing of the kind.
    enum class Embedded { None, Cut, Incomplete };
    /// Cuts the whole module frames that start in the buffer's bytes `from` to `to` out of it, handling
    /// each.
    Embedded cutEmbeddedFrames(qsizetype from, qsizetype to, const QByteArray& pending,
                               std::optional<CommandResult>& verdict);
    QByteArray moduleBuffer() const;
    bool outputOff();

    std::atomic<int> m_stopDepth = 0;
    std::atomic<int> m_gsofPort = 0;
    quint8 m_correctionPort = 1;
    QByteArray m_textPort = "com2";
    int m_receiverConstellations = 0;

    QByteArray m_buffer;                     ///< at most kParseBuffer bytes
    std::atomic<bool> m_emptyBuffer = false; ///< asked by Open, done by the parser on its thread
    GsofPages m_pages;
    NmeaSatellites m_nmeaSatellites;

    /// What the parser fills for the operations, read after the reply's verdict.
    mutable std::mutex m_replyMutex;
    ModuleInfo m_moduleInfo;
    QByteArray m_moduleBuffer; ///< the module's last GC or GA answer, header and payload
    QString m_recordingName;

    /// The tilt sensor's calibrations.
    struct Calibration {
        bool levelRunning = false;
        bool compassRunning = false;
        int levelPercent = 0;
        int compassPercent = 0;
        Clock::Duration start{};
    };
    mutable std::mutex m_calibrationMutex;
    Calibration m_calibration;
    G2DataTiltCompass m_compassResult;
};
