#pragma once

#include "platform/geometry/Shot.h"

class TraverseCtrl;

/// Measurement mode 24: the elevation of the occupied station from a shot to a benchmark.
namespace BenchmarkMode {
bool Start(TraverseCtrl& traverse);
/// Shows the benchmark dialog for the shot; back to the previous mode.
bool TakeShot(TraverseCtrl& traverse, const Shot& shot);
/// Leaves the mode without a shot.
void End();
} // namespace BenchmarkMode
