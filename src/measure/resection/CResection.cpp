#include "measure/resection/CResection.h"

#include "platform/geometry/Angles.h"
#include "platform/geometry/Cogo.h"
#include "platform/geometry/Resection.h"

#include <Eigen/Dense>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr int kMaxIterations = 20;
constexpr double kConverged = 0.0001;
constexpr double kMinuteOfArc = 1.0 / 60.0;
/// East, north and the orientation of the circle.
constexpr int kUnknowns = 3;
/// A first position this close to the circle through its three points, as a share of the radius or of the
/// points' spread where that is smaller, is refused.
constexpr double kDangerShare = 0.01;
/// Three points whose triangle is this small against their spread squared lie in a line.
constexpr double kInLine = 1e-9;
/// The smallest reciprocal condition of the normal matrix that still fixes a position.
constexpr double kSingular = 1e-12;

using Observations = std::vector<const ResectionObs*>;

bool hasDistance(const ResectionObs& obs)
{
    return defined(obs.shot.slope);
}

/// The circle reading turned to face one.
double faceOneReading(const Shot& shot)
{
    return shot.zenith > kHalfCircle ? normang(shot.horizontal + kHalfCircle) : shot.horizontal;
}

/// Azimuth from the station to a point, in degrees.
double azimuthFrom(Coord2 station, const Pnt& point)
{
    return toDegrees(std::atan2(point.east - station.east, point.north - station.north));
}

std::optional<Coord2> twoPointStart(const Observations& used, double scale)
{
    const ResectionObs* first = nullptr;
    for (const ResectionObs* obs : used) {
        if (!hasDistance(*obs))
            continue;
        if (!first) {
            first = obs;
            continue;
        }
        if (obs->name == first->name)
            continue;
        Shot shot1 = first->shot;
        Shot shot2 = obs->shot;
        shot1.slope *= scale;
        shot2.slope *= scale;
        const auto solution = resect_twoPnt(shot1, first->point, shot2, obs->point);
        if (!solution)
            return std::nullopt;
        return solution->station;
    }
    return std::nullopt;
}

/// The closed-form position from three directions; none when the triple cannot fix one.
std::optional<Coord2> threeDirections(const ResectionObs& o1, const ResectionObs& o2, const ResectionObs& o3)
{
    const Pnt& p1 = o1.point;
    const Pnt& p2 = o2.point;
    const Pnt& p3 = o3.point;
    const double cross =
        (p2.east - p1.east) * (p3.north - p1.north) - (p2.north - p1.north) * (p3.east - p1.east);
    const double spread = std::max({dist(p1, p2), dist(p1, p3), dist(p2, p3)});
    if (spread == 0.0)
        return std::nullopt;

    const double t12 = std::tan(toRadians(faceOneReading(o2.shot) - faceOneReading(o1.shot)));
    const double t13 = std::tan(toRadians(faceOneReading(o3.shot) - faceOneReading(o1.shot)));
    if (t12 == 0.0 || t13 == 0.0 || !std::isfinite(t12) || !std::isfinite(t13))
        return std::nullopt;
    const double a = (p2.north - p1.north) - (p2.east - p1.east) / t12;
    const double b = (p2.north - p1.north) / t12 + (p2.east - p1.east);
    const double c = (p3.east - p1.east) / t13 - (p3.north - p1.north);
    const double d = -(p3.north - p1.north) / t13 - (p3.east - p1.east);
    if (d + b == 0.0)
        return std::nullopt;
    const double k = (c + a) / (d + b);
    const double m = a - k * b;
    const Coord2 station{p1.north + m / (k * k + 1), p1.east - m * k / (k * k + 1)};
    if (!station.IsDefined())
        return std::nullopt;

    // On the circle through the three points every station sees the same angles; for points in a line that
    // circle is the line itself. Too near it, as a share of the points' spread, the position is not fixed.
    if (std::abs(cross) <= kInLine * spread * spread) {
        const double fromLine = std::abs((p2.east - p1.east) * (station.north - p1.north) -
                                         (p2.north - p1.north) * (station.east - p1.east)) /
                                dist(p1, p2);
        return fromLine < kDangerShare * spread ? std::nullopt : std::optional(station);
    }
    const double d1 = p1.north * p1.north + p1.east * p1.east;
    const double d2 = p2.north * p2.north + p2.east * p2.east;
    const double d3 = p3.north * p3.north + p3.east * p3.east;
    const double twice = 2.0 * cross;
    const double north =
        (d1 * (p3.east - p2.east) + d2 * (p1.east - p3.east) + d3 * (p2.east - p1.east)) / twice;
    const double east =
        (d1 * (p2.north - p3.north) + d2 * (p3.north - p1.north) + d3 * (p1.north - p2.north)) / twice;
    const Coord2 centre{north, east};
    const double radius = dist(centre, p1);
    if (std::abs(dist(centre, station) - radius) < kDangerShare * std::min(radius, spread))
        return std::nullopt;
    return station;
}

