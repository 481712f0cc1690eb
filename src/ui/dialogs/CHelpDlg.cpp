/*
 * Shows a local HTML page in a text browser with a single Close button, and scrolls it from the
 * keyboard.
 */
#include "ui/dialogs/CHelpDlg.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>

CHelpDlg::CHelpDlg(const QString& path) : m_page(addContent<QTextBrowser>())
{
    setHeaderIcon(HeaderIcon::Keypad, false);
    useCloseButtonOnly();
    m_page->setOpenLinks(true);
    m_page->setOpenExternalLinks(false);
    m_page->setFocusPolicy(Qt::NoFocus);
    // Following a link changes the source, so the dialog's title moves on with the page.
    connect(m_page, &QTextBrowser::sourceChanged, this, [this] { SetTitle(m_page->documentTitle()); });
    m_page->setSource(QUrl::fromLocalFile(path));
    // Covers the first page as well, now that setSource has loaded it.
    SetTitle(m_page->documentTitle());
}

// The focus stays on the buttons, so the keys that scroll are taken here.
bool CHelpDlg::PreTranslateMessage(QKeyEvent& key)
{
    QScrollBar* down = m_page->verticalScrollBar();
    switch (key.key()) {
    case Qt::Key_Up: down->triggerAction(QScrollBar::SliderSingleStepSub); break;
    case Qt::Key_Down: down->triggerAction(QScrollBar::SliderSingleStepAdd); break;
    case Qt::Key_PageUp: down->triggerAction(QScrollBar::SliderPageStepSub); break;
    case Qt::Key_PageDown: down->triggerAction(QScrollBar::SliderPageStepAdd); break;
    // Keys that do not scroll keep their usual meaning, such as Enter on the Close button.
    default: return CZVDialog::PreTranslateMessage(key);
    }
    return true;
}
