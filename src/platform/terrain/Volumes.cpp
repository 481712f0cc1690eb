/*
 * Computes cut and fill between a triangulated surface and either a level or a second surface.
 * Both entry points give `forPieces` a visitor, which receives convex pieces of the surface's
 * triangles, clipped to the boundary if there is one, each with its plane. The visitor subtracts
 * the reference plane, and `accumulate` integrates the difference in closed form, without a grid
 * or samples. Plan coordinates are relative to the surface's origin, so boundary and reference are
 * shifted there before clipping. Pieces run counter-clockwise, which the clipping and the signs of
 * the areas rely on.
 */
#include "platform/terrain/Volumes.h"

#include "platform/terrain/Triangulation.h"

#include <algorithm>
#include <cmath>

namespace {

struct P2 {
    double x;
    double y;
};
using Polygon = std::vector<P2>;

/// The linear function z = a + b x + c y of a plane.
struct Plane {
    double a = 0.0, b = 0.0, c = 0.0;
    [[nodiscard]] double at(P2 p) const { return a + b * p.x + c * p.y; }
    // The difference of two planes is linear too, so the height between surfaces integrates like a
    // single plane. Both must be in the same frame.
    Plane operator-(const Plane& o) const { return {a - o.a, b - o.b, c - o.c}; }
};

// Solves the two edge vectors from p for the slopes by Cramer's rule. For (0, 0, 1), (2, 0, 3),
// (0, 4, 1) `det` is 8, b = 8 / 8 = 1, c = 0 and a = 1.
std::optional<Plane> planeOf(const LocalPoint& p, const LocalPoint& q, const LocalPoint& r)
{
    const double ux = q.x - p.x, uy = q.y - p.y, uz = q.z - p.z;
    const double vx = r.x - p.x, vy = r.y - p.y, vz = r.z - p.z;
    const double det = ux * vy - uy * vx;
    // The corners lie in one line in plan: the face covers no area and has no z as a function of x
    // and y.
    if (det == 0.0)
        return std::nullopt;
    const double b = (uz * vy - uy * vz) / det;
    const double c = (ux * vz - uz * vx) / det;
    return Plane{p.z - b * p.x - c * p.y, b, c};
}

// Shoelace formula: positive for counter-clockwise corners, zero for an empty polygon.
double signedArea(const Polygon& polygon)
{
    double twice = 0.0;
    for (std::size_t i = 0, n = polygon.size(); i < n; ++i) {
        const P2& a = polygon[i];
        const P2& b = polygon[(i + 1) % n];
        twice += a.x * b.y - b.x * a.y;
    }
    return twice / 2.0;
}

/// The part of a convex polygon where f >= 0, for a linear f given at its vertices.
Polygon keepWhere(const Polygon& polygon, const std::vector<double>& f)
{
    Polygon kept;
    for (std::size_t i = 0, n = polygon.size(); i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        if (f[i] >= 0.0)
            kept.push_back(polygon[i]);
        // The edge changes sides, so its zero point becomes a corner. One value is >= 0 and the
        // other below, so the divisor is never zero; values 3 and -1 give t = 3 / 4.
        if ((f[i] >= 0.0) != (f[j] >= 0.0)) {
            const double t = f[i] / (f[i] - f[j]);
            kept.push_back({polygon[i].x + t * (polygon[j].x - polygon[i].x),
                            polygon[i].y + t * (polygon[j].y - polygon[i].y)});
        }
    }
    // A touch at a corner or along an edge can leave one or two points; callers take an empty
    // polygon as no overlap.
    return kept.size() >= 3 ? kept : Polygon{};
}

/// A convex polygon cut by a counter-clockwise triangle.
Polygon clip(Polygon polygon, const std::array<P2, 3>& triangle)
{
    for (int e = 0; e < 3 && !polygon.empty(); ++e) {
        const P2 a = triangle[e], b = triangle[(e + 1) % 3];
        // The cross product is positive to the left of the edge, which is the inside of a
        // counter-clockwise triangle. It is worked out anew for each edge, since the last cut
        // changed the corners.
        std::vector<double> side(polygon.size());
        for (std::size_t i = 0; i < polygon.size(); ++i)
            side[i] = (b.x - a.x) * (polygon[i].y - a.y) - (b.y - a.y) * (polygon[i].x - a.x);
        polygon = keepWhere(polygon, side);
    }
    return polygon;
}

/// The integral of a linear function over a polygon: its area times its value at the centroid.
double integral(const Polygon& polygon, const Plane& f)
{
    double twice = 0.0, cx = 0.0, cy = 0.0;
    for (std::size_t i = 0, n = polygon.size(); i < n; ++i) {
        const P2& a = polygon[i];
        const P2& b = polygon[(i + 1) % n];
        const double w = a.x * b.y - b.x * a.y;
        twice += w;
        cx += (a.x + b.x) * w;
        cy += (a.y + b.y) * w;
    }
    // Keeps the centroid's division from a zero divisor. For (0, 0), (6, 0), (0, 3) `twice` is 18
    // and `cx` 108, so the centroid's x is 108 / 54 = 2.
    if (twice == 0.0)
        return 0.0;
    return twice / 2.0 * f.at({cx / (3.0 * twice), cy / (3.0 * twice)});
}

/// Adds the difference `d` over a convex piece of the plan, split where it changes sign.
void accumulate(const Polygon& piece, const Plane& d, VolumeResult& sum)
{
    std::vector<double> values(piece.size()), negated(piece.size());
    for (std::size_t i = 0; i < piece.size(); ++i) {
        values[i] = d.at(piece[i]);
        negated[i] = -values[i];
    }
    // Added once for the whole piece, before the split, so the parts above and below must not add
    // it again.
    sum.planArea += signedArea(piece);
    if (std::ranges::all_of(values, [](double v) { return v >= 0.0; })) {
        sum.cut += integral(piece, d);
        return;
    }
    if (std::ranges::all_of(values, [](double v) { return v <= 0.0; })) {
        // The integral is negative here; subtracting it keeps `fill` a positive amount.
        sum.fill -= integral(piece, d);
        return;
    }
    // Both parts are cut at the same points: values 2 and -1 give t = 2 / 3, and so do -2 and 1.
    // They meet along the zero line without gap or overlap.
    if (const Polygon above = keepWhere(piece, values); !above.empty())
        sum.cut += integral(above, d);
    if (const Polygon below = keepWhere(piece, negated); !below.empty())
        sum.fill -= integral(below, d);
}

std::array<P2, 3> corners(const Mesh& mesh, const std::array<int, 3>& face, P2 shift = {0.0, 0.0})
{
    std::array<P2, 3> c;
    for (int i = 0; i < 3; ++i)
        c[i] = {mesh.vertices[face[i]].x + shift.x, mesh.vertices[face[i]].y + shift.y};
    // Twice the signed area; a clockwise face has two corners swapped in the copy, while the mesh
    // stays as it is.
    if ((c[1].x - c[0].x) * (c[2].y - c[0].y) - (c[1].y - c[0].y) * (c[2].x - c[0].x) < 0.0)
        std::swap(c[1], c[2]);
    return c;
}

/// The boundary as counter-clockwise triangles in the surface's frame; concave and crossing rims are split by
/// a constrained triangulation and its inside told by the crossing rule.
std::optional<std::vector<std::array<P2, 3>>> boundaryTriangles(const Mesh& surface,
                                                                std::span<const Coord2> boundary)
{
    std::vector<Coord2> ring;
    for (const Coord2& p : boundary)
        if (p.IsDefined() && (ring.empty() || !(ring.back() == p)))
            ring.push_back(p);
    // A ring given closed, as A, B, C, A, becomes A, B, C; the loops below close it themselves.
    while (ring.size() > 1 && ring.front() == ring.back())
        ring.pop_back();
    if (ring.size() < 3)
        return std::nullopt;

    Triangulation cut(ring.front());
    // Only the plan matters here, so the elevations are all 0. With every rim edge forced in, no
    // triangle straddles the rim, and testing one point of each is enough.
    for (std::size_t i = 0; i < ring.size(); ++i)
        cut.insertBreakline(withElevation(ring[i], 0.0), withElevation(ring[(i + 1) % ring.size()], 0.0));
    const Mesh& pieces = cut.mesh();
    Polygon rim;
    for (const Coord2& p : ring)
        rim.push_back({p.east - surface.origin.east, p.north - surface.origin.north});
    const P2 shift{pieces.origin.east - surface.origin.east, pieces.origin.north - surface.origin.north};

    std::vector<std::array<P2, 3>> inside;
    for (const auto& face : pieces.faces) {
        const std::array<P2, 3> t = corners(pieces, face, shift);
        const P2 centre{(t[0].x + t[1].x + t[2].x) / 3.0, (t[0].y + t[1].y + t[2].y) / 3.0};
        bool in = false;
        // A ray towards greater x flips `in` at each rim edge it meets, so a part wound around
        // twice counts as outside. The first comparison also rules out level edges, whose division
        // would be by zero.
        for (std::size_t i = 0, j = rim.size() - 1; i < rim.size(); j = i++) {
            if ((rim[i].y > centre.y) != (rim[j].y > centre.y) &&
                centre.x < rim[j].x + (centre.y - rim[j].y) * (rim[i].x - rim[j].x) / (rim[i].y - rim[j].y))
                in = !in;
        }
        if (in)
            inside.push_back(t);
    }
    // Happens for points all in one line, which give no triangles.
    if (inside.empty())
        return std::nullopt;
    return inside;
}

VolumeResult finish(VolumeResult sum)
{
    // Cut 30 and fill 10 over an area of 40 give a net of 20 and a mean depth of 0.5.
    sum.net = sum.cut - sum.fill;
    sum.meanDepth = sum.planArea > 0.0 ? sum.net / sum.planArea : 0.0;
    return sum;
}

/// Walks the pieces of `surface` within the boundary (or all of it) and hands each with its plane to `visit`.
template <class Visit>
std::optional<VolumeProblem> forPieces(const Mesh& surface, std::span<const Coord2> boundary, Visit&& visit)
{
    // An empty result means success; a problem is returned before the first visit.
    if (surface.faces.empty())
        return VolumeProblem::EmptySurface;
    std::optional<std::vector<std::array<P2, 3>>> region;
    if (!boundary.empty()) {
        region = boundaryTriangles(surface, boundary);
        if (!region)
            return VolumeProblem::BoundaryTooSmall;
    }
    const MeshIndex index(surface);
    std::vector<int> near;
    const auto visitFace = [&](int f, const std::optional<std::array<P2, 3>>& within) {
        const auto& face = surface.faces[std::size_t(f)];
        const std::optional<Plane> plane =
            planeOf(surface.vertices[face[0]], surface.vertices[face[1]], surface.vertices[face[2]]);
        if (!plane)
            return;
        const std::array<P2, 3> c = corners(surface, face);
        Polygon piece(c.begin(), c.end());
        if (within)
            piece = clip(piece, *within);
        if (!piece.empty())
            visit(piece, *plane);
    };
    if (!region) {
        for (int f = 0; f < int(surface.faces.size()); ++f)
            visitFace(f, std::nullopt);
        return std::nullopt;
    }
    // A face reaching into several boundary triangles is visited for each, clipped to that one.
    // The triangles do not overlap, so no part of the plan counts twice.
    for (const auto& t : *region) {
        index.facesNear(std::min({t[0].x, t[1].x, t[2].x}), std::min({t[0].y, t[1].y, t[2].y}),
                        std::max({t[0].x, t[1].x, t[2].x}), std::max({t[0].y, t[1].y, t[2].y}), near);
        for (int f : near)
            visitFace(f, t);
    }
    return std::nullopt;
}

} // namespace

