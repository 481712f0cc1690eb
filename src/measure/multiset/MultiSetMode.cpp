/*
 * Runs the cycle between the target list and the instrument. Start fills the session and opens the
 * list; Measure there sets the strip to this mode, and the next shot comes in through TakeShot,
 * which records it for the selected target and opens the list again. The session carries the
 * targets and the selection from one step to the next.
 */
#include "measure/multiset/MultiSetMode.h"

#include "measure/multiset/CMultiSetListDlg.h"
#include "measure/multiset/MultiSetSession.h"
#include "measure/multiset/texts.h"
#include "measure/setup/TraverseCtrl.h"
#include "services/MapPrompt.h"
#include "services/MapViewBase.h"
#include "services/ObservationStripBase.h"
#include "ui/dialogs/CPrompt.h"

namespace MultiSetMode {

namespace {

/// The list; Measure leaves the strip in the mode with the target named over the map.
void showList()
{
    MultiSetSession& session = MultiSetSession::instance();
    ObservationStripBase* strip = ObservationStripBase::find();
    if (CMultiSetListDlg(session).DoModal() == DialogResult::Ok) {
        if (strip)
            strip->SetMeasureMode(MeasureMode::MultiSet);
        // Faces are counted from 0 in the code and from 1 for the surveyor, so face 0 is prompted
        // as 1.
        if (const MultiSetTarget* target = session.selected())
            setMapPrompt(CLoadStr(Text::MultiSetSightInFace).arg(target->name).arg(target->faceDue() + 1));
        return;
    }
    TraverseCtrl::instance().DrawSetup();
    if (strip)
        strip->RestoreMeasureMode();
    ResetMapPrompt();
}

} // namespace

bool Start(TraverseCtrl& traverse)
{
    const COrientate& setup = traverse.GetSetup();
    MultiSetSession& session = MultiSetSession::instance();
    CPrompt question(Text::MultiSetStartTitle);
    question.SetHelpPage(QStringLiteral("measurement_mode_muti_set.htm"));
    if (!setup.IsOriented() || !question.ShowYesNo(Text::MultiSetStart)) {
        // The sets are measured from a new setup, whose backsight is measured with them.
        traverse.OpenSetupFor([&session](const structSetupRec& record) {
            session.ResetTargets(record.setup.backsightName);
            session.setup = record.setup;
            showList();
        });
        return false;
    }
    // The reset comes first, since it creates the backsight target that AddObservation looks up by
    // name. The setup's own reading then counts as the first observation and begins the first
    // circle position.
    session.ResetTargets(setup.backsightName);
    session.AddObservation(setup.backsightName, setup.backsightShot);
    session.setup = setup;
    showList();
    return true;
}

void ShowTargetList()
{
    showList();
}

bool TakeShot(TraverseCtrl&, const Shot& shot)
{
    ResetMapPrompt();
    MultiSetSession& session = MultiSetSession::instance();
    const MultiSetTarget* target = session.selected();
    if (!target)
        return false;
    session.AddObservation(target->name, shot);
    showList();
    return true;
}

} // namespace MultiSetMode
