#pragma once

#include "platform/terrain/Volumes.h"

#include <QString>

struct SurfaceTY;

/// What to compute: `first` against `second`, or against the level `elevation` when there is no second
/// surface, over the whole overlap or inside `boundary` (corners in order, not closed).
struct VolumeRequest {
    const SurfaceTY* first = nullptr;
    const SurfaceTY* second = nullptr;
    double elevation = 0.0;
    bool useBoundary = false;
    std::vector<Coord2> boundary;
};

/// The outcome as the user sees it: the report, or the message that says why there is none.
struct VolumeReport {
    VolumeOutcome outcome;
    QString text;    ///< empty after a failure
    QString failure; ///< empty after success
};

/// Computes the volume and words it in the project's units.
[[nodiscard]] VolumeReport computeVolume(const VolumeRequest& request);
