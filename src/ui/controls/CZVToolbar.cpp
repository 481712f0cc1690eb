/*
 * Stacks rows of fields and buttons into a strip, and handles its keys and its changes of
 * orientation. A key press reaches PreTranslateMessage, whose result decides whether the event is
 * accepted or goes on to the parent. Resize and show events are compared with the last known
 * orientation, and the virtual hook runs only on a difference.
 */
#include "ui/controls/CZVToolbar.h"

#include "ui/controls/ButtonRow.h"
#include "ui/controls/CEditEx.h"
#include "ui/controls/CStaticEx.h"
#include "ui/keymap/KeyMap.h"
#include "ui/keypad/ShowKeypad.h"

#include <QBoxLayout>
#include <QKeyEvent>

#include <utility>

namespace {

constexpr int kStripSpacing = 2;

} // namespace

CZVToolbar::CZVToolbar(QWidget* parent) : QFrame(parent), m_rows(new QVBoxLayout(this))
{
    Theme::ensureApplied();
    const int spacing = CHiDpi::ScaleX(kStripSpacing);
    m_rows->setContentsMargins(spacing, spacing, spacing, spacing);
    m_rows->setSpacing(spacing);
    // Keeps clicks that no control of the strip handles from passing on to the parent widget.
    setAttribute(Qt::WA_NoMousePropagation);
}

QHBoxLayout& CZVToolbar::addRow()
{
    auto* row = new QHBoxLayout;
    row->setSpacing(Theme::gap());
    m_rows->addLayout(row);
    return *row;
}

ButtonRow& CZVToolbar::addButtonRow()
{
    auto* buttons = new ButtonRow(CBtn::Align::IconAbove);
    m_rows->addWidget(buttons);
    return *buttons;
}

void CZVToolbar::addField(QHBoxLayout& row, const Caption& label, QWidget* field, int stretch)
{
    auto* caption = new CStaticEx(label);
    caption->SetTextColor(Theme::kMuted);
    caption->setIndent(Theme::gap());
    field->setAccessibleName(label.text());
    row.addWidget(caption);
    row.addWidget(field, stretch);
}

void CZVToolbar::setDefaultButton(CBtn* button)
{
    // The old button loses its look first, so at most one stands out; null leaves the strip with
    // no default.
    if (m_defaultButton)
        m_defaultButton->setLook(CBtn::Look::Normal);
    m_defaultButton = button;
    if (button)
        button->setLook(CBtn::Look::Primary);
}

void CZVToolbar::focusAfter(QWidget& field)
{
    // The focus chain is a ring through the whole window, so the walk ends on coming back to the
    // field. If no other widget of the strip qualifies, the focus stays where it is.
    for (QWidget* next = field.nextInFocusChain(); next && next != &field; next = next->nextInFocusChain())
        if (isAncestorOf(next) && next->isVisible() && next->isEnabled() &&
            (next->focusPolicy() & Qt::TabFocus)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
}

bool CZVToolbar::PreTranslateMessage(QKeyEvent& key)
{
    QWidget* focused = window()->focusWidget();
    // With no focus widget this is false, which protects the dereference below.
    const bool focusInside = isAncestorOf(focused);
    if (focusInside && KeyMap::IsKeyForCommand(KeyCommand::SIP, KeyMap::virtualKeyOf(key))) {
        ShowKeypad(*focused);
        return true;
    }
    if (key.key() != Qt::Key_Return && key.key() != Qt::Key_Enter)
        return false;

    // A focused button takes Enter ahead of the default button.
    if (auto* button = qobject_cast<CBtn*>(focusInside ? focused : nullptr))
        button->trigger();
    else if (m_defaultButton && m_defaultButton->isVisible()) {
        // A default button that cannot act yet leaves Enter to commit the field, which may be what enables
        // it; the button waits for the next Enter.
        if (m_defaultButton->isEnabled())
            m_defaultButton->trigger();
        else if (focusInside)
            (void)CEditEx::commitFocused();
    } else {
        return focusInside && !CEditEx::commitFocused();
    }
    return true;
}

void CZVToolbar::OnCancel()
{
    emit closeRequested();
}

bool CZVToolbar::event(QEvent* event)
{
    if (event->type() == QEvent::Resize || event->type() == QEvent::Show) {
        const bool landscape = Theme::isLandscape(*this);
        // The stored value starts empty, so the first event differs from both orientations and
        // runs the hook. The new value is stored before the call, so a resize caused by the hook
        // does not run it again for the same orientation.
        if (std::exchange(m_landscape, landscape) != landscape)
            OnOrientationChanged(landscape);
    }
    return QFrame::event(event);
}

void CZVToolbar::keyPressEvent(QKeyEvent* event)
{
    event->setAccepted(PreTranslateMessage(*event));
}
