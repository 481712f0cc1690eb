/*
 * Paints a receiver's tilt reading as a bubble between two rings, with a heading arrow, two text
 * lines and a message. SetData stores a reading and asks for a repaint; Configure takes the limits
 * from the profile and sets visibility. The paint event splits the widget into areas and hands
 * them to the drawing methods, which read the stored reading and the public settings. The bubble's
 * geometry sits in a static function that needs no widget.
 */
#include "gnss/profiles/G2LevelCtrl.h"

#include "gnss/data/G2Data.h"
#include "gnss/profiles/CGPSConfig.h"
#include "platform/base/Strings.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;
const QColor kOutPen{255, 0, 0};
const QColor kOutFill{255, 128, 128};
const QColor kInPen{0, 140, 0};
const QColor kInFill{81, 255, 81};
/// The make whose receivers show the bubble alone at first.
constexpr quint32 kBubbleOnlyMake = 0x00100000;

QFont boldFont(double pixels)
{
    // Qt accepts only pixel sizes above zero, so a very small widget still gets size 1.
    QFont font;
    font.setBold(true);
    font.setPixelSize(std::max(1, static_cast<int>(pixels)));
    return font;
}

} // namespace

G2LevelCtrl::G2LevelCtrl(QWidget* parent) : QWidget(parent)
{
    // Qt no longer clears the background with this attribute, so the paint event has to fill the
    // whole rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void G2LevelCtrl::SetData(const GnssTiltReading& reading)
{
    m_reading = reading;
    // This only schedules a paint, so readings that arrive in quick succession may share one,
    // which shows the latest.
    update();
}

void G2LevelCtrl::SetData(const G2Data& data)
{
    SetData(data.position.tilt);
}

bool G2LevelCtrl::Configure(const structProfileG2& profile, bool tiltSensor, bool electronicBubble)
{
    hasBubble = electronicBubble;
    rejectOn = profile.ElectronicBubble.TiltReject;
    rejectAngle = profile.ElectronicBubble.TiltRejectValue;
    // Other makes leave `layout` as it is. The value has to be set before the paint that is to use
    // it.
    if (CGPSConfig::GetMake(static_cast<quint32>(profile.Model)) == kBubbleOnlyMake)
        layout = 0;
    const bool shown = tiltSensor && profile.ElectronicBubble.Enable;
    setVisible(shown);
    return shown;
}

// `maxAngle` must be above zero, as the scale divides by it. Without a valid tilt the bubble stays
// centred and within tolerance, even when the reading carries an error.
BubblePlacement G2LevelCtrl::placeBubble(QPointF centre, double side, const GnssTiltReading& reading,
                                         double maxAngle, bool rejectOn, double rejectAngle)
{
    BubblePlacement placement{.centre = centre, .diameter = side / 3.0};
    if (!reading.tiltValid)
        return placement;
    // The angle is taken from the Y axis towards X, so a positive X tilt moves the bubble right
    // and a positive Y tilt moves it down the screen.
    const double azimuth = std::atan2(reading.tiltX, reading.tiltY);
    placement.totalTilt =
        std::acos(std::cos(reading.tiltY * kDegree) * std::cos(reading.tiltX * kDegree)) / kDegree;
    // The total comes back through acos a hair short of a limit that it equals; equal counts as out.
    constexpr double kAngleTolerance = 1e-9;
    // A sensor error marks the bubble as out even when tilt rejection is off.
    placement.outOfTolerance =
        (rejectOn && placement.totalTilt >= rejectAngle - kAngleTolerance) || reading.error;
    // Beyond the largest angle shown the bubble rests against the outer ring.
    const double drawn = std::min(placement.totalTilt, maxAngle);
    // Pixels per degree, leaving 2 pixels to the edge. With side 80 and a largest angle of 1 the
    // scale is (80 - 26.67) / 2 - 2 = 24.67, so an X tilt of 0.5 moves a bubble centred at 40 by
    // 12.33, truncated to 52.
    const double scale = ((side - placement.diameter) / 2.0 - 2.0) / maxAngle;
    placement.centre = {std::trunc(centre.x() + scale * std::sin(azimuth) * drawn),
                        std::trunc(centre.y() + scale * std::cos(azimuth) * drawn)};
    return placement;
}

void G2LevelCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().window());
    const QRectF whole = rect();
    const bool wide = whole.width() >= 3 * whole.height();
    // A wide widget uses up the requested layout and falls back to 2 for later paints; a narrower
    // one shows the bubble alone and also resets it. The size hint of 240 by 80 just counts as
    // wide.
    const int shown = wide ? std::exchange(layout, 2) : (layout = 2, 0);
    const QRectF bubbleArea =
        !wide ? whole : QRectF(whole.left(), whole.top(), whole.width() / 3, whole.height());
    // The texts keep to the right two thirds also when the bubble is left out.
    const QRectF textArea(bubbleArea.right(), whole.top(), whole.width() - bubbleArea.width(),
                          whole.height());
    if (shown != 1)
        drawBubble(painter, bubbleArea);
    if (shown != 0)
        drawTexts(painter, textArea);
    // The message comes last so that it lies over the drawing.
    drawMessage(painter, shown == 1 ? whole : bubbleArea);
}

