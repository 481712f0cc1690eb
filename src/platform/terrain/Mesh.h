#pragma once

#include "platform/geometry/Coord.h"

#include <array>
#include <optional>
#include <vector>

/// A vertex of a mesh, relative to the mesh's origin: x east, y north, z the elevation. Working near the
/// origin keeps areas and volumes exact to the millimetre at any grid coordinate.
struct LocalPoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

/// A triangulated surface as numbers: vertices and the triangles between them, nothing else. Faces run
/// counter-clockwise in plan. Every face is part of the terrain; holes are simply faces that are not there.
struct Mesh {
    Coord2 origin{0.0, 0.0};
    std::vector<LocalPoint> vertices;
    std::vector<std::array<int, 3>> faces;
    /// Edges that a break line forced into the surface, as vertex pairs.
    std::vector<std::array<int, 2>> breaklineEdges;

    [[nodiscard]] bool isEmpty() const { return faces.empty(); }
    [[nodiscard]] Coord3 world(int vertex) const
    {
        const LocalPoint& p = vertices[vertex];
        return {origin.north + p.y, origin.east + p.x, p.z};
    }
    /// A plan position in this mesh's local frame.
    [[nodiscard]] LocalPoint local(Coord2 position) const
    {
        return {position.east - origin.east, position.north - origin.north, 0.0};
    }
};

/// The elevation of the plane through the three corners at the plan position (x, y); nothing for a face that
/// has no extent in plan.
[[nodiscard]] std::optional<double> planeElevation(const std::array<LocalPoint, 3>& corners, double x,
                                                   double y);

/// Finds the face under a plan position quickly, for lookups at the rate of a receiver's epochs and for the
/// overlap of two surfaces. It refers to the mesh, which must outlive it unchanged.
class MeshIndex {
public:
    explicit MeshIndex(const Mesh& mesh);

    /// The elevation at a plan position in the mesh's local frame; nothing off the surface.
    [[nodiscard]] std::optional<double> elevationAt(double x, double y) const;
    /// The faces whose plan boxes meet the box, each once, in no particular order.
    void facesNear(double minX, double minY, double maxX, double maxY, std::vector<int>& out) const;

private:
    [[nodiscard]] int column(double x) const;
    [[nodiscard]] int row(double y) const;

    const Mesh& m_mesh;
    double m_minX = 0.0;
    double m_minY = 0.0;
    double m_cell = 1.0;
    int m_columns = 0;
    int m_rows = 0;
    std::vector<int> m_start; ///< per cell, where its faces begin in m_faces; one more entry at the end
    std::vector<int> m_faces;
    mutable std::vector<unsigned> m_seen; ///< stamps, so that a face near several cells is listed once
    mutable unsigned m_stamp = 0;
};
