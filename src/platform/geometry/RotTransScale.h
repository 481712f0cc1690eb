#pragma once
// Moving a set of points: rotation about a point, then a shift, then a scale about a point, in that order.
// A reference point that belongs to the set is used where the earlier steps have put it.

#include "platform/geometry/Pnt.h"

#include <optional>
#include <vector>

/// What one run does. A reference point is given by name and position; the name finds it in the set.
struct RotTransScaleRun {
    std::optional<Pnt> rotationOrigin;
    double angle = 0.0; ///< degrees; positive turns the points the way azimuths grow
    /// A shift from one point to another moves the plan positions only.
    std::optional<Pnt> shiftFrom;
    std::optional<Pnt> shiftTo;
    double dNorth = 0.0;
    double dEast = 0.0;
    double dElev = 0.0; ///< a point without elevation keeps none
    std::optional<Pnt> scaleOrigin;
    double factor = 1.0; ///< plan only; elevations are not scaled
};

/// The parts of a run that change anything. A rotation of 0.00001 degree or less, a factor within 1e-8 of 1
/// and a shift of 0.000001 or less in every component count as none.
struct RotTransScaleParts {
    bool rotate = false;
    bool shiftByPoints = false;
    bool shiftByValues = false;
    bool scale = false;
    [[nodiscard]] bool any() const { return rotate || shiftByPoints || shiftByValues || scale; }
};

[[nodiscard]] RotTransScaleParts partsOf(const RotTransScaleRun& run);

/// The polar shift of `distance` along `azimuth` added to the shift by values; unchanged while either is
/// undefined.
void addPolarShift(RotTransScaleRun& run, double azimuth, double distance);

/// Moves every point of `points` by the run. Points without a plan position stay as they are.
void applyRun(const RotTransScaleRun& run, std::vector<Pnt>& points);
