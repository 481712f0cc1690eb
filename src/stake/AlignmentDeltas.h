#pragma once

#include "platform/base/TextCatalogue.h"
#include "stake/StakeDeltas.h"

#include <optional>

class AlignmentTY;

/// Which point of the alignment the rod is led to when the reference direction meets the alignment at
/// most once. The numbers are stored in the program settings.
enum class AlignmentLineMode : int {
    Nearer = 0,        ///< the nearer of the crossing along the reference direction and the square one
    AlongOnly = 1,     ///< only the crossing along the reference direction
    SquareWhenAny = 2, ///< the square crossing whenever there is one
};

/// The frame of the reference method "along the alignment" at a position: the reference lies 100 ahead
/// of the centre-line point at the rod's station, in the alignment's forward direction there, which the
/// map turns to. Nothing off the alignment.
[[nodiscard]] std::optional<StakeFrame> alignmentFrame(const AlignmentTY& alignment, Coord2 position,
                                                       double hintStation = kUndefined);

/// The live values of staking a whole alignment: where the rod is on it, and where the reference
/// direction leads it to the alignment.
struct AlignmentStakeDeltas {
    /// Crossings of the reference direction with the alignment: 0 also when the square crossing was
    /// taken, -1 when nothing was computed.
    int crossings = -1;
    Coord2 nearest;                      ///< the crossing the rod is led to
    Coord2 farther;                      ///< the second crossing, when there are two
    double nearestDistance = kUndefined; ///< from the rod, never negative
    double fartherDistance = kUndefined;
    Coord2 centrePoint; ///< the centre line at the rod's station
    double station = kUndefined;
    double offset = kUndefined; ///< positive to the right
};

/// The values for a rod at `position` with the reference point `reference` of the method (the instrument,
/// the named point, a point ahead of the rod for grid north, or the alignment frame's reference).
[[nodiscard]] AlignmentStakeDeltas alignmentStakeDeltas(const AlignmentTY& alignment, StakeReference method,
                                                        Coord2 reference, Coord2 position,
                                                        AlignmentLineMode lineMode,
                                                        double hintStation = kUndefined);

/// The point that stands for the reference direction of grid north: 100 due north of the position.
[[nodiscard]] Coord2 gridNorthReference(Coord2 position);

/// The word for the across value of whole-alignment staking: which way the rod goes to reach the crossing.
/// Nothing while there is no crossing.
[[nodiscard]] std::optional<TextId> alignmentAcrossWord(StakeReference method,
                                                        const AlignmentStakeDeltas& deltas, Coord2 reference,
                                                        Coord2 position);
