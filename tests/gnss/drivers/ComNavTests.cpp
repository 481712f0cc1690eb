/*
 * Drives the receiver driver against a simulated receiver and checks both directions of the line:
 * the command text the driver sends, and the epochs, satellites and hardware record it makes of
 * the logs it receives. A typical test fills the settings, connects, clears the recorded commands,
 * runs one driver operation and compares the recorded list in its exact order. Connecting sends
 * commands of its own, so a list compared as a whole needs that clearing first. Failures are
 * staged by scripting an empty answer and letting the fake clock run out the wait. Link tests add
 * a simulated or real caster, and the last test feeds the parser directly, with no simulated
 * receiver.
 */
#include "gnss/G2.h"
#include "gnss/drivers/CasterSources.h"
#include "gnss/drivers/DriverFixture.h"
#include "gnss/drivers/comnav/G2ComNav.h"
#include "gnss/internet/G2Internet.h"
#include "instrument/link/PortTable.h"
#include "support/ChildProcess.h"
#include "support/FakeClock.h"
#include "support/ScriptedPeer.h"
#include "support/Testing.h"
#include "support/simulators/PeerCaster.h"
#include "support/simulators/SimulatedCaster.h"
#include "support/simulators/SimulatedComNav.h"

#include <ctime>

namespace {

constexpr int kReceiverPort = 7;
constexpr int kCorrectionPort = 8;
constexpr quint32 kModel = 0x80120001;

// The commands that set the position rate and ask for the periodic logs. Several operations stop
// the port's output and have to ask for it again, so tests append this list to their own expected
// commands; its order counts because whole lists are compared.
const QList<QByteArray> kOutputAtOneHertz{
    "set cpufreq 416",          "set pvtfreq 1",          "set rtkfreq 1",
    "log bestposb ontime 1.0",  "log psrdopb ontime 1.0", "log satmsgb ontime 5",
    "log refstationb ontime 5", "log gpntr ontime 1"};

/// A receiver of the "OK!" command set, connected through the manager.
class ComNav : public DriverFixture<SimulatedComNav> {
protected:
    // Settings filled here can still be changed by a test before it connects; once connected, the
    // tests change the driver's own settings instead.
    ComNav() : DriverFixture(kModel, 115200)
    {
        // The radio tests spell these values out in their expected strings: 463.125 MHz, protocol
        // 2 and power 1 become "4631250", "2" and "1" in the set-up command, so a change here
        // changes its check value as well.
        settings.radio = {.frequency = 463.125, .protocol = 2, .power = 1};
    }
    G2ComNav& driver() { return driverAs<G2ComNav>(); }
};

/// What CartConvert (geographiclib-tools) makes of geocentric metres: latitude, longitude, height.
std::optional<std::array<double, 3>> cartConvertToGeodetic(double x, double y, double z)
{
    // The expected position comes from a separate program so that the driver's conversion is not
    // checked against its own arithmetic. A tool that cannot be started gives no value, which the
    // caller reports as a failure rather than a skip.
    ChildProcess tool;
    // With -r the tool converts from geocentric to geodetic, and -p 9 prints enough digits for the
    // comparison's tolerance of 1e-9 degrees.
    if (!tool.start(u"CartConvert"_s, {u"-r"_s, u"-p"_s, u"9"_s}))
        return std::nullopt;
    // Four decimals carry the test's coordinates without loss, since they are themselves given to
    // a tenth of a millimetre.
    tool.write(QByteArray::number(x, 'f', 4) + ' ' + QByteArray::number(y, 'f', 4) + ' ' +
               QByteArray::number(z, 'f', 4) + '\n');
    // The tool reads lines until its input ends, so the channel has to be closed before the wait;
    // otherwise the tool would keep waiting for another point.
    tool.closeWriteChannel();
    tool.waitForFinished();
    // Simplifying removes the line end and repeated blanks, so a good answer splits into exactly
    // three fields. Any other count is taken as a failed conversion.
    const QList<QByteArray> fields = tool.readAllStandardOutput().simplified().split(' ');
    if (fields.size() != 3)
        return std::nullopt;
    return std::array{fields[0].toDouble(), fields[1].toDouble(), fields[2].toDouble()};
}

/// The data of the "$$VD" frames that reached the receiver, each frame checked; nothing once one is broken.
std::optional<QByteArray> unwrapCorrectionFrames(const QList<QByteArray>& frames)
{
    // The data follows "$$VD" (4 bytes), the routing byte and the length byte: 4 + 1 + 1 = 6. The
    // length is therefore at index 5.
    constexpr qsizetype kDataAt = 6;
    QByteArray data;
    for (const QByteArray& frame : frames) {
        const qsizetype length = quint8(frame[kDataAt - 1]);
        char check = 0;
        // The check value covers 'V', 'D', the routing byte, the length and the data, which is
        // length + 4 bytes from index 2. The two '$' and the check byte itself stay outside.
        for (const char c : frame.sliced(2, length + 4))
            check = char(check ^ c);
        if (!frame.startsWith("$$VD\x18") || length > G2ComNav::kCorrectionFrameData ||
            frame[kDataAt + length] != check || !frame.endsWith("\r\n"))
            return std::nullopt;
        data += frame.sliced(kDataAt, length);
    }
    // No frames at all give empty data, not a missing value; a missing value means a broken frame.
    return data;
}

} // namespace

