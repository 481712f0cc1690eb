/*
 * Serves all connections from one thread, which polls the listener and the clients in short
 * rounds. In a round it accepts, reads, answers requests and sends the streams, holding the mutex
 * that the public methods also take to change settings or copy out what was recorded. A client is
 * first read up to the end of its request header; once answered, it either receives its stream or
 * has its bytes kept as an upload. A closed client is marked by socket -1 and removed at the end
 * of the round.
 */
#include "support/simulators/SimulatedCaster.h"

#include <arpa/inet.h>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <vector>

namespace {

// A round waits at most this long. Five idle rounds of 10 ms make the 50 ms between two chunks.
constexpr int kTickMs = 10;
constexpr int kChunkEveryTicks = 5;

// Goes on after a partial write, but gives up at the first failed one. The client sockets do not
// block, so a full send buffer counts as a failure too and a slow client cannot hold up the
// thread.
void writeAll(int socket, const QByteArray& bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(socket, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += n;
    }
}

/// Answers a request that is turned away, and hangs up.
void refuse(int& socket, const QByteArray& reply)
{
    // The reply must go out before the socket is closed. The -1 left in `socket` tells serve() to
    // remove the client.
    writeAll(socket, reply);
    ::close(std::exchange(socket, -1));
}

} // namespace

