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
      m_height(canvas.height()), m_colour(colour | 0xFF000000)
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
    // Up to a pixel beyond the border the painter does not cut a line, so its pixels are the same; a line
    // that reaches further is left to it, as is one whose ends meet.
    const auto within = [](double value, int size) { return value >= -1.0 && value <= size + 1.0; };
    if (line.p1() == line.p2() || !within(line.x1(), m_width) || !within(line.x2(), m_width) ||
        !within(line.y1(), m_height) || !within(line.y2(), m_height))
        return false;

    int x1 = toFixed(line.x1());
    int y1 = toFixed(line.y1());
    int x2 = toFixed(line.x2());
    int y2 = toFixed(line.y2());
    const auto put = [this](int x, int y) {
        if (x >= 0 && x < m_width && y >= 0 && y < m_height)
            m_pixels[y * m_stride + x] = m_colour;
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
    do {
        put(x, y >> 16);
        y += yinc;
    } while (++x < xs);
    return true;
}
