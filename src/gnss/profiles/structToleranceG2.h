#pragma once

#include "services/G2DataStatistics.h"

#include <QString>

/// When post-processing occupation timing runs.
enum class PPUsage { Always = 0, AutoStart = 1, ManualStart = 2 };

/// One tolerance mode: the limits a measured GNSS point must meet before it may be stored.
struct structToleranceG2 {
    QString Description;
    bool RealTime = true;        ///< the real-time limits apply
    int Observations = 5;        ///< epochs to observe for a point
    int Solution = 2;            ///< the least solution class, one bit of namespace Solution
    int SVComputed = 5;          ///< least number of satellites used
    int SVElevation = 10;        ///< elevation mask, degrees
    double PDOP = 4.0;           ///< largest PDOP
    double StdDevHorz = 5.0;     ///< largest horizontal standard deviation, metres
    double StdDevVert = 5.0;     ///< largest vertical standard deviation, metres
    double CorrectionAge = 5.0;  ///< largest correction age, seconds
    bool PostProcess = false;    ///< the post-processing occupation times apply
    int PPUsage = 0;             ///< an enum PPUsage
    int PPTime4SV = 30;          ///< minutes of occupation with fewer than 5 satellites
    int PPTime5SV = 25;          ///< with 5
    int PPTime6SV = 20;          ///< with 6
    int PPTime7SV = 15;          ///< with 7
    int PPTime8SV = 10;          ///< with 8 or more
    bool AutoStatistics = false; ///< press Store by itself once the limits are met
    bool AutoStore = false;      ///< store without the point dialog
    bool Override = false;       ///< the user may store although a limit is not met

    bool operator==(const structToleranceG2&) const = default;
};
