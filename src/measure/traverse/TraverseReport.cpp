/*
 * Rebuilds the traverse from the journal and shows its definition dialog. When the surveyor leaves
 * the dialog to pick a point, the pick's callback stores the point in the traverse state and calls
 * Run again, which reopens the dialog.
 */
#include "measure/traverse/TraverseReport.h"

#include "measure/traverse/CTravDefineDlg.h"
#include "measure/traverse/texts.h"
#include "raw/journal/CTDSRaw.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapPick.h"
#include "services/PointStoreBase.h"
#include "services/TraverseCtrlBase.h"

namespace TraverseReport {

namespace {

void pickThenReturn(CTravDefineDlg::Pick which)
{
    const bool point = which == CTravDefineDlg::Pick::ClosingPoint;
    CTYBaseMainFrame::instance().ShowSelectPointToolbar(
        {.prompt = CLoadStr(point ? Text::TraversePickPointPrompt : Text::TraversePickReferencePrompt),
         .done = [point](const std::optional<QString>& name) {
             // Looked up again here, since the callback may come after Run has returned.
             TraverseState& traverse = TraverseCtrlBase::instance().GetTscStat().traverse;
             const PointStoreBase* store = PointStoreBase::find();
             // A cancelled pick or an unknown name keeps the former point; the dialog returns
             // either way.
             if (const std::optional<Pnt> picked =
                     name && store ? store->GetPointCoords(*name) : std::nullopt)
                 (point ? traverse.closingPoint : traverse.closingReference) = *picked;
             Run();
         }});
}

} // namespace

bool Run()
{
    CTDSRaw* journal = CTDSRaw::find();
    TraverseCtrlBase* control = TraverseCtrlBase::find();
    if (!journal || !control)
        return false;
    // Must precede the dialog, whose constructor reads the station and foresight.
    journal->ProcessRawFile(ReplayMode::Restore);
    CTravDefineDlg dialog(control->GetTscStat().traverse);
    dialog.DoModal();
    if (dialog.pickRequested() != CTravDefineDlg::Pick::None)
        pickThenReturn(dialog.pickRequested());
    return true;
}

} // namespace TraverseReport