/// The first triple of different points, in list order, whose directions fix a position.
std::optional<Coord2> threePointStart(const Observations& used, bool& onlyDangerous)
{
    Observations distinct;
    for (const ResectionObs* obs : used) {
        if (std::ranges::none_of(distinct, [&](const ResectionObs* o) { return o->name == obs->name; }))
            distinct.push_back(obs);
    }
    const std::size_t count = distinct.size();
    onlyDangerous = count >= 3;
    for (std::size_t i = 0; i < count; ++i)
        for (std::size_t j = i + 1; j < count; ++j)
            for (std::size_t k = j + 1; k < count; ++k)
                if (auto station = threeDirections(*distinct[i], *distinct[j], *distinct[k]))
                    return station;
    return std::nullopt;
}

/// `angle` brought into (-180, 180]; `angle` lies within two turns of it.
double wrapped(double angle)
{
    while (angle > kHalfCircle)
        angle -= kFullCircle;
    while (angle <= -kHalfCircle)
        angle += kFullCircle;
    return angle;
}

/// What the passes need of a shot, worked out once: its face-one reading and its distances.
struct Reduced {
    double reading = kUndefined;
    double horizontal = kUndefined;
    double vertical = kUndefined;
};

/// One row of the adjustment: a distance, or a direction as the circle reads it, each taken from its shot
/// once.
struct Row {
    const ResectionObs* obs;
    bool distance;
    double observed; ///< the horizontal distance, or the face-one circle reading in degrees
    double weight;
};

using Vector3 = Eigen::Vector3d;

/// Where the station stands and which azimuth the circle's zero points to, in degrees.
struct Position {
    Coord2 station;
    double orientation = 0.0;
};

/// A row's computed value less its observation at a position, for the distance in length units and for the
/// direction in radians; and its derivatives by east, north and orientation (per radian).
struct Linearised {
    Vector3 design;
    double misclosure; ///< observed less computed
};

Linearised linearise(const Row& row, const Position& at)
{
    const double east = row.obs->point.east - at.station.east;
    const double north = row.obs->point.north - at.station.north;
    const double square = east * east + north * north;
    if (row.distance) {
        const double computed = std::sqrt(square);
        return {{-east / computed, -north / computed, 0.0}, row.observed - computed};
    }
    const double computed = toDegrees(std::atan2(east, north)) - at.orientation;
    return {{-north / square, east / square, -1.0}, toRadians(wrapped(row.observed - computed))};
}

/// The normal equations of the rows at a position.
struct Normals {
    Eigen::Matrix3d matrix = Eigen::Matrix3d::Zero();
    Vector3 right = Vector3::Zero();
};

Normals normalsAt(const std::vector<Row>& rows, const Position& at)
{
    Normals normals;
    for (const Row& row : rows) {
        const Linearised l = linearise(row, at);
        normals.matrix.noalias() += row.weight * l.design * l.design.transpose();
        normals.right += row.weight * l.misclosure * l.design;
    }
    return normals;
}

} // namespace

void CResection::AddObservation(const QString& name, const Pnt& point, const Shot& shot)
{
    m_observations.push_back(
        {.name = name, .point = point, .shot = shot, .isReference = m_observations.empty()});
}

std::vector<QString> CResection::usedPointNames() const
{
    std::vector<QString> names;
    for (const ResectionObs& obs : m_observations)
        if ((obs.useHorizontal || obs.useVertical) && std::ranges::find(names, obs.name) == names.end())
            names.push_back(obs.name);
    return names;
}

const ResectionObs* CResection::GetReference() const
{
    const auto found = std::ranges::find(m_observations, true, &ResectionObs::isReference);
    return found == m_observations.end() ? nullptr : &*found;
}

void CResection::ClearReferenceFlags()
{
    for (ResectionObs& obs : m_observations)
        obs.isReference = false;
}

void CResection::ResetGridRows()
{
    for (ResectionObs& obs : m_observations)
        obs.gridRow = -1;
}

