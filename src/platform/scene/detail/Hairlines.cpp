#include "platform/scene/detail/Hairlines.h"

#include <QPainter>

#include <cstdlib>
#include <utility>

namespace {

constexpr int kLargestCanvas = 16384;

/// Pixels are stepped through in fixed point: 6 bits of fraction for the ends, 16 for the slope.
int toFixed(double coordinate)
{
    return static_cast<int>(coordinate * 64.0);
}

/// `rise / run` with 16 bits of fraction, cut towards zero.
int slope(int rise, int run)
{
    return static_cast<int>((static_cast<qint64>(rise) << 16) / run);
}

} // namespace

QImage* plainCanvas(const QPainter& painter)
{
    if (painter.device()->devType() != QInternal::Image || painter.hasClipping() ||
        !painter.deviceTransform().isIdentity())
        return nullptr;
    // A shared image would be copied on the first write, away from the painter.
    auto* image = static_cast<QImage*>(painter.device());
    return image->format() == QImage::Format_RGB32 && image->isDetached() ? image : nullptr;
}

QImage* Hairlines::canvasFor(const QPainter& painter, const QPen& pen)
{
    const bool plainPen = pen.style() == Qt::SolidLine && pen.isCosmetic() && pen.widthF() == 0.0 &&
                          pen.capStyle() != Qt::FlatCap && pen.brush().style() == Qt::SolidPattern &&
                          pen.color().alpha() == 255;
    const bool plainPainter = !painter.testRenderHint(QPainter::Antialiasing) && painter.opacity() == 1.0 &&
                              painter.compositionMode() == QPainter::CompositionMode_SourceOver;
    QImage* canvas = plainPen && plainPainter ? plainCanvas(painter) : nullptr;
    // Beyond this the pixels' fixed point would overflow.
    return canvas && canvas->width() <= kLargestCanvas && canvas->height() <= kLargestCanvas ? canvas
                                                                                             : nullptr;
}

Hairlines::Hairlines(QImage& canvas, QRgb colour)
    : m_pixels(reinterpret_cast<QRgb*>(canvas.bits())),
      m_stride(canvas.bytesPerLine() / qsizetype{sizeof(QRgb)}), m_width(canvas.width()),
      m_height(canvas.height()), m_right(m_width + 1.0), m_bottom(m_height + 1.0),
      m_insideRight(m_width - 2.0), m_insideBottom(m_height - 2.0), m_colour(colour | 0xFF000000)
{
}

std::vector<QLineF> Hairlines::draw(std::span<const QLineF> lines) const
{
    std::vector<QLineF> rest;
    for (const QLineF& line : lines) {
        if (!draw(line))
            rest.push_back(line);
    }
    return rest;
}

bool Hairlines::draw(const QLineF& line) const
{
    const double x1f = line.x1();
    const double y1f = line.y1();
    const double x2f = line.x2();
    const double y2f = line.y2();
    // Inside this margin no pixel of the line falls outside: its pixels stray less than a pixel from its
    // ends. Up to a pixel beyond the border the painter does not cut a line, so its pixels are the same; a
    // line that reaches further is left to it.
    const bool inside = x1f >= 1.0 && x1f <= m_insideRight && x2f >= 1.0 && x2f <= m_insideRight &&
                        y1f >= 1.0 && y1f <= m_insideBottom && y2f >= 1.0 && y2f <= m_insideBottom;
    if (!inside && !(x1f >= -1.0 && x1f <= m_right && x2f >= -1.0 && x2f <= m_right && y1f >= -1.0 &&
                     y1f <= m_bottom && y2f >= -1.0 && y2f <= m_bottom))
        return false;
    // So is a line whose ends the painter takes for one point; ends a millionth of a pixel apart it never
    // does, on any canvas.
    const bool apart = std::abs(x2f - x1f) > 1e-6 || std::abs(y2f - y1f) > 1e-6;
    if (!apart && line.p1() == line.p2())
        return false;

    int x1 = toFixed(x1f);
    int y1 = toFixed(y1f);
    int x2 = toFixed(x2f);
    int y2 = toFixed(y2f);
    QRgb* const pixels = m_pixels;
    const qsizetype stride = m_stride;
    const QRgb colour = m_colour;
    const auto put = [&](int x, int y) {
        if (x >= 0 && x < m_width && y >= 0 && y < m_height)
            pixels[y * stride + x] = colour;
    };

    // One pixel for each row of a steep line, or each column of a flat one, from half a pixel before its
    // start to half a pixel after its end.
    if (std::abs(x2 - x1) < std::abs(y2 - y1)) {
        if (y1 > y2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        const int xinc = slope(x2 - x1, y2 - y1);
        int x = x1 * (1 << 10) - (xinc >> 1);
        y1 -= 32;
        y2 += 32;
        int y = (y1 + 32) >> 6;
        const int ys = (y2 + 32) >> 6;
        if (y == ys)
            return true;
        x += ((y * 64) + (xinc > 0 ? 32 : 0) - y1) * xinc >> 6;
        if (inside) {
            QRgb* row = pixels + y * stride;
            do {
                Q_ASSERT(x >> 16 >= 0 && x >> 16 < m_width && y >= 0 && y < m_height);
                row[x >> 16] = colour;
                row += stride;
                x += xinc;
            } while (++y < ys);
            return true;
        }
        do {
            put(x >> 16, y);
            x += xinc;
        } while (++y < ys);
        return true;
    }
    if (x1 == x2)
        return true;
    if (x1 > x2) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int yinc = slope(y2 - y1, x2 - x1);
    int y = y1 * (1 << 10) - (yinc >> 1);
    x1 -= 32;
    x2 += 32;
    int x = (x1 + 32) >> 6;
    const int xs = (x2 + 32) >> 6;
    if (x == xs)
        return true;
    y += ((x * 64) + (yinc > 0 ? 32 : 0) - x1) * yinc >> 6;
    if (inside) {
        QRgb* column = pixels + x;
        do {
            Q_ASSERT(x >= 0 && x < m_width && y >> 16 >= 0 && y >> 16 < m_height);
            column[(y >> 16) * stride] = colour;
            ++column;
            y += yinc;
        } while (++x < xs);
        return true;
    }
    do {
        put(x, y >> 16);
        y += yinc;
    } while (++x < xs);
    return true;
}
