/*
 * Draws a marker as an outline combined with something inside it, both taken from one table by the
 * symbol's number. `paintMarkerSymbol` moves the origin to the marker's centre and sets pen and
 * brush; `paintOutline` and then `paintInside` draw around (0, 0) with them. The painter's state
 * is saved before and restored at the end, so the caller's settings survive.
 */
#include "platform/scene/MarkerSymbol.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <iterator>

namespace {

enum class Outline { None, Circle, Square, Diamond, Up, Right, Left, Down };
// `Fill` comes from the brush that the outline is drawn with, so `paintInside` has nothing to draw
// for it.
enum class Inside { Nothing, Fill, Dot, Plus, Cross, Star, Ring };

struct Shape {
    Outline outline;
    Inside inside;
    // Multiplies the radius but not the stroke width; 0.4 makes a filled circle into the small
    // `Dot`.
    double scale = 1.0;
};

/// In the order of `MarkerSymbol`.
constexpr Shape kShapes[] = {
    {Outline::None, Inside::Star},       {Outline::None, Inside::Cross, 1.25},
    {Outline::None, Inside::Plus},       {Outline::Circle, Inside::Fill, 0.4},
    {Outline::Circle, Inside::Nothing},  {Outline::Circle, Inside::Fill},
    {Outline::Circle, Inside::Dot},      {Outline::Circle, Inside::Plus},
    {Outline::Circle, Inside::Cross},    {Outline::Circle, Inside::Ring},
    {Outline::Square, Inside::Nothing},  {Outline::Square, Inside::Fill},
    {Outline::Square, Inside::Dot},      {Outline::Square, Inside::Cross},
    {Outline::Diamond, Inside::Nothing}, {Outline::Diamond, Inside::Fill},
    {Outline::Diamond, Inside::Dot},     {Outline::Diamond, Inside::Plus},
    {Outline::Up, Inside::Nothing},      {Outline::Up, Inside::Fill},
    {Outline::Up, Inside::Dot},          {Outline::Right, Inside::Nothing},
    {Outline::Right, Inside::Fill},      {Outline::Left, Inside::Nothing},
    {Outline::Left, Inside::Fill},       {Outline::Down, Inside::Nothing},
    {Outline::Down, Inside::Fill},       {Outline::None, Inside::Cross},
    {Outline::Down, Inside::Dot},
};
// The table is indexed by symbol without a check, so a symbol without a row would read past its
// end. A symbol added at the end must be named here in place of the last one.
static_assert(std::size(kShapes) == static_cast<size_t>(MarkerSymbol::TriangleDownDot) + 1);

QPolygonF triangle(double r, double turn)
{
    const QPolygonF up({{0.0, -1.2 * r}, {1.1 * r, 0.75 * r}, {-1.1 * r, 0.75 * r}});
    // With y pointing down, a positive turn is clockwise, so 90 degrees points the tip to the
    // right.
    return QTransform().rotate(turn).map(up);
}

void paintOutline(QPainter& painter, Outline outline, double r)
{
    switch (outline) {
    case Outline::None: return;
    case Outline::Circle: return painter.drawEllipse(QPointF(), r, r);
    case Outline::Square: return painter.drawRect(QRectF(-r, -r, 2.0 * r, 2.0 * r));
    case Outline::Diamond:
        r *= 1.2;
        return painter.drawPolygon(QPolygonF({{0.0, -r}, {r, 0.0}, {0.0, r}, {-r, 0.0}}));
    case Outline::Up: return painter.drawPolygon(triangle(r, 0.0));
    case Outline::Right: return painter.drawPolygon(triangle(r, 90.0));
    case Outline::Down: return painter.drawPolygon(triangle(r, 180.0));
    case Outline::Left: return painter.drawPolygon(triangle(r, 270.0));
    }
}

void paintInside(QPainter& painter, Inside inside, double r)
{
    if (inside == Inside::Plus || inside == Inside::Star) {
        painter.drawLine(QLineF(-r, 0.0, r, 0.0));
        painter.drawLine(QLineF(0.0, -r, 0.0, r));
    }
    if (inside == Inside::Cross || inside == Inside::Star) {
        // The ends lie 0.72 * 1.414 = 1.02 times `r` from the centre, so the diagonals are about
        // as long as the arms of a plus.
        const double d = 0.72 * r;
        painter.drawLine(QLineF(-d, -d, d, d));
        painter.drawLine(QLineF(-d, d, d, -d));
    }
    if (inside == Inside::Ring)
        painter.drawEllipse(QPointF(), 0.5 * r, 0.5 * r);
    if (inside == Inside::Dot) {
        // Replaces the brush, so the outline must already be drawn, or it would be filled as well.
        painter.setBrush(painter.pen().color());
        painter.drawEllipse(QPointF(), 0.15 * r, 0.15 * r);
    }
}

} // namespace

MarkerSymbol markerSymbolFromIndex(int index)
{
    // `SmallCross` and `TriangleDownDot`, values 27 and 28, have no automap number, so these give
    // the square too.
    return index >= 0 && index < kCodeSymbolCount ? static_cast<MarkerSymbol>(index) : MarkerSymbol::Square;
}

void paintMarkerSymbol(QPainter& painter, MarkerSymbol symbol, const QPointF& centre, double diameter,
                       const QColor& colour)
{
    constexpr double kStrokesPerDiameter = 9.0;
    const Shape& shape = kShapes[static_cast<size_t>(symbol)];
    const double radius = 0.5 * diameter * shape.scale;

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(centre);
    // A diameter of 18 gives strokes of 2; from 9 downwards they stay 1 wide, so small markers do
    // not fade.
    painter.setPen(QPen(colour, std::max(1.0, diameter / kStrokesPerDiameter), Qt::SolidLine, Qt::SquareCap,
                        Qt::MiterJoin));
    painter.setBrush(shape.inside == Inside::Fill ? QBrush(colour) : QBrush());
    paintOutline(painter, shape.outline, radius);
    paintInside(painter, shape.inside, radius);
    painter.restore();
}
