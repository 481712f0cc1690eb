/*
 * Holds a surface as a live triangulation or a given mesh and derives the terrain from it when
 * asked. mesh() filters the base faces, turns them into a grid model if the settings say so, and
 * caches the result. elevationAt asks the triangulation directly in the TIN model and otherwise
 * goes through an index over mesh(). Anything that alters the triangulation or the kept faces must
 * call changed() afterwards, or stale results are served.
 */
#include "platform/terrain/TinSurface.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Lengths are measured in plan, without the height difference, and compared as squares.
bool sidesWithin(const std::array<LocalPoint, 3>& c, double maxSide)
{
    if (maxSide <= 0.0)
        return true;
    const double limit = maxSide * maxSide;
    for (int i = 0; i < 3; ++i) {
        const LocalPoint& a = c[i];
        const LocalPoint& b = c[(i + 1) % 3];
        if ((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) > limit)
            return false;
    }
    return true;
}

} // namespace

// Lives on the heap, so const methods can fill it and the index's reference to a mesh in it stays
// valid when the surface is moved.
struct TinSurface::Cache {
    std::optional<Mesh> base; ///< of a surface made from a mesh
    std::optional<Mesh> mesh;
    std::unique_ptr<MeshIndex> index;
    double gridSpacing = 0.0;
};

TinSurface::TinSurface() : m_cache(std::make_unique<Cache>()) {}
// Defined here because Cache is incomplete in the header, and unique_ptr needs the full type to
// delete it.
TinSurface::~TinSurface() = default;
// The moved-from surface has no cache left, so methods that read it must not be called until it is
// assigned again.
TinSurface::TinSurface(TinSurface&&) noexcept = default;
TinSurface& TinSurface::operator=(TinSurface&&) noexcept = default;

TinSurface TinSurface::build(std::span<const Coord3> points,
                             std::span<const std::array<Coord3, 2>> breaklines,
                             const TerrainSettings& settings)
{
    TinSurface surface;
    // Must come before the first call of usable, which reads the minimum elevation from these
    // settings.
    surface.m_settings = settings;
    // Only when some point is left out are the others gathered apart.
    std::vector<Coord3> gathered;
    // For each gathered point, its index among the points given.
    std::vector<std::size_t> from;
    std::span<const Coord3> usable = points;
    const bool allUsable =
        std::ranges::all_of(points, [&](const Coord3& point) { return surface.usable(point); });
    if (!allUsable) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (surface.usable(points[i])) {
                gathered.push_back(points[i]);
                from.push_back(i);
            }
        }
        usable = gathered;
    }
    surface.m_leftOut = int(points.size() - usable.size());
    // Without a usable point, the origin is the first usable starting end among the break lines,
    // or else zero.
    Coord2 origin{0.0, 0.0};
    if (!usable.empty())
        origin = usable.front().plan();
    else
        for (const auto& line : breaklines)
            if (surface.usable(line[0])) {
                origin = line[0].plan();
                break;
            }
    surface.m_triangulation = std::make_unique<Triangulation>(origin);
    std::vector<int> vertices = surface.m_triangulation->insert(usable);
    // An empty answer from insert is taken to mean that point i became vertex i. Only the count is
    // kept then, and vertexOfPoint writes the list out on demand.
    if (allUsable && vertices.empty()) {
        surface.m_pointsInOrder = points.size();
    } else if (allUsable) {
        surface.m_vertexOfPoint = std::move(vertices);
    } else {
        // With the middle one of three points left out, from is 0, 2 and in-order numbering gives
        // 0, -1, 1.
        surface.m_vertexOfPoint.assign(points.size(), -1);
        for (std::size_t i = 0; i < from.size(); ++i)
            surface.m_vertexOfPoint[from[i]] = vertices.empty() ? int(i) : vertices[i];
    }
    for (const auto& line : breaklines)
        surface.addBreakline(line[0], line[1]);
    return surface;
}

const std::vector<int>& TinSurface::vertexOfPoint() const
{
    if (m_pointsInOrder != 0 && m_vertexOfPoint.empty()) {
        m_vertexOfPoint.resize(m_pointsInOrder);
        std::iota(m_vertexOfPoint.begin(), m_vertexOfPoint.end(), 0);
    }
    return m_vertexOfPoint;
}

// Having no triangulation is what makes addPoint and addBreakline refuse.
TinSurface TinSurface::fromMesh(Mesh mesh, const TerrainSettings& settings)
{
    TinSurface surface;
    surface.m_settings = settings;
    surface.m_cache->base = std::move(mesh);
    return surface;
}

