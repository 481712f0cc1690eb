#pragma once

#include "gnss/base/G2Base.h"
#include "gnss/drivers/common/GsofPages.h"
#include "gnss/drivers/common/StreamBuffer.h"

#include <array>
#include <mutex>
#include <optional>

/// The receivers whose controller board answers caret frames (CaretFrame.h) on the receiver port. Behind
/// the controller sits a GNSS board of one of two kinds, found at set-up: one that takes STX packets and
/// reports GSOF pages, or one that takes text commands and reports AA 44 12 logs. Commands for the board
/// travel inside frame 11.
///
/// The receiver has its own UHF radio and GSM modem; corrections also come through the controller's
/// internet link or on the receiver's port 1. Some models carry a tilt sensor with a magnetometer, whose
/// readings arrive as frame 117.
class G2Zarn : public G2Base {
public:
    enum class Board { None = 0, Gsof = 1, NovAtel = 2 };

    explicit G2Zarn(const G2ReceiverSettings& settings);
    ~G2Zarn() override { shutDown(); }
    Q_DISABLE_COPY_MOVE(G2Zarn)

    /// Ids of the controller's commands.
    enum Command : quint8 {
        MasterFirmware = 1,
        MasterHardware = 2,
        SerialNumber = 3,
        ProductNumber = 4,
        Power = 5,
        BoardKind = 6,
        LinkMode = 8,
        BoardData = 11,
        SecondFirmware = 17,
        SecondHardware = 18,
        ModemPower = 24,
        RadioPower = 25,
        RadioKind = 26,
        ModemLogin = 33,
        ModemApn = 34,
        ModemSetup = 35,
        ModemSignal = 40,
        SourceTable = 50,
        SourceTableLine = 51,
        CasterConnection = 56,
        RadioRead = 66,
        RadioChannel = 67,
        RadioFrequency = 68,
        BasePosition = 114,
        PortBaud = 115,
        Sensor = 117,
        LevelCalibration = 118,
        CompassCalibration = 120,
        Recording = 135,
        Occupation = 136,
        RecordingStatus = 137,
        RecordingStop = 138,
    };

    /// The waits of the commands the controller takes long over, seconds.
    static constexpr int kLongTimeout = 30;
    static constexpr int kRadioTimeout = 10;
    /// A frame that got no answer is sent again, up to this many times in all.
    static constexpr int kSends = 5;
    /// The receiver takes this long to settle on a new correction input.
    static constexpr std::chrono::milliseconds kInputSettle{13000};
    static constexpr std::chrono::milliseconds kBaseSettle{5000};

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
    [[nodiscard]] bool IsRTKCapable() override { return true; }
    bool GetSourceTable() override;
    bool ConnectMountpoint(const QString& mountpoint, int format, bool sendPosition) override;
    bool StartRoverLink(LinkOperation operation) override;
    bool StopLink() override;
    bool SetRoverInputFormat(int format) override;
    bool StartBase(const G2DataPosGeod& position, const QString& stationId) override;
    [[nodiscard]] int GetCapabilities() override;
    bool GetLoggingStatus(QString& file) override;
    bool StartRawLogging(const QByteArray& file, int rate, int format) override;
    bool StopRawLogging() override;
    [[nodiscard]] bool HasTiltSensor() override;
    [[nodiscard]] bool HasElectronicBubble() override { return isTiltModel(); }
    [[nodiscard]] bool CanCalibrateTilt() override { return isTiltModel(); }
    [[nodiscard]] bool CanCalibrateCompass() override { return isTiltModel(); }
    bool StartLevelCalibration() override;
    bool StartCompassCalibration() override;
    [[nodiscard]] bool CompassCalibrationCancellable() override { return true; }
    [[nodiscard]] bool CompassCalibrationNeedsFinish() override { return true; }
    bool CancelCompassCalibration() override;
    bool FinishCompassCalibration() override;
    /// The receiver's radio answers on its port 2 only.
    [[nodiscard]] bool HasRadioSettings() const override;
    bool MarkOccupation(OccupationMark mark, const QByteArray& name, const QByteArray& description) override;
    /// The base position the receiver works with: degrees and metres, the antenna height included.
    [[nodiscard]] std::optional<G2DataPosGeod> QueryBasePosition() override;
    [[nodiscard]] bool Flag37() override { return true; }
    bool ParseMessage(const QByteArray& message, CommandResult& result) override;
    void StreamInterrupted() override;

