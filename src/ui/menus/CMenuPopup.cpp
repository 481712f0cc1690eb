/*
 * Shows a list of lines on a card and returns the number of the tapped one. Lines are added first,
 * by Fill or addLine, and numbered from 0 in that order; a title is not counted. Show then runs
 * the popup until a line, a key or a tap beside the card closes it. cardGeometry sizes the card to
 * its lines and keeps it inside the popup, and the scroller takes over when the lines are too
 * tall.
 */
#include "ui/menus/CMenuPopup.h"

#include "ui/controls/CBtn.h"
#include "ui/controls/CStaticEx.h"
#include "ui/icons.h"
#include "ui/keymap/KeyMap.h"

#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

constexpr int kLeastWidth = 110;

} // namespace

CMenuPopup::CMenuPopup() : m_scroller(new QScrollArea)
{
    auto* list = new QWidget;
    m_lines = new QVBoxLayout(list);
    m_lines->setContentsMargins({});
    m_lines->setSpacing(0);
    m_scroller->setWidget(list);
    // Comes after setWidget, which turns the background filling on.
    list->setAutoFillBackground(false);
    m_scroller->setWidgetResizable(true);
    m_scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroller->setFocusPolicy(Qt::NoFocus);

    const int gap = Theme::gap();
    cardLayout().setContentsMargins(gap, gap, gap, gap);
    cardLayout().addWidget(m_scroller);
}

void CMenuPopup::Fill(const QStringList& lines, bool hasTitle, int checked)
{
    // The limit is applied before the title is taken off, so a title uses up one of the lines.
    QStringList shown = lines.mid(0, kMaxFilledLines);
    if (hasTitle && !shown.isEmpty())
        setTitle(shown.takeFirst());
    // The check mark compares against the running count, so checked refers to line numbers without
    // the title.
    for (const QString& line : std::as_const(shown))
        addLine(line, m_count == checked ? Icon::Ok : IconId{});
}

void CMenuPopup::setTitle(const Caption& title)
{
    auto* label = new CStaticEx(title, Theme::FontRole::Bold);
    label->setObjectName(QStringLiteral("groupHeading"));
    label->setIndent(2 * Theme::gap());
    label->setElided();
    label->setContentsMargins(2 * Theme::gap(), 0, 0, 0);
    label->setMinimumHeight(Theme::touchSize());
    // Inserted at the top, so the title may also be set after lines were added.
    m_lines->insertWidget(0, label);
}

int CMenuPopup::addLine(const Caption& text, IconId icon, bool enabled)
{
    auto* button = new CBtn(text, icon);
    button->setLook(CBtn::Look::Flat);
    button->SetAlign(CBtn::Align::Left);
    button->setEnabled(enabled);
    // The handler captures the count by value, before it goes up below. Disabled lines take a
    // number too, so numbers match the order of adding.
    button->onTap([this, line = m_count] {
        m_chosen = line;
        closePage(DialogResult::Ok);
    });
    m_lines->addWidget(button);
    return m_count++;
}

int CMenuPopup::Show(std::optional<QPoint> position)
{
    // Captions line up whether or not their line has a picture.
    const auto buttons = findChildren<CBtn*>();
    const auto pictured = [](const CBtn* button) { return !button->iconId().isNull(); };
    if (std::ranges::any_of(buttons, pictured)) {
        // A transparent picture reserves the icon column on lines without one. If no line has a
        // picture, nothing is reserved.
        QPixmap blank(1, 1);
        blank.fill(Qt::transparent);
        for (CBtn* button : buttons) {
            if (!pictured(button))
                button->setPicture(blank);
        }
    }

    m_position = position;
    // The chosen line counts only with Ok, so a dismissed popup never returns the choice of an
    // earlier showing.
    return runModal() == DialogResult::Ok ? m_chosen : kDismissed;
}

int CMenuPopup::showAt(const QWidget& anchor)
{
    // The position is read in the popup's own coordinates, so this relies on the popup and the
    // anchor's window sharing an origin.
    return Show(anchor.mapTo(anchor.window(), anchor.rect().center()));
}

QRect CMenuPopup::cardGeometry() const
{
    const int gap = Theme::gap();
    const QRect room = rect().adjusted(gap, gap, -gap, -gap);
    const int frame = 2 * (gap + card().frameWidth());
    QSize size = m_lines->sizeHint() + QSize(frame, frame);
    // Room for the scroll bar is included even when it is not needed, so captions are not cut off
    // once it appears.
    size.setWidth(qMax(size.width() + m_scroller->verticalScrollBar()->sizeHint().width(),
                       CHiDpi::ScaleX(kLeastWidth)));
    // Besides fitting the card, this keeps the upper limits of the qBound calls below from falling
    // under the lower ones.
    size = size.boundedTo(room.size());

    const QPoint centred = room.center() - QPoint(size.width() / 2, 0);
    // A given position marks the left edge and the vertical middle of the card. In a popup 320
    // wide with a gap of 4, a card 120 wide wanted at x = 200 is moved back to 4 + 312 - 120 =
    // 196.
    const QPoint wanted = m_position.value_or(centred) - QPoint(0, size.height() / 2);
    return {{qBound(room.left(), wanted.x(), room.left() + room.width() - size.width()),
             qBound(room.top(), wanted.y(), room.top() + room.height() - size.height())},
            size};
}

bool CMenuPopup::PreTranslateMessage(QKeyEvent& key)
{
    const int code = KeyMap::virtualKeyOf(key);
    const bool chooses = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter ||
                         KeyMap::IsKeyForCommand(KeyCommand::Positive, code);
    if (key.key() == Qt::Key_Escape || KeyMap::IsKeyForCommand(KeyCommand::Negative, code))
        dismiss();
    else if (key.key() == Qt::Key_Down || key.key() == Qt::Key_Up)
        focusNextPrevChild(key.key() == Qt::Key_Down);
    else if (auto* line = qobject_cast<CBtn*>(focusWidget()); line && chooses)
        line->trigger();
    else
        return false;
    return true;
}

void CMenuPopup::mousePressEvent(QMouseEvent* event)
{
    m_pressedBeside = !card().geometry().contains(event->position().toPoint());
}

void CMenuPopup::mouseReleaseEvent(QMouseEvent*)
{
    // Only a press that began beside the card dismisses, wherever it is released. The flag is
    // reset in the same step, so a later release without such a press does nothing.
    if (std::exchange(m_pressedBeside, false))
        dismiss();
}
