/*
 * Turns positions, elevations and circle readings into the numbers, words and line parts that
 * guide staking. The StakeReference method ties the first half together: it decides how
 * pointStakeDeltas splits the way to the target, how stakeMapAzimuth turns the map and which word
 * the sign of a delta gets, so a new method has to be fitted into each of them. The free functions
 * work from their arguments alone. ToleranceCrossing and EpochFilter remember the previous
 * position's state and have to be fed in order.
 */
#include "stake/StakeDeltas.h"

#include "platform/geometry/Angles.h"
#include "platform/geometry/Cogo.h"
#include "platform/geometry/SlopeStake.h"
#include "platform/geometry/StationCalc.h"
#include "stake/texts.h"

#include <cmath>
#include <cstdlib>

namespace {

// A GNSS position that moved less than this is the same position.
constexpr double kEpochMovement = 0.001;

/// Station and offset of `point` on the line from `start` through `end`; undefined when these coincide.
StationOffset alongLine(Coord2 start, Coord2 end, Coord2 point)
{
    return stacalc_lineDistOff(start, end, point).value_or(StationOffset{});
}

/// The sign of a delta as the display shows it: turned round when the grid is shown south up.
double oriented(double value, double orientation)
{
    // At 0 degrees the value stays, at 180 a delta of 5 becomes -5; the callers use only the sign.
    return value * cosDeg(orientation);
}

// Reads digits up to the first other character: "12B" gives 12, and text that does not start with
// a number gives 0.
long leadingNumber(const QString& text)
{
    const QByteArray bytes = text.trimmed().toLatin1();
    return std::strtol(bytes.constData(), nullptr, 10);
}

} // namespace

StakeReference stakeReferenceOf(int stored)
{
    switch (stored) {
    case 1: return StakeReference::TowardsInstrument;
    case 2: return StakeReference::AwayFromInstrument;
    case 4: return StakeReference::TowardsPoint;
    case 6: return StakeReference::AlongAlignment;
    case 7: return StakeReference::ParallelToLine;
    case 8: return StakeReference::GridNorthAhead;
    default: return StakeReference::GridNorth;
    }
}

StakeDeltas pointStakeDeltas(const StakeFrame& frame, Coord2 position, Coord2 target)
{
    StakeDeltas deltas;
    if (!position.IsDefined() || !target.IsDefined())
        return deltas;
    deltas.horizontal = dist(position, target);
    StationOffset along;
    switch (frame.method) {
    // Plain coordinate differences, with no reference point needed: from north 100, east 200 to
    // 103, 196 they are 3 and -4, with 5 as the horizontal distance.
    case StakeReference::GridNorth:
    case StakeReference::GridNorthAhead:
        deltas.along = target.north - position.north;
        deltas.across = target.east - position.east;
        return deltas;
    case StakeReference::AwayFromInstrument:
        // Counted from the position, outward along the line from the instrument.
        along = alongLine(frame.reference, position, target);
        // The line starts at the instrument, so its length up to the position comes off: a target
        // 50 out with the position 40 out leaves 10 to go.
        if (defined(along.station))
            along.station -= dist(frame.reference, position);
        break;
    // Both points are measured on the same line and subtracted. A target at station 30, offset 2
    // and a position at 25, offset 5 give 5 along and -3 across, that is 3 to the left.
    case StakeReference::ParallelToLine: {
        const StationOffset design = alongLine(frame.reference, frame.lineEnd, target);
        const StationOffset here = alongLine(frame.reference, frame.lineEnd, position);
        if (defined(design.station, here.station))
            along = {design.station - here.station, design.offset - here.offset};
        break;
    }
    default:
        // Towards the instrument or the named point, and along the alignment's tangent.
        along = alongLine(position, frame.reference, target);
        break;
    }
    deltas.along = along.station;
    deltas.across = along.offset;
    return deltas;
}

// Towards and away swap the two ends of the azimuth: with the reference due north of the position
// they give 0 and 180. A missing position, reference or direction falls back to 0.
double stakeMapAzimuth(const StakeFrame& frame, Coord2 position)
{
    if (!position.IsDefined())
        return 0.0;
    switch (frame.method) {
    case StakeReference::TowardsInstrument:
    case StakeReference::TowardsPoint:
        return frame.reference.IsDefined() ? azm(position, frame.reference) : 0.0;
    case StakeReference::AwayFromInstrument:
        return frame.reference.IsDefined() ? azm(frame.reference, position) : 0.0;
    case StakeReference::ParallelToLine:
        return frame.reference.IsDefined() && frame.lineEnd.IsDefined() ? azm(frame.reference, frame.lineEnd)
                                                                        : 0.0;
    case StakeReference::AlongAlignment: return defined(frame.direction) ? frame.direction : 0.0;
    default: return 0.0;
    }
}

double stakeCutFill(double currentElevation, double designElevation)
{
    return defined(currentElevation, designElevation) ? currentElevation - designElevation : kUndefined;
}

double stakeTurnAngle(double designReading, double currentReading, StakeReference method)
{
    if (!defined(designReading, currentReading))
        return kUndefined;
    // Takes the short way round: design 10 and current 350 give -340, which becomes 20. One
    // correction is enough only while both readings lie within the same full circle.
    double turn = designReading - currentReading;
    if (std::abs(turn) > 180.0)
        turn += turn > 180.0 ? -360.0 : 360.0;
    return method == StakeReference::TowardsInstrument ? -turn : turn;
}

