#include "platform/scene/detail/MarkerStamp.h"

#include "platform/scene/detail/Hairlines.h"

#include <QPainter>
#include <QtMath>

#include <algorithm>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

/// From this many markers on, writing the pixels ourselves pays: a painter call costs more than a symbol.
constexpr size_t kManyMarkers = 64;
constexpr double kWidestSymbol = 0.85; // from the centre, in diameters
#ifdef __SSE2__
constexpr bool kQuadsAtOnce = true;
#else
constexpr bool kQuadsAtOnce = false;
#endif

/// The pixel that holds a coordinate of the canvas or near it: qFloor without its care for any double.
int pixelOf(double coordinate)
{
    const int whole = static_cast<int>(coordinate);
    return whole - (coordinate < whole ? 1 : 0);
}

/// Lays four pixels of a quad (see MarkerStamp) over the four at `at`; true if that changed them.
template <class Quad>
bool layQuad(QRgb* at, const Quad& quad)
{
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000));
    auto* place = reinterpret_cast<__m128i*>(at);
    const __m128i paper = _mm_loadu_si128(place);
    const auto* rest = reinterpret_cast<const __m128i*>(quad.rest);
    const __m128i low = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(paper, zero), rest[0]), 8);
    const __m128i high = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(paper, zero), rest[1]), 8);
    const __m128i ink = _mm_load_si128(reinterpret_cast<const __m128i*>(quad.ink));
    const __m128i mixed = _mm_or_si128(_mm_add_epi8(_mm_packus_epi16(low, high), ink), opaque);
    const __m128i keep = _mm_load_si128(reinterpret_cast<const __m128i*>(quad.keep));
    const __m128i laid = _mm_or_si128(_mm_and_si128(keep, paper), _mm_andnot_si128(keep, mixed));
    _mm_storeu_si128(place, laid);
    return _mm_movemask_epi8(_mm_cmpeq_epi32(laid, paper)) != 0xFFFF;
#else
    Q_UNUSED(at);
    Q_UNUSED(quad);
    return true;
#endif
}

/// Premultiplied `ink` over an opaque pixel.
QRgb blend(QRgb ink, QRgb paper)
{
    const quint32 rest = 256 - qAlpha(ink);
    const quint32 redBlue = ((paper & 0xFF00FF) * rest >> 8) & 0xFF00FF;
    const quint32 green = ((paper & 0x00FF00) * rest >> 8) & 0x00FF00;
    return (ink + redBlue + green) | 0xFF000000;
}

/// Blends `ink` into `pixel`; true if that changed it.
bool blendInto(QRgb& pixel, QRgb ink)
{
    const QRgb mixed = blend(ink, pixel);
    const bool changed = mixed != pixel;
    pixel = mixed;
    return changed;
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

    for (int y = 0; y < m_image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(m_image.constScanLine(y));
        for (int x = 0; x < m_image.width(); ++x) {
            if (qAlpha(row[x]) > 0)
                m_dots.push_back({x - m_half, y - m_half, row[x]});
        }
    }
    // Dots of one opaque colour cover what is there: no blending for them, as many symbols are drawn so.
    const QRgb ink = m_dots.empty() ? 0 : m_dots.front().ink;
    m_solid =
        qAlpha(ink) == 255 && std::ranges::all_of(m_dots, [ink](const Dot& dot) { return dot.ink == ink; });
    for (const Dot& dot : m_dots) {
        m_left = std::min(m_left, dot.dx);
        m_right = std::max(m_right, dot.dx);
        m_top = std::min(m_top, dot.dy);
        m_bottom = std::max(m_bottom, dot.dy);
    }
    if (!m_solid)
        makeQuads();
}

