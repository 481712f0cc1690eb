#include "measure/manual/CDlgManualShot.h"

#include "measure/manual/texts.h"
#include "platform/base/Defined.h"
#include "ui/form/Form.h"
#include "ui/form/ValueField.h"

#include <cmath>

namespace {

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

} // namespace

CDlgManualShot::CDlgManualShot(Entry entry)
    : CZVDialog(Text::ManualShotTitle, "measurement_mode_manual_entry.htm"), m_entry(entry)
{
    form().addAngle(Text::ManualShotHorizontal, m_horizontal);
    form().addAngle(Text::ManualShotZenith, m_zenith);
    m_slopeField = form().addValue(Text::ManualShotSlope, Quantity::Distance, m_slope);
}

bool CDlgManualShot::RememberValues(double horizontal, double zenith, double slope)
{
    if (!defined(horizontal) || !defined(zenith) || !defined(slope))
        return false;
    last() = {horizontal, zenith, slope};
    return true;
}

void CDlgManualShot::OnInitDialog()
{
    m_horizontal = last().horizontal;
    m_zenith = last().zenith;
    m_slope = m_entry == Entry::AnglesOnly ? kUndefined : last().slope;
    if (!defined(m_zenith) || std::abs(m_zenith) < 1e-6)
        m_zenith = 90;
    m_slopeField->setEnabled(m_entry == Entry::AnglesAndDistance);
    form().refresh();
}

void CDlgManualShot::OnOK()
{
    last() = {m_horizontal, m_zenith, m_slope};
    CZVDialog::OnOK();
}

Shot CDlgManualShot::shot() const
{
    return {.horizontal = m_horizontal, .zenith = m_zenith, .slope = m_slope};
}
