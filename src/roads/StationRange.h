#pragma once

#include "platform/base/Defined.h"
#include "platform/geometry/Tolerance.h"

#include <algorithm>

/// Moves a station by `delta`; an undefined one stays undefined.
inline void shiftStation(double& station, double delta)
{
    if (defined(station))
        station += delta;
}

/// A stretch of road in internal stations, both ends included. An undefined end leaves it open on that side.
struct StationRange {
    double staStart = kUndefined;
    double staEnd = kUndefined;

    [[nodiscard]] bool covers(double station) const
    {
        return (!defined(staStart) || DblGreaterEqual(station, staStart)) &&
               (!defined(staEnd) || DblLessEqual(station, staEnd));
    }

    /// How far through the stretch a station lies, from 0 to 1; 0 in a stretch that is open or has no length.
    [[nodiscard]] double fractionAt(double station) const
    {
        if (!defined(staStart, staEnd) || DblLessEqual(staEnd, staStart))
            return 0.0;
        return std::clamp((station - staStart) / (staEnd - staStart), 0.0, 1.0);
    }

    void shiftRange(double delta)
    {
        shiftStation(staStart, delta);
        shiftStation(staEnd, delta);
    }
};
