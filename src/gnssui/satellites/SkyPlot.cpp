/*
 * Paints the sky as a disc seen from above, with the zenith at the centre, the horizon at the rim
 * and north at the top. The setters store satellites and mask and schedule a repaint; paintEvent
 * then draws everything afresh from that state, scaled to the widget's size and font. It draws in
 * layers: grid and letters, legend, mask ring, and last the satellites, so that these lie on top.
 * The geometry sits in helpers that work on their arguments alone.
 */
#include "gnssui/satellites/SkyPlot.h"

#include "gnssui/texts.h"
#include "platform/base/Strings.h"

#include <QPainter>

#include <cmath>

namespace {

const QColor kRing{180, 180, 180};
// From bottom to top, as paintEvent builds the legend upwards: Gps, being last, ends up highest.
constexpr int kLegendOrder[] = {Constellation::Sbas, Constellation::Glonass, Constellation::Galileo,
                                Constellation::BeiDou, Constellation::Gps};

} // namespace

SkyPlot::SkyPlot(QWidget* parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAccessibleName(u"Sky plot"_s);
}

void SkyPlot::setSatellites(const G2DataSatelliteList& satellites)
{
    m_satellites = satellites;
    // update() just schedules a paint, so setting satellites and mask one after the other costs a
    // single repaint.
    update();
}

void SkyPlot::setElevationMask(double degrees)
{
    m_mask = degrees;
    update();
}

// Distance from the centre grows evenly as elevation falls. With centre (400, 400), radius 300,
// elevation 30 and azimuth 90 the distance is 60 * 300 / 90 = 200, and the point is (600, 400),
// due east.
QPoint SkyPlot::skyPoint(QPoint centre, int radius, int elevation, int azimuth)
{
    // Multiply first: in integers (90 - elevation) / 90 would be 0 for elevations from 1 to 90 and
    // put them all at the centre.
    const int distance = (90 - elevation) * radius / 90;
    const double a = azimuth * M_PI / 180.0;
    // Screen y grows downwards, so the cosine is subtracted to have north at the top.
    return {int(centre.x() + distance * std::sin(a)), int(centre.y() - distance * std::cos(a))};
}

int SkyPlot::skyRadius(QSize area)
{
    // Taking the shorter side keeps the disc round and whole in a widget of any shape.
    return int(kSkyShare * std::min(area.width(), area.height()));
}

// Finds a place for a label diagonally beside the dot, preferring one that lies wholly in the
// disc.
QRect SkyPlot::labelBox(QPoint centre, int radius, QPoint at, int dot, QSize size)
{
    const int right = at.x() + dot, left = at.x() - dot - size.width();
    const int above = at.y() - dot - size.height(), below = at.y() + dot;
    // The order is both the preference and an index: add 1 for left and 2 for below. The fallback
    // at the end relies on it.
    const QRect boxes[] = {{QPoint(right, above), size},
                           {QPoint(left, above), size},
                           {QPoint(right, below), size},
                           {QPoint(left, below), size}};
    const auto inside = [&](QPoint corner) {
        const QPoint d = corner - centre;
        // Comparing squares avoids a root, and 64 bits keep the products from overflowing.
        return qint64(d.x()) * d.x() + qint64(d.y()) * d.y() <= qint64(radius) * radius;
    };
    for (const QRect& box : boxes) {
        // A disc is convex, so four corners inside mean that the whole box is inside.
        if (inside(box.topLeft()) && inside(box.topRight()) && inside(box.bottomLeft()) &&
            inside(box.bottomRight()))
            return box;
    }
    // Near the rim no side may fit whole: take the one that leans towards the centre.
    const bool toLeft = at.x() > centre.x(), toBelow = at.y() < centre.y();
    // For a satellite at the upper right both tests hold, giving 1 + 2 = 3, the box to the lower
    // left.
    return boxes[(toLeft ? 1 : 0) + (toBelow ? 2 : 0)];
}

QColor SkyPlot::colourOf(int constellation)
{
    switch (constellation) {
    case Constellation::Gps: return {0, 170, 0};
    case Constellation::Glonass: return {255, 128, 0};
    case Constellation::Galileo: return {0, 128, 255};
    case Constellation::BeiDou: return {255, 0, 0};
    // Sbas has no case of its own and so is black, as is any system not named above.
    default: return Qt::black;
    }
}

