/*
 * Computes stake points, the relation of a measured point and journal records for a line beside an
 * alignment, all from the design station held in the object. segmentAt picks a segment by the
 * stations of its vertices, refLinePoint crosses it with the alignment's perpendicular, and
 * stakePoint and relate build on both. These are const; step, behind NextStation and
 * PreviousStation, is what moves the station here. A step that fails returns nothing and usually
 * leaves a message, which BuildRefLineStakeRecord writes in place of the fields.
 */
#include "stake/RefLineStake.h"

#include "platform/geometry/Angles.h"
#include "platform/geometry/Cogo.h"
#include "platform/geometry/Intersections.h"
#include "platform/geometry/Tolerance.h"
#include "roads/AlignmentTY.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// Comparisons of stations and lengths.
constexpr double kStationTolerance = 1e-6;
// Stations are kept to four decimals before stepping.
constexpr double kStationResolution = 10000.0;

void say(QString* message, const char* text)
{
    if (message)
        *message = QString::fromLatin1(text);
}

// Folds the two ways of having no station, no result and a result with an undefined station, into
// one, so callers test a single optional.
std::optional<double> stationOf(const AlignmentTY& alignment, Coord2 point)
{
    const auto at = alignment.getStationOffsetAtPnt(point);
    return at && defined(at->station) ? std::optional(at->station) : std::nullopt;
}

// Linear between the two ends: with elevations 100 and 102 over a length of 50, a point 10 from
// the start gets 100 + 2 / 50 * 10 = 100.4. Only overlapping ends set the message. Missing
// elevations return undefined silently, and refLinePoint relies on that difference.
double interpolateElevation(const RefLineStake::Segment& segment, Coord2 point, QString* message)
{
    const double length = dist(segment.start, segment.end);
    if (length < kZeroTolerance) {
        say(message, "Unable to compute elevation because the two points are overlapping");
        return kUndefined;
    }
    if (!defined(segment.start.elev, segment.end.elev))
        return kUndefined;
    return segment.start.elev + (segment.end.elev - segment.start.elev) / length * dist(segment.start, point);
}

QString fixedText(double value, int decimals)
{
    return defined(value) ? QString::number(value, 'f', decimals) : QString();
}

} // namespace

std::optional<std::pair<double, double>> RefLineStake::stationRange(const AlignmentTY& alignment,
                                                                    const std::vector<Coord3>& line)
{
    std::optional<std::pair<double, double>> range;
    for (const Coord3& vertex : line) {
        const auto at = stationOf(alignment, vertex);
        if (!at)
            continue;
        // The first vertex with a station seeds both ends, so the range holds no made-up value and
        // does not depend on the order of the vertices.
        if (!range)
            range = std::pair{*at, *at};
        range->first = std::min(range->first, *at);
        range->second = std::max(range->second, *at);
    }
    return range;
}

// Walks the vertices and tests the station against the far end of each segment only. On a line
// with stations 0, 50 and 100, station 50 is not below 50 and so falls to the segment 50-100. With
// the vertices reversed, it is not above 50 at the first segment and falls to 0-50. A station
// beyond the far end of the line finds nothing and sets the message.
std::optional<RefLineStake::Segment>
RefLineStake::segmentAt(const AlignmentTY& alignment, const std::vector<Coord3>& line, QString* message) const
{
    std::optional<std::pair<Coord3, double>> previous;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const auto at = stationOf(alignment, line[i]);
        // A vertex without a station is passed over and `previous` stays, so the segment then
        // spans from the vertex before it to the next one that has a station.
        if (!at)
            continue;
        if (previous) {
            const bool backwards = previous->second > *at;
            // Swapped when the vertices run against the stations, so that azimuth, left and right
            // mean the same whichever way the line was entered.
            const Segment segment =
                backwards ? Segment{line[i], previous->first} : Segment{previous->first, line[i]};
            const bool taken =
                backwards ? station > *at + kStationTolerance : station < *at - kStationTolerance;
            // The strict test above leaves out a station equal to the end of the line; this lets
            // the final segment take it.
            const bool last = i + 1 == line.size() && std::abs(station - *at) <= kStationTolerance;
            if (taken || last)
                return segment;
        }
        previous = std::pair{line[i], *at};
    }
    say(message, "Unable to find intersection point on reference line - two computation points not found");
    return std::nullopt;
}

