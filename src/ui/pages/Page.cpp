/*
 * Gives a page its life cycle and its keyboard handling. openPage hands the page to a PageHost;
 * runModal does so too and then waits in a nested event loop until closePage stores a result and
 * stops that loop. The modal runs form a stack that all pages share, innermost last. Tab order
 * comes from the positions of the controls, worked out anew at each request.
 */
#include "ui/pages/Page.h"

#include "ui/pages/PageHost.h"
#include "ui/theme/Theme.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScrollArea>

#include <algorithm>
#include <memory>
#include <utility>

// Lives on the stack of runModal, outside the page, so that the result can still be read when the
// page was destroyed during the run.
struct Page::ModalRun {
    QEventLoop loop;
    DialogResult result = DialogResult::Cancel;
    bool ended = false;
};

namespace {

bool isTabStop(const QWidget& widget)
{
    return (widget.focusPolicy() & Qt::TabFocus) && !widget.focusProxy();
}

void collectTabStops(const QWidget& parent, QList<QWidget*>& stops)
{
    auto children = parent.findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    // Sorts by top edge, then left edge: controls at x 90 and x 10 with y 40 follow one at y 5,
    // the left one first.
    std::ranges::stable_sort(children, {},
                             [](const QWidget* child) { return std::pair(child->y(), child->x()); });
    for (QWidget* child : children) {
        if (child->isWindow() || child->isHidden() || !child->isEnabled())
            continue;
        if (isTabStop(*child))
            stops << child;
        // Views and combo boxes count as one stop; their inner widgets are not visited.
        if (!qobject_cast<QAbstractItemView*>(child) && !qobject_cast<QComboBox*>(child))
            collectTabStops(*child, stops);
    }
}

void scrollIntoView(QWidget& widget)
{
    for (QWidget* parent = widget.parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(parent)) {
            const QPoint centre = widget.mapTo(area->widget(), widget.rect().center());
            area->ensureVisible(centre.x(), centre.y(), 0, widget.height() / 2 + Theme::gap());
        }
    }
}

/// A message that comes before the main window exists still has to be seen, where there is a display.
std::unique_ptr<HostWindow> windowIfNeeded()
{
    if (PageHost::current() || QGuiApplication::platformName() == u"offscreen")
        return nullptr;
    return std::make_unique<HostWindow>();
}

} // namespace

Page::Page()
{
    Theme::ensureApplied();
    setAttribute(Qt::WA_NoMousePropagation);
}

Page::~Page()
{
    closePage();
}

QList<Page::ModalRun*>& Page::runs()
{
    static QList<ModalRun*> runs;
    return runs;
}

int Page::modalDepth()
{
    return static_cast<int>(runs().size());
}

bool Page::isAwaitingAnswer()
{
    return !runs().isEmpty() && !runs().last()->ended;
}

bool Page::PreTranslateMessage(QKeyEvent&)
{
    return false;
}

void Page::dismiss()
{
    closePage();
}

bool Page::openPage()
{
    PageHost* host = m_host ? m_host : PageHost::current();
    if (host)
        host->push(*this);
    return host != nullptr;
}

DialogResult Page::runModal(const std::function<void()>& prepare)
{
    if (m_run)
        return DialogResult::Cancel;

    const auto ownWindow = windowIfNeeded();
    ModalRun run;
    m_run = &run;
    if (prepare)
        prepare();

    // The second look at ended catches a page closed while it was being opened: its quit has
    // passed already, so exec would wait for another. Once ended is set, the page itself is not
    // touched again.
    if (!run.ended && openPage() && !run.ended) {
        runs().append(&run);
        run.loop.exec(QEventLoop::DialogExec);
        runs().removeLast();
    }
    // A page that has ended may also have been destroyed; one that has not, because the application is
    // quitting, is still there.
    if (!run.ended)
        closePage();
    return run.result;
}

void Page::closePage(DialogResult result)
{
    // Clearing m_run first makes the first result final: after closePage(Ok), the destructor's own
    // call does not turn it into Cancel.
    if (ModalRun* run = std::exchange(m_run, nullptr)) {
        run->result = result;
        run->ended = true;
        run->loop.quit();
    }
    if (m_host)
        m_host->remove(*this);
}

QList<QWidget*> Page::tabStops() const
{
    QList<QWidget*> stops;
    collectTabStops(*this, stops);
    return stops;
}

void Page::focusFirstControl()
{
    tabStops().value(0, this)->setFocus(Qt::TabFocusReason);
}

void Page::takeFocus(QWidget* wanted)
{
    if (wanted && wanted != this && wanted->isVisibleTo(this) && wanted->isEnabled())
        wanted->setFocus();
    else
        focusFirstControl();
}

bool Page::focusNextPrevChild(bool next)
{
    const QList<QWidget*> stops = tabStops();
    if (stops.isEmpty()) {
        setFocus();
        return true;
    }

    qsizetype current = -1;
    // The focus may lie in an inner widget of a stop, so the search climbs until it meets one.
    for (QWidget* widget = focusWidget(); widget && current < 0; widget = widget->parentWidget())
        current = stops.indexOf(widget);
    const qsizetype count = stops.size();
    // With three stops and none focused (-1), Tab goes to 0 and Backtab to (0 + 3 - 1) % 3 = 2;
    // from 2, Tab wraps to 0.
    QWidget* target = stops[next ? (current + 1) % count : (qMax(current, 0) + count - 1) % count];
    scrollIntoView(*target);
    target->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

bool Page::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    // What the page does not use must not reach the map beneath it.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        event->accept();
        return true;
    }
    return handled;
}
