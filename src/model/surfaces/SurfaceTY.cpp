/*
 * Turns stored points, LandXML definitions and ".tkb" meshes into triangles, and those into map
 * drawings, statistics and LandXML. Control runs through UpdateSurface: it picks the build for the
 * surface's source, replaces m_tin when the build succeeds, marks the surface built and ends in
 * DrawSurface, which removes the old drawing before it makes a new one. The display switches drive
 * this: with none on, the surface is cleared. A segment from CreateSegment is needed before
 * anything can be drawn. The modelling settings are one shared object, read at each build and, for
 * the contour interval, at each drawing.
 */
#include "model/surfaces/SurfaceTY.h"

#include "model/automap/AutomapCollectionTY.h"
#include "model/points/CSvPnts.h"
#include "model/surfaces/CSurfaceXmlLogic.h"
#include "model/surfaces/SurfaceModel.h"
#include "model/surfaces/texts.h"
#include "platform/base/Strings.h"
#include "platform/landxml/XmlWriter.h"
#include "platform/terrain/Contours.h"
#include "platform/terrain/SurfaceStatistics.h"
#include "platform/terrain/TkbFile.h"
#include "services/FiguresBase.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "services/ProgramSettings.h"
#include "ui/dialogs/CProgressWnd.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/units/CSurveyUtility.h"

#include <algorithm>
#include <ranges>

namespace {

/// Above this many edges to force the user is asked first.
constexpr int kEdgesWithoutAsking = 1000;
// Also how often the forcing loop lets the user cancel.
constexpr int kEdgesPerProgressStep = 100;

} // namespace

// The mesh's height range divided by the interval gives the number of levels: a range of 50 at an
// interval of 0.5 is 100 levels, which is held against kMostContourLevels. A mesh without
// statistics counts as range 0 and so keeps the set interval.
double contourIntervalFor(const Mesh& mesh)
{
    const double interval = surfaceModelSettings().contourInterval;
    const std::optional<SurfaceStatistics> s = surfaceStatistics(mesh);
    const double range = s ? s->maxElev - s->minElev : 0.0;
    return range / interval < kMostContourLevels ? interval : roundContourInterval(range);
}

// Callers share the one static object by reference, so a change reaches other surfaces at their
// next build, not at once.
TerrainSettings& surfaceModelSettings()
{
    static TerrainSettings settings;
    return settings;
}

// On a white map 7 and 255 become 0; on a dark one only 0 changes, to 255, and 7 stays. Negative
// values match none of these and pass through.
int visibleFaceColour(int colour, bool whiteMap)
{
    const int background = whiteMap ? 255 : 0;
    const int foreground = whiteMap ? 0 : 255;
    if ((whiteMap && (colour == 7 || colour == 255)) || colour == background)
        return foreground;
    return colour;
}

SurfaceTY::~SurfaceTY() = default;

// The segment is named from `name`, so that must be set first. Switches to be kept have to be put
// back afterwards, as ReadTkbFile does.
void SurfaceTY::CreateSegment(const SceneSegment& parent)
{
    m_segment = parent.child(name);
    display = 0;
}

// A surface that is already built is only drawn again, which is enough when one switch is
// exchanged for another.
bool SurfaceTY::UpdateSurface(bool force)
{
    bool ok = true;
    if (isDisplayed() && (!built || force)) {
        switch (source) {
        case SurfaceSource::LandXml:
            ok = BuildFromDefinition(ProgramSettings::instance().surfacePreserveTIN);
            break;
        case SurfaceSource::File:
            // The file's triangles stay; only the settings they are seen through may have changed.
            if (m_tin && !(m_tin->settings() == surfaceModelSettings()))
                m_tin = std::make_unique<TinSurface>(
                    TinSurface::fromMesh(m_tin->baseMesh(), surfaceModelSettings()));
            ok = m_tin != nullptr;
            break;
        case SurfaceSource::ProjectPoints: ok = BuildFromProjectPoints(); break;
        }
        // Leaving here keeps the earlier triangles, `built` and the drawing as they were, because
        // the builds replace m_tin as their last step.
        if (!ok)
            return false;
        built = true;
        // A surface without triangles stays built, so that the project's grows from its first points; the
        // caller is still told.
        ok = m_tin->problem() == TerrainProblem::None;
    } else if (!isDisplayed() && built) {
        clear();
    }
    DrawSurface();
    return ok;
}

