// The only file that sees CGAL, whose 2D triangulation packages are under the GPL version 3 or later.

#include "platform/terrain/Triangulation.h"

#include "platform/base/Parallel.h"

#include <CGAL/Constrained_Delaunay_triangulation_2.h>
#include <CGAL/Constrained_triangulation_plus_2.h>
#include <CGAL/Exact_predicates_inexact_constructions_kernel.h>
#include <CGAL/Triangulation_vertex_base_with_info_2.h>
#include <CGAL/spatial_sort.h>

#include <boost/random/linear_congruential.hpp>
#include <boost/random/random_number_generator.hpp>

#include <QtGlobal>

#include <algorithm>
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

/// Fewer points than this are put in order on one core: sharing them out would cost more than it saves.
constexpr std::ptrdiff_t kLeastToShare = 8192;

/// One range of CGAL's Hilbert sort by medians, with the four quarters of the first split put in order side
/// by side. Each range goes through the same splits as on one core, so the order is the same to the element.
template <int x, bool upx, bool upy, class Median, class Traits, class Iterator>
void hilbertSortSideBySide(const Median& median, const Traits& traits, Iterator m0, Iterator m4)
{
    if (m4 - m0 <= kLeastToShare) {
        median.template recursive_sort<x, upx, upy>(m0, m4);
        return;
    }
    constexpr int y = (x + 1) % 2;
    using CGAL::internal::Hilbert_cmp_2;
    using CGAL::internal::hilbert_split;
    const Iterator m2 = hilbert_split(m0, m4, Hilbert_cmp_2<Traits, x, upx>(traits));
    Iterator m1, m3;
    sideBySide([&] { m1 = hilbert_split(m0, m2, Hilbert_cmp_2<Traits, y, upy>(traits)); },
               [&] { m3 = hilbert_split(m2, m4, Hilbert_cmp_2<Traits, y, !upy>(traits)); });
    sideBySide([&] { median.template recursive_sort<y, upy, upx>(m0, m1); },
               [&] { median.template recursive_sort<x, upx, upy>(m1, m2); },
               [&] { median.template recursive_sort<x, upx, upy>(m2, m3); },
               [&] { median.template recursive_sort<y, !upy, !upx>(m3, m4); });
}

/// The order that `CGAL::spatial_sort` gives with its default settings, to the element, in less time on many
/// cores: the same shuffle, then the same Hilbert sort of each scale, the largest scale's quarters and the
/// smaller scales side by side.
template <class Iterator, class Traits>
void spatialSort(Iterator begin, Iterator end, const Traits& traits)
{
    if (end - begin <= kLeastToShare) {
        CGAL::spatial_sort(begin, end, traits);
        return;
    }
    using Diff = typename std::iterator_traits<Iterator>::difference_type;
    // As CGAL sorts a range of plane points: a Hilbert sort by medians down to four points, on scales of a
    // quarter of the one after them down to sixteen points.
    constexpr std::ptrdiff_t kLeastOnScale = 16;
    constexpr double kScale = 0.25;
    const CGAL::Hilbert_sort_median_2<Traits, CGAL::Sequential_tag> median(traits, 4);
    boost::rand48 random;
    boost::random_number_generator<boost::rand48, Diff> generator(random);
    CGAL::cpp98::random_shuffle(begin, end, generator);
    const auto scaleBelow = [&](Iterator scaleEnd) {
        return scaleEnd - begin >= kLeastOnScale ? begin + Diff(double(scaleEnd - begin) * kScale) : begin;
    };
    const Iterator largest = scaleBelow(end);
    sideBySide(
        [&] {
            for (Iterator scaleEnd = largest; scaleEnd != begin;) {
                const Iterator scaleBegin = scaleBelow(scaleEnd);
                median(scaleBegin, scaleEnd);
                scaleEnd = scaleBegin;
            }
        },
        [&] { hilbertSortSideBySide<0, false, false>(median, traits, largest, end); });
}

} // namespace

struct Triangulation::Impl {
    Coord2 origin;
    CdtPlus cdt;
    /// By vertex number, made only when a break line or the neighbour lists need it; while it is shorter than
    /// the vertex list it is made again from the vertices' numbers.
    mutable std::vector<VertexHandle> handles;
    /// The vertices by number with their elevations, kept as they come; the faces and break line edges are
    /// listed again when asked for after a change.
    Mesh listing;
    bool facesListed = false;
    /// Where the next walk starts. Every change of the triangulation may delete faces, so each one sets it
    /// to a face that is there.
    mutable FaceHandle hint;

    Point toLocal(Coord2 p) const { return {p.east - origin.east, p.north - origin.north}; }

    int place(const Point& at, double elevation, FaceHandle near)
    {
        const VertexHandle v = near == FaceHandle() ? cdt.insert(at) : cdt.insert(at, near);
        hint = v->face();
        facesListed = false;
        if (v->info().n == kNew)
            add(v, elevation);
        else
            listing.vertices[std::size_t(v->info().n)].z = elevation;
        return v->info().n;
    }

    /// Numbers a vertex that the triangulation has just made.
    void add(VertexHandle v, double elevation)
    {
        const std::size_t n = listing.vertices.size();
        v->info().n = int(n);
        if (handles.size() == n)
            handles.push_back(v);
        listing.vertices.push_back({v->point().x(), v->point().y(), elevation});
    }

