/*
 * Runs the instrument link against scripted peers on a serial port and a TCP socket, and against
 * recordings played from a file, then checks how work and data pass between threads. In the link
 * tests, messages go through the consumer callback into a list, from which they are taken oldest
 * first, so the order of the checks is also the expected order of arrival. A fake clock stands in
 * for long waits. The hand-over tests use plain, unlocked memory on purpose, so that posting or
 * joining is what orders the accesses.
 */
#include "instrument/link/CGPSSerial.h"
#include "instrument/link/CommandSocket.h"
#include "instrument/link/NmeaRecording.h"
#include "instrument/link/PortTable.h"
#include "platform/base/Paths.h"
#include "platform/base/ThreadHandover.h"
#include "support/FakeClock.h"
#include "support/ScriptedPeer.h"
#include "support/Testing.h"

#include <future>

namespace {

using Kind = LinkMessage::Kind;
using OpenResult = CGPSSerial::OpenResult;

class Link : public testing::Test {
protected:
    Link()
    {
        // Port 2 now leads to the peer's device, which is why the tests open that number.
        EXPECT_TRUE(succeeded(PortTable::assign(2, peer.devicePath())));
        // Off by default here, so that a test which moves the clock far ahead gets no silence
        // notices among its messages.
        link.setInactivityCheck(false);
        link.setConsumerWindow(&window, [this](const LinkMessage& message) { messages.append(message); });
    }

    // Takes the oldest message off the list, waiting for one if need be. A wrong start is recorded
    // as a failure here, while a wrong kind or no message at all gives false, so callers must
    // check the result.
    [[nodiscard]] bool receives(const QByteArray& start, Kind kind = Kind::Data)
    {
        if (!eventually([this] { return !messages.isEmpty(); }))
            return false;
        const LinkMessage message = messages.takeFirst();
        EXPECT_EQ(message.bytes.left(start.size()), start);
        return message.kind == kind;
    }

