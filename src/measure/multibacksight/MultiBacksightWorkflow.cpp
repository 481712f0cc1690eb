/*
 * Leads the station setup from collecting backsights, through measuring them one by one, to a
 * setup record. Measure() hides the dialog and arms the observation strip, TakeShot() stores the
 * shot and either moves on or shows the results, and Accept() passes the adjusted reference shot
 * to TraverseCtrl. m_index is the backsight awaited, or -1 when none is, and Start() has to come
 * first because the other steps need its dialog.
 */
#include "measure/multibacksight/MultiBacksightWorkflow.h"

#include "instrument/ts/T2.h"
#include "measure/multibacksight/CDlgMultiBacksight.h"
#include "measure/multibacksight/texts.h"
#include "measure/setup/TraverseCtrl.h"
#include "platform/geometry/Cogo.h"
#include "services/MapPrompt.h"
#include "services/MapViewBase.h"
#include "services/ObservationStripBase.h"
#include "services/PointStoreBase.h"
#include "ui/dialogs/CPrompt.h"

MultiBacksightWorkflow& MultiBacksightWorkflow::instance()
{
    static MultiBacksightWorkflow workflow;
    return workflow;
}

bool MultiBacksightWorkflow::Start()
{
    // A dialog left from an earlier start is dropped together with its points and shots.
    close();
    m_dialog = new CDlgMultiBacksight;
    m_dialog->ShowModeless();
    return true;
}

void MultiBacksightWorkflow::Measure(int index, bool once)
{
    if (!m_dialog || index < 0 || index >= m_dialog->backsightCount())
        return;
    m_index = index;
    m_once = once;
    m_dialog->EndModeless();
    setMapPrompt(CLoadStr(Text::MultiBacksightObserve).arg(m_dialog->backsight(index).name));
    if (T2* driver = T2::find())
        driver->SelectTarget(TargetSide::Backsight);
    if (ObservationStripBase* strip = ObservationStripBase::find())
        strip->SetMeasureMode(MeasureMode::OccupyMultiBacksight);
}

bool MultiBacksightWorkflow::TakeShot(const Shot& shot)
{
    if (!m_dialog || m_index < 0)
        return false;
    m_dialog->setShot(m_index, shot);
    // With three backsights the shots go to 0, 1 and 2 and then the results appear; a single
    // repeated measurement goes straight to them.
    if (!m_once && m_index + 1 < m_dialog->backsightCount())
        Measure(m_index + 1, false);
    else
        showResults();
    return true;
}

void MultiBacksightWorkflow::showResults()
{
    // From here TakeShot() refuses further shots until Measure() names a backsight again.
    m_index = -1;
    ResetMapPrompt();
    if (ObservationStripBase* strip = ObservationStripBase::find())
        strip->RestoreMeasureMode();
    m_dialog->present(CDlgMultiBacksight::Mode::Results);
    m_dialog->ShowModeless();
}

void MultiBacksightWorkflow::Accept()
{
    if (!m_dialog)
        return;
    const std::optional<Shot> shot = m_dialog->adjustedReferenceShot();
    if (!shot) {
        Prompt::message(Text::MultiBacksightError, Text::MultiBacksightNoneInUse);
        return;
    }
    structSetupRec record;
    record.setup.SetOccupiedPoint(m_dialog->occupiedName().trimmed());
    record.setup.SetBacksightPoint(m_dialog->referenceName());
    record.setup.instrumentHeight = m_dialog->instrumentHeight();
    record.setup.occupiedSet = true;
    record.setup.orientationSet = true;
    // Comes after both point names are set, since the azimuth depends on them.
    record.setup.UpdateBacksightAzimuth();
    // The backsights stay observed until the setup is in force or given up: a circle that could not be set
    // asks again, and Measure Again comes back to the list with its observations.
    m_dialog->EndModeless();
    TraverseCtrl::SetupResult outcome;
    TraverseCtrl& traverse = TraverseCtrl::instance();
    for (;;) {
        outcome = traverse.ShowSetupResult(record, *shot);
        if (outcome != TraverseCtrl::SetupResult::Failed)
            break;
        record = traverse.workingRecord(); // as the summary last had it
    }
    // Closed without a setup, the summary leads back to the results, where ticks can be changed or
    // a backsight measured again.
    if (outcome == TraverseCtrl::SetupResult::Closed)
        return showResults();
    // Only now are the observations given up, together with the dialog that holds them.
    close();
    TraverseCtrl::NoteSetupOffered();
}

void MultiBacksightWorkflow::Cancel()
{
    close();
    ResetMapPrompt();
    if (ObservationStripBase* strip = ObservationStripBase::find())
        strip->RestoreMeasureMode();
    TraverseCtrl::NoteSetupOffered();
}

void MultiBacksightWorkflow::close()
{
    m_index = -1;
    // The dialog may be ending from its own button.
    if (m_dialog) {
        m_dialog->CloseModeless();
        m_dialog->deleteLater();
        // Deletion is deferred, so the pointer is cleared at once to keep later calls off the
        // closing dialog.
        m_dialog.clear();
    }
}
