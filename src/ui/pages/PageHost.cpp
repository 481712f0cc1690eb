/*
 * Keeps a stack of pages over one window, the last being the top one that gets the keys. Pages
 * enter through push and leave through remove, and both settle stacking order and focus before
 * they announce the top page. stepAside parks the whole stack as a group that comeBack restores. A
 * filter on the application and its focusChanged signal hold keys, shortcuts and focus to the top
 * page, but only while the stack holds one.
 */
#include "ui/pages/PageHost.h"

#include "ui/pages/Page.h"
#include "ui/theme/Theme.h"

#include <QApplication>
#include <QKeyEvent>

#include <utility>

namespace {

constexpr QSize kHostWindowSize{400, 240};

QList<PageHost*> g_hosts;

const Page* pageOf(const QWidget& widget)
{
    for (const QWidget* ancestor = &widget; ancestor; ancestor = ancestor->parentWidget()) {
        if (const auto* page = qobject_cast<const Page*>(ancestor))
            return page;
    }
    return nullptr;
}

} // namespace

PageHost::PageHost(QWidget& window) : m_window(window)
{
    Theme::ensureApplied();
    g_hosts.append(this);
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { keepFocusOnTop(now); });
}

PageHost::~PageHost()
{
    blockSignals(true);
    // Parked pages rejoin the stack so that they are closed too. Each closePage calls remove,
    // which shortens m_pages and so ends the second loop.
    while (!m_asideGroups.isEmpty())
        m_pages += m_asideGroups.takeLast();
    while (!m_pages.isEmpty())
        m_pages.last()->closePage();
    g_hosts.removeOne(this);
}

PageHost* PageHost::current()
{
    return g_hosts.isEmpty() ? nullptr : g_hosts.last();
}

bool PageHost::isReachable(const QWidget& widget)
{
    const PageHost* host = current();
    // Without pages both sides are null for the window's own contents, which are then reachable.
    return widget.isVisible() && (!host || pageOf(widget) == host->topPage());
}

QWidget* PageHost::focusedWidget()
{
    const PageHost* host = current();
    return host && host->m_window.isVisible() ? host->m_window.focusWidget() : QApplication::focusWidget();
}

Page* PageHost::topPage() const
{
    return m_pages.isEmpty() ? nullptr : m_pages.last();
}

void PageHost::dismissAll()
{
    // The newest group goes beneath the current pages first, then the older ones: groups [A], [B]
    // with C open become A, B, C.
    while (!m_asideGroups.isEmpty())
        m_pages = m_asideGroups.takeLast() + m_pages;

    // A page's dismissal may destroy or open others.
    const QList<QPointer<Page>> pages(m_pages.rbegin(), m_pages.rend());
    for (const QPointer<Page>& page : pages) {
        if (page && page->isOpen())
            page->dismiss();
    }
}

void PageHost::stepAside()
{
    const QList<Page*> pages = std::exchange(m_pages, {});
    // Even an empty group is kept, so that each comeBack matches its stepAside.
    m_asideGroups.append(pages);
    if (pages.isEmpty())
        return;
    focusTop(nullptr);
    for (Page* page : pages)
        page->hide();
    emit topPageChanged(nullptr);
}

void PageHost::comeBack()
{
    if (m_asideGroups.isEmpty())
        return;
    const QList<Page*> pages = m_asideGroups.takeLast();
    if (pages.isEmpty())
        return;
    m_pages += pages;
    raisePages();
    focusTop(nullptr);
    emit topPageChanged(topPage());
}

void PageHost::push(Page& page)
{
    if (topPage() == &page)
        return;

    // Reparenting forgets the focus that the page chose while it was being filled.
    const QPointer<QWidget> wanted = page.focusWidget();
    // A page stands in one list at most; opening it again moves it to the top.
    for (QList<Page*>& group : m_asideGroups)
        group.removeOne(&page);
    m_pages.removeOne(&page);
    m_pages.append(&page);
    page.m_host = this;
    page.m_focusBeneath = m_window.focusWidget();
    if (page.parentWidget() != &m_window)
        page.setParent(&m_window);

    if (!m_window.isVisible()) {
        m_window.show();
        m_window.activateWindow();
    }
    raisePages();
    // Showing the pages can run code that closes this one or opens another, so the top is checked
    // again.
    if (topPage() == &page)
        page.takeFocus(wanted);
    emit topPageChanged(topPage());
}

void PageHost::remove(Page& page)
{
    const bool wasOnTop = topPage() == &page;
    for (QList<Page*>& group : m_asideGroups)
        group.removeOne(&page);
    m_pages.removeOne(&page);
    page.m_host = nullptr;

    // The focus moves while the page is still shown; hiding it first would let Qt pick the next
    // widget.
    if (wasOnTop)
        focusTop(page.m_focusBeneath);
    page.hide();
    // The page belongs to whoever made it, not to the window.
    page.setParent(nullptr);
    if (wasOnTop)
        emit topPageChanged(topPage());
}

void PageHost::raisePages()
{
    // Raised from the bottom up, so the last ends on top. The index is checked against the size
    // each time, since showing a page may change the list.
    for (qsizetype i = 0; i < m_pages.size(); ++i) {
        Page* page = m_pages[i];
        page->setGeometry(m_window.rect());
        page->raise();
        page->show();
    }
}

void PageHost::focusTop(QWidget* beneath)
{
    if (Page* top = topPage())
        top->takeFocus(top->focusWidget());
    else if (beneath && beneath->isEnabled() && isReachable(*beneath))
        beneath->setFocus();
    else
        m_window.setFocus();
}

void PageHost::keepFocusOnTop(QWidget* focused)
{
    Page* top = topPage();
    // A focus in another window, such as a combo box's popup, is left alone.
    if (!top || !top->isVisible() || !focused || focused->window() != m_window.window())
        return;
    if (pageOf(*focused) != top) {
        // Code beneath the page asked for the focus: it gets it when the page has gone.
        if (!pageOf(*focused))
            m_pages.first()->m_focusBeneath = focused;
        focusTop(nullptr);
    }
}

bool PageHost::routeKey(QObject* receiver, QKeyEvent& key) const
{
    Page* top = topPage();
    // An unused key is offered to each parent in turn; the page sees it only the first time.
    return top && receiver == (top->focusWidget() ? top->focusWidget() : top) &&
           top->PreTranslateMessage(key);
}

bool PageHost::eventFilter(QObject* watched, QEvent* event)
{
    if (m_pages.isEmpty())
        return false;

    switch (event->type()) {
    case QEvent::KeyPress: return routeKey(watched, *static_cast<QKeyEvent*>(event));
    case QEvent::Shortcut: {
        const auto* owner = qobject_cast<QWidget*>(watched->parent());
        // Swallows shortcuts whose owner lies in this window but outside the top page; those of
        // other windows pass.
        return owner && owner->window() == m_window.window() && pageOf(*owner) != topPage();
    }
    case QEvent::Resize:
        if (watched == &m_window)
            raisePages();
        return false;
    case QEvent::Show:
    case QEvent::ZOrderChange:
        // A strip made or raised while a page is up stays beneath it.
        if (watched->parent() == &m_window && !qobject_cast<Page*>(watched)) {
            // A page's own raise fails the test above, so this does not set itself off again.
            for (Page* page : std::as_const(m_pages))
                page->raise();
        }
        return false;
    default: return false;
    }
}

HostWindow::HostWindow()
{
    resize(CHiDpi::ScaleX(kHostWindowSize.width()), CHiDpi::ScaleY(kHostWindowSize.height()));
}
