#pragma once

#include "platform/geometry/Coord.h"
#include "platform/geometry/Pnt.h"

#include <QString>

#include <optional>
#include <vector>

class AlignmentTY;

/// Staking against a reference line that runs beside an alignment: at a station of the alignment, the point
/// lies where the alignment's perpendicular crosses the reference line, moved square to the line by the
/// horizontal offset and up by the vertical one. The line is a run of vertices in their own order; "right"
/// of it means right of the direction of rising station.
///
/// The alignment and the vertices are the caller's, handed in with every call: this keeps no pointer to
/// them. Failures give nothing and, where asked, the program's message.
class RefLineStake {
public:
    /// A segment of the reference line, its start at the lower station.
    struct Segment {
        Coord3 start;
        Coord3 end;
    };
    /// A measured point against the reference line.
    struct Relation {
        Coord2 foot; ///< its perpendicular foot on the segment of the design station
        double footStation = kUndefined;
        double distance = kUndefined; ///< from the line; negative on its left
        double along = kUndefined;    ///< from the foot to the reference-line point; negative when behind
    };

    double station = 0.0;
    double stationInterval = 10.0;
    double offset = 0.0; ///< square to the reference line, positive to its right
    double offsetStep = 1.0;
    double verticalOffset = 0.0; ///< added to the interpolated elevation
    bool stopAtGeometry = true;

    /// Lowest and highest alignment station of a vertex; nothing when no vertex has one.
    [[nodiscard]] static std::optional<std::pair<double, double>>
    stationRange(const AlignmentTY& alignment, const std::vector<Coord3>& line);

    /// The segment that holds the design station; a station before the first vertex takes the first one.
    [[nodiscard]] std::optional<Segment> segmentAt(const AlignmentTY& alignment,
                                                   const std::vector<Coord3>& line,
                                                   QString* message = nullptr) const;
    /// Where the perpendicular at the design station crosses the reference line, with its elevation
    /// interpolated along the segment (undefined when a vertex has none).
    [[nodiscard]] std::optional<Coord3> refLinePoint(const AlignmentTY& alignment,
                                                     const std::vector<Coord3>& line,
                                                     QString* message = nullptr) const;
    /// The point to stake: the reference-line point with both offsets.
    [[nodiscard]] std::optional<Coord3> stakePoint(const AlignmentTY& alignment,
                                                   const std::vector<Coord3>& line,
                                                   QString* message = nullptr) const;
    [[nodiscard]] std::optional<Relation> relate(const AlignmentTY& alignment,
                                                 const std::vector<Coord3>& line, Coord2 measured,
                                                 QString* message = nullptr) const;

    /// The next or previous whole interval, stopping at the alignment's element ends and within the range of
    /// the line. False, and the station kept, for an interval that is not above 0.
    bool NextStation(const AlignmentTY& alignment, const std::vector<Coord3>& line);
    bool PreviousStation(const AlignmentTY& alignment, const std::vector<Coord3>& line);

    /// The journal note of a stored staked point: "RefLineStake," and its fields in their fixed order.
    [[nodiscard]] QString BuildRefLineStakeRecord(const AlignmentTY& alignment,
                                                  const std::vector<Coord3>& line, const Pnt& measured,
                                                  int decimals) const;

private:
    bool step(const AlignmentTY& alignment, const std::vector<Coord3>& line, bool forward);
};

/// The candidate of a station step before key stations and range apply: the next (or previous) multiple of
/// the interval. A remainder within a micro-unit of the interval counts as none, so 0.1 steps do not stick.
[[nodiscard]] std::optional<double> steppedStation(double station, double interval, bool forward);
