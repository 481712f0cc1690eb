#pragma once

#include "services/TscStat.h"

#include <vector>

/// Which two positions the linear and vertical closure compare. The numbers are those of the project file.
enum class ClosureKind {
    Station = 4,   ///< the current station against the closing point
    Foresight = 5, ///< the current foresight against the closing reference point
};

/// How a traverse closes on its known points. Lengths in the project unit, angles in degrees. Every
/// misclosure is measured less known, in plan, in height and in angle. A closure that cannot be computed (an
/// end or a height unknown, no length) is unavailable, and so is its adjustment.
struct TraverseClosure {
    double length = 0.0; ///< sum of the horizontal legs
    int legCount = 0;

    bool linear = false;  ///< both ends known in plan
    bool angular = false; ///< the closing point and the closing azimuth known
    bool vertical = false;

    Pnt knownEnd;
    Pnt computedEnd;
    double misclosure = 0.0;         ///< horizontal distance from the known end to the computed end
    double misclosureAzimuth = 0.0;  ///< from the known end to the computed end
    double northDifference = 0.0;    ///< computed less known
    double eastDifference = 0.0;     ///< computed less known
    double angularMisclosure = 0.0;  ///< measured less closing azimuth, in (-180, 180]; below 0.75" it is 0
    double verticalMisclosure = 0.0; ///< computed less known elevation

    /// Length per unit of misclosure; undefined for an exact closure.
    [[nodiscard]] double horizontalRatio() const;
    [[nodiscard]] double verticalRatio() const;
};

/// Replaces the closing records of an earlier closure by those of `kind`, then measures the closure. The
/// records stay in the list, which the journal's replay and a later closure see.
[[nodiscard]] TraverseClosure ComputeClosure(TraverseState& traverse, ClosureKind kind);

/// The compass rule: each leg end moves by its share of the horizontal misclosure, by length; the last one
/// lands on the known end. The adjusted points, in traverse order; the records stay as observed.
[[nodiscard]] std::vector<Pnt> AdjustTraverseCompass(const TraverseState& traverse,
                                                     const TraverseClosure& closure, ClosureKind kind);
/// The angular misclosure spread equally over the angles: every leg keeps its length and turns by its share,
/// the closing leg lies on the closing azimuth. The records take the new positions, which are returned.
[[nodiscard]] std::vector<Pnt> AdjustTraverseAngles(TraverseState& traverse, const TraverseClosure& closure);
/// The vertical misclosure spread by length. The records take the new elevations, which are returned.
[[nodiscard]] std::vector<Pnt> AdjustTraverseElevation(TraverseState& traverse,
                                                       const TraverseClosure& closure, ClosureKind kind);