void SkyPlot::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics(font());
    const int h = metrics.height();
    // Scales with the font but never below 4: a text height of 24 gives 7, one of 10 would give 3
    // and is raised to 4.
    const int dot = std::max(4, int(0.3 * h));
    const QPoint centre(width() / 2, height() / 2);
    const int radius = skyRadius(size());

    painter.setPen(kRing);
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, radius, radius);
    painter.setBrush(Qt::NoBrush);
    // On the scale of skyPoint the two inner circles mark elevations of 30 and 60 degrees.
    painter.drawEllipse(centre, 2 * radius / 3, 2 * radius / 3);
    painter.drawEllipse(centre, radius / 3, radius / 3);
    painter.drawLine(centre.x() - radius, centre.y(), centre.x() + radius, centre.y());
    painter.drawLine(centre.x(), centre.y() - radius, centre.x(), centre.y() + radius);

    painter.setPen(palette().color(QPalette::WindowText));
    const auto letter = [&](const QString& text, QPoint at, Qt::Alignment align) {
        // Starts as a single point and grows by h to each side, so the alignment decides where in
        // that box the text sits.
        QRect box(at, at);
        box.adjust(-h, -h, h, h);
        painter.drawText(box, int(align), text);
    };
    // The letters keep clear of the dot of a satellite on the horizon.
    const int clear = dot + 2;
    letter(u"N"_s, {centre.x(), centre.y() - radius - clear - h / 2}, Qt::AlignCenter);
    letter(u"S"_s, {centre.x(), centre.y() + radius + clear + h / 2}, Qt::AlignCenter);
    // The box is centred h further out and the text aligned to its inner edge, so the letter
    // starts right after the gap; W mirrors this.
    letter(u"E"_s, {centre.x() + radius + clear + h, centre.y()}, Qt::AlignVCenter | Qt::AlignLeft);
    letter(u"W"_s, {centre.x() - radius - clear - h, centre.y()}, Qt::AlignVCenter | Qt::AlignRight);

    int legendY = height() - h;
    for (const int system : kLegendOrder) {
        // Systems without satellites are skipped before legendY moves, so the legend has no gaps.
        if (m_satellites.count(system) == 0)
            continue;
        painter.setPen(colourOf(system));
        painter.setBrush(colourOf(system));
        painter.drawEllipse(QPoint(h, legendY), dot, dot);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QPoint(h + 2 * dot, legendY + metrics.ascent() / 2 - 1),
                         G2DataSatelliteList::constellationName(system));
        legendY -= int(1.15 * h);
    }

    // A mask of 0 would fall on the horizon circle, so neither ring nor legend entry is drawn.
    if (m_mask != 0) {
        const QPen dashed(Qt::red, 1, Qt::DashLine);
        painter.setPen(dashed);
        painter.setBrush(Qt::NoBrush);
        // Same scale as skyPoint: a mask of 15 at radius 300 gives 75 * 300 / 90 = 250.
        const int ring = int((90 - m_mask) * radius / 90);
        painter.drawEllipse(centre, ring, ring);
        // The dashed ring is named in the legend, above the systems.
        painter.drawLine(h - dot, legendY, h + dot, legendY);
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(QPoint(h + 2 * dot, legendY + metrics.ascent() / 2 - 1),
                         CLoadStr(Text::SkyPlotMask).arg(QString::number(m_mask)));
    }
    for (const G2DataSatellite& satellite : m_satellites.satellites()) {
        // Below the horizon the distance would exceed the radius and put the dot outside the disc.
        if (satellite.elevation < 0)
            continue;
        const QPoint at = skyPoint(centre, radius, satellite.elevation, satellite.azimuth);
        const QColor colour = colourOf(satellite.constellation);
        painter.setPen(QPen(colour, 2));
        // A filled dot is a satellite in use, a white one with a coloured edge is not.
        painter.setBrush(satellite.used ? QBrush(colour) : QBrush(Qt::white));
        painter.drawEllipse(at, dot, dot);
        painter.setPen(palette().color(QPalette::WindowText));
        const QString prn = QString::number(satellite.prn);
        const QRect box =
            labelBox(centre, radius, at, dot, {metrics.horizontalAdvance(prn), metrics.ascent()});
        // The text is placed by its baseline, and QRect::bottom() is one less than top plus
        // height, hence the 1. The box is just the ascent high, as digits do not reach below the
        // baseline.
        painter.drawText(QPoint(box.left(), box.bottom() + 1), prn);
    }
}
