#pragma once

#include "platform/scene/Scene.h"
#include "platform/scene/SceneCamera.h"
#include "platform/scene/SceneProjection.h"

#include <QWidget>

#include <optional>

/// A small picture of a side view, a profile or a cross section, drawn into its own scene and fitted to the
/// widget whenever it is drawn afresh.
class SideView : public QWidget {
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
    /// How what was drawn lies in the widget.
    [[nodiscard]] SceneProjection projection() const { return {m_camera, size()}; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    Scene m_scene;
    Scene m_over;
    SceneCamera m_camera;
    std::optional<SceneBox> m_focus;
    bool m_stretched = false;
};
