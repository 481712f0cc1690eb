/*
 * Runs the two check modes of a total station, from prompting and turning the instrument to
 * handing the shot to its dialog. The observation strip holds the current measuring mode, and the
 * traverse holds the known point as its pending point between the pick and the shot. Checking the
 * backsight ends after one shot, while checking points loops: each processed shot leads to a
 * prompt for the next point.
 */
#include "measure/checks/CheckModes.h"

#include "instrument/ts/T2.h"
#include "instrument/ts/texts.h"
#include "measure/checks/CDlgCheckBs.h"
#include "measure/checks/CDlgCheckShot.h"
#include "measure/checks/texts.h"
#include "measure/setup/TraverseCtrl.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapPick.h"
#include "services/MapViewBase.h"
#include "services/ObservationStripBase.h"
#include "services/PointStoreBase.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/units/CSurveyUtility.h"

namespace {

// Looked up at each use and tested for null by the callers, so the modes also run without a strip
// on screen.
ObservationStripBase* strip()
{
    return ObservationStripBase::find();
}

/// Turns to the backsight; with `search`, then locks on its prism when it is in view, or else looks for it
/// within the search window.
void turnToBacksight(T2& driver, const CTarget& target, bool search)
{
    CProgressWnd* progress = driver.ShowProgress(Text::CheckBsTitle, Text::TsCommunicating);
    (void)driver.SetTargetType(target.EdmMode, true, progress);
    const Shot& backsight = TraverseCtrl::instance().GetSetup().backsightShot;
    // The search depends on a successful turn; otherwise the window would be searched around the
    // wrong direction.
    if (driver.TurnToAngles(backsight.horizontal, backsight.zenith, true, progress) && search) {
        CProfileT2& profile = driver.GetTsProfile();
        // The search mode is switched in the instrument's own profile, so the whole window is
        // saved first and put back afterwards. Without that, the user's search setting would stay
        // changed after the check.
        const SearchWindow saved = profile.search;
        profile.search.Mode = SearchMode::Window;
        (void)driver.Search(SearchStart::TryTracking, progress);
        profile.search = saved;
    }
    driver.HideProgress();
}

} // namespace

namespace CheckModes {

bool SearchBacksightTarget(TraverseCtrl&)
{
    T2* driver = T2::find();
    // The check needs a setup to compare with, so the mode does not start until the station is set
    // up.
    if (!driver || !driver->IsStationSetUp()) {
        CPrompt(Text::CheckBsNotSetUp).ShowInfo(Text::CheckBsSetUpFirst);
        return false;
    }
    const CTarget& target = driver->GetCurrentTarget(TargetSide::Backsight);
    // A search needs a prism, so a reflectorless backsight target falls through to the plain turn
    // below. Declining the question does not leave the mode; the user can sight the backsight by
    // hand.
    if (driver->CanTurn() && driver->CanSearch() && !driver->IsReflectorlessMode(target.EdmMode)) {
        if (CPrompt(Text::CheckBsNotSetUp).ShowYesNo(Text::CheckBsTurnAndSearch))
            turnToBacksight(*driver, target, true);
    } else if (driver->CanTurn()) {
        // With automatic location the turn happens without asking, because the left side of the
        // condition settles it; otherwise the user decides.
        if (driver->SupportsAutoLocation(true) || CPrompt(Text::CheckBsNotSetUp).ShowYesNo(Text::CheckBsTurn))
            turnToBacksight(*driver, target, false);
    }
    setMapPrompt(CLoadStr(Text::SetupSightBacksight));
    if (strip())
        strip()->SetMeasureMode(MeasureMode::CheckBacksight);
    // The check mode is set before measuring, so that this shot is taken as a backsight check and
    // not as an ordinary point.
    if (driver->SupportsAutoLocation(true) && strip())
        strip()->Measure();
    return true;
}

void EndCheckBacksight()
{
    setMapPrompt({});
    if (strip())
        strip()->RestoreMeasureMode();
}

bool ProcessCheckBacksightShot(TraverseCtrl&, const Shot& shot)
{
    // The mode is left before the dialog opens, so plain measuring is restored whichever way the
    // dialog is closed.
    EndCheckBacksight();
    CDlgCheckBs dialog(shot);
    // A reset has already changed the setup, so it counts as success even if the dialog is then
    // cancelled.
    return dialog.DoModal() == DialogResult::Ok || dialog.backsightReset();
}

bool StartPointPrompt(TraverseCtrl& traverse)
{
    // Drops the point of the previous round, so that a shot arriving before the next pick finds
    // nothing to be compared with.
    traverse.setPendingPoint(std::nullopt);
    CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    if (!frame)
        return false;
    frame->ShowSelectPointToolbar(
        {.prompt = CLoadStr(Text::CheckShotPickPoint),
         .done = [&traverse](const std::optional<QString>& name) {
             const PointStoreBase* points = PointStoreBase::find();
             // A cancelled pick, an absent point store and a name without coordinates all end up
             // as no point, and all return to plain measuring.
             const std::optional<Pnt> point = name && points ? points->GetPointCoords(*name) : std::nullopt;
             if (!point) {
                 if (strip())
                     strip()->RestoreMeasureMode();
                 return;
             }
             // The instrument cannot check the point it stands on. The prompt starts again, and
             // the return keeps the station from becoming the pending point.
             if (traverse.GetSetup().IsOccupiedPoint(*name)) {
                 CPrompt(Text::CheckShotOnStationTitle).ShowMessage(Text::CheckShotOnStation);
                 (void)StartPointPrompt(traverse);
                 return;
             }
             // The point is stored before the mode is switched, since ProcessCheckShot gives up
             // without it.
             traverse.setPendingPoint(point);
             setMapPrompt(CLoadStr(Text::CheckShotSightPoint).arg(point->name));
             if (strip())
                 strip()->SetMeasureMode(MeasureMode::CheckPoint);
         }});
    return true;
}

bool ProcessCheckShot(TraverseCtrl& traverse, const Shot& shot)
{
    // Takes a copy, because the next prompt clears the pending point.
    const std::optional<Pnt> known = traverse.GetPendingPoint();
    if (!known)
        return false;
    CDlgCheckShot dialog(*known, &shot, nullptr);
    // The shot is stored after the user accepts and not before; a declined check skips the store
    // but still goes on to the next point.
    const bool stored = dialog.DoModal() == DialogResult::Ok && traverse.StoreShot(shot, MeasureCode::Plain);
    // A shot to be averaged waits for the pick of its point: the next check point is asked for after that.
    traverse.whenStoreSettled([&traverse] { (void)StartPointPrompt(traverse); });
    return stored;
}

void CancelPointPrompt(TraverseCtrl& traverse)
{
    // Clearing the point as well as the mode keeps a later check from using a pick that was
    // abandoned.
    traverse.setPendingPoint(std::nullopt);
    setMapPrompt({});
    if (strip())
        strip()->RestoreMeasureMode();
}

} // namespace CheckModes
