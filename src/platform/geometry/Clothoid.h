#pragma once

#include "platform/geometry/Angles.h"
#include "platform/geometry/StationOffset.h"

#include <limits>
#include <optional>
#include <vector>

/// The radius of a straight line.
inline constexpr double kInfiniteRadius = std::numeric_limits<double>::infinity();

/// A transition spiral whose curvature changes linearly along its length: into a curve, out of one, or
/// between two radii. Station 0 is its start; beyond either end it continues as the line or circle that it
/// has there.
class Clothoid {
public:
    /// Nothing unless the length and both radii are positive, at least one radius is finite, and the spiral
    /// turns by no more than a full circle.
    [[nodiscard]] static std::optional<Clothoid> create(Coord2 start, double direction, double length,
                                                        double radiusStart, double radiusEnd, Turn turn);

    [[nodiscard]] double length() const { return m_length; }
    /// The spiral angle: by how many degrees the direction changes, positive for either hand.
    [[nodiscard]] double theta() const;
    /// The parameter A, whose square is the length per change of curvature; undefined between equal radii.
    [[nodiscard]] double constant() const;
    /// Where the end tangents meet; undefined when the spiral turns by half a circle or more.
    [[nodiscard]] Coord2 pi() const;

    /// The position at a station and an offset to the right; undefined when either is.
    [[nodiscard]] Coord2 pointAt(double station, double offset = 0.0) const;
    /// Azimuth of the tangent at a station.
    [[nodiscard]] double directionAt(double station) const;

    /// The nearest perpendicular foot between the ends, or no more than `tolerance` beyond them.
    [[nodiscard]] std::optional<StationOffset> project(Coord2 position, double tolerance) const;

    /// Where the infinite line through `point` along `azimuth` crosses between the ends.
    [[nodiscard]] std::vector<Coord2> crossings(Coord2 point, double azimuth) const;

private:
    Clothoid() = default;
    /// Radians turned clockwise from the start direction.
    [[nodiscard]] double turnedAt(double station) const;
    /// From the start to the centre line at a station.
    [[nodiscard]] Coord2 displacementAt(double station) const;

    Coord2 m_start;
    double m_direction = 0.0;
    double m_length = 0.0;
    double m_startCurvature = 0.0; // positive clockwise
    double m_endCurvature = 0.0;
};
