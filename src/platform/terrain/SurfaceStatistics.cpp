/*
 * Computes summary figures for a whole surface and a palette colour for each face. The statistics
 * go through the faces twice, because the volumes need the lowest and highest elevations found in
 * the first pass. The colours are independent of that and take their range from all vertices,
 * including those in no face.
 */
#include "platform/terrain/SurfaceStatistics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

std::optional<SurfaceStatistics> surfaceStatistics(const Mesh& mesh)
{
    if (mesh.faces.empty())
        return std::nullopt;
    SurfaceStatistics s;
    // Marks vertices so that one shared by several triangles counts once and one in no triangle
    // not at all.
    std::vector<bool> used(mesh.vertices.size(), false);
    double low = INFINITY, high = -INFINITY, minX = INFINITY, maxX = -INFINITY, minY = INFINITY,
           maxY = -INFINITY;
    for (const auto& face : mesh.faces)
        for (int v : face) {
            used[std::size_t(v)] = true;
            const LocalPoint& p = mesh.vertices[std::size_t(v)];
            low = std::min(low, p.z), high = std::max(high, p.z);
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    s.minNorth = mesh.origin.north + minY, s.maxNorth = mesh.origin.north + maxY;
    s.minEast = mesh.origin.east + minX, s.maxEast = mesh.origin.east + maxX;
    s.minElev = low, s.maxElev = high;
    s.points = unsigned(std::ranges::count(used, true));
    s.triangles = unsigned(mesh.faces.size());
    s.breaklines = unsigned(mesh.breaklineEdges.size());
    s.minSlope = 90.0;
    for (const auto& face : mesh.faces) {
        const LocalPoint &a = mesh.vertices[face[0]], &b = mesh.vertices[face[1]],
                         &c = mesh.vertices[face[2]];
        const double ux = b.x - a.x, uy = b.y - a.y, uz = b.z - a.z;
        const double vx = c.x - a.x, vy = c.y - a.y, vz = c.z - a.z;
        // The cross product of two sides: its length is twice the sloping area and its vertical
        // part twice the plan area.
        const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
        const double plan = std::abs(nz) / 2.0;
        // A face without plan extent still counts as a triangle but adds nothing to areas, slopes
        // or volumes.
        if (plan == 0.0)
            continue;
        s.planArea += plan;
        s.surfaceArea += std::sqrt(nx * nx + ny * ny + nz * nz) / 2.0;
        const double slope = std::atan2(std::hypot(nx, ny), std::abs(nz)) * 180.0 / std::numbers::pi;
        s.minSlope = std::min(s.minSlope, slope);
        s.maxSlope = std::max(s.maxSlope, slope);
        // Plan area times mean corner height is exact for a flat triangle. With plan area 0.5,
        // corner heights 0, 0 and 1, low 0 and high 1, it adds 1/6 above and 1/3 below.
        const double mean = (a.z + b.z + c.z) / 3.0;
        s.volumeAbove += plan * (mean - low);
        s.volumeBelow += plan * (high - mean);
    }
    // No face set a slope, so the starting value of 90 must not be reported.
    if (s.planArea == 0.0)
        s.minSlope = 0.0;
    return s;
}

std::vector<int> elevationColours(const Mesh& mesh)
{
    // Blue, cyan, green, yellow, orange, red in the palette of the map.
    constexpr int kRamp[] = {170, 150, 130, 110, 90, 70, 50, 40, 30, 20, 10};
    constexpr int kSteps = int(std::size(kRamp));
    std::vector<int> colours;
    colours.reserve(mesh.faces.size());
    double low = INFINITY, high = -INFINITY;
    for (const LocalPoint& p : mesh.vertices)
        low = std::min(low, p.z), high = std::max(high, p.z);
    const double range = high - low;
    for (const auto& face : mesh.faces) {
        const double mean =
            (mesh.vertices[face[0]].z + mesh.vertices[face[1]].z + mesh.vertices[face[2]].z) / 3.0;
        // A mean of 45 in a range from 0 to 110 gives step 4, colour 90. The clamp catches a mean
        // at the very top, which would give step 11; a level surface takes step 0.
        const int step = range > 0.0 ? std::clamp(int((mean - low) / range * kSteps), 0, kSteps - 1) : 0;
        colours.push_back(kRamp[step]);
    }
    return colours;
}
