/*
 * Paints two scenes into one widget through the same projection, the overlay last so that it
 * covers the picture. Callers draw into the segments that restart and overlay hand out; fit or
 * fitTo then sets the camera and asks for a repaint, and a resize fits again.
 */
#include "roads/editors/SideView.h"

#include "platform/scene/ScenePainter.h"
#include "roads/editors/EditorMap.h"
#include "ui/theme/CHiDpi.h"
#include "ui/theme/Theme.h"

#include <QPainter>

namespace {
constexpr QSizeF kUsualSize{120.0, 50.0}; // design units
constexpr QSizeF kLeastSize{80.0, 30.0};  // design units
constexpr double kMargin = 0.08;          // of the picture, around what is drawn
} // namespace

SideView::SideView(QWidget* parent) : SceneWidget(parent)
{
    // Qt does not clear the background of an opaque widget, so paintEvent has to fill the whole
    // rectangle first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(this, &SceneWidget::doubleTapped, this, [] { EditorMap::lookAtMap(); });
}

QSize SideView::sizeHint() const
{
    return (kUsualSize * CHiDpi::factor()).toSize();
}

QSize SideView::minimumSizeHint() const
{
    return (kLeastSize * CHiDpi::factor()).toSize();
}

SceneSegment SideView::restart()
{
    m_focus.reset();
    m_scene.root().clear();
    m_over.root().clear();
    return m_scene.root().child(QStringLiteral("view"));
}

SceneSegment SideView::overlay()
{
    return m_over.root().child(QStringLiteral("view"));
}

void SideView::fit()
{
    m_focus.reset();
    SceneBox all = m_scene.root().bounds();
    all.add(m_over.root().bounds());
    fitTo(all);
}

void SideView::fitTo(const SceneBox& box)
{
    // resizeEvent passes the value of m_focus itself as the box, so m_focus must not be reset in
    // here before the box is read.
    m_focus = box;
    const SceneBox& bounds = box;
    if (!bounds.isEmpty())
        camera().setVolume(bounds.min.x, bounds.max.x, bounds.min.y, bounds.max.y, kMargin, m_stretched);
    update();
}

void SideView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_focus)
        fitTo(*m_focus);
    else
        fit();
}

void SideView::paintEvent(QPaintEvent*)
{
    const SceneTheme theme{.scale = CHiDpi::factor()};
    QPainter painter(this);
    painter.fillRect(rect(), theme.background());
    const SceneProjection projection = this->projection();
    paintScene(painter, m_scene.root(), projection, theme);
    paintScene(painter, m_over.root(), projection, theme);
    painter.setPen(Theme::kBorder);
    // The outline reaches one pixel past the rectangle's size, so a 120 by 50 widget takes 119 by
    // 49 to show all four edges.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
