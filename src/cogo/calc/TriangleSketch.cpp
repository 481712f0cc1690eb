/*
 * Draws a fixed triangle as large as the widget allows and marks in red the parts that the chosen
 * case starts from. setKnown stores the case and asks for a repaint; paintEvent then derives one
 * scale and three corners and asks triangleInputs which parts are given. Its local helpers set
 * their own pen before they draw, so no colour carries over from one part to the next. The shape
 * never follows typed values.
 */
#include "cogo/calc/TriangleSketch.h"

#include "cogo/calc/texts.h"
#include "ui/theme/CHiDpi.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// In design units: the base of the picture, its height and the gap to the labels.
constexpr int kBase = 120;
constexpr int kHeight = 80;
constexpr int kLabelGap = 17;
constexpr int kArcRadius = 15;
// Counted on both sides, so the preferred picture is 120 + 2 * 24 = 168 by 80 + 2 * 24 = 128
// design units.
constexpr int kMargin = 24;
constexpr int kBoldPen = 2;

constexpr double kRadiansPerDegree = std::numbers::pi / 180;

// Angles run counter-clockwise from the right, as in QPainter::drawArc. The sine is subtracted
// because y grows downwards in a widget: 90 lies above the centre, 270 below it.
QPointF onCircle(QPointF centre, double radius, double degrees)
{
    const double angle = degrees * kRadiansPerDegree;
    return {centre.x() + radius * std::cos(angle), centre.y() - radius * std::sin(angle)};
}

} // namespace

TriangleSketch::TriangleSketch(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TriangleSketch::setKnown(TriangleCase known)
{
    m_known = known;
    update();
}

QSize TriangleSketch::sizeHint() const
{
    return {CHiDpi::ScaleX(kBase + 2 * kMargin), CHiDpi::ScaleY(kHeight + 2 * kMargin)};
}

QSize TriangleSketch::minimumSizeHint() const
{
    // The picture scales to its room; below three quarters its labels would crowd it.
    return sizeHint() * 3 / 4;
}

void TriangleSketch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The smaller ratio wins, so the picture fits both ways and keeps its proportions: twice the
    // preferred width at the preferred height still gives 1.
    const double scale = std::min(width() / double(CHiDpi::ScaleX(kBase + 2 * kMargin)),
                                  height() / double(CHiDpi::ScaleY(kHeight + 2 * kMargin)));
    const double base = CHiDpi::ScaleX(kBase) * scale;
    const double rise = CHiDpi::ScaleY(kHeight) * scale;
    const QPointF centre = rect().center();
    const QPointF left(centre.x() - base / 2, centre.y() + rise / 2);
    const QPointF right(centre.x() + base / 2, centre.y() + rise / 2);
    const QPointF apex(centre.x(), centre.y() - rise / 2);
    // The angle at both base corners: atan(80 / 60), about 53.1 degrees where both axes scale
    // alike, which leaves about 73.7 at the apex.
    const double beta = std::atan(rise / (base / 2)) / kRadiansPerDegree;

    const auto inputs = triangleInputs(m_known);
    auto given = [&](TrianglePart part) { return std::ranges::find(inputs, part) != inputs.end(); };
    auto pen = [&](bool red) {
        painter.setPen(QPen(red ? Qt::red : palette().color(QPalette::WindowText), red ? kBoldPen : 1));
    };
    // The alignment names the edge of the text box that touches the point, so AlignRight puts the
    // text to the left of it and AlignBottom above it.
    auto label = [&](QPointF at, Qt::Alignment align, const TextId& text, bool red) {
        pen(red);
        const QFontMetrics metrics(font());
        QRectF box(QPointF(), metrics.size(0, CLoadStr(text)));
        if (align & Qt::AlignRight)
            box.moveRight(at.x());
        else if (align & Qt::AlignHCenter)
            box.moveCenter({at.x(), box.center().y()});
        else
            box.moveLeft(at.x());
        if (align & Qt::AlignTop)
            box.moveTop(at.y());
        else
            box.moveBottom(at.y());
        painter.drawText(box, Qt::AlignCenter, CLoadStr(text));
    };
    auto arc = [&](QPointF at, double start, double sweep, bool red) {
        pen(red);
        const double r = CHiDpi::ScaleX(kArcRadius) * scale;
        // drawArc counts in sixteenths of a degree.
        painter.drawArc(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r), int(start * 16), int(sweep * 16));
    };
    auto side = [&](QPointF from, QPointF to, bool red) {
        pen(red);
        painter.drawLine(from, to);
    };

    const double gap = CHiDpi::ScaleX(kLabelGap) * scale;
    using enum TrianglePart;
    label(onCircle(left, gap, beta * 0.3), Qt::AlignLeft | Qt::AlignBottom, Text::TriangleVertexA, given(A));
    arc(left, 0, beta, given(A));
    label(onCircle(apex, gap, 270), Qt::AlignHCenter | Qt::AlignTop, Text::TriangleVertexB, given(B));
    // With beta at 53.1 this runs from 233.1 to 306.9 degrees, the opening below the apex.
    arc(apex, 180 + beta, 180 - 2 * beta, given(B));
    label(onCircle(right, gap, 180 - beta * 0.3), Qt::AlignRight | Qt::AlignBottom, Text::TriangleVertexC,
          given(C));
    arc(right, 180 - beta, beta, given(C));
    label((apex + right) / 2, Qt::AlignLeft | Qt::AlignBottom, Text::TriangleSideA, given(a));
    side(apex, right, given(a));
    label((left + right) / 2, Qt::AlignHCenter | Qt::AlignTop, Text::TriangleSideB, given(b));
    side(right, left, given(b));
    label((left + apex) / 2, Qt::AlignRight | Qt::AlignBottom, Text::TriangleSideC, given(c));
    side(left, apex, given(c));
}
