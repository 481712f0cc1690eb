#pragma once

#include "platform/scene/SceneTransform.h"

#include <optional>

// Plane geometry of DXF entities. Angles in degrees, counter-clockwise from the x axis.
namespace Dxf {

/// From an entity's object coordinate system to world coordinates, by the arbitrary-axis rule of the format.
/// The extrusion direction is used as given, not normalised; (0, 0, 1) gives the identity.
[[nodiscard]] SceneTransform objectToWorld(const ScenePoint& extrusion);
/// Whether the extrusion direction is the world z axis, within 1e-6 in each component.
[[nodiscard]] bool isWorldZ(const ScenePoint& extrusion);

struct ArcPoints {
    ScenePoint start;
    ScenePoint middle;
    ScenePoint end;
};

/// The arc about `centre` from `startAngle` counter-clockwise to `endAngle`, at the centre's z. None when the
/// angles are within 0.1 degree of each other or the radius is below 0.0001.
[[nodiscard]] std::optional<ArcPoints> arcByAngles(const ScenePoint& centre, double radius, double startAngle,
                                                   double endAngle);

/// The arc from `from` to `to` that a polyline bulge describes: counter-clockwise for a positive bulge,
/// clockwise for a negative one, the tangent of a quarter of its angle being |bulge|. Heights run evenly from
/// one vertex to the other. `radius` receives the arc's radius.
[[nodiscard]] ArcPoints bulgeArc(const ScenePoint& from, const ScenePoint& to, double bulge, double& radius);

} // namespace Dxf
