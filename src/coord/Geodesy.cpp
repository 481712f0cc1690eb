/*
 * Converts between geodetic, geocentric and local horizon coordinates through GeographicLib, and
 * applies seven-parameter datum shifts. Both forms of the shift move the position to the pivot,
 * turn it, then scale it and move it back; they differ only in how they turn it.
 */
#include "coord/Geodesy.h"

#include "platform/geometry/Angles.h"

#include <GeographicLib/Geocentric.hpp>
#include <GeographicLib/LocalCartesian.hpp>

namespace {

GeographicLib::Geocentric earthOf(const EarthEllipsoid& ellipsoid)
{
    return {ellipsoid.major, ellipsoid.flattening()};
}

// Uses the library's default ellipsoid, WGS84, so offsets take no other one.
GeographicLib::LocalCartesian horizonAt(const GeoPos& position)
{
    return {position.latitude, position.longitude, position.height};
}

Ecef fromPivot(const DatumShift& shift, const Ecef& position)
{
    return {position.x - shift.pivot.x, position.y - shift.pivot.y, position.z - shift.pivot.z};
}

Ecef scaledAndMoved(const DatumShift& shift, const Ecef& turned)
{
    // The scale acts on the distance from the pivot only; pivot and translation are added
    // unscaled. A scale of 0.000001 lengthens 6,000,000 m by 6 m.
    const double factor = 1 + shift.scale;
    return {factor * turned.x + shift.pivot.x + shift.translation.x,
            factor * turned.y + shift.pivot.y + shift.translation.y,
            factor * turned.z + shift.pivot.z + shift.translation.z};
}

void turnFrame(double& first, double& second, double degrees)
{
    // Both new values are computed before either is assigned, as each needs both old ones. The
    // frame turns, not the point: (1, 0) turned by 90 degrees becomes (0, -1).
    std::tie(first, second) = std::pair(first * cosDeg(degrees) + second * sinDeg(degrees),
                                        second * cosDeg(degrees) - first * sinDeg(degrees));
}

} // namespace

Ecef GeodeticToGeocentric(const GeoPos& position, const EarthEllipsoid& ellipsoid)
{
    Ecef result;
    earthOf(ellipsoid).Forward(position.latitude, position.longitude, position.height, result.x, result.y,
                               result.z);
    return result;
}

GeoPos GeocentricToGeodetic(const Ecef& position, const EarthEllipsoid& ellipsoid)
{
    GeoPos result;
    earthOf(ellipsoid).Reverse(position.x, position.y, position.z, result.latitude, result.longitude,
                               result.height);
    return result;
}

GeoPos ApplyLocalOffset(const GeoPos& position, const LocalOffset& offset)
{
    GeoPos result;
    horizonAt(position).Reverse(offset.east, offset.north, offset.up, result.latitude, result.longitude,
                                result.height);
    return result;
}

LocalOffset localOffset(const GeoPos& from, const GeoPos& to)
{
    LocalOffset offset;
    horizonAt(from).Forward(to.latitude, to.longitude, to.height, offset.east, offset.north, offset.up);
    return offset;
}

double GetElevationFactor(const GeoPos& position)
{
    const Ecef foot = GeodeticToGeocentric({position.latitude, position.longitude, 0});
    // With R at 6,370,000 m, a height of 637 m gives 1.0001. An undefined height gives 1.
    return defined(position.height) ? 1 + position.height / std::hypot(foot.x, foot.y, foot.z) : 1;
}

Ecef DatumShift::applyLinear(const Ecef& position) const
{
    const auto [x, y, z] = fromPivot(*this, position);
    const double r1 = toRadians(rotation.x), r2 = toRadians(rotation.y), r3 = toRadians(rotation.z);
    return scaledAndMoved(*this, {x + r3 * y - r2 * z, y - r3 * x + r1 * z, z + r2 * x - r1 * y});
}

Ecef DatumShift::applyStrict(const Ecef& position) const
{
    Ecef turned = fromPivot(*this, position);
    // Unlike in the linear form, the order x, y, z affects the result. The cyclic axis pairs keep
    // the sense of rotation the same for all three.
    turnFrame(turned.y, turned.z, rotation.x);
    turnFrame(turned.z, turned.x, rotation.y);
    turnFrame(turned.x, turned.y, rotation.z);
    return scaledAndMoved(*this, turned);
}
