#pragma once

#include "platform/geometry/Angles.h"
#include "platform/geometry/StationOffset.h"
#include "platform/geometry/Tolerance.h"

#include <optional>
#include <vector>

/// Stations and offsets along one straight line or circular arc of positive length.
///
/// Station 0 is the start. Stations before the start and beyond the end continue the line or the circle.
/// Elevations run linearly with the station from the start's to the end's, and are undefined when either is.
class StationCalc {
public:
    /// Nothing when the ends coincide or are undefined.
    [[nodiscard]] static std::optional<StationCalc> line(Coord3 start, Coord3 end);

    /// The arc whose radius is the distance from the centre to `start`, and which stops on the ray from the
    /// centre to `end`. Nothing when two of the points coincide.
    [[nodiscard]] static std::optional<StationCalc> arcAboutCentre(Coord3 start, Coord2 centre, Coord3 end,
                                                                   Turn turn);

    /// The arc from `start` through `onArc` to `end`; its elevations pass through that of `onArc` too.
    /// Nothing when the points lie on one line.
    [[nodiscard]] static std::optional<StationCalc> arcThrough(Coord3 start, Coord3 onArc, Coord3 end);

    [[nodiscard]] Coord3 start() const { return m_start; }
    [[nodiscard]] Coord3 end() const { return m_end; }
    /// Horizontal length along the line or the arc.
    [[nodiscard]] double length() const { return m_length; }
    /// The length with the height difference of the ends; the horizontal length when that is unknown.
    [[nodiscard]] double slopeLength() const;

    [[nodiscard]] bool isArc() const { return defined(m_radius); }
    /// Undefined for a line.
    [[nodiscard]] Coord2 centre() const { return m_centre; }
    /// Undefined for a line.
    [[nodiscard]] double radius() const { return m_radius; }
    /// Meaningful for an arc only.
    [[nodiscard]] Turn turn() const { return m_turn; }
    /// Central angle in degrees, in (0, 360); 0 for a line.
    [[nodiscard]] double delta() const;

    /// The position at a station and an offset to the right; undefined when either is.
    [[nodiscard]] Coord3 pointAt(double station, double offset = 0.0) const;
    /// Azimuth of the tangent at a station.
    [[nodiscard]] double directionAt(double station) const;

    /// Station and offset of a position. The station may lie beyond either end; on an arc, the rest of the
    /// circle is shared equally between the two ends. Nothing for an undefined position and for the arc's
    /// centre.
    [[nodiscard]] std::optional<StationOffset> project(Coord2 position) const;
    /// True when a station lies between the ends.
    [[nodiscard]] bool covers(double station, double tolerance = kLinearTolerance) const;

    /// Where the infinite line through `point` along `azimuth` crosses between the ends.
    [[nodiscard]] std::vector<Coord2> crossings(Coord2 point, double azimuth) const;

    /// Vertices from the start to the end, both included: an arc in `steps` equal chords, a line in one.
    [[nodiscard]] std::vector<Coord3> vertices(int steps) const;

private:
    StationCalc() = default;
    [[nodiscard]] double elevationAt(double station) const;

    Coord3 m_start;
    Coord3 m_end;
    double m_length = 0.0;
    double m_startDirection = 0.0;
    Coord2 m_centre;
    double m_radius = kUndefined;
    Turn m_turn = Turn::Clockwise;
    double m_middleStation = kUndefined; // of the point that a three-point arc passes through
    double m_middleElevation = kUndefined;
};

/// Station and offset of a position along the infinite line from `start` through `end`; nothing when these
/// coincide.
[[nodiscard]] std::optional<StationOffset> stacalc_lineDistOff(Coord2 start, Coord2 end, Coord2 position);
