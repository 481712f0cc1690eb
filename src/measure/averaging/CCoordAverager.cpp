/*
 * Turns the observations of one set into a mean, a geodetic mean, a spread and the offset of a
 * single observation from the mean. The free functions read the set through its const interface
 * and write only to their output arguments, so they can be run again after each change to the set.
 * The mean has to be formed first, because the spread and the offset are measured from it.
 * Excluded observations and those without a plan position are passed over throughout.
 */
#include "measure/averaging/CCoordAverager.h"

#include "platform/geometry/Cogo.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kZero = 1e-12;

// Written as a negation so that a NaN, which compares false both ways, counts as zero too. Callers
// divide by the value once this returns false.
bool isZero(double value)
{
    return !(value < -kZero || value > kZero);
}

} // namespace

// The pointer leads into the vector, so it holds only until an observation is added or the set is
// cleared.
const AveragedObservation* CCoordAverager::GetObservation(int index) const
{
    return index >= 0 && index < GetObservationCount() ? &m_observations[index] : nullptr;
}

bool CCoordAverager::IsObservationUsed(int index) const
{
    const AveragedObservation* observation = GetObservation(index);
    return observation && observation->used;
}

void CCoordAverager::SetObservationUsed(int index, bool used)
{
    if (index >= 0 && index < GetObservationCount())
        m_observations[index].used = used;
}

// The match is exact, without a tolerance, and looks at the position alone. When one is found, the
// kept entry stays as it is, including its `used` flag, and the rest of the new observation is
// dropped. The reference is good only until the next observation is added.
AveragedObservation& CCoordAverager::FindOrAddObservation(const AveragedObservation& observation)
{
    const auto same = std::ranges::find_if(m_observations, [&](const AveragedObservation& kept) {
        return kept.position.north == observation.position.north &&
               kept.position.east == observation.position.east &&
               kept.position.elev == observation.position.elev;
    });
    if (same != m_observations.end())
        return *same;
    return m_observations.emplace_back(observation);
}

// Excluded observations count here as well, so leaving out a total station shot does not make
// weighting available. An empty set gives true.
bool CCoordAverager::allGnss() const
{
    return std::ranges::all_of(
        m_observations, [](const AveragedObservation& o) { return o.method == ObservationMethod::Gnss; });
}

bool CCoordAverager::GetWeightingMode() const
{
    // The user's choice stays in m_weighted while an observation of another kind blocks it.
    return m_weighted && allGnss();
}

int ComputeMeanCoordinates(const CCoordAverager& set, Pnt& mean, const QString& name)
{
    mean = Pnt{.name = name};
    double north = 0, east = 0, elev = 0;
    // Elevation has its own count because a point may have a plan position only. With elevations
    // 10 and undefined, planCount is 2 and elevCount 1, and the mean elevation is 10, not 5.
    int planCount = 0, elevCount = 0;
    for (const AveragedObservation& o : set.observations()) {
        if (!o.used || !o.position.IsDefined())
            continue;
        north += o.position.north;
        east += o.position.east;
        ++planCount;
        if (defined(o.position.elev)) {
            elev += o.position.elev;
            ++elevCount;
        }
    }
    if (planCount == 0)
        return 0;
    mean.north = north / planCount;
    mean.east = east / planCount;
    if (elevCount > 0)
        mean.elev = elev / elevCount;
    return planCount;
}

// Weights are 1/sigma, not 1/sigma squared. Norths 100.00 and 100.03 with sigmas 0.01 and 0.02 get
// weights 100 and 50, which gives 15001.5 / 150 = 100.01.
int ComputeAveragedCoordinates(const CCoordAverager& set, Pnt& mean)
{
    // The name is saved first because the reset on the next line would lose it; coordinates left
    // from an earlier call are cleared even when 0 is returned.
    const QString name = mean.name;
    mean = Pnt{.name = name};
    double sumNorth = 0, sumEast = 0, sumElev = 0;
    double north = 0, east = 0, elev = 0;
    int count = 0;
    for (const AveragedObservation& o : set.observations()) {
        const GnssQuality& q = o.quality;
        if (!o.used || !o.position.IsDefined() || isZero(q.sigmaNorth) || isZero(q.sigmaEast) ||
            isZero(q.sigmaHeight))
            continue;
        sumNorth += 1 / q.sigmaNorth;
        sumEast += 1 / q.sigmaEast;
        north += o.position.north / q.sigmaNorth;
        east += o.position.east / q.sigmaEast;
        if (defined(o.position.elev)) {
            sumElev += 1 / q.sigmaHeight;
            elev += o.position.elev / q.sigmaHeight;
        }
        ++count;
    }
    if (count == 0 || isZero(sumNorth) || isZero(sumEast))
        return 0;
    mean.north = north / sumNorth;
    mean.east = east / sumEast;
    // The sum stays zero when no observation that entered has an elevation; the mean then keeps
    // its plan position without one.
    if (!isZero(sumElev))
        mean.elev = elev / sumElev;
    return count;
}

