#pragma once

#include "services/MapViewBase.h"
#include "view/MapCamera.h"
#include "view/MapPicture.h"
#include "view/MapSelection.h"
#include "view/overlays/PositionArrow.h"

#include <QPointer>

class CTessalyView;
class KRVModel;

/// The program's one map; see MapViewBase. It is painted in layers: the kept picture of the drawing with its
/// labels, the work area, the position arrow, what the operator shows, and the head-up display.
class KRVView : public MapViewBase {
    Q_OBJECT

public:
    /// The widget goes with the view, whichever parent it has been given.
    explicit KRVView(KRVModel& model);
    ~KRVView() override;

    [[nodiscard]] static KRVView* find() { return qobject_cast<KRVView*>(MapViewBase::find()); }

    [[nodiscard]] KRVModel& model() const { return m_model; }
    /// Whoever moves the camera asks for the repaint.
    [[nodiscard]] MapCamera& camera();
    [[nodiscard]] MapSelection& selection() { return m_selection; }
    [[nodiscard]] const MapPicture& picture() const { return m_picture; }
    [[nodiscard]] const PositionArrow& positionArrow() const { return m_arrow; }
    [[nodiscard]] QString promptText() const { return m_prompt; }
    /// The caption under the north arrow; empty while north is up.
    [[nodiscard]] QString rotationLabel() const;
    /// Empty while no scale bar is shown.
    [[nodiscard]] QString scaleLabel() const;

    /// Paints the whole map.
    void Redraw(QPainter& painter);

    QWidget* widget() override;
    void UpdateDisplay() override;
    void SetPromptText(const QString& text, PromptMode mode = PromptMode::SetDefault) override;
    void SetDrawingDimmed(bool dimmed) override;
    bool isDrawingDimmed() const override { return m_dimmed; }
    void ResetMarks() override;

    MapTool tool() const override { return m_tool; }
    void setTool(MapTool tool) override;
    void setPickMode(PickMode mode) override;

    void ZoomExtents() override;
    void restorePreviousView() override;
    void RecenterOnPoint(Coord3 point, bool showSymbol = false) override;
    void ZoomToObject(SceneKey key) override;
    void FitTwoPoints(Coord3 a, Coord3 b, double margin = 0.2) override;
    void ZoomStep(int direction) override;
    void PanBySteps(int dx, int dy) override;
    void OrbitBySteps(int dx, int dy) override;
    void SetMapRotation(double azimuth, const QString& label = {}) override;
    void ApplyMapRotation() override;
    SceneProjection projection() const override;

    void UpdatePositionArrow(const MapPosition& position) override;
    void UpdateTrackPosition(const MapPosition& position) override;
    bool ClearPositionArrow() override;
    void PointMoved(Coord3 from, std::optional<Coord3> to) override;
    void UpdateOverlays() override { updateOverlays(); }
    bool ShowOrientationForInstrument() override;

private:
    /// Repaints over the kept picture.
    void updateOverlays();
    /// Remembers the position; true when it is to be shown.
    bool takePosition(const MapPosition& position, bool evenIfUnmoved);
    void showPosition(const MapPosition& position);
    /// An empty map has nothing to look at: the first thing drawn comes into its middle.
    void aimAtFirstPoint();
    void paintLabels(QPainter& painter, const SceneProjection& projection, const SceneTheme& theme);
    void paintHud(QPainter& painter, const SceneProjection& projection, const SceneTheme& theme);
    [[nodiscard]] PositionArrow::Context arrowContext() const;
    [[nodiscard]] bool showsScaleBar() const;

    KRVModel& m_model;
    MapCamera m_camera;
    MapSelection m_selection;
    MapPicture m_picture;
    PositionArrow m_arrow;
    QPointer<CTessalyView> m_widget;

    MapTool m_tool = MapTool::Select;
    QString m_prompt;
    QString m_defaultPrompt;
    bool m_dimmed = false;
    bool m_aimed = false;
    double m_rotation = 0.0;
    QString m_rotationLabel;
    Coord3 m_lastPosition;
};
