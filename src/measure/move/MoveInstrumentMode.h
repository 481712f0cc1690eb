#pragma once

#include "platform/geometry/Shot.h"

class TraverseCtrl;

/// Measurement mode 27: the point the instrument moves to is measured and stored, the instrument is
/// reconnected at its new place, and a setup starts there with the old station as backsight.
namespace MoveInstrumentMode {
bool Start(TraverseCtrl& traverse);
bool TakeShot(TraverseCtrl& traverse, const Shot& shot);
/// Back to the user's own mode, without moving.
void End();
} // namespace MoveInstrumentMode
