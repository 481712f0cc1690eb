#pragma once

#include "platform/scene/MarkerSymbol.h"

#include <QImage>

#include <span>

/// One marker symbol, painted once and then stamped wherever it is needed, on whole pixels so that it stays
/// crisp.
class MarkerStamp {
public:
    MarkerStamp(MarkerSymbol symbol, double diameter, const QColor& colour, double devicePixelRatio);

    void stamp(QPainter& painter, std::span<const QPointF> centres) const;

private:
    void stampDirectly(QImage& canvas, std::span<const QPointF> centres) const;

    QImage m_image;
    int m_half; ///< device pixels from the edge to the centre pixel
};
