/*
 * Exercises the behaviour that G2Base gives its drivers: commands and their replies, held writes,
 * logging, relayed corrections, epochs, settings and cancelled tasks. The drivers here override
 * the virtual methods with tiny bodies and talk through a real port path to a ScriptedPeer, which
 * plays the receiver. A test scripts the peer's answers, connects, and then checks the bytes the
 * peer received or the data the driver published. ParseMessage runs apart from the test's thread,
 * so values shared between the two are atomics, are handed over by epochReady, or race on purpose.
 * FakeClock decides when a wait for a reply runs out, which lets long timeouts be tested quickly.
 */
#include "gnss/base/G2Base.h"
#include "gnss/drivers/G2Nmea.h"
#include "instrument/link/PortTable.h"
#include "platform/base/ThreadHandover.h"
#include "support/FakeClock.h"
#include "support/FakeJournal.h"
#include "support/ScriptedPeer.h"
#include "support/Testing.h"
#include "support/ui/ScreenDriver.h"
#include "ui/dialogs/CWaitDlg.h"

#include <QElapsedTimer>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

constexpr int kPort = 8;

/// A receiver that answers its commands with "OK,<command>" or "ERR,<command>".
class EchoDriver : public G2Base {
public:
    using G2Base::G2Base;

    bool Open() override
    {
        // Messages are cut at "\r\n" and reach ParseMessage without it: the line "$POS,7\r\n"
        // arrives as "$POS,7". The replies are matched by their ending, so a terminator left on
        // would make each comparison fail.
        port().SetMessageMode(FramingMode::PrintableLine);
        port().SetTerminators("\r\n");
        return true;
    }
    bool Configure() override { return true; }
    bool StartRoverLink(LinkOperation) override { return startRelay(); }
    bool StopLink() override
    {
        stopCorrectionLinks();
        return true;
    }
    bool StopOutput() override
    {
        ++stops;
        return true;
    }
    bool StartRawLogging(const QByteArray& file, int, int) override
    {
        logging = file;
        // An empty name stands for a receiver that refuses to record; the logging test relies on
        // this for its failed start.
        return !file.isEmpty();
    }
    bool StopRawLogging() override
    {
        logging.clear();
        return true;
    }
    bool GetLoggingStatus(QString& file) override
    {
        ++statusQueries;
        file = QString::fromLatin1(logging);
        return true;
    }
    bool ParseMessage(const QByteArray& message, CommandResult& result) override
    {
        // The command is trimmed because it may still carry its "\r\n", which the message has
        // lost. With "$JASC" pending, "OK,$JASC" passes and "ERR,$JASC" fails.
        const QByteArray pending = pendingCommand().trimmed();
        // Without the check for an empty command, the comparison would be with a lone comma, and a
        // stray line ending in one would count as a reply. False tells the caller that the message
        // was not an answer.
        if (pending.isEmpty() || !message.endsWith(',' + pending))
            return false;
        result = message.startsWith("OK") ? CommandResult::Pass : CommandResult::Fail;
        return true;
    }

    /// As a driver fills it from the receiver's reply.
    void reportModems(std::vector<G2MobileDevice> modems) { setMobileDevices(std::move(modems)); }

    int stops = 0;
    QByteArray logging;
    int statusQueries = 0;
};

// Written by the parser after UpdateData and read in an epochReady slot on the test's thread.
// Nothing orders the two accesses, and the sanitizer test looks for this name in the report, so it
// must stay a plain global.
int g_writtenAfterPublishing = 0;

/// A receiver that also streams "$POS,<n>" lines and "$COR,<station>" lines. The parser makes each "$POS"
/// an epoch of n satellites, and the receiver's information texts all n; a "$COR" names the reference
/// station.
class StreamingDriver : public EchoDriver {
public:
    using EchoDriver::EchoDriver;

