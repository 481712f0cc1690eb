/*
 * Builds an outline record by record, measures it with AreaCalc and divides it. Both divisions
 * move end corners of a trial copy along the elements that end there, and search for the station
 * at which the area meets the target. The record before an arc's middle is the arc's start and the
 * one after it the arc's end; the editing functions and the area loop rely on that order.
 */
#include "platform/geometry/AreaOutline.h"

#include "platform/geometry/Arcs.h"
#include "platform/geometry/Cogo.h"
#include "platform/geometry/Intersections.h"
#include "platform/geometry/StationCalc.h"

#include <cmath>
#include <functional>

namespace {

/// A division may leave this much area too much or too little.
constexpr double kAreaTolerance = 0.5;
/// How far a straight end element may be continued.
constexpr double kFarthestStation = 1'000'000.0;
/// Steps in which the stations are first searched for a change of sign.
constexpr int kScanSteps = 20'000;
// Each halves the bracket, so a hundred shrink it by a factor of about 1e30.
constexpr int kBisections = 100;

// Compares the plan position only, so points that differ just in elevation coincide.
bool coincide(const Pnt& a, const Pnt& b)
{
    return std::abs(a.east - b.east) < kLinearTolerance && std::abs(a.north - b.north) < kLinearTolerance;
}

// Only the two kinds that store a direction change. For the others the direction follows from the
// points, so swapping the ends is enough.
OutlineKind reversed(OutlineKind kind)
{
    switch (kind) {
    case OutlineKind::CentreClockwise: return OutlineKind::CentreCounterClockwise;
    case OutlineKind::CentreCounterClockwise: return OutlineKind::CentreClockwise;
    default: return kind;
    }
}

// Nothing for a corner or a point on an arc; callers handle OnArc before they ask.
std::optional<Turn> turnOf(OutlineKind kind, const Pnt& start, const Pnt& centre, const Pnt& end)
{
    switch (kind) {
    case OutlineKind::CentreClockwise: return Turn::Clockwise;
    case OutlineKind::CentreCounterClockwise: return Turn::CounterClockwise;
    case OutlineKind::CentreShorter: return crvdir(start, centre, end);
    default: return std::nullopt;
    }
}

/// The element that ends at an end of the outline, as a station line from its far end to that end.
struct EndElement {
    std::size_t end = 0; ///< the record that moves
    // Empty when the points define no line or arc; both divisions then give up.
    std::optional<StationCalc> line;
    double bound = kFarthestStation;
};

// Station 0 lies at the far end and stations grow towards the moving end, whose original place is
// therefore at the line's full length.
std::optional<StationCalc> elementLine(const Pnt& far, const std::optional<OutlineRecord>& middle,
                                       const Pnt& end)
{
    if (!middle)
        return StationCalc::line(far, end);
    if (middle->kind == OutlineKind::OnArc)
        return StationCalc::arcThrough(far, middle->point, end);
    const std::optional<Turn> turn = turnOf(middle->kind, far, middle->point, end);
    return turn ? StationCalc::arcAboutCentre(far, middle->point, end, *turn) : std::nullopt;
}

/// The element at the first (`atStart`) or last end of the outline.
EndElement endElement(const Outline& outline, bool atStart)
{
    // Needs at least two records, since n - 2 would wrap round below that. Both callers ask for
    // three.
    EndElement element;
    const std::size_t n = outline.size();
    std::size_t farIndex = atStart ? 1 : n - 2;
    std::optional<OutlineRecord> middle;
    // The neighbour of the end may be an arc's middle; the far end is then one record further.
    // With corner, corner, middle, corner, the last element has its middle at 2, its far end at 1
    // and its moving end at 3.
    if (isArcMiddle(outline[farIndex].kind) && n > 2) {
        middle = outline[farIndex];
        farIndex = atStart ? 2 : n - 3;
    }
    element.end = atStart ? 0 : n - 1;
    element.line = elementLine(outline[farIndex].point, middle, outline[element.end].point);
    // An arc is not continued beyond its end, unlike a straight element.
    if (element.line && element.line->isArc())
        element.bound = element.line->length();
    return element;
}

Pnt placed(const Pnt& original, const StationCalc& line, double station)
{
    // Starts from a copy, so that whatever else the point holds stays as it was.
    Pnt p = original;
    const Coord3 at = line.pointAt(station);
    p.north = at.north;
    p.east = at.east;
    return p;
}

double areaOf(const Outline& outline)
{
    const auto result = outlineArea(outline);
    return result ? result->area : kUndefined;
}

/// The first station from 0 up to `bound` where `f` changes sign or meets zero, to the limits of the doubles.
/// Stations where `f` has no value are passed over. The stations scanned lie close near 0, where lots are,
/// and farther apart towards the bound.
std::optional<double> firstRoot(const std::function<double(double)>& f, double bound)
{
    double low = 0.0;
    double fLow = kUndefined;
    for (int i = 0; i <= kScanSteps; ++i) {
        const double fraction = double(i) / kScanSteps;
        // Cubing the fraction spaces the stations: with a bound of 1,000,000 the first step is
        // about 0.0000001 long and the last about 150.
        double high = bound * fraction * fraction * fraction;
        const double fHigh = f(high);
        if (fHigh == 0.0)
            return high;
        // Both neighbours need a value, so signs on either side of a gap are never compared.
        if (defined(fLow, fHigh) && (fLow < 0) != (fHigh < 0)) {
            for (int k = 0; k < kBisections; ++k) {
                const double mid = (low + high) / 2;
                const double fMid = f(mid);
                // A middle without a value moves the lower end up, towards the upper end, which is
                // known to have one.
                if (!defined(fMid) || (fLow < 0) == (fMid < 0))
                    low = mid;
                else
                    high = mid;
            }
            return (low + high) / 2;
        }
        low = high;
        fLow = fHigh;
    }
    return std::nullopt;
}

/// Where the line through `from` along `azimuth`, either way, meets the element: on a straight one at a
/// station of 0 or more, on an arc between its ends. The one nearest the element's moving end wins.
std::optional<double> stationAlong(const StationCalc& line, Coord2 from, double azimuth)
{
    // A line can cross an arc more than once, so the candidates are collected first and weighed
    // below.
    std::vector<Coord2> found;
    if (line.isArc()) {
        found = line.crossings(from, azimuth);
    } else if (const auto crossing = intersect(from, azimuth, line.start(), azm(line.start(), line.end()))) {
        found.push_back(*crossing);
    }
    std::optional<double> best;
    for (const Coord2& position : found) {
        const auto on = line.project(position);
        if (!on || on->station < -kLinearTolerance || on->station > kFarthestStation)
            continue;
        // On an element 50 long, crossings at 10 and 45 are 40 and 5 away from the moving end, so
        // 45 wins. A station just below 0, within the tolerance, becomes 0.
        if (!best || std::abs(on->station - line.length()) < std::abs(*best - line.length()))
            best = std::max(on->station, 0.0);
    }
    return best;
}

} // namespace

