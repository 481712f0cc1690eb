/*
 * Turns road geometry into lines, arcs, polylines and faces in the segment it is given, and keeps
 * no state between calls. Plan elements lie flat at the style's height, while profiles and, if
 * asked for, zones take their height from the design. Profiles and zones are cut at the joints
 * that BuildStationItems gives, so that chords and faces follow the bends of the road. A station
 * without a design point yields no point, which shortens or interrupts the drawing and is not an
 * error.
 */
#include "roads/drawing/PlanDrawing.h"

#include "roads/drawing/ProfileSpans.h"
#include "roads/horizontal/ChainTY.h"
#include "roads/horizontal/SegmentElement.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Overlaps of a span with an element below this length are not drawn; that also drops the negative
// ones, of pairs that do not meet.
constexpr double kShortestSpan = 0.001;
constexpr int kFirstLeftZoneColour = 23;
constexpr int kFirstRightZoneColour = 33;
/// Keeps an absurdly long zone from filling the memory.
constexpr double kMostFacesPerElement = 10'000;

ScenePoint atHeight(Coord2 position, double height)
{
    return {position.east, position.north, height};
}

// An arc goes in by three points, the middle one at half its length, which settles the side it
// bends to.
void drawShape(const SceneSegment& into, const StationCalc& shape, double height)
{
    const ScenePoint start = atHeight(shape.start(), height);
    const ScenePoint end = atHeight(shape.end(), height);
    if (shape.isArc())
        into.addArc(start, atHeight(shape.pointAt(shape.length() / 2.0), height), end);
    else
        into.addLine(start, end);
}

std::optional<ScenePoint> designPointAt(const AlignmentTY& alignment, const ProfAlignTY& profile,
                                        double station)
{
    const auto position = alignment.getPntAtStationOffset(station, 0.0, StationReach::WithinOnly);
    const auto elevation = profile.getElevAtStation(station);
    return position && elevation ? std::optional(atHeight(*position, *elevation)) : std::nullopt;
}

/// The stations at which a zone's faces begin and end.
std::vector<double> faceStations(const AlignmentTY& alignment, const Zone& zone, double step)
{
    std::vector<double> stations;
    // Each item is cut to the zone's range, and only the first stretch adds its start, as the
    // later ones go on from there. With a step of 5, elements from 0 to 12 and from 12 to 20 give
    // 0, 5, 10, 12, 17 and 20.
    for (const StationItem& item : alignment.BuildStationItems()) {
        const double from =
            defined(zone.staStart) ? std::max(zone.staStart, item.startStation) : item.startStation;
        const double to = defined(zone.staEnd) ? std::min(zone.staEnd, item.endStation) : item.endStation;
        if (!DblLess(from, to))
            continue;
        if (stations.empty())
            stations.push_back(from);
        // An element 100,000 long with a step of 5 gets a stride of 10. The stride stays above
        // zero even for a step of 0, so the loop ends.
        const double stride = std::max(step, (to - from) / kMostFacesPerElement);
        for (int count = 1; DblLess(from + count * stride, to); ++count)
            stations.push_back(from + count * stride);
        stations.push_back(to);
    }
    return stations;
}

/// Draws the zone that is `place` zones out from the centre line.
void drawZone(const SceneSegment& into, const AlignmentTY& alignment, const ZonesTY& set, std::size_t place,
              const RoadDrawStyle& style, const ZoneDrawOptions& options)
{
    const auto corner = [&](double station, SectionVertex edge) -> std::optional<ScenePoint> {
        const auto point = alignment.GetDesignPoint(station, edge.position);
        if (!point)
            return std::nullopt;
        // The edge's elevation counts from the design elevation. Flat faces need a design point as
        // well, so they are missing in the same places.
        return atHeight(*point, options.withElevations ? point->elev + edge.elevation : style.height);
    };

    std::optional<ScenePoint> lastInner;
    std::optional<ScenePoint> lastOuter;
    for (const double station : faceStations(alignment, *set.edgesAt(0.0)[place].zone, options.step)) {
        const ZoneEdges edges = set.edgesAt(station)[place];
        const auto inner = corner(station, edges.inner);
        const auto outer = corner(station, edges.outer);
        if (lastInner && lastOuter && inner && outer)
            into.addPolygon(std::array{*lastInner, *lastOuter, *outer, *inner});
        // A missing corner is remembered too: the faces before and after that station are both
        // left out, and none spans the gap.
        lastInner = inner;
        lastOuter = outer;
    }
}

} // namespace

void DrawElement(const SceneSegment& into, const CoordGeomType& element, const RoadDrawStyle& style)
{
    // Has to come first: the branches below dereference the shape and the sampled positions
    // without a check.
    if (element.getLength() == 0.0)
        return;
    if (const auto* segment = dynamic_cast<const SegmentElement*>(&element)) {
        drawShape(into, *segment->shape(), style.height);
    } else if (const auto* chain = dynamic_cast<const ChainTY*>(&element)) {
        const StationPath path = chain->path();
        for (const StationCalc& piece : path.pieces())
            drawShape(into, piece, style.height);
    } else {
        into.addPolyline(sampleSpan(0.0, element.getLength(), style.curveSteps, [&](double distance) {
            return std::optional(atHeight(*element.getPntAtDistanceOffset(distance, 0.0), style.height));
        }));
    }
}

void DrawElements(const SceneSegment& into, const CoordGeomTY& geometry, const RoadDrawStyle& style)
{
    for (const CoordGeomType& element : geometry.elements())
        DrawElement(into, element, style);
}

void DrawProfileInPlan(const SceneSegment& into, const AlignmentTY& alignment, const ProfAlignTY& profile,
                       const RoadDrawStyle& style)
{
    const auto pointAt = [&](double station) { return designPointAt(alignment, profile, station); };
    const std::vector<StationItem> items = alignment.BuildStationItems();
    for (const ProfileSpan& span : profileSpans(profile)) {
        // Element by element, so that a long grade follows the bends of the road.
        for (const StationItem& item : items) {
            // The part of the span on this element: a span from 100 to 300 and an element from 150
            // to 220 give 150 to 220. An element from 400 on gives a negative length and is
            // skipped.
            const double from = std::max(span.from, item.startStation);
            const double to = std::min(span.to, item.endStation);
            if (to - from >= kShortestSpan)
                into.addPolyline(sampleSpan(from, to, style.curveSteps, pointAt));
        }
        // A grade that runs past the alignment is marked at the alignment's end. Curves get no
        // markers of their own, since the grades beside them end at the same stations.
        for (const double end : {span.from, std::min(span.to, alignment.endStation())}) {
            if (const auto point = pointAt(end); point && !span.isCurve)
                into.addMarker(*point);
        }
    }
}

void DrawZones(const SceneSegment& into, const AlignmentTY& alignment, const GradeSurfaceTY& surface,
               const RoadDrawStyle& style, const ZoneDrawOptions& options)
{
    for (const ZonesTY& set : surface.zoneSets) {
        // Colours count outward from the centre line, so the third zone on the left gets 25 and
        // the third on the right 35.
        int colour = set.side == SideOfRoad::Left ? kFirstLeftZoneColour : kFirstRightZoneColour;
        for (std::size_t place = 0; place < set.zones.size(); ++place) {
            const SceneSegment segment = into.child();
            segment.setColour(ScenePart::Faces, colour++)
                .setColour(ScenePart::Edges, CadColour::Foreground)
                .setVisible(ScenePart::Faces, options.filled);
            drawZone(segment, alignment, set, place, style, options);
        }
    }
}
