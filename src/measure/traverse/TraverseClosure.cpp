/*
 * Measures how far a traverse ends from its known point and spreads that error over its records.
 * ComputeClosure first rewrites the closing records at the tail of the list, then sums the legs
 * and compares the computed end with the known one. The three adjustments take its result and walk
 * the same records, so they need the list as that closure left it, and the compass and elevation
 * ones the same kind. They return the adjusted points in traverse order, or an empty list when
 * their closure is unavailable.
 */
#include "measure/traverse/TraverseClosure.h"

#include "platform/geometry/Angles.h"
#include "platform/geometry/Cogo.h"

#include <algorithm>
#include <cmath>

namespace {

using Kind = TraverseRecord::Kind;

/// Below this the angular misclosure is shown and adjusted as none: 0.75".
constexpr double kAngularZero = 1.0 / 4800.0;

// A ClosingObservation is left out: it is only a sight from the closing station, so it adds
// neither length nor a leg.
bool endsLeg(Kind kind)
{
    return kind == Kind::Station || kind == Kind::Closing || kind == Kind::ClosingLeg;
}

// Wider than endsLeg by the closing sight, which has a direction to correct although it is no leg.
bool isPlaced(Kind kind)
{
    return endsLeg(kind) || kind == Kind::ClosingObservation;
}

/// A leg end: the record and where its leg starts.
struct Leg {
    // Position in the traverse's records, so that a caller can read or change the record itself.
    std::size_t index;
    Pnt from;
    double length;
};

// Records that end no leg are passed over without moving the start, so the next leg still runs
// from the last leg end.
std::vector<Leg> legsOf(const TraverseState& traverse)
{
    std::vector<Leg> legs;
    Pnt from = traverse.startStation;
    for (std::size_t i = 0; i < traverse.records.size(); ++i) {
        const TraverseRecord& record = traverse.records[i];
        if (record.kind == Kind::StartStation)
            from = record.point;
        if (!endsLeg(record.kind))
            continue;
        legs.push_back({i, from, dist(from, record.point)});
        from = record.point;
    }
    return legs;
}

// Safe to repeat by design of the tail: with records start, A, B and a closing point, B becomes
// Closing and the foresight is appended; the next call drops that foresight, makes B a Station
// again and starts over.
void replaceClosingRecords(TraverseState& traverse, bool angular, ClosureKind kind)
{
    auto& records = traverse.records;
    // With no leg yet the start station is last: it must stay, as the start of the first leg.
    if (records.size() > 1 && records.back().kind != Kind::Station &&
        records.back().kind != Kind::StartStation) {
        records.pop_back();
        if (records.back().kind != Kind::StartStation)
            records.back().kind = Kind::Station;
    }
    // Closing records can only follow a station, so a traverse with just its start gets none and
    // its length stays 0.
    if (records.empty() || records.back().kind != Kind::Station)
        return;
    if (angular) {
        records.back().kind = Kind::Closing;
        records.push_back(
            {.point = traverse.foresight,
             .kind = kind == ClosureKind::Station ? Kind::ClosingObservation : Kind::ClosingLeg});
    } else {
        // Without a closing point the foresight itself is the closing end, and its leg counts in
        // the length.
        records.push_back({.point = traverse.foresight, .kind = Kind::Closing});
    }
}

/// Whether a leg end takes its share of the correction, rather than the known end itself.
bool sharesCorrection(Kind kind, ClosureKind closure)
{
    // In a foresight closure the Closing station is an intermediate point and is corrected like
    // the others; in a station closure it is the known end.
    return kind == Kind::Station || (kind == Kind::Closing && closure == ClosureKind::Foresight);
}

} // namespace

double TraverseClosure::horizontalRatio() const
{
    // A length of 1000 with a misclosure of 0.05 gives 20000, read as 1:20000. An unavailable
    // closure keeps its misclosure of 0 and so is undefined too.
    return misclosure == 0.0 ? kUndefined : length / misclosure;
}

double TraverseClosure::verticalRatio() const
{
    return verticalMisclosure == 0.0 ? kUndefined : length / std::abs(verticalMisclosure);
}

TraverseClosure ComputeClosure(TraverseState& traverse, ClosureKind kind)
{
    TraverseClosure closure;
    const bool closingPoint = traverse.closingPoint.IsDefined();
    closure.angular = closingPoint && defined(traverse.closingAzimuth) && traverse.station.IsDefined() &&
                      traverse.foresight.IsDefined();
    // Without a closing point there is nothing to hold the station against, so the foresight is
    // compared even when the station was asked for.
    const bool byForesight = !closingPoint || kind == ClosureKind::Foresight;
    closure.knownEnd = byForesight ? traverse.closingReference : traverse.closingPoint;
    closure.computedEnd = byForesight ? traverse.foresight : traverse.station;

    // Must come before the legs are summed, since a closing leg to the foresight counts in the
    // length.
    replaceClosingRecords(traverse, closingPoint, kind);
    for (const Leg& leg : legsOf(traverse)) {
        closure.length += leg.length;
        ++closure.legCount;
    }
    traverse.length = closure.length;
    traverse.legCount = closure.legCount;

    // The adjustments divide by the length, so a zero length makes the closure unavailable.
    closure.linear = closure.knownEnd.IsDefined() && closure.computedEnd.IsDefined() && closure.length > 0.0;
    if (closure.linear) {
        closure.misclosure = dist(closure.knownEnd, closure.computedEnd);
        closure.misclosureAzimuth = azm(closure.knownEnd, closure.computedEnd);
        closure.northDifference = closure.computedEnd.north - closure.knownEnd.north;
        closure.eastDifference = closure.computedEnd.east - closure.knownEnd.east;
    }
    closure.vertical = closure.linear && defined(closure.knownEnd.elev, closure.computedEnd.elev);
    if (closure.vertical)
        closure.verticalMisclosure = closure.computedEnd.elev - closure.knownEnd.elev;
    if (closure.angular) {
        const double measured = azm(traverse.station, traverse.foresight);
        // A measured 90.01 against a closing azimuth of 90 gives +0.01.
        closure.angularMisclosure = difazm(traverse.closingAzimuth, measured);
        if (std::abs(closure.angularMisclosure) < kAngularZero)
            closure.angularMisclosure = 0.0;
    }
    return closure;
}

