#pragma once

#include "gnss/base/G2Base.h"
#include "gnss/drivers/common/NmeaEpoch.h"
#include "gnss/drivers/common/NmeaSatellites.h"

class NmeaSentence;

/// The Ledmore receivers and the models of other makes built on them, driven by the SIC text protocol:
/// "#sic,,verb,path[,value]" lines answered by "@SIC,,VERB,PATH,..." replies. Receivers speak one of two
/// versions of it; the model decides which command set a receiver gets (its protocol level).
class G2Ledmore : public G2Base {
public:
    /// The command sets: 1 to 4 speak version 1.2 (2 without choosing a version), 5 version 2.0; 0 until
    /// the receiver is set up.
    enum class Level { None = 0, One = 1, Two = 2, Three = 3, Four = 4, Five = 5 };

    explicit G2Ledmore(const G2ReceiverSettings& settings);
    ~G2Ledmore() override { shutDown(); }
    Q_DISABLE_COPY_MOVE(G2Ledmore)

    /// The level of a model by the model table; Five for any other model of the driver.
    [[nodiscard]] static Level levelOf(quint32 model);
    [[nodiscard]] Level level() const { return m_level; }

    bool Open() override;
    bool Configure() override;
    bool PowerOff(int mode) override { return mode != 1 || StopOutput(); }
    bool SetAntenna(QString* error = nullptr) override;
    bool SetElevationMask() override;
    bool QueryReceiverInfo() override;
    bool QueryBaseInfo() override { return true; }
    bool RequestSatellites() override { return true; }
    bool SetDynamics(bool, bool) override { return true; }
    bool StartOutput() override;
    bool StopOutput() override;
    bool SetOutputMode(int rateCode) override { return SharedSetOutputMode(rateCode); }
    bool SetConstellations(int mask) override;
    [[nodiscard]] std::optional<int> GetConstellations() override;
    bool GetLoggingStatus(QString& file) override;
    /// The free and total memory of the receiver, in kilobytes.
    bool QueryMemory() override;
    /// Marks the start of an occupation with its point, antenna height and number of epochs.
    bool MarkOccupation(OccupationMark mark, const QByteArray& name, const QByteArray& description) override;
    bool StartRawLogging(const QByteArray& file, int rate, int format) override;
    bool StopRawLogging() override;
    bool GetSourceTable() override;
    bool ConnectMountpoint(const QString& mountpoint, int format, bool sendPosition) override;
    [[nodiscard]] bool IsRTKCapable() override { return true; }
    bool StartRoverLink(LinkOperation operation) override;
    bool StopLink() override;
    bool SetRoverInputFormat(int format) override;
    /// Puts the receiver into base mode and starts it at `position` (of the ground mark).
    bool StartBase(const G2DataPosGeod& position, const QString& stationId) override;
    [[nodiscard]] int GetCapabilities() override;
    /// The receiver's own radio can be read and programmed (not at level 4).
    [[nodiscard]] bool HasRadioSettings() const override;
    [[nodiscard]] bool HasTiltSensor() override;
    [[nodiscard]] bool HasElectronicBubble() override;
    /// The receiver's own tilt compensation on and off; positions then come from its compensated sentence.
    // The receiver calibrates its level and its compass; the attitude sentence tells the progress.
    [[nodiscard]] bool CanCalibrateTilt() override { return HasElectronicBubble(); }
    [[nodiscard]] bool CanCalibrateCompass() override { return HasElectronicBubble(); }
    bool StartLevelCalibration() override;
    bool StartCompassCalibration() override;
    [[nodiscard]] CalibrationProgress GetLevelCalibrationProgress() override;
    [[nodiscard]] CalibrationProgress GetCompassCalibrationProgress() override;
    bool SpecialModeOn() override;
    bool SpecialModeOff() override;
    bool ParseMessage(const QByteArray& message, CommandResult& result) override;
    /// The internet link's corrections: to the receiver's own port when the profile names the controller
    /// port that reaches it, else over the command link.
    bool WriteCorrections(QByteArrayView bytes) override;

    /// The interval text of a logging rate bit at a level; empty for a bit the receiver has not got.
    [[nodiscard]] static QByteArray intervalText(int rate, Level level);

private:
    CommandResult sic(QByteArrayView command, int timeoutSeconds = -1, int attempts = 1, int pauseMs = 1000);
    CommandResult sic3(QByteArrayView command) { return sic(command, 3, 3); }
    /// Receivers of levels 1, 3 and 4 speak 2.0 for logging and memory: `work` runs between the switches.
    int withVersion2(const std::function<int()>& work);
    [[nodiscard]] bool oldLevel() const;
    void waitLinkSwitch();
    bool setRoverMode();
    bool startBaseCommands(const G2DataPosGeod& position);
    bool startLink(LinkOperation operation);
    int readRadio();
    int programRadio();
    bool startModem();
    /// The modem's all-parameters line of levels 1 to 4; empty, with the reason in lastError(), when a
    /// value cannot be sent.
    [[nodiscard]] QByteArray allParameters(const QString& mountpoint);
    /// The NTRIP work parameters of level 5, ending with `mountpoint`; empty when a value cannot be sent.
    [[nodiscard]] QByteArray workParameters(const QString& mountpoint);
    /// What a reply does to the pending command: a result, or none while it waits on.
    using Verdict = std::optional<CommandResult>;
    /// The rules of the radio, modem and caster replies; nothing when none of them applies.
    std::optional<Verdict> answerLink(QByteArrayView pending, QByteArrayView line);
    Verdict radioModel(QByteArrayView value, bool uhf);
    Verdict radioChannels(QByteArrayView line);
    Verdict sourceTableLine(QByteArrayView line);

    std::optional<CommandResult> answer(QByteArrayView pending, QByteArrayView line);
    void parseNmea(const NmeaSentence& s);
    void parseGga(const NmeaSentence& s);
    /// The pole-tip step of an epoch: a tilt sensor in use, outside the tilt-offset mode.
    [[nodiscard]] bool tiltStepApplies();
    /// The receiver's own sentences ("$PSIC", "$PTNL"), whose four-letter address the NMEA reader does not
    /// take: checked and cut into fields the same way.
    struct Proprietary;
    void parseProprietary(QByteArrayView line);
    void parseSic(const Proprietary& s);
    void parseCompensated(const Proprietary& s);
    void parseAttitude(const Proprietary& s);
    void parseBasePosition(const Proprietary& s);
    CommandResult memoryFigure(QByteArrayView value, bool free);

    Level m_level = Level::None;
    NmeaEpoch m_nmea;
    NmeaSatellites m_satellites;
    std::atomic<int> m_systemMode = 0; ///< 1 rover, 2 base, 3 static, 0 other
    std::atomic<bool> m_tiltCompensation = false;
    std::atomic<bool> m_levelCalibrating = false;
    std::atomic<bool> m_compassCalibrating = false;
    std::atomic<int> m_calibrationProgress = 0;
    std::atomic<int> m_radioKind = 0;         ///< 1 Ledmore, 2 XDL, 3 HXI or Harxon, 4 RMX400, 0 unknown
    std::atomic<bool> m_numberLabels = false; ///< channels are labelled by their numbers alone
    std::chrono::milliseconds m_lastSwitch{};
    mutable std::mutex m_nameMutex;
    QString m_recordName;
    std::optional<G2DataPosGeod> m_basePosition;
    CGPSSerial m_correctionOutput; ///< the controller port to the receiver's correction port
};
