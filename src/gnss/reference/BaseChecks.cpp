/*
 * Measures how far an entered base position lies from the receiver's own, and averages positions
 * across the 180th meridian.
 */
#include "gnss/reference/BaseChecks.h"

#include "platform/geometry/Angles.h"

#include <cmath>

double geocentricDistance(const GeoPos& a, const GeoPos& b)
{
    // Earth-centred coordinates have no jump at the 180th meridian, so longitudes need no
    // adjusting here.
    const Ecef p = GeodeticToGeocentric(a);
    const Ecef q = GeodeticToGeocentric(b);
    return std::hypot(p.x - q.x, p.y - q.y, p.z - q.z);
}

std::optional<double> baseTooFar(const GeoPos& entered, const GeoPos& receiver)
{
    const double distance = geocentricDistance(entered, receiver);
    // Exactly 900 m is still accepted.
    return distance > kBaseFarthest ? std::optional(distance) : std::nullopt;
}

void BaseAverage::add(const GeoPos& position)
{
    if (m_count == 0)
        m_firstLongitude = position.longitude;
    // Brought to within half a turn of the first longitude: after 179, a longitude of -177 is
    // summed as 183.
    double longitude = position.longitude;
    while (longitude - m_firstLongitude > kHalfCircle)
        longitude -= kFullCircle;
    while (longitude - m_firstLongitude <= -kHalfCircle)
        longitude += kFullCircle;
    ++m_count;
    m_latitude += position.latitude;
    m_longitude += longitude;
    m_height += position.height;
}

std::optional<GeoPos> BaseAverage::mean() const
{
    if (m_count == 0)
        return std::nullopt;
    // The sum may have run past the meridian: 179 and 183 average to 181, which is given as -179.
    double longitude = m_longitude / m_count;
    if (longitude > kHalfCircle)
        longitude -= kFullCircle;
    else if (longitude <= -kHalfCircle)
        longitude += kFullCircle;
    return GeoPos{m_latitude / m_count, longitude, m_height / m_count};
}
