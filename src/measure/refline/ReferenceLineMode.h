#pragma once

#include "platform/geometry/Shot.h"

class CReferenceLineDlg;
class TraverseCtrl;

/// Measurement mode 31: the station set up on a line given by its dimensions.
namespace ReferenceLineMode {
/// Shows the dialog afresh.
bool Start(TraverseCtrl& traverse);
/// The shot to the line end that the dialog asked for; the dialog comes back.
bool TakeShot(TraverseCtrl& traverse, const Shot& shot);
/// Back to the user's own mode and the topography strip; the dialog keeps what was typed until the mode is
/// chosen again.
void End();
} // namespace ReferenceLineMode
