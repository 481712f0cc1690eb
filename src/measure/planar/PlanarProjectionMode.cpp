/*
 * Runs the vertical plane mode from choosing the plane to storing a sight on it. start shows the
 * dialog; a request to pick goes to the map chooser, whose callback fills the plane point and
 * calls start again, until the user accepts a plane or gives up. storeProjected then needs that
 * plane and an occupied station to turn a sight into a shot it can store.
 */
#include "measure/planar/PlanarProjectionMode.h"

#include "instrument/ts/COrientate.h"
#include "measure/modes/PlaneProjection.h"
#include "measure/planar/CPlanarProjDlg.h"
#include "measure/planar/texts.h"
#include "measure/setup/TraverseCtrl.h"
#include "services/CTYBaseMainFrame.h"
#include "services/ObservationStripBase.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/units/CSurveyUtility.h"

#include <QTimer>

namespace {

void pickPlanePoint(TraverseCtrl& traverse, int which)
{
    CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    if (!frame)
        return;
    frame->ShowSelectPointToolbar(
        {.prompt = CLoadStr(which == 0 ? Text::PlanarPickFirstPrompt : Text::PlanarPickSecondPrompt),
         .done = [&traverse, which](const std::optional<QString>& name) {
             if (name)
                 CPlanarProjDlg::setPlanePoint(which, *name);
             // Deferred to the event loop, so the chooser's callback returns before the modal
             // dialog opens again. This happens without a picked name too, which brings the user
             // back to the dialog.
             QTimer::singleShot(0, &traverse, [&traverse] { (void)PlanarProjectionMode::start(traverse); });
         }});
}

} // namespace

namespace PlanarProjectionMode {

bool start(TraverseCtrl& traverse)
{
    CPlanarProjDlg& dialog = traverse.toolDialog<CPlanarProjDlg>();
    const DialogResult result = dialog.DoModal();
    ObservationStripBase* strip = ObservationStripBase::find();
    if (result == DialogResult::Other) {
        pickPlanePoint(traverse, dialog.pickTarget());
        // True here means only that a pick is under way; the mode is settled by the later call to
        // start, whose return value is dropped.
        return true;
    }
    if (result == DialogResult::Ok && CPlanarProjDlg::planeIsSet()) {
        if (strip)
            strip->SetMeasureMode(MeasureMode::VerticalPlane);
        return true;
    }
    // Reached on cancel, and also on OK when the two points do not span a plane.
    if (strip)
        strip->RestoreMeasureMode();
    return false;
}

bool storeProjected(TraverseCtrl& traverse, const Shot& shot)
{
    const COrientate& setup = traverse.GetSetup();
    const std::optional<Pnt> station = setup.GetOccupiedPnt();
    const TscStat& stat = traverse.GetTscStat();
    const std::optional<Shot> projected = station
                                              ? ProjectShotToPlane(shot, *station, setup.GetNorthCorrection(),
                                                                   stat.planePointA, stat.planePointB)
                                              : std::nullopt;
    if (!projected) {
        CPrompt(Text::PlanarTitle).ShowMessage(Text::PlanarNotReached);
        return false;
    }
    // The plane meets the sight in grid lengths; the store reduces ground lengths.
    const double scale = GetUtility().project.scaleFactor;
    // With scale 0.9996, a grid distance of 49.98 becomes 50.00 on the ground. Both components are
    // divided by the same factor, so the steepness of the sight is kept. A scale of zero or less
    // leaves the shot as it is.
    const Shot ground = scale > 0
                            ? withDistances(*projected, hdist(*projected) / scale, vdist(*projected) / scale)
                            : *projected;
    return traverse.StoreShot(ground, MeasureCode::PlanarProjection);
}

} // namespace PlanarProjectionMode
