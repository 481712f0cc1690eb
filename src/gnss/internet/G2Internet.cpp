#include "gnss/internet/G2Internet.h"

#include "gnss/nmea/NmeaSentence.h"
#include "gnss/texts.h"
#include "instrument/link/PortTable.h"
#include "platform/base/Clock.h"
#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"
#include "platform/base/ThreadHandover.h"

#include <QTcpSocket>
#include <QThread>

#include <cmath>

namespace {

constexpr int kPollMs = 50;
constexpr qsizetype kHeaderLimit = 4096;
constexpr qsizetype kSourceTableLimit = 4 * 1024 * 1024;
constexpr auto kAgent = "NTRIP TessalyNTRIP/1.0";

enum class Outcome { Pending, Connected, Failed };

QByteArray basicCredentials(const QString& user, const QString& password)
{
    return (user.toUtf8() + ':' + password.toUtf8()).toBase64();
}

QByteArray latLonText(double degrees, int degreeDigits)
{
    const double value = std::abs(degrees);
    double whole = std::floor(value);
    double minutes = (value - whole) * 60.0;
    if (std::round(minutes * 1e7) >= 60.0 * 1e7) {
        whole += 1;
        minutes = 0;
    }
    return formatZeroPadded(whole, degreeDigits).toLatin1() + formatZeroPadded(minutes, 10, 7).toLatin1();
}

int ggaQuality(int solution)
{
    switch (solution) {
    case Solution::RtkFixed: return 4;
    case Solution::RtkFloat: return 5;
    case Solution::Dgps:
    case Solution::OldCorrections: return 2;
    case Solution::Sbas: return 9;
    case Solution::Manual: return 7;
    case Solution::None: return 0;
    default: return 1;
    }
}

std::chrono::milliseconds now()
{
    return Clock::instance().elapsed();
}

/// Reads until `complete` holds for what has arrived, the peer closes, or the time-out passes.
bool readUntil(QTcpSocket& socket, QByteArray& into, const std::function<bool(const QByteArray&)>& complete,
               std::chrono::milliseconds timeout, qsizetype limit, const std::atomic<bool>& stop)
{
    const auto deadline = now() + timeout;
    while (!complete(into)) {
        if (stop || now() >= deadline || into.size() > limit)
            return false;
        if (!socket.waitForReadyRead(kPollMs) && socket.state() != QAbstractSocket::ConnectedState) {
            into += socket.readAll();
            return complete(into);
        }
        into += socket.readAll();
    }
    return true;
}

bool connectTo(QTcpSocket& socket, const InternetSource& source, std::chrono::milliseconds timeout,
               QString& error, const std::atomic<bool>& stop)
{
    socket.connectToHost(source.address, quint16(source.port));
    const auto deadline = now() + timeout;
    while (socket.state() != QAbstractSocket::ConnectedState) {
        if (stop)
            return false;
        if (socket.waitForConnected(kPollMs))
            break;
        if (socket.state() == QAbstractSocket::UnconnectedState) {
            error = CLoadStr(Text::CasterUnreachable).arg(source.address, socket.errorString());
            return false;
        }
        if (now() >= deadline) {
            error = CLoadStr(Text::CasterNoAnswer).arg(source.address);
            return false;
        }
    }
    return true;
}

/// The verdict of a caster on a client or server request, from its first line.
std::optional<QString> judgeReply(QByteArrayView firstLine, const InternetSource& source)
{
    const QByteArray line = firstLine.trimmed().toByteArray();
    if (line.startsWith("ICY 200") || line == "OK" || (line.startsWith("HTTP/1.") && line.mid(9, 3) == "200"))
        return std::nullopt;
    if (line.startsWith("SOURCETABLE") || (line.startsWith("HTTP/1.") && line.mid(9, 3) == "404"))
        return CLoadStr(Text::CasterNoMountpoint).arg(source.address, source.mountpoint);
    if (line.contains("401") || line.contains("Bad Password") || line.contains("Unauthorized"))
        return CLoadStr(Text::CasterRefusedLogin).arg(source.address, source.mountpoint);
    if (line.startsWith("HTTP/") || line.startsWith("ERROR") || line.startsWith("ICY"))
        return CLoadStr(Text::CasterRefused).arg(source.address, QString::fromLatin1(line.left(80)));
    return CLoadStr(Text::CasterGarbage).arg(source.address);
}

} // namespace

struct G2Internet::Session {
    InternetLink mode = InternetLink::NtripClient;
    InternetSource source;
    std::atomic<bool> stop = false;
    std::atomic<Outcome> outcome = Outcome::Pending;
    /// A server's caster has taken the request and the socket is up: uploads are queued.
    std::atomic<bool> serving = false;
    G2Internet::Timing timing;
    mutable std::mutex mutex;
    QString error;
    QString status;
    QByteArray outgoing;

