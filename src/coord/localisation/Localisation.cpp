/*
 * Fits a similarity in plan and a shift with slopes in height to the control, and moves positions
 * by it or by a Helmert shift. CalculateSimilarity sorts the pairs into plan and height matches
 * and runs fitPlan before fitHeights, which needs the origin that the first has chosen. Apply and
 * Unapply undo each other when given the same factor. Localisation uses its similarity only when
 * that is the method, and the identity otherwise.
 */
#include "coord/localisation/Localisation.h"

#include "coord/CGPSPosition.h"
#include "platform/geometry/Angles.h"

namespace {

/// A pair with its source on the grid.
struct Match {
    Coord3 grid;
    Coord3 local;
};
using Matches = std::vector<Match>;

// Divides by the number of matches, so the callers make sure that there is at least one.
Coord2 centroid(const Matches& matches, Coord3 Match::*side)
{
    Coord2 sum{0, 0};
    for (const Match& match : matches)
        sum = sum + (match.*side).plan();
    return sum * (1.0 / double(matches.size()));
}

Coord2 turnedClockwise(Coord2 v, double degrees)
{
    return v * cosDeg(degrees) + rightOf(v) * sinDeg(degrees);
}

/// The closed-form least-squares solution on centred coordinates.
void fitPlan(CTransSimilarity& fit, const Matches& matches)
{
    constexpr double kLeastSpread = 1e-8; // m²: below it the points coincide and fix only a shift
    const Coord2 gridCentre = centroid(matches, &Match::grid);
    const Coord2 localCentre = centroid(matches, &Match::local);
    double along = 0, across = 0, spread = 0;
    for (const Match& match : matches) {
        const Coord2 from = match.grid.plan() - gridCentre;
        const Coord2 to = match.local.plan() - localCentre;
        along += dot(from, to);
        across += cross(from, to);
        spread += dot(from, from);
    }
    // Otherwise rotation and scale keep the defaults that ClearParams gave them.
    if (spread > kLeastSpread && std::hypot(along, across) > kLeastSpread) {
        fit.rotation = normang(toDegrees(std::atan2(across, along)));
        // Two points 100 m apart on the grid and 100.01 m apart locally, without a turn, give a
        // spread of 5000 and an `along` of 5000.5, so the scale is 1.0001.
        fit.scale = fit.calculateScale ? std::hypot(along, across) / spread : 1;
    }
    if (fit.originAtCentroid)
        fit.origin = gridCentre;
    // Carries the grid's centre exactly onto the local one, so it needs the final origin, rotation
    // and scale.
    const Coord2 shift = localCentre - turnedClockwise(gridCentre - fit.origin, fit.rotation) * fit.scale;
    fit.translation = withElevation(shift, 0);
}

void fitHeights(CTransSimilarity& fit, const Matches& matches)
{
    // Control narrower than a thousandth of its length is a line, across which no slope can be told.
    constexpr double kLeastWidthSquared = 1e-6;
    const Coord2 centre = centroid(matches, &Match::grid);
    double mean = 0, nn = 0, ee = 0, ne = 0;
    Coord2 rise{0, 0};
    for (const Match& match : matches) {
        const Coord2 d = match.grid.plan() - centre;
        const double difference = match.local.elev - match.grid.elev;
        mean += difference / double(matches.size());
        nn += d.north * d.north;
        ee += d.east * d.east;
        ne += d.north * d.east;
        // The mean need not be taken off the differences: the offsets `d` add up to 0, so it
        // cancels out.
        rise = rise + d * difference;
    }
    // Zero for points on a line: offsets (-1,-1), (0,0) and (1,1) give nn, ee and ne of 2 each.
    // The limit grows with the extent, so only the shape of the control counts.
    const double determinant = nn * ee - ne * ne;
    if (fit.calculateSlope && matches.size() >= 3 && determinant > kLeastWidthSquared * (nn + ee) * (nn + ee))
        fit.slope =
            Coord2{rise.north * ee - rise.east * ne, rise.east * nn - rise.north * ne} * (1 / determinant);
    // Apply measures the slope from the origin, not from the centre. With a mean of 0.50, a slope
    // of 0.001 and a centre 100 m from the origin, the shift is 0.40, which gives 0.50 again at
    // the centre.
    fit.translation.elev = mean - dot(fit.slope, centre - fit.origin);
}

Ecef negated(const Ecef& v)
{
    return {-v.x, -v.y, -v.z};
}

} // namespace

