#pragma once

#include "services/JournalRecords.h"

/// `point` measured by a receiver at 12:00:18 at the given geodetic position, with a fixed solution and
/// sigmas of 0.01 in plan and 0.02 in height.
[[nodiscard]] GnssPointRecord gnssRecordAt(const Pnt& point, double latitude, double longitude,
                                           double height);

/// `rover` measured at 49.001 N, 117.001 W, 101 m, fixed on the base "BASE" at 49 N, 117 W, 100 m, with the
/// baseline 10, -20, 30 m as the receiver gives it.
[[nodiscard]] GnssPointRecord fixedOnTheBaseAt49N117W(const Pnt& rover);
