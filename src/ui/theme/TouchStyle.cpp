/*
 * Adapts the Fusion style to fingers: larger indicators and icons, pixel-wise scrolling, and its
 * own check marks, radio dots and branch arrows. drawPrimitive picks the drawing function and
 * guards the painter's state around it, so those functions set pen and brush freely. Whatever is
 * not handled here goes on to QProxyStyle. Measures are computed at each call and so follow the
 * current scale.
 */
#include "ui/theme/TouchStyle.h"

#include "ui/icons.h"
#include "ui/theme/IconLoader.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOption>

namespace {

constexpr int kIndicatorSize = 13;
constexpr int kListIconSize = 12;
constexpr int kBranchArrowSize = 8;

// Disabled is tested first, so a checked mark that cannot be used is grey as well.
QColor markColour(const QStyleOption& option)
{
    if (!option.state.testFlag(QStyle::State_Enabled))
        return Theme::kDisabled;
    return option.state.testFlag(QStyle::State_On) ? Theme::kAccent : Theme::kMuted;
}

QRectF markBox(const QStyleOption& option)
{
    // The outline is one factor wide and half of it lies outside the box, so the box is smaller by
    // that width. In a 26-pixel indicator at factor 2 the side is 24, and the outline just fits.
    const double side = qMin(option.rect.width(), option.rect.height()) - CHiDpi::factor();
    QRectF box(0, 0, side, side);
    // QRectF keeps the half pixels that the centre of a QRect would lose.
    box.moveCenter(QRectF(option.rect).center());
    return box;
}

void drawCheckMark(const QStyleOption& option, QPainter& painter)
{
    const QRectF box = markBox(option);
    const bool checked = option.state.testFlag(QStyle::State_On);
    // Items in lists carry the selected state too. There the accent-coloured box would merge with
    // the accent-coloured row, so it gets a white outline.
    const bool onSelection = checked && option.state.testFlag(QStyle::State_Selected);
    painter.setPen(QPen(onSelection ? Theme::kSurface : markColour(option), CHiDpi::factor()));
    painter.setBrush(checked ? markColour(option) : Theme::kSurface);
    painter.drawRoundedRect(box, CHiDpi::ScaleX(2), CHiDpi::ScaleX(2));
    if (!checked)
        return;

    // Maps fractions of the box to painter coordinates, so the tick grows with it: in a box of 24,
    // x = 0.22 lies 5.28 pixels from the left.
    const auto at = [&box](double x, double y) {
        return box.topLeft() + QPointF(x * box.width(), y * box.height());
    };
    painter.setPen(QPen(Theme::kSurface, 1.5 * CHiDpi::factor(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPolyline(QPolygonF{at(0.22, 0.52), at(0.42, 0.72), at(0.78, 0.30)});
}

void drawRadioDot(const QStyleOption& option, QPainter& painter)
{
    const QRectF box = markBox(option);
    painter.setPen(QPen(markColour(option), CHiDpi::factor()));
    painter.setBrush(Theme::kSurface);
    painter.drawEllipse(box);
    if (option.state.testFlag(QStyle::State_On)) {
        painter.setBrush(markColour(option));
        // The last two arguments are radii: a ring 24 across gets a dot of radius 6, half as wide
        // as the ring, plus the pen's outline.
        painter.drawEllipse(box.center(), box.width() / 4, box.height() / 4);
    }
}

void drawBranchArrow(const QStyleOption& option, QPainter& painter)
{
    // Rows without children get neither an arrow nor connecting lines.
    if (!option.state.testFlag(QStyle::State_Children))
        return;
    QRect box(0, 0, CHiDpi::ScaleX(kBranchArrowSize), CHiDpi::ScaleY(kBranchArrowSize));
    box.moveCenter(option.rect.center());
    drawIcon(painter, box, option.state.testFlag(QStyle::State_Open) ? Icon::DropDown : Icon::SubMenu,
             option.state.testFlag(QStyle::State_Selected) ? Theme::kSurface : Theme::kInk);
}

} // namespace

TouchStyle::TouchStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

int TouchStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    switch (metric) {
    // Check boxes and radio buttons share one size, 26 pixels at factor 2.
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight: return CHiDpi::ScaleX(kIndicatorSize);
    case PM_SmallIconSize:
    case PM_ListViewIconSize:
    case PM_ButtonIconSize: return CHiDpi::ScaleX(kListIconSize);
    // Item views also derive the space beside an item's text from this.
    case PM_FocusFrameHMargin: return CHiDpi::ScaleX(2.5);
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing: return CHiDpi::ScaleX(5);
    case PM_LayoutHorizontalSpacing:
    case PM_LayoutVerticalSpacing: return Theme::gap();
    default: return QProxyStyle::pixelMetric(metric, option, widget);
    }
}

int TouchStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                          QStyleHintReturn* result) const
{
    switch (hint) {
    case SH_UnderlineShortcut:
    case SH_ItemView_ActivateItemOnSingleClick:
    case SH_ItemView_ShowDecorationSelected:
    case SH_EtchDisabledText: return 0;
    // DragScroller moves the bar by one step per pixel of the finger. If views scrolled by item,
    // each pixel would move a whole row.
    case SH_ItemView_ScrollMode: return QAbstractItemView::ScrollPerPixel;
    default: return QProxyStyle::styleHint(hint, option, widget, result);
    }
}

void TouchStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const
{
    void (*draw)(const QStyleOption&, QPainter&) = nullptr;
    switch (element) {
    case PE_IndicatorCheckBox:
    case PE_IndicatorItemViewItemCheck: draw = drawCheckMark; break;
    case PE_IndicatorRadioButton: draw = drawRadioDot; break;
    // Nothing is painted, so the corner between two scroll bars shows the background.
    case PE_PanelScrollAreaCorner: return;
    case PE_IndicatorBranch: draw = drawBranchArrow; break;
    default: return QProxyStyle::drawPrimitive(element, option, painter, widget);
    }
    // The painter is the caller's and is used again for the rest of the widget, so pen, brush and
    // antialiasing must be put back.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    draw(*option, *painter);
    painter->restore();
}
