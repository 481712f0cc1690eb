#pragma once

#include <QtGlobal>

class QColor;
class QPainter;
class QPointF;

/// The shapes of a marker. The first `kCodeSymbolCount` values are the symbol numbers of the automap file.
enum class MarkerSymbol : quint8 {
    Star,          // *
    Cross,         // X
    Plus,          // +
    Dot,           // .
    Circle,        // ()
    FilledCircle,  // (*)
    CircleDot,     // (.)
    CirclePlus,    // (+)
    CircleCross,   // (x)
    DoubleCircle,  // (())
    Square,        // []
    FilledSquare,  // [*]
    SquareDot,     // [.]
    SquareCross,   // [x]
    Diamond,       // <>
    FilledDiamond, // <*>
    DiamondDot,    // <.>
    DiamondPlus,   // <+>
    TriangleUp,
    FilledTriangleUp,
    TriangleUpDot,
    TriangleRight,       // |>
    FilledTriangleRight, // |*>
    TriangleLeft,        // <|
    FilledTriangleLeft,  // <*|
    TriangleDown,
    FilledTriangleDown,
    SmallCross,      // x
    TriangleDownDot, // a staked point
};

inline constexpr int kCodeSymbolCount = 27;

/// The symbol with an automap number; a number outside 0..26 gives the square.
[[nodiscard]] MarkerSymbol markerSymbolFromIndex(int index);

/// Paints one symbol, `diameter` pixels across. Also serves the previews of symbol lists.
void paintMarkerSymbol(QPainter& painter, MarkerSymbol symbol, const QPointF& centre, double diameter,
                       const QColor& colour);