// A file surface keeps its triangles since they cannot be worked out again from points. Its
// `built` still goes false, so switching it on again passes through UpdateSurface and picks up
// changed settings.
void SurfaceTY::clear()
{
    if (source != SurfaceSource::File)
        m_tin.reset();
    built = false;
}

// The positions keep the order of the definition's points; forceStoredFaces relies on this when it
// looks up vertices by point index. Cancelling while the points are read returns before m_tin is
// touched.
bool SurfaceTY::BuildFromDefinition(bool preserve)
{
    if (!definition)
        return false;
    const std::vector<LXP>& points = definition->points();
    CProgressWnd progress(Text::BuildingSurface, qint64(points.size()));
    progress.SetText(Text::ReadingSurfacePoints);
    std::vector<Coord3> positions;
    positions.reserve(points.size());
    for (const LXP& point : points) {
        if (!progress.step())
            return false;
        positions.push_back(point.position);
    }
    TinSurface tin = TinSurface::build(positions, {}, surfaceModelSettings());
    // The side limit may drop every triangle of the points, never the file's own.
    if (preserve && !tin.baseMesh().faces.empty())
        forceStoredFaces(*definition, tin, progress);
    // An early end of forceStoredFaces does not fail the build: the triangulation is used as far
    // as it was changed.
    m_tin = std::make_unique<TinSurface>(std::move(tin));
    return true;
}

// The triangulation of the points need not have the file's triangles. Their missing edges go in as break
// lines, and then only the file's visible triangles are kept, with the holes and the concave rim.
void SurfaceTY::forceStoredFaces(const Definition& definition, TinSurface& tin, CProgressWnd& progress) const
{
    // Each return before the forcing loop leaves `tin` as triangulated from its points.
    if (definition.faceSets.empty() || !tin.triangulation())
        return;
    progress.SetText(Text::CheckingStoredTriangles);
    progress.SetRange(0, 4);
    progress.ShowCancelBtn(true);
    // `logic` gets both sides of the comparison: first the file's points by id, then the vertices
    // and edges of the new triangulation.
    CSurfaceXmlLogic logic;
    for (const LXP& point : definition.points())
        logic.AddPoint(point.id, point.position.east, point.position.north, point.position.elev);
    const Mesh& base = tin.baseMesh();
    std::vector<double> x, y, z;
    for (int v = 0; v < int(base.vertices.size()); ++v) {
        const Coord3 at = base.world(v);
        x.push_back(at.east), y.push_back(at.north), z.push_back(at.elev);
    }
    if (!logic.AddPoints(int(x.size()), x.data(), y.data(), z.data()))
        return;
    std::vector<quint32> neighbours, ends;
    tin.triangulation()->neighbourLists(neighbours, ends);
    progress.StepIt();
    if (!logic.AddBreaklines(int(ends.size()), neighbours.data(), ends.data(), &progress))
        return;
    progress.StepIt();
    // No value ends the work, but a count of zero does not: the loop is then skipped and the faces
    // are still cut down to the file's.
    const std::optional<int> missing = logic.ExtractBoundary(definition, &progress);
    if (!missing)
        return;
    progress.StepIt();
    if (*missing > kEdgesWithoutAsking &&
        !Prompt::yesNo(Text::ManyMissingEdgesTitle, CLoadStr(Text::ManyMissingEdgesQuestion).arg(*missing)))
        return;

    progress.SetRange(0, *missing, kEdgesPerProgressStep);
    for (int i = 0; i < *missing; ++i) {
        // With 250 edges this runs at 0, 100 and 200. Cancelling at 200 keeps the 200 break lines
        // already added and skips the choice of faces.
        if (i % kEdgesPerProgressStep == 0) {
            progress.SetText(CLoadStr(Text::ForcingEdges).arg(i).arg(*missing));
            progress.StepIt();
            if (!progress.PeekAndPump())
                return;
        }
        const CLinePtr* edge = logic.GetPoint(i);
        // The points went in with east as x and north as y; here y comes first, and swapping the
        // two would mirror the break lines.
        tin.addBreakline({edge->a->y, edge->a->x, edge->a->z}, {edge->b->y, edge->b->x, edge->b->z});
    }
    // The loop last reported a multiple of the step, so the full count is shown here.
    progress.SetText(CLoadStr(Text::ForcingEdges).arg(*missing).arg(*missing));

    std::set<FaceCorners> kept;
    for (const LXF& face : definition.faceSets.front().faces) {
        if (face.invisible)
            continue;
        std::array<int, 4> corner{};
        bool known = true;
        for (int i = 0; i < face.count && known; ++i) {
            // Two lookups lead from the file's id to a vertex: id to point index, then point index
            // to vertex. A negative vertex means that the point has none in the triangulation, and
            // the whole face is passed over.
            const std::optional<std::size_t> at = definition.indexOf(face.ids[std::size_t(i)]);
            known = at && tin.vertexOfPoint()[*at] >= 0;
            if (known)
                corner[std::size_t(i)] = tin.vertexOfPoint()[*at];
        }
        if (!known)
            continue;
        kept.insert({corner[0], corner[1], corner[2]});
        // Corners 0 1 2 3 split along 0-2 into 012 and 023, or along 1-3 into 013 and 123. The
        // first is in already, so three more cover both cases.
        if (face.count == 4) // either diagonal of a quadrilateral
            for (const FaceCorners half : {FaceCorners{corner[0], corner[2], corner[3]},
                                           {corner[0], corner[1], corner[3]},
                                           {corner[1], corner[2], corner[3]}})
                kept.insert(half);
    }
    // With no face recognised the filter would leave nothing, so the full triangulation stays.
    if (!kept.empty())
        tin.keepOnlyFaces(std::move(kept));
}

