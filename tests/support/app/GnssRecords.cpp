/*
 * Builds GNSS records with fixed values for tests; the second function takes the measured position
 * from the first and adds the baseline and the base station.
 */
#include "support/app/GnssRecords.h"

GnssPointRecord gnssRecordAt(const Pnt& point, double latitude, double longitude, double height)
{
    GnssPointRecord gnss;
    gnss.point = point;
    gnss.epoch = {.timeOfDay = 120018,
                  .latitude = latitude,
                  .longitude = longitude,
                  .height = height,
                  .sigmaNorth = 0.01,
                  .sigmaEast = 0.01,
                  .sigmaVertical = 0.02,
                  .solutionMode = 4};
    return gnss;
}

GnssPointRecord fixedOnTheBaseAt49N117W(const Pnt& rover)
{
    // West longitudes are negative. The rover lies 0.001 degree north and 0.001 degree west of the
    // base, and 1 m higher.
    GnssPointRecord gnss = gnssRecordAt(rover, 49.001, -117.001, 101);
    gnss.baseline = {10, -20, 30};
    gnss.realTime = GnssPointRecord::RealTime{
        .solution = QStringLiteral("Fixed"),
        .reference = GnssPointRecord::Reference{
            .id = QStringLiteral("BASE"), .latitude = 49, .longitude = -117, .height = 100}};
    return gnss;
}
