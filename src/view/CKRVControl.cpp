/*
 * Paints the control's own scene between a background and a border; new extents go to the camera
 * and schedule a repaint.
 */
#include "view/CKRVControl.h"

#include "ui/theme/Theme.h"
#include "view/MapTheme.h"

#include <QPainter>

namespace {
constexpr QSizeF kUsualSize{120.0, 80.0}; // design units
}

CKRVControl::CKRVControl(QWidget* parent) : SceneWidget(parent)
{
    // Qt then leaves the old pixels in place, so `paintEvent` has to fill the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize CKRVControl::sizeHint() const
{
    return (kUsualSize * CHiDpi::factor()).toSize();
}

void CKRVControl::SetViewExtents(double x1, double x2, double y1, double y2, double margin, bool stretched)
{
    camera().setVolume(x1, x2, y1, y2, margin, stretched);
    update();
}

void CKRVControl::paintEvent(QPaintEvent*)
{
    const SceneTheme theme = currentMapTheme();
    QPainter painter(this);
    painter.fillRect(rect(), theme.background());
    paintScene(painter, segment(), projection(), theme);
    painter.setPen(Theme::kBorder);
    // A one-pixel outline reaches one pixel past the given width and height, hence the -1.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