bool isArcMiddle(OutlineKind kind)
{
    return kind != OutlineKind::Corner;
}

void addToOutline(Outline& outline, const Pnt& a, const std::optional<Pnt>& b,
                  const std::optional<Pnt>& middle, OutlineKind kind)
{
    Pnt first = a;
    std::optional<Pnt> second = b;
    if (second && !outline.empty()) {
        const Pnt& last = outline.back().point;
        // The shared corner is taken off here and appended again as the new element's first
        // record, so it is stored once.
        if (coincide(last, first)) {
            outline.pop_back();
        } else if (coincide(last, *second)) {
            // An outline ending at B that receives the element A to B goes on as B, A.
            std::swap(first, *second);
            kind = reversed(kind);
            outline.pop_back();
        }
    }
    // A single point keeps the kind it is given, so an arc's middle can be entered on its own.
    // With a second point but no middle, the kind is not used.
    if (!second) {
        outline.push_back({first, kind});
    } else if (middle) {
        outline.push_back({first, OutlineKind::Corner});
        outline.push_back({*middle, kind});
        outline.push_back({*second, OutlineKind::Corner});
    } else {
        outline.push_back({first, OutlineKind::Corner});
        outline.push_back({*second, OutlineKind::Corner});
    }
}

void removeLastOfOutline(Outline& outline)
{
    if (outline.empty())
        return;
    outline.pop_back();
    // Without its end the arc's middle would have nothing to lead to; the arc's start stays as the
    // last corner.
    if (!outline.empty() && isArcMiddle(outline.back().kind))
        outline.pop_back();
}

