#pragma once

#include "platform/terrain/Mesh.h"
#include "platform/terrain/Triangulation.h"

#include <memory>
#include <set>
#include <span>

/// How surfaces are modelled. The program starts with these values every time.
struct TerrainSettings {
    enum class Model { Tin = 0, Grid = 1 };

    double contourInterval = 2.0; ///< project length unit; above 0
    double minZ = -100.0;         ///< points below this elevation are left out
    double gridSize = 0.0;        ///< spacing of the grid model; 0 chooses one from the points' density
    double maxSide = 0.0;         ///< triangles with a longer side are no part of the surface; 0 for no limit
    Model model = Model::Tin;

    bool operator==(const TerrainSettings&) const = default;
};

/// Why a surface has no triangles.
enum class TerrainProblem {
    None,
    TooFewPoints, ///< fewer than three usable points
    Collinear,    ///< all points in one line, or every triangle longer than the maximum side
};

/// The corners of a face by vertex number, in any order.
using FaceCorners = std::array<int, 3>;

/// One terrain surface: a triangulation of points and break lines, or a mesh read from a file, seen through
/// the modelling settings (maximum side, grid model). Adding a point changes only the triangles around it.
class TinSurface {
public:
    /// An empty surface.
    TinSurface();
    ~TinSurface();
    TinSurface(TinSurface&&) noexcept;
    TinSurface& operator=(TinSurface&&) noexcept;

    /// Triangulates the points and break lines. A point without all three coordinates, or below the minimum
    /// elevation, is left out; so is a break line with such an end. The first usable point is the local
    /// origin.
    [[nodiscard]] static TinSurface build(std::span<const Coord3> points,
                                          std::span<const std::array<Coord3, 2>> breaklines,
                                          const TerrainSettings& settings);
    /// A surface whose triangles are given, as a file holds them. It takes no further points.
    [[nodiscard]] static TinSurface fromMesh(Mesh mesh, const TerrainSettings& settings);

    /// Adds one measured point. False when it was left out (see build) or the surface takes no points.
    bool addPoint(Coord3 point);
    /// Forces an edge between two points; false when either was left out.
    bool addBreakline(Coord3 from, Coord3 to);
    /// Only these triangles of the triangulation stay part of the surface, which keeps the holes and the
    /// concave rim of a surface whose triangles a file gives; the maximum side leaves them whole. An empty
    /// set keeps all.
    void keepOnlyFaces(std::set<FaceCorners> faces);

    [[nodiscard]] const TerrainSettings& settings() const { return m_settings; }
    /// The terrain as triangles: the triangulation less the triangles dropped, or the grid model.
    [[nodiscard]] const Mesh& mesh() const;
    /// The triangulation or file mesh itself, before the maximum side and the grid model.
    [[nodiscard]] const Mesh& baseMesh() const;
    [[nodiscard]] TerrainProblem problem() const;
    /// The elevation at a plan position; nothing off the surface.
    [[nodiscard]] std::optional<double> elevationAt(Coord2 position) const;

    /// The vertex number that each point given to build got; -1 for one left out.
    [[nodiscard]] const std::vector<int>& vertexOfPoint() const;
    /// Null for a surface made from a mesh.
    [[nodiscard]] const Triangulation* triangulation() const { return m_triangulation.get(); }
    /// Points and break line ends that were left out.
    [[nodiscard]] int leftOutCount() const { return m_leftOut; }
    /// The grid spacing that the grid model uses; 0 for the TIN model.
    [[nodiscard]] double gridSpacing() const;

private:
    [[nodiscard]] bool usable(Coord3 point) const
    {
        return defined(point.north, point.east, point.elev) && point.elev >= m_settings.minZ;
    }
    [[nodiscard]] bool keeps(const Mesh& mesh, const std::array<int, 3>& face) const;
    void changed();

    TerrainSettings m_settings;
    std::unique_ptr<Triangulation> m_triangulation;
    std::set<FaceCorners> m_keptFaces;
    /// Listed when first asked for while each point is its own vertex, numbered in order (see build).
    mutable std::vector<int> m_vertexOfPoint;
    std::size_t m_pointsInOrder = 0;
    int m_leftOut = 0;
    struct Cache;
    std::unique_ptr<Cache> m_cache;
};

/// The spacing of a grid model over a plan area of `planArea` with `vertices` points: one round number (1, 2
/// or 5 times a power of ten) near the mean spacing of the points.
[[nodiscard]] double automaticGridSize(double planArea, int vertices);

/// The elevations of a mesh at grid nodes `spacing` apart, on round coordinates, as triangles: each cell
/// whose four corners lie on the surface gives two.
[[nodiscard]] Mesh gridModel(const Mesh& mesh, double spacing);
