#pragma once

#include "measure/setup/TraverseCtrl.h"
#include "platform/geometry/Shot.h"
#include "ui/pages/Page.h"

/// After a measuring tool's dialog has ended: Cancel returns the strip to the user's own mode; OK, with quick
/// measuring on, measures at once, else the user presses Measure. Returns whether the tool goes on.
bool afterToolDialog(DialogResult result);

/// The tools whose dialog closes for each shot and opens again with it: the dialog is kept by the traverse
/// control, reset when the tool starts and given each shot measured in its mode.
template <class Dialog>
bool startToolDialog(TraverseCtrl& traverse)
{
    Dialog& dialog = traverse.toolDialog<Dialog>();
    dialog.OnShot(nullptr, true);
    return afterToolDialog(dialog.DoModal());
}

template <class Dialog>
bool shotToToolDialog(TraverseCtrl& traverse, const Shot& shot)
{
    Dialog& dialog = traverse.toolDialog<Dialog>();
    dialog.OnShot(&shot, false);
    return afterToolDialog(dialog.DoModal());
}

/// A measurement that gave nothing brings the tool back with its rows, the same row still to measure.
template <class Dialog>
void noShotToToolDialog(TraverseCtrl& traverse)
{
    Dialog& dialog = traverse.toolDialog<Dialog>();
    dialog.OnShot(nullptr, false);
    (void)afterToolDialog(dialog.DoModal());
}
