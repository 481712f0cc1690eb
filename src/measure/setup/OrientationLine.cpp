/*
 * Finds how far a ray from the station runs before it leaves the map's plan extents.
 */
#include "measure/setup/OrientationLine.h"

#include "platform/geometry/Angles.h"

#include <algorithm>
#include <limits>

double orientationLineLength(Coord2 station, double azimuth, const std::optional<PlanBox>& contents,
                             double shortest)
{
    if (!contents)
        return shortest;
    const PlanBox& box = *contents;
    const bool inside = station.east > box.minEast && station.east < box.maxEast &&
                        station.north > box.minNorth && station.north < box.maxNorth;
    // A station on the border counts as outside.
    if (!inside)
        return shortest;
    // Along the ray, the first of the box's sides that it leaves through.
    const double east = sinDeg(azimuth);
    // Azimuths run clockwise from north, so the sine gives east and the cosine north.
    const double north = cosDeg(azimuth);
    double reach = std::numeric_limits<double>::infinity();
    // Each quotient is positive, as the signs of its two parts agree. From east 30 in a box from 0
    // to 100, azimuth 90 gives 70 and azimuth 270 gives -30 / -1 = 30.
    if (east > 0)
        reach = std::min(reach, (box.maxEast - station.east) / east);
    if (east < 0)
        reach = std::min(reach, (box.minEast - station.east) / east);
    if (north > 0)
        reach = std::min(reach, (box.maxNorth - station.north) / north);
    if (north < 0)
        reach = std::min(reach, (box.minNorth - station.north) / north);
    return std::max(shortest, reach);
}