    bool ParseMessage(const QByteArray& message, CommandResult& result) override
    {
        if (message.startsWith("$COR,")) {
            // Skips the five characters of "$COR,", so "$COR,0042" gives "0042". The station stays
            // in m_working, and the positions parsed after it carry it too until something clears
            // it.
            m_working.correction.stationId = QString::fromLatin1(message.mid(5));
            UpdateData(false, true);
            return true;
        }
        if (!message.startsWith("$POS,"))
            return EchoDriver::ParseMessage(message, result);
        const int n = message.mid(5).toInt();
        // One number goes into all the texts, so a reader that finds two different ones has caught
        // the parser halfway.
        for (QString& text : m_hardware.information)
            text = QString::number(n);
        m_working.position.satellites = n;
        m_working.position.solution = Solution::Autonomous;
        parsedLine = message;
        // Publishing hands the epoch to the owner's thread. What the slot may read, such as
        // parsedLine, has to be written above this call; the assignment below it is the deliberate
        // exception.
        UpdateData(true);
        if (raceAfterPublishing)
            g_writtenAfterPublishing = n;
        return true;
    }

    QByteArray parsedLine; ///< plain memory: the parser writes it before it publishes the epoch
    bool raceAfterPublishing = false;
};

/// A receiver whose "$TILT" line the parser reads the tilt limit for twice: once as it starts, and again
/// once the test lets it go on, or after half a second.
class SettingsReadingDriver : public EchoDriver {
public:
    using EchoDriver::EchoDriver;

    bool ParseMessage(const QByteArray& message, CommandResult& result) override
    {
        if (!message.startsWith("$TILT"))
            return EchoDriver::ParseMessage(message, result);
        firstRead = settings().profile.ElectronicBubble.TiltRejectValue;
        inside = true;
        // The limit prevents a deadlock. The test sets goOn after changeSettings returns, and that
        // change waits for this very message to end, so the loop may have nothing but the deadline
        // to end it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        while (!goOn && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // Equal to firstRead if the settings held still for the whole message, although a change
        // was asked for in between.
        secondRead = settings().profile.ElectronicBubble.TiltRejectValue;
        done = true;
        return true;
    }

    // The parser sets inside, done and the two readings while the test polls them, and the test
    // sets goOn while the parser polls it; hence atomics.
    std::atomic<bool> inside = false;
    std::atomic<bool> goOn = false;
    std::atomic<bool> done = false;
    std::atomic<double> firstRead = 0.0;
    std::atomic<double> secondRead = 0.0;
};

/// A receiver that must answer one command before it counts as found, and whose tasks each wait for the
/// answer to a command of their own.
class WaitingDriver : public EchoDriver {
public:
    using EchoDriver::EchoDriver;

    bool Open() override
    {
        // The framing must be set before the command goes out, or its reply could not be
        // recognised as a line.
        EchoDriver::Open();
        // The result decides whether the receiver counts as found: a refusal, a timeout or a
        // cancelled wait all make Open return false.
        return SendCommandLine("$JASC", kLongWait) == CommandResult::Pass;
    }
    bool StartRoverLink(LinkOperation) override { return waitedFor(); }
    bool StopLink() override { return waitedFor(); }
    bool GetSourceTable() override { return waitedFor(); }
    bool FormatMemory() override { return waitedFor(); }

    /// Seconds: longer than any test runs.
    static constexpr int kLongWait = 600;

private:
    // The tests script no answer to "$JWAIT", so a task that comes here stays until its wait is
    // cancelled.
    bool waitedFor() { return SendCommandLine("$JWAIT", kLongWait) == CommandResult::Pass; }
};

// Each test gets its own clock, peer and settings. The drivers are locals of the test bodies, so
// they are destroyed before the peer whose device they have open.
class DriverBase : public testing::Test {
protected:
    DriverBase()
    {
        // Maps the port number to the peer's device, so that a driver opening port 8 talks to the
        // script. This must come before a driver connects.
        EXPECT_TRUE(succeeded(PortTable::assign(kPort, peer.devicePath())));
        settings.port = {.Port = kPort, .Baud = 9600};
        settings.model = 0x00400001;
    }

    /// The corrections come from a radio on the controller's port 9, which the driver relays to the receiver.
    void relayFrom(ScriptedPeer& radio)
    {
        // The relay needs a second peer and port number, since port 8 already carries the
        // receiver. An ASSERT here leaves just this helper, which is why callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(succeeded(PortTable::assign(9, radio.devicePath())));
        settings.correctionMode = CorrectionLink::Relay;
        settings.relayPort = {.Port = 9, .Baud = 38400};
    }

    FakeClock clock;
    ScriptedPeer peer;
    G2ReceiverSettings settings;
};

