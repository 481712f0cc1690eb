#pragma once

class TraverseCtrl;

/// Measurement mode 15: new points from their distances to two known points.
namespace TrilaterationMode {
/// Shows the kept dialog.
bool Start(TraverseCtrl& traverse);
} // namespace TrilaterationMode
