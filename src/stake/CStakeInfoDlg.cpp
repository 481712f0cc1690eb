/*
 * Shows the shot toward a design point as two angles and two distances, and lets the surveyor zero
 * the horizontal circle on that point before aiming. The caller sets the shot and reads it back
 * after OK together with the turn choice, because zeroing changes the horizontal angle. What the
 * connected instrument can do decides which controls are enabled.
 */
#include "stake/CStakeInfoDlg.h"

#include "instrument/models/ModelCodes.h"
#include "instrument/ts/COrientate.h"
#include "instrument/ts/T2.h"
#include "platform/geometry/Angles.h"
#include "raw/journal/CTDSRaw.h"
#include "services/ProgramSettings.h"
#include "services/TraverseCtrlBase.h"
#include "stake/texts.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CStaticEx.h"
#include "ui/form/Form.h"
#include "ui/units/CSurveyUtility.h"

CStakeInfoDlg::CStakeInfoDlg() : CZVDialog(Text::StakeInfoTitle, "Stake_Information.htm")
{
    Form& f = form();
    m_horizontal = f.addReadout(Text::StakeInfoHorizontalAngle);
    m_vertical = f.addReadout(Text::StakeInfoZenithAngle);
    m_slope = f.addReadout(Text::StakeInfoSlopeDistance);
    m_distance = f.addReadout(Text::StakeInfoHorizontalDistance);
    for (CStaticEx* value : {m_horizontal, m_vertical, m_slope, m_distance})
        value->SetBold(true);
    m_turn = f.addCheck(Text::StakeInfoTurn, m_turnToTarget);
    SetButtonLayout(ButtonLayout::OkExtraCancel);
    SetOkButton(Text::StakeInfoOk);
    SetExtraButton(Text::StakeInfoSetZero);
    SetCancelButton(Text::CancelEdit);
}

void CStakeInfoDlg::SetPointId(const QString& id)
{
    m_pointId = id;
    SetTitle(CLoadStr(Text::StakeInfoTitle) + id);
}

void CStakeInfoDlg::setShot(const Shot& shot)
{
    m_shot = shot;
    UpdateTexts();
}

void CStakeInfoDlg::OnInitDialog()
{
    const T2* driver = T2::find();
    // An instrument that cannot turn is aimed by hand.
    if (!driver || !driver->CanTurn())
        m_turnToTarget = false;
    m_turn->setEnabled(driver && driver->CanTurn());
    // Setting the circle needs an instrument that can; the demo instrument can.
    const bool demo = ProgramSettings::instance().instrumentType == InstrumentType::TotalStationDemo;
    extraButton().setEnabled(driver && (driver->CanSetHorizontalAngle() || demo));
    // Refreshed after the turn choice may have been cleared above, so that the check box shows the
    // value the caller will read.
    form().refresh();
    UpdateTexts();
}

void CStakeInfoDlg::UpdateTexts()
{
    const CSurveyUtility& units = GetUtility();
    m_horizontal->setText(units.FormatAngle(m_shot.horizontal));
    m_vertical->setText(units.FormatAngle(m_shot.zenith));
    m_slope->setText(units.FormatLength(m_shot.slope));
    m_distance->setText(units.FormatLength(hdist(m_shot)));
}

void CStakeInfoDlg::OnOK()
{
    // A robot steered through the remote-control unit on the pole keeps tracking the prism.
    T2* driver = T2::find();
    const bool poleRemote = driver && driver->GetModelCode() == TsModel::VarnetVR1 &&
                            driver->GetTsProfile().radio.GetConnection() == RadioKind::RemoteControl;
    // Tracking and the measure program are stopped before the dialog closes, and only on an
    // instrument that has commands for the program.
    if (driver && driver->HasMeasureProgramCommands() && !poleRemote) {
        driver->SetTracking(false);
        driver->SetMeasureProgram(false);
    }
    CZVDialog::OnOK();
}

void CStakeInfoDlg::OnExtra()
{
    OnSetAngleZero();
}

// Nothing is changed until the angle is measured and the instrument accepts the new one; then
// setup, journal and shot follow in that order. The instrument need not point at the target. With
// a measured reading of 50 and a shot at 30, the present direction is set to 20, so the direction
// that read 30 now reads 0.
void CStakeInfoDlg::OnSetAngleZero()
{
    T2* driver = T2::find();
    TraverseCtrlBase* traverse = TraverseCtrlBase::find();
    if (!driver || !traverse || !defined(m_shot.horizontal) || !askYesNo(Text::StakeInfoSetZeroAsk))
        return;
    const std::optional<Shot> measured = driver->Measure(MeasureKind::Angles);
    if (!measured || !defined(measured->horizontal))
        return;
    const double delta = normang(measured->horizontal - m_shot.horizontal);
    if (!driver->SetHorizontalAngle(delta))
        return;
    // The circle turned by delta - measured: the backsight reading turns with it.
    COrientate& setup = traverse->GetSetup();
    // In that example the backsight moves by 20 - 50 = -30: a reading of 100 becomes 70, still the
    // same direction on the ground.
    setup.backsightShot.horizontal = normang(setup.backsightShot.horizontal + delta - measured->horizontal);
    setup.backsightSet = true;
    if (CTDSRaw* raw = CTDSRaw::find(); raw && setup.GetOccupiedPnt())
        raw->WriteSetup(*setup.GetOccupiedPnt(), setup.GetBacksightPnt(), setup.currentBacksightAzimuth(),
                        setup.backsightShot, true);
    // The target now lies at zero on the new circle, so a caller turning to this shot must not get
    // the old reading.
    m_shot.horizontal = 0.0;
    UpdateTexts();
}