TEST_F(DriverBase, TheReceiversModemChoiceIsOneEntryOfItsList)
{
    EchoDriver driver(settings);
    EXPECT_TRUE(driver.mobileDevices().empty());
    driver.reportModems({{.name = u"Internal"_s, .usable = true, .selected = true},
                         {.name = u"Cable"_s, .usable = true, .sim = true}});
    // Choosing the second entry must also clear the mark that the first one was reported with.
    driver.SelectMobileDevice(1);
    std::vector<G2MobileDevice> modems = driver.mobileDevices();
    ASSERT_EQ(modems.size(), 2U);
    EXPECT_FALSE(modems[0].selected) << "one choice at a time";
    EXPECT_TRUE(modems[1].selected);
    // The list has indexes 0 and 1, so 2 is the first one past the end and -1 lies just before the
    // start.
    driver.SelectMobileDevice(2);
    driver.SelectMobileDevice(-1);
    modems = driver.mobileDevices();
    EXPECT_TRUE(modems[1].selected) << "an index outside the list changes nothing";
}

TEST_F(DriverBase, CommandsPassFailOrTimeOutAndTryAgain)
{
    EchoDriver driver(settings);
    ASSERT_TRUE(driver.ConnectReceiver());
    peer.on("$JASC\r\n", "OK,$JASC\r\n");
    peer.on("$JBAD\r\n", "ERR,$JBAD\r\n");
    EXPECT_EQ(driver.SendCommandLine("$JASC"), CommandResult::Pass);
    EXPECT_TRUE(driver.pendingCommand().isEmpty()) << "nothing waits after the command";
    EXPECT_EQ(driver.SendCommandLine("$JBAD"), CommandResult::Fail);

    // Set after the answered commands, so that their replies are not raced by a shortened wait.
    clock.expireWaitsAfter(100ms);
    peer.clearReceived();
    EXPECT_EQ(driver.SendCommandLine("$JSILENT", 1, 3, 10), CommandResult::NoReply);
    EXPECT_EQ(peer.received(), "$JSILENT\r\n$JSILENT\r\n$JSILENT\r\n") << "three attempts";

    peer.clearReceived();
    // The last argument is the number of attempts: 3 above sent the command three times, and 0
    // here sends nothing at all.
    EXPECT_EQ(driver.SendCommandLine("$JNONE", 1, 0), CommandResult::NoReply);
    // A wait of 0 seconds still sends the command, but does not stay for the answer, so it reports
    // NoReply.
    EXPECT_EQ(driver.SendCommandLine("$JNOWAIT", 0), CommandResult::NoReply);
    // Bytes arrive in the order they were sent. Once "$JNOWAIT" is here, a "$JNONE" sent before it
    // would be here as well, so the next check cannot pass merely by looking too early.
    EXPECT_TRUE(peer.waitFor("$JNOWAIT\r\n"));
    EXPECT_FALSE(peer.received().contains("$JNONE")) << "no attempt sends nothing";
}

TEST_F(DriverBase, ACommandAskedFromWithinAnotherCommandsWaitFailsAtOnce)
{
    EchoDriver driver(settings);
    ASSERT_TRUE(driver.ConnectReceiver());
    // The receiver stays silent, so the inner ask surely comes while the outer waits.
    clock.expireWaitsAfter(300ms);
    // The wait runs this thread's events: a timer there asks again, as a screen would.
    std::optional<CommandResult> inner;
    std::optional<bool> written;
    // The timer fires when this thread next runs its events, which is inside the wait of "$JOUTER"
    // below. The optionals stay empty if the lambda was not run, so the checks also prove that it
    // was.
    QTimer::singleShot(0, [&] {
        inner = driver.SendCommandLine("$JINNER");
        written = driver.WritePort("$JWRITE\r\n");
    });
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_EQ(driver.SendCommandLine("$JOUTER"), CommandResult::NoReply);
    ASSERT_EQ(inner, CommandResult::NoReply);
    EXPECT_LT(elapsed.elapsed(), 1000) << "the inner command did not wait for the line its thread holds";
    EXPECT_EQ(written, true) << "a plain write is held, not refused";
    // The held write follows the outer command directly. "$JINNER" is absent between them, which
    // shows that the refused command left no bytes on the line.
    EXPECT_TRUE(peer.waitFor("$JOUTER\r\n$JWRITE\r\n"));
}