void G2LevelCtrl::drawBubble(QPainter& painter, const QRectF& area) const
{
    const double side = std::min(area.width(), area.height());
    const QPointF centre = area.center();
    const double radius = side / 2.0;
    if (m_reading.tiltValid) {
        const BubblePlacement bubble = placeBubble(centre, side, m_reading, maxAngle, rejectOn, rejectAngle);
        painter.setPen(bubble.outOfTolerance ? kOutPen : kInPen);
        painter.setBrush(bubble.outOfTolerance ? kOutFill : kInFill);
        painter.drawEllipse(bubble.centre, bubble.diameter / 2.0, bubble.diameter / 2.0);
    }
    // The rings follow the bubble so that it cannot hide them, and the empty brush keeps them from
    // being filled.
    painter.setPen(Qt::black);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, radius - 1, radius - 1);
    painter.drawEllipse(centre, radius / 2.0, radius / 2.0);
    if (hasBubble && m_reading.headingValid) {
        // The size is always odd. For side 100 it is 15 and the distance 50 - 7.5 - 2 = 40.5,
        // which keeps the arrow inside the outer ring.
        const double size = std::floor(0.15 * side / 2.0) * 2.0 + 1.0;
        // The half turn puts heading 0 at the bottom and heading 90 at the left, with the arrow
        // pointing outwards.
        const double angle = (m_reading.heading + 180.0) * kDegree;
        const double distance = radius - size / 2.0 - 2.0;
        const QPointF tip{centre.x() + std::sin(angle) * distance, centre.y() - std::cos(angle) * distance};
        painter.save();
        painter.translate(tip);
        painter.rotate(m_reading.heading + 180.0);
        QPainterPath arrow;
        arrow.moveTo(0, -size / 2.0);
        arrow.lineTo(size / 2.0, size / 2.0);
        arrow.lineTo(-size / 2.0, size / 2.0);
        arrow.closeSubpath();
        painter.fillPath(arrow, Qt::black);
        painter.restore();
    }
}

void G2LevelCtrl::drawTexts(QPainter& painter, const QRectF& area) const
{
    if (!m_reading.tiltValid)
        return;
    const QFont font = boldFont(0.75 * area.height() / 2.0);
    painter.setFont(font);
    // Each component is tested by itself here, while the bubble goes by the total tilt. With a
    // limit of 0.5, tilts of 0.4 and 0.4 total about 0.57: a red bubble beside black texts.
    const bool outside =
        rejectOn && (std::abs(m_reading.tiltX) >= rejectAngle || std::abs(m_reading.tiltY) >= rejectAngle);
    painter.setPen(outside ? kOutPen : QColor(Qt::black));
    // Centring on a fixed sample instead of the current text keeps the lines from shifting
    // sideways as digits or signs change.
    const double sample = QFontMetricsF(font).horizontalAdvance(u"X = -XX.XXx"_s);
    const double left = area.left() + std::max(0.0, (area.width() - sample) / 2.0);
    const QRectF upper(left, area.top(), area.right() - left, area.height() / 2.0);
    const QRectF lower(left, area.top() + area.height() / 2.0, area.right() - left, area.height() / 2.0);
    painter.drawText(upper, Qt::AlignLeft | Qt::AlignVCenter, u"X = %1°"_s.arg(m_reading.tiltX, 0, 'f', 2));
    painter.drawText(lower, Qt::AlignLeft | Qt::AlignVCenter, u"Y = %1°"_s.arg(m_reading.tiltY, 0, 'f', 2));
}

void G2LevelCtrl::drawMessage(QPainter& painter, const QRectF& area) const
{
    // An error with a text wins over a warning; an error without one lets the warning's text
    // through.
    const QString& text = m_reading.error && !m_reading.errorText.isEmpty()       ? m_reading.errorText
                          : m_reading.warning && !m_reading.warningText.isEmpty() ? m_reading.warningText
                                                                                  : QString();
    if (text.isEmpty())
        return;
    painter.setFont(boldFont(area.height() / 4.0));
    painter.setPen(Qt::black);
    const QRectF line(area.left(), area.top() + area.height() * 2.0 / 7.0, area.width(),
                      area.height() / 4.0 + 4);
    painter.drawText(line, Qt::AlignHCenter | Qt::AlignTop, text);
}