// Without a point store the build fails; without figures or a map it goes on with the points
// alone. Cancelling in either loop returns before m_tin is replaced.
bool SurfaceTY::BuildFromProjectPoints()
{
    const CSvPnts* store = CSvPnts::find();
    if (!store)
        return false;
    const std::span<const CgPoint* const> points = store->points();
    CProgressWnd progress(Text::BuildingSurface, qint64(points.size()));
    progress.SetText(Text::ReadingSurfacePoints);
    std::vector<Coord3> positions;
    positions.reserve(points.size());
    for (const CgPoint* point : points) {
        if (!progress.step())
            return false;
        if (CSvPnts::isSurfacePoint(*point))
            positions.push_back(point->coords());
    }

    std::vector<std::array<Coord3, 2>> breaklines;
    const FiguresBase* figures = FiguresBase::find();
    const MapModelBase* map = MapModelBase::find();
    if (figures && map) {
        const std::vector<const FigInfo*> all = figures->figures();
        progress.SetText(Text::AddingBreaklines);
        progress.SetRange(0, qint64(all.size()));
        const AutomapCollectionTY* library = AutomapCollectionTY::find();
        for (const FigInfo* figure : all) {
            if (!progress.step())
                return false;
            // Without a feature library no figure can be excluded, so all of them give break
            // lines.
            if (!library || !library->FindFeat(figure->code).excludedFromSurface)
                AddFigureBreaklines(*map, *figure, breaklines);
        }
    }
    m_tin = std::make_unique<TinSurface>(TinSurface::build(positions, breaklines, surfaceModelSettings()));
    return true;
}

// Curves go in as the chords that the map draws them with; vertices without an elevation are left out.
void SurfaceTY::AddFigureBreaklines(const MapModelBase& map, const FigInfo& figure,
                                    std::vector<std::array<Coord3, 2>>& breaklines)
{
    // A line of four vertices gives three pieces. Starting at 1 means that an empty line or a
    // single vertex gives none, with no subtraction from an unsigned size.
    for (const std::vector<Coord3>& line : map.breakLines(figure.nodes))
        for (std::size_t i = 1; i < line.size(); ++i)
            breaklines.push_back({line[i - 1], line[i]});
}

// A surface that is built but still has no triangles takes points too, which lets it grow from the
// first one. Each accepted point draws the whole surface again.
bool SurfaceTY::addLivePoint(Coord3 point)
{
    if (!built || !m_tin || !m_tin->addPoint(point))
        return false;
    DrawSurface();
    return true;
}