    /// Sends frame `id` and waits for its reply: `textTimeout` seconds for frame 11 (0 not at all), the
    /// command's own wait for the others. A reply whose content the caller reads lands in `reply`.
    bool SendFrame(quint8 id, QByteArrayView payload = {}, int textTimeout = -1, QByteArray* reply = nullptr);
    /// A text for the NovAtel board, its line end added; the board answers nothing that tells: sent, not
    /// awaited.
    void SendBoardText(QByteArrayView text);
    /// An STX packet for the GSOF board, which acknowledges it; Pass when it did.
    CommandResult SendBoardPacket(quint8 type, QByteArrayView data, bool fileHeader, int timeout = -1);

    [[nodiscard]] Board board() const { return Board(m_board.load()); }
    [[nodiscard]] int radioKind() const { return m_radioKind; }
    [[nodiscard]] int outputStopDepth() const { return m_stopDepth; }

    [[nodiscard]] bool isTwoBatteryModel() const;
    [[nodiscard]] bool isPercentageModel() const;
    [[nodiscard]] bool isSingleBoardModel() const;
    [[nodiscard]] bool isTiltModel() const;
    /// The model's base records while it sends, when the profile records.
    [[nodiscard]] bool recordsWithBase() const;

private:
    /// The verdict of a controller frame for the waiting sender, when it answers it.
    std::optional<CommandResult> HandleFrameReply(QByteArrayView frame);
    void takeText(QByteArrayView frame, size_t index);
    void takePower(QByteArrayView frame);
    void takeSourceTableLines(QByteArrayView text);
    void ParseSensorMessage(QByteArrayView frame);
    /// A GSOF page whose packet held; decodes the report once its last page is in.
    void ParseGsofPacket(QByteArrayView page);
    void parseGsofRecord(int type, QByteArrayView data);
    void ParseBinaryLog(QByteArrayView log);
    void publishPosition(double latitude, double longitude, double phaseCentreHeight);
    void keepReply(QByteArrayView frame);
    /// Fills the radio record from the reply to frame 66; false when the reply is of no radio it knows.
    bool takeRadio(QByteArrayView frame);
    bool programRadio();
    /// Powers the modem, logs it into the network and waits for its signal.
    bool startModem();
    /// Whether the profile's modem mode gets its corrections from a caster.
    [[nodiscard]] bool modemNtrip() const;
    /// The caster's address and port as frames 50 and 56 carry them; nothing when they do not fit.
    [[nodiscard]] std::optional<QByteArray> casterField();
    void sampleCompass(int x, int z, int y);
    void applyTiltSettings(GnssTiltReading& tilt, double tiltA, double tiltB, double heading);

    /// The link mode byte of frame 8 for a rover or a base `mode`.
    [[nodiscard]] quint8 linkModeByte(quint8 mode) const;
    [[nodiscard]] bool roverStep(LinkOperation operation);

    std::atomic<int> m_board = int(Board::None);
    std::atomic<int> m_radioKind = 0;
    std::atomic<int> m_stopDepth = 0;
    StreamBuffer m_buffer{2000};
    GsofPages m_pages;
    QByteArray m_sourceText;
    /// The magnetometer's extremes while the compass calibration samples, X, Z and Y.
    struct CompassSamples {
        bool sampling = false;
        bool any = false;
        std::array<int, 3> minimum{};
        std::array<int, 3> maximum{};
    };
    std::mutex m_compassMutex;
    CompassSamples m_compass;
    mutable std::mutex m_replyMutex;
    QByteArray m_reply;
};