// Compares the whole conversation of a connection, so an added, lost or moved command fails the
// test. The mask of 12 degrees has to appear in four commands, one general and three for
// particular systems or modes.
TEST_F(ComNav, ConnectsAndConfiguresWithTheReceiversCommands)
{
    settings.elevationMask = 12;
    manager.setReceiverSettings(settings);
    ASSERT_TRUE(manager.Connect(false));
    QList<QByteArray> expected{"unlogall thisport", "log versiona", "ecutoff 12", "gloecutoff 12",
                               "bd2ecutoff 12", "rtkelevmask user 12", "log versiona", "undulation user 0",
                               "unlockoutsystem gps", "unlockoutsystem glonass", "unlockoutsystem bd2",
                               // plain rover: corrections from any port
                               "fix none", "log loglista", "unlogall com2", "rtkobsmode 0", "rtksource auto",
                               "saveconfig"};
    EXPECT_EQ(simulated.commands(), expected + kOutputAtOneHertz);
    // The information record keeps the serial number with its leading zeros, while serialNumber()
    // drops them. The short form matters elsewhere: it is the user and password of the network
    // server login.
    EXPECT_EQ(driver().hardware().information[0], u"0001234567"_s);
    EXPECT_EQ(driver().hardware().information[1], u"K708R1"_s);
    EXPECT_EQ(driver().hardware().information[3], u"2019/05/06"_s);
    EXPECT_EQ(driver().serialNumber(), u"1234567"_s);
}

TEST_F(ComNav, RatesConstellationsAndRefusals)
{
    ASSERT_TRUE(connect());
    // The argument is a rate code, not hertz. Code 4 gives "set pvtfreq 5", and the logs get the
    // matching period of 1 / 5 = 0.2 s.
    ASSERT_TRUE(driver().SetOutputMode(4));
    QList<QByteArray> commands = simulated.commands();
    EXPECT_TRUE(commands.contains("set pvtfreq 5") && commands.contains("log bestposb ontime 0.2") &&
                commands.contains("log psrdopb ontime 0.2"));
    simulated.clearCommands();
    // A rate the receiver has not got gives one position a second.
    ASSERT_TRUE(driver().SetOutputMode(8));
    EXPECT_TRUE(simulated.commands().contains("log bestposb ontime 1.0"));
    // SetOutputMode still succeeds when it falls back, so outputRate() is where a caller learns
    // which rate is really in use.
    EXPECT_EQ(driver().outputRate(), 1);

    simulated.clearCommands();
    // Each of the three systems gets a command: those in the set are unlocked and the one left out
    // is locked, so the result does not depend on what the receiver had before.
    ASSERT_TRUE(driver().SetConstellations(Constellation::Gps | Constellation::Glonass));
    EXPECT_EQ(simulated.commands(),
              (QList<QByteArray>{"unlockoutsystem gps", "unlockoutsystem glonass", "lockoutsystem bd2"}));
    EXPECT_EQ(driver().GetConstellations(), Constellation::Gps | Constellation::Glonass);

    // A refused command is a failure, and the old systems stay.
    simulated.answerWith("lockoutsystem glonass", "");
    // The scripted empty answer holds no "OK!", so the command can end only by its wait running
    // out; the fake clock does that without real waiting. GPS is unlocked first, and the GLONASS
    // command is the one that fails.
    clock.expireWaitsAfter(1s);
    EXPECT_FALSE(driver().SetConstellations(Constellation::Gps));
    EXPECT_EQ(driver().GetConstellations(), Constellation::Gps | Constellation::Glonass);
}

TEST_F(ComNav, SetsTheNmeaOutputOfItsFirstPortAndReadsItBackFromThePortAndLogLists)
{
    ASSERT_TRUE(connect());
    // Port, baud and rates are codes here. Baud 131072 comes out as 115200, and the rate codes 8,
    // 16 and 64 become periods of 0.500, 1.000 and 5.000 s.
    NmeaOutput output{.port = 4, .baud = 131072};
    output.rates[NmeaOutput::GST] = 8;  // 500 ms
    output.rates[NmeaOutput::GGA] = 16; // 1 s
    output.rates[NmeaOutput::GSV] = 64; // 5 s
    ASSERT_TRUE(driver().SetNMEAOutput(output));
    QList<QByteArray> commands = simulated.commands();
    // The commands of the connection are still in the list, so the block is found by its first
    // port command. The check that follows makes sure there is a command before it to look at.
    const qsizetype at = commands.indexOf("com com1 115200");
    ASSERT_GE(at, 1);
    EXPECT_EQ(commands[at - 1], "unlogall thisport");
    // The sentences come out as GGA, GSV, GST although the rates were filled in another order: the
    // sequence is the driver's, not the caller's.
    EXPECT_EQ(commands.mid(at + 1, 4),
              (QList<QByteArray>{"unlogall com1", "log com1 gpgga ontime 1.000",
                                 "log com1 gpgsv ontime 5.000", "log com1 gpgst ontime 0.500"}));
    // "unlogall thisport" before the block also stopped the driver's own logs, so without asking
    // for them again positions would cease after a change of the NMEA output.
    EXPECT_TRUE(commands.mid(at + 5).contains("log bestposb ontime 1.0")) << "the output again";
    // A baud rate the receiver has no name for still goes out, as 0; a refusal fails.
    simulated.clearCommands();
    simulated.answerWith("log com1 gpgga ontime 1.000", "");
    clock.expireWaitsAfter(1s);
    // The failure comes from the refused GGA log, not from the baud rate, whose command is still
    // sent with 0.
    EXPECT_FALSE(driver().SetNMEAOutput({.port = 4, .baud = 64, .rates = output.rates}));
    EXPECT_TRUE(simulated.commands().contains("com com1 0"));

    // Only the first port's sentences count, by their period; the others are off.
    simulated.answerWith("log comconfiga",
                         "COM1|38400|N|8|1|N|OFF|ON\r\nCOM2|9600|N|8|1|N|OFF|ON\r\nOK!\r\n");
    simulated.answerWith("log loglista", "COM1,GPGGA,ASCII,ONTIME,1.000000\r\n"
                                         "COM1,GPRMC,ASCII,ONTIME,0.200000\r\n"
                                         "COM1,RANGECMPB,BINARY,ONTIME,1.000000\r\n"
                                         "COM2,GPGSV,ASCII,ONTIME,5.000000\r\nOK!\r\n");
    // Of the four log lines two count: GGA at 1 s gives code 16 and RMC at 0.2 s gives code 4.
    // RANGECMPB is no sentence of this record, and GSV belongs to COM2. The baud rate 38400 reads
    // as code 16384.
    NmeaOutput read;
    ASSERT_TRUE(driver().GetNMEAOutput(read));
    NmeaOutput expected{.port = 4, .baud = 16384};
    expected.rates[NmeaOutput::GGA] = 16;
    expected.rates[NmeaOutput::RMC] = 4;
    EXPECT_EQ(read, expected);
    // A sentence the list no longer shows is off; a baud rate without a code reads as 9600's.
    simulated.answerWith("log comconfiga", "COM1|1200|N|8|1|N|OFF|ON\r\nOK!\r\n");
    simulated.answerWith("log loglista", "COM1,GPGST,ASCII,ONTIME,15.000000\r\nOK!\r\n");
    // The same record is read into again on purpose: it still holds GGA and RMC from the first
    // reading, and both have to be gone afterwards.
    ASSERT_TRUE(driver().GetNMEAOutput(read));
    expected = {.port = 4, .baud = 2048};
    // The period of 15 s has the code 256.
    expected.rates[NmeaOutput::GST] = 256;
    EXPECT_EQ(read, expected);
    // An empty log list is a failure of the reading, not a port with every sentence off.
    simulated.answerWith("log loglista", "");
    EXPECT_FALSE(driver().GetNMEAOutput(read));
}

