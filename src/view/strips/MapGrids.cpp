/*
 * Draws a level and an upright reference grid into two named child segments of the map model. Each
 * draw first empties its segment, so hiding a grid is the same path with no cells added. The level
 * grid's settings live in the open document; the upright grid reads its two points from the
 * traverse at each draw. Visibility is applied after the cells, then the map is redrawn.
 */
#include "view/strips/MapGrids.h"

#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "services/TraverseCtrlBase.h"

#include <cmath>

namespace {

const QString kHorizontal = QStringLiteral("xygrid");
const QString kVertical = QStringLiteral("vertgrid");
constexpr int kEdgeColour = 146;
constexpr int kFaceColour = 145;
constexpr double kSamePlace = 1e-5;
/// Along the line and upwards.
constexpr int kVerticalCells = 10;
/// More cells than this would paint the map solid and take seconds to draw.
constexpr double kMostCells = 1e6;

// Returns the named segment emptied and with its looks set again, or nothing without a map model.
std::optional<SceneSegment> gridSegment(const QString& name)
{
    MapModelBase* model = MapModelBase::find();
    if (!model)
        return std::nullopt;
    const SceneSegment segment = model->modelSegment().child(name);
    segment.clearItems();
    segment.setSelectable(ScenePart::Geometry, false)
        .setColour(ScenePart::Edges, kEdgeColour)
        .setColour(ScenePart::Faces, kFaceColour)
        .setVisible(ScenePart::Markers, false);
    return segment;
}

// An undefined elevation draws the grid at height 0, as only the easting and northing of the
// corner are required.
double orZero(double value)
{
    return defined(value) ? value : 0.0;
}

} // namespace

MapGridSettings& MapGrids::horizontal()
{
    CTYBaseDoc* doc = CTYBaseDoc::find();
    return doc ? doc->mapGrid : m_blank;
}

void MapGrids::ShowHorizontal(bool show)
{
    // Set before the early return, so the flag tells what was asked for, even when nothing could
    // be drawn.
    m_horizontalShown = show;
    if (show && !defined(horizontal().originX))
        SetHorizontalDefaults();
    const std::optional<SceneSegment> segment = gridSegment(kHorizontal);
    if (!segment)
        return;
    const MapGridSettings& grid = horizontal();
    const bool drawable = defined(grid.originX) && defined(grid.originY) && grid.lengthX > 0 &&
                          grid.lengthY > 0 && grid.intervalX > 0 && grid.intervalY > 0;
    if (show && drawable) {
        // Rounded up so that the grid covers the full length: 95 at an interval of 20 gives 4.75,
        // hence 5 columns reaching 100. The counts stay doubles until the limit is checked, as a
        // tiny interval could exceed an int.
        const double columns = std::ceil(grid.lengthX / grid.intervalX);
        const double rows = std::ceil(grid.lengthY / grid.intervalY);
        if (columns * rows <= kMostCells)
            segment->addGrid({grid.originX, grid.originY, orZero(grid.originZ)}, {grid.intervalX, 0, 0},
                             {0, grid.intervalY, 0}, static_cast<int>(columns), static_cast<int>(rows));
    }
    ApplyVisibility();
    redrawMap();
}

void MapGrids::SetHorizontalDefaults()
{
    MapModelBase* model = MapModelBase::find();
    if (!model)
        return;
    // The old level grid must go before the bounds are taken, or it would count as part of the
    // drawing.
    model->modelSegment().child(kHorizontal).clearItems();
    const SceneBox box = model->modelSegment().bounds();
    if (box.isEmpty())
        return;
    MapGridSettings& grid = horizontal();
    // A drawing of 200 by 100 gets intervals of 40 and 20.
    grid.lengthX = box.size().x;
    grid.lengthY = box.size().y;
    grid.intervalX = 0.2 * grid.lengthX;
    grid.intervalY = 0.2 * grid.lengthY;
    grid.originX = box.min.x;
    grid.originY = box.min.y;
    grid.originZ = box.min.z;
}

std::optional<std::pair<Pnt, Pnt>> MapGrids::sectionPoints()
{
    TraverseCtrlBase* traverse = TraverseCtrlBase::find();
    if (!traverse)
        return std::nullopt;
    const TscStat& stat = traverse->GetTscStat();
    const Pnt& a = stat.planePointA;
    const Pnt& b = stat.planePointB;
    // Measured in plan only: two points one above the other give no line to stand a grid on.
    if (!a.IsDefined() || !b.IsDefined() || std::hypot(a.north - b.north, a.east - b.east) < kSamePlace)
        return std::nullopt;
    return std::pair{a, b};
}

void MapGrids::ShowVertical(bool show)
{
    m_verticalShown = show;
    const std::optional<SceneSegment> segment = gridSegment(kVertical);
    MapModelBase* model = MapModelBase::find();
    if (!segment || !model)
        return;
    const auto points = sectionPoints();
    if (show && points && verticalHeight > 0) {
        // The plane through both points, up to the height above each of them: a line that climbs gives a grid
        // that climbs with it. A point without an elevation stands at the drawing's height.
        const std::optional<ScenePoint> a = model->toScene(points->first.coords());
        const std::optional<ScenePoint> b = model->toScene(points->second.coords());
        if (a && b)
            segment->addGrid(*a, (*b - *a) * (1.0 / kVerticalCells), {0, 0, verticalHeight / kVerticalCells},
                             kVerticalCells, kVerticalCells);
    }
    ApplyVisibility();
    redrawMap();
}

// Does not redraw the map; that is left to the caller.
void MapGrids::ApplyVisibility()
{
    MapModelBase* model = MapModelBase::find();
    if (!model)
        return;
    model->modelSegment().child(kHorizontal).setVisible(ScenePart::Faces, horizontalFaces);
    model->modelSegment()
        .child(kVertical)
        .setVisible(ScenePart::Faces, verticalFaces)
        .setVisible(ScenePart::Edges, verticalEdges);
}
