#pragma once

#include <QImage>
#include <QLineF>

#include <span>
#include <vector>

class QPainter;
class QPen;

/// The image under the painter, if its pixels are the painter's coordinates and nothing clips or blends what
/// is written to it.
QImage* plainCanvas(const QPainter& painter);

/// Draws many unsmoothed hairlines of one solid, opaque colour by writing their pixels, the very pixels that
/// the painter would set for them: a painter call costs more than the few pixels of a short line.
class Hairlines {
public:
    /// Whether `pen` on `painter` draws hairlines this way; the canvas if so.
    [[nodiscard]] static QImage* canvasFor(const QPainter& painter, const QPen& pen);

    Hairlines(QImage& canvas, QRgb colour);

    /// Draws those of `lines` that lie within the canvas and returns the others, which are few, for the
    /// painter: a line through the canvas' border or too short to have a direction.
    [[nodiscard]] std::vector<QLineF> draw(std::span<const QLineF> lines) const;
    /// False, drawing nothing, where the line is left to the painter.
    bool draw(const QLineF& line) const;

private:
    /// Sets a pixel for each step along the major axis between two ends in fixed point, as (major, minor):
    /// (y, x) for a steep line, (x, y) for a flat one; `inside` when no pixel can fall outside the canvas.
    template <bool kSteep>
    void walk(int major1, int minor1, int major2, int minor2, bool inside) const;

    QRgb* m_pixels;
    qsizetype m_stride;
    int m_width;
    int m_height;
    double m_right; ///< the furthest that a line may reach
    double m_bottom;
    double m_insideRight; ///< the furthest that a line may reach with all its pixels inside
    double m_insideBottom;
    QRgb m_colour;
};
