/*
 * Turns the login manager's sleep notices and the termination signals into Qt signals. The handler
 * writes to an eventfd, and a socket notifier picks that up in the event loop.
 */
#include "app/startup/SystemEvents.h"

#include "platform/base/Strings.h"

#include <QDBusConnection>

#include <csignal>
#include <sys/eventfd.h>
#include <unistd.h>

namespace {

constexpr int kTerminationSignals[] = {SIGTERM, SIGINT, SIGHUP};

// A signal handler may do next to nothing, so it only wakes the event loop through this descriptor.
volatile std::sig_atomic_t g_wakeUp = -1;

void wakeEventLoop(int)
{
    // The handler can interrupt code that is about to read errno, so the write must not change it.
    const int savedErrno = errno;
    eventfd_write(g_wakeUp, 1);
    errno = savedErrno;
}

} // namespace

SystemEvents::SystemEvents(QObject* parent) : QObject(parent)
{
    QDBusConnection::systemBus().connect(u"org.freedesktop.login1"_s, u"/org/freedesktop/login1"_s,
                                         u"org.freedesktop.login1.Manager"_s, u"PrepareForSleep"_s, this,
                                         SLOT(onPrepareForSleep(bool)));
    watchTermination();
}

SystemEvents::~SystemEvents()
{
    if (g_wakeUp < 0)
        return;
    // Default handling returns before the descriptor closes, so no handler writes to a closed one.
    for (const int number : kTerminationSignals)
        std::signal(number, SIG_DFL);
    m_termination.setEnabled(false);
    ::close(g_wakeUp);
    g_wakeUp = -1;
}

void SystemEvents::onPrepareForSleep(bool sleeping)
{
    if (sleeping)
        emit suspending();
    else
        emit resumed();
}

void SystemEvents::watchTermination()
{
    g_wakeUp = eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (g_wakeUp < 0)
        return;
    m_termination.setSocket(g_wakeUp);
    m_termination.setEnabled(true);
    connect(&m_termination, &QSocketNotifier::activated, this, [this] {
        eventfd_t count = 0;
        // Reading resets the counter, without which the notifier would fire again; signals that
        // arrive before the read merge into one request.
        eventfd_read(g_wakeUp, &count);
        emit terminationRequested();
    });
    // Handlers come last, once descriptor and notifier are ready.
    for (const int number : kTerminationSignals)
        std::signal(number, wakeEventLoop);
}
