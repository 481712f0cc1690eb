#pragma once

#include "platform/geometry/Coord.h"

#include <QString>

/// A survey point as a value: coordinates in the project's length unit, name, description (code) and note.
/// `Pnt{}` is the empty point. Write `Pnt{.north = n, .east = e}`; it converts to `Coord2` and `Coord3`.
struct Pnt {
    double north = kUndefined;
    double east = kUndefined;
    double elev = kUndefined;
    QString name;
    QString desc;
    QString note;
    /// Name of the stored point that this value was read from; empty for a free point.
    QString link;

    /// A nameless point at a position.
    [[nodiscard]] static Pnt at(Coord3 position) { return {position.north, position.east, position.elev}; }
    [[nodiscard]] static Pnt at(Coord2 position, double elev)
    {
        return {position.north, position.east, elev};
    }

    /// True when northing and easting are known; says nothing about the elevation.
    [[nodiscard]] bool IsDefined() const { return plan().IsDefined(); }
    /// True when the point has no elevation.
    [[nodiscard]] bool Is2d() const { return !defined(elev); }
    [[nodiscard]] bool isLinked() const { return !link.isEmpty(); }

    [[nodiscard]] Coord2 plan() const { return {north, east}; }
    [[nodiscard]] Coord3 coords() const { return {north, east, elev}; }
    operator Coord2() const { return plan(); }
    operator Coord3() const { return coords(); }

    /// Moves the point; its texts stay.
    void SetCoords(Coord3 position)
    {
        north = position.north;
        east = position.east;
        elev = position.elev;
    }

    /// True when no coordinate differs from `other`'s by more than `tolerance`.
    [[nodiscard]] bool CompareCoords(Coord3 other, double tolerance) const
    {
        return std::abs(north - other.north) <= tolerance && std::abs(east - other.east) <= tolerance &&
               std::abs(elev - other.elev) <= tolerance;
    }

    bool operator==(const Pnt&) const = default;
};
