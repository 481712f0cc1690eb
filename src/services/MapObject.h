#pragma once

#include "platform/geometry/FigureNode.h"
#include "platform/scene/SceneSegment.h"

#include <functional>

/// What an item of the map stands for, as a value that stays valid whatever happens to the project.
struct MapObject {
    enum class Kind {
        None,
        Point,            ///< a point of the project: `point`
        LayerPoint,       ///< a point of a LandXML group or background layer: `point`
        DxfPoint,         ///< a drawing's point, or the insertion point of its `insert`: `point`
        DxfLinework,      ///< a drawing's polyline, arc or circle: `nodes`, and the layer as `name`
        Figure,           ///< the segment of `figure` that leaves its `node`
        AlignmentElement, ///< a line, curve or spiral of the alignment `name`
        Alignment,        ///< the alignment `name` as a whole
        Parcel,           ///< the parcel `name` of the parcel group `group`
    };

    Kind kind = Kind::None;
    Pnt point; ///< with its name, and its code as description
    QString name;
    QString group;
    /// Parcel: the LandXML file whose document holds it, as that document names it; the project's own or a
    /// background layer's.
    QString file;
    int figure = 0;
    int node = 0;
    FigureNodes nodes;
    SceneSegment insert; ///< the segment of a block insert
    /// A drawing's circle: its centre, three points on it and the one opposite the second, to be stored as
    /// points and never as a line.
    bool pointsOnly = false;

    explicit operator bool() const { return kind != Kind::None; }
    [[nodiscard]] bool isPoint() const
    {
        return kind == Kind::Point || kind == Kind::LayerPoint || kind == Kind::DxfPoint;
    }
    [[nodiscard]] bool isDxf() const { return kind == Kind::DxfPoint || kind == Kind::DxfLinework; }
};

using MapIdentifier = std::function<MapObject(const SceneHit&)>;

/// Lets `identify` answer for every pick in and below `segment`, unless a segment further down has its own.
/// It lives as long as the segment: whatever it refers to must remove the segment before it goes.
inline void setMapIdentifier(const SceneSegment& segment, MapIdentifier identify)
{
    segment.setUserValue(std::move(identify));
}
