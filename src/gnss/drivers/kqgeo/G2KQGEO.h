#pragma once

#include "gnss/base/G2Base.h"
#include "gnss/drivers/common/NmeaEpoch.h"
#include "gnss/drivers/common/NmeaSatellites.h"
#include "gnss/drivers/common/TiltStep.h"
#include "platform/base/Clock.h"

#include <atomic>
#include <mutex>

/// The receivers that take binary "$$KQ1" frames: id, little-endian payload length, payload and a 16-bit
/// one's-complement check value. The receiver answers each frame with a frame of the same id and streams
/// NMEA by itself. It has its own UHF radio and GSM modem (NTRIP, or a server that pairs base and rover);
/// a rover also takes corrections from the controller's internet link, passed on in frame 109. The M8mini
/// has a tilt sensor with an electronic bubble, whose readings arrive as frame 130.
class G2KQGEO : public G2Base {
public:
    static constexpr quint32 kM8 = 0x80180001;
    static constexpr quint32 kM8mini = 0x80180002;

    /// Ids of the receiver's frames.
    enum Command : quint8 {
        IdleRover = 101,
        NtripRover = 104,
        Base = 105,
        LinkRover = 106,
        Corrections = 109,
        InternetFollowUp = 110,
        Tilt = 130,
        Antenna = 131,
        LevelCalibration = 132,
        CompassCalibration = 133,
        MiniConfiguration = 134,
        BatteryVoltage = 201,
        GsmState = 202,
        Identity = 203,
        ReceiverState = 210,
        SourceTable = 211,
        BatteryPercent = 221,
    };

    /// What the receiver is doing, as its state reply and the link operations tell.
    enum WorkState { Unknown = 99, Idle = 1, BaseRunning = 5, RoverWithLink = 6 };

    static constexpr qsizetype kHeaderSize = 8;
    static constexpr qsizetype kFrameOverhead = 10;
    /// The largest payload of a command frame.
    static constexpr qsizetype kMaxCommandPayload = 1024;
    /// The largest frame, and so the most correction bytes one frame 109 carries.
    static constexpr qsizetype kMaxFrame = 2000;
    static constexpr qsizetype kMaxCorrectionData = kMaxFrame - kFrameOverhead;
    static constexpr qsizetype kReceiveBuffer = 8000;
    /// The compass calibration gives up after this long.
    static constexpr Clock::Duration kCompassTimeout{85001};
    static constexpr int kGsmPolls = 60;

    /// Field widths of the link frames' texts.
    static constexpr qsizetype kApnWidth = 31, kAddressWidth = 16, kNameWidth = 21, kBaseIdWidth = 13;

    explicit G2KQGEO(const G2ReceiverSettings& settings);
    ~G2KQGEO() override { shutDown(); }
    Q_DISABLE_COPY_MOVE(G2KQGEO)

    /// The check value: bytes in little-endian pairs (an odd last byte as a high byte) summed with the
    /// carries folded back, complemented.
    [[nodiscard]] static quint16 OnesComplementChecksum16(QByteArrayView bytes);
    /// "$$KQ1", id, length, payload, check value.
    [[nodiscard]] static QByteArray BuildFrame(quint8 id, QByteArrayView payload);
    /// Sends frame `id` and waits for its reply; Fail, with nothing sent, for a payload over 1024 bytes.
    CommandResult SendFrame(quint8 id, QByteArrayView payload = {}, int timeoutSeconds = 5, int attempts = 1,
                            int pauseMs = 1000);
    /// 5, 10 or 15 by the profile's elevation mask.
    [[nodiscard]] int ElevationClass() const;
    [[nodiscard]] static QString gsmStateText(int state);