std::optional<PointGeodetic> ComputeMeanGeodetic(const CCoordAverager& set, bool weighted)
{
    double sumNorth = 0, sumEast = 0, sumHeight = 0;
    double latitude = 0, longitude = 0, height = 0, firstLongitude = 0;
    int count = 0;
    for (const AveragedObservation& o : set.observations()) {
        if (!o.used || !o.position.IsDefined())
            continue;
        const GnssQuality& q = o.quality;
        // The grid mean leaves these out of a weighted mean; so does this one.
        if (weighted && (isZero(q.sigmaNorth) || isZero(q.sigmaEast) || isZero(q.sigmaHeight)))
            continue;
        // One missing value gives up the whole mean instead of skipping the observation. The check
        // comes after the weighted filter, so an observation that has no part in the weighted grid
        // mean needs no geodetic position.
        if (!o.geodetic || !defined(o.geodetic->latitude) || !defined(o.geodetic->longitude) ||
            !defined(o.geodetic->height))
            return std::nullopt;
        // A set lies within centimetres: longitudes either side of 180 degrees are taken on the first one's
        // side.
        double lon = o.geodetic->longitude;
        // Without this, 179.9 and -179.7 would average to 0.1, on the other side of the earth. The
        // second becomes 180.3 and the mean 180.1, which is brought back to -179.9 after the loop.
        if (count > 0 && lon - firstLongitude > 180)
            lon -= 360;
        else if (count > 0 && lon - firstLongitude < -180)
            lon += 360;
        if (count == 0)
            firstLongitude = lon;
        const double wNorth = weighted ? 1 / q.sigmaNorth : 1;
        const double wEast = weighted ? 1 / q.sigmaEast : 1;
        const double wHeight = weighted ? 1 / q.sigmaHeight : 1;
        // Latitude runs along north and longitude along east, so each takes the weight of that
        // axis.
        latitude += o.geodetic->latitude * wNorth;
        longitude += lon * wEast;
        height += o.geodetic->height * wHeight;
        sumNorth += wNorth;
        sumEast += wEast;
        sumHeight += wHeight;
        ++count;
    }
    if (count == 0 || isZero(sumNorth) || isZero(sumEast) || isZero(sumHeight))
        return std::nullopt;
    // Brings the result back into the range above -180 up to and including 180.
    double meanLongitude = longitude / sumEast;
    if (meanLongitude > 180)
        meanLongitude -= 360;
    else if (meanLongitude <= -180)
        meanLongitude += 360;
    return PointGeodetic{
        .latitude = latitude / sumNorth, .longitude = meanLongitude, .height = height / sumHeight};
}

int ComputeStdDeviations(const CCoordAverager& set, const Pnt& mean, double& north, double& east,
                         double& height)
{
    north = east = height = kUndefined;
    double sumNorth = 0, sumEast = 0, sumElev = 0;
    int count = 0, elevCount = 0;
    for (const AveragedObservation& o : set.observations()) {
        if (!o.used || !o.position.IsDefined())
            continue;
        sumNorth += std::pow(o.position.north - mean.north, 2);
        sumEast += std::pow(o.position.east - mean.east, 2);
        ++count;
        // An elevation enters only if the mean has one too, so height stays undefined for a mean
        // in plan only.
        if (defined(o.position.elev, mean.elev)) {
            sumElev += std::pow(o.position.elev - mean.elev, 2);
            ++elevCount;
        }
    }
    if (count > 0 && mean.IsDefined()) {
        north = std::sqrt(sumNorth / count);
        east = std::sqrt(sumEast / count);
    }
    if (elevCount > 0)
        height = std::sqrt(sumElev / elevCount);
    return mean.IsDefined() ? count : 0;
}

bool ComputeObservationDelta(const CCoordAverager& set, const Pnt& mean, int index, double& distance,
                             double& heightDifference)
{
    distance = heightDifference = kUndefined;
    const AveragedObservation* o = set.GetObservation(index);
    if (!mean.IsDefined() || !o || !o->used || !o->position.IsDefined())
        return false;
    distance = dist(mean, o->position);
    // A positive difference means that the observation lies below the mean: mean 10.00 and
    // observation 9.98 give 0.02. The function still returns true when only the elevations are
    // missing.
    if (defined(mean.elev, o->position.elev))
        heightDifference = mean.elev - o->position.elev;
    return true;
}
