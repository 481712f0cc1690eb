#pragma once

#include "gnss/drivers/hollin/G2Hollin.h"

/// The second-generation Hollin receivers and the makes built on them. They speak the same key-path
/// protocol as the first generation and share its links, base and logging; they stream more (pose, L-band
/// status), switch Galileo too, name their formats their own way and offer the SureFix fix mode.
class G2Hollin2 : public G2Hollin {
public:
    explicit G2Hollin2(const G2ReceiverSettings& settings);
    ~G2Hollin2() override = default;
    Q_DISABLE_COPY_MOVE(G2Hollin2)

    bool Configure() override;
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

protected:
    [[nodiscard]] bool boardLogs() const override;
    [[nodiscard]] bool takesNmeaTime() const override;
    [[nodiscard]] QByteArray diffType(int format, bool base) const override;
    bool startRadioLink() override;
    bool applyGet(QByteArrayView key, QByteArrayView value, QByteArrayView line) override;

private:
    [[nodiscard]] QByteArray rateText();

    std::atomic<bool> m_sureFix = false;
    std::atomic<bool> m_novatelBoard = false;
    std::atomic<bool> m_bubble = true;
    std::atomic<bool> m_lbandEnabled = false;
    std::atomic<bool> m_artk = false;
};
