#pragma once

#include "platform/geometry/Triangle.h"

#include <QWidget>

/// The fixed picture of a triangle with its vertices and sides labelled; the parts that the chosen case asks
/// for are drawn red.
class TriangleSketch : public QWidget {
    Q_OBJECT

public:
    explicit TriangleSketch(QWidget* parent = nullptr);
    void setKnown(TriangleCase known);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TriangleCase m_known = TriangleCase::ThreeSides;
};
