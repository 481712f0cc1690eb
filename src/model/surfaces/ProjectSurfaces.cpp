/*
 * Looks after the surfaces of the project and of any background documents, and keeps the point
 * database surface in step with points and figures. New points and straight figure segments go
 * into the built triangulation directly, while other changes update the whole surface through
 * pointsChanged. The selected surface is a plain pointer: removeSet clears it, and GetSurface
 * looks for it among the present surfaces before handing it out.
 */
#include "model/surfaces/ProjectSurfaces.h"

#include "model/automap/AutomapCollectionTY.h"
#include "model/landxml/LXDocTY.h"
#include "model/points/CSvPnts.h"
#include "model/surfaces/texts.h"
#include "services/FiguresBase.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"

#include <QFileInfo>

ProjectSurfaces::ProjectSurfaces(LXDocTY& document, CSvPnts& store) : m_document(document)
{
    const QString setName = CLoadStr(Text::UserSurfaces);
    m_userSurfaces = &document.surfaceGroups[setName];
    m_userSurfaces->name = setName;
    const QString surfaceName = CLoadStr(Text::PointDatabaseSurface);
    m_pointDatabase = &m_userSurfaces->surfaces[surfaceName];
    m_pointDatabase->name = surfaceName;
    m_pointDatabase->source = SurfaceSource::ProjectPoints;
    // A single new point takes the short way through pointAdded; surfaceOutdated leads to a full
    // update.
    connect(&store, &CSvPnts::surfacePointAdded, this, &ProjectSurfaces::pointAdded);
    connect(&store, &CSvPnts::surfaceOutdated, this, &ProjectSurfaces::pointsChanged);
}

void ProjectSurfaces::pointAdded(const CgPoint& point)
{
    // A surface that has not been built takes no points here, and the map is redrawn only when
    // addLivePoint reports success.
    if (m_pointDatabase->built && m_pointDatabase->addLivePoint(point.coords()))
        redrawMap();
}

void ProjectSurfaces::figureExtended(int number)
{
    const FiguresBase* figures = FiguresBase::find();
    const MapModelBase* map = MapModelBase::find();
    const FigInfo* figure = figures ? figures->FindFigure(number) : nullptr;
    if (!m_pointDatabase->built || !figure || !map || figure->nodes.size() < 2)
        return;
    // Without an automap no feature code can exclude the figure, so it is used.
    if (const AutomapCollectionTY* library = AutomapCollectionTY::find();
        library && library->FindFeat(figure->code).excludedFromSurface)
        return;
    // Only a straight end is added piece by piece; with any other type the whole surface is
    // updated.
    if (figure->nodes.back().type != FigureSegmentType::Straight)
        return pointsChanged();
    // Only the newest segment is added: for nodes A, B and C that is B to C, with A to B taken to
    // be in the surface already.
    const std::span<const FigureNode> last = std::span(figure->nodes).last(2);
    std::vector<std::array<Coord3, 2>> breaklines;
    // A line of three points gives two break lines, and one with fewer than two points gives none.
    for (const std::vector<Coord3>& line : map->breakLines(last))
        for (std::size_t i = 1; i < line.size(); ++i)
            breaklines.push_back({line[i - 1], line[i]});
    bool added = false;
    // The |= calls addBreakline for every piece, even after one has been added; a short-circuiting
    // || would stop at the first success.
    for (const auto& [from, to] : breaklines)
        added |= m_pointDatabase->tin()->addBreakline(from, to);
    if (added) {
        m_pointDatabase->DrawSurface();
        redrawMap();
    }
}

void ProjectSurfaces::figureDeleted(int)
{
    pointsChanged();
}

void ProjectSurfaces::figureReshaped(int)
{
    pointsChanged();
}

void ProjectSurfaces::pointsChanged()
{
    // Changes do not cause a first build; a surface that is not built stays that way.
    if (m_pointDatabase->built)
        static_cast<void>(
            m_pointDatabase->UpdateSurface(true)); // a surface without triangles just stays empty
}

namespace {

void placeSurfaces(LXDocTY& document)
{
    if (!document.segment())
        return;
    // Surfaces that already have a segment are passed over, so repeated calls add nothing twice.
    for (auto& [name, set] : document.surfaceGroups) {
        const SceneSegment parent = document.segment(LXDocTY::Layer::Surfaces).child(name);
        for (SurfaceTY& surface : set.surfaces | std::views::values)
            if (!surface.segment())
                surface.CreateSegment(parent);
    }
}

} // namespace

void ProjectSurfaces::placeInMap()
{
    placeSurfaces(m_document);
}

