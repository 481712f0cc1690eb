/*
 * Draws profiles and cross sections as side views, with every elevation multiplied by the vertical
 * scale and z left at 0. DrawProfile samples the spans of a profile and adds its axes;
 * DrawSectionProfiles joins the outer zone edges of each side. Both pass their points through
 * `exaggerated`, so that lines, markers and axes share one scale.
 */
#include "roads/drawing/SectionDrawing.h"

#include "roads/drawing/ProfileSpans.h"

namespace {

constexpr int kProfileSteps = 48;
constexpr double kShortestSpan = 0.0001;

ScenePoint exaggerated(SectionVertex vertex, double verticalScale)
{
    return {vertex.position, vertex.elevation * verticalScale, 0.0};
}

/// A polyline that has a marker on every vertex from `firstMarked` on.
void drawMarkedLine(const SceneSegment& into, const PntList2D& line, std::size_t firstMarked,
                    double verticalScale)
{
    std::vector<ScenePoint> vertices;
    for (const SectionVertex& vertex : line) {
        vertices.push_back(exaggerated(vertex, verticalScale));
        // The size is already one more than the vertex's index: with `firstMarked` at 1, the first
        // vertex gives 1 > 1 and stays unmarked, and the second is marked.
        if (vertices.size() > firstMarked)
            into.addMarker(vertices.back());
    }
    into.addPolyline(vertices);
}

} // namespace

void DrawProfile(const SceneSegment& into, const ProfAlignTY& profile, double verticalScale)
{
    const auto box = profile.ComputeExtents();
    if (!box)
        return;
    const auto pointAt = [&](double station) {
        const auto elevation = profile.getElevAtStation(station);
        return elevation ? std::optional(exaggerated({station, *elevation}, verticalScale)) : std::nullopt;
    };
    for (const ProfileSpan& span : profileSpans(profile)) {
        // Curves that touch leave a grade of no length between them, which is dropped here.
        if (span.to - span.from >= kShortestSpan)
            into.addPolyline(sampleSpan(span.from, span.to, kProfileSteps, pointAt));
    }

    const SceneSegment axis = into.child(QStringLiteral("axis"));
    axis.setColour(ScenePart::Lines, CadColour::Foreground);
    const ScenePoint corner = exaggerated({box->minStation, box->minElevation}, verticalScale);
    axis.addLine(corner, exaggerated({box->maxStation, box->minElevation}, verticalScale));
    axis.addLine(corner, exaggerated({box->minStation, box->maxElevation}, verticalScale));
}

void DrawSectionProfiles(const SceneSegment& into, const GradeSurfaceTY& surface, double station,
                         ZoneValues values, double verticalScale)
{
    for (const ZonesTY& set : surface.zoneSets) {
        // The line starts on the centre line and takes only outer edges, each zone beginning where
        // the one before it ends.
        PntList2D line{{0.0, 0.0}};
        for (const ZoneEdges& edges : set.edgesAt(station, values))
            line.push_back(edges.outer);
        // Without zones the line would be the centre point alone.
        if (!set.zones.empty())
            drawMarkedLine(into, line, 1, verticalScale);
    }
}
