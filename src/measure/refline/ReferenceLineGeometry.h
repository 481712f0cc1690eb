#pragma once

#include "platform/geometry/Shot.h"

#include <optional>

/// What the surveyor types for a reference line: the line's bearing, the offsets before its first mark and
/// after its second, and the spacing of the marks. Lengths in the project unit, angles in degrees.
struct ReferenceLineInput {
    double bearing = kUndefined;
    double startOffset = kUndefined;
    double markSpacing = kUndefined;
    double endOffset = kUndefined;
    double instrumentHeight = kUndefined;
    std::optional<Shot> startShot; ///< to the line's start point, either face
    std::optional<Shot> endShot;
};

/// A reference line in its own frame: its start A on E 5000, N 5000, Z 100, its end B along the bearing,
/// the two marks P1 and P2 between them, and, once both ends are measured, the station S.
struct ReferenceLine {
    Pnt start;
    Pnt end;
    Pnt mark1;
    Pnt mark2;
    bool stationMode = false; ///< both ends measured and the instrument height known
    Pnt station;
    /// The typed length of the line less its measured length.
    double misclosure = 0.0;
    /// The station's backsight: the azimuth to the start point and the start shot as face one reads it.
    double backsightAzimuth = 0.0;
    Shot backsightShot;
};

/// Nothing while a length or the bearing is missing or zero. With both shots the station lies on the side of
/// the line that they show: on its right when the end is clockwise from the start by less than 180 degrees.
[[nodiscard]] std::optional<ReferenceLine> computeReferenceLine(const ReferenceLineInput& input);
