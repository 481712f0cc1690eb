/*
 * Draws known points and candidates to scale inside a small widget, so that the candidates can be
 * told apart by their position. Each paint starts afresh: it takes the extent of the points that
 * have a north and an east, fits it into the area inside the margins, then draws connecting lines,
 * known points as squares and candidates as circles. The lines come first so that the markers
 * cover their ends.
 */
#include "cogo/traverse/SolutionSketch.h"

#include "cogo/traverse/texts.h"
#include "platform/base/Defined.h"
#include "ui/theme/CHiDpi.h"
#include "ui/theme/Theme.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace {

constexpr QSize kSize{160, 80};
constexpr QSize kMinimum{120, 60};
constexpr int kMarkerRadius = 4;
/// Room around the points for their labels, in design units.
constexpr int kMargin = 14;

bool hasPlan(const Pnt& point)
{
    return defined(point.north) && defined(point.east);
}

/// Writes `text` above and to the right of a marker at `at`, or on whichever side keeps it inside.
void drawLabel(QPainter& painter, QPointF at, double radius, const QString& text)
{
    const QFontMetricsF metrics(painter.font());
    const QRectF bounds(QPointF(0, 0), QSizeF(painter.device()->width(), painter.device()->height()));
    const double gap = radius + 2;
    double x = at.x() + gap;
    // The label flips to the left only if it would cross the right edge: in a width of 160, a text
    // 40 wide beside a marker at 130 with radius 4 would end at 176, so it starts at 84 instead.
    if (x + metrics.horizontalAdvance(text) > bounds.right())
        x = at.x() - gap - metrics.horizontalAdvance(text);
    double y = at.y() - gap;
    if (y - metrics.ascent() < bounds.top())
        y = at.y() + gap + metrics.ascent();
    // A text that fits on neither side starts at the left edge, so its beginning stays readable.
    painter.drawText(QPointF(std::max(x, bounds.left()), y), text);
}

} // namespace

SolutionSketch::SolutionSketch(std::vector<Pnt> known, std::vector<Pnt> candidates, QWidget* parent)
    : QWidget(parent), m_known(std::move(known)), m_candidates(std::move(candidates))
{
    // Only known points are filtered here. A candidate without a plan position stays in the list,
    // because its index selects its label, and painting skips it.
    std::erase_if(m_known, [](const Pnt& p) { return !hasPlan(p); });
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize SolutionSketch::sizeHint() const
{
    return {CHiDpi::ScaleX(kSize.width()), CHiDpi::ScaleY(kSize.height())};
}

QSize SolutionSketch::minimumSizeHint() const
{
    return {CHiDpi::ScaleX(kMinimum.width()), CHiDpi::ScaleY(kMinimum.height())};
}

void SolutionSketch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), Theme::kSurface);
    painter.setPen(Theme::kLine);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    std::vector<const Pnt*> all;
    for (const auto* list : {&m_known, &m_candidates})
        for (const Pnt& p : *list)
            if (hasPlan(p))
                all.push_back(&p);
    if (all.empty())
        return;
    auto [minE, maxE] = std::minmax_element(all.begin(), all.end(),
                                            [](const Pnt* a, const Pnt* b) { return a->east < b->east; });
    auto [minN, maxN] = std::minmax_element(all.begin(), all.end(),
                                            [](const Pnt* a, const Pnt* b) { return a->north < b->north; });
    const double west = (*minE)->east;
    const double east = (*maxE)->east;
    const double south = (*minN)->north;
    const double north = (*maxN)->north;
    const int margin = CHiDpi::ScaleX(kMargin);
    const QRectF area = QRectF(rect()).adjusted(margin, margin, -margin, -margin);
    // One scale for both axes, so that the figure keeps its shape.
    const double spanE = std::max(east - west, 1e-9);
    const double spanN = std::max(north - south, 1e-9);
    // The tighter axis decides: in an area of 132 by 52, spans of 66 east and 13 north allow 2 and
    // 4, so 2 is used. A zero span was raised to 1e-9, which avoids dividing by zero and leaves
    // the choice to the other axis.
    const double scale = std::min(area.width() / spanE, area.height() / spanN);
    const QPointF centre = area.center();
    // Pixel y grows downwards while north points up, hence the minus: at scale 2, a point 10 north
    // of the middle lies 20 above the centre.
    auto toPixel = [&](const Pnt& p) {
        return QPointF(centre.x() + (p.east - (west + east) / 2) * scale,
                       centre.y() - (p.north - (south + north) / 2) * scale);
    };

    painter.setPen(QPen(Theme::kMuted, 1, Qt::DashLine));
    for (const Pnt& from : m_known)
        for (const Pnt& to : m_candidates)
            if (hasPlan(to))
                painter.drawLine(toPixel(from), toPixel(to));

    const double radius = CHiDpi::ScaleX(kMarkerRadius);
    painter.setFont(Theme::font(Theme::FontRole::Bold));
    for (const Pnt& p : m_known) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::kBad);
        painter.drawRect(QRectF(toPixel(p) - QPointF(radius, radius), QSizeF(2 * radius, 2 * radius)));
        painter.setPen(Theme::kInk);
        drawLabel(painter, toPixel(p), radius, p.name);
    }
    // Named as the buttons that choose them.
    const TextId labels[] = {Text::TravChoiceFirst, Text::TravChoiceSecond};
    for (std::size_t i = 0; i < m_candidates.size() && i < std::size(labels); ++i) {
        const Pnt& p = m_candidates[i];
        if (!hasPlan(p))
            continue;
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::kAccent);
        painter.drawEllipse(toPixel(p), radius, radius);
        painter.setPen(Theme::kAccent);
        drawLabel(painter, toPixel(p), radius, CLoadStr(labels[i]));
    }
}