// Safe to call in any state: a surface that is not built, or has no segment, just loses its old
// drawing. The map is redrawn only if something was removed or inserted.
void SurfaceTY::DrawSurface()
{
    MapModelBase* map = MapModelBase::find();
    if (!map)
        return;
    bool changed = false;
    if (m_shellKey) {
        // The exchange empties the key as it is used, so the next call cannot delete the same
        // shell twice.
        map->DeleteSegmentByKey(std::exchange(m_shellKey, {}));
        changed = true;
    }
    if (m_contours) {
        m_contours.remove();
        m_contours = {};
        changed = true;
    }
    if (built && m_tin && m_segment) {
        const Mesh& mesh = m_tin->mesh();
        m_segment.setVisible(ScenePart::Edges, display & SurfaceDisplay::Edges)
            .setVisible(ScenePart::Faces, display & SurfaceDisplay::Faces);
        // One shell carries both edges and faces. It is inserted once for either switch, and the
        // visibility set above decides which part shows.
        if (display & (SurfaceDisplay::Edges | SurfaceDisplay::Faces))
            changed |= drawShell(*map, mesh);
        if (display & SurfaceDisplay::Contours) {
            // The lines get a segment of their own so that one remove() takes them all away.
            m_contours = m_segment.child(u"contours"_s);
            for (ContourLine& line : contours(mesh, contourIntervalFor(mesh))) {
                // A closed line does not repeat its first vertex, so without this the drawn
                // polyline would lack its last piece.
                if (line.closed)
                    line.vertices.push_back(line.vertices.front());
                map->InsertPolyline(m_contours, line.vertices);
            }
            changed = true;
        }
    }
    if (changed)
        redrawMap();
}

bool SurfaceTY::drawShell(MapModelBase& map, const Mesh& mesh)
{
    SceneShell shell;
    shell.points.reserve(mesh.vertices.size());
    // A vertex that the map cannot place still gets a point. Leaving it out would shift the
    // indices that the faces use.
    for (int v = 0; v < int(mesh.vertices.size()); ++v)
        shell.points.push_back(map.toScene(mesh.world(v)).value_or(ScenePoint{}));
    shell.faces = mesh.faces;
    const ProgramSettings& settings = ProgramSettings::instance();
    if (settings.surfaceColours) {
        const bool whiteMap = settings.mapColour != MapColour::Dark;
        shell.faceColours = elevationColours(mesh);
        for (int& colour : shell.faceColours)
            colour = visibleFaceColour(colour, whiteMap);
        // Edges take the elevation colours only when shown alone; over coloured faces they would
        // not stand out.
        if ((display & SurfaceDisplay::Edges) && !(display & SurfaceDisplay::Faces))
            shell.edgeColours = shell.faceColours;
    }
    m_shellKey = map.InsertShell(m_segment, std::move(shell));
    return true;
}

// The missing definition is tested first, because without one no triangles are ever built and
// m_tin alone would give an empty text.
QString SurfaceTY::problemText() const
{
    if (source == SurfaceSource::LandXml && !definition)
        return CLoadStr(Text::SurfaceWithoutDefinition);
    if (!m_tin)
        return {};
    switch (m_tin->problem()) {
    case TerrainProblem::None: return {};
    case TerrainProblem::TooFewPoints:
        // Points below the minimum elevation are left out: the message says which limit they missed.
        return CLoadStr(Text::SurfaceTooFewPoints).arg(GetUtility().FormatLength(m_tin->settings().minZ));
    case TerrainProblem::Collinear: return CLoadStr(Text::SurfaceCollinear);
    }
    return {};
}