// Sends good logs mixed with rubbish and damaged ones, in pieces that ignore their boundaries.
// Each rejected log carries values unlike the good ones, so letting one through would show in the
// checked numbers.
TEST_F(ComNav, GivesOneEpochPerPositionLogWhateverTheCutsAndDropsDamagedLogs)
{
    ASSERT_TRUE(connect());
    SimulatedComNav::Position fix;
    const QByteArray position = SimulatedComNav::bestPos(fix);
    // Latitude 10 marks this log: were it accepted after the flipped bit, the first epoch would
    // not be at 48.1173.
    QByteArray damaged = SimulatedComNav::bestPos({.latitude = 10});
    damaged[40] = char(damaged[40] ^ 1);
    // The stream opens with bytes that resemble the start of a log and then break off, so the
    // parser has to find its place again. The second GPNTR sentence has a wrong checksum and would
    // turn the baseline of 3 into 9. The position log comes last because it closes the epoch,
    // collecting the dilution values and baseline before it.
    const QByteArray stream =
        "\x01\xAA\x44garbage\r\n" + damaged + SimulatedComNav::psrDop(1.5F, 0.9F) +
        "$GPNTR,120000.00,1,3.0,1.0,2.0,2.0,Z*37\r\n$GPNTR,120001.00,1,9.0,9.0,9.0,9.0,Z*00\r\n" + position;
    // Cut at every third byte, and the log split over three writes.
    for (qsizetype at = 0; at < stream.size(); at += 3) {
        simulated.send(stream.mid(at, 3));
    }
    // Waiting here keeps the two epochs apart, so the count below shows that the second log, sent
    // in pieces of 10, 30 and the remaining bytes, gave exactly one more.
    ASSERT_TRUE(eventually([&] { return !epochs.empty(); }));
    simulated.send(position.first(10));
    simulated.send(position.sliced(10, 30));
    simulated.send(position.sliced(40));
    ASSERT_TRUE(eventually([&] { return epochs.size() == 2; }));
    EXPECT_EQ(epochs.size(), 2U);

    const G2DataPosition& p = epochs[0].position;
    EXPECT_EQ(p.solution, Solution::RtkFixed);
    EXPECT_DOUBLE_EQ(p.geodetic.latitude, 48.1173);
    EXPECT_DOUBLE_EQ(p.geodetic.longitude, 11.5166667);
    // The log's height is that of the antenna; the epoch gives the point below it, 545.4 - 2.0 =
    // 543.4 m. StartBase goes the other way and adds the 2 m.
    EXPECT_NEAR(p.geodetic.height, 545.4 - 2.0, 1e-9);
    EXPECT_EQ(p.antennaHeightApplied, 2.0);
    EXPECT_NEAR(p.geodetic.stdDevNorth, 0.011, 1e-7);
    EXPECT_NEAR(p.geodetic.stdDevEast, 0.009, 1e-7);
    EXPECT_NEAR(p.geodetic.stdDevVertical, 0.02, 1e-7);
    EXPECT_EQ(p.satellites, 12);
    // Week 2000, 302400.5 s: 2018-05-09 12:00:00 GPS, 18 s ahead of UTC.
    EXPECT_EQ(p.time, QDateTime(QDate(2018, 5, 9), QTime(11, 59, 42), Qt::UTC));
    EXPECT_DOUBLE_EQ(epochs[0].correction.age.value_or(0), 1.0);
    EXPECT_NEAR(epochs[0].satellites.pdop, 1.5, 1e-6);
    // The log has no vertical value, so it follows from the other two: the square root of 2.25 -
    // 0.81 = 1.44 is 1.2.
    EXPECT_NEAR(epochs[0].satellites.vdop, std::sqrt(1.5 * 1.5 - 0.9 * 0.9), 1e-6);
    EXPECT_NEAR(epochs[0].correction.baselineLength.value_or(0), 3.0, 1e-12);
}

