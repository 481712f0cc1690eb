#pragma once

#include "platform/terrain/Mesh.h"

#include <span>

/// The earthwork between a surface and what it is compared with, over the plan area where both exist.
struct VolumeResult {
    double cut = 0.0;       ///< volume where the surface lies above the reference
    double fill = 0.0;      ///< volume where it lies below; not negative
    double net = 0.0;       ///< cut less fill
    double meanDepth = 0.0; ///< net over the plan area: positive when the surface is higher on the whole
    double planArea = 0.0;  ///< of the overlap
};

enum class VolumeProblem {
    None,
    EmptySurface,     ///< a surface without triangles
    NoOverlap,        ///< the surfaces, or the surface and the boundary, do not overlap
    BoundaryTooSmall, ///< fewer than three vertices or no area
};

struct VolumeOutcome {
    VolumeResult result;
    VolumeProblem problem = VolumeProblem::None;
};

/// Between `surface` and the level plane at `level`, inside `boundary` (plan positions in order, not closed;
/// empty for the whole surface). The boundary may be concave. Exact: every triangle is split where the
/// surfaces cross.
[[nodiscard]] VolumeOutcome volumeToLevel(const Mesh& surface, double level,
                                          std::span<const Coord2> boundary = {});

/// Between `surface` and `reference`, where both exist, inside `boundary` as above.
[[nodiscard]] VolumeOutcome volumeBetween(const Mesh& surface, const Mesh& reference,
                                          std::span<const Coord2> boundary = {});