void reverseLastOfOutline(Outline& outline)
{
    const std::size_t n = outline.size();
    if (n < 2)
        return;
    if (!isArcMiddle(outline[n - 2].kind)) {
        std::swap(outline[n - 1], outline[n - 2]);
        return;
    }
    if (n < 3)
        return;
    // The ends trade places while the middle stays between them. Whatever came before now leads to
    // the arc's former end.
    std::swap(outline[n - 1], outline[n - 3]);
    outline[n - 2].kind = reversed(outline[n - 2].kind);
}

std::optional<AreaResult> outlineArea(const Outline& outline)
{
    if (outline.size() < 2)
        return std::nullopt;
    AreaCalc figure(outline.front().point);
    for (std::size_t i = 1; i < outline.size(); ++i) {
        const OutlineRecord& p = outline[i - 1];
        const OutlineRecord& r = outline[i];
        // Looks at pairs of neighbours. When the later one is an arc's middle no branch applies:
        // the arc is added in the next round, once its end is known.
        if (!isArcMiddle(p.kind) && !isArcMiddle(r.kind)) {
            figure.addLine(r.point);
        } else if (p.kind == OutlineKind::OnArc) {
            figure.add3ptArc(p.point, r.point);
        } else if (isArcMiddle(p.kind)) {
            const Pnt& start = i >= 2 ? outline[i - 2].point : p.point;
            // The direction is always found here, because corners and OnArc were dealt with above;
            // the fallback only satisfies the type.
            figure.addArc(p.point, r.point,
                          turnOf(p.kind, start, p.point, r.point).value_or(Turn::Clockwise));
        }
    }
    figure.addLine(outline.front().point);
    return figure.closeArea();
}

std::optional<Division> divideByHinge(const Outline& outline, double target, bool firstFixed)
{
    if (outline.size() < 3 || !defined(target))
        return std::nullopt;
    const EndElement moving = endElement(outline, !firstFixed);
    if (!moving.line)
        return std::nullopt;
    Outline trial = outline;
    const Pnt original = outline[moving.end].point;
    // Negative while the trial area is too small. Each call overwrites the moving corner of the
    // trial, always placing it from the original.
    auto error = [&](double station) {
        trial[moving.end].point = placed(original, *moving.line, station);
        const double area = areaOf(trial);
        return defined(area) ? area - target : kUndefined;
    };
    const std::optional<double> station = firstRoot(error, moving.bound);
    // A change of sign can also be a jump in the area, so the area at the station found is checked
    // again.
    if (!station || std::abs(error(*station)) > kAreaTolerance)
        return std::nullopt;
    // The moved point comes first and the hinge second, whichever end of the outline was fixed.
    return Division{.first = Pnt::at(moving.line->pointAt(*station)),
                    .second = outline[firstFixed ? 0 : outline.size() - 1].point};
}

std::optional<Division> divideByBearing(const Outline& outline, double target, double azimuth)
{
    if (outline.size() < 3 || !defined(target, azimuth))
        return std::nullopt;
    const EndElement end1 = endElement(outline, true);
    const EndElement end2 = endElement(outline, false);
    if (!end1.line || !end2.line)
        return std::nullopt;
    Outline trial = outline;
    const Pnt original1 = outline[end1.end].point;
    const Pnt original2 = outline[end2.end].point;
    // The first end leads: its station fixes the line, and the line's crossing with the other
    // element places the second end. On a miss the second end keeps its earlier place, so the
    // trial must not be measured.
    auto place = [&](double station1) {
        trial[end1.end].point = placed(original1, *end1.line, station1);
        const std::optional<double> station2 = stationAlong(*end2.line, trial[end1.end].point, azimuth);
        if (!station2)
            return false;
        trial[end2.end].point = placed(original2, *end2.line, *station2);
        return true;
    };
    auto error = [&](double station1) {
        if (!place(station1))
            return kUndefined;
        const double area = areaOf(trial);
        return defined(area) ? area - target : kUndefined;
    };
    // Stations where the line misses the other element give no value.
    const std::optional<double> station1 = firstRoot(error, end1.bound);
    // The search leaves the trial at the last station it tried, so both ends are placed again
    // before the area is checked and the points are read.
    if (!station1 || !place(*station1) || std::abs(areaOf(trial) - target) > kAreaTolerance)
        return std::nullopt;
    return Division{.first = Pnt::at(Coord3(trial[end1.end].point)),
                    .second = Pnt::at(Coord3(trial[end2.end].point))};
}