TEST_F(DriverBase, CorrectionsThatComeWhileACommandWaitsGoOutWholeAndInOrderAfterIt)
{
    EchoDriver driver(settings);
    ASSERT_TRUE(driver.ConnectReceiver());
    // The receiver stays silent until the test lets the command's wait run out.
    std::atomic<bool> letGo = false;
    // The wait depends on a flag and not on a time, so the writes below surely meet a command that
    // is still waiting, however slow the machine is.
    clock.expireWaitsWhen([&] { return bool(letGo); });
    peer.clearReceived();
    std::optional<CommandResult> result;
    // The command needs a thread of its own, as it blocks until letGo while this thread does the
    // writing. The 2 asks for two attempts, which gives the held bytes a gap to go out in.
    const std::unique_ptr<QThread> commanding =
        createThread([&] { result = driver.SendCommandLine("$JSTART", 60, 2, 10); });
    commanding->start();
    // Until the command is seen on the line, a write could go straight out and the test would
    // prove nothing about holding.
    ASSERT_TRUE(peer.waitFor("$JSTART\r\n"));

    // Written from this thread, as the screens' thread would: neither refused nor kept waiting.
    const QByteArray first = QByteArray("\xD3\x00\x03"
                                        "ABC",
                                        6);
    // The lengths 6 and 5 are given because the second byte is zero, where a plain literal would
    // be taken to end. The first literal is split because A, B and C would otherwise be read as
    // further hex digits of "\x03".
    const QByteArray second = QByteArray("\xD3\x00\x02"
                                         "XY",
                                         5);
    QElapsedTimer elapsed;
    elapsed.start();
    EXPECT_TRUE(driver.WritePort(first));
    // With this one 6 + 5 = 11 bytes are held back, so a further kHeldBytesLimit bytes go over the
    // limit by 11.
    EXPECT_TRUE(driver.WritePort(second));
    EXPECT_LT(elapsed.elapsed(), 1000);
    // More than the line holds back is refused whole, never cut.
    EXPECT_FALSE(driver.WritePort(QByteArray(G2Base::kHeldBytesLimit, 'x')));

    // Ends the first attempt's wait and, as the flag stays set, the second one's too. The thread
    // must be joined before result is read, since it is a plain optional written over there.
    letGo = true;
    ASSERT_TRUE(joinThread(*commanding, QDeadlineTimer(10000)));
    EXPECT_EQ(result, CommandResult::NoReply);
    // Held bytes go out between the attempts, never inside a command, and all of them once.
    EXPECT_TRUE(peer.waitFor("$JSTART\r\n" + first + second + "$JSTART\r\n"));
    EXPECT_TRUE(driver.WritePort("$JAFTER\r\n")) << "the line is free again";
    EXPECT_TRUE(peer.waitFor("$JSTART\r\n" + first + second + "$JSTART\r\n$JAFTER\r\n"));
}

TEST_F(DriverBase, PeriodicCommandsGoOutUntilStopped)
{
    EchoDriver driver(settings);
    ASSERT_TRUE(driver.ConnectReceiver());
    peer.on("$JSTAT\r\n", "OK,$JSTAT\r\n");
    peer.on("$JBAT\r\n", "OK,$JBAT\r\n");
    driver.SetPeriodicCommands({"$JSTAT\r\n", "$JBAT\r\n"});
    driver.StartPeriodicCommands(1000ms);
    EXPECT_TRUE(peer.waitFor("$JSTAT\r\n$JBAT\r\n$JSTAT\r\n$JBAT\r\n")) << "once a period each, in order";
    // Stopping comes before clearing: a period that ended in between would otherwise add its
    // commands to the bytes compared below.
    driver.StopPeriodicCommands();
    peer.clearReceived();
    EXPECT_EQ(driver.SendCommandLine("$JSTAT"), CommandResult::Pass) << "the send lock is free again";
    EXPECT_EQ(peer.received(), "$JSTAT\r\n");
}

TEST_F(DriverBase, StoppingPeriodicCommandsEndsTheWaitOfTheOneUnderWay)
{
    EchoDriver driver(settings);
    ASSERT_TRUE(driver.ConnectReceiver());
    driver.SetPeriodicCommands({"$JSILENT\r\n"});
    driver.StartPeriodicCommands(1000ms, 30);
    // Makes sure that the command has gone out and is being waited for; stopping earlier would not
    // test the interruption.
    ASSERT_TRUE(peer.waitFor("$JSILENT\r\n"));
    QElapsedTimer elapsed;
    elapsed.start();
    // Its reply would take 30 s; the thread must not be destroyed while the command still waits for it.
    driver.StopPeriodicCommands();
    EXPECT_LT(elapsed.elapsed(), 3000 * kSanitizerSlowdown) << "the command went on waiting for its reply";
    // The reply is scripted only now, so the command that follows can pass only if the line was
    // released.
    peer.on("$JSTAT\r\n", "OK,$JSTAT\r\n");
    EXPECT_EQ(driver.SendCommandLine("$JSTAT"), CommandResult::Pass) << "the send lock is free again";
}

