/*
 * Drives an NTRIP link against a simulated caster on the local host, both as a client that
 * receives a stream and as a server that uploads a base's corrections. The fixture holds the
 * caster, the link and the buffer that the link's sink fills under a mutex. Tests switch the
 * caster's behaviour between steps to provoke refusals, silence and hang-ups. The link works on a
 * thread of its own, so its effects are awaited with `eventually` before they are compared. Tests
 * that upload from a receiver's port call serveFrom before Connect, since the link is told there
 * which port to read.
 */
#include "gnss/internet/G2Internet.h"
#include "instrument/link/PortTable.h"
#include "support/FakeClock.h"
#include "support/ScriptedPeer.h"
#include "support/Testing.h"
#include "support/simulators/SimulatedCaster.h"

#include <QElapsedTimer>
#include <QTcpServer>

#include <thread>

namespace {

class Caster : public testing::Test {
protected:
    Caster()
    {
        // The streams carry different texts, so the bytes received tell which one was delivered.
        // Their lengths, 10 for "near-bytes" and 9 for "far-bytes", are the units of the sizes
        // that the tests wait for.
        caster.addStream("NEAR", "near-bytes");
        caster.addStream("FAR", "far-bytes", "CMR+");
        caster.addStream("NET", "net-bytes", "RTCM 3.3", 1);
        caster.setCredentials("rover", "s3cret");
        // Short limits, so that time-outs and reconnections happen while a test waits for them.
        link.setTiming({.connect = 500ms, .stall = 300ms, .ggaInterval = 1s, .reconnectPause = 50ms});
        link.setSink([this](QByteArrayView bytes) {
            std::lock_guard lock(mutex);
            received += bytes;
        });
    }

    // The default password is the rover's. Server tests pass theirs explicitly, because uploads to
    // "BASE" are checked against the server password instead.
    InternetSource source(const QString& mountpoint, const QString& password = u"s3cret"_s) const
    {
        return {.address = u"127.0.0.1"_s,
                .port = caster.port(),
                .mountpoint = mountpoint,
                .user = u"rover"_s,
                .password = password};
    }

    // Returns a copy taken under the lock, so a test can examine it while the link's thread goes
    // on appending.
    QByteArray bytes() const
    {
        std::lock_guard lock(mutex);
        return received;
    }

    /// A server for the mount point "BASE" (password "upload") whose base receiver puts its corrections out
    /// on `receiver`, the controller's port kOutputPort.
    void serveFrom(ScriptedPeer& receiver)
    {
        // A failed ASSERT leaves only this function, not the test that called it; callers
        // therefore wrap the call in ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(succeeded(PortTable::assign(kOutputPort, receiver.devicePath())));
        caster.setServerPassword("upload");
        link.SetOutputPort(kOutputSetting);
    }

    static constexpr int kOutputPort = 9;
    // Tests also open this setting themselves, to hold the port against the link or to show that
    // the link has let go of it.
    const COMSetting kOutputSetting{.Port = kOutputPort, .Baud = 38400};

