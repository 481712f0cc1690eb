#include "platform/geometry/Angles.h"

#include <cmath>

namespace {

/// The sine of `degrees` plus a number of quarter turns. Whole quarter turns are taken out before the
/// conversion to radians, which would blur them.
double shiftedSine(double degrees, int quarterTurns)
{
    int quadrant = 0;
    const double rest = toRadians(std::remquo(degrees, kRightAngle, &quadrant));
    // Adding zero turns -0.0 into 0.0.
    switch ((quadrant + quarterTurns) & 3) {
    case 0: return std::sin(rest) + 0.0;
    case 1: return std::cos(rest);
    case 2: return -std::sin(rest) + 0.0;
    default: return -std::cos(rest);
    }
}

} // namespace

double sinDeg(double degrees)
{
    return shiftedSine(degrees, 0);
}

double cosDeg(double degrees)
{
    return shiftedSine(degrees, 1);
}

SineCosine sinCosDeg(double degrees)
{
    int quadrant = 0;
    const double rest = toRadians(std::remquo(degrees, kRightAngle, &quadrant));
    const double sine = std::sin(rest);
    const double cosine = std::cos(rest);
    switch (quadrant & 3) {
    case 0: return {sine + 0.0, cosine};
    case 1: return {cosine, -sine + 0.0};
    case 2: return {-sine + 0.0, -cosine};
    default: return {-cosine, sine + 0.0};
    }
}

double normang(double angle)
{
    if (!defined(angle))
        return kUndefined;
    double result = std::fmod(angle, kFullCircle);
    if (result <= 0.0)
        result += kFullCircle;
    return result < kFullCircle ? result : 0.0;
}

double rvrs_azm(double azimuth)
{
    return defined(azimuth) ? normang(azimuth + kHalfCircle) : kUndefined;
}

double difazm(double a, double b)
{
    // Within a turn either side of zero the difference lies within two turns of its place, which a step or
    // two of whole turns reaches exactly, as the remainder would, and sooner.
    if (std::abs(a) < kFullCircle && std::abs(b) < kFullCircle) {
        double difference = b - a;
        if (difference > kHalfCircle)
            difference -= kFullCircle;
        if (difference > kHalfCircle)
            difference -= kFullCircle;
        if (difference <= -kHalfCircle)
            difference += kFullCircle;
        if (difference <= -kHalfCircle)
            difference += kFullCircle;
        return difference + 0.0;
    }
    if (!defined(a, b))
        return kUndefined;
    const double difference = std::remainder(b - a, kFullCircle) + 0.0;
    return difference == -kHalfCircle ? kHalfCircle : difference;
}

double sweepAngle(double a, double b, Turn turn)
{
    return defined(a, b) ? normang((b - a) * turnSign(turn)) : kUndefined;
}

double ddms2d(double packed)
{
    constexpr double kLargest = 1e8;
    if (!defined(packed) || std::abs(packed) > kLargest)
        return kUndefined;

    // The digits are taken apart as an integer: as a double, 10.3 is 10.2999..., which would read 29'99.9".
    constexpr long long kPerSecond = 1'000'000;
    constexpr long long kPerMinute = 100 * kPerSecond;
    constexpr long long kPerDegree = 100 * kPerMinute;
    const long long digits = std::llround(std::abs(packed) * kPerDegree);
    const auto degrees = static_cast<double>(digits / kPerDegree);
    const auto minutes = static_cast<double>(digits % kPerDegree / kPerMinute);
    const double seconds = static_cast<double>(digits % kPerMinute) / kPerSecond;
    return std::copysign(degrees + minutes / 60.0 + seconds / 3600.0, packed);
}

Coord2 unitVector(double azimuth)
{
    // One reduction of the angle serves both: the same values as cosDeg and sinDeg.
    const auto [sine, cosine] = sinCosDeg(azimuth);
    return {cosine, sine};
}

double azimuthOf(Coord2 vector)
{
    if (vector.north == 0.0 && vector.east == 0.0)
        return 0.0;
    return normang(toDegrees(std::atan2(vector.east, vector.north)));
}