std::vector<ProjectSurfaces::SetEntry> ProjectSurfaces::sets()
{
    std::vector<SetEntry> entries;
    const auto add = [&](LXDocTY& document) {
        // Listing the sets also gives a segment to surfaces that have come in since the last call.
        placeSurfaces(document);
        for (auto& [name, set] : document.surfaceGroups)
            entries.push_back({name, &set, &document});
    };
    add(m_document);
    // The callback may be unset, and then only the project's own sets are listed.
    if (backgroundDocuments)
        for (LXDocTY* document : backgroundDocuments())
            add(*document);
    return entries;
}

SurfaceTY* ProjectSurfaces::GetSurface()
{
    if (!m_current)
        return nullptr;
    // Compares addresses only and does not read through m_current, because the surface may have
    // gone together with a background document. In that case the selection is dropped.
    for (const SetEntry& entry : sets())
        for (SurfaceTY& surface : entry.set->surfaces | std::views::values)
            if (&surface == m_current)
                return m_current;
    m_current = nullptr;
    return nullptr;
}

std::vector<SurfaceTY*> ProjectSurfaces::builtSurfaces()
{
    std::vector<SurfaceTY*> built;
    for (const SetEntry& entry : sets())
        for (SurfaceTY& surface : entry.set->surfaces | std::views::values)
            if (surface.built)
                built.push_back(&surface);
    return built;
}

Result<SurfacesTY*> ProjectSurfaces::AddFile(const QString& path, const QString& configuration)
{
    // Backslashes are turned round so that the file name is found in either style:
    // "jobs\north.tkb" gives "north.tkb". The folder is not part of the set name, so a file of the
    // same name from elsewhere uses the same set.
    const QString setName = QFileInfo(QString(path).replace(u'\\', u'/')).fileName();
    // Has to be asked before the next line, which creates a missing entry.
    const bool existed = m_document.surfaceGroups.contains(setName);
    SurfacesTY& set = m_document.surfaceGroups[setName];
    set.name = setName;
    const SceneSegment parent = m_document.segment(LXDocTY::Layer::Surfaces).child(setName);
    if (const Status read = set.ReadTkbFile(path, parent); !read) {
        // Only a set created by this call is taken out again, with its segment; one that was there
        // before stays in the document.
        if (!existed) {
            parent.remove();
            m_document.surfaceGroups.erase(setName);
        }
        return read;
    }
    set.configuration = configuration;
    return &set;
}

bool ProjectSurfaces::holdsFileSurface(const SurfacesTY& set)
{
    return std::ranges::any_of(set.surfaces | std::views::values,
                               [](const SurfaceTY& s) { return s.source == SurfaceSource::File; });
}

void ProjectSurfaces::RemoveBySourceKind(SurfaceSource source)
{
    for (auto it = m_document.surfaceGroups.begin(); it != m_document.surfaceGroups.end();) {
        const bool holds = std::ranges::any_of(it->second.surfaces | std::views::values,
                                               [source](const SurfaceTY& s) { return s.source == source; });
        // Erasing ends the life of the iterator, so removeSet supplies the next one. A set goes as
        // a whole, even if just one of its surfaces has this source.
        it = holds ? removeSet(it) : std::next(it);
    }
    redrawMap();
}

bool ProjectSurfaces::RemoveFileSet(const SurfacesTY* set)
{
    // Searches by address without reading through the argument, so null or a set of another
    // document ends in false.
    const auto it = std::ranges::find_if(m_document.surfaceGroups,
                                         [set](const auto& entry) { return &entry.second == set; });
    if (it == m_document.surfaceGroups.end() || !holdsFileSurface(it->second))
        return false;
    removeSet(it);
    redrawMap();
    return true;
}

NameMap<SurfacesTY>::iterator ProjectSurfaces::removeSet(NameMap<SurfacesTY>::iterator set)
{
    // The selection is cleared before the erase destroys the surface it points to.
    for (SurfaceTY& surface : set->second.surfaces | std::views::values)
        if (&surface == m_current)
            m_current = nullptr;
    // Comes before the erase, since the segment is found by the key of the entry.
    m_document.segment(LXDocTY::Layer::Surfaces).child(set->first).remove();
    return m_document.surfaceGroups.erase(set);
}

QStringList ProjectSurfaces::files() const
{
    QStringList paths;
    // Covers the project's own sets, not those of background documents, and names a path once even
    // if several sets came from it.
    for (const SurfacesTY& set : m_document.surfaceGroups | std::views::values)
        if (!set.filePath.isEmpty() && !paths.contains(set.filePath))
            paths << set.filePath;
    return paths;
}

QString ProjectSurfaces::configurationOf(const QString& path) const
{
    // The first set with this path decides. Sets without a file are passed over, so an empty path
    // gives an empty result.
    for (const SurfacesTY& set : m_document.surfaceGroups | std::views::values)
        if (!set.filePath.isEmpty() && set.filePath == path)
            return set.configuration;
    return {};
}
