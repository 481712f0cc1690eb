#pragma once

#include "gnss/drivers/common/StreamBuffer.h"
#include "gnss/drivers/hollin/G2Hollin.h"

#include "gnss/nmea/NmeaOutput.h"

#include <array>
#include <mutex>

/// The second-generation Hollin receivers and the makes built on them. They speak the same key-path
/// protocol as the first generation and share its links, base and logging; they stream more (pose, L-band
/// status), switch Galileo too, name their formats their own way and offer the SureFix fix mode.
class G2Hollin2 : public G2Hollin {
public:
    explicit G2Hollin2(const G2ReceiverSettings& settings);
    ~G2Hollin2() override = default;
    Q_DISABLE_COPY_MOVE(G2Hollin2)

    /// The most of the stream kept uncut: a frame that never completes goes with the oldest bytes.
    static constexpr qsizetype kStreamLimit = 40000;

    bool Configure() override;
    /// The height to the antenna's reference point; the receiver answers with its antenna model, which
    /// the board models' phase centres come from.
    bool SetAntenna(QString* error = nullptr) override;
    /// The NMEA sentences the receiver sends out of its port for other devices.
    bool GetNMEAOutput(NmeaOutput& output) override;
    bool SetNMEAOutput(const NmeaOutput& output) override;
    /// The L-band service and aRTK switches (lbandConfig(): serviceSwitch and aRtk).
    [[nodiscard]] bool HasLBandConfig() const override { return true; }
    bool GetLBandConfig() override;
    bool SetLBandConfig() override;
    bool StartOutput() override;
    bool StopOutput() override;
    bool SetOutputMode(int rateCode) override { return SharedSetOutputMode(rateCode); }
    bool SetConstellations(int mask) override;
    [[nodiscard]] std::optional<int> GetConstellations() override;
    bool SetRoverInputFormat(int format) override;
    [[nodiscard]] int GetCapabilities() override;
    [[nodiscard]] bool HasTiltSensor() override;
    [[nodiscard]] bool HasElectronicBubble() override;
    /// The SureFix fix mode on and off; false when the receiver refused.
    bool SpecialModeOn() override;
    bool SpecialModeOff() override;
    /// Whether SureFix is on, as the receiver last told.
    [[nodiscard]] bool QuerySpecialMode();
    /// Cuts the stream itself: text lines, the transformation messages it passes on inside "@GERTCM"
    /// frames (whose payload may hold any byte), and the board's binary logs.
    bool ParseMessage(const QByteArray& message, CommandResult& result) override;
    void StreamInterrupted() override;
    bool GetSourceTable() override;

    // The receiver's memory and its raw logging
    /// The free and total memory of the disk the receiver records to, as it reports them.
    bool QueryMemory() override;
    bool GetLoggingStatus(QString& file) override;
    bool StartRawLogging(const QByteArray& file, int rate, int format) override;
    bool StopRawLogging() override;
    /// Formats the internal disk; a time-out counts as done, only a refusal fails.
    bool FormatMemory() override;

    // The level of the tilt sensor, which the receiver calibrates in five seconds.
    [[nodiscard]] bool CanCalibrateTilt() override { return isTiltModel(); }
    bool StartLevelCalibration() override;
    [[nodiscard]] CalibrationProgress GetLevelCalibrationProgress() override;
    /// The tilt models: the electronic-bubble dialog asks them to take its settings.
    [[nodiscard]] bool isTiltModel() const;

protected:
    [[nodiscard]] bool boardLogs() const override;
    [[nodiscard]] bool takesNmeaTime() const override;
    [[nodiscard]] QByteArray diffType(int format, bool base) const override;
    [[nodiscard]] bool keepsBaseFormat() const override { return false; }
    bool startRadioLink() override;
    bool readRadio() override;
    bool programRadio() override;
    bool startModemLink(LinkOperation operation, int failedBefore) override;
    [[nodiscard]] FramingMode framing() const override { return FramingMode::Raw; }
    [[nodiscard]] AntennaHeight heightFor(HeightUse use) const override;
    void parseOwnMessage(QByteArrayView name, QByteArrayView line) override;
    void tiltStep() override;
    [[nodiscard]] MountpointWait mountpointWait() const override;
    [[nodiscard]] bool isConnectedStatus(int status) const override;
    bool applyGet(QByteArrayView key, QByteArrayView value, QByteArrayView line) override;

private:
    [[nodiscard]] QByteArray rateText();
    bool applyRadioGet(QByteArrayView key, QByteArrayView value);
    /// The length of the "@GERTCM" frame at the front of `bytes`: 0 while it is incomplete, -1 when it
    /// cannot be one.
    [[nodiscard]] static qsizetype transformationFrame(QByteArrayView bytes);
    void parsePose(QByteArrayView line);
    void parseLBand(QByteArrayView line);
    /// Polls the modem's signal level until it has one; false, with the reason in lastError(), without.
    bool waitForSignal();

    std::atomic<bool> m_sureFix = false;
    std::atomic<bool> m_novatelBoard = false;
    std::atomic<bool> m_bubble = true;
    std::atomic<bool> m_lbandEnabled = false;
    std::atomic<bool> m_artk = false;
    std::atomic<int> m_signalLevel = 0;
    std::atomic<int> m_diskType = 0; ///< 1 SD card, 2 internal, 0 unknown
    struct Disk {
        std::optional<qint64> internalFree, internalTotal, sdFree, sdTotal;
    };
    mutable std::mutex m_diskMutex; ///< guards the disk figures and the point name
    Disk m_disk;
    QString m_pointName;                     ///< as "DEVICE.RECORD.POINTNAME" told it
    std::array<double, 4> m_antennaValues{}; ///< HL1, HL2, H, R as the receiver told them, millimetres
    NmeaOutput m_nmeaOutput; ///< the rate and baud bits "DEVICE.LOGLIST" and "EXTERNAL.BAUD" told
    std::chrono::milliseconds m_levelStart{};
    StreamBuffer m_stream{kStreamLimit};
};
