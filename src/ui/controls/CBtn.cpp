/*
 * Measures and paints a push button whose caption adapts to the room, and commits the focused
 * field before a tap counts. At paint time arrangeFace tries the arrangements in order of
 * preference, and captionFits asks the same method, so its answer agrees with what is drawn. The
 * size methods repeat the paddings that arrangeFace subtracts, so both sides must change together.
 * Setters that affect the measured size go through faceChanged, while a mere change of colour only
 * repaints.
 */
#include "ui/controls/CBtn.h"

#include "services/ProgramSettings.h"
#include "ui/controls/CEditEx.h"
#include "ui/icons.h"
#include "ui/theme/IconLoader.h"

#include <QMouseEvent>
#include <QPointer>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

// In design units.
constexpr int kIconExtent = 12;
constexpr int kArrowExtent = 8;
constexpr int kSidePadding = 3;
constexpr int kEdgePadding = 1;
constexpr int kIconSpacing = 4;
/// Under an icon, a caption wider than this takes two lines.
constexpr int kStackedCaptionWidth = 56;

QSize wrapped(const QFont& font, const QString& text, int width)
{
    // The height of 0 is no limit, as the result grows with the wrapped lines. A word that cannot
    // be broken may make it wider than asked, which is why callers compare the width too.
    return QFontMetrics(font).boundingRect({0, 0, qMax(1, width), 0}, Qt::TextWordWrap, text).size();
}

/// The least width at which the text needs no more than two lines.
int twoLineWidth(const QFont& font, const QString& text)
{
    const QFontMetrics metrics(font);
    int best = metrics.size(0, text).width();
    // A caption with its own line break is not split further; the metrics already give its widest
    // line.
    if (text.contains(u'\n'))
        return best + 1;
    // Tries a break at each space and keeps the one whose longer half is shortest. Words of 20, 20
    // and 40 with spaces of 5 measure 90 in one line, 65 when broken after the first and 45 after
    // the second, so 46 is returned.
    for (qsizetype at = text.indexOf(u' '); at >= 0; at = text.indexOf(u' ', at + 1)) {
        best = qMin(best,
                    qMax(metrics.size(0, text.left(at)).width(), metrics.size(0, text.mid(at + 1)).width()));
    }
    return best + 1;
}

QFont smallFont()
{
    return Theme::font(Theme::FontRole::Small);
}

const char* lookName(CBtn::Look look)
{
    switch (look) {
    case CBtn::Look::Normal: break;
    case CBtn::Look::Primary: return "primary";
    case CBtn::Look::Flat: return "flat";
    case CBtn::Look::Band: return "band";
    case CBtn::Look::Header: return "header";
    }
    return "normal";
}

} // namespace

/// Where the icon and the caption go.
struct CBtn::Face {
    QRect icon;
    QRect text;
    QFont font;
    Qt::Alignment alignment = Qt::AlignCenter;
    // False when the caption would be cut; arrangeFace then goes on to its next arrangement.
    bool fits = true;
};

CBtn::CBtn(const Caption& caption, IconId icon, QWidget* parent)
    : QPushButton(caption.text(), parent), m_icon(icon), m_iconExtent(kIconExtent)
{
    // A tap must not take the focus from the field being edited, while the Tab key can still reach
    // the button.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAttribute(Qt::WA_LayoutUsesWidgetRect);
}

CBtn* CBtn::iconOnly(const Caption& name, IconId icon, QWidget* parent)
{
    auto* button = new CBtn({}, icon, parent);
    button->SetTooltipText(name);
    return button;
}

CBtn* CBtn::onTap(std::function<void()> action)
{
    // An empty function is not connected because calling it on a tap would throw. Repeated calls
    // add actions rather than replace the earlier one.
    if (action)
        connect(this, &QPushButton::clicked, this, std::move(action));
    return this;
}

void CBtn::trigger()
{
    // Committing can run code that deletes this button, so the pointer is tested after the commit
    // and before the click.
    const QPointer self = this;
    if (isEnabled() && (!m_commitsField || CEditEx::commitFocused()) && self)
        click();
}

bool CBtn::event(QEvent* event)
{
    const ProgramSettings* settings = ProgramSettings::find();
    // With tool tips switched off the event is reported as handled and nothing appears. If there
    // are no settings yet, tips do show.
    return (event->type() == QEvent::ToolTip && settings && !settings->showToolTips) ||
           QPushButton::event(event);
}

void CBtn::mouseReleaseEvent(QMouseEvent* event)
{
    // Commits only when this release would count as a click; dragging off the button first leaves
    // the field alone.
    if (m_commitsField && isDown() && hitButton(event->position().toPoint())) {
        const QPointer self = this;
        const bool accepted = CEditEx::commitFocused();
        if (!self)
            return;
        // The press may have taken the focus from the field, which refused its text then.
        const bool refusedByPress = CEditEx::takePressRefusal();
        // The base class emits a click only if the button is still down, so raising it here
        // cancels the tap. The enabled state is read again because the commit may have changed it.
        setDown(accepted && !refusedByPress && isEnabled());
    }
    QPushButton::mouseReleaseEvent(event);
}

