/*
 * Plays the far end of a terminal line or a TCP connection for the code under test. A thread loops
 * through accepting, reading, answering and writing, while calls from the test change the queues,
 * rules and flags that the loop looks at in its next round. One recursive mutex guards them, so a
 * handler, which runs with it held, can call send(). Bytes pass from the link into a log and a
 * pending buffer, then through the handler or the rules into the outgoing queue.
 */
#include "support/ScriptedPeer.h"

#include "support/Testing.h"

#include <QFile>

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

constexpr int kTickMs = 2;

void closeDescriptor(int& descriptor)
{
    if (descriptor >= 0)
        ::close(std::exchange(descriptor, -1));
}

} // namespace

ScriptedPeer::ScriptedPeer(Transport transport)
{
    // Without this, a write to a socket that the program has closed would kill the test process
    // instead of failing with EPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    if (transport == Transport::Tcp)
        listen();
    else
        plugIn();
    // Started last: the thread reads m_listener without the lock, and port() reads m_port without
    // it, so both must be set by now.
    m_thread = std::jthread([this](std::stop_token stop) { serve(stop); });
}

ScriptedPeer::~ScriptedPeer()
{
    m_thread.request_stop();
    // Joined before the descriptors are closed, since serve() polls them until it returns.
    m_thread.join();
    closeLink();
    closeDescriptor(m_listener);
}

QString ScriptedPeer::devicePath() const
{
    return m_folder.filePath(u"tty"_s);
}

bool ScriptedPeer::isConnected() const
{
    const std::scoped_lock lock(m_mutex);
    return m_link >= 0;
}

void ScriptedPeer::on(const QByteArray& request, const QByteArray& reply)
{
    locked([&] {
        std::erase_if(m_rules, [&](const Rule& rule) { return rule.request == request; });
        m_rules.push_back({request, reply});
    });
}

void ScriptedPeer::setHandler(Handler handler)
{
    locked([&] { m_handler = std::move(handler); });
}

void ScriptedPeer::locked(const std::function<void()>& change) const
{
    const std::scoped_lock lock(m_mutex);
    change();
}

void ScriptedPeer::send(const QByteArray& bytes)
{
    // Copied, not shared: the caller's buffer would be freed on its thread while this one writes from it,
    // ordered only by the share count inside Qt, which the thread sanitizer cannot see.
    locked([&] { m_outgoing.append(QByteArrayView(bytes)); });
}

void ScriptedPeer::setChunkSize(int bytes)
{
    locked([&] { m_chunkSize = bytes; });
}

QByteArray ScriptedPeer::received() const
{
    const std::scoped_lock lock(m_mutex);
    return m_received;
}

void ScriptedPeer::clearReceived()
{
    locked([&] { m_received.clear(); });
}

bool ScriptedPeer::waitFor(const QByteArray& bytes) const
{
    return eventually([&] { return received().contains(bytes); });
}

// Gives false on a socket, which has no keeper, after the full wait.
bool ScriptedPeer::waitUntilRead() const
{
    return eventually([&] {
        const std::scoped_lock lock(m_mutex);
        int unread = 0;
        // The keeper shares the line's input queue with the program, so what it counts the program has not
        // read.
        return m_outgoing.isEmpty() && m_terminalKeeper >= 0 &&
               ::ioctl(m_terminalKeeper, FIONREAD, &unread) == 0 && unread == 0;
    });
}

void ScriptedPeer::hangUp()
{
    locked([&] { m_hangingUp = true; });
}

void ScriptedPeer::plugIn()
{
    const std::scoped_lock lock(m_mutex);
    closeLink();
    // Non-blocking, because readLink() reads in each round with the lock held, whether or not
    // bytes have come.
    m_link = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_TRUE(m_link >= 0 && ::unlockpt(m_link) == 0);
    const QByteArray device = ::ptsname(m_link);
    m_terminalKeeper = ::open(device, O_RDWR | O_NOCTTY | O_CLOEXEC);

    // Raw mode keeps the line from echoing the peer's bytes back to it and from turning a CR into
    // an LF.
    termios mode{};
    ::tcgetattr(m_terminalKeeper, &mode);
    ::cfmakeraw(&mode);
    ::tcsetattr(m_terminalKeeper, TCSANOW, &mode);
    ASSERT_TRUE(QFile::link(QString::fromUtf8(device), devicePath()));
}

void ScriptedPeer::listen()
{
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // The port stays 0, so the system picks a free one, which getsockname then reports.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    ASSERT_TRUE(::bind(m_listener, generic, size) == 0 && ::listen(m_listener, SOMAXCONN) == 0 &&
                ::getsockname(m_listener, generic, &size) == 0);
    m_port = ntohs(address.sin_port);
}

void ScriptedPeer::serve(std::stop_token stop)
{
    while (!stop.stop_requested()) {
        pollfd watched[] = {{.fd = m_listener, .events = POLLIN}, {.events = POLLIN}};
        // Just the number is copied under the lock; the poll runs without it, so callers are not
        // held up. A missing link is -1, which poll skips.
        locked([&] { watched[1].fd = m_link; });
        ::poll(watched, std::size(watched), kTickMs);

        const std::scoped_lock lock(m_mutex);
        if (watched[0].revents & POLLIN) {
            closeLink();
            m_link = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            const int on = 1;
            ::setsockopt(m_link, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        }
        readLink();
        writeLink();
        if (m_hangingUp && (m_outgoing.isEmpty() || m_link < 0))
            closeLink();
    }
}

void ScriptedPeer::readLink()
{
    char buffer[4096];
    const ssize_t count = ::read(m_link, buffer, sizeof buffer);
    if (count == 0)
        closeLink();
    if (count <= 0)
        return;
    m_received.append(buffer, count);
    m_pending.append(buffer, count);
    if (m_handler)
        m_handler(m_pending);
    else
        answerByRules();
}

void ScriptedPeer::writeLink()
{
    const qsizetype wanted =
        m_chunkSize > 0 ? std::min<qsizetype>(m_chunkSize, m_outgoing.size()) : m_outgoing.size();
    // A failed write counts as 0 and keeps the bytes for the next round. With 8 bytes queued and a
    // chunk size of 3, three full writes send 3, 3 and 2.
    if (wanted > 0)
        m_outgoing.remove(0, std::max<ssize_t>(0, ::write(m_link, m_outgoing.constData(), wanted)));
}

void ScriptedPeer::answerByRules()
{
    // Bytes that match no rule stay pending, as they may begin a request. With a rule for "PING",
    // "xPI" is kept; once "NG" follows, the match at 1 removes 1 + 4 bytes, the noise included,
    // and the search restarts at 0.
    for (qsizetype start = 0; start < m_pending.size();) {
        const auto rule = std::ranges::find_if(m_rules, [&](const Rule& each) {
            return QByteArrayView(m_pending).sliced(start).startsWith(each.request);
        });
        if (rule == m_rules.end()) {
            ++start;
            continue;
        }
        m_outgoing += rule->reply;
        m_pending.remove(0, std::exchange(start, 0) + rule->request.size());
    }
}

void ScriptedPeer::closeLink()
{
    // The system reuses terminal numbers: a link left behind would lead to another test's line.
    ::unlink(QFile::encodeName(devicePath()));
    closeDescriptor(m_link);
    closeDescriptor(m_terminalKeeper);
    // What was left of the old link must not reach the next one; m_received is kept for the test.
    m_pending.clear();
    m_outgoing.clear();
    m_hangingUp = false;
}