void MarkerStamp::makeQuads()
{
    // Four pixels at once give what the blend gives one by one only where no channel of the sum carries into
    // the next, which premultiplied ink never does.
    const auto premultiplied = [](const Dot& dot) {
        const int alpha = qAlpha(dot.ink);
        return qRed(dot.ink) <= alpha && qGreen(dot.ink) <= alpha && qBlue(dot.ink) <= alpha;
    };
    if (!kQuadsAtOnce || !std::ranges::all_of(m_dots, premultiplied))
        return;
    m_quadRight = m_right;
    for (auto first = m_dots.begin(); first != m_dots.end();) {
        // The dots run row by row, left to right.
        const auto end =
            std::find_if(first, m_dots.end(), [&](const Dot& dot) { return dot.dy != first->dy; });
        const int left = first->dx;
        const int width = std::prev(end)->dx - left + 1;
        const Row row{first->dy, left, (width + 3) / 4, static_cast<int>(end - first)};
        const size_t at = m_quads.size();
        m_quads.resize(at + static_cast<size_t>(row.quads));
        for (Quad& quad : std::span(m_quads).subspan(at)) {
            std::ranges::fill(quad.ink, 0U);
            std::ranges::fill(quad.rest, quint16{0});
            std::ranges::fill(quad.keep, ~0U);
        }
        for (const Dot& dot : std::span(first, end)) {
            const int place = dot.dx - left;
            Quad& quad = m_quads[at + static_cast<size_t>(place / 4)];
            quad.ink[place % 4] = dot.ink;
            quad.keep[place % 4] = 0;
            std::fill_n(quad.rest + 4 * (place % 4), 4, static_cast<quint16>(256 - qAlpha(dot.ink)));
        }
        m_quadRight = std::max(m_quadRight, left + 4 * row.quads - 1);
        m_rows.push_back(row);
        first = end;
    }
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
    auto* pixels = reinterpret_cast<QRgb*>(canvas.bits());
    const qsizetype stride = canvas.bytesPerLine() / qsizetype{sizeof(QRgb)};
    const int width = canvas.width();
    const int height = canvas.height();
    // Of the dots and quads from the centre, in the canvas.
    std::vector<qsizetype> offsets;
    offsets.reserve(m_dots.size());
    for (const Dot& dot : m_dots)
        offsets.push_back(dot.dy * stride + dot.dx);
    std::vector<qsizetype> quadOffsets;
    quadOffsets.reserve(m_quads.size());
    for (const Row& row : m_rows) {
        for (int i = 0; i < row.quads; ++i)
            quadOffsets.push_back(row.dy * stride + row.dx + 4 * i);
    }
    const bool quads = !m_rows.empty();
    const int right = quads ? m_quadRight : m_right;
    // Where the last marker was laid, and whether laying it there again could change a pixel. Zoomed out, a
    // large project puts many markers after one another on one pixel; once one of them changes nothing,
    // neither do the next ones there.
    int lastX = 0;
    int lastY = 0;
    bool again = true;
    for (const QPointF& centre : centres) {
        const int centreX = pixelOf(centre.x());
        const int centreY = pixelOf(centre.y());
        if (!again && centreX == lastX && centreY == lastY)
            continue;
        lastX = centreX;
        lastY = centreY;
        // Solid dots cover what is there, so that laying them again changes nothing.
        bool changed = !m_solid;
        if (centreX + m_left >= 0 && centreX + right < width && centreY + m_top >= 0 &&
            centreY + m_bottom < height) {
            QRgb* at = pixels + centreY * stride + centreX;
            if (m_solid) {
                const QRgb ink = m_dots.front().ink;
                for (const qsizetype offset : offsets)
                    at[offset] = ink;
            } else if (quads) {
                changed = false;
                for (size_t i = 0; i < quadOffsets.size(); ++i)
                    changed |= layQuad(at + quadOffsets[i], m_quads[i]);
            } else {
                changed = false;
                for (size_t i = 0; i < offsets.size(); ++i)
                    changed |= blendInto(at[offsets[i]], m_dots[i].ink);
            }
        } else if (quads) {
            changed = layQuadsNearBorder(canvas, centreX, centreY);
        } else {
            bool any = false;
            for (const Dot& dot : m_dots) {
                const int x = centreX + dot.dx;
                const int y = centreY + dot.dy;
                if (x >= 0 && x < width && y >= 0 && y < height)
                    any |= blendInto(pixels[y * stride + x], dot.ink);
            }
            changed = changed && any;
        }
        again = changed;
    }
}

bool MarkerStamp::layQuadsNearBorder(QImage& canvas, int centreX, int centreY) const
{
    bool changed = false;
    auto* pixels = reinterpret_cast<QRgb*>(canvas.bits());
    const qsizetype stride = canvas.bytesPerLine() / qsizetype{sizeof(QRgb)};
    const int width = canvas.width();
    const Quad* quad = m_quads.data();
    const Dot* dot = m_dots.data();
    for (const Row& row : m_rows) {
        const int y = centreY + row.dy;
        const int left = centreX + row.dx;
        if (y >= 0 && y < canvas.height()) {
            QRgb* line = pixels + y * stride;
            if (left >= 0 && left + 4 * row.quads <= width) {
                for (int i = 0; i < row.quads; ++i)
                    changed |= layQuad(line + left + 4 * i, quad[i]);
            } else {
                for (const Dot& each : std::span(dot, static_cast<size_t>(row.dots))) {
                    if (const int x = centreX + each.dx; x >= 0 && x < width)
                        changed |= blendInto(line[x], each.ink);
                }
            }
        }
        quad += row.quads;
        dot += row.dots;
    }
    return changed;
}