// A refused point is counted as left out. An accepted one does not extend vertexOfPoint, which
// covers only the points given to build.
bool TinSurface::addPoint(Coord3 point)
{
    if (!m_triangulation || !usable(point)) {
        ++m_leftOut;
        return false;
    }
    m_triangulation->insert(point);
    changed();
    return true;
}

bool TinSurface::addBreakline(Coord3 from, Coord3 to)
{
    if (!m_triangulation || !usable(from) || !usable(to)) {
        // Counts each unusable end, so one line can add 2; a line with usable ends on a surface
        // without triangulation adds 0.
        m_leftOut += !usable(from) + !usable(to);
        return false;
    }
    m_triangulation->insertBreakline(from, to);
    changed();
    return true;
}

void TinSurface::keepOnlyFaces(std::set<FaceCorners> faces)
{
    m_keptFaces.clear();
    for (FaceCorners corners : faces) {
        // Sorted corners make the key independent of starting corner and winding: 7, 2, 5 is
        // stored as 2, 5, 7. Lookups must sort too.
        std::ranges::sort(corners);
        m_keptFaces.insert(corners);
    }
    changed();
}

// The index refers to the mesh, so both go together; base stays, being the source and not derived.
// References to a cached mesh handed out earlier end here.
void TinSurface::changed()
{
    m_cache->mesh.reset();
    m_cache->index.reset();
}

const Mesh& TinSurface::baseMesh() const
{
    // The triangulation keeps its own listing: no copy of a hundred thousand vertices and their triangles.
    if (m_triangulation)
        return m_triangulation->mesh();
    // A surface with neither source gets an empty mesh, so that there is something to refer to.
    if (!m_cache->base)
        m_cache->base.emplace();
    return *m_cache->base;
}

bool TinSurface::keeps(const Mesh& mesh, const std::array<int, 3>& face) const
{
    // Triangles that a file gives are the surface as designed; the side limit is for triangulated points.
    if (!m_keptFaces.empty()) {
        FaceCorners corners = face;
        std::ranges::sort(corners);
        return m_keptFaces.contains(corners);
    }
    return sidesWithin({mesh.vertices[face[0]], mesh.vertices[face[1]], mesh.vertices[face[2]]},
                       m_settings.maxSide);
}

const Mesh& TinSurface::mesh() const
{
    if (m_cache->mesh)
        return *m_cache->mesh;
    const Mesh& base = baseMesh();
    // The plain triangulation is the terrain itself: no copy of a hundred thousand triangles.
    if (m_keptFaces.empty() && !(m_settings.maxSide > 0.0) &&
        m_settings.model == TerrainSettings::Model::Tin) {
        m_cache->gridSpacing = 0.0;
        return base;
    }
    // Only faces are erased. All vertices stay, so the numbers in the remaining faces still hold.
    Mesh kept = base;
    std::erase_if(kept.faces, [&](const auto& face) { return !keeps(base, face); });
    m_cache->gridSpacing = 0.0;
    if (m_settings.model == TerrainSettings::Model::Grid && !kept.faces.empty()) {
        double area = 0.0;
        for (const auto& f : kept.faces) {
            const LocalPoint &a = kept.vertices[f[0]], &b = kept.vertices[f[1]], &c = kept.vertices[f[2]];
            area += std::abs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2.0;
        }
        const double spacing = m_settings.gridSize > 0.0 ? m_settings.gridSize
                                                         : automaticGridSize(area, int(kept.vertices.size()));
        m_cache->gridSpacing = spacing;
        kept = gridModel(kept, spacing);
    }
    m_cache->mesh = std::move(kept);
    return *m_cache->mesh;
}

double TinSurface::gridSpacing() const
{
    // Called for its effect: building the mesh is what sets the spacing.
    static_cast<void>(mesh());
    return m_cache->gridSpacing;
}

TerrainProblem TinSurface::problem() const
{
    if (!mesh().faces.empty())
        return TerrainProblem::None;
    return baseMesh().vertices.size() < 3 ? TerrainProblem::TooFewPoints : TerrainProblem::Collinear;
}

