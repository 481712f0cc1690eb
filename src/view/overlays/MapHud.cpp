/*
 * Paints texts, a north arrow and a scale bar at places fixed to the window, whatever the map
 * shows beneath. Sizes are in design units that px() turns into pixels, and texts go through
 * write(), which lays a translucent patch under them. The bar's length and its label both come
 * from scaleBarOf(), so that they agree. The constructor sets the painter's font, which the later
 * measuring and drawing rely on.
 */
#include "view/overlays/MapHud.h"

#include "platform/geometry/Angles.h"
#include "ui/theme/Theme.h"
#include "ui/units/CSurveyUtility.h"
#include "view/texts.h"

#include <QPainter>

namespace {

constexpr double kScaleBarShare = 0.35; // of half the window's width
/// The bar's right end, as a share of the window from its left and from its top.
constexpr double kScaleBarEnd = 0.975;

// Design units.
constexpr double kEdge = 5.0;
constexpr double kNorthArrowRadius = 12.0;
constexpr double kTickHeight = 4.0;
constexpr double kTextPadding = 1.5;

constexpr int kPatchOpacity = 215;

ScaleBarLength scaleBarOf(const SceneProjection& projection)
{
    // The wanted share in pixels becomes a length on the ground: a window 800 pixels wide at 4
    // pixels per unit asks for 0.35 * 400 / 4 = 35 units, which rounds up to a bar of 40 units or
    // 160 pixels.
    return ScaleBarLength::atLeast(kScaleBarShare * projection.viewport().width() / 2.0 /
                                   projection.pixelsPerUnit());
}

} // namespace

// Rounds up to a multiple of a step that depends on the power of ten: 3.2 gives 4 by steps of 2,
// 37 gives 40 by tens, 230 gives 250 by fifties, and 0.034 gives 0.04 with two decimals. Zero has
// no finite logarithm, hence the need for a positive value.
ScaleBarLength ScaleBarLength::atLeast(double wanted)
{
    constexpr double kRounding = 1e-9;
    const int magnitude = static_cast<int>(std::floor(std::log10(wanted)));
    const double step = magnitude < 0    ? std::pow(10.0, magnitude)
                        : magnitude == 0 ? 2.0
                        : magnitude == 1 ? 10.0
                                         : 5.0 * std::pow(10.0, magnitude - 1);
    // The small allowance keeps a quotient such as 7.000000000000001 from being rounded up to 8.
    const double length = std::ceil(wanted / step - kRounding) * step;
    // Tested on the rounded length, not on the magnitude: 0.95 becomes 1 and needs no decimals.
    return {length, length < 1.0 - kRounding ? -magnitude : 0};
}

// px() reads m_theme while m_window is being initialised, so m_theme must stay declared before
// m_window. The painter and the projection are held by reference and must outlive this object.
MapHud::MapHud(QPainter& painter, const SceneProjection& projection, const SceneTheme& theme)
    : m_painter(painter), m_projection(projection), m_theme(theme),
      m_window(projection.viewport().adjusted(px(kEdge), px(kEdge), -px(kEdge), -px(kEdge))),
      m_ink(theme.dark ? QColor(0x8C, 0xC0, 0xFF) : theme.colour(CadColour::Blue))
{
    m_painter.setRenderHint(QPainter::Antialiasing);
    m_painter.setFont(Theme::font(Theme::FontRole::Bold));
}

void MapHud::write(const QRectF& area, int alignment, const QString& text)
{
    if (text.isEmpty())
        return;
    const double padding = px(kTextPadding);
    QColor patch = m_theme.background();
    patch.setAlpha(kPatchOpacity);
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(patch);
    // Measured with the same area, flags and font as the drawing below, so that the patch fits the
    // wrapped and aligned text.
    m_painter.drawRoundedRect(
        m_painter.boundingRect(area, alignment, text).adjusted(-padding, 0.0, padding, 0.0), padding,
        padding);
    m_painter.setPen(m_ink);
    m_painter.drawText(area, alignment, text);
}

void MapHud::DrawPromptText(const QString& text)
{
    write(m_window.adjusted(0.0, -px(kEdge / 2.0), -px(2.0 * kNorthArrowRadius + kEdge), 0.0),
          Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text.trimmed());
}

