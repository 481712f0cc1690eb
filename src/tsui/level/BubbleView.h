#pragma once

#include "instrument/ts/CLevelBubbleLogic.h"

#include <QWidget>

/// Draws the level: a circle with the bubble and a bar for each axis. The bubble and a bar turn red when
/// their tilt exceeds the tolerance. Draws only the circle while there is no tilt.
class BubbleView : public QWidget {
public:
    explicit BubbleView(CLevelBubbleLogic& logic, QWidget* parent = nullptr);

    /// Arc minutes, either way.
    void setTolerance(double minutes) { m_tolerance = minutes; }
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CLevelBubbleLogic& m_logic;
    double m_tolerance = 0;
};
