#pragma once

#include "coord/Geodesy.h"

#include <optional>

/// A base position typed in may lie at most this far from where the receiver finds itself, metres.
inline constexpr double kBaseFarthest = 900.0;

/// The straight-line distance through the earth between two positions, metres.
[[nodiscard]] double geocentricDistance(const GeoPos& a, const GeoPos& b);

/// The distance from the receiver's own position to the base position typed in, when it is farther than
/// kBaseFarthest; nothing when the base position may be used.
[[nodiscard]] std::optional<double> baseTooFar(const GeoPos& entered, const GeoPos& receiver);

/// The unweighted mean of the autonomous positions of a base being set up. Longitudes are taken as the
/// nearest turn to the first one's, so that a base on the 180th meridian averages there and not near 0;
/// the mean is given in (-180, 180].
class BaseAverage {
public:
    void add(const GeoPos& position);
    void reset() { *this = {}; }
    [[nodiscard]] int count() const { return m_count; }
    /// Nothing before the first position.
    [[nodiscard]] std::optional<GeoPos> mean() const;

private:
    int m_count = 0;
    double m_firstLongitude = 0;
    double m_latitude = 0;
    double m_longitude = 0;
    double m_height = 0;
};
