#pragma once

#include "platform/scene/Scene.h"
#include "ui/controls/SceneWidget.h"

#include <optional>

/// A small picture of a side view, a profile or a cross section, drawn into its own scene and fitted to the
/// widget whenever it is drawn afresh. Dragging pans it; a double tap shows the map until its Back.
class SideView : public SceneWidget {
    Q_OBJECT

public:
    explicit SideView(QWidget* parent = nullptr);

    /// Empties the picture: draw into what this returns, then call `fit`.
    [[nodiscard]] SceneSegment restart();
    /// Drawn over all that `restart` gave, its texts included: what the picture is about, so that nothing
    /// beneath covers it. Emptied by `restart`.
    [[nodiscard]] SceneSegment overlay();
    /// What the picture shows.
    [[nodiscard]] SceneSegment picture() const { return m_scene.root(); }
    /// Shows all that was drawn.
    void fit();
    /// Shows `box`, also after a resize, until the next `fit` or `restart`.
    void fitTo(const SceneBox& box);
    /// Whether the picture fills the widget both ways, at a scale up that differs from the scale across.
    void setStretched(bool stretched) { m_stretched = stretched; }
    /// The box that `fitTo` was given, until the next `fit` or `restart`.
    [[nodiscard]] const std::optional<SceneBox>& focus() const { return m_focus; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Scene m_scene;
    Scene m_over;
    std::optional<SceneBox> m_focus;
    bool m_stretched = false;
};