TEST_F(ComNav, ReadsEachSolutionAndTheReferenceStation)
{
    ASSERT_TRUE(connect());
    // Both the status and the number of satellites can overrule the type: type 50 gives no
    // solution with status 1, and none with only 3 satellites in the solution. The row for type 19
    // expects the solution of the row before it, so those two have to stay together in this order.
    const struct {
        quint32 status, type;
        quint8 inSolution;
        int solution;
    } cases[] = {{0, 16, 8, Solution::Autonomous},   {0, 17, 8, Solution::Dgps},
                 {0, 18, 8, Solution::Sbas},         {0, 20, 8, Solution::LBandDifferential},
                 {13, 34, 8, Solution::RtkFloat},    {0, 64, 8, Solution::LBandPrecise},
                 {0, 19, 8, Solution::LBandPrecise}, // unlisted: kept
                 {1, 50, 8, Solution::None},         {0, 50, 3, Solution::None}};
    for (const auto& c : cases) {
        // Emptied for each case, so the wait ends with this case's epoch and not with the one
        // before.
        epochs.clear();
        simulated.send(
            SimulatedComNav::bestPos({.status = c.status, .type = c.type, .inSolution = c.inSolution}));
        ASSERT_TRUE(eventually([&] { return !epochs.empty(); }));
        EXPECT_EQ(epochs.back().position.solution, c.solution) << c.status << ' ' << c.type;
    }

    constexpr double x = 4180519.6029, y = 851802.8037, z = 4726040.4191;
    // The station log alone gives no epoch; the position log after it carries the station out.
    simulated.send(SimulatedComNav::refStation(x, y, z, 4, "0042") + SimulatedComNav::bestPos({}));
    // Looking at the last epoch without asking whether there is one works because the loop's final
    // case left one behind.
    ASSERT_TRUE(eventually([&] { return epochs.back().correction.stationId == u"0042"_s; }));
    const auto expected = cartConvertToGeodetic(x, y, z);
    ASSERT_TRUE(expected) << "CartConvert (geographiclib-tools) converts the station";
    const G2DataCorrection& station = epochs.back().correction;
    // A billionth of a degree is about a tenth of a millimetre on the ground, the same size as the
    // last digit of the coordinates sent.
    EXPECT_NEAR(station.reference.latitude, (*expected)[0], 1e-9);
    EXPECT_NEAR(station.reference.longitude, (*expected)[1], 1e-9);
    EXPECT_NEAR(station.reference.height, (*expected)[2], 1e-3);
    EXPECT_EQ(station.format, u"RTCM3"_s);

    // The link screen's tick asks for the station again; its rows are format, age, station id and
    // position (1 + 4 + 32 + 64) for a rover, none for a reference.
    simulated.clearCommands();
    EXPECT_TRUE(manager.driver()->QueryBaseInfo());
    EXPECT_EQ(simulated.commands(), QList<QByteArray>{"log refstationb ontime 5"});
    EXPECT_EQ(manager.driver()->GetCapabilities(), 101);
    // The capabilities follow the driver's current settings, so the change takes effect without a
    // new connection.
    manager.driver()->settings().rover = false;
    EXPECT_EQ(manager.driver()->GetCapabilities(), 0);
}

TEST_F(ComNav, RecordsRawDataInItsOwnFrames)
{
    ASSERT_TRUE(connect());
    // The rate code 16 becomes the interval code 01 in the frame. The check byte of the first
    // frame is 53 ^ 4A ^ 18 ^ 03 ^ 31 ^ 01 ^ 0A = 38, all in hex, where 03 is the length of the
    // data.
    ASSERT_TRUE(driver().StartRawLogging("ignored", 16, 1));
    // "SJ", routing 18, the data '1', the interval code 01 (1 s) and 0A, and the XOR from 'S' on; then the
    // frame without data.
    EXPECT_EQ(simulated.frames(), (QList<QByteArray>{QByteArray::fromHex("2424534A180331010A380D0A"),
                                                     QByteArray::fromHex("2424534A1800010D0A")}));
    EXPECT_TRUE(simulated.commands().contains("set static on"));
    EXPECT_TRUE(driver().StopRawLogging());

    // This empties the recorded frames too, which the check for no frames below relies on. The
    // rate code 256 is refused before a frame is sent, so the receiver is not left with half a
    // set-up.
    simulated.clearCommands();
    EXPECT_FALSE(driver().StartRawLogging("ignored", 256, 1));
    EXPECT_TRUE(simulated.frames().isEmpty());
}