TEST_F(DriverBase, RawLoggingIsJournalledAndItsStateRemembered)
{
    FakeJournal journal;
    EchoDriver driver(settings);
    // Set behind the driver's back, like a receiver that was already recording when it was
    // connected. The first IsRawLogging has to ask; the second answers from memory.
    driver.logging = "ALREADY";
    EXPECT_TRUE(driver.IsRawLogging());
    EXPECT_TRUE(driver.IsRawLogging());
    EXPECT_EQ(driver.statusQueries, 1) << "asked once";
    EXPECT_TRUE(driver.StopLogging());
    // Stopping updates the remembered state, and so does the successful start below.
    EXPECT_FALSE(driver.IsRawLogging());
    EXPECT_FALSE(driver.StartLogging({}, 16, 1)) << "a receiver that does not start";
    EXPECT_TRUE(driver.StartLogging(u"P0615A"_s, 16, 1));
    EXPECT_TRUE(driver.IsRawLogging());
    // The refused start between the two leaves no record. The name in the first record was learnt
    // from the status query, as the driver did not start that recording itself.
    EXPECT_THAT(journal.records,
                testing::ElementsAre("--GNSS Raw Data Logging Stopped: File=ALREADY",
                                     "--GNSS Raw Data Logging Started: File=P0615A,Rate=1000mSec"));
}

TEST_F(DriverBase, AnAskForTheRecordingWhileOneIsUnderWayAnswersFromWhatIsKnown)
{
    // As the measurement screen asks on every epoch, and a query's wait runs the asking thread's events.
    class Nesting : public EchoDriver {
    public:
        using EchoDriver::EchoDriver;
        bool GetLoggingStatus(QString& file) override
        {
            // Asks again from within the query that IsRawLogging has started. Were this to start
            // another query, it would come back here without end; instead it has to answer false
            // at once.
            nested.push_back(IsRawLogging());
            // The list holds one entry at this point, so a second nested ask follows and the test
            // expects two answers.
            if (nested.size() < 3)
                nested.push_back(IsRawLogging());
            return EchoDriver::GetLoggingStatus(file);
        }
        std::vector<bool> nested;
    };
    Nesting driver(settings);
    driver.logging = "RECORDING";
    EXPECT_TRUE(driver.IsRawLogging());
    // The counter rises in EchoDriver::GetLoggingStatus, which runs after both nested asks. A
    // count of 1 therefore shows that neither of them reached it.
    EXPECT_EQ(driver.statusQueries, 1) << "one query in flight";
    EXPECT_THAT(driver.nested, testing::ElementsAre(false, false)) << "unknown yet: not recording";
    // The outer query has finished and its answer is remembered, so this gives true without
    // another one.
    EXPECT_TRUE(driver.IsRawLogging());
    EXPECT_EQ(driver.statusQueries, 1);
}

TEST_F(DriverBase, SharedBodiesDoNothingWhereNothingIsToBeDone)
{
    EchoDriver driver(settings);
    EXPECT_TRUE(driver.PowerOff(0));
    EXPECT_EQ(driver.stops, 0);
    EXPECT_TRUE(driver.PowerOff(1));
    EXPECT_EQ(driver.stops, 1) << "a receiver is never switched off; its stream stops";

    settings.correctionMode = CorrectionLink::Relay;
    // The address is filled in, so that it is the relay mode, and not a lack of a caster, which
    // makes GetSourceTable return without asking.
    settings.internet = {.address = u"127.0.0.1"_s, .port = 1};
    G2Nmea nmea(settings);
    EXPECT_TRUE(nmea.GetSourceTable()) << "only an internet link has a caster to ask";
    EXPECT_EQ(nmea.sourceTable().GetCount(), 0);
}