bool CResection::LeastSquaresResection(const Settings& settings)
{
    Observations used;
    used.reserve(m_observations.size());
    for (const ResectionObs& obs : m_observations)
        if (obs.useHorizontal)
            used.push_back(&obs);
    Observations distances;
    distances.reserve(used.size());
    std::ranges::copy_if(used, std::back_inserter(distances),
                         [](const auto* obs) { return hasDistance(*obs); });
    if (used.empty() || distances.size() + used.size() - 1 < 3) {
        m_outcome = ResectionOutcome::TooFewObservations;
        return false;
    }
    const ResectionObs& reference = *used.front();

    bool onlyDangerous = false;
    std::optional<Coord2> start =
        distances.size() >= 2 ? twoPointStart(used, settings.scale) : threePointStart(used, onlyDangerous);
    if (!start) {
        m_outcome = onlyDangerous ? ResectionOutcome::DangerCircle : ResectionOutcome::NoStart;
        return false;
    }

    std::vector<Reduced> reduced(m_observations.size());
    const auto indexOf = [&](const ResectionObs& obs) {
        return static_cast<std::size_t>(&obs - m_observations.data());
    };
    for (const ResectionObs& obs : m_observations) {
        Reduced& r = reduced[indexOf(obs)];
        r.reading = faceOneReading(obs.shot);
        if (hasDistance(obs)) {
            // The horizontal distance takes the grid scale; the height of the target above the telescope
            // does not, the scale being a plan quantity.
            const SineCosine zenith = sinCosDeg(obs.shot.zenith);
            r.horizontal = std::abs(settings.scale * obs.shot.slope * zenith.sine);
            r.vertical = obs.shot.slope * zenith.cosine;
        }
    }

    // Every direction in use, the reference's too, is a reading of a circle whose orientation is one more
    // unknown: directions taken as differences to one of them would share its error.
    std::vector<Row> rows;
    rows.reserve(distances.size() + used.size());
    const double distanceWeight = 1.0 / (settings.distanceSigma * settings.distanceSigma);
    const double directionWeight = 1.0 / std::pow(toRadians(kMinuteOfArc), 2.0);
    for (const ResectionObs* obs : distances)
        rows.push_back({obs, true, reduced[indexOf(*obs)].horizontal, distanceWeight});
    for (const ResectionObs* obs : used)
        rows.push_back({obs, false, reduced[indexOf(*obs)].reading, directionWeight});
    const double referenceReading = reduced[indexOf(reference)].reading;

    Position at{*start, azimuthFrom(*start, reference.point) - referenceReading};
    bool converged = false;
    for (int step = 0; step < kMaxIterations && !converged; ++step) {
        const Normals normals = normalsAt(rows, at);
        const Eigen::FullPivLU<Eigen::Matrix3d> lu(normals.matrix);
        if (!lu.isInvertible() || lu.rcond() < kSingular) {
            m_outcome = ResectionOutcome::Singular;
            return false;
        }
        const Vector3 shift = lu.solve(normals.right);
        at.station.east += shift(0);
        at.station.north += shift(1);
        at.orientation += toDegrees(shift(2));
        converged = std::abs(shift(0)) < kConverged && std::abs(shift(1)) < kConverged;
    }
    if (!converged) {
        m_outcome = ResectionOutcome::NoConvergence;
        return false;
    }
    const Coord2 station = at.station;

    m_station = Pnt::at(station, kUndefined);
    double heightSum = 0.0;
    int heights = 0;
    for (const ResectionObs& obs : m_observations) {
        if (obs.useVertical && hasDistance(obs) && defined(obs.point.elev)) {
            heightSum +=
                obs.point.elev - reduced[indexOf(obs)].vertical + obs.shot.targetHeight - instrumentHeight;
            ++heights;
        }
    }
    if (heights > 0)
        m_station.elev = heightSum / heights;

    // Directions as angles from the reference's, observed less computed, wrapped into the half circle either
    // side so that a repeat of the reference does not read a full turn. Distances and heights are observed
    // less computed as well, as the backsight check gives them.
    const double referenceAzimuth = azimuthFrom(station, reference.point);
    for (ResectionObs& obs : m_observations) {
        const Reduced& r = reduced[indexOf(obs)];
        obs.residualDirection =
            &obs == &reference
                ? kUndefined
                : difazm(azimuthFrom(station, obs.point) - referenceAzimuth, r.reading - referenceReading);
        obs.residualDistance = kUndefined;
        obs.residualHeight = kUndefined;
        if (!hasDistance(obs))
            continue;
        const double east = obs.point.east - station.east;
        const double north = obs.point.north - station.north;
        obs.residualDistance = r.horizontal - std::sqrt(east * east + north * north);
        if (defined(obs.point.elev, m_station.elev))
            obs.residualHeight =
                (r.vertical - obs.shot.targetHeight + instrumentHeight) - (obs.point.elev - m_station.elev);
    }
    // The standard errors: the cofactors of the adjusted position scaled by the variance of unit weight,
    // which the rows' own residuals give.
    const Normals normals = normalsAt(rows, at);
    double squares = 0.0;
    for (const Row& row : rows) {
        const double residual = linearise(row, at).misclosure;
        squares += row.weight * residual * residual;
    }
    const double variance = squares / double(rows.size() - kUnknowns);
    const Eigen::Matrix3d cofactors = normals.matrix.inverse();
    m_sigmaEast = std::sqrt(cofactors(0, 0) * variance);
    m_sigmaNorth = std::sqrt(cofactors(1, 1) * variance);
    m_outcome = ResectionOutcome::Solved;
    return true;
}