VolumeOutcome volumeToLevel(const Mesh& surface, double level, std::span<const Coord2> boundary)
{
    VolumeResult sum;
    // A level has no slope, so it needs no shift between frames.
    const Plane reference{level, 0.0, 0.0};
    if (const auto problem = forPieces(surface, boundary, [&](const Polygon& piece, const Plane& plane) {
            accumulate(piece, plane - reference, sum);
        }))
        return {.problem = *problem};
    if (sum.planArea <= 0.0)
        return {.problem = VolumeProblem::NoOverlap};
    return {finish(sum)};
}

VolumeOutcome volumeBetween(const Mesh& surface, const Mesh& reference, std::span<const Coord2> boundary)
{
    if (reference.faces.empty())
        return {.problem = VolumeProblem::EmptySurface};
    // The reference in the surface's frame.
    Mesh other = reference;
    // With origins at 1000 east for the reference and 900 for the surface, x = 5 becomes 105.
    // Elevations stay as they are.
    const double dx = reference.origin.east - surface.origin.east;
    const double dy = reference.origin.north - surface.origin.north;
    for (LocalPoint& p : other.vertices) {
        p.x += dx;
        p.y += dy;
    }
    other.origin = surface.origin;
    const MeshIndex index(other);
    std::vector<int> near;
    VolumeResult sum;
    if (const auto problem = forPieces(surface, boundary, [&](const Polygon& piece, const Plane& plane) {
            // The box starts inside out, so the first corner sets all four sides.
            double minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
            for (const P2& p : piece) {
                minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
                minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
            }
            index.facesNear(minX, minY, maxX, maxY, near);
            for (int f : near) {
                const auto& face = other.faces[std::size_t(f)];
                const std::optional<Plane> below =
                    planeOf(other.vertices[face[0]], other.vertices[face[1]], other.vertices[face[2]]);
                if (!below)
                    continue;
                // Area is added only where both surfaces lie, so `planArea` and the mean depth
                // leave out the surface beyond the reference.
                if (const Polygon overlap = clip(piece, corners(other, face)); !overlap.empty())
                    accumulate(overlap, plane - *below, sum);
            }
        }))
        return {.problem = *problem};
    if (sum.planArea <= 1e-9)
        return {.problem = VolumeProblem::NoOverlap};
    return {finish(sum)};
}
