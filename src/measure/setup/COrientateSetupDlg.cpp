/*
 * Edits a setup record whose backsight is either a stored point or an azimuth. Edits go into
 * m_record, and UpdateDisplay then brings the rest of the record and the readouts into line with
 * them. It does more than display: it clears the backsight name or recomputes the azimuth,
 * depending on the method, and OnOK relies on that. OK passes the record on through
 * ObserveBacksight, and Cancel passes on only the end of the setup.
 */
#include "measure/setup/COrientateSetupDlg.h"

#include "measure/setup/KnownPointField.h"

#include "instrument/targets/icons.h"
#include "instrument/ts/T2.h"
#include "instrument/ts/TsScreens.h"
#include "instrument/ts/texts.h"
#include "measure/setup/TraverseCtrl.h"
#include "measure/setup/texts.h"
#include "platform/geometry/Cogo.h"
#include "services/KRVUpdateLock.h"
#include "services/ObservationStripBase.h"
#include "services/PointStoreBase.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CEditEx.h"
#include "ui/controls/CStaticEx.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/Form.h"
#include "ui/form/ValueField.h"
#include "ui/units/CSurveyUtility.h"

COrientateSetupDlg::COrientateSetupDlg(const structSetupRec& record)
    : SetupRecordDlg(Text::SetupDlgTitle, "Setup_Occupy_Point.htm", record)
{
    form().addGroup(Text::SetupDlgStation);
    m_occupied = form().addRow(Text::SetupDlgOccupied,
                               new KnownPointField(Text::SetupDlgTitle, Text::SetupDlgNoSuchOccupied));
    form().addLength(Text::SetupDlgInstrumentHeight, m_record.setup.instrumentHeight);
    form().addGroup(Text::SetupDlgBacksight);
    // A project that shows bearings is asked for a bearing.
    const bool bearings = GetUtility().project.direction == DirectionFormat::Bearing;
    form().addRadios(m_method,
                     {{Text::SetupDlgByPoint, Method::ByPoint},
                      {bearings ? Text::SetupDlgByBearing : Text::SetupDlgByAzimuth, Method::ByAzimuth}});
    m_backsight = form().addRow(Text::SetupDlgBacksightPoint,
                                new KnownPointField(Text::SetupDlgTitle, Text::SetupDlgNoSuchBacksight));
    m_azimuth = form().addValue(bearings ? Text::SetupDlgBearing : Text::SetupDlgAzimuth,
                                Quantity::ProjectDirection, m_record.setup.backsightAzimuth);
    m_distance = form().addReadout(Text::SetupDlgDistance);
    m_targetHeight = form().addReadout(Text::SetupDlgTargetHeight);
    // The button for choosing a target exists only when the targets dialog is available; otherwise
    // the height is a plain readout.
    if (TsScreens* screens = TsScreens::find(); screens && screens->hasDialog(TsDialog::Targets)) {
        CBtn* target = CBtn::iconOnly(Text::TsTargetsItem, Icon::TargetCircular);
        // The dialog has made the backsight the driver's target source, so the manager opens on that side.
        target->onTap([this, screens] {
            // A device that finds its point by itself has no target to choose.
            T2* driver = T2::find();
            // The driver is looked up at each tap, so a change of instrument after the dialog was
            // built is noticed. With no driver the targets dialog still opens.
            if (driver && driver->IsAutoLocationOn())
                return;
            screens->runDialog(TsDialog::Targets);
            // Set again after the targets dialog, in case the source was changed there, before
            // UpdateDisplay reads the backsight target height anew.
            if (driver)
                driver->SetTargetSource(TargetSource::Backsight);
            UpdateDisplay();
        });
        form().addTrailer(m_targetHeight, target);
    }
    form().onChange([this] { UpdateDisplay(); });
    connect(m_occupied, &CEditEx::committed, this, [this] { takeName(true); });
    connect(m_backsight, &CEditEx::committed, this, [this] { takeName(false); });
    // Runs last because it refreshes the form and so needs the rows above.
    SetSetupRecord(record);
}

void COrientateSetupDlg::SetSetupRecord(const structSetupRec& record)
{
    m_record = record;
    // ByAzimuth needs all three: no backsight name, an occupied name and storeBacksightOffer. A
    // record with neither name, such as a blank one, therefore opens on ByPoint.
    m_method = record.setup.backsightName.isEmpty() && !record.setup.occupiedName.isEmpty() &&
                       record.storeBacksightOffer
                   ? Method::ByAzimuth
                   : Method::ByPoint;
    form().refresh();
}