SimulatedCaster::SimulatedCaster()
{
    std::signal(SIGPIPE, SIG_IGN);
    m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    int yes = 1;
    ::setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    // Port 0 lets the system choose a free one, which getsockname() then reads back. When a step
    // fails, m_port stays 0.
    sockaddr_in address{
        .sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (::bind(m_listener, generic, size) == 0 && ::listen(m_listener, SOMAXCONN) == 0 &&
        ::getsockname(m_listener, generic, &size) == 0)
        m_port = ntohs(address.sin_port);
    // Started last, since serve() uses the listener from its first round on.
    m_thread = std::jthread([this](std::stop_token stop) { serve(stop); });
}

SimulatedCaster::~SimulatedCaster()
{
    m_thread.request_stop();
    // The thread has to be finished before the listener is closed, as it still polls and accepts
    // on it. It notices the stop request after its current round.
    m_thread.join();
    ::close(m_listener);
}

void SimulatedCaster::lock(const std::function<void()>& change) const
{
    std::scoped_lock guard(m_mutex);
    change();
}

void SimulatedCaster::addStream(const QByteArray& mountpoint, const QByteArray& chunk,
                                const QByteArray& format, int nmea)
{
    lock([&] { m_streams[mountpoint] = {chunk, format, nmea}; });
}

void SimulatedCaster::setCredentials(const QByteArray& user, const QByteArray& password)
{
    lock([&] {
        m_user = user;
        m_password = password;
    });
}

void SimulatedCaster::dropClient()
{
    // Only leaves a note: the sockets belong to the serving thread, which closes every client it
    // has in its next round and clears the flag.
    lock([&] { m_drop = true; });
}

QByteArray SimulatedCaster::sourceTable() const
{
    // answer() calls this while serve() already holds the mutex, which is why the mutex is
    // recursive.
    std::scoped_lock guard(m_mutex);
    QByteArray body;
    for (const auto& [name, stream] : m_streams)
        body += "STR;" + name + ';' + name + ';' + stream.format +
                ";1004(1),1006(10);2;GPS+GLO;TEST;CAN;49.00;-117.00;" + QByteArray::number(stream.nmea) +
                ";0;sim;none;B;N;9600;\r\n";
    body += "ENDSOURCETABLE\r\n";
    return "SOURCETABLE 200 OK\r\nServer: simulated caster\r\nContent-Type: text/plain\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

QList<QByteArray> SimulatedCaster::positions() const
{
    std::scoped_lock guard(m_mutex);
    return m_positions;
}

QList<QByteArray> SimulatedCaster::requests() const
{
    std::scoped_lock guard(m_mutex);
    return m_requests;
}

QByteArray SimulatedCaster::uploaded(const QByteArray& mountpoint) const
{
    std::scoped_lock guard(m_mutex);
    const auto found = m_uploads.find(mountpoint);
    return found == m_uploads.end() ? QByteArray() : found->second;
}

int SimulatedCaster::connections() const
{
    std::scoped_lock guard(m_mutex);
    return m_connections;
}

void SimulatedCaster::serve(std::stop_token stop)
{
    std::vector<Client> clients;
    int tick = 0;
    while (!stop.stop_requested()) {
        // Rebuilt each round: entry 0 is the listener and entry i + 1 is clients[i]. No client may
        // be removed before the read loop below is through, or the two lists would no longer
        // match.
        std::vector<pollfd> watched{{.fd = m_listener, .events = POLLIN, .revents = 0}};
        for (const Client& client : clients)
            watched.push_back({.fd = client.socket, .events = POLLIN, .revents = 0});
        ::poll(watched.data(), watched.size(), kTickMs);
        // Taken only after the wait, so that a test can read or change the state while the thread
        // sleeps in poll(). It is then held to the end of the round, handle() and answer()
        // included.
        std::scoped_lock guard(m_mutex);
        // A client accepted below has no entry in `watched` yet, so it is first read in the next
        // round.
        const size_t polled = clients.size();
        if (watched[0].revents & POLLIN) {
            const int socket = ::accept4(m_listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (socket >= 0) {
                // Counted before the behaviour is looked at, so refused connections are included.
                ++m_connections;
                if (m_behaviour == Behaviour::Refuse)
                    ::close(socket);
                else
                    clients.push_back({.socket = socket});
            }
        }
        for (size_t i = 0; i < polled; ++i) {
            if (!(watched[i + 1].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char buffer[4096];
            const ssize_t n = ::recv(clients[i].socket, buffer, sizeof buffer, 0);
            if (n <= 0) {
                ::close(clients[i].socket);
                clients[i].socket = -1;
                continue;
            }
            clients[i].request.append(buffer, n);
            handle(clients[i]);
        }
        if (m_drop) {
            m_drop = false;
            for (Client& client : clients)
                ::close(std::exchange(client.socket, -1));
        }
        // Only clients whose request was granted get chunks, and never the uploading servers.
        // Under Silent a client is still answered, but nothing follows.
        if (++tick % kChunkEveryTicks == 0 && m_behaviour != Behaviour::Silent)
            for (const Client& client : clients)
                if (client.socket >= 0 && client.answered && !client.server &&
                    m_streams.contains(client.mountpoint))
                    writeAll(client.socket, m_streams[client.mountpoint].chunk);
        std::erase_if(clients, [](const Client& c) { return c.socket < 0; });
    }
    for (const Client& client : clients)
        ::close(client.socket);
}

void SimulatedCaster::handle(Client& client)
{
    if (client.answered) {
        if (client.server) {
            m_uploads[client.mountpoint] += client.request;
        } else {
            for (const QByteArray& line : client.request.split('\n'))
                if (line.startsWith("$GPGGA") || line.startsWith("$GNGGA"))
                    m_positions << line.trimmed();
        }
        // These bytes are used up; left in place they would be added to the upload again with the
        // next read.
        client.request.clear();
        return;
    }
    // A request may arrive in pieces, so it is collected until the blank line that ends its
    // header.
    if (!client.request.contains("\r\n\r\n"))
        return;
    answer(client);
}

void SimulatedCaster::answer(Client& client)
{
    const qsizetype headerEnd = client.request.indexOf("\r\n\r\n") + 4;
    const QByteArray header = client.request.left(headerEnd);
    // What follows the header in the same read stays in `request` and is handled as data at the
    // end.
    client.request.remove(0, headerEnd);
    const QList<QByteArray> lines = header.split('\n');
    const QByteArray first = lines.front().trimmed();
    // Recorded before the behaviour is applied, so a stalled request or one turned away shows up
    // in requests() too.
    m_requests << first;
    switch (m_behaviour) {
    case Behaviour::Stall: return;
    case Behaviour::Garbage:
        writeAll(client.socket, QByteArray("\x13\x37garbage\xff\xfe"
                                           " and more\r\n"));
        return;
    default: break;
    }
    const QList<QByteArray> words = first.split(' ');
    // A server sends "SOURCE password /mount", a client "GET /mount HTTP/1.0"; mid(1) drops the
    // slash. value() gives an empty word where the line is too short.
    if (words.value(0) == "SOURCE") {
        client.server = true;
        client.mountpoint = words.value(2).mid(1);
        if (words.value(1) != m_serverPassword)
            return refuse(client.socket, "ERROR - Bad Password\r\n");
    } else {
        client.mountpoint = words.value(1).mid(1);
        // An unknown mount point is treated like none at all: the client gets the source table and
        // is hung up on.
        if (client.mountpoint.isEmpty() || !m_streams.contains(client.mountpoint))
            return refuse(client.socket, sourceTable());
        // The lines still end in a carriage return after the split, hence the trimming before the
        // comparison. Without a user name set, no password is asked for.
        const QByteArray expected = "Authorization: Basic " + (m_user + ':' + m_password).toBase64();
        const bool authorised = m_user.isEmpty() || std::ranges::any_of(lines, [&](const QByteArray& l) {
                                    return l.trimmed() == expected;
                                });
        if (!authorised)
            return refuse(client.socket, "HTTP/1.0 401 Unauthorized\r\n\r\n");
    }
    client.answered = true;
    writeAll(client.socket, m_behaviour == Behaviour::Http && !client.server
                                ? QByteArray("HTTP/1.1 200 OK\r\nContent-Type: gnss/data\r\n\r\n")
                                : QByteArray("ICY 200 OK\r\n"));
    // `answered` is set by now, so handle() takes these bytes as data and does not come back here.
    if (!client.request.isEmpty())
        handle(client);
}
