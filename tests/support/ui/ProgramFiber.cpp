/*
 * Gives the program's event loop a stack of its own, so that a test on the same thread can leave
 * it in the middle of a nested modal loop and come back later. runUntil() switches to the program;
 * the heartbeat timer, fired by whichever loop runs there, switches back, and the condition is
 * looked at between turns. post() queues actions and notes the modal depth at which they start,
 * from which waitsForUser() tells a dialog awaiting input from work in progress.
 */
#include "support/ui/ProgramFiber.h"

#include "ui/pages/Page.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

namespace {

constexpr std::size_t kStackSize = 16 << 20;
/// Queued calls and layouts take a few turns of the event loop to come to rest.
constexpr int kQuietTurns = 4;
/// After this many turns the program is waiting for something slow, and polling can relax.
constexpr int kEagerTurns = 50;
constexpr std::chrono::milliseconds kRelaxedBeat{2};

ProgramFiber* g_starting = nullptr;

} // namespace

ProgramFiber::ProgramFiber() : m_stack(std::make_unique_for_overwrite<char[]>(kStackSize))
{
    getcontext(&m_programContext);
    m_programContext.uc_stack = {.ss_sp = m_stack.get(), .ss_flags = 0, .ss_size = kStackSize};
    // When enter() returns, control passes to the context that the last switchToProgram() saved.
    m_programContext.uc_link = &m_testContext;
    makecontext(&m_programContext, &ProgramFiber::enter, 0);
    QObject::connect(&m_heartbeat, &QTimer::timeout, [this] {
        // A loop run by the test can fire the timer too; there is nothing to switch back from
        // then.
        if (m_inProgram)
            switchToTest();
    });
}

ProgramFiber::~ProgramFiber()
{
    m_heartbeat.stop();
    // Must be set before quitting, or runEventLoop() would start its loop again. If the program
    // was never entered, m_quit is empty and there is no stack to unwind.
    m_finished = true;
    if (m_quit) {
        m_quit();
        switchToProgram();
    }
}

void ProgramFiber::enter()
{
    g_starting->runEventLoop();
}

void ProgramFiber::runEventLoop()
{
    QEventLoop loop;
    m_quit = [&loop] { loop.quit(); };
    while (!m_finished) {
        // Once the application has been told to exit, no loop runs any more.
        if (loop.exec() < 0 && !m_finished)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void ProgramFiber::switchToProgram()
{
    // makecontext() passes no argument, so enter() finds its object here on the first switch.
    g_starting = this;
    m_inProgram = true;
    swapcontext(&m_testContext, &m_programContext);
    m_inProgram = false;
}

void ProgramFiber::switchToTest()
{
    swapcontext(&m_programContext, &m_testContext);
}

void ProgramFiber::post(std::function<void()> action)
{
    ++m_queuedActions;
    const auto run = [this, action = std::move(action)] {
        --m_queuedActions;
        m_actionDepths.push_back(Page::modalDepth());
        action();
        // Reached only when the action returns; one that opened a modal dialog keeps its entry
        // until the dialog closes.
        m_actionDepths.pop_back();
    };
    QMetaObject::invokeMethod(&m_heartbeat, run, Qt::QueuedConnection);
}

bool ProgramFiber::runUntil(const std::function<bool()>& condition, std::chrono::milliseconds patience)
{
    const QDeadlineTimer deadline(patience);
    int quietTurns = 0;
    m_heartbeat.start(0);
    for (int turn = 0; quietTurns < kQuietTurns; ++turn) {
        if (turn == kEagerTurns && !m_lookEveryTurn)
            m_heartbeat.start(kRelaxedBeat);
        switchToProgram();
        // The condition must hold four turns running; one false result starts the count again. The
        // deadline is looked at only after a false result, so at least one turn is run.
        quietTurns = condition() ? quietTurns + 1 : 0;
        if (quietTurns == 0 && deadline.hasExpired())
            break;
    }
    m_heartbeat.stop();
    return quietTurns > 0;
}

bool ProgramFiber::waitsForUser() const
{
    const int depth = Page::modalDepth();
    if (m_queuedActions > 0 || (depth > 0 && !Page::isAwaitingAnswer()))
        return false;
    // An action begun at depth 0 that has opened a dialog gives 1 > 0 and waits; still at depth 0
    // it is busy, unless a popup is open.
    return m_actionDepths.empty() || depth > m_actionDepths.back() || QApplication::activePopupWidget();
}

bool ProgramFiber::isUnwound() const
{
    return m_queuedActions == 0 && m_actionDepths.empty() && Page::modalDepth() == 0;
}
