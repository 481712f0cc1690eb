/*
 * Connects the mode table's entry points to one dialog kept by the traverse control. Starting a
 * mode clears both shots and shows the dialog; a finished shot goes into the slot being measured
 * and the dialog shows again, and the dialog also decides which kind of shot comes next.
 */
#include "measure/angleoffset/AngleOffsetModes.h"

#include "measure/angleoffset/CAngleOffsetDlg.h"
#include "measure/modes/ToolCycle.h"

namespace AngleOffsetModes {

template <AngleOffsetKind kind>
bool start(TraverseCtrl& traverse)
{
    CAngleOffsetDlg& dialog = traverse.toolDialog<CAngleOffsetDlg>();
    dialog.SetShot(nullptr, kind, true);
    return afterToolDialog(dialog.DoModal());
}

template <AngleOffsetKind kind>
bool takeShot(TraverseCtrl& traverse, const Shot& shot)
{
    CAngleOffsetDlg& dialog = traverse.toolDialog<CAngleOffsetDlg>();
    dialog.SetShot(&shot, kind, false);
    return afterToolDialog(dialog.DoModal());
}

ShotKind nextKind(TraverseCtrl& traverse)
{
    return traverse.toolDialog<CAngleOffsetDlg>().nextShotKind();
}

// The template bodies live here and not in the header, so a mode links only if it is instantiated
// below.
template bool start<AngleOffsetKind::Horizontal>(TraverseCtrl&);
template bool start<AngleOffsetKind::Vertical>(TraverseCtrl&);
template bool takeShot<AngleOffsetKind::Horizontal>(TraverseCtrl&, const Shot&);
template bool takeShot<AngleOffsetKind::Vertical>(TraverseCtrl&, const Shot&);

} // namespace AngleOffsetModes