TEST_F(DriverBase, CorrectionsFromARelayPortReachTheReceiverUnchanged)
{
    ScriptedPeer radio;
    ASSERT_NO_FATAL_FAILURE(relayFrom(radio));
    EchoDriver driver(settings);
    ASSERT_TRUE(driver.ConnectReceiver());
    ASSERT_TRUE(driver.StartRoverLink(LinkOperation::Rover));
    // The explicit 12 keeps the zero bytes inside the message from ending it.
    const QByteArray rtcm("\xD3\x00\x04\x4C\xE0\x00\x80\xED\xED\xD6\x00\x0A", 12);
    radio.send(rtcm);
    radio.send(rtcm);
    EXPECT_TRUE(peer.waitFor(rtcm + rtcm));
    // Waiting proves that both messages arrived; the exact comparison adds that the relay put
    // nothing before, between or after them.
    EXPECT_EQ(peer.received(), rtcm + rtcm);
    EXPECT_TRUE(driver.StopLink());
}

TEST_F(DriverBase, AnEpochReachesTheOwnersThreadWithAllTheParserDidBeforePublishingIt)
{
    StreamingDriver driver(settings);
    ASSERT_TRUE(driver.ConnectReceiver());
    std::vector<int> satellites;
    std::vector<QByteArray> lines;
    std::vector<QThread*> threads;
    // Connected without a context object, the lambda runs directly on whichever thread emits the
    // signal. The recorded thread thus shows where the driver emits, and the vectors need no lock
    // as long as that is the test's own.
    QObject::connect(&driver, &G2Base::epochReady, [&](const G2Data& data, bool newPosition) {
        if (!newPosition)
            return;
        satellites.push_back(data.position.satellites);
        // Reads the parser's plain member with no lock: the handover of the epoch is what makes
        // the earlier write visible here.
        lines.push_back(driver.parsedLine);
        threads.push_back(QThread::currentThread());
    });
    peer.send("$POS,7\r\n");
    ASSERT_TRUE(eventually([&] { return !satellites.empty(); }));
    EXPECT_THAT(satellites, testing::ElementsAre(7));
    EXPECT_THAT(lines, testing::ElementsAre("$POS,7"));
    EXPECT_THAT(threads, testing::ElementsAre(QThread::currentThread())) << "the driver's own thread";
}

TEST_F(DriverBase, WhatTheParserDoesAfterPublishingAnEpochStillRaces)
{
    // In an ordinary build the race would go unnoticed and the child process would report nothing,
    // so the test is skipped there.
    if (!kThreadSanitizer)
        GTEST_SKIP() << "only the thread sanitizer tells a race";
    // The race runs in a child process, where the sanitizer's report can be looked for without
    // failing this run. The DISABLED_ prefix keeps GoogleTest from running that test by default.
    EXPECT_TRUE(reportsRaceOn(u"DriverBase.DISABLED_WritesAfterPublishing"_s, "g_writtenAfterPublishing"));
}

/// Run by the test above in a process of its own.
TEST_F(DriverBase, DISABLED_WritesAfterPublishing)
{
    StreamingDriver driver(settings);
    driver.raceAfterPublishing = true;
    ASSERT_TRUE(driver.ConnectReceiver());
    std::optional<int> seen;
    // This read is the other half of the race: it may come before or after the parser's write, so
    // the test checks just that an epoch arrived and not which value it saw.
    QObject::connect(&driver, &G2Base::epochReady,
                     [&](const G2Data&, bool) { seen = g_writtenAfterPublishing; });
    peer.send("$POS,7\r\n");
    ASSERT_TRUE(eventually([&] { return seen.has_value(); }));
}

