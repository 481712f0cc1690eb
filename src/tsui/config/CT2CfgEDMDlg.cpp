/*
 * Edits the distance-meter part of the station's profile through a form. The two limits and the
 * standard deviation are bound straight to profile fields, while guide light and time-out pass
 * through members that the change handler copies to the station and the profile. UpdateControls
 * then derives the time-out rows from the profile again, so the profile decides what they show.
 */
#include "tsui/config/CT2CfgEDMDlg.h"

#include "instrument/ts/T2.h"
#include "tsui/config/texts.h"
#include "ui/form/Form.h"

namespace {

/// The one model that reports the standard deviation of its distances.
constexpr ModelCode kModelWithStdDev = 0x80001;

T2& driver()
{
    return T2::instance();
}

CProfileT2& profile()
{
    return driver().GetTsProfile();
}

} // namespace

CT2CfgEDMDlg::CT2CfgEDMDlg() : CZVDialog(Text::EdmTitle, "edm_settings.htm")
{
    useCloseButtonOnly();
    T2& station = driver();
    if (station.HasGuideLight()) {
        Form::Choices<int> levels;
        // SetGuideLightLevel both tests and sets a level: the loop offers the levels it accepts,
        // so the level in use is kept here and set again afterwards.
        const int kept = profile().guideLightLevel;
        for (const auto& [level, name] : {std::pair{1, Text::EdmGuideLightLow},
                                          {2, Text::EdmGuideLightMedium},
                                          {3, Text::EdmGuideLightHigh}}) {
            if (station.SetGuideLightLevel(level))
                levels.push_back({name, level});
        }
        station.SetGuideLightLevel(kept);
        m_guideLight = profile().guideLightLevel;
        if (!levels.empty())
            form().addChoice(Text::EdmGuideLight, m_guideLight, levels);
    }
    ValueField* timeout = form().addInteger(Text::EdmTimeout, m_timeout, 0, 3600);
    timeout->setUnit(CLoadStr(Text::EdmSeconds));
    m_timeoutField = timeout;
    form().addCheck(Text::EdmModelTimeout, m_modelTimeout);
    // The limits are metres in the profile, shown in the project's unit.
    form().addValue(Text::EdmMinimum, Quantity::Metres, profile().edmMinimum);
    form().addValue(Text::EdmMaximum, Quantity::Metres, profile().edmMaximum);
    if (station.GetModelCode() == kModelWithStdDev)
        form().addValue(Text::EdmStdDev, Quantity::Metres, profile().edmStdDev);

    // The sign of edmTimeoutSec carries the check box. A typed number is stored as it is; for
    // another field the time-out is rewritten only when box and sign disagree. With 30 stored,
    // ticking the box stores kModelTimeout, while editing a limit leaves the 30 alone.
    connect(&form(), &Form::changed, this, [this](QWidget* field) {
        if (field == m_timeoutField)
            profile().edmTimeoutSec = m_timeout;
        else if (m_modelTimeout != (profile().edmTimeoutSec < 0))
            profile().edmTimeoutSec =
                m_modelTimeout ? CProfileT2::kModelTimeout : driver().GetMeasureTimeout();
        driver().SetGuideLightLevel(m_guideLight);
        UpdateControls();
    });
    UpdateControls();
}

// A stored 30 shows 30 with the box clear; a negative value ticks the box, shows the driver's own
// time-out and disables the number.
void CT2CfgEDMDlg::UpdateControls()
{
    m_modelTimeout = profile().edmTimeoutSec < 0;
    m_timeout = m_modelTimeout ? driver().GetMeasureTimeout() : profile().edmTimeoutSec;
    form().setRowEnabled(m_timeoutField, !m_modelTimeout);
    form().refresh();
}
