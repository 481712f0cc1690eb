#pragma once

#include "platform/geometry/FigureNode.h"
#include "platform/scene/SceneSegment.h"

#include <QString>

#include <functional>
#include <optional>

/// What a tap or a dragged window on the map selects.
enum class PickMode {
    Nothing = 0,
    Default = 1, ///< whatever the settings allow; opens the tool for the picked object
    Points = 2,
    Lines = 3,
    PointsAndLines = 4,
    Position = 5,
    AreaPoints = 6,
    AreaLines = 7,
    AreaPointsAndLines = 8,
    Alignments = 10,
};

[[nodiscard]] constexpr bool IsAreaPick(PickMode mode)
{
    return mode == PickMode::AreaPoints || mode == PickMode::AreaLines ||
           mode == PickMode::AreaPointsAndLines;
}

/// One thing picked on the map.
struct MapPick {
    enum class Kind { Point, FigureNode, Alignment, AreaEnd };

    Kind kind = Kind::Point;
    QString name;   ///< of the point or the alignment
    int figure = 0; ///< FigureNode: the figure's number
    int node = 0;   ///< FigureNode: the node's place in the figure
    /// Point: the point itself. It is linked only if it is a point of the project, not of a layer or drawing.
    Pnt point;
    /// FigureNode: the line itself. `figure` is 0 for a line that is no whole figure of the project.
    FigureNodes nodes;
    bool fromDrawing = false; ///< the point or line belongs to a background drawing
    SceneSegment insert;      ///< Point from a drawing: the block insert whose insertion point it is
};

using PickHandler = std::function<void(const MapPick&)>;

/// A request to the point chooser strip.
struct PointChoice {
    QString prompt;
    QString proposed;          ///< the name shown at first
    bool offerStore = true;    ///< a point of a layer or drawing is first stored as a project point
    bool averagedOnly = false; ///< the list holds only points with several observations
    bool forField = false;     ///< an edit field waits for the answer, so the menu is not resumed
    /// Called after the strip has closed, with the point's name or with nothing on Cancel.
    std::function<void(const std::optional<QString>&)> done;
    /// In place of `done`, for a tool that needs only coordinates. Without it `offerStore` always holds.
    std::function<void(const std::optional<Pnt>&)> doneWithPoint;
};

/// Called after the line chooser strip has closed, with a figure node or an alignment; nothing on Cancel.
using LineChosen = std::function<void(const std::optional<MapPick>&)>;