TEST_F(DriverBase, StartingTheLinkForgetsTheStationOfBeforeWhileTheReceiverStreams)
{
    ScriptedPeer radio;
    ASSERT_NO_FATAL_FAILURE(relayFrom(radio));
    StreamingDriver driver(settings);
    ASSERT_TRUE(driver.ConnectReceiver());
    std::vector<std::pair<int, QString>> epochs; // satellites, station
    QObject::connect(&driver, &G2Base::epochReady, [&](const G2Data& data, bool newPosition) {
        if (newPosition)
            epochs.emplace_back(data.position.satellites, data.correction.stationId);
    });
    // The station comes first, so the epoch of the "$POS" line already carries "0042".
    peer.send("$COR,0042\r\n$POS,1\r\n");
    ASSERT_TRUE(eventually([&] { return !epochs.empty(); }));
    EXPECT_EQ(epochs.back().second, u"0042"_s);

    // The parser goes on publishing while the link starts.
    QByteArray stream;
    // None of these 99 lines names a station, so whatever the later epochs carry is either left
    // from before or cleared by the link.
    for (int n = 2; n <= 100; ++n)
        stream += "$POS," + QByteArray::number(n) + "\r\n";
    peer.send(stream);
    // Runs the task on this thread, without a wait box, while the parser works through the stream.
    EXPECT_TRUE(driver.runTaskHere(G2Task::StartLink));
    // Sent after the task has returned, so this epoch is surely parsed after the station was
    // cleared. Epochs 2 to 100 may fall on either side, and the test makes no claim about them.
    peer.send("$POS,101\r\n");
    ASSERT_TRUE(eventually([&] { return epochs.back().first == 101; }));
    EXPECT_EQ(epochs.back().second, QString()) << "the station of before the link is forgotten";
    EXPECT_TRUE(driver.StopLink());
}

TEST_F(DriverBase, TheReceiversInformationIsReadWholeWhileTheParserFillsIt)
{
    StreamingDriver driver(settings);
    ASSERT_TRUE(driver.ConnectReceiver());
    constexpr int kLines = 200;
    QByteArray stream;
    for (int n = 1; n <= kLines; ++n)
        stream += "$POS," + QByteArray::number(n) + "\r\n";
    peer.send(stream);
    int torn = 0;
    // Each round takes a fresh copy while the parser is busy. A copy holding both "57" and "58"
    // would count as torn. The loop ends at "200", the last line's number.
    ASSERT_TRUE(eventually([&] {
        const G2DataHardware hardware = driver.hardware();
        if (std::ranges::count(hardware.information, hardware.information[0]) !=
            std::ssize(hardware.information))
            ++torn;
        return hardware.information[0] == QString::number(kLines);
    }));
    EXPECT_EQ(torn, 0) << "the texts of one message are read together";
}

/// A change of the settings waits for the message under way, which is parsed with the settings it began with;
/// the next message has the change.
TEST_F(DriverBase, ASettingsChangeWaitsForTheMessageUnderWay)
{
    settings.profile.ElectronicBubble.TiltRejectValue = 0.5;
    SettingsReadingDriver driver(settings);
    ASSERT_TRUE(driver.ConnectReceiver());
    peer.send("$TILT\r\n");
    ASSERT_TRUE(eventually([&] { return driver.inside.load(); }));
    // Asked for while the parser sits between its two reads. A change that took effect at once
    // would make secondRead 2.0 instead of 0.5.
    driver.changeSettings([](G2ReceiverSettings& s) { s.profile.ElectronicBubble.TiltRejectValue = 2.0; });
    driver.goOn = true;
    ASSERT_TRUE(eventually([&] { return driver.done.load(); }));
    EXPECT_EQ(driver.firstRead, 0.5);
    EXPECT_EQ(driver.secondRead, 0.5) << "one message, one set of settings";
    // Both flags are cleared before the next message is sent, or the wait for done would be
    // satisfied by the first one. The flag goOn is still set, so this time the parser does not
    // pause.
    driver.inside = driver.done = false;
    peer.send("$TILT\r\n");
    driver.goOn = true;
    ASSERT_TRUE(eventually([&] { return driver.done.load(); }));
    EXPECT_EQ(driver.firstRead, 2.0);
}

/// Escape on a task's wait box gives the screen back at once: the task stops, the port it searched on is
/// closed and the caller sees the task cancelled, with no error to show. Here the receiver is switched off
/// and every rate of the search would wait its full time for an answer.
TEST_F(DriverBase, EscapeOnTheWaitBoxStopsTheSearchForTheReceiver)
{
    // The driver tries several rates instead of the 9600 from the fixture; the box shows 115200
    // for the first.
    settings.autoBaud = true;
    WaitingDriver driver(settings);
    ScreenDriver ui;
    ui.stopAtProgress();
    std::optional<bool> connected;
    ui.run([&] { connected = driver.RunTask(G2Task::Connect, u"Connecting"_s); });
    ui.expectText(u"Looking for the receiver at 115200 baud..."_s);
    // Escape must find a command under way, so the test waits until the peer has it.
    ASSERT_TRUE(peer.waitFor("$JASC\r\n"));
    const Clock::Duration pressed = clock.elapsed();
    ui.press(Qt::Key_Escape);
    ui.waitUntil([&] { return connected.has_value(); }, u"the task to return"_s);
    EXPECT_FALSE(*connected);
    // Measured on the fake clock: had the wait of 600 seconds run its course, the difference would
    // be at least that.
    EXPECT_LT(clock.elapsed() - pressed, std::chrono::seconds(WaitingDriver::kLongWait))
        << "the command under way stopped waiting";
    EXPECT_TRUE(driver.wasCancelled());
    EXPECT_TRUE(driver.lastError().isEmpty()) << "nothing to report";
    EXPECT_FALSE(driver.port().IsOpen());
    EXPECT_EQ(peer.received().count("$JASC"), 1) << "no other rate was tried";
}