TEST_F(ComNav, RoverByTheInternalRadio)
{
    settings.correctionMode = CorrectionLink::Radio;
    ASSERT_TRUE(connect());
    simulated.clearCommands();
    // An ASSERT inside the lambda leaves only the lambda; the checks after it still run and print
    // the trace.
    const QByteArray trace = traced([&] { ASSERT_TRUE(driver().StartRoverLink(LinkOperation::Rover)); });
    const auto at = [&](QByteArrayView text) { return trace.indexOf(text); };
    // The link counts as starting only after the receiver's port has been switched to take
    // corrections, and the rover set-up follows that.
    EXPECT_TRUE(at("interfacemode com2") < at("Starting the correction link") &&
                at("Starting the correction link") < at("fix none"))
        << trace.toStdString();
    // 463.125 MHz in 100 Hz fills the seven digits; rover 1, protocol 2, power 1; the XOR after '*'.
    const QList<QByteArray> expected{"unlogall thisport",
                                     "unlogall gprs",
                                     "set datalink gprs off",
                                     "set datalink radio on",
                                     "$$00118readpara*28",
                                     "$$0000A4631250121*44",
                                     "interfacemode com2 auto auto on",
                                     "fix none",
                                     "log loglista",
                                     "unlogall com2",
                                     "rtkobsmode 0",
                                     "rtksource auto",
                                     "saveconfig"};
    EXPECT_EQ(simulated.commands(), expected + kOutputAtOneHertz);
    EXPECT_TRUE(driver().isLinkActive());
    EXPECT_EQ(driver().radioSetup(true), "$$0000A4631250121");
    // The radio record holds hertz, whereas the settings hold megahertz. 45.5 MHz is 455000 steps
    // of 100 Hz, one digit short of seven, so a blank fills the front; the digits after it are 0
    // for a base, protocol 2 and power 1.
    driver().radioConfig().frequency = 45.5e6;
    EXPECT_EQ(driver().radioSetup(false), "$$0000A 455000021");

    // The radio that never answers its read-back is asked four times, then the link fails.
    simulated.answerWith("$$00118readpara*28", "");
    clock.expireWaitsAfter(1s);
    simulated.clearCommands();
    EXPECT_FALSE(driver().StartRoverLink(LinkOperation::Rover));
    EXPECT_EQ(simulated.commands().count("$$00118readpara*28"), 4);
    // The failed read-back ends the sequence before the port is switched over to the radio.
    EXPECT_FALSE(simulated.commands().contains("interfacemode com2 auto auto on"));
}

/// The radio dialog's read and program: the read-back fills the radio record, and the radio is given the
/// record's values once the surveyor changed them.
TEST_F(ComNav, ReadsItsRadioIntoTheRecordAndProgramsItFromThere)
{
    settings.rover = false;
    settings.correctionMode = CorrectionLink::Radio;
    ASSERT_TRUE(connect());
    EXPECT_TRUE(driver().HasRadioSettings());
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::ReadRadio));
    // "$$SW4631250121": 4631250 x 100 Hz, protocol 2, power 1; a base's radio has no Mac or Ledmore.
    const G2DataRadioConfig& radio = driver().radioConfig();
    EXPECT_TRUE(radio.frequencyValid);
    EXPECT_DOUBLE_EQ(radio.frequency, 463.125e6);
    // The lists offer just what this radio can do, and GetSelected() gives the entry's number, not
    // its index: protocol number 2 is the first entry here.
    ASSERT_EQ(radio.protocols.count(), 2);
    EXPECT_EQ(radio.protocols.entries[0].name, u"TT450S"_s);
    EXPECT_EQ(radio.protocols.entries[1].name, u"Transparent"_s);
    EXPECT_EQ(radio.protocols.GetSelected(), 2);
    ASSERT_EQ(radio.powers.count(), 3);
    EXPECT_EQ(radio.powers.entries[2].name, u"2 W"_s);
    EXPECT_EQ(radio.powers.GetSelected(), 1);

    // 450.125 MHz, Transparent, 2 W, as a base: the XOR of "$$0000A4501250032" is 47.
    driver().radioConfig().frequency = 450.125e6;
    // Select() takes the same numbers: 3 is Transparent, the second protocol, and 2 is the third
    // power, 2 W.
    driver().radioConfig().protocols.Select(3);
    driver().radioConfig().powers.Select(2);
    simulated.clearCommands();
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::ProgramRadio));
    EXPECT_TRUE(simulated.commands().contains("$$0000A4501250032*47"));
    // Programming must not read the radio first, because the read-back fills the record and would
    // overwrite the values just chosen.
    EXPECT_FALSE(simulated.commands().contains("$$00118readpara*28"));

    // A radio that answers its read-back without its settings is not read, and nothing is programmed.
    simulated.answerWith("$$00118readpara*28", "$$SW46312\r\n");
    simulated.clearCommands();
    EXPECT_FALSE(driver().StartRoverLink(LinkOperation::Base));
    // The failure has to leave a text for the surveyor, not just a false return.
    EXPECT_FALSE(driver().lastError().isEmpty());
    EXPECT_FALSE(simulated.commands().contains("interfacemode com2 auto auto on"));
}

TEST_F(ComNav, RoverByTheModemsCasterAndItsMountPoint)
{
    settings.correctionMode = CorrectionLink::Modem;
    settings.modem = {.mode = 8, .apn = u"internet.example"_s, .user = u"gsm"_s, .password = u"pin"_s};
    settings.internet = {
        .address = u"caster.example"_s, .port = 2101, .user = u"rover"_s, .password = u"pa55"_s};
    ASSERT_TRUE(connect());
    simulated.clearCommands();
    // Runs the start as a task of the driver, the way that also reports progress, which the trace
    // then shows in order with the commands.
    const QByteArray trace = traced([&] { ASSERT_TRUE(manager.driver()->runTaskHere(G2Task::StartLink)); });
    const auto at = [&](QByteArrayView text) { return trace.indexOf(text); };
    EXPECT_TRUE(at("interfacemode gprs") < at("Testing internet connection") &&
                at("Testing internet connection") < at("tst setcors caster.example"))
        << "the wait box tells of the caster while the modem reaches it: " << trace.toStdString();
    // With modem mode 8 the login is the last step and names no mount point: its answer is the
    // caster's source table, from which one is chosen later by ConnectMountpoint.
    const QList<QByteArray> expected{"unlogall thisport",
                                     "unlogall gprs",
                                     "set datalink radio off",
                                     "set datalink gprs on",
                                     "tst connect com2 gprs",
                                     "tst setgprs internet.example gsm pin",
                                     "interfacemode gprs auto auto on",
                                     "tst setcors caster.example 2101 rover pa55"};
    EXPECT_EQ(simulated.commands(), expected + kOutputAtOneHertz);
    ASSERT_EQ(driver().sourceTable().GetCount(), 1);
    EXPECT_EQ(driver().sourceTable().GetAt(0)->mountpoint, u"MOUNT1"_s);

    // The table is read once.
    simulated.clearCommands();
    EXPECT_TRUE(driver().GetSourceTable());
    // The second request succeeds from the stored table, so it costs no further login over the
    // modem.
    EXPECT_TRUE(simulated.commands().isEmpty());

    ASSERT_TRUE(driver().ConnectMountpoint(u"MOUNT1"_s, CorrectionFormat::Rtcm3, false));
    // The mount point is saved with the configuration; the six commands before these two are
    // passed over.
    EXPECT_EQ(simulated.commands().mid(6, 2),
              (QList<QByteArray>{"tst setcorsmp MOUNT1 client", "saveconfig"}));

    // A blank or a line end would add fields or commands of its own: refused before anything is sent.
    simulated.clearCommands();
    EXPECT_FALSE(driver().ConnectMountpoint(u"MOUNT1 x"_s, CorrectionFormat::Rtcm3, false));
    // Sent as it stands, this password would end the modem command after "pin" and make "fix none"
    // a command of its own.
    driver().settings().modem.password = u"pin\r\nfix none"_s;
    EXPECT_FALSE(driver().StartRoverLink(LinkOperation::Rover));
    EXPECT_FALSE(simulated.commands().contains("tst setgprs internet.example gsm pin"));
    EXPECT_FALSE(driver().lastError().isEmpty());
}

