#include "coord/engine/GridConversion.h"

#include "coord/engine/CGeoCoordSys.h"
#include "coord/texts.h"
#include "platform/geometry/Angles.h"

#include <proj.h>

#include <array>
#include <cmath>
#include <vector>

namespace {

/// A failure shows as coordinates that are not defined().
PJ_COORD run(const Proj::Object& operation, PJ_DIRECTION direction, double first, double second,
             double height)
{
    // Made by the library's own call: a coordinate put together here went by the stack in two halves that
    // were read back whole, which stalled every conversion.
    return proj_trans(operation.get(), direction, proj_coord(first, second, height, HUGE_VAL));
}

/// The operation from WGS84, taking latitude first, as one that takes longitude first and has no turns of the
/// axes to make at either end, where the library gives one that agrees with it to the bit: at the middle of
/// the operation's area and at a few places spread over the globe, with the plan the same way round at each.
/// Null where there is none; true where the plan comes the other way round.
std::pair<Proj::Object, bool> longitudeFirst(const Proj::Object& operation)
{
    Proj::Object turned = Proj::own(proj_normalize_for_visualization(Proj::context(), operation.get()));
    if (!turned)
        return {};
    std::vector<std::array<double, 2>> places{{0, 0}, {45, -90}, {45, 0}, {45, 90}, {-45, 180}, {-30, -60}};
    double west = 0, south = 0, east = 0, north = 0;
    if (proj_get_area_of_use(Proj::context(), operation.get(), &west, &south, &east, &north, nullptr) &&
        west > -1000) {
        const double middle = std::remainder(west + std::remainder(east - west, 360.0) / 2, 360.0);
        places.insert(places.begin(), std::array{(south + north) / 2, middle});
    }
    std::optional<bool> swapped;
    for (const auto& [latitude, longitude] : places) {
        const PJ_COORD plain = run(operation, PJ_FWD, latitude, longitude, 100);
        const PJ_COORD other = run(turned, PJ_FWD, longitude, latitude, 100);
        const bool failed = !defined(plain.xy.x, plain.xy.y);
        if (failed != !defined(other.xy.x, other.xy.y) || (!failed && plain.xyz.z != other.xyz.z))
            return {};
        if (failed || plain.xy.x == plain.xy.y) // which way round cannot be told here
            continue;
        const bool same = plain.xy.x == other.xy.x && plain.xy.y == other.xy.y;
        const bool crossed = plain.xy.x == other.xy.y && plain.xy.y == other.xy.x;
        if (!(same || crossed) || (swapped && *swapped != crossed))
            return {};
        swapped = crossed;
    }
    if (!swapped)
        return {};
    return {turned, *swapped};
}

} // namespace

Result<GridConversion> GridConversion::open(const QString& systemName)
{
    const CGeoCoordSys system(systemName);
    const Result<Proj::Object> operation = system.operationFromWgs84();
    if (!operation)
        return operation.status();
    const CGeoCoordSys::Axes axes = system.axes();
    GridConversion conversion;
    conversion.m_name = systemName;
    conversion.m_operation = *operation;
    conversion.m_northFirst = axes.northFirst;
    conversion.m_unitSize = axes.unitSize;
    conversion.m_forward = {*operation, false, axes.northFirst};
    if (const auto [turned, swapped] = longitudeFirst(*operation); turned)
        conversion.m_forward = {turned, true, axes.northFirst != swapped};
    return conversion;
}

Result<Coord2> GridConversion::forward(const GeoPos& position) const
{
    const std::optional<Coord2> plan = planOf(position);
    return plan ? Result<Coord2>(*plan) : outside();
}

Result<GeoPos> GridConversion::inverse(Coord2 plan, double height) const
{
    const double first = (m_northFirst ? plan.north : plan.east) / m_unitSize;
    const double second = (m_northFirst ? plan.east : plan.north) / m_unitSize;
    // The inverse of a datum shift is only approximate. Going there and back once more shows by how much.
    const PJ_XY rough = run(m_operation, PJ_INV, first, second, height).xy;
    const PJ_XY there = run(m_operation, PJ_FWD, rough.x, rough.y, height).xy;
    const PJ_XY back = run(m_operation, PJ_INV, there.x, there.y, height).xy;
    if (!plan.IsDefined() || !defined(rough.x, rough.y, back.x, back.y))
        return outside();
    return GeoPos{2 * rough.x - back.x, rough.y + std::remainder(rough.y - back.y, kFullCircle), height};
}

Result<GridConversion::Distortion> GridConversion::distortionAt(const GeoPos& position) const
{
    // How a short stretch of the meridian on the ellipsoid comes out on the grid.
    constexpr double kHalfStretch = 50;
    const GeoPos foot{position.latitude, position.longitude, 0};
    const Result<Coord2> south = forward(ApplyLocalOffset(foot, {.north = -kHalfStretch}));
    const Result<Coord2> north = forward(ApplyLocalOffset(foot, {.north = kHalfStretch}));
    if (!south || !north)
        return outside();
    const Coord2 stretch = *north - *south;
    return Distortion{.convergence = -toDegrees(std::atan2(stretch.east, stretch.north)),
                      .scale = magnitude(stretch) / (2 * kHalfStretch)};
}

Status GridConversion::outside() const
{
    return Status::failure(CLoadStr(Text::OutsideCoordSys).arg(m_name));
}
