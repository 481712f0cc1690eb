// The only file that sees CGAL, whose 2D triangulation packages are under the GPL version 3 or later.

#include "platform/terrain/Triangulation.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Constrained_triangulation_plus_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>
#include <CGAL/spatial_sort.h>

#include <set>

namespace {

using Kernel = CGAL::Exact_predicates_inexact_constructions_kernel;
/// A vertex's number in the order the points came; CGAL gives a vertex that a crossing made the default.
struct Number {
    int n = -1;
};
using VertexBase = CGAL::Triangulation_vertex_base_with_info_2<Number, Kernel>;
using FaceBase = CGAL::Constrained_triangulation_face_base_2<Kernel>;
using Tds = CGAL::Triangulation_data_structure_2<VertexBase, FaceBase>;
using Cdt = CGAL::Constrained_Delaunay_triangulation_2<Kernel, Tds, CGAL::Exact_predicates_tag>;
using CdtPlus = CGAL::Constrained_triangulation_plus_2<Cdt>;
using Point = Kernel::Point_2;
using VertexHandle = CdtPlus::Vertex_handle;
using FaceHandle = CdtPlus::Face_handle;

constexpr int kNew = -1;

} // namespace

struct Triangulation::Impl {
    Coord2 origin;
    CdtPlus cdt;
    std::vector<VertexHandle> handles; ///< by vertex number
    /// Where the next walk starts. Every change of the triangulation may delete faces, so each one sets it
    /// to a face that is there.
    mutable FaceHandle hint;

    Point toLocal(Coord2 p) const { return {p.east - origin.east, p.north - origin.north}; }

    int place(const Point& at, double elevation, FaceHandle near)
    {
        const VertexHandle v = near == FaceHandle() ? cdt.insert(at) : cdt.insert(at, near);
        hint = v->face();
        if (v->info().n == kNew) {
            v->info().n = int(handles.size());
            handles.push_back(v);
        }
        elevations.resize(handles.size());
        elevations[std::size_t(v->info().n)] = elevation;
        return v->info().n;
    }

    std::vector<double> elevations;

    /// Vertices that a crossing of break lines made get the mean elevation of the break lines there.
    void numberCrossings(CdtPlus::Constraint_id constraint)
    {
        for (auto it = cdt.vertices_in_constraint_begin(constraint);
             it != cdt.vertices_in_constraint_end(constraint); ++it) {
            const VertexHandle v = *it;
            if (v->info().n != kNew)
                continue;
            v->info().n = int(handles.size());
            handles.push_back(v);
            elevations.push_back(0.0);
            elevations.back() = crossingElevation(v);
        }
    }

    double crossingElevation(VertexHandle v)
    {
        double sum = 0.0;
        int count = 0;
        std::set<CdtPlus::Constraint_id> seen;
        auto edges = cdt.incident_edges(v), end = edges;
        if (edges == nullptr)
            return 0.0;
        do {
            if (!cdt.is_infinite(edges) && cdt.is_constrained(*edges)) {
                const VertexHandle w = edges->first->vertex(CdtPlus::cw(edges->second)) == v
                                           ? edges->first->vertex(CdtPlus::ccw(edges->second))
                                           : edges->first->vertex(CdtPlus::cw(edges->second));
                for (auto context : cdt.contexts(v, w)) {
                    if (!seen.insert(context.id()).second)
                        continue;
                    const VertexHandle a = *context.vertices_begin();
                    auto last = context.vertices_end();
                    const VertexHandle b = *--last;
                    if (a->info().n == kNew || b->info().n == kNew)
                        continue;
                    const double whole =
                        std::sqrt(CGAL::to_double(CGAL::squared_distance(a->point(), b->point())));
                    const double part =
                        std::sqrt(CGAL::to_double(CGAL::squared_distance(a->point(), v->point())));
                    const double za = elevations[std::size_t(a->info().n)],
                                 zb = elevations[std::size_t(b->info().n)];
                    sum += whole > 0.0 ? za + (zb - za) * part / whole : za;
                    ++count;
                }
            }
        } while (++edges != end);
        return count ? sum / count : 0.0;
    }
};

Triangulation::Triangulation(Coord2 origin) : m(std::make_unique<Impl>())
{
    m->origin = origin;
}

Triangulation::~Triangulation() = default;
Triangulation::Triangulation(Triangulation&&) noexcept = default;
Triangulation& Triangulation::operator=(Triangulation&&) noexcept = default;

Coord2 Triangulation::origin() const
{
    return m->origin;
}

std::vector<int> Triangulation::insert(std::span<const Coord3> points)
{
    std::vector<std::pair<Point, std::size_t>> sorted;
    sorted.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i)
        sorted.emplace_back(m->toLocal(points[i]), i);
    using Traits =
        CGAL::Spatial_sort_traits_adapter_2<Kernel,
                                            CGAL::First_of_pair_property_map<std::pair<Point, std::size_t>>>;
    CGAL::spatial_sort(sorted.begin(), sorted.end(), Traits());

    // While every point makes a vertex of its own, each is numbered by its place among the points.
    const std::size_t first = m->handles.size();
    m->handles.resize(first + points.size());
    bool repeated = false;
    FaceHandle near;
    for (const auto& [at, i] : sorted) {
        const VertexHandle v = near == FaceHandle() ? m->cdt.insert(at) : m->cdt.insert(at, near);
        if (v->info().n == kNew)
            v->info().n = int(first + i);
        else
            repeated = true;
        m->handles[first + i] = v;
        near = v->face();
    }
    m->hint = near;
    std::vector<int> vertices(points.size());
    if (!repeated) {
        m->elevations.reserve(m->handles.size());
        for (std::size_t i = 0; i < points.size(); ++i) {
            m->elevations.push_back(points[i].elev);
            vertices[i] = int(first + i);
        }
        return vertices;
    }
    // Numbered in the order given; of two points in one place the later gives the elevation.
    const std::vector<VertexHandle> placed(m->handles.begin() + std::ptrdiff_t(first), m->handles.end());
    m->handles.resize(first);
    for (const VertexHandle v : placed)
        if (v->info().n >= int(first))
            v->info().n = kNew;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const VertexHandle v = placed[i];
        if (v->info().n == kNew) {
            v->info().n = int(m->handles.size());
            m->handles.push_back(v);
            m->elevations.push_back(points[i].elev);
        } else {
            m->elevations[std::size_t(v->info().n)] = points[i].elev;
        }
        vertices[i] = v->info().n;
    }
    return vertices;
}