TEST_F(ComNav, RoverWithTheControllersCasterGetsItsBytesInFrames)
{
    SimulatedCaster caster;
    // 130 bytes need at least three frames of 55, and their values 0 to 129 differ, so a lost,
    // doubled or moved byte shows. They include '$', CR and LF, which a frame has to carry as
    // plain data.
    QByteArray rtcm;
    for (int i = 0; i < 130; ++i)
        rtcm += char(i);
    settings.correctionMode = CorrectionLink::Internet;
    settings.internet = roverOnRtcm3(caster, rtcm);
    ASSERT_TRUE(connect());
    ASSERT_TRUE(manager.driver()->isLinkActive());
    ASSERT_TRUE(eventually([&] { return simulated.frames().size() >= 9; }));
    // Each frame: "$$VD", routing 18, at most 55 bytes, the XOR from 'V' on, CR LF; their data is the
    // caster's stream.
    const auto unwrapped = unwrapCorrectionFrames(simulated.frames());
    ASSERT_TRUE(unwrapped);
    // The caster's stream repeats the pattern and the frames may stop anywhere in it, so the
    // comparison is cut to whole passes: 495 bytes would give 495 / 130 = 3 passes, 390 bytes.
    const qsizetype whole = unwrapped->size() / rtcm.size() * rtcm.size();
    ASSERT_GE(whole, rtcm.size());
    EXPECT_EQ(unwrapped->left(whole), rtcm.repeated(whole / rtcm.size()));
}

/// Another program's caster: what its input receives reaches the receiver, unwrapped, byte for byte.
TEST_F(ComNav, TheStreamOfAPeerCasterReachesTheReceiverUnchanged)
{
    PeerCaster peer;
    if (!peer.installed())
        GTEST_SKIP() << "rtklib's str2str is not installed";
    ASSERT_TRUE(peer.start());
    settings.correctionMode = CorrectionLink::Internet;
    settings.internet = roverOnPeer(peer);
    ASSERT_TRUE(connect());
    // Connecting may find the other program not yet ready, so the start of the link is tried again
    // until it succeeds or the time is up.
    ASSERT_TRUE(eventually(
        [&] { return manager.driver()->isLinkActive() || driver().StartRoverLink(LinkOperation::Rover); }));

    ASSERT_TRUE(peer.openFeed());
    const QByteArray sent = PeerCaster::pattern(8);
    // The size counts unwrapped bytes and falls to 0 once a frame is broken, so damaged frames do
    // not pass for a flowing stream.
    ASSERT_TRUE(feedUntilItFlows(peer, sent, [&] {
        const auto unwrapped = unwrapCorrectionFrames(simulated.frames());
        return unwrapped ? unwrapped->size() : 0;
    }));
    EXPECT_TRUE(PeerCaster::carries(*unwrapCorrectionFrames(simulated.frames()), sent));
}

TEST_F(ComNav, SatelliteStatusGivesTheSkyAndTheBatteries)
{
    ASSERT_TRUE(connect());
    // Two satellites of 8-byte blocks: GPS 5 used, BeiDou 141 not; both batteries missing.
    QByteArray body = QByteArray::fromHex("02000000C000") +
                      QByteArray::fromHex("05 2D00 28 00 2A 0000").replace(' ', "") +
                      QByteArray::fromHex("8D5A001E00000000");
    body[0] = 2;
    // The satellite log goes first so that the position log's epoch carries the new sky.
    simulated.send(SimulatedComNav::log(911, 0, 0, body) + SimulatedComNav::bestPos({}));
    ASSERT_TRUE(eventually([&] { return !epochs.empty() && epochs.back().satellites.count() == 2; }));
    const G2DataSatelliteList& sky = epochs.back().satellites;
    ASSERT_TRUE(sky.find(5, Constellation::Gps));
    // The azimuth is two bytes with the low one first: 2D 00 is 45. The elevation is the single
    // byte 28, which is 40.
    EXPECT_EQ(sky.find(5, Constellation::Gps)->azimuth, 45);
    EXPECT_EQ(sky.find(5, Constellation::Gps)->elevation, 40);
    EXPECT_TRUE(sky.find(5, Constellation::Gps)->used);
    ASSERT_TRUE(sky.find(141, Constellation::BeiDou));
    EXPECT_FALSE(sky.find(141, Constellation::BeiDou)->used);
    EXPECT_EQ(driver().hardware().power[0], u"Not Present"_s);
    EXPECT_EQ(driver().hardware().power[1], u"Not Present"_s);

    // 0xBF: the second battery only, (63 x 101) / 64 = 99 %; a count beyond the log's blocks reads what is
    // there.
    body[0] = 9;
    // The two high bits tell which battery is absent: C0 sets both, while BF sets the first
    // battery's and clears the second's. The six low bits are the charge, here 63.
    body[4] = char(0xBF);
    // No position log follows this time: the hardware record changes as soon as the log is read,
    // without waiting for an epoch.
    simulated.send(SimulatedComNav::log(911, 0, 0, body));
    ASSERT_TRUE(eventually([&] { return driver().hardware().power[1] == u"99%"_s; }));
    EXPECT_EQ(driver().hardware().power[0], u"Not Present"_s);
}