    // The link's thread writes into `received` until the link is gone, so the link is declared last.
    mutable std::mutex mutex;
    QByteArray received;
    SimulatedCaster caster;
    G2Internet link;
};

TEST_F(Caster, ListsItsStreamsAndDeliversTheChosenOne)
{
    G2DataNTRIPSourcetable table;
    QString error;
    ASSERT_TRUE(G2Internet::FetchSourceTable(u"127.0.0.1"_s, caster.port(), table, &error))
        << error.toStdString();
    ASSERT_EQ(table.GetCount(), 3);
    // FAR was added second but is expected first: the table does not keep the order in which the
    // caster got its streams.
    EXPECT_EQ(table.GetAt(0)->mountpoint, u"FAR"_s);
    EXPECT_EQ(table.GetAt(0)->formatCode, 8);
    EXPECT_EQ(table.GetAt(2)->nmea, 1);

    ASSERT_TRUE(link.Connect(InternetLink::NtripClient, source(u"FAR"_s), &error)) << error.toStdString();
    // Three copies of the nine-byte text show that the stream starts at its first byte and
    // continues without a gap. More may have come by then, hence left(27) below.
    EXPECT_TRUE(eventually([&] { return bytes().size() >= 3 * 9; }));
    EXPECT_EQ(bytes().left(27), "far-bytesfar-bytesfar-bytes");
    EXPECT_EQ(caster.requests().back(), "GET /FAR HTTP/1.0");
}

TEST_F(Caster, ACasterThatAnswersWithHttpHeadersPassesOnlyItsStream)
{
    caster.setBehaviour(SimulatedCaster::Behaviour::Http);
    QString error;
    ASSERT_TRUE(link.Connect(InternetLink::NtripClient, source(u"FAR"_s), &error)) << error.toStdString();
    EXPECT_TRUE(eventually([&] { return bytes().size() >= 2 * 9; }));
    EXPECT_EQ(bytes().left(18), "far-bytesfar-bytes") << "no header reaches the receiver";
}

TEST_F(Caster, AListOfMountPointsThatDoesNotComeSaysWhyWithoutHangingTheScreen)
{
    const struct {
        SimulatedCaster::Behaviour behaviour;
        const char* message;
    } cases[] = {
        {SimulatedCaster::Behaviour::Refuse, "did not answer in time"},
        {SimulatedCaster::Behaviour::Stall, "did not answer in time"},
        {SimulatedCaster::Behaviour::Garbage, "is not NTRIP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        caster.setBehaviour(c.behaviour);
        // A new table for each case, so that the count of zero below cannot hide entries from an
        // earlier one.
        G2DataNTRIPSourcetable table;
        QString error;
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(G2Internet::FetchSourceTable(u"127.0.0.1"_s, caster.port(), table, &error, 1s));
        EXPECT_THAT(error.toStdString(), testing::HasSubstr(c.message));
        EXPECT_THAT(error.toStdString(), testing::HasSubstr("127.0.0.1"));
        // The call is given 1 s; the wider bound tolerates a slow machine but still catches a wait
        // far beyond the limit.
        EXPECT_LT(timer.elapsed(), 5000);
        EXPECT_EQ(table.GetCount(), 0);
    }
    // Nobody listens on the port: the caster cannot be reached.
    const quint16 closed = [] {
        // The system picks a free port, and the server's destructor closes it when the lambda
        // returns, which leaves a number that was valid a moment ago. EXPECT is used since ASSERT
        // cannot stand in a function that returns a value.
        QTcpServer server;
        EXPECT_TRUE(server.listen(QHostAddress::LocalHost));
        return server.serverPort();
    }();
    G2DataNTRIPSourcetable table;
    QString error;
    EXPECT_FALSE(G2Internet::FetchSourceTable(u"127.0.0.1"_s, closed, table, &error, 1s));
    EXPECT_THAT(error.toStdString(), testing::HasSubstr("cannot be reached"));
}

TEST_F(Caster, RefusalsAndNonsenseEndInAMessageWithoutHangingTheScreen)
{
    struct Case {
        SimulatedCaster::Behaviour behaviour;
        QString mountpoint;
        QString password;
        const char* message;
    } cases[] = {
        {SimulatedCaster::Behaviour::Normal, u"NEAR"_s, u"wrong"_s, "refused the user name or password"},
        {SimulatedCaster::Behaviour::Normal, u"NOWHERE"_s, u"s3cret"_s, "has no mount point NOWHERE"},
        {SimulatedCaster::Behaviour::Refuse, u"NEAR"_s, u"s3cret"_s, "did not answer"},
        {SimulatedCaster::Behaviour::Stall, u"NEAR"_s, u"s3cret"_s, "did not answer"},
        {SimulatedCaster::Behaviour::Garbage, u"NEAR"_s, u"s3cret"_s, "is not NTRIP"},
        {SimulatedCaster::Behaviour::Normal, u"NE AR"_s, u"s3cret"_s, "at most 99 characters"},
    };
    // One link goes through all the cases, so each failure must also leave it fit for the next
    // attempt.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        caster.setBehaviour(c.behaviour);
        QString error;
        QElapsedTimer timer;
        timer.start();
        EXPECT_FALSE(link.Connect(InternetLink::NtripClient, source(c.mountpoint, c.password), &error));
        EXPECT_THAT(error.toStdString(), testing::HasSubstr(c.message));
        EXPECT_LT(timer.elapsed(), 5000);
        EXPECT_FALSE(link.IsOpen());
    }
    EXPECT_TRUE(bytes().isEmpty());
}

TEST_F(Caster, AStalledStreamIsReportedAndConnectedAgain)
{
    ASSERT_TRUE(link.Connect(InternetLink::NtripClient, source(u"NEAR"_s)));
    // Data must flow first, so that what follows is a stream that falls silent and not one that
    // never began.
    ASSERT_TRUE(eventually([&] { return !bytes().isEmpty(); }));
    caster.setBehaviour(SimulatedCaster::Behaviour::Silent);
    ASSERT_TRUE(eventually([&] { return link.status().startsWith(u"No corrections"); }));
    // The first connection counts too, so three means that the link has tried again at least
    // twice.
    ASSERT_TRUE(eventually([&] { return caster.connections() >= 3; })) << "it connects again";
    EXPECT_THAT(link.status().toStdString(), testing::StartsWith("No corrections"))
        << "a stream that is still silent after connecting again is still reported";
    caster.setBehaviour(SimulatedCaster::Behaviour::Normal);
    const qsizetype before = bytes().size();
    EXPECT_TRUE(eventually([&] { return bytes().size() > before && link.IsOpen(); }));
    EXPECT_TRUE(eventually([&] { return link.status() == u"Receiving corrections"; }));

    caster.dropClient();
    const qsizetype afterDrop = bytes().size();
    // Asks for more than two further copies of "near-bytes", so that one late piece does not pass
    // for a new connection.
    EXPECT_TRUE(eventually([&] { return bytes().size() > afterDrop + 20; })) << "a dropped client comes back";
}

TEST_F(Caster, AServerUploadsWhatTheBaseSends)
{
    caster.setServerPassword("upload");
    QString error;
    EXPECT_FALSE(link.Connect(InternetLink::NtripServer, source(u"BASE"_s, u"nope"_s), &error));
    EXPECT_THAT(error.toStdString(), testing::HasSubstr("refused the user name or password"));
    ASSERT_TRUE(link.Connect(InternetLink::NtripServer, source(u"BASE"_s, u"upload"_s), &error))
        << error.toStdString();
    // The length is given because the zero byte would otherwise end the text after \xD3.
    link.sendToCaster(QByteArray("\xD3\x00\x01\x02", 4));
    link.sendToCaster("more");
    EXPECT_TRUE(eventually([&] { return caster.uploaded("BASE") == QByteArray("\xD3\x00\x01\x02more", 8); }));
}

/// Every byte value, CR, LF, XON and XOFF among them, in an order that shows a lost or repeated chunk.
QByteArray baseOutput(int size)
{
    QByteArray bytes;
    // As 7 is odd, 256 successive steps give each byte value once. The term i / 256 shifts the
    // next block by one: index 0 gives 0, but index 256 gives 1793 & 0xFF = 1, so a block that is
    // repeated or dropped changes the result.
    for (int i = 0; i < size; ++i)
        bytes += char((i * 7 + i / 256) & 0xFF);
    return bytes;
}

TEST_F(Caster, AServerUploadsTheBasesOutputPortWholeAndInOrderUntilPausedOrEnded)
{
    ScriptedPeer receiver;
    ASSERT_NO_FATAL_FAILURE(serveFrom(receiver));
    QString error;
    ASSERT_TRUE(link.Connect(InternetLink::NtripServer, source(u"BASE"_s, u"upload"_s), &error))
        << error.toStdString();
    EXPECT_EQ(link.status(), u"Sending corrections"_s);

    const QByteArray stream = baseOutput(6000);
    receiver.setChunkSize(97);
    receiver.send(stream);
    // Waits for at least the full size, so that surplus bytes end the wait as well and show up in
    // the comparison.
    ASSERT_TRUE(eventually([&] { return caster.uploaded("BASE").size() >= stream.size(); }));
    EXPECT_EQ(caster.uploaded("BASE"), stream);

    QElapsedTimer pausing;
    pausing.start();
    link.SetPaused(true);
    EXPECT_GE(pausing.elapsed(), 500) << "pausing an open link waits for a write under way";
    receiver.setChunkSize(0);
    receiver.send("while the receiver takes commands");
    // Gives the bytes time to arrive during the pause. If it ended sooner, they could be read
    // afterwards and be uploaded.
    std::this_thread::sleep_for(300ms);
    link.SetPaused(false);
    receiver.send("after");
    // "after" was sent last, so once it has arrived, bytes uploaded from the pause would stand
    // before it.
    ASSERT_TRUE(eventually([&] { return caster.uploaded("BASE").endsWith("after"); }));
    EXPECT_EQ(caster.uploaded("BASE"), stream + "after") << "nothing of the pause is uploaded";

    link.Disconnect();
    EXPECT_FALSE(link.IsOpen());
    pausing.restart();
    link.SetPaused(true);
    link.SetPaused(false);
    EXPECT_LT(pausing.elapsed(), 400) << "a closed link has nothing under way";
    CGPSSerial other;
    EXPECT_EQ(other.Open(kOutputSetting), CGPSSerial::OpenResult::Done)
        << "the output port is closed with the link";
    other.Close();
    receiver.send("after the end");
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(caster.uploaded("BASE"), stream + "after");
}

TEST_F(Caster, AServerFailsToConnectWithoutItsOutputPortOrTheCastersConsent)
{
    ScriptedPeer receiver;
    ASSERT_NO_FATAL_FAILURE(serveFrom(receiver));
    QString error;

    // serveFrom assigned port 9 only. That the caster then counts no connection shows that the
    // port is opened before the caster is contacted.
    link.SetOutputPort({.Port = 43, .Baud = 38400});
    EXPECT_FALSE(link.Connect(InternetLink::NtripServer, source(u"BASE"_s, u"upload"_s), &error));
    EXPECT_THAT(error.toStdString(), testing::HasSubstr("cannot be opened"));
    EXPECT_EQ(caster.connections(), 0) << "no caster is asked without the corrections to send it";
    EXPECT_FALSE(link.IsOpen());

    CGPSSerial busy;
    ASSERT_EQ(busy.Open(kOutputSetting), CGPSSerial::OpenResult::Done);
    // Back to the good port, so that only the hold by `busy` can make the next attempt fail.
    link.SetOutputPort(kOutputSetting);
    EXPECT_FALSE(link.Connect(InternetLink::NtripServer, source(u"BASE"_s, u"upload"_s), &error))
        << "a port that another holds";
    // Must come before the next attempt, which is meant to fail for its password and not for an
    // occupied port.
    busy.Close();

    EXPECT_FALSE(link.Connect(InternetLink::NtripServer, source(u"BASE"_s, u"nope"_s), &error));
    EXPECT_THAT(error.toStdString(), testing::HasSubstr("refused the user name or password"));
    EXPECT_EQ(busy.Open(kOutputSetting), CGPSSerial::OpenResult::Done)
        << "a refused request leaves the output port free";
}

TEST_F(Caster, AServerWhoseCasterHangsUpSaysSoAndGoesOnUploadingWhenBack)
{
    ScriptedPeer receiver;
    ASSERT_NO_FATAL_FAILURE(serveFrom(receiver));
    // A longer pause than the fixture's 50 ms keeps the "Connection lost" status up long enough to
    // be seen.
    link.setTiming({.connect = 500ms, .stall = 300ms, .ggaInterval = 1s, .reconnectPause = 400ms});
    ASSERT_TRUE(link.Connect(InternetLink::NtripServer, source(u"BASE"_s, u"upload"_s)));
    receiver.send("first");
    ASSERT_TRUE(eventually([&] { return caster.uploaded("BASE") == "first"; }));

    // Set before the client is dropped; otherwise the link could be connected again before "lost"
    // is sent.
    caster.setBehaviour(SimulatedCaster::Behaviour::Refuse);
    caster.dropClient();
    ASSERT_TRUE(eventually([&] { return link.status() == u"Connection lost; connecting again..."_s; }));
    EXPECT_FALSE(link.IsOpen());
    receiver.send("lost");
    std::this_thread::sleep_for(200ms);
    caster.setBehaviour(SimulatedCaster::Behaviour::Normal);
    // "second" may only be sent once the link is open, or it could be discarded like "lost".
    ASSERT_TRUE(eventually([&] { return link.IsOpen(); }));
    EXPECT_TRUE(eventually([&] { return link.status() == u"Sending corrections"_s; }));
    receiver.send("second");
    ASSERT_TRUE(eventually([&] { return caster.uploaded("BASE").endsWith("second"); }));
    EXPECT_EQ(caster.uploaded("BASE"), "firstsecond") << "what came while the caster was away is not kept";
}

TEST_F(Caster, TheScreensReadTheStatusWhileTheLinkStartsAndEnds)
{
    std::atomic<bool> done = false;
    QSet<QString> seen;
    // Reads the status and sends without pause while the main thread connects and disconnects.
    // Only this thread touches `seen` until it is joined, so the set needs no lock.
    std::thread screen([&] {
        while (!done) {
            seen.insert(link.status());
            link.sendToCaster("x");
        }
    });
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        QString error;
        ASSERT_TRUE(link.Connect(InternetLink::NtripClient, source(u"NEAR"_s), &error))
            << error.toStdString();
        EXPECT_TRUE(link.IsOpen()) << "a link that has connected says so at once";
        EXPECT_FALSE(link.Connect(InternetLink::NtripClient, source(u"NEAR"_s, u"wrong"_s)));
        link.Disconnect();
    }
    // Has to precede join, since the loop ends only on this flag.
    done = true;
    screen.join();
    // An empty status and "Receiving corrections" are the two texts allowed; whatever remains is a
    // status that should not have been visible, and the failure message lists it.
    seen.remove(QString());
    seen.remove(u"Receiving corrections"_s);
    EXPECT_TRUE(seen.isEmpty()) << seen.values().join(u", "_s).toStdString();
}

} // namespace