    FakeClock clock;
    ScriptedPeer peer;
    QObject window;
    QList<LinkMessage> messages;
    // Declared last and so destroyed first: the callback writes to messages, which must outlive
    // the link.
    CGPSSerial link;
};

TEST_F(Link, CarriesBytesBothWaysAndSurvivesAPulledCable)
{
    EXPECT_FALSE(link.Write("early"));
    EXPECT_EQ(link.Open({.Port = PortTable::kBuiltInInstrumentPort}), OpenResult::Busy);
    ASSERT_EQ(link.Open({.Port = 2, .Baud = 1200, .DataBits = 7, .Parity = kEvenParity}), OpenResult::Done);
    EXPECT_FALSE(link.OpenPlayback(PortTable::filePath()));
    link.SetBreak(true);
    link.SetBreak(false);

    // The explicit size keeps the NUL and the b; without it the array would end after the a.
    const QByteArray withNul("a\0b", 3);
    peer.on(withNul, "COM_DEAD\r\n");
    // The reply is longer than a chunk, so the link has to join the pieces into one message.
    peer.setChunkSize(3);
    EXPECT_TRUE(link.Write(withNul));
    EXPECT_TRUE(receives("COM_DEAD", Kind::Data)) << "a peer cannot forge a notice";

    peer.hangUp();
    EXPECT_TRUE(receives("COM_DEAD", Kind::Dead));
    EXPECT_FALSE(link.IsOpen());

    peer.plugIn();
    ASSERT_EQ(link.Open({.Port = 2}), OpenResult::Done);
    // Closing straight after the write must not lose the bytes still on their way; the peer has to
    // see them all.
    link.Write("last words");
    link.Close();
    EXPECT_TRUE(peer.waitFor("last words"));
}

TEST_F(Link, ReportsSilenceAndAClosedSocket)
{
    ScriptedPeer server(ScriptedPeer::Transport::Tcp);
    link.setInactivityCheck(true);
    link.setInactivityInterval(400s);
    ASSERT_TRUE(link.OpenSocket(u"127.0.0.1"_s, server.port()));
    clock.advance(400s);
    // Only the start is compared, so "COM_INACTIVE 4" fits a count of 400 and the "8" below one of
    // 800: the silence adds up over the intervals.
    EXPECT_TRUE(receives("COM_INACTIVE 4", Kind::Inactive));
    clock.advance(400s);
    EXPECT_TRUE(receives("COM_INACTIVE 8", Kind::Inactive));
    // Bytes that never make a message still show that the peer is there.
    server.send(QByteArray(MessageFramer::kFrameLimit, 'x'));
    EXPECT_TRUE(receives("COM_OVERRUN_MESSAGE", Kind::Overrun));
    clock.advance(400s);
    // 400 again and not 1200, since the overrun bytes began a new count.
    EXPECT_TRUE(receives("COM_INACTIVE 400", Kind::Inactive));

    // What arrived before the hang-up must be delivered ahead of the notice that the link is dead.
    server.send("bye\r");
    server.hangUp();
    EXPECT_TRUE(receives("bye"));
    EXPECT_TRUE(receives("COM_DEAD", Kind::Dead));
}

TEST_F(Link, TraceShowsTheTrafficButNoSecret)
{
    const QString path = Paths::dataFile(u"Trace.txt"_s);
    // The switch is static and outlives this link, so the test turns it off again when the traffic
    // is done.
    CGPSSerial::setTracing(true);
    link.SetTraceFile(path, u"Model 1"_s);
    link.addSecret("hunter2");
    // This mode keeps the control byte and the CR in the message, so both can be looked for below.
    link.SetMessageMode(FramingMode::Line);
    // Baud, data bits and stop bits are left at their defaults, which the trace's first line must
    // show as 9600, 8 and 1.
    ASSERT_EQ(link.Open({.Port = 2, .Parity = kOddParity}), OpenResult::Done);
    peer.on("\r\n", "\x06ok\r");
    clock.advance(150s);
    link.Write("login hunter2\r\n");
    ASSERT_TRUE(receives("\x06ok"));
    CGPSSerial::setTracing(false);
    link.TraceBytes("unseen");

    // The pattern must match the whole file, so the bytes traced after the switch-off would make
    // it fail. The secret of seven characters appears as four asterisks. After 150 s the first
    // time column starts with 001, as in 00150.00, while the second reads 100.00.
    EXPECT_THAT(readFile(path)->toStdString(),
                testing::MatchesRegex(R"(\*\* TRACE STARTED [-0-9]{10} [0-9:]{5} \*\* COM2-9600-8-O-1 \*\* )"
                                      R"(Tessaly v [0-9.]+ \([-0-9]{10}\) \*\* Model 1 \*\*.)"
                                      R"(TX:001[0-9.]{5}:100.00:login \*{4}\[0x0D]\[0x0A].)"
                                      R"(RX:001[0-9.]{5}:[0-9.]{5}:\[0x06]ok\[0x0D].)"));
}

TEST_F(Link, PlaysEveryLineOfARecordingAtItsOwnPace)
{
    // The first line comes before any time and is not played.
    QByteArray recording = "$GPGGA,dropped\r\n$GPZDA,235959.98,1\r\n";
    for (int line = 0; line < 30; ++line)
        recording += "$GPGSV," + QByteArray::number(line) + "\r\n";
    recording += "$GNZDA,000000.03,2\r\n$GNGGA,last";
    // The epoch runs over midnight: from 23:59:59.98 to 00:00:00.03 is 0.05 s, not a negative
    // time.
    EXPECT_EQ(splitRecording(recording).front().duration, 50ms);

    const QString path = Paths::dataFile(u"track.nmea"_s);
    ASSERT_TRUE(succeeded(replaceFile(path, recording)));
    ASSERT_TRUE(link.OpenPlayback(path));
    // 33 messages: the first time, 30 GSV lines, the second time and the last line, which counts
    // although it has no line end. Line n of the GSV lines is thus at index n + 1.
    ASSERT_TRUE(eventually([this] { return messages.size() >= 33; }));
    EXPECT_EQ(messages[30].bytes, "$GPGSV,29");
    EXPECT_EQ(messages[32].bytes, "$GNGGA,last");
    link.Close();

    // A recording without any time still opens, and closing it must end the playback state.
    ASSERT_TRUE(succeeded(replaceFile(path, "$GPGGA,no time\r\n")));
    EXPECT_TRUE(link.OpenPlayback(path));
    link.Close();
    EXPECT_FALSE(link.isPlayingBack());
}

// Epochs ten minutes apart: a clock moved on by twenty minutes plays the two that it passed over at once.
TEST_F(Link, ARecordingKeepsThePacesOfAClockMovedAhead)
{
    const QString path = Paths::dataFile(u"slow.nmea"_s);
    ASSERT_TRUE(succeeded(replaceFile(path, "$GPZDA,000000.00,1\r\n$GPGGA,1\r\n$GPZDA,001000.00,2\r\n$GPGGA,"
                                            "2\r\n$GPZDA,002000.00,3\r\n$GPGGA,3")));
    ASSERT_TRUE(link.OpenPlayback(path));
    // Each epoch holds two lines, so the first gives 2 messages and all three give 6.
    ASSERT_TRUE(eventually([this] { return messages.size() >= 2; }));
    EXPECT_EQ(messages.size(), 2u) << "the next epoch is ten minutes away";
    clock.advance(20min);
    ASSERT_TRUE(eventually([this] { return messages.size() >= 6; })) << "in no more than a few moments";
    EXPECT_EQ(messages[5].bytes, "$GPGGA,3");
    link.Close();
}

TEST_F(Link, TheCommandSocketReachesTheInternalModule)
{
    const ScriptedPeer module(ScriptedPeer::Transport::Tcp);
    CommandSocket socket;
    EXPECT_FALSE(socket.SendSocket("early"));
    ASSERT_TRUE(socket.ConnectSocket(CommandSocket::internalModuleAddress(), module.port()));
    EXPECT_TRUE(socket.SendSocket("power on"));
    // As with the serial link, closing right after sending must not cut off the command.
    socket.CloseSocket();
    EXPECT_TRUE(module.waitFor("power on"));
    EXPECT_TRUE(CommandSocket::ProbeInternalModule(module.port()));
    EXPECT_FALSE(CommandSocket::ProbeInternalModule(1));
}

TEST_F(Link, RefusesABluetoothAddressThatIsNotHexadecimal)
{
    EXPECT_EQ(link.OpenBluetooth({.BluetoothAddress = u"rover"_s}), CGPSSerial::BluetoothResult::BadAddress);
}

/// A thread with an event loop and an object that lives on it.
class Receiver {
public:
    Receiver()
    {
        // The object moves before the thread starts; from then on its tasks run in that thread's
        // event loop.
        object.moveToThread(&thread);
        thread.start();
    }
    ~Receiver()
    {
        // The thread must have ended before the members are destroyed, as destroying a running
        // QThread aborts the program.
        thread.quit();
        thread.wait();
    }
    Q_DISABLE_COPY_MOVE(Receiver)

