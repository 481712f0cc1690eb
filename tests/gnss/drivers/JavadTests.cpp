/*
 * Checks the G2Javad driver against a simulated receiver by comparing the literal command text it
 * sends, the values it reads back and the epochs it publishes. A fixture test fills the settings,
 * and often the simulator's canned values, before connect(), because the driver sets the receiver
 * up from them while connecting. Later changes go through driver->settings() and take effect with
 * the next operation. The simulator's command list keeps growing after connect(), so many tests
 * note its size first and compare just the part added since. Epochs are shared with the test under
 * a mutex and are waited for by polling.
 */
#include "gnss/drivers/DriverRig.h"
#include "gnss/drivers/DriverTable.h"
#include "gnss/drivers/javad/G2Javad.h"
#include "instrument/link/PortTable.h"
#include "platform/base/Paths.h"
#include "support/ScriptedPeer.h"
#include "support/Testing.h"
#include "support/simulators/SimulatedCaster.h"
#include "support/simulators/SimulatedJavad.h"
#include "support/simulators/SimulatedRadio.h"

namespace {

constexpr quint32 kModel = 0x00080001;

// The text form is a hemisphere letter, then degrees, minutes and seconds. Reading turns S and W
// into a negative sign; writing picks the first letter given for positive values and the second
// for negative ones.
TEST(JavadText, DegreesInTheReceiversForm)
{
    EXPECT_DOUBLE_EQ(G2Javad::ParseDegreesText("S33d52m4.5s"), -(33 + 52 / 60.0 + 4.5 / 3600));
    // An apostrophe is accepted in place of the m: 151 + 12/60 + 30/3600 is about 151.20833.
    EXPECT_DOUBLE_EQ(G2Javad::ParseDegreesText("E151o12'30s"), 151 + 12 / 60.0 + 30 / 3600.0);
    // Text without seconds is incomplete and gives 0.0, not 45.5, so a caller cannot tell it from
    // a true zero by the value alone.
    EXPECT_EQ(G2Javad::ParseDegreesText("N45d30m"), 0.0);
    // 0.1173 degrees is 7.038 minutes, and 0.038 minutes is 2.28 seconds. Degrees and minutes are
    // written without padding, while seconds have two digits before the point and five after it.
    EXPECT_EQ(G2Javad::degreesText(48.1173, 'N', 'S'), "N48d7m02.28000s");
    EXPECT_EQ(G2Javad::degreesText(11.5, 'E', 'W'), "E11d30m00.00000s");
    // The value is about 0.00000004 seconds short of one degree. Rounded to five decimals the
    // seconds become 60, which must carry into the minutes and from there into the degrees;
    // rounding each part by itself would give W0d59m60.00000s.
    EXPECT_EQ(G2Javad::degreesText(-0.99999999999, 'E', 'W'), "W1d0m00.00000s") << "no 60 seconds";
    EXPECT_TRUE(hasDriver(kModel));
}

// The receiver takes its power in dBm while the settings hold milliwatts, so a value passes
// through both conversions whenever a radio is read and then programmed.
TEST(JavadText, RadioPowerRoundsBothWays)
{
    // mW = 1000 x 10^((dBm - 30) / 10): 27 dBm is 501.19 mW, and 501 mW is 26.998 dBm.
    EXPECT_EQ(G2Javad::milliwattsOf(27), 501);
    // Cutting 26.998 down instead of rounding it would give 26, and each round of reading and
    // programming would lower the power by one dB.
    EXPECT_EQ(G2Javad::dBmOf(501), 27) << "read and written back, the power stays";
    EXPECT_EQ(G2Javad::milliwattsOf(30), 1000);
    EXPECT_EQ(G2Javad::milliwattsOf(20), 100);
    EXPECT_EQ(G2Javad::dBmOf(1000), 30);
    // 10 mW is exactly 10 dBm, which is raised to the lower limit of 15. In the next check 2000 mW
    // is about 33 dBm and comes down to 30.
    EXPECT_EQ(G2Javad::dBmOf(10), 15) << "limited below";
    EXPECT_EQ(G2Javad::dBmOf(2000), 30) << "limited above";
}

// Ties the rig to this receiver's simulator and driver. The rig supplies what the tests use
// without declaring it: settings, receiver, connect(), and the epochs with their mutex.
class Javad : public DriverRig<SimulatedJavad, G2Javad> {
protected:
    Javad() : DriverRig(kModel) {}
};

TEST_F(Javad, ConnectsSetsUpAndDecodesPositions)
{
    // The two heights differ so that the commands can be told apart: 1.500 has to appear in the
    // antenna offsets and 1.420 in the offsets of the reference point.
    settings.antennaHeightToPhaseCentre = 1.5;
    settings.antennaHeightToReferencePoint = 1.42;
    const auto driver = connect();
    EXPECT_EQ(driver->hardware().information[0], u"JV123"_s);
    EXPECT_TRUE(receiver.commands().contains("%ack%set,/par/ref/ant/arpoffs,{0,0,1.420}"));
    const QList<QByteArray> sent = receiver.commands();
    // value(0) gives an empty array when nothing was sent, so this check fails cleanly where
    // operator[] would read outside the list.
    EXPECT_EQ(sent.value(0), "QUIT");
    EXPECT_TRUE(sent.contains("%ack%set,/par/lock/glo/fcn,{y,y,y,y,y,y,y,y,y,y,y,y,y,y,y,y,y,y,y,y}"))
        << "the options allow GLONASS";
    EXPECT_TRUE(sent.contains("%ack%set,/par/ref/ant/offs,{0,0,1.500}"));
    EXPECT_TRUE(sent.contains("%ack%em,/cur/term,/msg/jps/NP:1"));
    // received() holds the raw bytes and commands() the separate commands without their line ends,
    // so the terminator can be seen only here.
    EXPECT_TRUE(receiver.received().contains("%ack%dm,/cur/term\n\r")) << "lines end with LF CR";
    EXPECT_TRUE(sent.contains("%ack%set,/par/pos/mode/cur,pd")) << "the tolerance allows any fix";

    // A tolerance of code differential fixes puts the receiver in that mode.
    driver->settings().profile.Tolerances.Selected_Tolerance = 1;
    // The tolerance at the selected index decides, so both are changed. The positioning mode goes
    // out as part of setting the elevation mask, which is why that call follows.
    driver->settings().profile.Tolerances.Modes[1].Solution = Solution::Dgps;
    EXPECT_TRUE(driver->SetElevationMask());
    EXPECT_EQ(receiver.commands().back(), "%ack%set,/par/pos/mode/cur,cd");

    // The receiver reports the height of the phase centre. With the antenna height of 1.5 m taken
    // off, 501.5 m becomes the 500.0 m expected below.
    receiver.fix({.latitude = "N48d7m02.28000s", .longitude = "E11d30m00.00000s", .height = 501.5});
    // An empty latitude must not swallow the epoch. It still arrives as the second one, merely
    // without a position, so the wait below counts two.
    receiver.fix({.latitude = "", .solution = 'R'});
    // The predicate takes the lock anew on each try and drops it again, which leaves the other
    // side room to append epochs between tries.
    ASSERT_TRUE(eventually([&] {
        std::lock_guard lock(mutex);
        return epochs.size() >= 2;
    }));
    // Taken after the wait because the predicate locks the same mutex. Being declared after the
    // driver, the lock is also released before the driver is destroyed.
    std::lock_guard lock(mutex);
    const G2DataPosition& p = epochs[0].position;
    EXPECT_NEAR(p.geodetic.latitude, 48.1173, 1e-9);
    EXPECT_NEAR(p.geodetic.longitude, 11.5, 1e-9);
    EXPECT_NEAR(p.geodetic.height, 500.0, 1e-9);
    // The fix sent above names neither a solution nor a satellite count, so this value and the
    // next come from the simulator's defaults.
    EXPECT_EQ(p.solution, Solution::RtkFixed);
    EXPECT_EQ(p.satellites, 18);
    EXPECT_TRUE(p.hasDeviations);
    EXPECT_FALSE(epochs[1].position.hasPosition()) << "an unreadable latitude gives no position";
}

// A base is told the height of its phase centre, not of its mark: 500.0 m plus the antenna height
// of 2.0 m is sent as +502.000.
TEST_F(Javad, StartsABaseAtThePhaseCentreAndFailsWhenItsOutputIsRefused)
{
    settings.rover = false;
    settings.antennaHeightToPhaseCentre = 2.0;
    settings.correctionFormat = CorrectionFormat::Rtcm3;
    const auto driver = connect();
    ASSERT_TRUE(driver->StartBase({.latitude = 48.1173, .longitude = 11.5, .height = 500.0}, u"7"_s));
    EXPECT_TRUE(receiver.received().contains(
        "%ack%set,/par/ref/pos/gps/geo,{W84,N48d7m02.28000s,E11d30m00.00000s,+502.000}\n\r"));
    // The GLONASS reference point gets the same coordinates as the GPS position above, so both
    // systems' corrections refer to one place.
    EXPECT_TRUE(receiver.commands().contains(
        "%ack%set,/par/ref/arp/glo/geo,{W84,N48d7m02.28000s,E11d30m00.00000s,+502.000}"));
    // The number after each message is its period: the observation messages 1004 and 1012 go out
    // at 1, the slowly changing station messages 1006 and 1008 at 10.
    EXPECT_TRUE(
        receiver.commands().contains("%ack%em,/dev/ser/a,/msg/rtcm3{/1004:1,/1012:1,/1006:10,/1008:10}"));
    EXPECT_TRUE(receiver.commands().contains("%ack%set,/par/rtcm/base/stid,7"));

    // The simulator matches a refusal by the start of the command, so this hits the whole message
    // list sent to that port. The position is still accepted, but a base that sends no corrections
    // must count as a failure.
    receiver.refuse("%ack%em,/dev/ser/a");
    EXPECT_FALSE(driver->StartBase({.latitude = 48.1173, .longitude = 11.5, .height = 500.0}, u"7"_s));
}

/// The base start hands the position and station over in the settings and starts the link; with no
/// position the link is refused.
TEST_F(Javad, ABaseLinkTakesThePositionAndStationFromTheSettings)
{
    settings.rover = false;
    settings.antennaHeightToPhaseCentre = 2.0;
    settings.correctionFormat = CorrectionFormat::Rtcm3;
    const auto driver = connect();
    // connect() itself does not need a base position; its absence counts only once the base link
    // is started.
    EXPECT_FALSE(driver->StartRoverLink(LinkOperation::Base)) << "no base position yet";
    // Both signs are negative so that the S and W letters are exercised, and the station is a
    // number here where StartBase() takes it as text.
    driver->settings().reference = G2DataPosGeod{.latitude = -33.5, .longitude = -70.25, .height = 600.0};
    driver->settings().referenceId = 42;
    ASSERT_TRUE(driver->StartRoverLink(LinkOperation::Base));
    // 33.5 S is S33d30m00s, 70.25 W is W70d15m00s; 600 m + 2 m to the phase centre.
    EXPECT_TRUE(receiver.commands().contains(
        "%ack%set,/par/ref/pos/gps/geo,{W84,S33d30m00.00000s,W70d15m00.00000s,+602.000}"))
        << receiver.commands().join('|').toStdString();
    EXPECT_TRUE(receiver.commands().contains("%ack%set,/par/rtcm/base/stid,42"));
}

// An event is one quoted string, so a quote inside a note would end it early and the receiver
// would read the rest of the note as further commands.
TEST_F(Javad, OccupationNotesCannotAddToTheEvent)
{
    // Of this line the event below carries the first 20 characters: 13 of antenna name, 3 spaces
    // and NONE. The maker's name behind them is dropped.
    settings.antenna = {.id = 140, .name = u"TRIUMPH-1M"_s, .ngsLine = u"JAVTRIUMPH_1M   NONE  JAVAD"_s};
    const auto driver = connect();
    // The mark itself still succeeds. Only the unsuitable note is omitted, and the site and
    // antenna events are sent as usual.
    EXPECT_TRUE(driver->MarkOccupation(OccupationMark::Start, "PT1", "a\" ,%ack%set,/par/reset,yes"));
    EXPECT_TRUE(receiver.commands().contains("%ack%event,\"_SIT=PT1\""));
    EXPECT_TRUE(receiver.commands().contains("%ack%event,\"_ANT=JAVTRIUMPH_1M   NONE\""));
    EXPECT_FALSE(receiver.received().contains("reset")) << "a note with a quote is left out";
}

TEST_F(Javad, ReadsAndProgramsItsOwnUhfModem)
{
    // This radio model together with port 2 makes the driver treat the radio as the receiver's own
    // modem, addressed through /par/modem/c. The same model on port 1 has no radio settings, as
    // the end of the test shows.
    settings.profile.Radio.Model = 0x2000;
    settings.correctionPort = 2;
    // The modem holds its frequency in Hz and its power in dBm. The frequency is taken over as it
    // stands, whereas 27 dBm is shown as 501 mW.
    receiver.setValue("/par/modem/c/uhf/link/freq", "433125000");
    receiver.setValue("/par/modem/c/uhf/link/pwr", "27");
    receiver.setValue("/par/modem/c/uhf/link/prot", "trmtx");
    receiver.setValue("/par/modem/c/uhf/link/protst/trm/scr", "5");
    receiver.setValue("/par/modem/c/uhf/link/protst/trm/space", "12500");
    receiver.setStates("/par/modem/c/state", {"off"});
    const auto driver = connect();
    ASSERT_TRUE(driver->HasRadioSettings());
    // Remembering the size separates the commands of the next operation from those sent while
    // connecting.
    qsizetype before = receiver.commands().size();
    ASSERT_TRUE(driver->StartRoverLink(LinkOperation::ReadRadio));
    EXPECT_FALSE(receiver.commands().mid(before).join('\n').contains("/rate,"))
        << "the modem's port gets no serial settings";
    // This is a reference to the driver's own configuration, so a change made through it further
    // down is what the next programming sends.
    G2DataRadioConfig& r = driver->radioConfig();
    EXPECT_TRUE(r.frequencyValid);
    EXPECT_DOUBLE_EQ(r.frequency, 433125000.0);
    EXPECT_EQ(r.powers.GetSelected(), 501);
    // The receiver's name trmtx becomes protocol number 8, one of the six the modem offers.
    EXPECT_EQ(r.protocols.GetSelected(), 8);
    EXPECT_EQ(r.protocols.count(), 6);
    EXPECT_TRUE(r.scrambling.valid);
    EXPECT_EQ(r.scrambling.value, 5);
    EXPECT_EQ(r.bandwidths.GetSelected(), 12500);

    before = receiver.commands().size();
    ASSERT_TRUE(driver->StartRoverLink(LinkOperation::ProgramRadio));
    QList<QByteArray> sent = receiver.commands().mid(before);
    const qsizetype at = sent.indexOf("%ack%set,/par/modem/c/mode,off");
    // indexOf() gives -1 when the command is missing. Stopping here keeps the comparison below
    // from starting at a wrong place.
    ASSERT_GE(at, 0);
    // The modem is switched off, and its state read until it answers off, before any parameter is
    // changed. The 501 mW read earlier go back as 27 dBm, so programming without an edit leaves
    // the modem as it was.
    EXPECT_EQ(sent.mid(at, 7),
              (QList<QByteArray>{"%ack%set,/par/modem/c/mode,off", "%req-off%print,/par/modem/c/state:on",
                                 "%ack%set,/par/modem/c/uhf/link/freq,433125000",
                                 "%ack%set,/par/modem/c/uhf/link/pwr,27",
                                 "%ack%set,/par/modem/c/uhf/link/prot,trmtx",
                                 "%ack%set,/par/modem/c/uhf/link/protst/trm/scr,5",
                                 "%ack%set,/par/modem/c/uhf/link/protst/trm/space,12500"}));

    // The selection is written directly. Protocol 14 moves the channel spacing from the trm branch
    // of the parameters to the stl branch.
    r.protocols.selected = 14; // a Satel protocol has no protocol command and no scrambling
    before = receiver.commands().size();
    ASSERT_TRUE(driver->StartRoverLink(LinkOperation::ProgramRadio));
    sent = receiver.commands().mid(before);
    EXPECT_FALSE(sent.join('\n').contains("link/prot,"));
    EXPECT_TRUE(sent.contains("%ack%set,/par/modem/c/uhf/link/protst/stl/space,12500"));
    EXPECT_FALSE(sent.join('\n').contains("/scr,"));

    // One refused parameter is enough to fail the whole operation, so a modem that is only partly
    // set is not reported as programmed.
    receiver.refuse("%ack%set,/par/modem/c/uhf/link/pwr");
    EXPECT_FALSE(driver->StartRoverLink(LinkOperation::ProgramRadio)) << "a refused power is no programming";

    driver->settings().correctionPort = 1; // a radio behind the receiver's first port
    EXPECT_FALSE(driver->HasRadioSettings());
}

TEST_F(Javad, ReadsAndProgramsARadioBehindItsPortThroughTheEcho)
{
    // Declared before the driver and therefore destroyed after it; the receiver is given only its
    // address.
    SimulatedRadio radio;
    // The radio counts in MHz and the driver in Hz, so 433.125 here has to read back as 433125000,
    // and 440.0e6 set below has to arrive as 440.0.
    radio.change([](SimulatedRadio::State& state) { state.frequency = 433.125; });
    receiver.attachRadio(&radio);
    settings.correctionMode = CorrectionLink::Radio;
    settings.profile.Radio.Model = 8;
    // Port 1 is the receiver's serial port b, as the command checked below shows.
    settings.correctionPort = 1;
    const auto driver = connect();
    ASSERT_TRUE(driver->HasRadioSettings());
    qsizetype before = receiver.commands().size();
    ASSERT_TRUE(driver->StartRoverLink(LinkOperation::ReadRadio)) << driver->lastError().toStdString();
    EXPECT_EQ(driver->radioConfig().frequency, 433125000.0);
    EXPECT_EQ(driver->radioConfig().powers.GetSelected(), 500);
    // While the radio is being talked to, the port passes bytes through. Without this command at
    // the end it would stay in that state and no longer take commands.
    EXPECT_TRUE(receiver.commands().mid(before).contains("%ack%set,/par/dev/ser/b/imode,cmd"))
        << receiver.commands().mid(before).join("|").toStdString() << "the port is given back its commands";

    driver->radioConfig().frequency = 440.0e6;
    ASSERT_TRUE(driver->radioConfig().protocols.Select(2));
    ASSERT_TRUE(driver->StartRoverLink(LinkOperation::ProgramRadio)) << driver->lastError().toStdString();
    EXPECT_EQ(radio.state().frequency, 440.0);
    EXPECT_EQ(radio.state().protocol, 2);

    // The configuration still holds the values of the earlier reading, so the return value is the
    // only sign that this reading failed.
    radio.change([](SimulatedRadio::State& state) { state.silent = true; });
    EXPECT_FALSE(driver->StartRoverLink(LinkOperation::ReadRadio));
}

TEST_F(Javad, ResetsLeavesItsWorkModesRestartsItsFiltersAndSwitchesOff)
{
    const auto driver = connect();
    // The operations have the same signature, so a pointer to member lets one loop run them all.
    // The list in sent is complete and in order, which means an additional command fails the case
    // too.
    struct Case {
        const char* name;
        bool (G2Base::*run)();
        QList<QByteArray> sent;
    };
    const Case cases[] = {
        {"reset", &G2Base::Reset, {"%ack%set,/par/reset,yes"}},
        {"work modes",
         &G2Base::ClearWorkMode,
         {"%ack%set,/par/base/mode/,off", "%ack%set,/par/rover/mode/,off"}},
        {"filters",
         &G2Base::ResetRTKEngine,
         {"%ack%set,/par/pos/filt/reset,on", "%ack%set,/par/pos/pd/reset,on"}},
        {"switch off", &G2Base::SwitchOff, {"%ack%set,/par/power,off"}},
    };
    for (const Case& c : cases) {
        qsizetype before = receiver.commands().size();
        // The dereference binds tighter than .*, so this calls the member function on the driver
        // object itself.
        EXPECT_TRUE((*driver.*c.run)()) << c.name;
        EXPECT_EQ(receiver.commands().mid(before), c.sent) << c.name;
        // A refused first command fails the operation, though the second is still sent.
        receiver.refuse(c.sent.front());
        before = receiver.commands().size();
        EXPECT_FALSE((*driver.*c.run)()) << c.name;
        EXPECT_EQ(receiver.commands().mid(before), c.sent) << c.name;
    }
}

// Each stage of the modem's connection is announced as a text in the trace, and the texts have to
// appear in the order in which the states were passed.
TEST_F(Javad, TheModemsStatesAreTheStagesOfItsConnection)
{
    settings.correctionMode = CorrectionLink::Modem;
    settings.correctionPort = 1;
    settings.modem = {.mode = 4, .apn = u"internet"_s};
    settings.profile.Network.IPAddress = u"10.0.0.9"_s;
    // Found, switched off, then registering before it connects.
    receiver.setStates("/par/modem/c/state", {"detect", "off", "registration", "connect"});
    // Each query takes the next state of the list, and the last one repeats. Here off answers the
    // wait for the closed client, and connected answers the wait after it is opened.
    receiver.setStates("/par/net/tcpcl/state", {"off", "connected"});
    receiver.setValue("/par/modem/c/err", "\"none\"");
    receiver.setValue("/par/net/tcpcl/error", "\"none\"");
    const QString trace = Paths::dataFile(u"TraceJavadModem.txt"_s);
    CGPSSerial::setTracing(true);
    const auto driver = connect();
    // The trace file is set after connect(), so the texts searched for below come from starting
    // the link.
    driver->port().SetTraceFile(trace, u"Javad"_s);
    EXPECT_TRUE(driver->StartRoverLink(LinkOperation::Rover));
    // The switch is static and would outlast the test. It is turned off ahead of the first ASSERT,
    // which could leave the function early.
    CGPSSerial::setTracing(false);
    QFile traced(trace);
    ASSERT_TRUE(traced.open(QIODevice::ReadOnly));
    const QByteArray written = traced.readAll();
    const auto at = [&](const char* text) { return written.indexOf(text); };
    // A missing text has position -1. This check rules that out for the first text, and each later
    // comparison then fails by itself if its own text is absent.
    EXPECT_GE(at("Setting up the receiver"), 0);
    EXPECT_GT(at("Detecting the modem"), at("Setting up the receiver"));
    EXPECT_GT(at("Registering with the network"), at("Detecting the modem"));
    EXPECT_GT(at("Connecting to the server"), at("Registering with the network"));
    EXPECT_LT(at("Connecting to the server"), at("%ack%set,/par/net/tcpcl/mode,rcv"));
}

// Follows one modem link through its life: start, source table, mount point, then the ways in
// which it can fail. The simulator's states are replaced before each step, and the poll count near
// the end adds up over the whole test.
TEST_F(Javad, ReachesTheCasterThroughItsOwnModem)
{
    settings.correctionMode = CorrectionLink::Modem;
    settings.correctionFormat = CorrectionFormat::Rtcm3;
    settings.correctionPort = 1;
    // Each field shows up in the serial commands below: port 1 as ser/b, then the rate, even
    // parity, and flow 2 as rtscts,on.
    settings.profile.Correction.Port = {.Port = 1, .Baud = 38400, .Parity = kEvenParity, .Flow = 2};
    settings.modem = {.mode = 8, .apn = u"internet"_s, .user = u"gprs"_s, .password = u"pw"_s};
    settings.profile.Mobile.GSM.PIN = u"1234"_s;
    settings.profile.NTRIP.IPAddress = u"caster.example.net"_s;
    settings.profile.NTRIP.Port = 2101;
    settings.profile.NTRIP.Username = u"rover"_s;
    settings.profile.NTRIP.Password = u"pa55"_s;
    receiver.setStates("/par/modem/c/state", {"connect"});
    receiver.setStates("/par/net/tcpcl/state", {"off"});
    receiver.setValue("/par/modem/c/err", "\"none\"");
    receiver.setValue("/par/net/tcpcl/error", "\"none\"");
    const auto driver = connect();
    qsizetype before = receiver.commands().size();
    ASSERT_TRUE(driver->StartRoverLink(LinkOperation::Rover));
    QList<QByteArray> sent = receiver.commands().mid(before);
    qsizetype at = sent.indexOf("%ack%set,/par/dev/ser/b/rate,38400");
    ASSERT_GE(at, 0);
    // The order matters. The serial port comes first, then the client is closed, and the modem
    // gets its access data before its connection is awaited. The client is closed once more, and
    // seen to be off, before the caster's data is written. The mount point is emptied because none
    // has been chosen yet.
    EXPECT_EQ(sent.mid(at, 22), (QList<QByteArray>{"%ack%set,/par/dev/ser/b/rate,38400",
                                                   "%ack%set,/par/dev/ser/b/bits,8",
                                                   "%ack%set,/par/dev/ser/b/stops,1",
                                                   "%ack%set,/par/dev/ser/b/parity,even",
                                                   "%ack%set,/par/dev/ser/b/rtscts,on",
                                                   "%ack%set,/par/net/tcpcl/mode,off",
                                                   "%ack%set,/par/modem/c/type,gsm",
                                                   "%ack%set,/par/net/ppp/gprs/user,gprs",
                                                   "%ack%set,/par/net/ppp/gprs/passwd,pw",
                                                   "%ack%set,/par/net/ppp/gprs/pdp/apn,internet",
                                                   "%ack%set,/par/modem/c/pin,\"1234\"",
                                                   "%req-connect%print,/par/modem/c/state:on",
                                                   "%req%print,/par/modem/c/err:on",
                                                   "%ack%set,/par/net/tcpcl/mode,off",
                                                   "%req-off%print,/par/net/tcpcl/state:on",
                                                   "%ack%set,/par/net/tcpcl/ntrip/name,\"\"",
                                                   "%ack%set,/par/net/tcpcl/ntrip/addr,caster.example.net",
                                                   "%ack%set,/par/net/tcpcl/ntrip/port,2101",
                                                   "%ack%set,/par/net/tcpcl/ntrip/user,\"rover\"",
                                                   "%ack%set,/par/net/tcpcl/ntrip/passwd,\"pa55\"",
                                                   "%ack%set,/par/net/tcpcl/ntrip/mountpt,\"\"",
                                                   "%req%print,/par/net/tcpcl/error:on"}));
    EXPECT_TRUE(sent.contains("%ack%set,/par/dev/tcpcl/a/imode,rtcm3")) << "corrections come from the modem";

    // The whole table arrives as one value. Its header and its end line are not entries, so the
    // count below is 1.
    receiver.setValue(
        "/par/net/tcpcl/ntrip/table",
        "SOURCETABLE 200 OK\n"
        "STR;RTCM3;Munich;RTCM 3.2;1004(1);2;GPS;NET;DEU;48.12;11.50;1;0;sNTRIP;none;B;N;9600;\n"
        "ENDSOURCETABLE");
    ASSERT_TRUE(driver->GetSourceTable());
    ASSERT_EQ(driver->sourceTable().GetCount(), 1);
    EXPECT_EQ(driver->sourceTable().GetAt(0)->mountpoint, u"RTCM3"_s);

    // The first answer serves the wait for the closed client; the other two account for the two
    // polls for connected at the end of the expected list.
    receiver.setStates("/par/net/tcpcl/state", {"off", "connecting", "connected"});
    before = receiver.commands().size();
    ASSERT_TRUE(driver->ConnectMountpoint(u"RTCM3"_s, CorrectionFormat::Rtcm3, true));
    sent = receiver.commands().mid(before);
    at = sent.indexOf("%ack%set,/par/net/tcpcl/ntrip/nmea,10");
    // The comparison starts one command before this one, so the position has to be at least 1.
    ASSERT_GE(at, 1);
    EXPECT_EQ(sent.mid(at - 1, 6), (QList<QByteArray>{"%req-off%print,/par/net/tcpcl/state:on",
                                                      "%ack%set,/par/net/tcpcl/ntrip/nmea,10",
                                                      "%ack%set,/par/net/tcpcl/ntrip/mountpt,RTCM3",
                                                      "%ack%set,/par/net/tcpcl/mode,ntrip",
                                                      "%req-connected%print,/par/net/tcpcl/state:on",
                                                      "%req-connected%print,/par/net/tcpcl/state:on"}))
        << "the connection is polled until it stands";

    // The connection never stands, so the driver gives up after 30 polls and reports failure
    // instead of waiting on.
    receiver.setStates("/par/net/tcpcl/state", {"off", "connecting"});
    before = receiver.commands().size();
    EXPECT_FALSE(driver->ConnectMountpoint(u"RTCM3"_s, CorrectionFormat::Rtcm3, false));
    EXPECT_EQ(receiver.commands().mid(before).count("%req-connected%print,/par/net/tcpcl/state:on"), 30);

    receiver.setStates("/par/net/tcpcl/state", {"off"});
    before = receiver.commands().size();
    // An empty mount point is a request to disconnect, and therefore succeeds without naming any
    // mount point to the receiver.
    EXPECT_TRUE(driver->ConnectMountpoint({}, CorrectionFormat::Rtcm3, false))
        << "no mount point: client off";
    EXPECT_FALSE(receiver.commands().mid(before).join('\n').contains("mountpt"));

    before = receiver.commands().size();
    // The name is checked before anything is sent: a quote fails the call with the command count
    // unchanged, so an existing connection is not touched either.
    EXPECT_FALSE(driver->ConnectMountpoint(u"RT\"CM"_s, CorrectionFormat::Rtcm3, false));
    EXPECT_EQ(receiver.commands().size(), before);
    receiver.setStates("/par/modem/c/state", {"detect"});
    EXPECT_FALSE(driver->StartRoverLink(LinkOperation::Rover)) << "a modem that never connects";
    EXPECT_EQ(driver->lastError(), u"Modem initialization failed."_s);
    // The count covers all commands since connecting: one poll for the first link, one for the
    // source table, one at the start of the failing link and 75 after its switch to GPRS, 78 in
    // all.
    EXPECT_EQ(receiver.commands().count("%req-connect%print,/par/modem/c/state:on"), 1 + 1 + 75 + 1)
        << "once for each link and for the table, and 75 times after the modem is switched to GPRS";

    driver->settings().modem.password = u"p\"w,%ack%set,/par/reset,yes"_s;
    EXPECT_FALSE(driver->StartRoverLink(LinkOperation::Rover));
    EXPECT_FALSE(receiver.received().contains("reset")) << "a password that would add a command is not sent";
}

TEST_F(Javad, KeepsItsLogFilesInItsLogFolder)
{
    // Sizes come in bytes and are kept in whole units of 1000: 1999 gives 1 and 2500000 gives
    // 2500. Dividing by 1024 would turn the second into 2441.
    receiver.setValue("/log",
                      "{log0615a,{1999,2026Y06M15D10h20m30s},log0615b,{2500000,2026Y06M15D11h00m00s}}");
    // The current log is reported with its folder, which the driver strips so that the name
    // matches the entries of the file list.
    receiver.setValue("/cur/log", "/log/log0615b");
    const auto driver = connect();
    QString file;
    ASSERT_TRUE(driver->GetLoggingStatus(file));
    EXPECT_EQ(file, u"log0615b"_s);
    const std::vector<G2DataFile>& files = driver->fileList().files;
    ASSERT_EQ(files.size(), 2U);
    EXPECT_EQ(files[0].name, u"log0615a"_s);
    EXPECT_EQ(files[0].size, 1) << "kilobytes, whole";
    EXPECT_EQ(files[0].time, QDateTime(QDate(2026, 6, 15), QTime(10, 20, 30), Qt::UTC));
    EXPECT_EQ(files[1].size, 2500);

    qsizetype before = receiver.commands().size();
    ASSERT_TRUE(driver->StartRawLogging("log0616a", 16, 1));
    // The file is created under its name first, and only then are the messages directed to
    // /cur/log, the log that is current.
    EXPECT_EQ(receiver.commands().mid(before),
              (QList<QByteArray>{"%ack%create,/log/log0616a", "%ack%em,/cur/log,/msg/def:1.000000"}));
    before = receiver.commands().size();
    // A slash would lead out of the log folder, and a comma separates the parameters of a command.
    for (const char* unsafe : {"../rcv", "a/b", "a,b"})
        EXPECT_FALSE(driver->StartRawLogging(unsafe, 16, 1)) << unsafe;
    EXPECT_EQ(receiver.commands().size(), before) << "a name outside the log folder is not sent";

    before = receiver.commands().size();
    EXPECT_TRUE(driver->StopRawLogging());
    EXPECT_EQ(receiver.commands().mid(before), QList<QByteArray>{"%ack%dm,/cur/log"});

    // Without its file no logging is started, so a refused creation fails the call.
    receiver.refuse("%ack%create");
    EXPECT_FALSE(driver->StartRawLogging("log0616b", 16, 1));
    EXPECT_TRUE(driver->DeleteFiles("log0615a", 0));
    // A star with index -1 stands for all files and removes the log folder's contents with one
    // command, not file by file.
    EXPECT_TRUE(driver->DeleteFiles("*", -1));
    EXPECT_TRUE(receiver.commands().contains("%ack%remove,log0615a"));
    EXPECT_TRUE(receiver.commands().contains("%ack%remove,/log/"));
}

TEST_F(Javad, ReadsItsMemoryPowerBaseLinksAndSatellites)
{
    // Memory is converted with 1024, unlike the file sizes: 2147483648 bytes are 2097152 KB and
    // 1073741824 bytes are 1048576 KB.
    receiver.setValue("/par/dev/blk/a", "{size=2147483648,free=1073741824}");
    // The base position is reported only while this mode is on. Once it is off, the same stored
    // position gives an empty result.
    receiver.setValue("/par/base/mode", "on");
    receiver.setValue("/par/ref/pos/gps/geo", "{W84,N48d7m02.28000s,E11d30m00.00000s,+502.000}");
    const auto driver = connect();
    ASSERT_TRUE(driver->QueryReceiverInfo());
    EXPECT_EQ(driver->hardware().information[2], u"3.7"_s) << "the main firmware";
    EXPECT_EQ(driver->hardware().power[0], u"7.9V"_s);
    EXPECT_EQ(driver->hardware().power[2], u"12.1V"_s);
    ASSERT_TRUE(driver->QueryMemory());
    EXPECT_EQ(driver->fileList().totalKb, 2097152);
    EXPECT_EQ(driver->fileList().freeKb, 1048576);

    const auto base = driver->QueryBasePosition();
    ASSERT_TRUE(base);
    EXPECT_NEAR(base->latitude, 48.1173, 1e-9);
    EXPECT_NEAR(base->height, 502.0, 1e-9);
    receiver.setValue("/par/base/mode", "off");
    EXPECT_FALSE(driver->QueryBasePosition()) << "a rover has no base position";

    ASSERT_TRUE(driver->RequestSatellites());
    // These three messages are sent ahead of the fix so that their values are part of the epoch
    // the fix produces.
    receiver.send("BL,BASLIN,1,160000.00,V,0,-58.5524,64.0740,66.8573\r\n");
    // The variances 0.01, 0.02 and 0.03 come first, followed by the terms xy 0.004, xz 0.005 and
    // yz 0.006 with zeros between them. The driver spreads them over a symmetric 3 x 3 matrix, so
    // each of the latter appears twice.
    receiver.send("PC,POSCOV,1,160000.00,V,0,0.01,0.02,0.03,0,0.004,0.005,0,0.006\r\n");
    // The fourth field is the age. At 1.0 the second link is fresher than the first at 3.0, so its
    // station 0012 and its count of 55 are expected.
    receiver.send("DL,DLINK,2,{0,R,0007,3.0,120,0,-2},{1,T,0012,1.0,55,0,4}\r\n");
    receiver.fix({.latitude = "N48d7m02.28000s", .longitude = "E11d30m00.00000s", .height = 501.5});
    ASSERT_TRUE(eventually([&] { return epochCount() >= 1; }));
    std::lock_guard lock(mutex);
    const G2Data& epoch = epochs.back();
    EXPECT_EQ(epoch.position.baseline, (std::array<double, 3>{-58.5524, 64.0740, 66.8573}));
    EXPECT_EQ(epoch.position.covariance,
              (std::array<double, 9>{0.01, 0.004, 0.005, 0.004, 0.02, 0.006, 0.005, 0.006, 0.03}));
    EXPECT_EQ(epoch.correction.format, u"RTCM3"_s) << "the freshest of the two links";
    EXPECT_EQ(epoch.correction.stationId, u"0012"_s);
    EXPECT_EQ(epoch.correction.receivedCount, 55);
    EXPECT_EQ(epoch.satellites.satellites().size(), 2U);
}

TEST_F(Javad, TheLinkScreenShowsTheBaseTheRoverSeesAndTheValuesOfItsLink)
{
    // 48 deg 7 min 2.28 s is 48.1173 deg.
    receiver.setValue("/par/pos/pd/ref/pos/geo", "{W84,N48d7m02.28000s,E11d30m00.00000s,+502.000}");
    const auto driver = connect();
    ASSERT_TRUE(driver->QueryBaseInfo());
    G2Data data;
    // A latitude of zero stands for no base, so the wait goes on until the queried position has
    // reached the data.
    ASSERT_TRUE(eventually([&] { return driver->GetData(data) && data.correction.reference.latitude != 0; }));
    EXPECT_NEAR(data.correction.reference.latitude, 48.1173, 1e-9);
    EXPECT_NEAR(data.correction.reference.longitude, 11.5, 1e-9);
    EXPECT_NEAR(data.correction.reference.height, 502.0, 1e-9);
    // The coordinates are the same and only the datum differs. The position shown before has to be
    // cleared, not kept.
    receiver.setValue("/par/pos/pd/ref/pos/geo", "{PZ90,N48d7m02.28000s,E11d30m00.00000s,+502.000}");
    ASSERT_TRUE(driver->QueryBaseInfo());
    ASSERT_TRUE(eventually([&] { return driver->GetData(data) && data.correction.reference.latitude == 0; }))
        << "a base in another datum is not shown as if it were in WGS 84";

    // While the output is off the receiver is not asked.
    ASSERT_TRUE(driver->StopOutput());
    const qsizetype before = receiver.commands().size();
    EXPECT_TRUE(driver->QueryBaseInfo());
    EXPECT_EQ(receiver.commands().size(), before);

    // The rows: all seven (127) but the status (16) on the radio and the controller's internet link.
    EXPECT_EQ(driver->GetCapabilities(), 111);
    driver->settings().correctionMode = CorrectionLink::Internet;
    EXPECT_EQ(driver->GetCapabilities(), 111);
    driver->settings().correctionMode = CorrectionLink::Modem;
    EXPECT_EQ(driver->GetCapabilities(), 127);
    driver->settings().rover = false;
    EXPECT_EQ(driver->GetCapabilities(), 0);
}

TEST_F(Javad, TheControllersCasterReachesTheRoverByItsCorrectionPort)
{
    SimulatedCaster caster;
    // The length is given because the data holds zero bytes; without it the array would end after
    // the first byte.
    const QByteArray rtcm("\xD3\x00\x03\x3E\xD0\x00\x9A\x1B\x2C", 9);
    caster.addStream("NEAR", rtcm);
    // The port number is mapped to the scripted line's device before connecting, so the driver
    // opens that line when it opens port 8.
    constexpr int kCorrectionPort = 8;
    ScriptedPeer correctionLine;
    ASSERT_TRUE(succeeded(PortTable::assign(kCorrectionPort, correctionLine.devicePath())));
    settings.correctionMode = CorrectionLink::Internet;
    settings.correctionFormat = CorrectionFormat::Rtcm3;
    settings.correctionOutput = {.Port = kCorrectionPort, .Baud = 115200};
    settings.internet = {.address = u"127.0.0.1"_s, .port = caster.port(), .mountpoint = u"NEAR"_s};
    const auto driver = connect();
    ASSERT_TRUE(driver->StartRoverLink(LinkOperation::Rover)) << driver->lastError().toStdString();
    // Two copies back to back show that the stream keeps flowing and that nothing is put between
    // the messages.
    ASSERT_TRUE(correctionLine.waitFor(rtcm + rtcm)) << "the corrections leave by the correction port";
    EXPECT_FALSE(receiver.received().contains(rtcm)) << "and not by the command port";
    EXPECT_TRUE(driver->StopLink());
}

} // namespace