std::optional<double> TinSurface::elevationAt(Coord2 position) const
{
    if (!position.IsDefined())
        return std::nullopt;
    if (m_triangulation && m_settings.model == TerrainSettings::Model::Tin) {
        // The triangulation finds the face without any index to keep up to date as points come.
        const std::optional<std::array<int, 3>> face = m_triangulation->faceAt(position);
        if (!face)
            return std::nullopt;
        const std::array corners{m_triangulation->vertex((*face)[0]), m_triangulation->vertex((*face)[1]),
                                 m_triangulation->vertex((*face)[2])};
        // The same choice as in keeps, applied to the one face found, so that dropped triangles
        // are holes here as they are in mesh().
        if (!m_keptFaces.empty()) {
            FaceCorners numbers = *face;
            std::ranges::sort(numbers);
            if (!m_keptFaces.contains(numbers))
                return std::nullopt;
        } else if (!sidesWithin(corners, m_settings.maxSide)) {
            return std::nullopt;
        }
        const Coord2 origin = m_triangulation->origin();
        return planeElevation(corners, position.east - origin.east, position.north - origin.north);
    }
    const Mesh& terrain = mesh();
    // Built at the first lookup and reused until changed() drops it.
    if (!m_cache->index)
        m_cache->index = std::make_unique<MeshIndex>(terrain);
    const LocalPoint at = terrain.local(position);
    return m_cache->index->elevationAt(at.x, at.y);
}

// The factor 1.5 lets a step serve means somewhat above it. An area of 10000 with 1000 points has
// a mean spacing of about 3.16: step 2 reaches only to 3, so 5 is chosen. A mean of 2.9 would give
// 2.
double automaticGridSize(double planArea, int vertices)
{
    if (planArea <= 0.0 || vertices < 1)
        return 1.0;
    const double mean = std::sqrt(planArea / vertices);
    const double decade = std::pow(10.0, std::floor(std::log10(mean)));
    for (const double step : {1.0, 2.0, 5.0, 10.0})
        if (mean <= step * decade * 1.5)
            return step * decade;
    return 10.0 * decade;
}

Mesh gridModel(const Mesh& mesh, double spacing)
{
    Mesh grid{.origin = mesh.origin};
    if (mesh.faces.empty() || !(spacing > 0.0))
        return grid;
    double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const auto& face : mesh.faces)
        for (int v : face) {
            minX = std::min(minX, mesh.vertices[v].x);
            maxX = std::max(maxX, mesh.vertices[v].x);
            minY = std::min(minY, mesh.vertices[v].y);
            maxY = std::max(maxY, mesh.vertices[v].y);
        }
    // Nodes on round grid coordinates, so that two grid models of one site share their nodes.
    constexpr double kMostNodes = 4e6;
    // Doubling keeps the spacing round in relation to the one asked for: 10000 by 10000 at spacing
    // 1 ends at 8.
    while ((maxX - minX) / spacing * (maxY - minY) / spacing > kMostNodes)
        spacing *= 2.0;
    // Rounded in world coordinates, then brought back to the local frame: origin 1003, minX 0 and
    // spacing 10 give world 1010, local 7.
    const double firstX = std::ceil((mesh.origin.east + minX) / spacing) * spacing - mesh.origin.east;
    const double firstY = std::ceil((mesh.origin.north + minY) / spacing) * spacing - mesh.origin.north;
    const int columns = int(std::floor((maxX - firstX) / spacing)) + 1;
    const int rows = int(std::floor((maxY - firstY) / spacing)) + 1;
    if (columns < 2 || rows < 2)
        return grid;

    const MeshIndex index(mesh);
    // Maps each grid position, row by row, to its vertex number; -1 marks a node off the surface,
    // which gets no vertex.
    std::vector<int> node(std::size_t(columns) * rows, -1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            const double x = firstX + c * spacing, y = firstY + r * spacing;
            if (const std::optional<double> z = index.elevationAt(x, y)) {
                node[std::size_t(r) * columns + c] = int(grid.vertices.size());
                grid.vertices.push_back({x, y, *z});
            }
        }
    for (int r = 0; r + 1 < rows; ++r)
        for (int c = 0; c + 1 < columns; ++c) {
            const int a = node[std::size_t(r) * columns + c], b = node[std::size_t(r) * columns + c + 1];
            const int d = node[std::size_t(r + 1) * columns + c],
                      e = node[std::size_t(r + 1) * columns + c + 1];
            // A cell with a corner off the surface is dropped whole, so the grid's rim is stepped.
            if (a < 0 || b < 0 || d < 0 || e < 0)
                continue;
            // a and b are the southern corners, d and e the northern ones. Both triangles run
            // counter-clockwise, as the containment test of MeshIndex needs.
            grid.faces.push_back({a, b, e});
            grid.faces.push_back({a, e, d});
        }
    return grid;
}
