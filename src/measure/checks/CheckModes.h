#pragma once

#include "platform/geometry/Shot.h"

class TraverseCtrl;

// The check modes of a total station: re-observing the backsight (MeasureMode::CheckBacksight) and shooting
// a known point (MeasureMode::CheckPoint). Rows of the measurement-mode table.
namespace CheckModes {

/// Turns to the backsight where the instrument can, and asks for it to be measured. False without a setup.
bool SearchBacksightTarget(TraverseCtrl& traverse);
/// Compares the shot with the setup's backsight.
bool ProcessCheckBacksightShot(TraverseCtrl& traverse, const Shot& shot);
/// Leaves the check of the backsight unmeasured, for the plain measuring mode.
void EndCheckBacksight();

/// Asks for the known point to be picked on the map or from the list.
bool StartPointPrompt(TraverseCtrl& traverse);
/// Compares the shot with the picked point; stores it as a new point when the user accepts, then asks for
/// the next known point. False when nothing was stored.
bool ProcessCheckShot(TraverseCtrl& traverse, const Shot& shot);
/// Leaves the point prompt of the check shot for the plain measuring mode.
void CancelPointPrompt(TraverseCtrl& traverse);

} // namespace CheckModes
