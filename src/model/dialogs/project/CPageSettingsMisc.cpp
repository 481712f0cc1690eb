/*
 * Edits a copy of a project's units, in which the unit family narrows the forms and precisions
 * offered. A chosen unit is stored in m_units first, and FillControls then rebuilds the dependent
 * lists from it. OK only checks the scale; the project's units change when the caller runs
 * ApplyToApp. Save as Default also writes the copy to the program's defaults.
 */
#include "model/dialogs/project/CPageSettingsMisc.h"

#include "model/dialogs/project/icons.h"
#include "model/dialogs/project/texts.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseDoc.h"
#include "services/JournalBase.h"
#include "ui/controls/CComboEx.h"
#include "ui/controls/CheckBox.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/Form.h"
#include "ui/form/ValueField.h"
#include "ui/units/CSurveyUtility.h"
#include "ui/units/SurveyUnits.h"
#include "ui/units/UnitChoices.h"

namespace {

template <class Value>
void fill(CComboEx& combo, const FormChoices<Value>& choices, Value selected)
{
    combo.clear();
    for (const auto& choice : choices)
        combo.AddItem(choice.text, choice.value);
    combo.SelectItemDataOrFirst(selected);
}

} // namespace

CPageSettingsMisc::CPageSettingsMisc(const UnitSettings& units, bool newProject)
    : CZVDialog(Text::UnitsTitle, "units_scale.htm"), m_units(units), m_newProject(newProject)
{
    SetButtonLayout(ButtonLayout::OkExtraCancel);
    SetExtraButton(Text::UnitsSaveDefault, Icon::UnitsSaveDefault);
    Form& page = form();
    m_lengthFamily = page.addRow(Text::UnitsLength, new CComboEx);
    m_lengthForm = page.addRow(Text::UnitsLengthForm, new CComboEx);
    m_lengthPrecision = page.addRow(Text::UnitsLengthPrecision, new CComboEx);
    m_angleFamily = page.addRow(Text::UnitsAngle, new CComboEx);
    m_angleForm = page.addRow(Text::UnitsAngleForm, new CComboEx);
    m_anglePrecision = page.addRow(Text::UnitsAnglePrecision, new CComboEx);
    m_direction = page.addRow(Text::UnitsDirection, new CComboEx);
    m_scale = page.addNumber(Text::UnitsScale, m_units.scaleFactor, 6);
    m_curvature = page.addCheck(Text::UnitsCurvature, m_units.curvatureRefraction);

    // A new unit starts with its own precision.
    for (CComboEx* unit : {m_lengthFamily, m_lengthForm})
        connect(unit, &CComboEx::chosen, this, [this, unit] {
            // Family items carry a unit as their value just as form items do, so one handler
            // serves both lists: picking a family stores its base unit, picking a form the exact
            // one.
            m_units.length = unit->GetSelItemData<UnitLength>();
            // Replaces the precision of the former unit, which need not be among those offered for
            // the new one.
            m_units.lengthPrecision = SurveyUnits::GetPrecLenTest(m_units.length);
            // Without `full` the family and direction lists are left alone, as their content does
            // not depend on the chosen unit.
            FillControls(false);
        });
    for (CComboEx* unit : {m_angleFamily, m_angleForm})
        connect(unit, &CComboEx::chosen, this, [this, unit] {
            m_units.angle = unit->GetSelItemData<UnitAngle>();
            m_units.anglePrecision = SurveyUnits::GetPrecAngTest(m_units.angle);
            FillControls(false);
        });
    // A precision or direction changes no other list, so storing it is enough.
    connect(m_lengthPrecision, &CComboEx::chosen, this,
            [this] { m_units.lengthPrecision = m_lengthPrecision->GetSelItemData(); });
    connect(m_anglePrecision, &CComboEx::chosen, this,
            [this] { m_units.anglePrecision = m_anglePrecision->GetSelItemData(); });
    connect(m_direction, &CComboEx::chosen, this,
            [this] { m_units.direction = m_direction->GetSelItemData<DirectionFormat>(); });

    // An open project can still change the form and the precision within its family.
    m_lengthFamily->setEnabled(newProject);
    m_angleFamily->setEnabled(newProject);
    FillControls(true);
}