bool CBtn::hitButton(const QPoint& position) const
{
    return rect().contains(position);
}

void CBtn::setCaption(const Caption& caption)
{
    setText(caption.text());
}

void CBtn::SetIcon(IconId icon)
{
    m_icon = icon;
    // Removes an earlier picture; the call also refreshes size and painting for the new catalogue
    // icon.
    setIcon({});
}

void CBtn::setPicture(const QIcon& picture)
{
    // The catalogue icon takes precedence when painting, so it has to be cleared for the picture
    // to show.
    m_icon = {};
    setIcon(picture);
}

void CBtn::setIconExtent(int designUnits)
{
    m_iconExtent = designUnits;
    faceChanged();
}

void CBtn::SetTooltipText(const Caption& tip)
{
    setToolTip(tip.text());
}

void CBtn::SetAlign(Align align)
{
    m_align = align;
    faceChanged();
}

void CBtn::setLook(Look look)
{
    m_look = look;
    setProperty("look", QLatin1String(lookName(look)));
    // Style sheet rules that depend on a property are evaluated when the widget is polished, so a
    // later change needs a new polish. Before the first one there is nothing to redo.
    if (testAttribute(Qt::WA_WState_Polished)) {
        style()->unpolish(this);
        style()->polish(this);
    }
    update();
}

void CBtn::SetColor(const QColor& colour)
{
    m_colour = colour;
    update();
}

void CBtn::EnableLargeFont(bool large)
{
    setFont(Theme::font(large ? Theme::FontRole::Large : Theme::FontRole::Normal));
}

void CBtn::EnableSubMenuIcon(bool show)
{
    m_subMenu = show;
    faceChanged();
}

void CBtn::setBadge(const QString& badge)
{
    m_badge = badge;
    faceChanged();
}

void CBtn::SetCheck(bool checked)
{
    // Must come first, as Qt ignores setChecked on a button that is not checkable.
    setCheckable(true);
    setChecked(checked);
}

void CBtn::faceChanged()
{
    updateGeometry();
    update();
}

int CBtn::iconSide() const
{
    return !m_icon.isNull() || !icon().isNull() ? CHiDpi::ScaleX(m_iconExtent) : 0;
}

int CBtn::trailerWidth() const
{
    const int slot = CHiDpi::ScaleX(kArrowExtent + kEdgePadding);
    // Arrow and badge take a slot of 9 units each, so a button with both gives up 18 at its right
    // edge.
    return (m_subMenu ? slot : 0) + (m_badge.isEmpty() ? 0 : slot);
}

QSize CBtn::sizeHint() const
{
    const int touch = Theme::touchSize();
    const int padding = 2 * CHiDpi::ScaleX(kSidePadding);
    const int side = iconSide();
    if (text().isEmpty())
        return QSize(side + padding + trailerWidth(), side + padding).expandedTo({touch, touch});

    if (m_align == Align::IconAbove && side > 0) {
        // Stacked captions are measured in the small font, the one faceStacked draws with.
        const int oneLine = QFontMetrics(smallFont()).size(0, text()).width() + 1;
        const int width =
            oneLine > CHiDpi::ScaleX(kStackedCaptionWidth) ? twoLineWidth(smallFont(), text()) : oneLine;
        return {qMax(touch, width + padding + trailerWidth()),
                side + wrapped(smallFont(), text(), width).height() + padding};
    }
    const QSize caption = fontMetrics().size(0, text());
    const int iconRoom = side > 0 ? side + CHiDpi::ScaleX(kIconSpacing) : 0;
    return QSize(caption.width() + iconRoom + 2 * padding + trailerWidth(),
                 qMax(caption.height(), side) + padding)
        .expandedTo({touch, touch});
}

QSize CBtn::minimumSizeHint() const
{
    const int side = iconSide();
    if (text().isEmpty() || (m_align == Align::IconAbove && side > 0))
        return sizeHint();
    const int iconRoom = side > 0 ? side + CHiDpi::ScaleX(kIconSpacing) : 0;
    // Mirrors arrangeFace, where a left-aligned face is indented by two side paddings and keeps
    // one on the right.
    const int padding = (m_align == Align::Left ? 3 : 2) * CHiDpi::ScaleX(kSidePadding);
    const int width = twoLineWidth(smallFont(), text()) + iconRoom + padding + trailerWidth();
    return {qMax(Theme::touchSize(), width), Theme::touchSize()};
}

int CBtn::comfortableWidth() const
{
    const int side = iconSide();
    if (text().isEmpty() || (m_align == Align::IconAbove && side > 0))
        return sizeHint().width();
    const QFontMetrics metrics(font());
    // The hinted height decides the number of lines: 40 pixels less an edge of 1 on both sides
    // leave 38, enough for two lines of 18 but not of 20.
    const int room = sizeHint().height() - 2 * CHiDpi::ScaleY(kEdgePadding);
    const int caption = room >= 2 * metrics.lineSpacing() ? twoLineWidth(font(), text())
                                                          : metrics.size(0, text()).width() + 1;
    const int iconRoom = side > 0 ? side + CHiDpi::ScaleX(kIconSpacing) : 0;
    const int padding = (m_align == Align::Left ? 3 : 2) * CHiDpi::ScaleX(kSidePadding);
    return qMax(minimumSizeHint().width(), caption + iconRoom + padding + trailerWidth());
}

