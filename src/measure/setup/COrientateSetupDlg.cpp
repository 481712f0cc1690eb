#include "measure/setup/COrientateSetupDlg.h"

#include "instrument/targets/icons.h"
#include "instrument/ts/T2.h"
#include "instrument/ts/TsScreens.h"
#include "instrument/ts/texts.h"
#include "measure/setup/TraverseCtrl.h"
#include "measure/setup/texts.h"
#include "platform/geometry/Cogo.h"
#include "services/KRVUpdateLock.h"
#include "services/ObservationStripBase.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CEditEx.h"
#include "ui/controls/CStaticEx.h"
#include "ui/form/Form.h"
#include "ui/form/ValueField.h"
#include "ui/units/CSurveyUtility.h"

COrientateSetupDlg::COrientateSetupDlg(const structSetupRec& record)
    : CZVDialog(Text::SetupDlgTitle, "Setup_Occupy_Point.htm"), m_record(record)
{
    form().addGroup(Text::SetupDlgStation);
    m_occupied = form().addPointName(Text::SetupDlgOccupied, m_occupiedName);
    form().addLength(Text::SetupDlgInstrumentHeight, m_record.setup.instrumentHeight);
    form().addGroup(Text::SetupDlgBacksight);
    form().addRadios(
        m_method, {{Text::SetupDlgByPoint, Method::ByPoint}, {Text::SetupDlgByAzimuth, Method::ByAzimuth}});
    m_backsight = form().addPointName(Text::SetupDlgBacksightPoint, m_backsightName);
    m_azimuth = form().addDirection(Text::SetupDlgAzimuth, m_record.setup.backsightAzimuth);
    m_distance = form().addReadout(Text::SetupDlgDistance);
    m_targetHeight = form().addReadout(Text::SetupDlgTargetHeight);
    if (TsScreens* screens = TsScreens::find(); screens && screens->hasDialog(TsDialog::Targets)) {
        CBtn* target = CBtn::iconOnly(Text::TsTargetsItem, Icon::TargetCircular);
        // The dialog has made the backsight the driver's target source, so the manager opens on that side.
        target->onTap([this, screens] {
            screens->runDialog(TsDialog::Targets);
            UpdateDisplay();
        });
        form().addTrailer(m_targetHeight, target);
    }
    form().onChange([this] { UpdateDisplay(); });
    SetSetupRecord(record);
}

void COrientateSetupDlg::SetSetupRecord(const structSetupRec& record)
{
    m_record = record;
    m_method = record.setup.backsightName.isEmpty() && !record.setup.occupiedName.isEmpty() &&
                       record.storeBacksightOffer
                   ? Method::ByAzimuth
                   : Method::ByPoint;
    m_occupiedName = m_record.setup.occupiedName;
    m_backsightName = m_record.setup.backsightName;
    form().refresh();
}

void COrientateSetupDlg::OnInitDialog()
{
    if (T2* driver = T2::find())
        driver->SetTargetSource(TargetSource::Backsight);
    form().refresh();
}

void COrientateSetupDlg::takeNames()
{
    // A name that the project does not hold keeps the point there was, after saying so.
    const auto take = [this](QString& typed, QString& own, CEditEx* field, TextId unknown, bool occupied) {
        if (typed == own)
            return;
        COrientate& setup = m_record.setup;
        if (!typed.isEmpty()) {
            occupied ? setup.SetOccupiedPoint(typed) : setup.SetBacksightPoint(typed);
            if ((occupied ? setup.occupiedName : setup.backsightName).isEmpty()) {
                occupied ? setup.SetOccupiedPoint(own) : setup.SetBacksightPoint(own);
                typed = own;
                refuse(field, unknown);
                return;
            }
        }
        typed = own = occupied ? setup.occupiedName : setup.backsightName;
    };
    QString occupied = m_record.setup.occupiedName;
    QString backsight = m_record.setup.backsightName;
    take(m_occupiedName, occupied, m_occupied, Text::SetupDlgNoSuchOccupied, true);
    take(m_backsightName, backsight, m_backsight, Text::SetupDlgNoSuchBacksight, false);
}

void COrientateSetupDlg::UpdateDisplay()
{
    takeNames();
    COrientate& setup = m_record.setup;
    const CSurveyUtility& units = GetUtility();
    if (m_method == Method::ByAzimuth && !setup.backsightName.isEmpty()) {
        setup.backsightName.clear();
        m_backsightName.clear();
    }
    m_backsight->setEnabled(m_method == Method::ByPoint);
    m_azimuth->setEnabled(m_method == Method::ByAzimuth);

    const std::optional<Pnt> station = setup.GetOccupiedPnt();
    const std::optional<Pnt> backsight = setup.GetBacksightPnt();
    QString distance;
    if (m_method == Method::ByPoint && station && backsight && setup.occupiedName != setup.backsightName) {
        setup.UpdateBacksightAzimuth();
        setup.orientationSet = true;
        distance = units.FormatLength(dist(*station, *backsight));
    }
    if (m_method == Method::ByPoint && (!station || !backsight))
        m_azimuth->clear();
    else
        m_azimuth->setValue(setup.backsightAzimuth);
    m_distance->setText(distance);
    const T2* driver = T2::find();
    m_targetHeight->setText(
        driver ? units.FormatLength(units.fromMetres(driver->GetTargetHeight(TargetSource::Backsight)))
               : QString());

    KRVUpdateLock lock;
    if (TraverseCtrlBase* traverse = TraverseCtrlBase::find())
        traverse->DrawSetup(&setup);
}

void COrientateSetupDlg::OnOK()
{
    takeNames();
    const COrientate& setup = m_record.setup;
    if (setup.occupiedName == setup.backsightName)
        return showMessage(Text::SetupDlgSamePoint);
    if (setup.occupiedName.isEmpty())
        return refuse(m_occupied, Text::SetupDlgOccupiedMissing);
    if (m_method == Method::ByPoint && setup.backsightName.isEmpty())
        return refuse(m_backsight, Text::SetupDlgBacksightMissing);
    CloseModeless();
    TraverseCtrl::instance().ObserveBacksight(SetupStep::MeasureBacksight, &m_record);
}

void COrientateSetupDlg::OnCancel()
{
    CloseModeless();
    TraverseCtrl::instance().ObserveBacksight(SetupStep::End);
    if (ObservationStripBase* strip = ObservationStripBase::find())
        strip->RestoreMeasureMode();
}