std::optional<Coord3> RefLineStake::refLinePoint(const AlignmentTY& alignment,
                                                 const std::vector<Coord3>& line, QString* message) const
{
    const auto segment = segmentAt(alignment, line, message);
    if (!segment)
        return std::nullopt;
    const auto centre = alignment.getPntAtStationOffset(station, 0.0);
    if (!centre) {
        say(message, "Failed to calculate point on alignment at selected station");
        return std::nullopt;
    }
    const double square = alignment.GetOffsetAzimuthAtStation(station);
    // An undefined perpendicular counts as a failed crossing and is reported with the same
    // message.
    const auto crossing = defined(square)
                              ? intersect(segment->start, azm(segment->start, segment->end), *centre, square)
                              : std::nullopt;
    if (!crossing) {
        say(message, "Failed to intersect on refline from alignment at selected station");
        return std::nullopt;
    }
    // A local string, because an undefined elevation alone does not tell overlapping vertices,
    // which fail, from vertices without elevations, which still give a point. The caller's pointer
    // may be null and cannot serve for this test.
    QString elevationMessage;
    const double elevation = interpolateElevation(*segment, *crossing, &elevationMessage);
    if (!elevationMessage.isEmpty()) {
        if (message)
            *message = elevationMessage;
        return std::nullopt;
    }
    return withElevation(*crossing, elevation);
}

std::optional<Coord3> RefLineStake::stakePoint(const AlignmentTY& alignment, const std::vector<Coord3>& line,
                                               QString* message) const
{
    const auto segment = segmentAt(alignment, line, message);
    auto point = segment ? refLinePoint(alignment, line, message) : std::nullopt;
    if (!point)
        return std::nullopt;
    if (offset != 0.0) {
        // A line azimuth of 350 with offset 2 gives 440, brought back to 80; the sign of the
        // offset picks the side and its absolute value is the distance.
        const double square = normang(azm(segment->start, segment->end) + (offset > 0 ? 90.0 : -90.0));
        const Coord2 moved = CCogo::Traverse2D(*point, square, std::abs(offset));
        // Only the plan position moves. The elevation stays the one interpolated at the crossing,
        // so the point is level with the line before the vertical offset is added.
        point->north = moved.north;
        point->east = moved.east;
    }
    // Null in, null out: a reference line without elevations gives a stake point without one.
    if (verticalOffset != 0.0 && defined(point->elev))
        point->elev += verticalOffset;
    return point;
}

std::optional<RefLineStake::Relation> RefLineStake::relate(const AlignmentTY& alignment,
                                                           const std::vector<Coord3>& line, Coord2 measured,
                                                           QString* message) const
{
    const auto segment = segmentAt(alignment, line, message);
    // An undefined measured point gives nothing and adds no message of its own.
    if (!segment || !measured.IsDefined())
        return std::nullopt;
    const double direction = azm(segment->start, segment->end);
    const auto foot = intersect(segment->start, direction, measured, normang(direction + 90.0));
    if (!foot) {
        say(message, "Failed to intersect perpendicularly from measured point to refline");
        return std::nullopt;
    }
    Relation relation{.foot = *foot};
    const auto footStation = stationOf(alignment, *foot);
    if (!footStation) {
        say(message, "Failed to compute station of measured point along refline");
        return std::nullopt;
    }
    relation.footStation = *footStation;
    relation.distance = dist(*foot, measured);
    // Negative on the left, the same sign rule as `offset`, so the two can be compared directly.
    if (CCogo::IsLeft(segment->start, segment->end, measured))
        relation.distance = -relation.distance;
    const auto design = refLinePoint(alignment, line, message);
    const auto designStation = design ? stationOf(alignment, *design) : std::nullopt;
    if (!designStation) {
        say(message, "Failed to compute station of design point along refline");
        return std::nullopt;
    }
    relation.along = dist(*foot, *design);
    // The distance has no sign, so the stations decide it: a foot at station 48 with the design
    // point at 50 gives a negative value.
    if (*footStation < *designStation)
        relation.along = -relation.along;
    return relation;
}

std::optional<double> steppedStation(double station, double interval, bool forward)
{
    if (!defined(station, interval) || interval <= 0.0)
        return std::nullopt;
    const double side = station < 0.0 ? -1.0 : 1.0;
    const double magnitude = std::floor(std::abs(station) * kStationResolution + 0.5) / kStationResolution;
    double remainder = std::fmod(magnitude, interval);
    // In floating point 0.3 leaves a remainder of almost 0.1 for interval 0.1. Taken as it is, the
    // forward step would give 0.3 again; as zero it gives 0.4.
    if (interval - remainder < kStationTolerance || remainder < kStationTolerance)
        remainder = 0.0;
    // Away from zero on the positive side is forward; on the negative side it is backward.
    const bool outward = (side > 0.0) == forward;
    double result = 0.0;
    if (outward)
        result = magnitude + interval - remainder;
    else
        result = remainder == 0.0 ? magnitude - interval : magnitude - remainder;
    return side * result;
}

