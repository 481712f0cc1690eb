#pragma once

#include "measure/angleoffset/AngleOffset.h"
#include "measure/modes/MeasureModeTable.h"

class TraverseCtrl;

/// The angle offset and remote height modes, for the mode table.
namespace AngleOffsetModes {

template <AngleOffsetKind kind>
bool start(TraverseCtrl& traverse);
template <AngleOffsetKind kind>
bool takeShot(TraverseCtrl& traverse, const Shot& shot);
ShotKind nextKind(TraverseCtrl& traverse);

} // namespace AngleOffsetModes
