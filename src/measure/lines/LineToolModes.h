#pragma once

#include "measure/modes/MeasureModeTable.h"

class TraverseCtrl;

/// The measurement modes of the line tools, for the mode table.
namespace LineToolModes {

bool startIntersection(TraverseCtrl& traverse);
bool intersectionShot(TraverseCtrl& traverse, const Shot& shot);
void intersectionNoShot(TraverseCtrl& traverse);
bool startAngleOffset(TraverseCtrl& traverse);
bool angleOffsetShot(TraverseCtrl& traverse, const Shot& shot);
void angleOffsetNoShot(TraverseCtrl& traverse);
/// Angles alone for the direction to the point, else angles and distance.
ShotKind angleOffsetKind(TraverseCtrl& traverse);
bool startDistanceOffset(TraverseCtrl& traverse);
bool distanceOffsetShot(TraverseCtrl& traverse, const Shot& shot);
void distanceOffsetNoShot(TraverseCtrl& traverse);
bool startPerpendicular(TraverseCtrl& traverse);
bool perpendicularShot(TraverseCtrl& traverse, const Shot& shot);
void perpendicularNoShot(TraverseCtrl& traverse);

} // namespace LineToolModes