bool RefLineStake::step(const AlignmentTY& alignment, const std::vector<Coord3>& line, bool forward)
{
    auto candidate = steppedStation(station, stationInterval, forward);
    if (!candidate)
        return false;
    // The station stood on is left out by the tolerance, otherwise a step could not leave an
    // element end. `candidate` is captured by reference, so each accepted key narrows the window
    // for the next.
    const auto between = [&](double key) {
        return forward ? key > station + kStationTolerance && key <= *candidate + kStationTolerance
                       : key < station - kStationTolerance && key >= *candidate - kStationTolerance;
    };
    // From station 20 with interval 10, an element end at 27.35 is the next stop; the step after
    // that goes on to 30, back on whole intervals.
    if (stopAtGeometry) {
        std::vector<double> keys{alignment.startStation(), alignment.endStation()};
        for (const StationItem& item : alignment.BuildStationItems())
            keys.push_back(item.endStation);
        for (double key : keys) {
            if (between(key))
                candidate = forward ? std::min(*candidate, key) : std::max(*candidate, key);
        }
    }
    // Applied last, so the range wins over interval and keys: with a line ending at 96, a step
    // from 90 stops at 96. Another step stays there and still returns true, which tells that the
    // interval was usable, not that the station moved.
    if (const auto range = stationRange(alignment, line))
        candidate = forward ? std::min(*candidate, range->second) : std::max(*candidate, range->first);
    station = *candidate;
    return true;
}

bool RefLineStake::NextStation(const AlignmentTY& alignment, const std::vector<Coord3>& line)
{
    return step(alignment, line, true);
}

bool RefLineStake::PreviousStation(const AlignmentTY& alignment, const std::vector<Coord3>& line)
{
    return step(alignment, line, false);
}

QString RefLineStake::BuildRefLineStakeRecord(const AlignmentTY& alignment, const std::vector<Coord3>& line,
                                              const Pnt& measured, int decimals) const
{
    QString text = u"RefLineStake,"_s;
    QString message;
    // Each stage runs only if the one before succeeded, so `message` holds the reason of the stage
    // that failed. A stake point at the end means that design, relation and both station/offsets
    // exist, and the fields below dereference them on that ground.
    const auto design = refLinePoint(alignment, line, &message);
    const auto relation = design ? relate(alignment, line, measured, &message) : std::nullopt;
    const auto footAt = relation ? alignment.getStationOffsetAtPnt(relation->foot) : std::nullopt;
    if (relation && !footAt)
        message = u"Unable to calculate station/offset of measured intersection point related to alignment"_s;
    const auto designAt = footAt ? alignment.getStationOffsetAtPnt(*design) : std::nullopt;
    if (footAt && !designAt)
        message = u"Unable to calculate station/offset of design intersection point related to alignment"_s;
    const auto stake = designAt ? stakePoint(alignment, line, &message) : std::nullopt;
    if (!stake)
        return text + message;
    const auto length = [decimals](double value) { return fixedText(value, decimals); };
    const auto difference = [](double a, double b) { return defined(a, b) ? a - b : kUndefined; };
    // An undefined value leaves its field with the bare code, so the order and number of entries
    // hold. SV is measured minus line elevation, before the vertical offset; CF is stake minus
    // measured. Measured at 101.25 over a design of 100 without vertical offset, two decimals give
    // SV1.25 and CF-1.25.
    const QStringList fields = {
        u"SS"_s + length(alignment.InternalToDisplayStation(relation->footStation)),
        u"DS"_s + length(alignment.InternalToDisplayStation(station)),
        u"SO"_s + length(footAt->offset),
        u"DO"_s + length(designAt->offset),
        u"SH"_s + length(relation->distance),
        u"DH"_s + length(offset),
        u"SV"_s + length(difference(measured.elev, design->elev)),
        u"DV"_s + length(verticalOffset),
        u"PN"_s + measured.name,
        u"SY"_s + length(measured.north),
        u"DY"_s + length(stake->north),
        u"SX"_s + length(measured.east),
        u"DX"_s + length(stake->east),
        u"SZ"_s + length(measured.elev),
        u"DZ"_s + length(stake->elev),
        u"CF"_s + length(difference(stake->elev, measured.elev)),
        u"DE"_s + measured.desc,
        u"NM"_s + alignment.name,
    };
    return text + fields.join(u',');
}