void COrientateSetupDlg::OnInitDialog()
{
    if (T2* driver = T2::find())
        driver->SetTargetSource(TargetSource::Backsight);
    form().refresh();
}

// Takes the typed name into the occupied or the backsight side of the record. UpdateDisplay then
// rewrites both fields from the record, which is how an emptied field gets its old name back.
void COrientateSetupDlg::takeName(bool occupied)
{
    COrientate& setup = m_record.setup;
    CEditEx* field = occupied ? m_occupied : m_backsight;
    const QString typed = field->text().trimmed();
    // An emptied field keeps the point there was.
    if (!typed.isEmpty())
        occupied ? setup.SetOccupiedPoint(typed) : setup.SetBacksightPoint(typed);
    UpdateDisplay();
}

void COrientateSetupDlg::UpdateDisplay()
{
    COrientate& setup = m_record.setup;
    const CSurveyUtility& units = GetUtility();
    // An empty backsight name is what marks an orientation by azimuth. The name is lost here, so
    // after a switch back to ByPoint the backsight has to be entered again, while the azimuth
    // stays as the starting value for typing.
    if (m_method == Method::ByAzimuth)
        setup.backsightName.clear();
    static_cast<KnownPointField*>(m_occupied)->setName(setup.occupiedName);
    static_cast<KnownPointField*>(m_backsight)->setName(setup.backsightName);
    m_backsight->setEnabled(m_method == Method::ByPoint);
    m_azimuth->setEnabled(m_method == Method::ByAzimuth);

    const std::optional<Pnt> station = setup.GetOccupiedPnt();
    const std::optional<Pnt> backsight = setup.GetBacksightPnt();
    QString distance;
    // A direction needs two different stored points. Until there are, the azimuth in the record is
    // left as it was and the distance reads as not available.
    if (m_method == Method::ByPoint && station && backsight && setup.occupiedName != setup.backsightName) {
        setup.UpdateBacksightAzimuth();
        setup.orientationSet = true;
        distance = units.FormatLength(dist(*station, *backsight));
    }
    // The azimuth left in the record does not belong to an incomplete pair of points, so the field
    // is blanked instead of showing it.
    if (m_method == Method::ByPoint && (!station || !backsight))
        m_azimuth->clear();
    else
        m_azimuth->setValue(setup.backsightAzimuth);
    m_distance->setText(distance.isEmpty() ? CLoadStr(Text::ResultNotAvailable) : distance);
    const T2* driver = T2::find();
    // The driver keeps target heights in metres; without a driver the readout is empty.
    m_targetHeight->setText(
        driver ? units.FormatLength(units.fromMetres(driver->GetTargetHeight(TargetSource::Backsight)))
               : QString());

    // Held until the function returns, so it spans the drawing of the setup. What is drawn is the
    // edited copy, not the setup in force.
    KRVUpdateLock lock;
    if (TraverseCtrlBase* traverse = TraverseCtrlBase::find())
        traverse->DrawSetup(&setup);
}

void COrientateSetupDlg::OnOK()
{
    // The checks come before anything is closed, so a refused entry leaves the dialog open with
    // its values.
    const COrientate& setup = m_record.setup;
    if (setup.occupiedName == setup.backsightName)
        return showMessage(Text::SetupDlgSamePoint);
    if (setup.occupiedName.isEmpty())
        return refuse(m_occupied, Text::SetupDlgOccupiedMissing);
    // Applies to ByPoint only, since with ByAzimuth the name is empty by design.
    if (m_method == Method::ByPoint && setup.backsightName.isEmpty())
        return refuse(m_backsight, Text::SetupDlgBacksightMissing);
    // The dialog and the point tool are closed before the backsight step begins, so neither is
    // still open while it runs.
    CloseModeless();
    TraverseCtrl::NoteSetupOffered();
    TraverseCtrl::ClosePointTool();
    TraverseCtrl::instance().ObserveBacksight(SetupStep::MeasureBacksight, &m_record);
}

void COrientateSetupDlg::OnCancel()
{
    CloseModeless();
    TraverseCtrl::NoteSetupOffered();
    TraverseCtrl::instance().ObserveBacksight(SetupStep::End);
    if (ObservationStripBase* strip = ObservationStripBase::find())
        strip->RestoreMeasureMode();
}
