#pragma once

#include "platform/scene/ScenePoint.h"

#include <QString>

#include <array>
#include <vector>

/// The groups of one entity of a drawing, gathered until the next entity begins.
struct DxfEntity {
    enum class Type {
        None,
        Skipped,
        Line,
        Point,
        Circle,
        Arc,
        Text,
        Insert,
        Polyline,
        Vertex,
        SequenceEnd,
        LightPolyline,
        Face,     ///< 3DFACE
        Trace,    ///< TRACE
        Shape,    ///< SHAPE, which needs the drawing's shape files
        NotDrawn, ///< understood, but nothing to draw: VIEWPORT
    };
    struct Vertex {
        ScenePoint at;
        double bulge = 0.0;
    };

    /// The colour number that means "as the layer".
    static constexpr int kByLayer = 256;
    /// "As the block": the colour of whatever includes the block.
    static constexpr int kByBlock = 0;

    Type type = Type::None;
    QString layer = QStringLiteral("0");
    int colour = kByLayer;
    bool paperSpace = false;
    bool invisible = false; ///< flagged so by the drawing
    ScenePoint points[4];
    ScenePoint extrusion{0.0, 0.0, 1.0};
    double bulge = 0.0;
    int flags = 0;
    double radius = 0.0; ///< or text height
    double angle = 0.0;  ///< start angle or rotation, degrees
    double endAngle = 0.0;
    ScenePoint scale{1.0, 1.0, 1.0};
    QString text;
    QString name;
    bool attributesFollow = false;
    double elevation = 0.0; ///< of a lightweight polyline
    /// The grid of copies of an INSERT: its column count is `flags`.
    int rows = 0;
    double columnSpacing = 0.0;
    double rowSpacing = 0.0;
    /// Of a polyface's face record: 1-based indices of its vertices, negative where the edge that starts
    /// there is hidden, 0 where unused.
    std::array<int, 4> faceVertices{};
    std::vector<Vertex> vertices;

    /// Begins an entity of `type`, keeping only the layer of the one before.
    void start(Type next)
    {
        DxfEntity fresh;
        fresh.layer = std::move(layer);
        fresh.type = next;
        *this = std::move(fresh);
    }
};

/// A POLYLINE being read: its header, which gives colour, layer, extrusion and elevation, and its vertices.
struct DxfPolyline {
    bool active = false;
    DxfEntity header;
    std::vector<DxfEntity::Vertex> vertices;
    std::vector<std::array<int, 4>> faces; ///< of a polyface mesh
};
