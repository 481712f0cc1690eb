#pragma once

#include "platform/terrain/Mesh.h"

#include <cstdint>
#include <memory>
#include <span>

/// A constrained Delaunay triangulation of surface points with break lines, in plan, on exact predicates.
/// Points are held relative to a local origin. A point on a vertex already there gives it its elevation;
/// break lines that cross meet at a new vertex whose elevation is the mean of theirs at that place. UI thread
/// only.
class Triangulation {
public:
    explicit Triangulation(Coord2 origin);
    ~Triangulation();
    Triangulation(Triangulation&&) noexcept;
    Triangulation& operator=(Triangulation&&) noexcept;

    [[nodiscard]] Coord2 origin() const;

    /// Adds points in bulk (sorted in space first, which is much faster than one by one) and gives the vertex
    /// of each, in order; nothing when each made a vertex of its own, numbered after those there in the order
    /// the points came.
    std::vector<int> insert(std::span<const Coord3> points);
    /// Adds one point without rebuilding what is there; gives its vertex.
    int insert(Coord3 point);
    /// Forces the edge between two positions into the triangulation, adding them as vertices.
    void insertBreakline(Coord3 from, Coord3 to);

    /// Every triangle, counter-clockwise in plan, with the vertices and the break line edges. It stays as it
    /// is until the triangulation changes.
    [[nodiscard]] const Mesh& mesh() const;
    /// The triangle under a plan position, counter-clockwise; nothing outside the hull or with fewer than
    /// three points not in a line. Starts its walk at the triangle found last, so nearby lookups are quick.
    [[nodiscard]] std::optional<std::array<int, 3>> faceAt(Coord2 position) const;
    /// A vertex; they are numbered from 0 in the order they came.
    [[nodiscard]] LocalPoint vertex(int index) const;

    /// Each vertex's neighbours in turn: the list of vertex v runs from `ends[v - 1]` (0 for the first) to
    /// `ends[v] - 1`, and each two neighbours that follow one another form a triangle with v.
    void neighbourLists(std::vector<std::uint32_t>& neighbours, std::vector<std::uint32_t>& ends) const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};
