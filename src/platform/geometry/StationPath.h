#pragma once

#include "platform/geometry/StationCalc.h"

#include <optional>
#include <span>
#include <vector>

/// Stations and offsets along lines and arcs that follow one another. Station 0 is the start of the first.
class StationPath {
public:
    /// Straight lines from vertex to vertex; repeated and undefined vertices are passed over.
    [[nodiscard]] static StationPath through(std::span<const Coord3> vertices);

    /// Adds a piece at the end. A piece that could not be made is left out.
    void append(const std::optional<StationCalc>& piece);

    [[nodiscard]] const std::vector<StationCalc>& pieces() const { return m_pieces; }
    [[nodiscard]] bool isEmpty() const { return m_pieces.empty(); }
    [[nodiscard]] double length() const { return m_length; }
    [[nodiscard]] double slopeLength() const;

    /// The position at a station and offset; undefined on an empty path. At a joint the earlier piece
    /// answers, and beyond the ends the first or last piece is continued.
    [[nodiscard]] Coord3 pointAt(double station, double offset = 0.0) const;
    /// Azimuth of the tangent at a station, by the same rules.
    [[nodiscard]] double directionAt(double station) const;

    /// The perpendicular foot with the smallest offset (the earliest of equals). A position in the wedge
    /// outside a corner belongs to that corner. Nothing when the position lies off the ends.
    [[nodiscard]] std::optional<StationOffset> project(Coord2 position) const;

private:
    struct Place {
        const StationCalc* piece = nullptr;
        double station = 0.0; // along that piece
    };
    [[nodiscard]] Place locate(double station) const;

    std::vector<StationCalc> m_pieces;
    double m_length = 0.0;
};