QString SurfaceTY::GetStatsText() const
{
    if (!built || !m_tin)
        return {};
    const Mesh& mesh = m_tin->mesh();
    const std::optional<SurfaceStatistics> s = surfaceStatistics(mesh);
    if (!s)
        return {};
    const CSurveyUtility& units = GetUtility();
    // The format texts end in a line break, so the pieces below are joined without separators.
    const auto line = [](TextId format, const QString& value) { return CLoadStr(format).arg(value); };
    const auto length = [&](TextId format, double value) { return line(format, units.FormatLength(value)); };
    const auto count = [&](TextId format, unsigned value) { return line(format, QString::number(value)); };
    // Slopes are worked out in degrees and shown as the project shows angles.
    const auto angle = [&](TextId format, double value) { return line(format, units.FormatAngle(value)); };
    const TerrainSettings& model = m_tin->settings();
    const QString modelText = model.model == TerrainSettings::Model::Grid
                                  ? CLoadStr(Text::ModelGrid).arg(units.FormatLength(m_tin->gridSpacing()))
                                  : CLoadStr(Text::ModelTin);
    return line(Text::StatsName, name) + line(Text::StatsModel, modelText) +
           length(Text::StatsMinNorth, s->minNorth) + length(Text::StatsMaxNorth, s->maxNorth) +
           length(Text::StatsMinEast, s->minEast) + length(Text::StatsMaxEast, s->maxEast) +
           length(Text::StatsMinElev, s->minElev) + length(Text::StatsMaxElev, s->maxElev) +
           count(Text::StatsPoints, s->points) + count(Text::StatsTriangles, s->triangles) +
           count(Text::StatsBreaklines, s->breaklines) + angle(Text::StatsMinSlope, s->minSlope) +
           angle(Text::StatsMaxSlope, s->maxSlope) +
           line(Text::StatsPlanArea, units.FormatArea(s->planArea)) +
           line(Text::StatsSurfaceArea, units.FormatArea(s->surfaceArea)) +
           line(Text::StatsVolumeAbove, units.FormatVolume(s->volumeAbove)) +
           line(Text::StatsVolumeBelow, units.FormatVolume(s->volumeBelow)) +
           count(Text::StatsLeftOut, unsigned(m_tin->leftOutCount()));
}

// The whole file is read before the group is touched, so a failure leaves both the surfaces and
// filePath unchanged.
Status SurfacesTY::ReadTkbFile(const QString& path, const SceneSegment& parent)
{
    Result<std::vector<TkbSurface>> read = readTkbFile(path);
    if (!read)
        return read.status();
    for (TkbSurface& stored : *read) {
        // Names that stand for no surface in files of earlier programs.
        if (stored.name == u"."_s || stored.name == u"DOT"_s)
            continue;
        SurfaceTY& surface = surfaces[stored.name];
        // The old drawing must go while the segment is still held; the assignment below drops it.
        if (surface.segment())
            surface.segment().remove();
        // A surface read again from its file stays shown as it was, and so stays the surface to stake.
        const int shown = surface.display;
        // Assigning into the entry keeps its address, so pointers to the surface stay valid.
        surface = SurfaceTY();
        surface.name = stored.name;
        surface.desc = stored.description;
        surface.source = SurfaceSource::File;
        surface.setTin(TinSurface::fromMesh(std::move(stored.mesh), surfaceModelSettings()));
        surface.CreateSegment(parent);
        surface.display = shown;
        // The fresh surface is not built yet, so no force is needed. A surface without triangles
        // does not make the reading fail.
        if (surface.isDisplayed())
            (void)surface.UpdateSurface(false);
    }
    filePath = path;
    return {};
}

void SurfaceTY::toXml(XmlWriter& out, const SourceDataTY* source) const
{
    // The parameter hides the field of the same name, hence `this->`.
    if (this->source != SurfaceSource::LandXml)
        return;
    writeStart(out);
    if (source)
        source->toXml(out);
    if (definition)
        definition->toXml(out);
    writeEnd(out);
}

// False for an empty group.
bool SurfacesTY::hasLandXmlSurface() const
{
    return std::ranges::any_of(surfaces | std::views::values, [](const SurfaceTY& surface) {
        return surface.source == SurfaceSource::LandXml;
    });
}

void SurfacesTY::toXml(XmlWriter& out, const NameMap<SourceDataTY>& sourceData) const
{
    writeStart(out, "Surfaces");
    // Surfaces from other sources write nothing themselves, so a group without a LandXML surface
    // gives an empty element; hasLandXmlSurface tells beforehand.
    for (const auto& [name, surface] : surfaces) {
        const auto source = sourceData.find(surface.name);
        surface.toXml(out, source == sourceData.end() ? nullptr : &source->second);
    }
    writeEnd(out);
}

void SourceDataTY::toXml(XmlWriter& out) const
{
    out.start("SourceData");
    for (const ChainTY& chain : chains | std::views::values)
        chain.toXml(out);
    out.end();
}
