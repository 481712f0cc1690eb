#pragma once

#include "gnss/offsets/TiltOffset.h"

#include <QWidget>

#include <optional>
#include <vector>

/// The tilt circles and the tip seen from above: north up, the whole of every circle in view, circle 1 red,
/// 2 green, 3 blue, the tip (or candidates A and B) in black.
class TiltDiagram : public QWidget {
    Q_OBJECT

public:
    explicit TiltDiagram(QWidget* parent = nullptr);

    /// Circles by occupation; an empty slot is an occupation without a circle.
    void show(std::vector<std::optional<TiltCircle>> circles, std::optional<TiltTip> tip);

    /// The scale and origin that fit `box` (east and north extents, widened by 5 % each side) into `area`
    /// with one scale for both axes, centred.
    struct Fit {
        double scale = 1;
        double east0 = 0;
        double north0 = 0;
        QPointF centre;
        [[nodiscard]] QPointF toPixel(Coord2 at) const
        {
            return {centre.x() + (at.east - east0) * scale, centre.y() - (at.north - north0) * scale};
        }
    };
    [[nodiscard]] static std::optional<Fit> fit(const std::vector<std::optional<TiltCircle>>& circles,
                                                QRectF area);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintNorth(QPainter& painter) const;

    std::vector<std::optional<TiltCircle>> m_circles;
    std::optional<TiltTip> m_tip;
};
