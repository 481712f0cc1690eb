/*
 * Runs str2str as a child process between two loopback ports: openFeed() connects to the one it
 * listens on for input, and clients connect to the other. The ports are chosen in start(), so
 * port() is 0 and there is nothing to feed before it.
 */
#include "support/simulators/PeerCaster.h"

#include <QStandardPaths>
#include <QTcpServer>

namespace {

quint16 freePort()
{
    // Listening without a port number lets the system pick one. The probe closes on return, which
    // frees the port for the child process; 0 stands for failure.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost))
        return 0;
    return probe.serverPort();
}

} // namespace

PeerCaster::PeerCaster() : m_program(QStandardPaths::findExecutable(QStringLiteral("str2str"))) {}

PeerCaster::~PeerCaster()
{
    m_feed.abort();
    m_server.kill();
}

bool PeerCaster::start()
{
    if (!installed())
        return false;
    m_inputPort = freePort();
    m_casterPort = freePort();
    if (m_inputPort == 0 || m_casterPort == 0)
        return false;
    const QString output = QStringLiteral("ntripc://%1:%2@:%3/%4")
                               .arg(QString::fromUtf16(kUser), QString::fromUtf16(kPassword))
                               .arg(m_casterPort)
                               .arg(QString::fromUtf16(kMountpoint));
    return m_server.start(m_program,
                          {QStringLiteral("-in"), QStringLiteral("tcpsvr://:%1").arg(m_inputPort),
                           QStringLiteral("-out"), output},
                          {}, ChildProcess::Output::Discarded);
}

bool PeerCaster::openFeed()
{
    m_feed.connectToHost(QStringLiteral("127.0.0.1"), m_inputPort);
    return m_feed.waitForConnected(5000);
}

void PeerCaster::feed(const QByteArray& bytes, bool varied)
{
    if (!varied) {
        m_feed.write(bytes);
    } else {
        int size = 1;
        // The position moves on by the size just written before the next size is worked out: 1, 4,
        // 13, 40, 121, 364, 1093, then 3279 % 1777 + 1 = 1503. The last write is cut to what is
        // left.
        for (qsizetype at = 0; at < bytes.size(); at += size, size = size * 3 % 1777 + 1)
            m_feed.write(bytes.mid(at, size));
    }
    m_feed.waitForBytesWritten(100);
}

QByteArray PeerCaster::pattern(int times)
{
    QByteArray values;
    for (int i = 0; i < 256; ++i)
        values += char(i);
    return values.repeated(times);
}

testing::AssertionResult PeerCaster::carries(const QByteArray& received, const QByteArray& sent)
{
    const qsizetype start = received.indexOf(sent.left(256));
    if (start < 0)
        return testing::AssertionFailure()
               << "the start of what was sent is not in the " << received.size() << " bytes received";
    // mid() stops at the end of what was received, so a stream that breaks off early differs here
    // as well, while bytes after the end of `sent` are ignored.
    if (received.mid(start, sent.size()) != sent)
        return testing::AssertionFailure()
               << "the " << received.size() - start
               << " bytes received from the start of what was sent differ from the " << sent.size()
               << " sent";
    return testing::AssertionSuccess();
}