void MapHud::DrawNorthArrow(const QString& label)
{
    const double r = px(kNorthArrowRadius);
    const ScenePoint north = m_projection.worldToEye().mapDirection({0.0, 1.0, 0.0});
    m_painter.save();
    m_painter.translate(m_window.topRight() + QPointF(-r, r));
    m_painter.setPen(QPen(m_ink, px(0.6)));
    m_painter.setBrush(m_theme.background());
    m_painter.drawEllipse(QPointF(), r, r);
    // Screen y grows downwards: north at (0, -1) gives 0 degrees and leaves the tip up, while (1,
    // 0) gives 90, a clockwise turn to the right.
    m_painter.rotate(toDegrees(std::atan2(north.x, -north.y)));

    const QPointF tip(0.0, -0.9 * r);
    const QPointF notch(0.0, -0.1 * r);
    m_painter.drawPolygon(QPolygonF({tip, {0.4 * r, 0.1 * r}, notch}));
    m_painter.setBrush(m_ink);
    m_painter.drawPolygon(QPolygonF({tip, {-0.4 * r, 0.1 * r}, notch}));
    QFont font = m_painter.font();
    font.setPixelSize(qRound(0.75 * r));
    m_painter.setFont(font);
    m_painter.drawText(QRectF(-r, 0.0, 2.0 * r, r), Qt::AlignCenter, CLoadStr(Text::MapNorthLetter));
    // Ends the shifted, turned frame and the letter's font, because the label is placed in window
    // coordinates.
    m_painter.restore();

    write(m_window.adjusted(0.0, 2.0 * r + px(kTextPadding), 0.0, 0.0), Qt::AlignRight | Qt::AlignTop, label);
}

QString MapHud::scaleLabel(const SceneProjection& projection)
{
    const ScaleBarLength bar = scaleBarOf(projection);
    return GetUtility().FormatLength(bar.length, {.precision = bar.decimals});
}

QPointF MapHud::scaleBarEnd(const QRectF& window)
{
    return {std::round(window.left() + kScaleBarEnd * window.width()),
            std::round(window.top() + kScaleBarEnd * window.height())};
}

QRectF MapHud::scaleLabelArea(const QRectF& window, double edge, double padding, double left, double right,
                              double top, double width)
{
    // A label wider than the bar, as at a small scale, is kept whole and off the ticks.
    const double leftmost = window.left() + edge + padding;
    const double rightmost = window.right() - edge - padding - width;
    // Centred first, then pushed inside the window; the left limit is applied last and wins when
    // the label fits nowhere. In a window from 0 to 200 with edge 5 and padding 1.5, a label 100
    // wide over a bar from 120 to 195 moves from 107.5 to 93.5.
    const double x = std::max(leftmost, std::min((left + right - width) / 2.0, rightmost));
    return {x, window.top(), width, top - padding - window.top()};
}

void MapHud::DrawScaleBar()
{
    const QRectF window = m_projection.viewport();
    const QPointF end = scaleBarEnd(window);
    const double right = end.x();
    const double left = right - scaleBarOf(m_projection).length * m_projection.pixelsPerUnit();
    const double y = end.y();
    const double top = y - px(kTickHeight);

    const QString label = scaleLabel(m_projection);
    const double width = QFontMetricsF(m_painter.font()).horizontalAdvance(label);
    write(scaleLabelArea(window, px(kEdge), px(kTextPadding), left, right, top, width),
          Qt::AlignLeft | Qt::AlignBottom | Qt::TextDontClip, label);

    const QPolygonF bar({{left, top}, {left, y}, {right, y}, {right, top}});
    // The wider background stroke goes first and leaves a rim of one design unit on both sides of
    // the ink.
    m_painter.setPen(QPen(m_theme.background(), px(3.0), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    m_painter.drawPolyline(bar);
    m_painter.setPen(QPen(m_ink, px(1.0), Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    m_painter.drawPolyline(bar);
}

void MapHud::DrawMemoryStatus(const QString& text)
{
    write(m_window, Qt::AlignLeft | Qt::AlignBottom, text);
}