// A delta of exactly 0 counts as ahead. In means nearer to the instrument under both instrument
// methods: a target 5 farther out has along 5 when counted away and -5 when counted towards, and
// both read Out.
TextId alongWord(StakeReference method, double along, double orientation)
{
    const bool ahead = oriented(along, orientation) >= 0.0;
    switch (method) {
    case StakeReference::GridNorth: return ahead ? Text::StakeNorth : Text::StakeSouth;
    case StakeReference::AwayFromInstrument: return ahead ? Text::StakeOut : Text::StakeIn;
    case StakeReference::ParallelToLine: return ahead ? Text::StakeAhead : Text::StakeBack;
    case StakeReference::GridNorthAhead: return ahead ? Text::StakeAheadNorth : Text::StakeBack;
    default: return ahead ? Text::StakeIn : Text::StakeOut;
    }
}

TextId acrossWord(StakeReference method, double across, double orientation)
{
    // Strictly above 0, so a delta of 0 reads as west or left.
    const bool right = oriented(across, orientation) > 0.0;
    if (method == StakeReference::GridNorth)
        return right ? Text::StakeEast : Text::StakeWest;
    return right ? Text::StakeRight : Text::StakeLeft;
}

std::optional<TextId> cutFillWord(double cutFill, double tolerance)
{
    if (!defined(cutFill))
        return std::nullopt;
    // Tested before the sign, so small cuts and fills both read as on grade.
    if (withinTolerance(cutFill, tolerance))
        return Text::StakeOnGrade;
    return cutFill > 0.0 ? Text::StakeCut : Text::StakeFill;
}

std::optional<QString> stakedPointName(const QString& designName, const QString& increment)
{
    if (designName.isEmpty() || increment.trimmed().isEmpty())
        return std::nullopt;
    // The result is a bare number: "007" with "100" becomes "107", losing its zeros, and letters
    // are dropped too.
    return QString::number(leadingNumber(designName) + leadingNumber(increment));
}

bool withinTolerance(double distance, double tolerance)
{
    return defined(distance) && std::abs(distance) <= tolerance;
}

// Positions inside, inside, outside give Entered, None, Left.
ToleranceCrossing::Sound ToleranceCrossing::update(bool within)
{
    const int state = within ? 0 : 1;
    if (state == m_state)
        return Sound::None;
    m_state = state;
    return within ? Sound::Entered : Sound::Left;
}

bool EpochFilter::take(Coord3 position)
{
    // Gaining or losing a coordinate counts as movement; two undefined values count as unmoved.
    // Each axis is tested by itself, not the distance.
    const auto moved = [](double a, double b) {
        if (defined(a) != defined(b))
            return true;
        return defined(a) && std::abs(a - b) > kEpochMovement;
    };
    const bool take = m_forced || moved(position.north, m_last.north) || moved(position.east, m_last.east) ||
                      moved(position.elev, m_last.elev);
    if (take)
        m_forced = false;
    // Stored whether taken or not, so the comparison is with the position just before, not with
    // the last one let through.
    m_last = position;
    return take;
}

SlopeStake slopeFromHinge(Coord3 hinge, double offsetAzimuth, double hingeOffset, double cutSlope,
                          double fillSlope)
{
    // The settings hold horizontal to vertical, the ratio here is vertical to horizontal: 2
    // becomes 0.5. The sign is dropped, and a slope of 0 gives undefined instead of a division by
    // zero.
    const auto ratio = [](double slope) {
        return defined(slope) && slope != 0.0 ? 1.0 / std::abs(slope) : kUndefined;
    };
    return {.hinge = hinge,
            .direction =
                defined(offsetAzimuth) && hingeOffset < 0.0 ? normang(offsetAzimuth + 180.0) : offsetAzimuth,
            .cutRatio = ratio(cutSlope),
            .fillRatio = ratio(fillSlope)};
}

SlopeResults slopeResults(const SlopeStake& slope, Coord3 staked, double cutSlope, double fillSlope)
{
    SlopeResults results;
    results.cut = slope.getUsingCutSlope(staked);
    results.designSlope = std::abs(results.cut ? cutSlope : fillSlope);
    // The cut flag and design slope are already set and are returned even when the distances
    // cannot be computed.
    if (!slope.hinge.IsDefined() || !staked.IsDefined())
        return results;
    results.hingeHorizontal = dist(staked.plan(), slope.hinge.plan());
    results.hingeVertical = heightDifference(slope.hinge, staked);
    // Guards the division. A point 6 out and 3 below the hinge measures 2, in the same form as the
    // design slope.
    if (defined(results.hingeVertical) && std::abs(results.hingeVertical) > kZeroTolerance)
        results.measuredSlope = std::abs(results.hingeHorizontal / results.hingeVertical);
    return results;
}

std::vector<GuidanceLinePart> guidanceLineParts(Coord3 from, Coord3 to, double reach)
{
    const double length = std::hypot(to.north - from.north, to.east - from.east);
    if (!defined(length) || !defined(reach) || length <= reach)
        return {{from, to}};
    const auto towards = [&](Coord3 start, Coord3 end) {
        // With length 100 and reach 20 the share is 0.1, so each stub is 10 long. Only lines
        // longer than the reach get here, which keeps the share below one half and the stubs
        // apart. A stub stays at the elevation of its own end.
        const double share = reach / 2.0 / length;
        return Coord3{start.north + (end.north - start.north) * share,
                      start.east + (end.east - start.east) * share, start.elev};
    };
    return {{from, towards(from, to)}, {to, towards(to, from)}};
}
