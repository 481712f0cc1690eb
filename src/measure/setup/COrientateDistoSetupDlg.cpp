/*
 * Edits a copy of a setup record and, on OK, writes it into the traverse's setup in force. The
 * form fields, the quarter buttons and the committed point name all change m_record, and
 * UpdateDisplay shows it in the name field and draws it. ShowModeless and OnInitDialog work as a
 * pair through m_declined, which decides whether the dialog appears at all. OK, Cancel and a
 * declined question each hand control back through ObserveBacksight.
 */
#include "measure/setup/COrientateDistoSetupDlg.h"

#include "instrument/ts/T2.h"
#include "measure/setup/KnownPointField.h"
#include "measure/setup/TraverseCtrl.h"
#include "measure/setup/texts.h"
#include "services/KRVUpdateLock.h"
#include "services/ObservationStripBase.h"
#include "services/ProgramSettings.h"
#include "ui/controls/ButtonRow.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/Form.h"
#include "ui/units/CSurveyUtility.h"

COrientateDistoSetupDlg::COrientateDistoSetupDlg(const structSetupRec& record)
    : SetupRecordDlg(Text::QuickSetupTitle, "quicksetup.htm", record)
{
    SetOkButton(Text::QuickSetupOk);
    form().addGroup(Text::QuickSetupStation);
    m_occupied = form().addRow(Text::QuickSetupOccupied,
                               new KnownPointField(Text::QuickSetupTitle, Text::SetupDlgNoSuchOccupied));
    connect(m_occupied, &CEditEx::committed, this, [this] {
        // An emptied field leaves the record alone, and UpdateDisplay then writes the old name
        // back into it.
        if (const QString name = m_occupied->text().trimmed(); !name.isEmpty())
            m_record.setup.SetOccupiedPoint(name);
        UpdateDisplay();
    });
    form().addLength(Text::QuickSetupHeight, m_record.setup.instrumentHeight);
    // Only the label depends on the project's direction format; the value edited is
    // backsightAzimuth either way. The label is chosen once, when the dialog is built.
    const bool bearings = GetUtility().project.direction == DirectionFormat::Bearing;
    form().addValue(bearings ? Text::QuickSetupBearing : Text::QuickSetupAzimuth, Quantity::ProjectDirection,
                    m_record.setup.backsightAzimuth);
    ButtonRow* quarters = form().addButtons();
    quarters->add(Text::QuickSetupNorth, {}, [this] { setAzimuth(0); });
    quarters->add(Text::QuickSetupEast, {}, [this] { setAzimuth(90); });
    quarters->add(Text::QuickSetupSouth, {}, [this] { setAzimuth(180); });
    quarters->add(Text::QuickSetupWest, {}, [this] { setAzimuth(270); });
    form().onChange([this] { UpdateDisplay(); });
    // Comes after the rows are built because it refreshes the form, and it turns the record given
    // to the base class into one oriented by azimuth.
    SetSetupRecord(record);
}

void COrientateDistoSetupDlg::SetSetupRecord(const structSetupRec& record)
{
    m_record = record;
    // A quick setup is always oriented by an azimuth.
    m_record.setup.backsightName.clear();
    m_record.setup.orientationSet = true;
    form().refresh();
}

// Azimuths are in degrees clockwise from north, so East passes 90 and West 270.
void COrientateDistoSetupDlg::setAzimuth(double azimuth)
{
    m_record.setup.backsightAzimuth = azimuth;
    m_record.setup.orientationSet = true;
    form().refresh();
}

void COrientateDistoSetupDlg::ShowModeless(bool show)
{
    // The question comes before the screen: a setup kept is not offered for replacing all the same.
    SetupRecordDlg::ShowModeless(false);
    // m_declined is set only in OnInitDialog, so this test relies on that having run during the
    // hidden call above.
    if (!m_declined) {
        SetupRecordDlg::ShowModeless(show);
        return;
    }
    CloseModeless();
    TraverseCtrl::instance().ObserveBacksight(SetupStep::End);
}

void COrientateDistoSetupDlg::OnInitDialog()
{
    TraverseCtrl& traverse = TraverseCtrl::instance();
    // The exchange stands first so that the first pass uses up the flag even when no setup is
    // oriented. The question is therefore put at most once per dialog object.
    if (std::exchange(m_firstShow, false) && traverse.GetSetup().IsOriented(true) &&
        !askYesNo(Text::QuickSetupAgain)) {
        if (ObservationStripBase* strip = ObservationStripBase::find())
            strip->RestoreMeasureMode();
        m_declined = true;
        return;
    }
    if (T2* driver = T2::find())
        driver->SetTargetSource(TargetSource::Backsight);
    form().refresh();
}

void COrientateDistoSetupDlg::UpdateDisplay()
{
    m_occupied->setName(m_record.setup.occupiedName);
    KRVUpdateLock lock;
    TraverseCtrl::instance().DrawSetup(&m_record.setup);
}

void COrientateDistoSetupDlg::OnOK()
{
    TraverseCtrl::NoteSetupOffered();
    // Returning here leaves the dialog open and the setup in force untouched.
    if (m_record.setup.occupiedName.isEmpty())
        return showMessage(Text::QuickSetupNoStation);
    TraverseCtrl& traverse = TraverseCtrl::instance();
    T2* driver = T2::find();
    // The driver takes metres, while the setup below keeps the height in project units.
    if (driver)
        driver->SetTargetHeight(GetUtility().toMetres(m_record.setup.instrumentHeight),
                                TargetSource::InstrumentHeight);
    // This is a reference to the setup in force, so the lines below take effect at once. Reset has
    // to come first, or it would wipe the values just copied.
    COrientate& setup = traverse.GetSetup();
    setup.Reset();
    setup.SetOccupiedPoint(m_record.setup.occupiedName);
    setup.backsightAzimuth = m_record.setup.backsightAzimuth;
    setup.instrumentHeight = m_record.setup.instrumentHeight;
    setup.occupiedSet = setup.orientationSet = true;
    // Copied before closing, so the steps below work from the values accepted here.
    const structSetupRec record = m_record;
    CloseModeless();
    // The reference shot is an extra step: without a distance meter, or when the measurement
    // yields nothing, only QuickSetupMeasure follows.
    if (driver && driver->IsDistoClassModel())
        if (const std::optional<Shot> reference = driver->Measure()) {
            structSetupRec measured = record;
            // The shot is handed over with the setup in force as just rebuilt, not with the
            // dialog's edited copy.
            measured.setup = setup;
            traverse.ObserveBacksight(SetupStep::QuickSetupShot, &measured, &*reference);
        }
    traverse.ObserveBacksight(SetupStep::QuickSetupMeasure, &record);
}

void COrientateDistoSetupDlg::OnCancel()
{
    TraverseCtrl::NoteSetupOffered(false);
    if (ObservationStripBase* strip = ObservationStripBase::find())
        strip->RestoreMeasureMode();
    CloseModeless();
    TraverseCtrl::instance().ObserveBacksight(SetupStep::End);
}
