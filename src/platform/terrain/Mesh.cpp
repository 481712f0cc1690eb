/*
 * Interpolates elevations on triangles and finds triangles by plan position through a grid of
 * square cells. The MeshIndex constructor lists the faces of all cells in one flat array, with
 * m_start marking where each cell begins; both lookups turn positions into cells with the same
 * column and row methods. An index over an empty mesh keeps zero columns, which both lookups test
 * first. facesNear writes its stamps although it is const, so threads must not call it on one
 * index at the same time.
 */
#include "platform/terrain/Mesh.h"

#include <algorithm>
#include <cmath>

// Writes the position as corner 0 plus s and t times the two sides leaving it, and applies the
// same shares to the heights. It does not check that the position is inside. Corners (0,0,10),
// (10,0,20), (0,10,10) at (5,2) give s 0.5, t 0.2 and elevation 15.
std::optional<double> planeElevation(const std::array<LocalPoint, 3>& c, double x, double y)
{
    const double ux = c[1].x - c[0].x, uy = c[1].y - c[0].y;
    const double vx = c[2].x - c[0].x, vy = c[2].y - c[0].y;
    const double det = ux * vy - uy * vx;
    if (det == 0.0)
        return std::nullopt;
    const double dx = x - c[0].x, dy = y - c[0].y;
    const double s = (dx * vy - dy * vx) / det;
    const double t = (ux * dy - uy * dx) / det;
    return c[0].z + s * (c[1].z - c[0].z) + t * (c[2].z - c[0].z);
}

namespace {

/// Whether (x, y) lies in the face or on its rim, with a tolerance that scales with its size.
bool contains(const std::array<LocalPoint, 3>& c, double x, double y)
{
    // Positive when the position is left of the edge from a to b, so the test relies on
    // counter-clockwise corners.
    const auto side = [&](const LocalPoint& a, const LocalPoint& b) {
        return (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
    };
    const double span = std::max({std::abs(c[1].x - c[0].x), std::abs(c[1].y - c[0].y),
                                  std::abs(c[2].x - c[0].x), std::abs(c[2].y - c[0].y)});
    // The side values are products of two lengths, hence the squared span. The slack lets rounding
    // on a shared edge leave no gap between neighbours.
    const double tolerance = -1e-12 * span * span;
    return side(c[0], c[1]) >= tolerance && side(c[1], c[2]) >= tolerance && side(c[2], c[0]) >= tolerance;
}

} // namespace

MeshIndex::MeshIndex(const Mesh& mesh) : m_mesh(mesh)
{
    if (mesh.faces.empty())
        return;
    double maxX = -INFINITY, maxY = -INFINITY;
    m_minX = m_minY = INFINITY;
    for (const auto& face : mesh.faces) {
        for (int v : face) {
            m_minX = std::min(m_minX, mesh.vertices[v].x);
            m_minY = std::min(m_minY, mesh.vertices[v].y);
            maxX = std::max(maxX, mesh.vertices[v].x);
            maxY = std::max(maxY, mesh.vertices[v].y);
        }
    }
    // About two faces to a cell.
    const double area = std::max((maxX - m_minX) * (maxY - m_minY), 1e-6);
    m_cell = std::max(std::sqrt(2.0 * area / double(mesh.faces.size())), 1e-3);
    m_columns = std::clamp(int((maxX - m_minX) / m_cell) + 1, 1, 4096);
    m_rows = std::clamp(int((maxY - m_minY) / m_cell) + 1, 1, 4096);
    // The cell is fitted again after the counts are rounded and clamped, so that the grid still
    // covers the whole box; the tiny factor keeps the far rim inside the last cell.
    m_cell = std::max((maxX - m_minX) / m_columns, (maxY - m_minY) / m_rows) * (1.0 + 1e-9);
    if (m_cell <= 0.0)
        m_cell = 1.0;

    // Two passes: count, then place.
    std::vector<int> counts(std::size_t(m_columns) * m_rows + 1, 0);
    // Visits the cells that the face's plan box touches. Both passes must use it, or the places
    // would not match the counts.
    const auto forCells = [&](const std::array<int, 3>& face, auto&& action) {
        const LocalPoint& a = mesh.vertices[face[0]];
        const LocalPoint& b = mesh.vertices[face[1]];
        const LocalPoint& c = mesh.vertices[face[2]];
        const int c0 = column(std::min({a.x, b.x, c.x})), c1 = column(std::max({a.x, b.x, c.x}));
        const int r0 = row(std::min({a.y, b.y, c.y})), r1 = row(std::max({a.y, b.y, c.y}));
        for (int r = r0; r <= r1; ++r)
            for (int col = c0; col <= c1; ++col)
                action(std::size_t(r) * m_columns + col);
    };
    for (const auto& face : mesh.faces)
        forCells(face, [&](std::size_t cell) { ++counts[cell + 1]; });
    // Counts were stored one entry late, so the running sum gives each cell's beginning: cells
    // with 2, 0 and 3 faces turn 0, 2, 0, 3 into 0, 2, 2, 5.
    for (std::size_t i = 1; i < counts.size(); ++i)
        counts[i] += counts[i - 1];
    // Copied before the second pass, which advances counts as write positions.
    m_start = counts;
    m_faces.resize(std::size_t(m_start.back()));
    for (int f = 0; f < int(mesh.faces.size()); ++f)
        forCells(mesh.faces[f], [&](std::size_t cell) { m_faces[std::size_t(counts[cell]++)] = f; });
    m_seen.assign(mesh.faces.size(), 0);
}

int MeshIndex::column(double x) const
{
    return std::clamp(int(std::floor((x - m_minX) / m_cell)), 0, m_columns - 1);
}

int MeshIndex::row(double y) const
{
    return std::clamp(int(std::floor((y - m_minY) / m_cell)), 0, m_rows - 1);
}

std::optional<double> MeshIndex::elevationAt(double x, double y) const
{
    if (m_columns == 0 || !std::isfinite(x) || !std::isfinite(y))
        return std::nullopt;
    // Far positions are turned away before column and row convert them to int.
    if (x < m_minX - m_cell || y < m_minY - m_cell || x > m_minX + (m_columns + 1) * m_cell ||
        y > m_minY + (m_rows + 1) * m_cell)
        return std::nullopt;
    const std::size_t cell = std::size_t(row(y)) * m_columns + column(x);
    for (int i = m_start[cell]; i < m_start[cell + 1]; ++i) {
        const auto& face = m_mesh.faces[m_faces[i]];
        const std::array corners{m_mesh.vertices[face[0]], m_mesh.vertices[face[1]],
                                 m_mesh.vertices[face[2]]};
        if (contains(corners, x, y))
            return planeElevation(corners, x, y);
    }
    return std::nullopt;
}

void MeshIndex::facesNear(double minX, double minY, double maxX, double maxY, std::vector<int>& out) const
{
    out.clear();
    if (m_columns == 0)
        return;
    // A new stamp makes all earlier marks stale without clearing them. When the counter wraps to 0
    // the marks are cleared, so that none from an earlier round can match.
    if (++m_stamp == 0) {
        std::ranges::fill(m_seen, 0u);
        m_stamp = 1;
    }
    for (int r = row(minY); r <= row(maxY); ++r) {
        for (int c = column(minX); c <= column(maxX); ++c) {
            const std::size_t cell = std::size_t(r) * m_columns + c;
            for (int i = m_start[cell]; i < m_start[cell + 1]; ++i) {
                const int face = m_faces[i];
                if (std::exchange(m_seen[face], m_stamp) != m_stamp)
                    out.push_back(face);
            }
        }
    }
}