int Triangulation::insert(Coord3 point)
{
    return m->place(m->toLocal(point), point.elev, m->hint);
}

void Triangulation::insertBreakline(Coord3 from, Coord3 to)
{
    const int a = insert(from), b = insert(to);
    if (a == b)
        return;
    const VertexHandle va = m->handles[std::size_t(a)], vb = m->handles[std::size_t(b)];
    m->numberCrossings(m->cdt.insert_constraint(va, vb));
    m->hint = va->face();
}

int Triangulation::vertexCount() const
{
    return int(m->handles.size());
}

LocalPoint Triangulation::vertex(int index) const
{
    const Point& p = m->handles[std::size_t(index)]->point();
    return {p.x(), p.y(), m->elevations[std::size_t(index)]};
}

Mesh Triangulation::mesh() const
{
    Mesh mesh;
    mesh.origin = m->origin;
    // In the order the vertices lie in memory, each put in its place by number: every finite vertex has one.
    mesh.vertices.resize(m->handles.size());
    for (const VertexHandle v : m->cdt.finite_vertex_handles()) {
        const auto n = std::size_t(v->info().n);
        mesh.vertices[n] = {v->point().x(), v->point().y(), m->elevations[n]};
    }
    if (m->cdt.dimension() < 2)
        return mesh;
    mesh.faces.reserve(m->cdt.number_of_faces());
    // The infinite vertex alone has no number: a face with a corner there is no part of the surface.
    for (const FaceHandle face : m->cdt.all_face_handles()) {
        const std::array corners{face->vertex(0)->info().n, face->vertex(1)->info().n,
                                 face->vertex(2)->info().n};
        if (corners[0] == kNew || corners[1] == kNew || corners[2] == kNew)
            continue;
        mesh.faces.push_back(corners);
        for (int i = 0; i < 3; ++i) {
            const FaceHandle other = face->neighbor(i);
            // Each constrained edge once: from the face with the lower address, or the only finite one.
            if (face->is_constrained(i) && (m->cdt.is_infinite(other) || &*face < &*other))
                mesh.breaklineEdges.push_back(
                    {face->vertex(CdtPlus::cw(i))->info().n, face->vertex(CdtPlus::ccw(i))->info().n});
        }
    }
    return mesh;
}

std::optional<std::array<int, 3>> Triangulation::faceAt(Coord2 position) const
{
    if (m->cdt.dimension() < 2 || !position.IsDefined())
        return std::nullopt;
    CdtPlus::Locate_type type;
    int li = 0;
    const FaceHandle face = m->cdt.locate(m->toLocal(position), type, li, m->hint);
    if (face == FaceHandle())
        return std::nullopt;
    m->hint = face;
    if (type == CdtPlus::OUTSIDE_CONVEX_HULL || type == CdtPlus::OUTSIDE_AFFINE_HULL)
        return std::nullopt;
    FaceHandle finite = face;
    if (m->cdt.is_infinite(finite)) {
        // On the hull's rim: the finite face across the edge or at the vertex.
        if (type == CdtPlus::EDGE)
            finite = face->neighbor(li);
        else if (type == CdtPlus::VERTEX) {
            auto faces = m->cdt.incident_faces(face->vertex(li)), end = faces;
            do {
                if (!m->cdt.is_infinite(faces)) {
                    finite = faces;
                    break;
                }
            } while (++faces != end);
        }
        if (m->cdt.is_infinite(finite))
            return std::nullopt;
    }
    return std::array{finite->vertex(0)->info().n, finite->vertex(1)->info().n, finite->vertex(2)->info().n};
}

void Triangulation::neighbourLists(std::vector<std::uint32_t>& neighbours,
                                   std::vector<std::uint32_t>& ends) const
{
    neighbours.clear();
    ends.clear();
    for (const VertexHandle v : m->handles) {
        if (m->cdt.dimension() == 2) {
            // Start after the infinite vertex on the hull, so that no pair spans the outside.
            auto around = m->cdt.incident_vertices(v), end = around;
            bool onHull = false;
            do {
                if (m->cdt.is_infinite(around)) {
                    onHull = true;
                    break;
                }
            } while (++around != end);
            if (onHull) {
                auto start = ++around;
                do {
                    if (!m->cdt.is_infinite(around))
                        neighbours.push_back(std::uint32_t(around->info().n));
                } while (++around != start);
            } else {
                const auto first = std::uint32_t(around->info().n);
                do
                    neighbours.push_back(std::uint32_t(around->info().n));
                while (++around != end);
                neighbours.push_back(first);
            }
        }
        ends.push_back(std::uint32_t(neighbours.size()));
    }
}