// Runs each format through StartBase on one connection. The port is silenced first, so logs of the
// format before do not go on beside the new ones.
TEST_F(ComNav, BaseOnItsPositionWithEachFormat)
{
    settings.rover = false;
    settings.correctionMode = CorrectionLink::Radio;
    ASSERT_TRUE(connect());
    const G2DataPosGeod mark{.latitude = 48.1173, .longitude = 11.5166667, .height = 500.0};
    const struct {
        int format;
        QList<QByteArray> commands;
    } cases[] = {
        {CorrectionFormat::Rtcm3,
         {"dgpstxid rtcmv3 42", "log com2 rtcm1004b ontime 1", "log com2 rtcm1005b ontime 5",
          "log com2 rtcm1012b ontime 1", "log com2 rtcm1033b ontime 10"}},
        {CorrectionFormat::Rtcm2,
         {"dgpstxid rtcm 42", "log com2 rtcm3b ontime 15.0", "log com2 rtcm1b ontime 1.0"}},
        {CorrectionFormat::Cmr,
         {"dgpstxid cmr 42", "log com2 cmrobsb ontime 1.0", "log com2 cmrrefb ontime 10.0"}},
        {CorrectionFormat::Rtcm3Msm4,
         {"dgpstxid rtcmv3 42", "log com2 rtcm1005b ontime 5", "log com2 rtcm1033b ontime 10",
          "log com2 rtcm1074b ontime 2", "log com2 rtcm1084b ontime 2", "log com2 rtcm1124b ontime 2 1"}},
    };
    driver().settings().rtcmSet = 2; // RTCM 2 for DGPS
    for (const auto& c : cases) {
        driver().settings().correctionFormat = c.format;
        simulated.clearCommands();
        ASSERT_TRUE(driver().StartBase(mark, u"42"_s)) << c.format;
        // The receiver is given the antenna's position, not the mark's: 500 m plus the antenna
        // height of 2 m is 502 m.
        QList<QByteArray> expected{"unlogall com2", "fix position 48.1173000000 11.5166667000 502.000"};
        EXPECT_EQ(simulated.commands(), expected + c.commands + QList<QByteArray>{"saveconfig"});
    }
    // A format the receiver cannot send, a refused position, or a station id that is no number: no base.
    driver().settings().correctionFormat = CorrectionFormat::CmrPlus;
    EXPECT_FALSE(driver().StartBase(mark, u"42"_s));
    driver().settings().correctionFormat = CorrectionFormat::Rtcm3;
    // The blank in the station id would split it into two fields of the command.
    EXPECT_FALSE(driver().StartBase(mark, u"4 2"_s));
    // The refusal is scripted last because each base above sends this same position and needs it
    // accepted.
    simulated.answerWith("fix position 48.1173000000 11.5166667000 502.000", "");
    clock.expireWaitsAfter(1s);
    EXPECT_FALSE(driver().StartBase(mark, u"42"_s));
}

TEST_F(ComNav, ABaseServesWhatItsFirstPortPutsOutToTheCaster)
{
    SimulatedCaster caster;
    caster.setServerPassword("upload");
    ScriptedPeer correctionLine; // the receiver's first port, as the controller's data port sees it
    // The port number has to lead to the scripted line before the link opens it.
    ASSERT_TRUE(succeeded(PortTable::assign(kCorrectionPort, correctionLine.devicePath())));
    settings.rover = false;
    settings.reference = G2DataPosGeod{.latitude = 48.1173, .longitude = 11.5166667, .height = 500.0};
    settings.referenceId = 42;
    settings.correctionMode = CorrectionLink::Internet;
    settings.correctionFormat = CorrectionFormat::Rtcm3;
    // The baud rate is a plain number here, unlike the code in the NMEA output record, and goes
    // unchanged into "com com1 38400".
    settings.correctionOutput = {.Port = kCorrectionPort, .Baud = 38400};
    settings.internetMode = InternetLink::NtripServer;
    settings.internet = {
        .address = u"127.0.0.1"_s, .port = caster.port(), .mountpoint = u"BASE"_s, .password = u"upload"_s};
    ASSERT_TRUE(connect());
    simulated.clearCommands();
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::Base)) << driver().lastError().toStdString();
    const QList<QByteArray> commands = simulated.commands();
    // Both internal links are switched off and the correction logs go to com1 instead of com2,
    // since the controller, not the receiver, carries them to the caster.
    const QList<QByteArray> expected{"unlogall thisport",
                                     "unlogall gprs",
                                     "set datalink radio off",
                                     "set datalink gprs off",
                                     "com com1 38400",
                                     "unlogall com1",
                                     "fix position 48.1173000000 11.5166667000 502.000",
                                     "dgpstxid rtcmv3 42",
                                     "log com1 rtcm1004b ontime 1",
                                     "log com1 rtcm1005b ontime 5",
                                     "log com1 rtcm1012b ontime 1",
                                     "log com1 rtcm1033b ontime 10",
                                     "saveconfig"};
    // Only the beginning is compared, so commands that follow the base's set-up do not matter
    // here.
    EXPECT_EQ(commands.mid(0, expected.size()), expected);
    ASSERT_TRUE(caster.requests().contains("SOURCE upload /BASE"));
    // The length is given because the data holds zero bytes, at which a plain C string would end.
    // It has the shape of an RTCM 3 message: D3, a length of 3, three bytes of data and three of
    // checksum.
    const QByteArray rtcm("\xD3\x00\x03\x3E\xD0\x00\x9A\x1B\x2C", 9);
    correctionLine.send(rtcm);
    ASSERT_TRUE(eventually([&] { return caster.uploaded("BASE").size() >= rtcm.size(); }));
    EXPECT_EQ(caster.uploaded("BASE"), rtcm);
    ASSERT_TRUE(driver().StopLink());
    EXPECT_FALSE(driver().internet().IsOpen());

    // As the caster's client a base would upload nothing.
    driver().settings().internetMode = InternetLink::NtripClient;
    EXPECT_FALSE(driver().StartRoverLink(LinkOperation::Base));
}