    void setStatus(const QString& text)
    {
        std::lock_guard lock(mutex);
        status = text;
    }
};

G2Internet::G2Internet() = default;

G2Internet::~G2Internet()
{
    Disconnect();
}

void G2Internet::setSink(Sink sink)
{
    std::lock_guard lock(m_mutex);
    m_sink = std::move(sink);
}

void G2Internet::setPositionSource(PositionSource source)
{
    std::lock_guard lock(m_mutex);
    m_position = std::move(source);
}

bool G2Internet::Connect(InternetLink mode, const InternetSource& source, QString* error)
{
    Disconnect();
    if (mode != InternetLink::TcpClient && !IsValidMountpoint(source.mountpoint)) {
        if (error)
            *error = CLoadStr(Text::CasterBadMountpoint);
        return false;
    }
    auto session = std::make_shared<Session>();
    session->mode = mode;
    session->source = source;
    session->timing = m_timing;
    {
        std::lock_guard lock(m_sessionMutex);
        m_session = session;
    }
    if (mode == InternetLink::NtripServer && m_outputSetting.Port != 0) {
        // The base's corrections come in on this port; they are queued only while the caster takes them.
        m_output.SetMessageMode(FramingMode::Raw);
        m_output.setInactivityCheck(false);
        m_output.setConsumer([this, session](const LinkMessage& message) {
            if (message.kind == LinkMessage::Kind::Data)
                queueForCaster(*session, message.bytes);
        });
        if (m_output.Open(m_outputSetting) != CGPSSerial::OpenResult::Done) {
            m_output.Close();
            {
                std::lock_guard lock(m_sessionMutex);
                m_session.reset();
            }
            if (error)
                *error = CLoadStr(Text::RelayPortBusy).arg(PortTable::displayName(m_outputSetting.Port));
            return false;
        }
    }
    m_thread = createThread([this, session] { run(session); });
    m_thread->start();
    Clock::instance().waitUntil([&] { return session->outcome != Outcome::Pending; },
                                2 * m_timing.connect + 2s);
    if (session->outcome == Outcome::Connected)
        return true;
    QString failure;
    {
        std::lock_guard lock(session->mutex);
        failure =
            session->error.isEmpty() ? CLoadStr(Text::CasterNoAnswer).arg(source.address) : session->error;
    }
    // Nothing of a failed link stays behind: not the thread, not the output port.
    Disconnect();
    if (error)
        *error = failure;
    return false;
}

void G2Internet::Disconnect()
{
    if (const auto current = session())
        current->stop = true;
    m_output.Close();
    if (m_thread) {
        joinThread(*m_thread);
        m_thread.reset();
    }
    {
        std::lock_guard lock(m_sessionMutex);
        m_session.reset();
    }
    m_open = false;
}

std::shared_ptr<G2Internet::Session> G2Internet::session() const
{
    std::lock_guard lock(m_sessionMutex);
    return m_session;
}

void G2Internet::SetPaused(bool paused)
{
    m_paused = paused;
    // What the link had in hand goes out before the commands take the line.
    if (paused && IsOpen())
        Clock::instance().pause(500ms);
}

void G2Internet::sendToCaster(QByteArrayView bytes)
{
    if (const auto current = session())
        queueForCaster(*current, bytes);
}

void G2Internet::queueForCaster(Session& session, QByteArrayView bytes)
{
    // Corrections kept back over a pause or an outage would reach the rovers too old to use.
    if (m_paused || !session.serving)
        return;
    std::lock_guard lock(session.mutex);
    session.outgoing += bytes;
}

QString G2Internet::status() const
{
    const auto current = session();
    if (!current)
        return {};
    std::lock_guard lock(current->mutex);
    return current->status;
}

