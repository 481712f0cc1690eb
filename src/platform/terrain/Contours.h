#pragma once

#include "platform/terrain/Mesh.h"

/// One contour line at one elevation, in world coordinates.
struct ContourLine {
    double level = 0.0;
    std::vector<Coord3> vertices;
    bool closed = false; ///< the last vertex joins the first
};

/// The most contour levels one call draws; a smaller interval over a surface gives none.
inline constexpr int kMostContourLevels = 5000;

/// The contours at every multiple of `interval` between the surface's lowest and highest points, each level's
/// pieces joined into lines. Nothing for an interval that is not above 0, or one that would give more than
/// kMostContourLevels levels.
[[nodiscard]] std::vector<ContourLine> contours(const Mesh& mesh, double interval);

/// A round contour interval for a surface of that height range that gives some ten lines.
[[nodiscard]] double roundContourInterval(double heightRange);
