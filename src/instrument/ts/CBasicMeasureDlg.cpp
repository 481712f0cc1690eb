/*
 * Shows the driver's live readings and lets the user measure, switch the laser pointer and set the
 * plate angle. Readings arrive through the shotPublished signal and go straight to the readouts,
 * while the buttons act on the instrument and then refresh from the driver's state. DoModal
 * switches the basic measure mode on around the modal loop, and the Cancel and Extra buttons of
 * the base class are put to other uses.
 */
#include "instrument/ts/CBasicMeasureDlg.h"

#include "instrument/ts/T2.h"
#include "instrument/ts/TsMenus.h"
#include "instrument/ts/icons.h"
#include "instrument/ts/texts.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CEditEx.h"
#include "ui/controls/CStaticEx.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/Form.h"
#include "ui/units/CSurveyUtility.h"

#include <QKeyEvent>

namespace {

constexpr int kOnboardDecimals = 4;

} // namespace

CBasicMeasureDlg::CBasicMeasureDlg(T2& driver)
    : CZVDialog(Text::TsBasicMeasureItem, "Basic_Measure.htm"), m_driver(driver)
{
    SetButtonLayout(ButtonLayout::OkExtraCancel);
    SetCancelButton(Text::TsMeasureButton, Icon::TsBasicMeasure);
    // Measuring goes through TsScreens, so the button is disabled when there is none at
    // construction.
    cancelButton().setEnabled(TsScreens::find());
    extraButton().setEnabled(TsScreens::find());

    m_angles = {form().addReadout(Text::TsHorizontalAngleLabel), form().addReadout(Text::TsZenithAngleLabel)};
    m_distances = {form().addReadout(Text::TsHorizontalDistanceLabel),
                   form().addReadout(Text::TsVerticalDistanceLabel),
                   form().addReadout(Text::TsSlopeDistanceLabel)};
    for (CStaticEx* readout : {m_angles[0], m_angles[1], m_distances[0], m_distances[1], m_distances[2]})
        readout->setFont(Theme::font(Theme::FontRole::Readout));
    m_plateAngle = form().addRow(Text::TsPlateAngleLabel, new CEditEx);
    m_plateAngle->setText(GetUtility().FormatAngle(0));
    form().setRowEnabled(m_plateAngle, driver.CanSetHorizontalAngle());

    ButtonRow* buttons = form().addButtons();
    buttons->add(Text::TsSetPlateAngle, Icon::TsSetAngle, [this] { SetPlateAngle(); })
        ->setEnabled(driver.CanSetHorizontalAngle());
    m_laser = buttons->add(Text::TsLaserPointerOn, Icon::TsLaserPointer, [this] { ToggleLaserPointer(); });

    connect(&driver, &T2::shotPublished, this, &CBasicMeasureDlg::showShot);
    refreshButtons();
}

DialogResult CBasicMeasureDlg::DoModal()
{
    const bool wasOn = m_driver.SetBasicMeasureMode(true);
    const DialogResult result = CZVDialog::DoModal();
    // The EDM mode is asked after the dialog has closed, so a mode chosen meanwhile counts. A
    // continuous one keeps the basic measure mode on even if it was off before.
    m_driver.SetBasicMeasureMode(wasOn || m_driver.IsContinuousEdmMode(m_driver.GetEdmModeIndex()));
    return result;
}

bool CBasicMeasureDlg::PreTranslateMessage(QKeyEvent& key)
{
    // Escape still goes on to the base class after this, while Enter ends here.
    if (key.key() == Qt::Key_Escape)
        m_driver.RemapTargetEdmMode();
    // Enter would move on to a button and, pressed again, close the dialog or measure.
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || CZVDialog::PreTranslateMessage(key);
}

// The base class is not called, so pressing this button leaves the dialog open for further
// measurements.
void CBasicMeasureDlg::OnCancel()
{
    if (auto* screens = TsScreens::find())
        screens->measureOnly();
    refreshButtons();
}

void CBasicMeasureDlg::OnExtra()
{
    runTsDialog(TsDialog::Targets);
    refreshButtons();
}

void CBasicMeasureDlg::showShot(const LiveShot& shot)
{
    const CSurveyUtility& units = GetUtility();
    m_angles[0]->setText(shot.note + units.FormatAngle(shot.current.horizontal));
    m_angles[1]->setText(shot.note + units.FormatAngle(shot.current.zenith));
    // Angles are updated with every shot; without a defined distance the last distances stay on
    // display.
    if (!shot.display.IsDefined())
        return;
    const bool onboard = m_driver.GetModelCode() == TsModel::NorvikOnboard;
    const double distances[] = {hdist(shot.display), vdist(shot.display), shot.display.slope};
    for (size_t index = 0; index < m_distances.size(); ++index) {
        const double distance = distances[index];
        // The onboard model gets neither sign nor note: a length of -1.25 is formatted as 1.25,
        // with four decimals.
        m_distances[index]->setText(
            onboard ? units.FormatLength(std::abs(distance), {.precision = kOnboardDecimals})
                    : shot.note + units.FormatLength(distance));
    }
}

// Reads everything back from the driver instead of assuming that the last action worked, so the
// caption follows the laser state the driver reports. Each action that can change the target or
// the laser has to call it.
void CBasicMeasureDlg::refreshButtons()
{
    SetExtraButton(Text::TsTargetsItem,
                   GetTargetIconId(m_driver.targets().GetCurrentTarget(m_driver.targetSide()).Icon));
    m_laser->setEnabled(m_driver.CheckLink() && m_driver.HasLaserPointer());
    m_laser->setCaption(m_driver.GetLaserPointerState() ? Text::TsLaserPointerOff : Text::TsLaserPointerOn);
}

void CBasicMeasureDlg::SetPlateAngle()
{
    // The text must parse, the link must stand and the instrument must accept the angle, in this
    // order. A later step runs only if the earlier ones passed, so the user sees the first
    // failure.
    const auto angle = GetUtility().ParseAngle(m_plateAngle->text());
    QString problem = angle.message();
    if (angle && !m_driver.CheckLink())
        problem = CLoadStr(Text::TsNotConnected);
    else if (angle && !m_driver.SetHorizontalAngle(*angle, m_driver.ShowProgress()))
        problem = CLoadStr(Text::TsPlateAngleFailed);
    // Runs on every path, also when no progress was shown.
    m_driver.HideProgress();
    if (problem.isEmpty())
        return m_plateAngle->setText(GetUtility().FormatAngle(*angle));
    Prompt::message(Text::TsPlateAngleErrorTitle, problem);
    m_plateAngle->setFocus();
    m_plateAngle->selectAll();
}

void CBasicMeasureDlg::ToggleLaserPointer()
{
    m_driver.SetLaserPointer(!m_driver.GetLaserPointerState(), m_driver.ShowProgress());
    m_driver.HideProgress();
    refreshButtons();
}