void G2Internet::run(std::shared_ptr<Session> session)
{
    const InternetSource& source = session->source;
    bool first = true;
    // From the first stall until corrections flow again, the status says how long they have been missing,
    // through every reconnection, rather than flickering back to "receiving" while nothing arrives.
    std::optional<std::chrono::milliseconds> silentSince;
    const auto reportSilence = [&] {
        session->setStatus(
            CLoadStr(Text::LinkStalled)
                .arg(std::chrono::duration_cast<std::chrono::seconds>(now() - *silentSince).count()));
    };
    while (!session->stop) {
        QTcpSocket socket;
        QString error;
        QByteArray received;
        const bool up = [&] {
            if (!connectTo(socket, source, session->timing.connect, error, session->stop))
                return false;
            switch (session->mode) {
            case InternetLink::TcpClient:
                if (source.sendPosition && !source.user.isEmpty())
                    socket.write(BuildUIDSentence(source.user, source.stationId));
                return true;
            case InternetLink::NtripClient:
                socket.write(BuildNTRIPRequest(source.mountpoint, source.user, source.password));
                break;
            case InternetLink::NtripServer:
                socket.write(BuildServerRequest(source.mountpoint, source.password));
                break;
            }
            const bool answered = readUntil(
                socket, received, [](const QByteArray& r) { return r.contains('\n'); },
                session->timing.connect, kHeaderLimit, session->stop);
            if (!answered) {
                error = received.isEmpty() ? CLoadStr(Text::CasterNoAnswer).arg(source.address)
                                           : CLoadStr(Text::CasterGarbage).arg(source.address);
                return false;
            }
            const qsizetype lineEnd = received.indexOf('\n');
            if (const auto refused = judgeReply(received.first(lineEnd), source)) {
                error = *refused;
                return false;
            }
            if (received.startsWith("HTTP/")) {
                // An HTTP answer has headers up to a blank line; the data follow them.
                if (!readUntil(
                        socket, received, [](const QByteArray& r) { return r.contains("\r\n\r\n"); },
                        session->timing.connect, kHeaderLimit, session->stop)) {
                    error = CLoadStr(Text::CasterGarbage).arg(source.address);
                    return false;
                }
                received.remove(0, received.indexOf("\r\n\r\n") + 4);
            } else {
                received.remove(0, lineEnd + 1);
            }
            return true;
        }();

        if (first) {
            first = false;
            if (!up) {
                std::lock_guard lock(session->mutex);
                session->error = error;
                session->outcome = Outcome::Failed;
                return;
            }
            // Whoever hears that the link is up finds it open.
            m_open = true;
            session->serving = session->mode == InternetLink::NtripServer;
            session->outcome = Outcome::Connected;
        }
        if (!up) {
            if (silentSince)
                reportSilence();
            else
                session->setStatus(CLoadStr(Text::LinkReconnecting));
            Clock::instance().pause(session->timing.reconnectPause, [&] { return bool(session->stop); });
            continue;
        }
        m_open = true;
        session->serving = session->mode == InternetLink::NtripServer;
        if (silentSince)
            reportSilence();
        else
            session->setStatus(CLoadStr(session->mode == InternetLink::NtripServer ? Text::LinkServing
                                                                                   : Text::LinkReceiving));
        auto lastData = now();
        std::optional<std::chrono::milliseconds> lastGga;
        const auto deliver = [&](const QByteArray& bytes) {
            if (bytes.isEmpty())
                return;
            lastData = now();
            if (silentSince) {
                silentSince.reset();
                session->setStatus(CLoadStr(Text::LinkReceiving));
            }
            m_received += bytes.size();
            std::lock_guard lock(m_mutex);
            if (m_sink && !m_paused)
                m_sink(bytes);
        };
        deliver(received);
        while (!session->stop && socket.state() == QAbstractSocket::ConnectedState) {
            if (session->mode == InternetLink::NtripServer) {
                QByteArray out;
                {
                    std::lock_guard lock(session->mutex);
                    out.swap(session->outgoing);
                }
                if (!out.isEmpty()) {
                    socket.write(out);
                    socket.waitForBytesWritten(kPollMs);
                }
                socket.waitForReadyRead(kPollMs);
                socket.readAll();
                continue;
            }
            if (source.sendPosition && session->mode == InternetLink::NtripClient &&
                (!lastGga || now() - *lastGga >= session->timing.ggaInterval)) {
                PositionSource position;
                {
                    std::lock_guard lock(m_mutex);
                    position = m_position;
                }
                if (const auto at = position ? position() : std::nullopt; at && at->hasPosition()) {
                    socket.write(BuildGGA(*at));
                    lastGga = now();
                }
            }
            socket.waitForReadyRead(kPollMs);
            deliver(socket.readAll());
            if (now() - lastData >= session->timing.stall) {
                if (!silentSince)
                    silentSince = lastData;
                reportSilence();
                break;
            }
        }
        session->serving = false;
        {
            std::lock_guard lock(session->mutex);
            session->outgoing.clear();
        }
        m_open = false;
        if (!session->stop && !silentSince)
            session->setStatus(CLoadStr(Text::LinkReconnecting));
    }
}

