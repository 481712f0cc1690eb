#include "gnss/data/G2DataPosition.h"

#include "coord/Geodesy.h"

#include <cmath>
#include <numbers>

void G2DataPosition::SetTime(const QDateTime& when, TimeBase base, int leap)
{
    timeBase = base;
    leapSeconds = base == TimeBase::Gps ? leap : 0;
    time = when.addSecs(-leapSeconds);
}

namespace {

constexpr double kRadians = std::numbers::pi / 180.0;

} // namespace

double G2DataPosition::GetTiltDirection() const
{
    const double direction = 360.0 - std::atan2(tilt.tiltX, tilt.tiltY) / kRadians;
    return std::fmod(direction, 360.0);
}

bool G2DataPosition::ApplyTiltCorrection(bool apply, double heightOffset)
{
    if (!apply || !tilt.tiltValid || !tilt.headingValid || tilt.tiltApplied || !antennaHeightApplied)
        return false;
    const double pole = *antennaHeightApplied;
    // The pole leans by the angle whose cosine is the product of the two axes' cosines.
    const double lean = std::acos(std::cos(tilt.tiltX * kRadians) * std::cos(tilt.tiltY * kRadians));
    const double azimuth = (tilt.heading + GetTiltDirection()) * kRadians;
    // From the antenna down the pole to its tip.
    const GeoPos antenna{geodetic.latitude, geodetic.longitude, geodetic.height + pole};
    const LocalOffset down{-pole * std::sin(lean) * std::sin(azimuth),
                           -pole * std::sin(lean) * std::cos(azimuth), -pole * std::cos(lean)};
    const GeoPos tip = ApplyLocalOffset(antenna, down);
    geodetic.latitude = tip.latitude;
    geodetic.longitude = tip.longitude;
    geodetic.height = tip.height + heightOffset;
    tilt.tiltApplied = true;
    return true;
}
