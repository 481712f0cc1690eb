#pragma once

/// How the next stored point joins the active figure.
enum class FigureLineMode {
    None, ///< no line is being built
    Straight,
    Spline,
    ArcThroughPoint,
    ArcByCentre, ///< for the drawing tools; never the current line mode
};
