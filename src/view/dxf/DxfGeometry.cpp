/*
 * Turns the compact forms in which DXF stores planes and arcs into transforms and three-point
 * arcs. The two arc functions work in the coordinates of their input, so a caller maps the points
 * through objectToWorld afterwards. No state is kept between calls.
 */
#include "view/dxf/DxfGeometry.h"

#include <cmath>
#include <numbers>

namespace Dxf {

namespace {

constexpr double kArbitraryAxisLimit = 1.0 / 64.0;
constexpr double kAxisTolerance = 1e-6;
constexpr double kSmallestAngle = 0.1;
constexpr double kSmallestRadius = 0.0001;

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

} // namespace

bool isWorldZ(const ScenePoint& extrusion)
{
    return std::abs(extrusion.x) < kAxisTolerance && std::abs(extrusion.y) < kAxisTolerance &&
           std::abs(extrusion.z - 1.0) < kAxisTolerance;
}

SceneTransform objectToWorld(const ScenePoint& extrusion)
{
    if (isWorldZ(extrusion))
        return {};
    const ScenePoint n = extrusion.normalised();
    // Near the z axis, {-n.y, n.x, 0} would shrink towards zero length, so the x axis is built
    // from the world y axis instead. An extrusion of (0, 0, -1) gives x (-1, 0, 0) and y (0, 1,
    // 0): the point (5, 2, 3) lands at (-5, 2, -3).
    const bool nearPole = std::abs(n.x) < kArbitraryAxisLimit && std::abs(n.y) < kArbitraryAxisLimit;
    const ScenePoint axisX = (nearPole ? ScenePoint{n.z, 0, -n.x} : ScenePoint{-n.y, n.x, 0}).normalised();
    const ScenePoint axisY = n.cross(axisX).normalised();
    // The rows of the matrix whose columns are the object axes.
    return {
        .rowX = {axisX.x, axisY.x, n.x}, .rowY = {axisX.y, axisY.y, n.y}, .rowZ = {axisX.z, axisY.z, n.z}};
}

std::optional<ArcPoints> arcByAngles(const ScenePoint& centre, double radius, double startAngle,
                                     double endAngle)
{
    if (std::abs(startAngle - endAngle) < kSmallestAngle || radius < kSmallestRadius)
        return std::nullopt;
    // An arc across the zero direction: 350 to 10 becomes 350 to 370, so that the middle falls at
    // 360 and not at 180.
    if (startAngle > endAngle)
        endAngle += 360.0;
    const auto onArc = [&](double degrees) {
        return ScenePoint{centre.x + radius * std::cos(radians(degrees)),
                          centre.y + radius * std::sin(radians(degrees)), centre.z};
    };
    return ArcPoints{onArc(startAngle), onArc((startAngle + endAngle) / 2.0), onArc(endAngle)};
}

ArcPoints bulgeArc(const ScenePoint& from, const ScenePoint& to, double bulge, double& radius)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double chord = std::hypot(dx, dy);
    // The bulge must not be 0 when the ends differ. From (0, 0) to (2, 0), bulge 1 gives radius 2
    // * 2 / 4 = 1 and the middle (1, -1); bulge -1 gives (1, 1).
    radius = chord > 0.0 ? chord * (1.0 + bulge * bulge) / (4.0 * std::abs(bulge)) : 0.0;
    // The sagitta, measured to the right of the chord: a counter-clockwise arc bulges there.
    const double sagitta = bulge * chord / 2.0;
    const ScenePoint right = chord > 0.0 ? ScenePoint{dy / chord, -dx / chord, 0.0} : ScenePoint{};
    const ScenePoint middle{(from.x + to.x) / 2.0 + right.x * sagitta,
                            (from.y + to.y) / 2.0 + right.y * sagitta, (from.z + to.z) / 2.0};
    return {from, middle, to};
}

} // namespace Dxf
