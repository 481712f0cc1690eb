#pragma once

#include "platform/geometry/Shot.h"

class TraverseCtrl;

/// The occupy room mode, for the mode table.
namespace OccupyRoomMode {

bool start(TraverseCtrl& traverse);
bool takeShot(TraverseCtrl& traverse, const Shot& shot);

} // namespace OccupyRoomMode
