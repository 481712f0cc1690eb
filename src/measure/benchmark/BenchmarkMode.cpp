/*
 * Guides a benchmark shot from the map prompt to its dialog. Start sets the prompt; TakeShot ends
 * the mode and opens the dialog, which comes back after each pick on the map until it closes
 * without asking for another.
 */
#include "measure/benchmark/BenchmarkMode.h"

#include "instrument/ts/T2.h"
#include "measure/benchmark/CDlgShootBm.h"
#include "measure/benchmark/texts.h"
#include "measure/setup/TraverseCtrl.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapPick.h"
#include "services/MapPrompt.h"
#include "services/MapViewBase.h"
#include "services/ObservationStripBase.h"
#include "services/PointStoreBase.h"
#include "ui/units/CSurveyUtility.h"

namespace BenchmarkMode {

namespace {

// Carried by value, so the pick callback has its own copy after showDialog has returned.
struct Pending {
    Shot shot;
    Pnt benchmark;
    double instrumentHeight = 0;
};

void showDialog(Pending pending)
{
    CDlgShootBm dialog(pending.shot, pending.benchmark, pending.instrumentHeight);
    dialog.DoModal();
    // Kept however the dialog ended, as the starting benchmark for the next shot.
    TraverseCtrl::instance().lastBenchmark = pending.benchmark;
    if (!dialog.pickRequested())
        return;
    CTYBaseMainFrame::instance().ShowSelectPointToolbar(
        {.prompt = CLoadStr(Text::BenchmarkPickPrompt),
         .done = [pending](const std::optional<QString>& name) mutable {
             // A cancelled pick or an unknown name keeps the previous benchmark, and the dialog
             // opens again either way.
             const PointStoreBase* store = PointStoreBase::find();
             if (name && store)
                 pending.benchmark = store->GetPointCoords(*name).value_or(pending.benchmark);
             showDialog(pending);
         }});
}

} // namespace

bool Start(TraverseCtrl&)
{
    setMapPrompt(CLoadStr(Text::BenchmarkSight));
    return true;
}

void End()
{
    ResetMapPrompt();
    if (ObservationStripBase* strip = ObservationStripBase::find())
        strip->RestoreMeasureMode();
}

bool TakeShot(TraverseCtrl& traverse, const Shot& shot)
{
    // Prompt and measure mode are restored before the modal dialog opens.
    End();
    const T2* driver = T2::find();
    // The driver's metres become project units; without a driver the height is 0.
    const double height =
        driver ? GetUtility().fromMetres(driver->GetTargetHeight(TargetSource::InstrumentHeight)) : 0;
    showDialog({.shot = shot, .benchmark = traverse.lastBenchmark, .instrumentHeight = height});
    return true;
}

} // namespace BenchmarkMode
