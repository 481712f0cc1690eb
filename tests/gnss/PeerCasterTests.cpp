#include "gnss/internet/G2Internet.h"
#include "support/ChildProcess.h"
#include "support/Testing.h"
#include "support/simulators/PeerCaster.h"

#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

/// A free loopback port, for a program that takes its port as an argument.
quint16 freePort()
{
    QTcpServer probe;
    EXPECT_TRUE(probe.listen(QHostAddress::LocalHost));
    return probe.serverPort();
}

/// Another program's caster: what its input receives must reach our client byte for byte.
TEST(PeerCaster, ItsStreamReachesTheClientUnchanged)
{
    const QString program = QStandardPaths::findExecutable(u"str2str"_s);
    if (program.isEmpty())
        GTEST_SKIP() << "rtklib's str2str is not installed";
    const quint16 input = freePort();
    const quint16 caster = freePort();
    ChildProcess server;
    ASSERT_TRUE(server.start(
        program,
        {u"-in"_s, u"tcpsvr://:%1"_s.arg(input), u"-out"_s, u"ntripc://rover:s3cret@:%1/PEER"_s.arg(caster)},
        {}, ChildProcess::Output::Discarded));

    std::mutex mutex;
    QByteArray received;
    G2Internet link; // after what its thread writes into, so that it ends first
    link.setSink([&](QByteArrayView bytes) {
        std::lock_guard lock(mutex);
        received += bytes;
    });
    const InternetSource source{.address = u"127.0.0.1"_s,
                                .port = caster,
                                .mountpoint = u"PEER"_s,
                                .user = u"rover"_s,
                                .password = u"s3cret"_s};
    QString error;
    ASSERT_TRUE(eventually([&] { return link.Connect(InternetLink::NtripClient, source, &error); }))
        << error.toStdString();

    QTcpSocket feed;
    feed.connectToHost(u"127.0.0.1"_s, input);
    ASSERT_TRUE(feed.waitForConnected(5000));
    QByteArray sent;
    for (int i = 0; i < 256; ++i)
        sent += char(i);
    sent = sent.repeated(8);
    // str2str passes on what arrives once its client is registered; keep feeding until it flows.
    ASSERT_TRUE(eventually([&] {
        feed.write(sent);
        feed.waitForBytesWritten(100);
        std::lock_guard lock(mutex);
        return received.size() >= sent.size();
    }));
    link.Disconnect();
    EXPECT_TRUE(PeerCaster::carries(received, sent));

    G2Internet refused;
    EXPECT_FALSE(refused.Connect(InternetLink::NtripClient,
                                 {.address = u"127.0.0.1"_s,
                                  .port = caster,
                                  .mountpoint = u"PEER"_s,
                                  .user = u"rover"_s,
                                  .password = u"wrong"_s},
                                 &error));
    EXPECT_THAT(error.toStdString(), testing::HasSubstr("refused"));
    server.kill();
}

} // namespace
