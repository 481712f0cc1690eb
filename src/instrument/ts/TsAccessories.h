/*
 * Offers the switches and readings that accompany measuring. The class itself stores just whether
 * level mode is on; what the instrument reports is kept in the state reached through TsPart.
 */
#pragma once

#include "instrument/ts/TsPart.h"

/// The instrument's lights, circle, level, battery, information and settings.
class TsAccessories : public TsPart {
public:
    using TsPart::TsPart;

    void SetLaserPointer(bool on, CProgressWnd* progress);
    void relightLaserPointer();
    void SetGuideLight(bool on, CProgressWnd* progress);
    [[nodiscard]] bool hasGuideLightLevel(int level) const;
    bool SetHorizontalAngle(double angle, CProgressWnd* progress);

    std::optional<InstrumentInfo> ReadInstrumentInfo();
    InstrumentOptions ReadInstrumentOptions(CProgressWnd* progress);
    [[nodiscard]] bool hasRoboticLicence();
    InstrumentSettings GetInstrumentSettings();
    void SetInstrumentSettings(const InstrumentSettings& settings);
    InstrumentBattery ReadBatteryLevel();

    bool IsAngleReadReady();
    [[nodiscard]] bool isInLevelMode() const { return m_levelMode; }
    bool enterLevelMode();
    void leaveLevelMode();
    // Drops the flag without sending LevelOff, for use when the link is being closed or has died.
    void forgetLevelMode() { m_levelMode = false; }
    void ReadTiltOnce(CProgressWnd* progress);

private:
    [[nodiscard]] TsRequest circleRequest(double angle) const;
    [[nodiscard]] bool confirms(const QByteArray& question, CProgressWnd* progress);

    // True from enterLevelMode until leaveLevelMode or forgetLevelMode; ReadTiltOnce returns at
    // once while it is set.
    bool m_levelMode = false;
};
