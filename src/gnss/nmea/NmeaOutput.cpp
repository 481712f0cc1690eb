/*
 * Picks the nearest rate by comparing logarithms of interval ratios.
 */
#include "gnss/nmea/NmeaOutput.h"

#include <cmath>

int nearestNmeaRate(std::chrono::milliseconds interval)
{
    int best = kNmeaRates.front().bit;
    double closest = INFINITY;
    // Zero or a negative interval counts as 1 ms, as the logarithm needs a positive number.
    const double ms = std::max<double>(1.0, double(interval.count()));
    for (const NmeaRate& rate : kNmeaRates) {
        const double apart = std::abs(std::log(ms / double(rate.interval.count())));
        if (apart < closest) {
            closest = apart;
            best = rate.bit;
        }
    }
    return best;
}
