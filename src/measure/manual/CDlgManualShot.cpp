#include "measure/manual/CDlgManualShot.h"

#include "measure/manual/texts.h"
#include "platform/geometry/Angles.h"
#include "services/CTYBaseDoc.h"
#include "ui/form/Form.h"
#include "ui/form/ValueField.h"

#include <cmath>
#include <limits>
#include <utility>

namespace {

// The values entered last, for every manual shot of the run, and the project they were entered in: another
// project starts afresh.
struct LastValues {
    double horizontal = 0;
    double zenith = 90;
    double slope = 0;
    QString project;
};

QString currentProject()
{
    const CTYBaseDoc* project = CTYBaseDoc::find();
    return project ? project->GetProjectFolder() + project->projectName() : QString();
}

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
    // Circle readings: a typed -10 is the reading 350.
    for (auto [label, value] : {std::pair{Text::ManualHorizontalAngle, &m_horizontal},
                                std::pair{Text::ManualZenithAngle, &m_zenith}}) {
        ValueField* field = form().addAngle(label, *value);
        connect(field, &ValueField::valueEntered, field,
                [field, value] { field->setValue(*value = normang(*value)); });
    }
    // A distance of zero or less gives no point.
    m_slopeField = form().addLength(Text::ManualSlopeDistance, m_slope);
    m_slopeField->setRange(std::nextafter(0.0, 1.0), std::numeric_limits<double>::max())
        ->setRangeText(Text::ManualNoDistance);
}

void CDlgManualShot::refuseDistance()
{
    showMessage(Text::ManualNoDistance);
    m_slopeField->setFocus();
    m_slopeField->selectAll();
}

bool CDlgManualShot::RememberValues(double horizontal, double zenith, double slope)
{
    if (!defined(horizontal, zenith, slope))
        return false;
    last() = {horizontal, zenith, slope, currentProject()};
    return true;
}

void CDlgManualShot::OnInitDialog()
{
    const LastValues values = last().project == currentProject() ? last() : LastValues{};
    m_horizontal = normang(values.horizontal);
    m_zenith = normang(values.zenith);
    m_slope = m_entry == Entry::AnglesOnly ? kUndefined : values.slope;
    // A zenith of 0 is never meant: it is the default of an empty entry.
    if (!defined(m_zenith) || std::abs(m_zenith) < kZeroAngle)
        m_zenith = kLevelZenith;
    m_slopeField->setEnabled(m_entry == Entry::AnglesAndDistance);
    form().refresh();
}

void CDlgManualShot::OnOK()
{
    // The distance offered on first use is 0.
    if (m_entry == Entry::AnglesAndDistance && !(defined(m_slope) && m_slope > 0))
        return refuseDistance();
    last() = {m_horizontal, m_zenith, m_slope, currentProject()};
    CZVDialog::OnOK();
}
