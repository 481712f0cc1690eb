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

    const int x1 = toFixed(x1f);
    const int y1 = toFixed(y1f);
    const int x2 = toFixed(x2f);
    const int y2 = toFixed(y2f);
    // One pixel for each row of a steep line, or each column of a flat one.
    if (std::abs(x2 - x1) < std::abs(y2 - y1))
        walk<true>(y1, x1, y2, x2, inside);
    else if (x1 != x2)
        walk<false>(x1, y1, x2, y2, inside);
    return true;
}

template <bool kSteep>
void Hairlines::walk(int major1, int minor1, int major2, int minor2, bool inside) const
{
    // From half a pixel before the start to half a pixel after the end, along the major axis: rows for a
    // steep line, columns for a flat one.
    if (major1 > major2) {
        std::swap(major1, major2);
        std::swap(minor1, minor2);
    }
    const int increment = slope(minor2 - minor1, major2 - major1);
    int minor = minor1 * (1 << 10) - (increment >> 1);
    major1 -= 32;
    major2 += 32;
    int major = (major1 + 32) >> 6;
    const int end = (major2 + 32) >> 6;
    if (major == end)
        return;
    minor += ((major * 64) + (increment > 0 ? 32 : 0) - major1) * increment >> 6;
    const qsizetype majorStep = kSteep ? m_stride : 1;
    const qsizetype minorStep = kSteep ? 1 : m_stride;
    if (inside) {
        QRgb* at = m_pixels + major * majorStep;
        do {
            Q_ASSERT(minor >> 16 >= 0 && minor >> 16 < (kSteep ? m_width : m_height));
            at[(minor >> 16) * minorStep] = m_colour;
            at += majorStep;
            minor += increment;
        } while (++major < end);
        return;
    }
    do {
        const int x = kSteep ? minor >> 16 : major;
        const int y = kSteep ? major : minor >> 16;
        if (x >= 0 && x < m_width && y >= 0 && y < m_height)
            m_pixels[y * m_stride + x] = m_colour;
        minor += increment;
    } while (++major < end);
}
