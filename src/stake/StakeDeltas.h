#pragma once

#include "platform/base/TextCatalogue.h"
#include "platform/geometry/Coord.h"

#include <QString>

#include <optional>
#include <vector>

/// What the two horizontal deltas of point staking are measured along. The numbers are stored in the
/// program settings.
enum class StakeReference : int {
    GridNorth = 0,
    TowardsInstrument = 1,
    AwayFromInstrument = 2,
    TowardsPoint = 4,   ///< the named reference point
    AlongAlignment = 6, ///< alignment staking only
    ParallelToLine = 7, ///< the line of two named points; point staking only
    GridNorthAhead = 8, ///< grid north, with ahead and back for the along delta
};

/// A stored method number as a method; anything unknown is grid north.
[[nodiscard]] StakeReference stakeReferenceOf(int stored);

/// Where the reference of a method lies. Unused points stay undefined.
struct StakeFrame {
    StakeReference method = StakeReference::GridNorth;
    Coord2 reference;              ///< the instrument (1, 2), the named point (4), the line's first point (7)
    Coord2 lineEnd;                ///< the line's second point (7)
    double direction = kUndefined; ///< the alignment's forward direction at the rod (6), degrees
};

/// The live deltas of one position, design minus current, in the project unit. Undefined where the position
/// or the design is.
struct StakeDeltas {
    double along = kUndefined;  ///< north for grid north; along the reference direction otherwise
    double across = kUndefined; ///< east for grid north; to the right of the reference direction otherwise
    double horizontal = kUndefined; ///< plan distance from the position to the design, never negative
};

/// The deltas that lead from `position` to `target` in `frame`.
[[nodiscard]] StakeDeltas pointStakeDeltas(const StakeFrame& frame, Coord2 position, Coord2 target);

/// The azimuth to which the map turns while staking in `frame`: 0 for grid north.
[[nodiscard]] double stakeMapAzimuth(const StakeFrame& frame, Coord2 position);

/// Height of the position above the design: positive is cut. Undefined without both elevations.
[[nodiscard]] double stakeCutFill(double currentElevation, double designElevation);

/// The angle still to turn the instrument, in (-180, 180]: the design's circle reading minus the current
/// one. Method 1 shows it as the rod holder sees it, negated. Undefined without both readings.
[[nodiscard]] double stakeTurnAngle(double designReading, double currentReading, StakeReference method);

/// The word for the along delta. `orientation` is the grid's display orientation in degrees; it turns the
/// words round when the map shows south up.
[[nodiscard]] TextId alongWord(StakeReference method, double along, double orientation = 0.0);
/// The word for the across delta.
[[nodiscard]] TextId acrossWord(StakeReference method, double across, double orientation = 0.0);
/// Cut, Fill or On grade for a cut/fill value. Nothing for an undefined one.
[[nodiscard]] std::optional<TextId> cutFillWord(double cutFill, double tolerance);

/// The name of a staked point when the settings add a number to the design point's: the leading numbers of
/// both, added ("A7" counts as 0). Nothing without a design name or without an increment.
[[nodiscard]] std::optional<QString> stakedPointName(const QString& designName, const QString& increment);

/// Whether a distance lies within the stake tolerance; a distance equal to it does.
[[nodiscard]] bool withinTolerance(double distance, double tolerance);

/// Remembers on which side of the tolerance the last position was, to sound each crossing once.
class ToleranceCrossing {
public:
    enum class Sound { None, Entered, Left };
    /// The sound for the new position. The first one after the start always sounds.
    [[nodiscard]] Sound update(bool within);

private:
    int m_state = -1; // -1 nothing yet, 0 inside, 1 outside
};

/// Lets through a GNSS position only when it moved by more than a millimetre, or when one is forced.
class EpochFilter {
public:
    [[nodiscard]] bool take(Coord3 position);
    /// The next position is taken even if it has not moved.
    void force() { m_forced = true; }

private:
    Coord3 m_last{0.0, 0.0, 0.0};
    bool m_forced = false;
};

struct SlopeStake;

/// The side slopes leaving a road at a hinge `hingeOffset` from the centre line, outward on the hinge's side
/// (a hinge on the centre line counts as right). `offsetAzimuth` points to positive offsets; the slopes are
/// horizontal to vertical, as the settings hold them.
[[nodiscard]] SlopeStake slopeFromHinge(Coord3 hinge, double offsetAzimuth, double hingeOffset,
                                        double cutSlope, double fillSlope);

/// How a staked point lies against the slope it was staked on.
struct SlopeResults {
    bool cut = false;                    ///< the cut slope applied: the point is above the hinge
    double designSlope = kUndefined;     ///< horizontal to vertical, as designed
    double hingeHorizontal = kUndefined; ///< plan distance from the hinge
    double hingeVertical = kUndefined;   ///< height above the hinge
    /// Horizontal to vertical from the hinge to the point; undefined at the hinge's height.
    double measuredSlope = kUndefined;
};
[[nodiscard]] SlopeResults slopeResults(const SlopeStake& slope, Coord3 staked, double cutSlope,
                                        double fillSlope);

/// One drawn part of a guidance line on the map.
struct GuidanceLinePart {
    Coord3 from;
    Coord3 to;
};
/// A guidance line from `from` to `to`: whole while its plan length is at most `reach` (the map's field width
/// plus height), else a stub of half the reach from each end towards the other, so that an end off the map
/// still shows the way. The second stub runs from `to`.
[[nodiscard]] std::vector<GuidanceLinePart> guidanceLineParts(Coord3 from, Coord3 to, double reach);