bool G2Internet::FetchSourceTable(const QString& address, int port, G2DataNTRIPSourcetable& table,
                                  QString* error, std::chrono::milliseconds timeout)
{
    QTcpSocket socket;
    QString failure;
    const std::atomic<bool> never = false;
    const InternetSource source{.address = address, .port = port};
    const auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (!connectTo(socket, source, timeout, failure, never))
        return fail(failure);
    socket.write(BuildSourceTableRequest());
    QByteArray reply;
    const bool ended = readUntil(
        socket, reply, [](const QByteArray& r) { return r.contains("ENDSOURCETABLE"); }, timeout,
        kSourceTableLimit, never);
    const qsizetype lineEnd = reply.indexOf('\n');
    const QByteArray first = reply.left(lineEnd).trimmed();
    if (first.isEmpty())
        return fail(CLoadStr(Text::CasterNoAnswer).arg(address));
    if (first.contains("401"))
        return fail(CLoadStr(Text::CasterRefusedLogin).arg(address, QString()));
    if (!first.startsWith("SOURCETABLE 200") && !(first.startsWith("HTTP/1.") && first.mid(9, 3) == "200"))
        return fail(first.startsWith("HTTP/") || first.startsWith("ICY")
                        ? CLoadStr(Text::CasterRefused).arg(address, QString::fromLatin1(first.left(80)))
                        : CLoadStr(Text::CasterGarbage).arg(address));
    table.DeleteAllAndRemoveAll();
    for (const QByteArray& line : reply.split('\n'))
        if (const auto entry = G2DataNTRIPSourcetable::ParseSTR(line))
            table.Add(*entry);
    if (!ended && table.GetCount() == 0)
        return fail(CLoadStr(Text::CasterNoTable).arg(address));
    return true;
}

QByteArray G2Internet::BuildSourceTableRequest()
{
    return "GET / HTTP/1.0\r\nUser-Agent: "_ba + kAgent + "\r\nAccept: */*\r\nConnection: close\r\n\r\n";
}

QByteArray G2Internet::BuildNTRIPRequest(const QString& mountpoint, const QString& user,
                                         const QString& password)
{
    QByteArray request =
        "GET /" + mountpoint.toUtf8() + " HTTP/1.0\r\nUser-Agent: " + kAgent + "\r\nAccept: */*\r\n";
    if (!user.isEmpty() || !password.isEmpty())
        request += "Authorization: Basic " + basicCredentials(user, password) + "\r\n";
    return request + "Connection: close\r\n\r\n";
}

QByteArray G2Internet::BuildServerRequest(const QString& mountpoint, const QString& password)
{
    return "SOURCE " + password.toUtf8() + " /" + mountpoint.toUtf8() + "\r\nSource-Agent: " + kAgent +
           "\r\n\r\n";
}

QByteArray G2Internet::BuildFixedClientRequest(const QString& mountpoint, const RelayLogin& login)
{
    return BuildNTRIPRequest(mountpoint, login.clientUser, login.clientPassword);
}

QByteArray G2Internet::BuildFixedServerRequest(const QString& mountpoint, const RelayLogin& login)
{
    return BuildServerRequest(mountpoint, login.uploadPassword);
}

QByteArray G2Internet::BuildUIDSentence(const QString& user, const QString& station)
{
    return nmeaFrame("GPUID," + user.toLatin1() + ',' + station.toLatin1());
}

QByteArray G2Internet::BuildGGA(const G2DataPosition& position)
{
    const QTime time =
        position.time.isValid() ? position.time.toUTC().time() : Clock::instance().nowUtc().time();
    const G2DataPosGeod& at = position.geodetic;
    const QByteArray body = "GPGGA," + time.toString(u"hhmmss.zzz").left(9).toLatin1() + ',' +
                            latLonText(at.latitude, 2) + (at.latitude < 0 ? ",S," : ",N,") +
                            latLonText(at.longitude, 3) + (at.longitude < 0 ? ",W," : ",E,") +
                            QByteArray::number(ggaQuality(position.solution)) + ',' +
                            formatZeroPadded(position.satellites, 2).toLatin1() + ",1.0," +
                            formatFixed(at.height, 3).toLatin1() + ",M,0.0,M,,";
    return nmeaFrame(body);
}

bool G2Internet::IsValidMountpoint(const QString& mountpoint)
{
    return !mountpoint.isEmpty() && mountpoint.size() <= kMaxMountpoint &&
           std::ranges::all_of(mountpoint, [](QChar c) { return c.unicode() > 0x20 && c.unicode() < 0x7F; });
}

bool G2Internet::IsIPAddress(QByteArrayView text)
{
    if (text.isEmpty() ||
        !std::ranges::all_of(text, [](char c) { return c == '.' || (c >= '0' && c <= '9'); }))
        return false;
    // Four fields exactly: a fifth, even an empty one after a last dot, is no IPv4 address.
    const QList<QByteArray> parts = text.toByteArray().split('.');
    if (parts.size() != 4)
        return false;
    for (int i = 0; i < 4; ++i) {
        const auto value = parseInt(parts[i]);
        if (!value || *value > 255)
            return false;
    }
    return true;
}