void CPageSettingsMisc::FillControls(bool full)
{
    using namespace UnitChoices;
    // Comes before the lists are filled, because they select the precisions that m_units holds by
    // then.
    fitPrecisions(m_units);
    const UnitLength lengthFamily = SurveyUnits::GetUnitLenBase(m_units.length);
    if (full)
        fill(*m_lengthFamily, lengthFamilies(), lengthFamily);
    fill(*m_lengthForm, lengthForms(lengthFamily), m_units.length);
    // A family without forms gives an empty list, whose row is hidden.
    form().setRowVisible(m_lengthForm, m_lengthForm->count() > 0);
    fill(*m_lengthPrecision, lengthPrecisions(m_units.length), m_units.lengthPrecision);
    // Under feet and inches the precision is shown but cannot be chosen.
    m_lengthPrecision->setEnabled(!SurveyUnits::isFeetInches(m_units.length));

    const UnitAngle angleFamily = UnitChoices::angleFamily(m_units.angle);
    if (full)
        fill(*m_angleFamily, angleFamilies(), angleFamily);
    fill(*m_angleForm, angleForms(angleFamily), m_units.angle);
    form().setRowVisible(m_angleForm, m_angleForm->count() > 0);
    fill(*m_anglePrecision, anglePrecisions(m_units.angle), m_units.anglePrecision);
    if (full)
        fill(*m_direction, directions(), m_units.direction);
}

bool CPageSettingsMisc::scaleIsValid() const
{
    // Zero and negative factors fail, and so does NaN, which does not compare greater than
    // anything.
    return m_units.scaleFactor > 0.0;
}

void CPageSettingsMisc::OnOK()
{
    if (!scaleIsValid())
        return refuse(m_scale, Text::UnitsScaleNotPositive);
    CZVDialog::OnOK();
}

void CPageSettingsMisc::OnExtra()
{
    if (!scaleIsValid())
        return refuse(m_scale, Text::UnitsScaleNotPositive);
    CSurveyUtility& utility = GetUtility();
    // The page has no controls for the station format and the coordinate order, so the defaults
    // keep their own across the assignment of the whole struct.
    const std::optional<StationFormat> station = utility.defaults.station;
    const CoordinateOrder order = utility.defaults.coordinateOrder;
    utility.defaults = m_units;
    utility.defaults.station = station;
    utility.defaults.coordinateOrder = order;
    if (CTYBaseApp::instance().SaveIniSettings()) {
        CPrompt saved(Text::UnitsSavedTitle);
        saved.SetHelpPage(QStringLiteral("save_as_default_settings.htm"));
        saved.ShowMessage(Text::UnitsSaved);
    }
    // Closes the page as confirmed, so the caller goes on to use the units for the project as
    // well.
    CZVDialog::OnOK();
}

void CPageSettingsMisc::ApplyToApp() const
{
    // Copied member by member, so that the members this page does not show keep the project's
    // values.
    UnitSettings& project = GetUtility().project;
    project.length = m_units.length;
    project.lengthPrecision = m_units.lengthPrecision;
    project.angle = m_units.angle;
    project.anglePrecision = m_units.anglePrecision;
    project.direction = m_units.direction;
    project.scaleFactor = m_units.scaleFactor;
    project.curvatureRefraction = m_units.curvatureRefraction;
    // While a project is being made, the mode is not journalled from here.
    if (!m_newProject)
        if (JournalBase* journal = JournalBase::find())
            journal->WriteMode();
}

bool CPageSettingsMisc::EditProjectUnits()
{
    CPageSettingsMisc page(GetUtility().project, false);
    if (!page.confirmed())
        return false;
    page.ApplyToApp();
    if (CTYBaseDoc* doc = CTYBaseDoc::find())
        return doc->SaveProjectIni();
    return true;
}
