#include "platform/scene/detail/MarkerStamp.h"

#include "platform/scene/detail/Hairlines.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <vector>

namespace {

/// From this many markers on, writing the pixels ourselves pays: a painter call costs more than a symbol.
constexpr size_t kManyMarkers = 64;
constexpr double kWidestSymbol = 0.85; // from the centre, in diameters

/// The pixel that holds a coordinate of the canvas or near it: qFloor without its care for any double.
int pixelOf(double coordinate)
{
    const int whole = static_cast<int>(coordinate);
    return whole - (coordinate < whole ? 1 : 0);
}

/// Premultiplied `ink` over an opaque pixel.
QRgb blend(QRgb ink, QRgb paper)
{
    const quint32 rest = 256 - qAlpha(ink);
    const quint32 redBlue = ((paper & 0xFF00FF) * rest >> 8) & 0xFF00FF;
    const quint32 green = ((paper & 0x00FF00) * rest >> 8) & 0x00FF00;
    return (ink + redBlue + green) | 0xFF000000;
}

} // namespace

MarkerStamp::MarkerStamp(MarkerSymbol symbol, double diameter, const QColor& colour, double devicePixelRatio)
    : m_half(qCeil(diameter * devicePixelRatio * kWidestSymbol) + 1)
{
    m_image = QImage(2 * m_half + 1, 2 * m_half + 1, QImage::Format_ARGB32_Premultiplied);
    m_image.fill(Qt::transparent);
    QPainter painter(&m_image);
    const double evenDiameter = 2.0 * std::round(diameter * devicePixelRatio / 2.0);
    paintMarkerSymbol(painter, symbol, {m_half + 0.5, m_half + 0.5}, evenDiameter, colour);
    painter.end();
    m_image.setDevicePixelRatio(devicePixelRatio);
}

void MarkerStamp::stamp(QPainter& painter, std::span<const QPointF> centres) const
{
    if (QImage* canvas = centres.size() >= kManyMarkers ? plainCanvas(painter) : nullptr)
        return stampDirectly(*canvas, centres);

    const double ratio = m_image.devicePixelRatio();
    for (const QPointF& centre : centres) {
        const QPointF corner(qFloor(centre.x() * ratio) - m_half, qFloor(centre.y() * ratio) - m_half);
        painter.drawImage(corner / ratio, m_image);
    }
}

void MarkerStamp::stampDirectly(QImage& canvas, std::span<const QPointF> centres) const
{
    struct Dot {
        int dx;
        int dy;
        QRgb ink;
    };
    std::vector<Dot> dots;
    for (int y = 0; y < m_image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(m_image.constScanLine(y));
        for (int x = 0; x < m_image.width(); ++x) {
            if (qAlpha(row[x]) > 0)
                dots.push_back({x - m_half, y - m_half, row[x]});
        }
    }

    // Dots of one opaque colour cover what is there: no blending for them, as most symbols are drawn so.
    const QRgb ink = dots.empty() ? 0 : dots.front().ink;
    const bool solid =
        qAlpha(ink) == 255 && std::ranges::all_of(dots, [ink](const Dot& dot) { return dot.ink == ink; });
    int left = 0, right = 0, top = 0, bottom = 0;
    for (const Dot& dot : dots) {
        left = std::min(left, dot.dx);
        right = std::max(right, dot.dx);
        top = std::min(top, dot.dy);
        bottom = std::max(bottom, dot.dy);
    }

    auto* pixels = reinterpret_cast<QRgb*>(canvas.bits());
    const qsizetype stride = canvas.bytesPerLine() / qsizetype{sizeof(QRgb)};
    const int width = canvas.width();
    const int height = canvas.height();
    std::vector<qsizetype> offsets; // of the dots from the centre, in the canvas
    for (const Dot& dot : dots)
        offsets.push_back(dot.dy * stride + dot.dx);
    for (const QPointF& centre : centres) {
        const int centreX = pixelOf(centre.x());
        const int centreY = pixelOf(centre.y());
        if (solid && centreX + left >= 0 && centreX + right < width && centreY + top >= 0 &&
            centreY + bottom < height) {
            QRgb* at = pixels + centreY * stride + centreX;
            for (const qsizetype offset : offsets)
                at[offset] = ink;
            continue;
        }
        for (const Dot& dot : dots) {
            const int x = centreX + dot.dx;
            const int y = centreY + dot.dy;
            if (x >= 0 && x < width && y >= 0 && y < height)
                pixels[y * stride + x] = blend(dot.ink, pixels[y * stride + x]);
        }
    }
}