CBtn::Face CBtn::faceBeside(const QRect& area, const QFont& font, int iconSide) const
{
    const int iconRoom = iconSide > 0 ? iconSide + CHiDpi::ScaleX(kIconSpacing) : 0;
    const int room = area.width() - iconRoom;
    const QSize caption = wrapped(font, text(), room);
    // Centres icon and caption as one group. In an area of 100 with 16 for icon and spacing, a
    // caption of 50 leaves a slack of 17, so the icon starts at 17 and the text at 33.
    const int slack = m_align == Align::Left ? 0 : qMax(0, room - caption.width()) / 2;
    const int left = area.left() + slack;
    const bool centred = iconSide == 0 && m_align != Align::Left;
    return {.icon = {left, area.top() + (area.height() - iconSide) / 2, iconSide, iconSide},
            .text = centred ? area : QRect(left + iconRoom, area.top(), room, area.height()),
            .font = font,
            .alignment = centred ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter,
            .fits = caption.width() <= room && caption.height() <= area.height()};
}

CBtn::Face CBtn::faceStacked(const QRect& area) const
{
    const int side = iconSide();
    const QSize caption = wrapped(smallFont(), text(), area.width());
    const int spare = area.height() - side - caption.height();
    const int top = area.top() + spare / 2 + (spare > 0 ? 1 : 0);
    // Without an icon there is nothing to stack, so such a face never fits and the caller moves
    // on.
    return {.icon = {area.left() + (area.width() - side) / 2, top, side, side},
            .text = {area.left(), top + side, area.width(), caption.height()},
            .font = smallFont(),
            .fits = side > 0 && spare >= 0 && caption.width() <= area.width()};
}

CBtn::Face CBtn::arrangeFace() const
{
    const int sides = CHiDpi::ScaleX(kSidePadding);
    const int edges = CHiDpi::ScaleY(kEdgePadding);
    const int indent = m_align == Align::Left ? 2 * sides : sides;
    const QRect area = rect().adjusted(indent, edges, -sides - trailerWidth(), -edges);
    const int side = iconSide();
    if (text().isEmpty()) {
        const int left = (width() - trailerWidth() - side) / 2;
        return {.icon = {left, (height() - side) / 2, side, side}};
    }

    if (const Face face = faceStacked(area); m_align == Align::IconAbove && face.fits)
        return face;
    // Keeps the icon beside the caption for as long as a smaller font helps. After that the
    // caption goes below the icon, and as a last resort the icon is dropped, even if the text
    // still does not fit.
    for (const QFont& candidate : {font(), Theme::font(Theme::FontRole::Normal), smallFont()}) {
        if (const Face face = faceBeside(area, candidate, side); face.fits)
            return face;
    }
    const Face stacked = faceStacked(area);
    return stacked.fits ? stacked : faceBeside(area, smallFont(), 0);
}

bool CBtn::captionFits() const
{
    return arrangeFace().fits;
}

QColor CBtn::inkColour() const
{
    // Being disabled overrides a state colour, and the primary look ignores state colours
    // altogether.
    if (!isEnabled())
        return Theme::kDisabled;
    if (m_colour.isValid() && m_look != Look::Primary)
        return m_colour;
    return m_look == Look::Primary || m_look == Look::Header ? Theme::kSurface : Theme::kInk;
}

void CBtn::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Only the bevel comes from the style; icon and caption are placed below according to the
    // face.
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    const Face face = arrangeFace();
    const QColor ink = inkColour();
    if (!m_icon.isNull())
        drawIcon(painter, face.icon, m_icon, ink == Theme::kInk ? Theme::kAccent : ink);
    else if (!face.icon.isEmpty())
        icon().paint(&painter, face.icon, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);

    painter.setPen(ink);
    painter.setFont(face.font);
    // Needs the same wrapping flag as the measurement in wrapped, or the lines would break
    // differently.
    painter.drawText(face.text, static_cast<int>(face.alignment) | Qt::TextWordWrap, text());
    paintTrailer(painter);
}

void CBtn::paintTrailer(QPainter& painter) const
{
    const int side = CHiDpi::ScaleX(kArrowExtent);
    const QColor ink = inkColour() == Theme::kInk ? Theme::kMuted : inkColour();
    // Slots are filled from the right: the arrow goes outermost and pushes the badge inwards, and
    // without an arrow the badge takes its place.
    QRect slot(width() - CHiDpi::ScaleX(kSidePadding) - side, (height() - side) / 2, side, side);
    if (m_subMenu) {
        drawIcon(painter, slot, Icon::SubMenu, ink);
        slot.translate(-CHiDpi::ScaleX(kArrowExtent + kEdgePadding), 0);
    }
    painter.setPen(ink);
    painter.setFont(smallFont());
    painter.drawText(slot, Qt::AlignCenter, m_badge);
}
