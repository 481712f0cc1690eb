#pragma once

#include "platform/scene/ScenePainter.h"

#include <QFont>
#include <QString>

/// A round length for the scale bar.
struct ScaleBarLength {
    double length = 0.0;
    int decimals = 0;

    /// The round length at or just above `wanted`, which must be positive.
    [[nodiscard]] static ScaleBarLength atLeast(double wanted);
};

/// Paints what lies fixed on the map's window: the prompt, the north arrow and the scale bar.
class MapHud {
public:
    MapHud(QPainter& painter, const SceneProjection& projection, const SceneTheme& theme);

    /// Lines end at line feeds, and wrap short of the north arrow.
    void DrawPromptText(const QString& text);
    /// `label` names the direction that points up; empty for none.
    void DrawNorthArrow(const QString& label);
    /// For a plan view.
    void DrawScaleBar();
    void DrawMemoryStatus(const QString& text);

    /// Where the scale bar ends on the right, in pixels: at a fixed share of the window, so that it keeps its
    /// place in the view as the window changes size.
    [[nodiscard]] static QPointF scaleBarEnd(const QRectF& window);
    /// Where the scale bar's label of that width goes, over the bar from `left` to `right` whose ticks rise
    /// to `top`: centred over the bar, above its ticks, and whole inside `window` less its `edge` and
    /// `padding`.
    [[nodiscard]] static QRectF scaleLabelArea(const QRectF& window, double edge, double padding, double left,
                                               double right, double top, double width);
    /// The text of the scale bar in that projection.
    [[nodiscard]] static QString scaleLabel(const SceneProjection& projection);

private:
    /// On a patch of the background, so that it can be read over the drawing.
    void write(const QRectF& area, int alignment, const QString& text);
    [[nodiscard]] double px(double designUnits) const { return designUnits * m_theme.scale; }

    QPainter& m_painter;
    const SceneProjection& m_projection;
    SceneTheme m_theme;
    QRectF m_window;
    QColor m_ink;
};