/// A receiver that answers at the moment the user cancels is found, but not taken.
TEST_F(DriverBase, AReceiverFoundAfterEscapeIsNotConnected)
{
    peer.on("$JASC\r\n", "OK,$JASC\r\n");
    WaitingDriver driver(settings);
    ScreenDriver ui;
    ui.stopAtProgress();
    std::shared_ptr<WaitReporter> reporter;
    ui.run([&] {
        // This box runs no task. It serves to obtain a reporter that a real Escape has cancelled,
        // and the shared pointer keeps the reporter alive after the box is gone.
        CWaitDlg box(u"Connecting"_s);
        reporter = box.reporter();
        box.DoModal();
    });
    ui.press(Qt::Key_Escape);
    // Checked before connecting: with no reporter, or one not cancelled, the connect below would
    // simply succeed.
    ASSERT_TRUE(reporter && reporter->Cancelled());
    // The cancel is already in place, yet "$JASC" is sent and answered. The task must still fail
    // and close the port that Open was using.
    EXPECT_FALSE(driver.runTaskHere(G2Task::Connect, reporter.get()));
    EXPECT_TRUE(peer.received().contains("$JASC")) << "the receiver answered";
    EXPECT_FALSE(driver.port().IsOpen());
}

/// Each task's box says what it waits for, and Escape ends each the same way.
TEST_F(DriverBase, EachTasksWaitBoxSaysWhatItWaitsFor)
{
    WaitingDriver driver(settings);
    // WaitingDriver::Open sends this command, so without the scripted answer the driver would not
    // connect and no case could run.
    peer.on("$JASC\r\n", "OK,$JASC\r\n");
    ASSERT_TRUE(driver.ConnectReceiver());
    ScreenDriver ui;
    ui.stopAtProgress();
    // The operation matters in the two rows whose task is LinkOperation; in the other four it is a
    // filler that the loop does not read.
    const struct {
        G2Task task;
        LinkOperation operation;
        QString text;
    } cases[] = {
        {G2Task::StartLink, LinkOperation::Rover, u"Connecting the correction link..."_s},
        {G2Task::StopLink, LinkOperation::Rover, u"Stopping the correction link..."_s},
        {G2Task::LinkOperation, LinkOperation::ReadRadio, u"Reading the radio settings"_s},
        {G2Task::LinkOperation, LinkOperation::ProgramRadio, u"Programming the radio"_s},
        {G2Task::SourceTable, LinkOperation::Rover, u"Reading the caster's list of mount points..."_s},
        {G2Task::FormatMemory, LinkOperation::Rover, u"Formatting the receiver's memory..."_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        std::optional<bool> done;
        // Forgets the previous case's "$JWAIT", so the wait below is for the command of this task
        // and Escape is not pressed too early.
        peer.clearReceived();
        ui.run([&] {
            done = c.task == G2Task::LinkOperation ? driver.RunLinkOperation(c.operation, u"Radio"_s)
                                                   : driver.RunTask(c.task, u"Receiver"_s);
        });
        ui.expectText(c.text);
        // The text alone does not show that the task has begun to wait; the command on the line
        // does.
        ASSERT_TRUE(peer.waitFor("$JWAIT\r\n"));
        ui.press(Qt::Key_Escape);
        // The task's result is written when the call in ui.run returns, and the next case may
        // start only after that, as both use the same driver.
        ui.waitUntil([&] { return done.has_value(); }, u"the task to return"_s);
        EXPECT_FALSE(*done);
        EXPECT_TRUE(driver.wasCancelled());
    }
}

} // namespace
