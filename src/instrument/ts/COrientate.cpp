/*
 * Turns instrument readings into coordinates by way of one angle, the correction that is added to
 * a circle reading. The points are kept by name and looked up at each use, so the azimuth between
 * them follows their present places; the stored azimuth serves when either is missing. From that
 * azimuth and the backsight reading comes the correction, which `reduce` adds to a shot's reading
 * before it lays off the distance from the station. All three flags must be set before `reduce`
 * gives a point.
 */
#include "instrument/ts/COrientate.h"

#include "platform/geometry/Angles.h"
#include "platform/geometry/Cogo.h"
#include "services/PointStoreBase.h"
#include "services/ProgramSettings.h"
#include "ui/units/CSurveyUtility.h"

#include <bit>

namespace {

constexpr double kEarthRadiusMetres = 6'370'000;
constexpr double kRefractionCoefficient = 0.14;

std::optional<Pnt> storedPoint(const QString& name)
{
    // No store and an empty name both give an empty result, so callers need a single check.
    const auto* store = PointStoreBase::find();
    return store && !name.isEmpty() ? store->GetPointCoords(name) : std::nullopt;
}

bool isInUse(const QString& own, const QString& name)
{
    return !own.isEmpty() && own == name && IsTotalStation(ProgramSettings::instance().instrumentType);
}

} // namespace

void COrientate::Reset()
{
    // The azimuth, the backsight shot and the instrument height keep their values; the cleared
    // flags stop `reduce` from using them.
    occupiedName.clear();
    backsightName.clear();
    occupiedSet = backsightSet = orientationSet = false;
}

void COrientate::SetOccupiedPoint(const QString& name)
{
    // An unknown name clears the former one instead of leaving it, and `occupiedSet` is not
    // touched here.
    occupiedName = storedPoint(name) ? name : QString();
}

void COrientate::SetBacksightPoint(const QString& name)
{
    backsightName = storedPoint(name) ? name : QString();
}

std::optional<Pnt> COrientate::GetOccupiedPnt() const
{
    return storedPoint(occupiedName);
}

std::optional<Pnt> COrientate::GetBacksightPnt() const
{
    return storedPoint(backsightName);
}

bool COrientate::IsOccupiedPoint(const QString& name) const
{
    return isInUse(occupiedName, name);
}

bool COrientate::IsBacksightPoint(const QString& name) const
{
    return isInUse(backsightName, name);
}

double COrientate::currentBacksightAzimuth() const
{
    return backsightAzimuthFrom(GetOccupiedPnt());
}

double COrientate::backsightAzimuthFrom(const std::optional<Pnt>& station) const
{
    const auto backsight = GetBacksightPnt();
    // The azimuth from coordinates is converted to the project's way of counting; the stored one
    // is already counted that way and is returned as it is.
    return station && backsight ? GetUtility().ApplyAngleDirection(azimuthBetween(*station, *backsight))
                                : backsightAzimuth;
}

double COrientate::azimuthBetween(Coord2 station, Coord2 backsight) const
{
    // Bits are compared rather than numbers, so a NaN coordinate matches itself, which it would
    // not under ==. The project's way of counting is applied by the caller, outside the cache, so
    // a change of it leaves the entry valid.
    const std::array places{std::bit_cast<quint64>(station.north), std::bit_cast<quint64>(station.east),
                            std::bit_cast<quint64>(backsight.north), std::bit_cast<quint64>(backsight.east)};
    if (!m_knownAzimuth.known || m_knownAzimuth.places != places)
        m_knownAzimuth = {.places = places, .azimuth = azm(station, backsight), .known = true};
    return m_knownAzimuth.azimuth;
}

double COrientate::GetOrientationCorrection() const
{
    return correctionFrom(GetOccupiedPnt());
}

double COrientate::GetNorthCorrection() const
{
    const double correction = GetOrientationCorrection();
    return defined(correction) ? normang(GetUtility().ApplyAngleDirection(correction)) : kUndefined;
}

double COrientate::correctionFrom(const std::optional<Pnt>& station) const
{
    const double azimuth = backsightAzimuthFrom(station);
    if (!defined(azimuth, backsightShot.horizontal))
        return kUndefined;
    // With the backsight at 90 and a face-one reading of 350, 90 - 350 = -260 becomes 100. In face
    // two the same sight reads 170, and 90 - 170 + 180 gives 100 again.
    return normang(azimuth - backsightShot.horizontal + (backsightShot.isFaceTwo() ? kHalfCircle : 0));
}

bool COrientate::IsOriented(bool strict) const
{
    return occupiedSet && orientationSet && (backsightSet || !strict) && GetOccupiedPnt();
}

std::optional<Pnt> COrientate::reduce(const Shot& shot) const
{
    // The station is looked up once: a replay reduces thousands of shots.
    const auto station = GetOccupiedPnt();
    const double correction = correctionFrom(station);
    if (!occupiedSet || !orientationSet || !backsightSet || !station || !station->IsDefined() ||
        !shot.IsDefined() || !defined(correction))
        return std::nullopt;

    // In face two the horizontal distance is negative, which turns the direction round.
    const CSurveyUtility& units = GetUtility();
    const SineCosine zenith = sinCosDeg(shot.zenith);
    const double level = shot.slope * zenith.sine;
    const double rise = shot.slope * zenith.cosine;
    // Half the angle that the shot spans at the earth's centre, in radians. For 1000 m it is 1000
    // / 12,740,000, which raises the elevation below by 0.86 * 0.0785, about 0.068 m. The radius
    // is converted because the distances are in project units.
    const double bend =
        units.project.curvatureRefraction ? level / (2 * units.fromMetres(kEarthRadiusMetres)) : 0;
    const double grid = (level - (2 - kRefractionCoefficient) * bend * rise) * units.project.scaleFactor;
    const SineCosine azimuth = sinCosDeg(units.ApplyAngleDirection(correction + shot.horizontal));

    Pnt point{.north = station->north + grid * azimuth.cosine, .east = station->east + grid * azimuth.sine};
    if (defined(station->elev, instrumentHeight, shot.targetHeight))
        point.elev = station->elev + instrumentHeight + rise + (1 - kRefractionCoefficient) * bend * level -
                     shot.targetHeight;
    return point;
}