    bool Open() override;
    bool Configure() override;
    bool PowerOff(int mode) override { return G2Base::PowerOff(mode); }
    bool SetAntenna(QString* error = nullptr) override;
    bool SetElevationMask() override { return true; }
    bool QueryReceiverInfo() override;
    bool QueryBaseInfo() override { return true; }
    bool RequestSatellites() override { return true; }
    bool StartOutput() override { return true; }
    bool StopOutput() override { return true; }
    bool SetDynamics(bool, bool) override { return true; }
    bool SetOutputMode(int) override { return true; }
    [[nodiscard]] bool IsRTKCapable() override { return true; }
    /// The radio's channels and powers come with the receiver's state; the ones chosen go out with the next
    /// rover or base frame.
    [[nodiscard]] bool HasRadioSettings() const override { return true; }
    bool GetSourceTable() override;
    bool ConnectMountpoint(const QString& mountpoint, int format, bool sendPosition) override;
    bool StartRoverLink(LinkOperation operation) override;
    bool StopLink() override;
    bool SetRoverInputFormat(int format) override;
    bool StartBase(const G2DataPosGeod& position, const QString& stationId) override;
    [[nodiscard]] int GetCapabilities() override;
    bool WriteCorrections(QByteArrayView bytes) override;
    [[nodiscard]] bool HasTiltSensor() override;
    [[nodiscard]] bool HasElectronicBubble() override { return isMini(); }
    [[nodiscard]] bool CanCalibrateTilt() override { return isMini(); }
    [[nodiscard]] bool CanCalibrateCompass() override { return isMini(); }
    bool StartLevelCalibration() override;
    bool StartCompassCalibration() override;
    [[nodiscard]] CalibrationProgress GetLevelCalibrationProgress() override;
    [[nodiscard]] CalibrationProgress GetCompassCalibrationProgress() override;
    bool ParseMessage(const QByteArray& message, CommandResult& result) override;

    [[nodiscard]] int workState() const { return m_workState; }
    [[nodiscard]] int gsmState() const { return m_gsmState; }
    /// 99 until foreign binary packets showed which output the receiver produces: 1 STX packets, 2 binary
    /// logs.
    [[nodiscard]] int detectedOutputKind() const { return m_outputKind; }
    /// The receiver records raw data, as its state reply said.
    [[nodiscard]] bool rawLogging() const { return m_rawLogging; }
    /// The last GSM state shown while a modem link was waited for.
    [[nodiscard]] QString gsmStateShown() const;
    [[nodiscard]] bool isMini() const { return settings().model == kM8mini; }
    /// Bytes kept for the next chunk.
    [[nodiscard]] qsizetype buffered() const { return m_buffer.size(); }

private:
    /// The verdict of one frame whose check value held, when it answers a command.
    std::optional<CommandResult> ParseFrame(quint8 id, QByteArrayView payload);
    void ParseSentence(QByteArrayView line);
    void parseTilt(QByteArrayView payload);
    void parseState(QByteArrayView payload);
    void parseSourceTable(QByteArrayView payload);
    void parseGga(const class NmeaSentence& s);
    void ShowGsmState(int state);

    /// The first six bytes of every link frame: 0, the elevation class, the antenna height.
    [[nodiscard]] QByteArray commonHead() const;
    /// `text` padded to `width`; nothing, with the reason in lastError(), for a text too long or unsafe.
    [[nodiscard]] std::optional<QByteArray> field(const QString& text, qsizetype width, const QString& what);
    [[nodiscard]] std::optional<QByteArray> roverLinkFrame(bool withServer);
    [[nodiscard]] InternetSource modemCaster() const;
    /// The modem caster's fields as the NTRIP and source-table frames carry them.
    struct CasterFields {
        QByteArray server;     ///< the APN, the address and the port
        QByteArray mountpoint; ///< empty unless asked for
        QByteArray logins;     ///< the caster's user and password, then the mobile network's
    };
    /// Every field checked as field() does, so that lastError() names the last one that does not fit;
    /// the passwords are kept out of the trace once all are good.
    [[nodiscard]] std::optional<CasterFields> casterFields(bool withMountpoint);
    [[nodiscard]] std::optional<QByteArray> ntripFrame(bool headOnly);
    [[nodiscard]] std::optional<QByteArray> sourceTableFrame();
    [[nodiscard]] quint8 linkCode() const;
    bool linkRefused(CommandResult result);
    bool connectThroughModem();

    QByteArray m_buffer;
    NmeaEpoch m_nmea;
    NmeaSatellites m_satellites;
    std::optional<PoleTip> m_tip;
    std::atomic<int> m_outputKind = 99;
    std::atomic<int> m_workState = Unknown;
    std::atomic<bool> m_sourceTableComplete = false;
    std::atomic<int> m_gsmState = -1;
    std::atomic<bool> m_rawLogging = false;
    std::atomic<bool> m_levelRunning = false;
    std::atomic<int> m_levelProgress = 0;
    std::atomic<int> m_compassProgress = 0;
    std::atomic<Clock::Duration::rep> m_calibrationStart = 0;
    mutable std::mutex m_gsmTextMutex;
    QString m_gsmText;
};
