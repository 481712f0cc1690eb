/*
 * Fills a report view, runs the dialog and turns the navigation keys into scrolling. ShowText sets
 * the title, buttons, text and check box before it blocks in DoModal; a derived dialog can fill
 * view() itself instead. The check state stays in the widget, so isChecked also answers after
 * closing.
 */
#include "ui/dialogs/CTextDlg.h"

#include "ui/controls/CBtn.h"
#include "ui/controls/CheckBox.h"
#include "ui/controls/ReportView.h"

#include <QKeyEvent>
#include <QScrollBar>

// The view is declared before the check box and so is added first, which puts the box beneath it.
CTextDlg::CTextDlg() : m_view(addContent<ReportView>()), m_check(addContent<CheckBox>())
{
    setHeaderIcon(HeaderIcon::Keypad, false);
    m_view->setFocusPolicy(Qt::NoFocus);
    m_check->hide();
}

DialogResult CTextDlg::ShowText(const Caption& title, const QString& text, Buttons buttons,
                                const Caption& checkCaption)
{
    SetTitle(title);
    // AsSet changes no button, so a layout chosen before the call holds.
    if (buttons == Buttons::CloseOnly)
        useCloseButtonOnly();
    m_view->setReport(text);
    m_check->setText(checkCaption.text());
    m_check->setVisible(!checkCaption.isEmpty());
    return DoModal();
}

bool CTextDlg::isChecked() const
{
    return m_check->isChecked();
}

// The focus stays on the buttons, so the keys that scroll are taken here.
bool CTextDlg::PreTranslateMessage(QKeyEvent& key)
{
    QScrollBar* down = m_view->verticalScrollBar();
    QScrollBar* across = m_view->horizontalScrollBar();
    switch (key.key()) {
    case Qt::Key_Up: down->triggerAction(QScrollBar::SliderSingleStepSub); break;
    case Qt::Key_Down: down->triggerAction(QScrollBar::SliderSingleStepAdd); break;
    case Qt::Key_PageUp: down->triggerAction(QScrollBar::SliderPageStepSub); break;
    case Qt::Key_PageDown: down->triggerAction(QScrollBar::SliderPageStepAdd); break;
    case Qt::Key_Home: down->triggerAction(QScrollBar::SliderToMinimum); break;
    case Qt::Key_End: down->triggerAction(QScrollBar::SliderToMaximum); break;
    case Qt::Key_Left: across->triggerAction(QScrollBar::SliderSingleStepSub); break;
    case Qt::Key_Right: across->triggerAction(QScrollBar::SliderSingleStepAdd); break;
    // Enter and the mapped keys still reach the buttons through the base class.
    default: return CZVDialog::PreTranslateMessage(key);
    }
    return true;
}

// Prefers the button that leaves without accepting; OK gets the focus only when there is no other
// way out.
void CTextDlg::focusFirstControl()
{
    (cancelButton().isHidden() ? okButton() : cancelButton()).setFocus();
}
