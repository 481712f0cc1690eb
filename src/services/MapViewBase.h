#pragma once

#include "platform/geometry/Coord.h"
#include "platform/scene/ScenePainter.h"
#include "services/MapPick.h"
#include "services/Service.h"

#include <QObject>

class QPainter;
class QWidget;

/// What dragging on the map does.
enum class MapTool { Select, Zoom, ZoomWindow, Pan, Orbit };

enum class PromptMode {
    SetDefault, ///< the text also becomes the default prompt
    OrDefault,  ///< an empty text shows the default prompt
    Temporary,  ///< the text is shown as it is
};

/// Where the prism or the antenna is.
struct MapPosition {
    Coord3 point;
    double speed = 0.0;   ///< above 0.1 counts as moving
    double heading = 0.0; ///< degrees clockwise from north
};

/// What the point sets need to write their labels over the map.
struct MapLabelCanvas {
    QPainter& painter; ///< its pen has the foreground colour
    const SceneProjection& projection;
    SceneTheme theme;
    bool allPoints = true; ///< false while the drawing is dimmed: only the points being worked with
    bool tilted = false;   ///< the density limit does not apply
    int labelledCount = 0; ///< points counted for the density limit so far, over all sets
};

/// The map of the main window. UI thread only.
class MapViewBase : public QObject, public Service<MapViewBase> {
    Q_OBJECT

public:
    /// The widget that shows the map.
    [[nodiscard]] virtual QWidget* widget() = 0;

    /// Asks for a repaint, with fresh labels and the current display settings. Cheap: requests are merged,
    /// and the drawing is painted again only if it changed. Does nothing while a `KRVUpdateLock` lives.
    virtual void UpdateDisplay() = 0;
    [[nodiscard]] bool CanRedrawView() const { return m_locks == 0; }
    /// The lines of text at the top of the map.
    virtual void SetPromptText(const QString& text, PromptMode mode = PromptMode::SetDefault) = 0;
    /// Shows the drawing in one muted colour, so that a tool's sketch stands out.
    virtual void SetDrawingDimmed(bool dimmed) = 0;
    [[nodiscard]] virtual bool isDrawingDimmed() const = 0;
    /// Empties the work area and forgets the position arrow and the earlier views, for another project.
    virtual void ResetMarks() = 0;

    // Input

    [[nodiscard]] virtual MapTool tool() const = 0;
    virtual void setTool(MapTool tool) = 0;
    /// Chooses `MapTool::Select` with that mode. Tools ask the main frame instead, which delivers the picks.
    virtual void setPickMode(PickMode mode) = 0;

    // The camera. Each of these repaints.

    /// The whole drawing, from above.
    virtual void ZoomExtents() = 0;
    virtual void restorePreviousView() = 0;
    /// Keeps the scale.
    virtual void RecenterOnPoint(Coord3 point, bool showSymbol = false) = 0;
    /// Fits an item or a segment, such as a sketch.
    virtual void ZoomToObject(SceneKey key) = 0;
    virtual void FitTwoPoints(Coord3 a, Coord3 b, double margin = 0.2) = 0;
    /// In for a positive direction, else out.
    virtual void ZoomStep(int direction) = 0;
    /// Moves the drawing right and up by tenths of the field.
    virtual void PanBySteps(int dx, int dy) = 0;
    /// By 5 degrees a step.
    virtual void OrbitBySteps(int dx, int dy) = 0;
    /// Turns the map so that `azimuth` points up; `label` replaces the usual caption of the north arrow.
    virtual void SetMapRotation(double azimuth, const QString& label = {}) = 0;
    /// After the grid orientation setting has changed.
    virtual void ApplyMapRotation() = 0;
    /// The camera and the size of the map as they are now.
    [[nodiscard]] virtual SceneProjection projection() const = 0;

    // The position arrow

    /// For total stations: also tells stakeout (`positionMoved`).
    virtual void UpdatePositionArrow(const MapPosition& position) = 0;
    /// For GNSS epochs.
    virtual void UpdateTrackPosition(const MapPosition& position) = 0;
    /// Returns whether an arrow was shown.
    virtual bool ClearPositionArrow() = 0;
    /// A stored point was deleted (`to` empty) or moved: the mark of the last shot, where it stands at
    /// `from`, goes with it. A GNSS rover's arrow stays where the receiver is.
    virtual void PointMoved(Coord3 /*from*/, std::optional<Coord3> /*to*/) {}
    /// Shows a sketch that follows every position: what lies over the drawing (the work area, the arrow) is
    /// painted again, the drawing and its labels are not.
    virtual void UpdateOverlays() = 0;
    /// After an instrument was connected. Clears the arrow and returns whether one was shown.
    virtual bool ShowOrientationForInstrument() = 0;

signals:
    void toolChanged(MapTool tool);
    /// After the drawing has been painted. Connect directly; the canvas is valid during the call only.
    void paintingLabels(MapLabelCanvas& canvas);
    void positionMoved(const MapPosition& position);

private:
    friend class KRVUpdateLock;
    int m_locks = 0;
};

/// Ends a change to what the map shows. Does nothing without a map.
inline void redrawMap()
{
    if (MapViewBase* view = MapViewBase::find())
        view->UpdateDisplay();
}

/// Shows a prompt over the map, if there is a map; an empty text clears it.
inline void setMapPrompt(const QString& text)
{
    if (MapViewBase* view = MapViewBase::find())
        view->SetPromptText(text);
}
