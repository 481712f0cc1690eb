#include "stake/AlignmentDeltas.h"

#include "platform/geometry/Angles.h"
#include "platform/geometry/Cogo.h"
#include "roads/AlignmentTY.h"
#include "stake/texts.h"

#include <cmath>

namespace {

// How far ahead of the rod the reference point of a direction lies.
constexpr double kReferenceDistance = 100.0;

Coord2 ahead(Coord2 from, double azimuth, double distance)
{
    return {from.north + distance * cosDeg(azimuth), from.east + distance * sinDeg(azimuth)};
}

} // namespace

Coord2 gridNorthReference(Coord2 position)
{
    return position.IsDefined() ? Coord2{position.north + kReferenceDistance, position.east} : Coord2{};
}

std::optional<StakeFrame> alignmentFrame(const AlignmentTY& alignment, Coord2 position, double hintStation)
{
    if (!position.IsDefined())
        return std::nullopt;
    const auto at = alignment.getStationOffsetAtPnt(position, StationReach::Extended, hintStation);
    const auto centre = at ? alignment.getPntAtStationOffset(at->station, 0.0) : std::nullopt;
    // The tangent, not the line from the centre line to the rod, which has no direction on the line.
    const double offsetAzimuth = at ? alignment.GetOffsetAzimuthAtStation(at->station) : kUndefined;
    if (!centre || !defined(offsetAzimuth))
        return std::nullopt;
    const double forward = normang(offsetAzimuth - 90.0);
    return StakeFrame{.method = StakeReference::AlongAlignment,
                      .reference = ahead(centre->plan(), forward, kReferenceDistance),
                      .direction = forward};
}

AlignmentStakeDeltas alignmentStakeDeltas(const AlignmentTY& alignment, StakeReference method,
                                          Coord2 reference, Coord2 position, AlignmentLineMode lineMode,
                                          double hintStation)
{
    AlignmentStakeDeltas out;
    if (!position.IsDefined())
        return out;
    const auto at = alignment.getStationOffsetAtPnt(position, StationReach::Extended, hintStation);
    const auto centre = at ? alignment.getPntAtStationOffset(at->station, 0.0) : std::nullopt;
    if (method == StakeReference::AlongAlignment) {
        // Square to the road: the crossing is the centre-line point itself.
        out.crossings = 0;
        if (!centre)
            return out;
        out.station = at->station;
        out.offset = at->offset;
        out.centrePoint = out.nearest = centre->plan();
        out.nearestDistance = std::abs(at->offset);
        return out;
    }
    if (reference.IsDefined() && !samePosition(reference, position)) {
        const double azimuth = azm(reference, position);
        const std::vector<Coord2> crossings = alignment.IntersectWithBearing(position, azimuth);
        out.crossings = int(crossings.size());
        if (!crossings.empty()) {
            out.nearest = crossings[0];
            out.nearestDistance = dist(position, crossings[0]);
        }
        if (crossings.size() > 1) {
            out.farther = crossings[1];
            out.fartherDistance = dist(position, crossings[1]);
        }
        if (out.crossings <= 1 && lineMode != AlignmentLineMode::AlongOnly) {
            const std::vector<Coord2> square =
                alignment.IntersectWithBearing(position, normang(azimuth + 90.0));
            if (square.size() == 1) {
                const double distance = dist(position, square[0]);
                if (out.crossings == 0 || distance < out.nearestDistance ||
                    lineMode == AlignmentLineMode::SquareWhenAny) {
                    out.crossings = 0;
                    out.nearest = square[0];
                    out.nearestDistance = distance;
                }
            }
        }
    }
    if (centre) {
        out.station = at->station;
        out.offset = at->offset;
        out.centrePoint = centre->plan();
    }
    return out;
}

std::optional<TextId> alignmentAcrossWord(StakeReference method, const AlignmentStakeDeltas& deltas,
                                          Coord2 reference, Coord2 position)
{
    if (deltas.crossings < 0 || !defined(deltas.nearestDistance) || !deltas.nearest.IsDefined() ||
        !reference.IsDefined() || !position.IsDefined())
        return std::nullopt;
    if (deltas.crossings >= 1) {
        // Along the reference direction: beyond the crossing, or short of it.
        const bool beyond = dist(reference, position) > dist(reference, deltas.nearest);
        switch (method) {
        case StakeReference::GridNorth: return beyond ? Text::StakeNorth : Text::StakeSouth;
        case StakeReference::GridNorthAhead: return beyond ? Text::StakeAheadNorth : Text::StakeBack;
        default: return beyond ? Text::StakeIn : Text::StakeOut;
        }
    }
    // Square to the reference direction: the side on which the crossing lies, seen from the reference.
    const double turn = difazm(azm(reference, position), azm(reference, deltas.nearest));
    const bool positive = turn > 0.0;
    switch (method) {
    case StakeReference::GridNorth: return positive ? Text::StakeWest : Text::StakeEast;
    case StakeReference::AwayFromInstrument: return positive ? Text::StakeRight : Text::StakeLeft;
    default: return positive ? Text::StakeLeft : Text::StakeRight;
    }
}
