/*
 * Connects the line tools to the traverse control with functions to start a tool, hand it a shot
 * or report that none came. The intersection and the two offset tools go straight through the
 * shared tool cycle. The perpendicular tool has its own loop, because its dialog can also end with
 * a request to pick a point on the map. Its rows live in the dialog that the traverse control
 * keeps, so they survive each closing and reopening.
 */
#include "measure/lines/LineToolModes.h"

#include "measure/lines/CLineAngOffsetDlg.h"
#include "measure/lines/CLineDistOffsetDlg.h"
#include "measure/lines/CLineIntersectDlg.h"
#include "measure/lines/CLinePerpPntDlg.h"
#include "measure/lines/texts.h"
#include "measure/modes/ToolCycle.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseMainFrame.h"

#include <QTimer>

namespace {

// Declared ahead because running the dialog and picking a point call each other.
bool runPerpendicular(TraverseCtrl& traverse);

/// The third point is picked on the map; the dialog comes back with it once the chooser has closed.
void pickPointToProject(TraverseCtrl& traverse)
{
    CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    if (!frame)
        return;
    frame->ShowSelectPointToolbar({.prompt = CLoadStr(Text::LinePerpPickPrompt),
                                   .done = [&traverse](const std::optional<QString>& name) {
                                       // Without a name the third row stays as it was, and the
                                       // dialog still comes back.
                                       if (name)
                                           traverse.toolDialog<CLinePerpPntDlg>().setProjectPoint(*name);
                                       // A zero timer runs once control is back in the event loop,
                                       // so the modal dialog does not open inside the chooser's
                                       // callback. With traverse as the context object, the call
                                       // is dropped if that is destroyed first.
                                       QTimer::singleShot(0, &traverse,
                                                          [&traverse] { (void)runPerpendicular(traverse); });
                                   }});
}

bool runPerpendicular(TraverseCtrl& traverse)
{
    const DialogResult result = traverse.toolDialog<CLinePerpPntDlg>().DoModal();
    // Other means that the user wants to pick the third point; other results follow the common
    // path.
    if (result != DialogResult::Other)
        return afterToolDialog(result);
    pickPointToProject(traverse);
    return true;
}

} // namespace

namespace LineToolModes {

bool startIntersection(TraverseCtrl& traverse)
{
    return startToolDialog<CLineIntersectDlg>(traverse);
}

bool intersectionShot(TraverseCtrl& traverse, const Shot& shot)
{
    return shotToToolDialog<CLineIntersectDlg>(traverse, shot);
}

void intersectionNoShot(TraverseCtrl& traverse)
{
    noShotToToolDialog<CLineIntersectDlg>(traverse);
}

bool startAngleOffset(TraverseCtrl& traverse)
{
    return startToolDialog<CLineAngOffsetDlg>(traverse);
}

bool angleOffsetShot(TraverseCtrl& traverse, const Shot& shot)
{
    return shotToToolDialog<CLineAngOffsetDlg>(traverse, shot);
}

void angleOffsetNoShot(TraverseCtrl& traverse)
{
    noShotToToolDialog<CLineAngOffsetDlg>(traverse);
}

ShotKind angleOffsetKind(TraverseCtrl& traverse)
{
    // The answer depends on the dialog's current row, so it holds for the next shot only.
    return traverse.toolDialog<CLineAngOffsetDlg>().nextShotKind();
}

bool startDistanceOffset(TraverseCtrl& traverse)
{
    return startToolDialog<CLineDistOffsetDlg>(traverse);
}

bool distanceOffsetShot(TraverseCtrl& traverse, const Shot& shot)
{
    return shotToToolDialog<CLineDistOffsetDlg>(traverse, shot);
}

void distanceOffsetNoShot(TraverseCtrl& traverse)
{
    noShotToToolDialog<CLineDistOffsetDlg>(traverse);
}

bool startPerpendicular(TraverseCtrl& traverse)
{
    // Empties rows left from an earlier use before the dialog opens.
    traverse.toolDialog<CLinePerpPntDlg>().OnShot(nullptr, true);
    return runPerpendicular(traverse);
}

bool perpendicularShot(TraverseCtrl& traverse, const Shot& shot)
{
    // The shot goes in first, so that the dialog opens with the row filled and the next one
    // current.
    traverse.toolDialog<CLinePerpPntDlg>().OnShot(&shot, false);
    return runPerpendicular(traverse);
}

void perpendicularNoShot(TraverseCtrl& traverse)
{
    // In this dialog a missing shot changes nothing, so it reopens on the same row.
    traverse.toolDialog<CLinePerpPntDlg>().OnShot(nullptr, false);
    (void)runPerpendicular(traverse);
}

} // namespace LineToolModes