// The caster is told to disconnect before the modem is switched off, and saving comes last so that
// the receiver keeps the stopped state.
TEST_F(ComNav, StopsTheLinkAndWaitsForTheCasterToLetGo)
{
    ASSERT_TRUE(connect());
    simulated.clearCommands();
    ASSERT_TRUE(driver().StopLink());
    EXPECT_EQ(simulated.commands(),
              (QList<QByteArray>{"tst setcors disconn", "set datalink radio off", "set datalink gprs off",
                                 "unlogall gprs", "saveconfig"}));
    EXPECT_FALSE(driver().isLinkActive());
}

TEST_F(ComNav, RoverPairedByTheNetworkServer)
{
    settings.correctionMode = CorrectionLink::Modem;
    // Modem mode 2048 selects the pairing server: its address and the base's id come from the
    // modem settings and take the place of the caster's address and mount point.
    settings.modem = {.mode = 2048,
                      .apn = u"apn"_s,
                      .user = u"gsm"_s,
                      .password = u"pin"_s,
                      .serverAddress = u"10.0.0.9"_s,
                      .serverPort = 9902,
                      .serverBaseId = u"7654321"_s};
    // Scripted before connecting, so the login is answered whenever it is first sent. The 1234567
    // in it is the receiver's serial number without leading zeros.
    simulated.answerWith("tst setcors 10.0.0.9 9902 1234567 1234567", "OK!\r\n");
    ASSERT_TRUE(connect());
    simulated.clearCommands();
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::Rover));
    // The rover logs in with the serial number as user and password and ends without the input format.
    const QList<QByteArray> expected{"unlogall thisport",
                                     "unlogall gprs",
                                     "set datalink radio off",
                                     "set datalink gprs on",
                                     "tst connect com2 gprs",
                                     "tst setgprs apn gsm pin",
                                     "tst setcors 10.0.0.9 9902 1234567 1234567",
                                     "tst setcorsmp 7654321 client",
                                     "interfacemode gprs auto auto on"};
    EXPECT_EQ(simulated.commands(), expected + kOutputAtOneHertz);
    EXPECT_EQ(driver().correctionPort(), "gprs");

    // Outside the pairing the same "OK!" answers no caster login.
    clock.expireWaitsAfter(1s);
    // The settings below build the very same login command, so the scripted "OK!" answers it
    // again. With mode 8 that is not enough: the driver needs a source table, and the request
    // fails.
    driver().settings().modem.mode = 8;
    driver().settings().internet = {
        .address = u"10.0.0.9"_s, .port = 9902, .user = u"1234567"_s, .password = u"1234567"_s};
    EXPECT_FALSE(driver().GetSourceTable());
}

// Guards against a parse time that grows with the square of the text. The stream arrives in some
// 80,660 reads; scanning the kept text again at each, half a megabyte on average, would touch
// about 42 thousand million bytes.
TEST(ComNavStream, TextWithoutItsEndIsDroppedInsteadOfScannedAgainWithEachRead)
{
    G2ReceiverSettings settings;
    settings.model = 0x80120001;
    G2ComNav driver(settings);
    // A megabyte of text without a line end, read a few bytes at a time, then a position log.
    const QByteArray stream = QByteArray(1 << 20, '7') + SimulatedComNav::bestPos({});
    // The processor's time on this thread, which other work on a busy machine does not stretch.
    const auto threadMilliseconds = [] {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
    };
    const qint64 start = threadMilliseconds();
    bool positioned = false;
    // The connection has no receiver object, so the lambda runs at once inside ParseMessage. The
    // flag is only ever set, so a later epoch without a new position does not clear it.
    QObject::connect(&driver, &G2Base::epochReady,
                     [&](const G2Data&, bool newPosition) { positioned |= newPosition; });
    for (qsizetype at = 0; at < stream.size(); at += 13) {
        CommandResult result = CommandResult::NoReply;
        (void)driver.ParseMessage(stream.mid(at, 13), result);
    }
    EXPECT_TRUE(positioned) << "the log after the text is found";
    // The limit is generous, five seconds of processor time, and is scaled for sanitizer builds,
    // which run the same work more slowly.
    EXPECT_LT(threadMilliseconds() - start, 5000 * kSanitizerSlowdown);
}
