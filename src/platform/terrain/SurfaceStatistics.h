#pragma once

#include "platform/terrain/Mesh.h"

/// What the surface manager reports about a surface, in the project's units; angles in degrees.
struct SurfaceStatistics {
    double minNorth = 0.0, maxNorth = 0.0, minEast = 0.0, maxEast = 0.0, minElev = 0.0, maxElev = 0.0;
    unsigned points = 0; ///< vertices of the triangles
    unsigned triangles = 0;
    unsigned breaklines = 0; ///< edges forced by break lines
    double minSlope = 0.0;   ///< of a triangle against the level, degrees
    double maxSlope = 0.0;
    double planArea = 0.0;
    double surfaceArea = 0.0; ///< along the slopes
    double volumeAbove = 0.0; ///< between the surface and the level of its lowest point
    double volumeBelow = 0.0; ///< between the level of its highest point and the surface
};

/// Nothing for a mesh without triangles.
[[nodiscard]] std::optional<SurfaceStatistics> surfaceStatistics(const Mesh& mesh);

/// A palette index for each face, from blue at the lowest to red at the highest elevation.
[[nodiscard]] std::vector<int> elevationColours(const Mesh& mesh);
