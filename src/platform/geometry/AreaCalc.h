#pragma once

#include "platform/geometry/StationCalc.h"

/// An enclosed area, in the square of the length unit and never negative, with the length of its outline.
struct AreaResult {
    double area = 0.0;
    double perimeter = 0.0;
};

/// The area of an outline of lines and arcs, entered corner by corner in either direction. An undefined
/// corner is passed over, and an arc that its points do not define counts as straight lines.
class AreaCalc {
public:
    explicit AreaCalc(Coord2 first);

    void addLine(Coord2 next);
    /// An arc about `centre`. The shorter of the two arcs turns the way `crvdir` gives, the longer the other
    /// way.
    void addArc(Coord2 centre, Coord2 end, Turn turn);
    void add3ptArc(Coord2 onArc, Coord2 end);
    /// A line or an arc that starts at the last corner.
    void add(const StationCalc& piece);

    /// True once the outline has come back to its first corner.
    [[nodiscard]] bool isClosed() const;

    /// The result, with a straight line back to the first corner when the outline is still open.
    [[nodiscard]] AreaResult closeArea() const;

private:
    Coord2 m_first;
    Coord2 m_last;
    double m_signedArea = 0.0; // positive for a clockwise outline
    double m_length = 0.0;
};
