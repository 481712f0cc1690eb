#pragma once

#include "platform/scene/CadPalette.h"
#include "platform/scene/MarkerSymbol.h"
#include "platform/scene/ScenePoint.h"

#include <QFlags>
#include <QHashFunctions>

#include <array>
#include <compare>
#include <vector>

/// Names one segment or one item of a scene. A key is never given out twice, so one that is kept after its
/// item has gone names nothing. The default key names nothing and tests false.
struct SceneKey {
    quint32 segment = 0;
    quint32 item = 0; ///< 0 for the segment itself

    explicit operator bool() const { return segment != 0; }
    friend auto operator<=>(const SceneKey&, const SceneKey&) = default;
    friend size_t qHash(const SceneKey& key, size_t seed = 0)
    {
        return qHashMulti(seed, key.segment, key.item);
    }
};

enum class SceneType : quint8 {
    Invalid, ///< never existed, or removed
    Segment,
    Marker,
    Text,
    Polyline,
    Polygon,
    Circle,
    Arc,
    Grid,
    Shell,
    Icon,
    Picture,
    Include,
};

/// The classes of things drawn. Colour, visibility and selectability are set per class.
enum class ScenePart : quint8 {
    Faces = 1, ///< the insides of polygons, circles, grids and shells
    Edges = 2, ///< the borders of polygons, grids and shell faces
    Lines = 4, ///< polylines, arcs and the rims of circles
    Markers = 8,
    Text = 16,
    Images = 32, ///< icons and pictures
    Geometry = 63,
};
Q_DECLARE_FLAGS(SceneParts, ScenePart)
Q_DECLARE_OPERATORS_FOR_FLAGS(SceneParts)

enum class LinePattern : quint8 { Solid, Dashed, Dotted };

/// How text is written.
struct SceneFont {
    enum class Unit : quint8 {
        Screen, ///< design units: the same size at every zoom
        World,  ///< project units: grows with the zoom
    };
    double size = 9.0;
    Unit unit = Unit::Screen;
};

/// A triangulated surface.
struct SceneShell {
    std::vector<ScenePoint> points;
    std::vector<std::array<int, 3>> faces; ///< indices into `points`
    /// Palette indices, one per face. An empty list or a negative entry leaves the segment's colour.
    std::vector<int> faceColours;
    std::vector<int> edgeColours; ///< likewise, for the three edges of each face
};

/// One item found by a pick.
struct SceneHit {
    SceneKey key;
    SceneType type = SceneType::Invalid;
    /// The outermost include through which the item is shown (a block insert); none for ordinary items.
    SceneKey include;
    /// The place on the item nearest to the pick, in world coordinates; exact for a marker.
    ScenePoint position;
};