    const std::vector<VertexHandle>& handlesByNumber() const
    {
        if (handles.size() == listing.vertices.size())
            return handles;
        handles.resize(listing.vertices.size());
        for (auto v = cdt.finite_vertices_begin(); v != cdt.finite_vertices_end(); ++v)
            handles[std::size_t(v->info().n)] = v;
        return handles;
    }

    /// Vertices that a crossing of break lines made get the mean elevation of the break lines there.
    void numberCrossings(CdtPlus::Constraint_id constraint)
    {
        for (auto it = cdt.vertices_in_constraint_begin(constraint);
             it != cdt.vertices_in_constraint_end(constraint); ++it) {
            const VertexHandle v = *it;
            if (v->info().n != kNew)
                continue;
            add(v, 0.0);
            listing.vertices.back().z = crossingElevation(v);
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
                    const double za = listing.vertices[std::size_t(a->info().n)].z,
                                 zb = listing.vertices[std::size_t(b->info().n)].z;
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
    m->listing.origin = origin;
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
    // While every point makes a vertex of its own, each vertex lies where its point was put, in the same
    // local frame: the vertices are listed in the one pass that makes the keys of the sort.
    // Both are set down in room made for them, rather than blanked first and filled after; the list of
    // vertices still grows by doubling where points come more than once.
    const std::size_t first = m->listing.vertices.size();
    m->listing.vertices.reserve(std::max(first + points.size(), 2 * first));
    std::vector<std::pair<Point, std::size_t>> sorted;
    sorted.reserve(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Point at = m->toLocal(points[i]);
        sorted.emplace_back(at, i);
        m->listing.vertices.push_back({at.x(), at.y(), points[i].elev});
    }
    using Traits =
        CGAL::Spatial_sort_traits_adapter_2<Kernel,
                                            CGAL::First_of_pair_property_map<std::pair<Point, std::size_t>>>;
    spatialSort(sorted.begin(), sorted.end(), Traits());

    // While every point makes a vertex of its own, each is numbered by its place among the points. A point on
    // a vertex already there is noted with that vertex.
    std::vector<std::pair<std::size_t, VertexHandle>> repeats;
    FaceHandle near;
    for (const auto& [at, i] : sorted) {
        const VertexHandle v = near == FaceHandle() ? m->cdt.insert(at) : m->cdt.insert(at, near);
        if (v->info().n == kNew)
            v->info().n = int(first + i);
        else
            repeats.emplace_back(i, v);
        near = v->face();
    }
    m->hint = near;
    m->facesListed = false;
    if (repeats.empty())
        return {};
    // Numbered in the order given; of two points in one place the later gives the elevation. The vertices are
    // listed again as they are numbered.
    m->listing.vertices.resize(first);
    std::vector<VertexHandle> placed(points.size());
    for (auto v = m->cdt.finite_vertices_begin(); v != m->cdt.finite_vertices_end(); ++v)
        if (v->info().n >= int(first))
            placed[std::size_t(v->info().n) - first] = v;
    for (const auto& [i, v] : repeats)
        placed[i] = v;
    for (const VertexHandle v : placed)
        if (v->info().n >= int(first))
            v->info().n = kNew;
    std::vector<int> vertices(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const VertexHandle v = placed[i];
        if (v->info().n == kNew)
            m->add(v, points[i].elev);
        else
            m->listing.vertices[std::size_t(v->info().n)].z = points[i].elev;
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
    const std::vector<VertexHandle>& handles = m->handlesByNumber();
    const VertexHandle va = handles[std::size_t(a)], vb = handles[std::size_t(b)];
    m->numberCrossings(m->cdt.insert_constraint(va, vb));
    m->hint = va->face();
    m->facesListed = false;
}

LocalPoint Triangulation::vertex(int index) const
{
    return m->listing.vertices[std::size_t(index)];
}

const Mesh& Triangulation::mesh() const
{
    Mesh& mesh = m->listing;
    if (m->facesListed)
        return mesh;
    m->facesListed = true;
    mesh.faces.clear();
    mesh.breaklineEdges.clear();
    if (m->cdt.dimension() < 2)
        return mesh;
    // Every face but those at the infinite vertex, written straight into place: the count is exact.
    mesh.faces.resize(m->cdt.number_of_faces());
    std::array<int, 3>* out = mesh.faces.data();
    const VertexHandle infinite = m->cdt.infinite_vertex();
    const bool breaklines = m->cdt.number_of_constraints() != 0;
    std::set<const void*> seen; ///< faces with a constrained edge, listed so far
    for (const FaceHandle face : m->cdt.all_face_handles()) {
        const VertexHandle a = face->vertex(0), b = face->vertex(1), c = face->vertex(2);
        if (a == infinite || b == infinite || c == infinite)
            continue;
        *out++ = {a->info().n, b->info().n, c->info().n};
        if (!breaklines)
            continue;
        bool constrained = false;
        for (int i = 0; i < 3; ++i) {
            if (!face->is_constrained(i))
                continue;
            constrained = true;
            // Each constrained edge once: from the face listed first, or the only finite one. The faces'
            // order is the triangulation's own, so it does not depend on where the memory for them lay.
            const FaceHandle other = face->neighbor(i);
            if (m->cdt.is_infinite(other) || !seen.contains(&*other))
                mesh.breaklineEdges.push_back(
                    {face->vertex(CdtPlus::cw(i))->info().n, face->vertex(CdtPlus::ccw(i))->info().n});
        }
        if (constrained)
            seen.insert(&*face);
    }
    Q_ASSERT(out == mesh.faces.data() + mesh.faces.size());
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
    for (const VertexHandle v : m->handlesByNumber()) {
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