std::vector<Pnt> AdjustTraverseCompass(const TraverseState& traverse, const TraverseClosure& closure,
                                       ClosureKind kind)
{
    std::vector<Pnt> adjusted;
    if (!closure.linear)
        return adjusted;
    double north = 0.0;
    double east = 0.0;
    // The correction accumulates: with legs of 100 and 300 and a north difference of 0.04, the
    // first end moves by -0.01 and the second by -0.04.
    for (const Leg& leg : legsOf(traverse)) {
        const TraverseRecord& record = traverse.records[leg.index];
        const double ratio = leg.length / closure.length;
        north -= closure.northDifference * ratio;
        east -= closure.eastDifference * ratio;
        Pnt point = record.point;
        if (sharesCorrection(record.kind, kind)) {
            point.north += north;
            point.east += east;
        } else {
            // The known coordinates are copied rather than summed, so no rounding remains; name
            // and elevation stay those of the record.
            point.north = closure.knownEnd.north;
            point.east = closure.knownEnd.east;
        }
        adjusted.push_back(point);
    }
    return adjusted;
}

std::vector<Pnt> AdjustTraverseAngles(TraverseState& traverse, const TraverseClosure& closure)
{
    std::vector<Pnt> adjusted;
    auto& records = traverse.records;
    if (!closure.angular || records.size() <= 2)
        return adjusted;

    // The legs as observed, as azimuth and length from the record before.
    Pnt from = traverse.startStation;
    // A separate pass, because the next one moves the points from which these azimuths and lengths
    // are taken. The slope field holds a horizontal distance here, hence the undefined zenith.
    for (TraverseRecord& record : records) {
        if (record.kind == Kind::StartStation)
            from = record.point;
        if (!isPlaced(record.kind))
            continue;
        record.shot = {
            .horizontal = azm(from, record.point), .zenith = kUndefined, .slope = dist(from, record.point)};
        from = record.point;
    }

    // An angle was turned at every record placed from the one before it: at the start station from its
    // backsight point, or from the azimuth typed when it had none.
    const auto angles =
        std::ranges::count_if(records, [](const TraverseRecord& r) { return isPlaced(r.kind); });
    // Three placed records and a misclosure of 0.03 give a share of 0.01, and corrections of
    // -0.01, -0.02 and -0.03 along the traverse.
    const double share = closure.angularMisclosure / static_cast<double>(angles);
    double correction = 0.0;
    from = traverse.startStation;
    for (TraverseRecord& record : records) {
        if (record.kind == Kind::StartStation)
            from = record.point;
        if (!isPlaced(record.kind))
            continue;
        // Turning one angle swings every later leg with it, so the shares add up.
        correction -= share;
        const bool closingLine = record.kind == Kind::ClosingObservation || record.kind == Kind::ClosingLeg;
        const double azimuth = closingLine ? traverse.closingAzimuth : record.shot.horizontal + correction;
        const Pnt placed = dcalc_trav(from, azimuth, record.shot.slope);
        record.point.north = placed.north;
        record.point.east = placed.east;
        adjusted.push_back(record.point);
        // The next leg starts at the adjusted position, which carries the shift onward.
        from = record.point;
    }
    return adjusted;
}

std::vector<Pnt> AdjustTraverseElevation(TraverseState& traverse, const TraverseClosure& closure,
                                         ClosureKind kind)
{
    std::vector<Pnt> adjusted;
    if (!closure.vertical)
        return adjusted;
    double correction = 0.0;
    // The records are changed in place, so a second run with the same closure would take the
    // correction off again. A leg end without elevation stays without one, but its share still
    // counts for the ends after it.
    for (const Leg& leg : legsOf(traverse)) {
        TraverseRecord& record = traverse.records[leg.index];
        // Each leg takes back its share of the misclosure.
        correction -= closure.verticalMisclosure / closure.length * leg.length;
        if (sharesCorrection(record.kind, kind))
            record.point.elev = defined(record.point.elev) ? record.point.elev + correction : kUndefined;
        else
            record.point.elev = closure.knownEnd.elev;
        adjusted.push_back(record.point);
    }
    return adjusted;
}