    QThread thread;
    QObject object;
};

// A global, so that the sanitizer's report can name it; the race test looks for this name.
int g_writtenAfterThePost = 0;

TEST(Handover, APostedTaskRunsOnItsReceiversThreadInOrderAndSeesWhatCameBefore)
{
    Receiver receiver;
    // Plain memory: only the hand-over orders it, which the thread sanitizer must see.
    std::vector<int> written = {1, 2, 3};
    std::vector<int> seen;
    std::promise<QThread*> ranOn;
    postTask(&receiver.object, [&] { seen = written; });
    // The 4 lands after 1, 2, 3 only if this task runs second; had it run first, the copy would
    // have overwritten it.
    postTask(&receiver.object, [&] {
        seen.push_back(4);
        ranOn.set_value(QThread::currentThread());
    });
    // Waiting here also keeps the locals, which both tasks hold by reference, alive until the
    // tasks are done.
    EXPECT_EQ(ranOn.get_future().get(), &receiver.thread);
    EXPECT_THAT(seen, testing::ElementsAre(1, 2, 3, 4));
}

TEST(Handover, AllThatAJoinedThreadDidComesBeforeTheJoin)
{
    std::vector<int> written;
    const std::unique_ptr<QThread> thread = createThread([&] { written = {5, 6}; });
    thread->start();
    // No promise or lock is used, so the join alone makes it valid to read the vector afterwards.
    ASSERT_TRUE(joinThread(*thread));
    EXPECT_THAT(written, testing::ElementsAre(5, 6));
}

TEST(Handover, WhatThePosterDoesAfterThePostStillRaces)
{
    if (!kThreadSanitizer)
        GTEST_SKIP() << "only the thread sanitizer tells a race";
    // Passes when the race is reported, which shows that the sanitizer would also catch a missing
    // hand-over in the tests above.
    EXPECT_TRUE(reportsRaceOn(u"Handover.DISABLED_WritesAfterThePost"_s, "g_writtenAfterThePost"));
}

/// Run by the test above in a process of its own.
TEST(Handover, DISABLED_WritesAfterThePost)
{
    Receiver receiver;
    std::promise<int> seen;
    postTask(&receiver.object, [&] { seen.set_value(g_writtenAfterThePost); });
    // Nothing orders this write against the read in the task, so the task may see 0 or 1; the
    // value is not checked.
    g_writtenAfterThePost = 1;
    // The promise and the receiver must live until the task has run.
    seen.get_future().wait();
}

} // namespace
