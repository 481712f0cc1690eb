#pragma once

#include "platform/base/Defined.h"

#include <QString>

#include <vector>

class XmlWriter;
struct XmlElement;

/// A place where an alignment's stationing jumps.
struct StaEquation {
    double staInternal = kUndefined; ///< Where, as an internal station.
    double staAhead = kUndefined;    ///< The display station that the road goes on with.
    double staBack = kUndefined;     ///< The display station that it arrives with; set by the collection.
    QString desc;
};

/// Which of its two display stations is meant exactly at an equation.
enum class StationSide { Ahead, Back };

/// A stretch between equations, in internal stations. Inside it, display = internal + correction.
struct EquationSegment {
    double start;
    double end;
    double correction;
};

/// An alignment's station equations, in order along it, and the conversions between the stations that the
/// model computes with (internal: start station plus distance) and those that a surveyor reads and types
/// (display).
class StaEquationCollection {
public:
    [[nodiscard]] const std::vector<StaEquation>& all() const { return m_equations; }

    /// False, and nothing added, without both stations or where there is an equation already.
    bool AddStaEquation(const StaEquation& equation);
    void remove(std::size_t index);
    /// Follows a change of the start station: each equation stays on its spot and keeps its ahead station.
    void shift(double delta);

    [[nodiscard]] double toDisplay(double internal, StationSide side) const;
    /// The stretches of an alignment that runs between these internal stations; at least one.
    [[nodiscard]] std::vector<EquationSegment> segments(double start, double end) const;
    /// Every internal station with that display station: none in a gap, several in an overlap. The stationing
    /// continues beyond both ends.
    [[nodiscard]] std::vector<double> toInternal(double display, double start, double end) const;

    /// Adds the equation of a "StaEquation" element. One without an internal station is placed by its back
    /// station, after the equations read before it.
    void read(const XmlElement& element);
    void toXml(XmlWriter& out) const;

private:
    void updateBackStations();

    std::vector<StaEquation> m_equations;
};
