#pragma once

#include "platform/geometry/Shot.h"

class TraverseCtrl;

/// Measurement mode 3: targets observed in sets, in both faces, from the station in force.
namespace MultiSetMode {
/// Offers to start from the current setup and shows the target list; false when the station is not set up.
bool Start(TraverseCtrl& traverse);
/// A shot to the selected target; the list comes back.
bool TakeShot(TraverseCtrl& traverse, const Shot& shot);
/// The target list again, with the targets measured so far.
void ShowTargetList();
} // namespace MultiSetMode
