#include "measure/manual/CDlgManualShot.h"

#include "measure/manual/texts.h"
#include "ui/form/Form.h"
#include "ui/form/ValueField.h"

#include <cmath>

namespace {

// The values entered last, for every manual shot of the run.
struct LastValues {
    double horizontal = 0;
    double zenith = 90;
    double slope = 0;
};

LastValues& last()
{
    static LastValues values;
    return values;
}

constexpr double kLevelZenith = 90;
constexpr double kZeroAngle = 1e-6;

} // namespace

CDlgManualShot::CDlgManualShot(Entry entry)
    : CZVDialog(Text::ManualShotTitle, "measurement_mode_manual_entry.htm"), m_entry(entry)
{
    form().addAngle(Text::ManualHorizontalAngle, m_horizontal);
    form().addAngle(Text::ManualZenithAngle, m_zenith);
    m_slopeField = form().addLength(Text::ManualSlopeDistance, m_slope);
}

bool CDlgManualShot::RememberValues(double horizontal, double zenith, double slope)
{
    if (!defined(horizontal, zenith, slope))
        return false;
    last() = {horizontal, zenith, slope};
    return true;
}

void CDlgManualShot::OnInitDialog()
{
    m_horizontal = last().horizontal;
    m_zenith = last().zenith;
    m_slope = m_entry == Entry::AnglesOnly ? kUndefined : last().slope;
    // A zenith of 0 is never meant: it is the default of an empty entry.
    if (!defined(m_zenith) || std::abs(m_zenith) < kZeroAngle)
        m_zenith = kLevelZenith;
    m_slopeField->setEnabled(m_entry == Entry::AnglesAndDistance);
    form().refresh();
}

void CDlgManualShot::OnOK()
{
    last() = {m_horizontal, m_zenith, m_slope};
    CZVDialog::OnOK();
}
