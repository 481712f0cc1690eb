/*
 * Adapts a combo box to touch and to scrolling forms: the list opens on release, the wheel is left
 * to the parent, and the closed field is painted here. The chosen signal follows the user's own
 * choices; selectValue emits it only in the case of a single entry.
 */
#include "ui/controls/CComboEx.h"

#include "ui/controls/CEditEx.h"
#include "ui/icons.h"
#include "ui/theme/IconLoader.h"

#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include <utility>

namespace {

constexpr int kVisibleEntries = 7;
constexpr int kArrowExtent = 8;
constexpr int kLeastWidth = 48;

} // namespace

CComboEx::CComboEx(QWidget* parent) : QComboBox(parent)
{
    // The default delegate ignores the style sheet's row height.
    setItemDelegate(new QStyledItemDelegate(this));
    setMaxVisibleItems(kVisibleEntries);
    setSizeAdjustPolicy(AdjustToContents);
    setFocusPolicy(Qt::StrongFocus);
    view()->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Qt emits activated for choices by the user, not for setCurrentIndex, so selecting by program
    // stays silent.
    connect(this, &QComboBox::activated, this, &CComboEx::chosen);
}

void CComboEx::selectValue(qlonglong value, Match match)
{
    // A single entry is selected whatever value was asked for. The flag lets the first such call
    // report it and keeps repeated calls quiet.
    if (count() == 1) {
        setCurrentIndex(0);
        if (!std::exchange(m_onlyEntryReported, true))
            emit chosen();
        return;
    }

    int best = kNoSelection;
    const auto distance = [&](int index) { return qAbs(itemData(index).toLongLong() - value); };
    for (int index = 0; index < count(); ++index) {
        // The strict comparison keeps the earlier entry on a tie: for 12, entries 10 and 14 give
        // 10.
        if (best == kNoSelection || distance(index) < distance(best))
            best = index;
    }
    // An exact match needs a distance of 0. Otherwise, or with an empty list, the selection stays
    // as it was.
    if (best != kNoSelection && (match == Match::Nearest || distance(best) == 0))
        setCurrentIndex(best);
}

QString CComboEx::GetSelText() const
{
    return itemText(currentIndex());
}

void CComboEx::setEditable(bool editable)
{
    if (editable && !isEditable()) {
        // Setting a line edit makes the box editable and passes ownership to it. NoInsert keeps
        // typed text from becoming a list entry.
        setLineEdit(new CEditEx);
        setInsertPolicy(NoInsert);
    } else {
        QComboBox::setEditable(editable);
    }
}

QSize CComboEx::minimumSizeHint() const
{
    // Independent of the entries, so a long one cannot force a form wider; paintEvent shortens it
    // instead.
    return {CHiDpi::ScaleX(kLeastWidth), Theme::touchSize()};
}

void CComboEx::showPopup()
{
    const int widest = view()->sizeHintForColumn(0) + Theme::touchSize();
    // The list may be wider than the closed field to show whole entries, but not wider than the
    // window.
    view()->setMinimumWidth(qMin(widest, window()->width()));
    QComboBox::showPopup();
}

// The list opens on release, so that a drag that starts here can scroll the form instead.
void CComboEx::mousePressEvent(QMouseEvent*)
{
    m_pressed = true;
}

void CComboEx::mouseReleaseEvent(QMouseEvent* event)
{
    // The flag is cleared even when the release lands outside, so an old press cannot open the
    // list later.
    if (std::exchange(m_pressed, false) && rect().contains(event->position().toPoint()))
        showPopup();
}

void CComboEx::wheelEvent(QWheelEvent* event)
{
    // Ignoring the event lets the parent scroll, where the base class would change the selection.
    event->ignore();
}

void CComboEx::paintEvent(QPaintEvent* /*event*/)
{
    const int side = CHiDpi::ScaleX(kArrowExtent);
    const QRect arrow(width() - side - 2 * Theme::gap(), (height() - side) / 2, side, side);
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    if (currentIndex() < 0 && !placeholderText().isEmpty()) {
        option.currentText = placeholderText();
        option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
    }
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // A choice longer than the field ends in an ellipsis instead of being cut through a letter.
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The text ends at the style's field edge or one gap before the arrow, whichever comes first.
    const int room = qMin(field.right(), arrow.left() - Theme::gap()) - field.left();
    option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, room);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    drawIcon(painter, arrow, Icon::DropDown, isEnabled() ? Theme::kInk : Theme::kDisabled);
}
