#pragma once

#include "platform/geometry/Shot.h"

class TraverseCtrl;

/// Measurement mode 4: the resection strip gathers the shots to known points.
namespace ResectionMode {
/// Opens the strip with an empty observation list; false when the window has none.
bool Start(TraverseCtrl& traverse);
bool TakeShot(TraverseCtrl& traverse, const Shot& shot);
/// A shot needs the known point it is to.
[[nodiscard]] bool Ready();
} // namespace ResectionMode