Result<Coord3> CCtrlPnt::gridPosition() const
{
    return source ? source->position : CGPSPosition::instance().ConvertToGrid(gnss);
}

Status CTransScale::ComputeFactors(const GeoPos& at)
{
    const Result<double> factor = CGPSPosition::instance().GetGridScaleFactor(at);
    if (factor) {
        position = at;
        grid = *factor;
        elevation = GetElevationFactor(at);
    }
    return factor.status();
}

// Keeps the four choices that steer a fit. The braces take them by position, so they must follow
// the order of the declaration.
void CTransSimilarity::ClearParams()
{
    *this = {calculate, calculateScale, originAtCentroid, calculateSlope};
}

Coord3 CTransSimilarity::Apply(Coord3 grid, double factor) const
{
    if (!grid.IsDefined())
        return grid;
    const Coord2 arm = grid.plan() - origin;
    return withElevation(translation.plan() + turnedClockwise(arm, rotation) * (scale * factor),
                         grid.Is2d() ? kUndefined : grid.elev + translation.elev + dot(slope, arm));
}

Coord3 CTransSimilarity::Unapply(Coord3 local, double factor) const
{
    const double scaled = scale * factor;
    if (!local.IsDefined() || scaled == 0.0)
        return {kUndefined, kUndefined, kUndefined};
    // Undoes Apply in reverse: shift, scale, then turn. `arm` is then the same grid offset as
    // there, so the slope's part cancels.
    const Coord2 arm = turnedClockwise((local.plan() - translation.plan()) * (1.0 / scaled), -rotation);
    return withElevation(origin + arm,
                         local.Is2d() ? kUndefined : local.elev - translation.elev - dot(slope, arm));
}

Status CTransSimilarity::CalculateSimilarity(const CTransControl& control)
{
    if (!calculate || control.empty())
        return Status::ok();

    Matches plan, heights;
    for (const CCtrlPnt& pair : control) {
        // Skipped before the conversion, so an unused pair that cannot be converted does not fail
        // the fit.
        if (!pair.useHorizontal && !pair.useVertical)
            continue;
        const Result<Coord3> grid = pair.gridPosition();
        if (!grid)
            return grid.status();
        if (pair.useHorizontal && pair.local.IsDefined())
            plan.push_back({*grid, pair.local});
        if (pair.useVertical && defined(grid->elev, pair.local.elev))
            heights.push_back({*grid, pair.local});
    }
    // Cleared only now, so a failed conversion above leaves the former parameters in place.
    ClearParams();
    if (!plan.empty())
        fitPlan(*this, plan);
    if (!heights.empty())
        fitHeights(*this, heights);
    return Status::ok();
}

GeoPos CTransHelmert::ApplyToGeodetic(const GeoPos& position, Direction direction) const
{
    // Turning all the signs gives the inverse to first order, which suits small rotations and
    // scales.
    const DatumShift shift = direction == Direction::Forward
                                 ? DatumShift(*this)
                                 : DatumShift{negated(translation), negated(rotation), -scale};
    // A position without height is moved as if at height 0, and the height that results is
    // discarded.
    const bool hasHeight = defined(position.height);
    GeoPos moved = GeocentricToGeodetic(shift.applyLinear(
        GeodeticToGeocentric({position.latitude, position.longitude, hasHeight ? position.height : 0})));
    if (!hasHeight)
        moved.height = kUndefined;
    return moved;
}

Coord3 Localisation::apply(Coord3 grid, double factor) const
{
    return (method == Method::Similarity ? similarity : CTransSimilarity()).Apply(grid, factor);
}

Coord3 Localisation::unapply(Coord3 site) const
{
    return (method == Method::Similarity ? similarity : CTransSimilarity()).Unapply(site, scale.combined());
}

Status Localisation::Calculate()
{
    return method == Method::Similarity ? similarity.CalculateSimilarity(control) : Status::ok();
}

Result<Coord3> Localisation::residual(const CCtrlPnt& pair) const
{
    const Result<Coord3> grid = pair.gridPosition();
    if (!grid)
        return grid;
    // Factor 1 leaves out the scale to the ground, as the fit does.
    const Coord3 moved = apply(*grid, 1);
    return withElevation(pair.local.IsDefined() ? moved.plan() - pair.local.plan() : Coord2(),
                         defined(moved.elev, pair.local.elev) ? moved.elev - pair.local.elev : kUndefined);
}
