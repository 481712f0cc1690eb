#pragma once

#include "platform/base/Defined.h"
#include "platform/geometry/Coord.h"

#include <functional>
#include <optional>

class AlignmentTY;
struct CrossSectSurfTY;

/// Where alignment staking takes the design elevation from.
enum class AlignElevationSource {
    Profile,       ///< the vertical alignment at the station, on the centre line
    CrossSections, ///< a named set of the alignment's cross sections
    Template,      ///< the section a template builds at the station
    Surface,       ///< the project's surface under the point
};

/// What alignment staking is about to stake at one station: what the surveyor chose, and the points and
/// elevations that follow from it. Offsets are magnitudes; `side` gives the side of the centre line.
struct AlignStakeState {
    double station = 0.0; ///< internal; undefined when the station field was left empty
    int vertex = -1;      ///< of the section, counted through all its lines; -1 for none
    double side = 1.0;    ///< +1 right, -1 left
    double sectionOffset = 0.0;
    double horizontalOffset = 0.0; ///< beyond the section point
    double stakeOffset = 0.0;      ///< normally section offset + horizontal offset
    double verticalOffset = 0.0;
    double baseElevation = kUndefined;   ///< the design at the section point, before the vertical offset
    double designElevation = kUndefined; ///< of the point to stake
    /// Where the road's design gives no elevation, the surveyor's own: the base elevation that a typed
    /// design elevation gave, at every such station.
    double typedBase = kUndefined;
    Coord3 stakePoint; ///< undefined where the alignment gives no point
    Coord3 sectionPoint;
};

/// The section and the surface that alignment staking reads elevations from.
struct AlignStakeSource {
    AlignElevationSource kind = AlignElevationSource::Profile;
    const CrossSectSurfTY* section = nullptr; ///< at the current station; null when there is none
    /// The surface's elevation under a position; nothing off it. Used in surface mode.
    std::function<std::optional<double>(Coord2)> surface;
};

/// Whether the road's design gives an elevation at the point of `state`; where it does not, only a typed
/// elevation gives one.
[[nodiscard]] bool designGivesElevation(const AlignmentTY& alignment, const AlignStakeSource& source,
                                        AlignStakeState state);

/// The number of vertices of a section, through all its lines.
[[nodiscard]] int sectionVertexCount(const CrossSectSurfTY& section);
/// The index of the vertex at a signed offset (within a millimetre); -1 when there is none.
[[nodiscard]] int sectionVertexIndex(const CrossSectSurfTY& section, double offset);

/// Computes the stake point and the section point of `state` at its station, with their elevations.
/// A picked vertex moves the section point onto it. Without a section at the station (outside surface
/// mode) the profile gives the centre line's grade. Where none of these gives an elevation, the elevation
/// typed holds; without one the design elevation is undefined: nothing of another station stays. Where the
/// alignment gives no point, both points are undefined.
void computeAlignStakePoints(const AlignmentTY& alignment, const AlignStakeSource& source,
                             AlignStakeState& state);

/// Steps to the next vertex of the section towards positive offsets (`outward` true) or negative ones.
/// Without a section only the side changes. The points are computed again.
void stepSectionVertex(const AlignmentTY& alignment, const AlignStakeSource& source, bool positive,
                       AlignStakeState& state);

/// The station before or after `station` by `interval`; never below 0 going back. Nothing for an
/// interval of 0 or less, or an undefined station.
[[nodiscard]] std::optional<double> stepStation(double station, double interval, bool forward);
