/*
 * Runs the driver of second-generation Hemisphere receivers through the manager against a
 * simulated receiver, and judges it by the commands it sends, the epochs it publishes and the
 * state it keeps after a refusal. A test changes `settings`, connects, scripts the replies it
 * needs and then calls the driver. Connecting moves the commands sent so far into `connecting`, so
 * `simulated.commands()` afterwards holds what came later. Three fixtures cover the plain model,
 * the one with modem, radio and data card behind port C, and the L-band one. A periodic `$JRTK,17`
 * request can fall between the commands, so several tests remove it before comparing lists.
 */
#include "gnss/G2.h"
#include "gnss/drivers/DriverFixture.h"
#include "gnss/drivers/hemisphere2/G2Hemisphere2.h"
#include "gnss/nmea/NmeaSentence.h"
#include "instrument/link/PortTable.h"
#include "support/ScriptedPeer.h"
#include "support/Testing.h"
#include "support/simulators/SimulatedCaster.h"
#include "support/simulators/SimulatedHemisphere.h"

namespace {

constexpr quint32 kAtlasModel = 0x00040008;

/// A second-generation receiver on its scripted line. Its waits end at once when the receiver left the
/// command unanswered, and also when it has answered a satellite-view request: the driver takes no prompt for
/// that one and waits out the burst of sentences, and no other answer comes. Every other wait lasts until its
/// answer.
class SecondGeneration : public DriverFixture<SimulatedHemisphere> {
protected:
    explicit SecondGeneration(quint32 model) : DriverFixture(model, 19200)
    {
        clock.expireWaitsWhen([this] {
            // Looked up anew at each check, because the manager has no driver before it connects;
            // the pending command is then empty.
            const G2Base* connected = manager.driver();
            const QByteArray pending = connected ? connected->pendingCommand() : QByteArray();
            // A satellite-view request counts once the simulator has read it, so the wait cannot
            // end while the command is still on its way.
            return simulated.leftUnanswered(pending) ||
                   ((pending.startsWith("$JASC,GPGSV,") || pending.startsWith("$JASC,GLGSV,")) &&
                    simulated.readLast(pending));
        });
    }
};

/// A second-generation receiver of the "$J" command set, connected through the manager.
class Hemisphere2 : public SecondGeneration {
protected:
    Hemisphere2() : SecondGeneration(kAtlasModel) {}
    // Valid only after `connect()`: the cast is unchecked and dereferences the manager's driver.
    G2Hemisphere2& driver() { return driverAs<G2Hemisphere2>(); }
};

} // namespace

TEST_F(Hemisphere2, ConnectsAndSwitchesOnItsBinaryPositions)
{
    ASSERT_TRUE(connect());
    // The order is part of the check. `$JOFF` silences the receiver before the questions, and the
    // position and NMEA outputs are switched on last, when the set-up is done.
    const QList<QByteArray> expected{"$JOFF",
                                     "$JSHOW,THISPORT",
                                     "$JMASK,10",
                                     "$JNP,7",
                                     "$JRTK,12,1",
                                     "$JAGE,300",
                                     "$JMODE,GPSONLY,NO",
                                     "$JDIFFX,INCLUDE,ATLAS",
                                     "$JMODE,BASE,NO",
                                     "$JRTK,5,0",
                                     "$JASC,PSAT,RTKSTAT,1",
                                     "$JBIN,1,1",
                                     "$JASC,GPGGA,1",
                                     "$JASC,GPGST,1",
                                     "$JASC,GNGSA,1",
                                     "$JASC,GPGSV,1",
                                     "$JASC,GLGSV,1"};
    EXPECT_EQ(connecting, expected);
    // Learned from the reply to `$JSHOW,THISPORT`.
    EXPECT_EQ(driver().replyPort(), "PORTA");
}

TEST_F(Hemisphere2, GivesAnEpochForEachCheckedBinaryPosition)
{
    ASSERT_TRUE(connect());
    // Sent ahead of the position because the epoch takes its vertical deviation from it, the last
    // field, 0.020.
    simulated.send(nmeaFrame("GPGST,000000.00,0.010,0.012,0.008,45.0,0.011,0.009,0.020"));
    // One flipped bit spoils the sum. The latitude of 10 degrees would give the message away if it
    // were published, since it arrives before the good one at 49.
    QByteArray broken = SimulatedHemisphere::binaryPosition({.latitude = 10.0});
    broken[30] = char(broken[30] ^ 1);
    simulated.send(broken + "\x01\x02garbage\r\n" + SimulatedHemisphere::binaryPosition({}));
    ASSERT_TRUE(eventually([&] { return !epochs.empty(); }));
    ASSERT_EQ(epochs.size(), 1U) << "a message whose sum is wrong is dropped";
    const G2DataPosition& p = epochs[0].position;
    EXPECT_EQ(p.solution, Solution::RtkFixed);
    EXPECT_EQ(p.time, QDateTime(QDate(2018, 5, 9), QTime(23, 59, 42), Qt::UTC));
    EXPECT_NEAR(p.geodetic.latitude, 49.0, 1e-12);
    EXPECT_NEAR(p.geodetic.height, 600.0, 1e-4) << "the antenna comes off the receiver's height";
    EXPECT_NEAR(p.speed.value_or(0), 0.5, 1e-6);
    // The velocity is 0.3 north and 0.4 east, so the speed is 0.5. The arctangent counts from
    // east, and 90 - 36.87 turns it into a course of 53.13 degrees from north.
    EXPECT_NEAR(p.course.value_or(0), 90.0 - std::atan2(0.3, 0.4) * 180.0 / M_PI, 1e-4);
    EXPECT_NEAR(p.geodetic.stdDevVertical, 0.020, 1e-12);
    EXPECT_EQ(p.satellites, 14);
    EXPECT_EQ(epochs[0].correction.age, 2.0);

    // A mode with the high bit set, 0x80 | 9, still gets its solution. Mode 3 has none that the
    // driver reports.
    const struct {
        quint16 mode;
        int solution;
    } cases[] = {{5, Solution::RtkFloat},
                 {0x80 | 9, Solution::RtkFixed},
                 {10, Solution::LBandPrecise},
                 {13, Solution::LBandDifferential},
                 {3, Solution::None}};
    // Time moves on one second per message, from 345601 for the first mode to 345605 for the last.
    double second = 345601.0;
    for (const auto& c : cases) {
        // Emptied so that the epoch found next can come from this mode's message alone.
        epochs.clear();
        simulated.send(SimulatedHemisphere::binaryPosition({.timeOfWeek = second++, .mode = c.mode}));
        ASSERT_TRUE(eventually([&] { return !epochs.empty(); }));
        EXPECT_EQ(epochs.back().position.solution, c.solution) << c.mode;
    }
}

TEST_F(Hemisphere2, PassesTheCastersCorrectionsOnWhole)
{
    SimulatedCaster caster;
    // A frame longer than any chunk the link reads at once.
    const QByteArray rtcm = "\xD3\x00\x40" + QByteArray(64, '\x5A') + "\x01\x02\x03";
    caster.addStream("NEAR", rtcm);
    settings.correctionMode = CorrectionLink::Internet;
    settings.internet = {.address = u"127.0.0.1"_s, .port = caster.port(), .mountpoint = u"NEAR"_s};
    ASSERT_TRUE(connect());
    EXPECT_TRUE(connecting.contains("$JDIFF,THIS"));
    EXPECT_TRUE(connecting.contains("$JDIFF,RTK"));
    EXPECT_EQ(connecting.back(), "$JASC,GLGSV,1") << "the output starts while corrections come in";
    // Two copies must arrive back to back, so anything put between or inside them would fail the
    // match.
    ASSERT_TRUE(simulated.line().waitFor(rtcm + rtcm)) << "no line end breaks the frames";
    EXPECT_TRUE(manager.driver()->isLinkActive());
    EXPECT_TRUE(manager.driver()->WriteCorrections(rtcm)) << "a written chunk is reported as written";
}

/// With a controller port of its own cabled to the receiver's port B, a rover takes the caster's corrections
/// there: the receiver is told to read port B at the profile's correction rate, and the corrections go to
/// that port, not to the one the controller talks on.
TEST_F(Hemisphere2, TakesTheCastersCorrectionsOnItsDataPortWhenTheProfileHasOne)
{
    SimulatedCaster caster;
    const QByteArray rtcm = QByteArray::fromHex("D3000647EA4B0102030405");
    caster.addStream("NEAR", rtcm);
    ScriptedPeer dataPort;
    // Gives the scripted peer the controller port number 8, which `correctionOutput` names below.
    ASSERT_TRUE(succeeded(PortTable::assign(8, dataPort.devicePath())));
    settings.correctionMode = CorrectionLink::Internet;
    // Index 1 stands for the receiver's port B, as the expected commands show.
    settings.correctionPort = 1;
    settings.profile.Correction.Port.Baud = 9600;
    settings.correctionOutput = {.Port = 8, .Baud = 9600};
    settings.internet = {.address = u"127.0.0.1"_s, .port = caster.port(), .mountpoint = u"NEAR"_s};
    ASSERT_TRUE(connect());
    EXPECT_FALSE(connecting.contains("$JDIFF,THIS"));
    const qsizetype route = connecting.indexOf("$JDIFF,PORTB");
    ASSERT_GE(route, 0) << connecting.join('|').toStdString();
    // The rate must directly follow the route. `value()` returns an empty text if the route was
    // the last command, so the check fails without reading past the list.
    EXPECT_EQ(connecting.value(route + 1), "$JBAUD,9600,PORTB");
    ASSERT_TRUE(dataPort.waitFor(rtcm + rtcm));
    EXPECT_FALSE(simulated.line().received().contains(rtcm)) << "nothing on the controller's own line";
    // The link is stopped first, as the next start has to open the data port again with other
    // settings.
    ASSERT_TRUE(manager.driver()->StopLink());

    // A data port that cannot be opened is said, and the link does not start.
    manager.driver()->settings().correctionOutput.Port = 9;
    // The number is known to the table but its device does not exist, so opening it is what fails.
    // The port was changed in the driver's own settings, because the fixture's are handed over
    // only on connecting.
    ASSERT_TRUE(succeeded(PortTable::assign(9, u"/nonexistent/tty"_s)));
    EXPECT_FALSE(manager.driver()->StartRoverLink(LinkOperation::Rover));
    EXPECT_TRUE(manager.driver()->lastError().contains(u"internet data port"_s))
        << manager.driver()->lastError().toStdString();
}

/// The controller's own port takes no corrections on the models that say which port it is, and the mask
/// the receiver acknowledged is the receiver's mask; one above 60 degrees is not sent.
TEST_F(Hemisphere2, KeepsItsOwnPortFromTheCorrectionPortsAndItsAcknowledgedMask)
{
    // Port A is bit 2 and port B is bit 4. From 2 | 4 | 8 = 14 a reply of PORTA leaves 12, and
    // PORTB leaves 10.
    for (const auto& [reply, left] : {std::pair{"PORTA", 4U | 8U}, std::pair{"PORTB", 2U | 8U}}) {
        SCOPED_TRACE(reply);
        // Connecting takes the controller's port out of the model held by the manager, so the
        // model is selected afresh in each round; otherwise the second would begin without port A.
        manager.config().SelectModel(int(kAtlasModel), 0);
        ASSERT_EQ(manager.config().model().externalPorts, 2U | 4U | 8U);
        simulated.answerWith("$JSHOW,THISPORT", "$>JSHOW,THISPORT," + QByteArray(reply) + "\r\n");
        ASSERT_TRUE(connect());
        EXPECT_EQ(manager.config().model().externalPorts, left);
        ASSERT_TRUE(manager.Disconnect());
    }

    settings.elevationMask = 12;
    ASSERT_TRUE(connect());
    EXPECT_EQ(driver().elevationMask(), 12);
    // Reported as success although nothing is sent.
    EXPECT_TRUE(driver().SetElevationMaskValue(61));
    EXPECT_FALSE(simulated.commands().contains("$JMASK,61"));
    // An empty answer leaves the command unacknowledged. The wait runs out, the call fails and the
    // stored mask stays at 12.
    simulated.answerWith("$JMASK,15", {});
    EXPECT_FALSE(driver().SetElevationMaskValue(15));
    EXPECT_EQ(driver().elevationMask(), 12) << "a mask the receiver did not take";
}

TEST_F(Hemisphere2, StartsABaseOnlyWhenEveryCommandTook)
{
    settings.rover = false;
    settings.correctionMode = CorrectionLink::ExternalDevice;
    settings.correctionPort = 1;
    settings.correctionFormat = CorrectionFormat::Cmr;
    // A negative id does not reach the receiver: the expected commands have `$JRTK,28,0` and no
    // -5.
    settings.referenceId = -5;
    ASSERT_TRUE(connect());
    // The height goes out as 602.000, because the fixture's antenna height of 2.0 to the phase
    // centre is added to 600.0.
    const G2DataPosGeod position{.latitude = 49.0, .longitude = -117.0, .height = 600.0};
    ASSERT_TRUE(driver().StartBase(position, u"-5"_s));
    QList<QByteArray> sent = simulated.commands();
    sent.removeAll("$JRTK,17"); // the periodic status request
    // Each format is switched off on both ports except the chosen one, CMR on port B. `$JRTK,5,1`
    // comes last, so the base starts to transmit with its position and output already set.
    EXPECT_EQ(sent,
              (QList<QByteArray>{"$JMODE,BASE,YES", "$JRTK,28,0", "$JRTK,1,49.00000000,-117.00000000,602.000",
                                 "$JASC,RTCM,0,PORTA", "$JASC,RTCM,0,PORTB", "$JASC,RTCM3,0,PORTA",
                                 "$JASC,RTCM3,0,PORTB", "$JASC,CMR,0,PORTA", "$JASC,CMR,1,PORTB",
                                 "$JASC,ROX,0,PORTA", "$JASC,ROX,0,PORTB", "$JRTK,5,1"}));
    simulated.answerWith("$JRTK,1,49.00000000,-117.00000000,602.000", "$>JRTK,1,FAILED\r\n");
    EXPECT_FALSE(driver().StartBase(position, u"-5"_s)) << "no base without its position";
    manager.driver()->settings().correctionFormat = CorrectionFormat::Scmrx;
    // The position is accepted again, which leaves the format as the sole reason for the refusal.
    simulated.answerWith("$JRTK,1,49.00000000,-117.00000000,602.000", "$>JRTK,1,OK\r\n");
    EXPECT_FALSE(driver().StartBase(position, u"-5"_s)) << "nor without an output for its format";
}

TEST_F(Hemisphere2, AsAReferenceOffersNoRtcm2)
{
    ASSERT_TRUE(connect());
    EXPECT_EQ(manager.driver()->withdrawnCorrectionFormats(), 0U) << "a rover takes what it is sent";
    ASSERT_TRUE(manager.Disconnect());
    // The role is handed over on connecting, hence the disconnect before and the new connection
    // after.
    settings.rover = false;
    ASSERT_TRUE(connect());
    EXPECT_EQ(manager.driver()->withdrawnCorrectionFormats(), quint32(CorrectionFormat::Rtcm2));
}

TEST_F(Hemisphere2, ReadsItsIdentityAndOptions)
{
    ASSERT_TRUE(connect());
    // Fills the driver's hardware record in place. Its texts are found by index, so a reply field
    // read into the wrong slot shows up here.
    ASSERT_TRUE(driver().QueryReceiverInfo());
    const G2DataHardware& hardware = driver().hardware();
    EXPECT_EQ(hardware.information[0], u"311406"_s);
    EXPECT_EQ(hardware.information[5], u"SBX"_s);
    EXPECT_EQ(hardware.information[6], u"L1L2RTK"_s);
    EXPECT_EQ(hardware.information[7], u"12/31/2030"_s);
    EXPECT_TRUE(driver().SetElevationMaskValue(61)) << "a mask the receiver cannot take is left alone";
}

TEST_F(Hemisphere2, FoundAtAnotherRateItIsSwitchedToTheModelsRate)
{
    // The search finds it at its first rate, 115200 baud; the model works at 38400.
    settings.autoBaud = true;
    settings.preferredBaud = 38400;
    ASSERT_TRUE(connect());
    // The whole command is matched. A `$JOFF` after it shows that the driver opened the
    // conversation a second time, at the new rate.
    const qsizetype switched = connecting.indexOf("$JBAUD,38400");
    ASSERT_GE(switched, 0) << connecting.join('|').toStdString();
    EXPECT_GT(connecting.lastIndexOf("$JOFF"), switched) << "found again at the new rate";
    // The driver's own settings must follow the switch, since the fixture started with 19200.
    EXPECT_EQ(manager.driver()->settings().port.Baud, 38400);
}

// The rows are worked out from the driver's current settings on each call, so a changed model or
// role counts without connecting again.
TEST_F(Hemisphere2, ItsLinkScreenShowsTheRowsOfItsModel)
{
    ASSERT_TRUE(connect());
    // 55 is format, received, age, status and station id (1 + 2 + 4 + 16 + 32).
    EXPECT_EQ(manager.driver()->GetCapabilities(), 55);
    manager.driver()->settings().model = 0x80220001;
    EXPECT_EQ(manager.driver()->GetCapabilities(), 119) << "and the reference position (64)";
    manager.driver()->settings().rover = false;
    EXPECT_EQ(manager.driver()->GetCapabilities(), 0);
}

namespace {

/// The model with the GSM modem and UHF radio behind the receiver's third port.
class Hemisphere2Card : public SecondGeneration {
protected:
    Hemisphere2Card() : SecondGeneration(G2Hemisphere2::kCardModel) {}
    G2Hemisphere2& driver() { return driverAs<G2Hemisphere2>(); }
    // Builds a modem report as it comes back through port C: `status(24, 3)` carries
    // `$>GSM,STATUS,24,0,3,0`. The first number is the modem's state and the third is that of its
    // link.
    static QByteArray status(int state, int link = 0)
    {
        return SimulatedHemisphere::relayed("$>GSM,STATUS," + QByteArray::number(state) + ",0," +
                                            QByteArray::number(link) + ",0");
    }
    /// What the last operation sent through the third port.
    QList<QByteArray> relayedCommands() const
    {
        // Covers what was sent since the last `clearCommands()`, so a test clears before the
        // operation it looks at. The prefix of 14 characters is cut off, and commands meant for
        // the receiver itself are left out.
        QList<QByteArray> list;
        for (const QByteArray& command : simulated.commands())
            if (command.startsWith("$JRELAY,PORTC,"))
                list << command.mid(14);
        return list;
    }
};

} // namespace

TEST_F(Hemisphere2Card, ReadsAndProgramsItsBuiltInRadio)
{
    settings.correctionMode = CorrectionLink::Radio;
    settings.profile.Radio.Model = G2Hemisphere2::kInternalRadio;
    ASSERT_TRUE(connect());
    // Connecting switches both the modem and the radio off, so an operation starts from a known
    // state and powers up what it needs.
    EXPECT_TRUE(connecting.contains("$JRELAY,PORTC,$POWERSTATE,GSM,OFF"));
    EXPECT_TRUE(connecting.contains("$JRELAY,PORTC,$POWERSTATE,UHFRADIO,OFF"));
    ASSERT_TRUE(driver().HasRadioSettings());

    const QByteArray trace = traced([&] { ASSERT_TRUE(driver().StartRoverLink(LinkOperation::ReadRadio)); });
    // A missing text gives -1. The first is tested against that, and the chain of comparisons then
    // catches a later one that is missing.
    const auto at = [&](QByteArrayView text) { return trace.indexOf(text); };
    EXPECT_TRUE(at("Powering radio") >= 0 && at("Powering radio") < at("UHFRADIO,ON") &&
                at("UHFRADIO,ON") < at("Reading the radio settings") &&
                at("Reading the radio settings") < at("$JRADIO,MODES"))
        << "each stage before the commands it names: " << trace.toStdString();
    // The version is asked twice: once to see that the radio answers after its power-up, and once
    // as part of the reading.
    EXPECT_EQ(relayedCommands(),
              (QList<QByteArray>{"$POWERSTATE,UHFRADIO,ON", "$JRADIO,VERSION", "$JRADIO,VERSION",
                                 "$JRADIO,MODES", "$JRADIO,MODE", "$JRADIO,POWER", "$JRADIO,FREQUENCY"}));
    // A reference into the driver: the values chosen further down are written here, and
    // programming sends them from here.
    G2DataRadioConfig& radio = driver().radioConfig();
    EXPECT_EQ(radio.modelValue, u"HDL450 UHF"_s);
    EXPECT_EQ(radio.versionValue, u"2.19"_s);
    ASSERT_EQ(radio.protocols.count(), 3);
    EXPECT_EQ(radio.protocols.GetSelected(), 1) << "TRANSEOT, the second mode listed";
    EXPECT_EQ(radio.powers.count(), 4);
    // Powers are selected by their value, while protocols are selected by their place in the list.
    EXPECT_EQ(radio.powers.GetSelected(), 27);
    EXPECT_DOUBLE_EQ(radio.frequency, 450125000.0);
    EXPECT_DOUBLE_EQ(radio.frequencyMinimum, 406100000.0);
    EXPECT_DOUBLE_EQ(radio.frequencyMaximum, 480000000.0);

    radio.protocols.Select(2);
    radio.powers.Select(30);
    // The record keeps hertz and the command takes megahertz, so 450500000.0 is sent as
    // 450.500000.
    radio.frequency = 450500000.0;
    simulated.clearCommands();
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::ProgramRadio));
    EXPECT_EQ(relayedCommands(), (QList<QByteArray>{"$POWERSTATE,UHFRADIO,ON", "$JRADIO,VERSION",
                                                    "$JRADIO,FREQUENCY,450.500000,12.5", "$JRADIO,POWER,30",
                                                    "$JRADIO,MODE,SATEL"}));

    simulated.clearCommands();
    // Both devices are switched off, although the modem was never switched on here.
    ASSERT_TRUE(driver().StopLink());
    EXPECT_EQ(relayedCommands(), (QList<QByteArray>{"$POWERSTATE,GSM,OFF", "$POWERSTATE,UHFRADIO,OFF"}));
}

TEST_F(Hemisphere2Card, ARadioThatAnswersOnlyAfterASecondPowerUpIsOn)
{
    ASSERT_TRUE(connect());
    const QByteArray version = "$JRELAY,PORTC,$JRADIO,VERSION";
    const QByteArray answer = SimulatedHemisphere::relayed("$>JRADIO,VERSION,HDL450,2.19,UHF");
    // Four silent attempts of the first query, then an answer.
    simulated.answerInTurn(version, {"", "", "", "", answer});
    // Returns 0 for success, unlike the methods around it that return true.
    EXPECT_EQ(driver().SetRadioPower(true), 0);
    // The four attempts of the first query share one power-up; the second comes only after they
    // have all stayed silent.
    EXPECT_EQ(relayedCommands().count("$POWERSTATE,UHFRADIO,ON"), 2);
    simulated.answerInTurn(version, {""});
    EXPECT_NE(driver().SetRadioPower(true), 0) << "a radio that never answers is not on";
}

TEST_F(Hemisphere2Card, TakesItsModemOntoTheNetworkAndToACaster)
{
    settings.correctionMode = CorrectionLink::Modem;
    settings.profile.Mobile.Mode = InternetMode::NtripClient;
    settings.profile.Mobile.GSM.APN = u"web.example"_s;
    settings.profile.Mobile.GSM.Username = u"gsm"_s;
    settings.profile.Mobile.GSM.Password = u"secret"_s;
    settings.profile.NTRIP.IPAddress = u"caster.example"_s;
    settings.profile.NTRIP.Port = 2101;
    settings.profile.NTRIP.Username = u"rover"_s;
    settings.profile.NTRIP.Password = u"pw"_s;
    ASSERT_TRUE(connect());
    // The simulator matches whole command lines, so the relay prefix belongs to the key.
    const QByteArray poll = "$JRELAY,PORTC,$GSM,STATUS";
    // The states move from 0 through waiting for the card, registration and the address to 23, on
    // the network, which ends the polls.
    simulated.answerInTurn(poll, {status(0), status(9), status(12), status(19), status(23)});
    const QByteArray trace = traced([&] { ASSERT_TRUE(driver().StartRoverLink(LinkOperation::Rover)); });
    // The wait box follows the modem's states, then the rover's set-up; state 0 shows nothing.
    const auto at = [&](QByteArrayView text) { return trace.indexOf(text); };
    EXPECT_TRUE(at("Waiting for SIM card") > 0 &&
                at("Waiting for SIM card") < at("Waiting for network registration") &&
                at("Waiting for network registration") < at("Getting IP address") &&
                at("Getting IP address") < at("Starting the correction link"))
        << trace.toStdString();
    EXPECT_EQ(at("GSM initializing"), -1);
    const QList<QByteArray> sent = relayedCommands();
    EXPECT_EQ(sent.mid(0, 2), (QList<QByteArray>{"$POWERSTATE,GSM,ON", "$APNCFG,web.example,gsm,secret"}));
    EXPECT_EQ(sent.count("$GSM,STATUS"), 5) << "polled until the modem is on the network";
    // This one goes to the receiver itself and not through port C, so it is looked for in the full
    // list.
    EXPECT_TRUE(simulated.commands().contains("$JDIFF,RTK"));

    ASSERT_TRUE(driver().GetSourceTable());
    ASSERT_EQ(driver().sourceTable().GetCount(), 1);
    EXPECT_EQ(driver().sourceTable().GetAt(0)->mountpoint, u"NEAR"_s);

    // State 24 with link 3 is not yet the caster's stream, so the driver polls again; link 8 ends
    // the wait.
    simulated.answerInTurn(poll, {status(24, 3), status(24, 8)});
    simulated.clearCommands();
    ASSERT_TRUE(driver().ConnectMountpoint(u"NEAR"_s, CorrectionFormat::Rtcm3, true));
    // The GGA option comes from the last argument and is set before the caster is named.
    EXPECT_EQ(relayedCommands(),
              (QList<QByteArray>{"$GSM,NTRIPGGA,YES", "$GSMCFG,NTRIP,caster.example,2101,NEAR,rover,pw",
                                 "$GSM,STATUS", "$GSM,STATUS"}));

    simulated.clearCommands();
    // The comma would become a field separator and move the login fields along, so the call fails
    // before any command goes out.
    EXPECT_FALSE(driver().ConnectMountpoint(u"NE,AR"_s, CorrectionFormat::Rtcm3, false));
    EXPECT_TRUE(relayedCommands().isEmpty()) << "a mount point that would split the command is not sent";
}

TEST_F(Hemisphere2Card, FailsAModemThatReportsAnErrorOrNeverConnects)
{
    settings.correctionMode = CorrectionLink::Modem;
    settings.profile.Mobile.Mode = InternetMode::RoverTcp;
    settings.profile.Mobile.GSM.APN = u"web.example"_s;
    settings.profile.Network.IPAddress = u"192.0.2.7"_s;
    settings.profile.Network.Port = 9000;
    ASSERT_TRUE(connect());
    const QByteArray poll = "$JRELAY,PORTC,$GSM,STATUS";
    // State 30 is an error and will not pass by waiting, so no third poll follows.
    simulated.answerInTurn(poll, {status(12), status(30)});
    EXPECT_FALSE(driver().StartRoverLink(LinkOperation::Rover));
    EXPECT_EQ(relayedCommands().count("$GSM,STATUS"), 2) << "a modem error ends the polls at once";
    EXPECT_EQ(driver().lastError(), u"GSM error"_s);

    // On the network, then a direct link to the server that never carries data.
    simulated.answerInTurn(poll, {status(23)});
    simulated.clearCommands();
    EXPECT_FALSE(driver().StartRoverLink(LinkOperation::Rover));
    const QList<QByteArray> sent = relayedCommands();
    EXPECT_EQ(sent.mid(0, 2), (QList<QByteArray>{"$POWERSTATE,GSM,ON", "$APNCFG,web.example"}))
        << "no user name: no login fields";
    EXPECT_TRUE(sent.contains("$GSMCFG,DIRECT,192.0.2.7,9000"));
    // One poll finds the network, and `kDirectPolls` more wait for the data connection before the
    // driver gives up.
    EXPECT_EQ(sent.count("$GSM,STATUS"), 1 + G2Hemisphere2::kDirectPolls);

    // The first answer is for the network and the other two for the direct link. Falling back to
    // 22 meanwhile is no failure, and 24 means that data can flow.
    simulated.answerInTurn(poll, {status(23), status(22), status(24)});
    EXPECT_TRUE(driver().StartRoverLink(LinkOperation::Rover));

    // While the direct link waits for its data connection, the wait box says so, whatever state the modem
    // reports meanwhile.
    simulated.answerInTurn(poll, {status(19), status(23), status(23), status(24)});
    const QByteArray trace = traced([&] { ASSERT_TRUE(driver().StartRoverLink(LinkOperation::Rover)); });
    const qsizetype direct = trace.indexOf("$GSMCFG,DIRECT");
    ASSERT_GT(direct, trace.indexOf("Getting IP address"));
    // The search begins at the direct command, so the same text shown earlier would not count.
    EXPECT_GT(trace.indexOf("Checking data connection", direct), direct) << trace.toStdString();
}

namespace {

class Hemisphere2LBand : public SecondGeneration {
protected:
    static constexpr quint32 kLBandModel = 0x80400040;
    // Set before any test connects, because `connect()` hands the settings to the driver.
    Hemisphere2LBand() : SecondGeneration(kLBandModel) { settings.correctionMode = CorrectionLink::LBand; }
    G2Hemisphere2& driver() { return driverAs<G2Hemisphere2>(); }
    /// The commands sent, less the periodic RTK status request.
    QList<QByteArray> withoutStatusPolls() const
    {
        // The request is periodic, so its place and number among the commands depend on timing.
        QList<QByteArray> list = simulated.commands();
        list.removeAll("$JRTK,17");
        return list;
    }
};

} // namespace

TEST_F(Hemisphere2LBand, StartsTheServicesTheProfileChose)
{
    // A service is either in the include list or at the end of the exclude list. Service 4
    // includes OMNIHP and excludes OMNIVBS; service 0 includes neither, and then no include
    // command is sent.
    const struct {
        int service;
        QList<QByteArray> lists;
    } cases[] = {
        {6, {"$JDIFFX,INCLUDE,OMNIVBS,OMNIHP", "$JDIFFX,EXCLUDE,RTCM3,RTCM2,EDIF,ROX,DFX,CMR,SBAS"}},
        {0, {"$JDIFFX,EXCLUDE,RTCM3,RTCM2,EDIF,ROX,DFX,CMR,SBAS,OMNIVBS,OMNIHP"}},
        {4, {"$JDIFFX,INCLUDE,OMNIHP", "$JDIFFX,EXCLUDE,RTCM3,RTCM2,EDIF,ROX,DFX,CMR,SBAS,OMNIVBS"}},
    };
    ASSERT_TRUE(connect());
    for (const auto& c : cases) {
        // Changed in the driver's settings, so one connection serves the three cases.
        manager.driver()->settings().profile.OmniSTAR.Mode = c.service;
        simulated.clearCommands();
        ASSERT_TRUE(driver().StartRoverLink(LinkOperation::Rover))
            << c.service << withoutStatusPolls().join(' ').toStdString();
        QList<QByteArray> expected{"$JOFF", "$JBOOT,OMNI"};
        expected << c.lists << "$JHP,MODE,IGNORECONV,NO"
                 << "$JHP,LIMIT,0.0"
                 << "$JDIFF,LBAND"
                 << "$JHP,MODE,AUTOSEED,YES"
                 << "$JMODE,BASE,NO";
        // Compares the beginning of the conversation up to the end of the set-up; what follows it
        // is left open.
        EXPECT_EQ(withoutStatusPolls().mid(0, expected.size()), expected) << c.service;
    }
}

TEST_F(Hemisphere2LBand, LearnsWhetherItsSatelliteServiceIsIncludedAsItConnects)
{
    ASSERT_TRUE(connect());
    // Matches the bare command alone, which asks for the list. The form with a service name behind
    // it would change the list.
    const qsizetype asked = connecting.indexOf("$JDIFFX,INCLUDE");
    ASSERT_GE(asked, 0) << connecting.join(' ').toStdString();
    EXPECT_EQ(connecting.mid(asked - 1, 5), (QList<QByteArray>{"$JAGE,300", "$JDIFFX,INCLUDE", "$JFREQ,AUTO",
                                                               "$JDIFF,LBAND,SAVE", "$JDISNAVMODE,PHOENIX"}));
    EXPECT_EQ(driver().lbandConfig().serviceSwitch, 1) << "the receiver's list holds its satellite service";
}

TEST_F(Hemisphere2LBand, ShowsTheTrackedBeamFromItsDiagnostics)
{
    ASSERT_TRUE(connect());
    G2Data data;
    simulated.send(nmeaFrame("RD1,123519,2018,1545.5300,1200,21,43,0,0,0,0,3"));
    // No position is sent, so no epoch announces the beam, and the data is polled instead. The
    // frequency of 1545.5300 MHz is stored in hertz, with 21 as lock and 43 as signal.
    ASSERT_TRUE(eventually([&] { return driver().GetData(data) && data.lband.signal == 43.0; }));
    EXPECT_DOUBLE_EQ(data.lband.trackedFrequency, 1545.53e6);
    EXPECT_EQ(data.lband.lockStatus, u"21"_s);
    // A sentence that the line damaged changes nothing; no lock value is the receiver's 500.
    simulated.send("$RD1,123520,2018,1551.4890,1200,7,12,0,0,0,0,3*00\r\n" +
                   nmeaFrame("RD1,123521,2018,,1200,,40,0,0,0,0,3"));
    // The signal of 40 comes from the last sentence, so by now the damaged one before it has been
    // handled too.
    ASSERT_TRUE(eventually([&] { return driver().GetData(data) && data.lband.signal == 40.0; }));
    EXPECT_EQ(data.lband.lockStatus, u"500"_s);
    // Neither the damaged sentence's 1551.4890 nor the empty field of the last one replaces the
    // known frequency.
    EXPECT_DOUBLE_EQ(data.lband.trackedFrequency, 1545.53e6);
}

TEST_F(Hemisphere2LBand, ReadsAndSetsTheBeam)
{
    ASSERT_TRUE(connect());
    // On the L-band link the radio operation reads the beam in use and the list of beams.
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::ReadRadio));
    G2DataLBandConfig& config = driver().lbandConfig();
    EXPECT_DOUBLE_EQ(config.currentBeam, 1557845000.0);
    EXPECT_EQ(config.currentRate, 1200);
    ASSERT_EQ(config.beams.size(), 2U);
    EXPECT_DOUBLE_EQ(config.beams[1].frequency, 1539832500.0);
    EXPECT_EQ(config.beams[1].id, u"25"_s);

    // A beam of 1.0 stands for the user's own frequency and rate, a listed frequency takes the
    // rate of its beam, and 0 is sent without a rate. Hertz become kilohertz: 1545500000 is sent
    // as 1545500.0.
    const struct {
        double beam;
        QByteArray command;
    } cases[] = {{1.0, "$JFREQ,1545500.0,600"}, {1539832500.0, "$JFREQ,1539832.5,1200"}, {0.0, "$JFREQ,0"}};
    config.userFrequency = 1545500000.0;
    config.userRate = 600;
    for (const auto& c : cases) {
        config.currentBeam = c.beam;
        simulated.clearCommands();
        ASSERT_TRUE(driver().SetLBandBeam()) << c.command.toStdString();
        EXPECT_EQ(withoutStatusPolls(), QList<QByteArray>{c.command});
    }
}

TEST_F(Hemisphere2Card, RecordsOnItsDataCard)
{
    ASSERT_TRUE(connect());
    QString file;
    // Tells the name of the file being recorded, which the listing below uses to mark its entry.
    ASSERT_TRUE(driver().GetLoggingStatus(file));
    EXPECT_EQ(file, u"JOB1.bin"_s);
    ASSERT_TRUE(driver().QueryMemory());
    EXPECT_EQ(driver().fileList().freeKb, 1024);
    ASSERT_TRUE(driver().ListFiles());
    ASSERT_EQ(driver().fileList().files.size(), 2U);
    EXPECT_EQ(driver().fileList().files[1].name, u"BASE.bin"_s);
    EXPECT_EQ(driver().fileList().files[1].size, 1024);
    EXPECT_TRUE(driver().fileList().files[0].recording) << "the card records into JOB1.bin";
    EXPECT_FALSE(driver().fileList().files[1].recording);
    EXPECT_EQ(driver().fileList().recordingFile(), u"JOB1.bin"_s);

    simulated.clearCommands();
    // The interval is passed as a code: 4 gives outputs at 5.0 per second, and the 16 used further
    // down gives 1.0.
    constexpr int k200ms = 4;
    ASSERT_TRUE(driver().StartRawLogging("JOB2", k200ms, 1)) << simulated.commands().join("|").toStdString();
    EXPECT_EQ(driver().recordingName(), "JOB2.bin");
    // The file is named and opened before any output is directed to port M, so the first records
    // have a file to go to.
    const QList<QByteArray> sent = relayedCommands();
    EXPECT_EQ(sent.mid(0, 2), (QList<QByteArray>{"$JSD,FILE,NAME,JOB2.bin,APPEND", "$JSD,FILE,OPEN"}));
    EXPECT_EQ(sent.mid(2),
              (QList<QByteArray>{"$JASC,GPGGA,5.0,PORTM", "$JBIN,94,5.0,PORTM", "$JBIN,95,5.0,PORTM",
                                 "$JBIN,76,5.0,PORTM", "$JBIN,65,5.0,PORTM", "$JBIN,66,5.0,PORTM"}));
    // Relayed to port M and not to port C, so it is missing from `relayedCommands()`. The
    // backslash and the n are sent as two characters; a real line end would cut the command short.
    EXPECT_TRUE(simulated.commands().contains("$JRELAY,PORTM,$JSITERECORD,AntHt(APC)=2.000m\\n"));
    EXPECT_TRUE(simulated.commands().contains("$JMODES,REPLYPORTM"));

    // Refuses the last of the outputs, when the file is open and the others already run into it.
    simulated.answerWith("$JRELAY,PORTC,$JBIN,66,1.0,PORTM", "$>Unknown Command:$JBIN\r\n");
    simulated.clearCommands();
    EXPECT_FALSE(driver().StartRawLogging("JOB3", 16, 1)) << "a refused output is no recording";
    QList<QByteArray> stopped = simulated.commands();
    stopped.removeAll("$JRTK,17");
    // The outputs stop before the file is closed, so nothing is still being written at that
    // moment.
    EXPECT_EQ(stopped.mid(stopped.size() - 2),
              (QList<QByteArray>{"$JOFF,PORTM", "$JRELAY,PORTC,$JSD,FILE,CLOSE"}));

    simulated.clearCommands();
    // The star deletes by the list that `ListFiles` brought, with one command for each name, and
    // empties the list. Without that list there would be nothing to go through.
    ASSERT_TRUE(driver().DeleteFiles("*", -1));
    EXPECT_EQ(relayedCommands(),
              (QList<QByteArray>{"$JSD,FILE,DELETE,JOB1.bin", "$JSD,FILE,DELETE,BASE.bin"}));
    EXPECT_TRUE(driver().fileList().files.empty());
    simulated.clearCommands();
    EXPECT_TRUE(driver().DeleteFiles("*", -1)) << "nothing listed, nothing to delete";
    EXPECT_TRUE(relayedCommands().isEmpty());
}

TEST_F(Hemisphere2Card, SaysWhenNoCardAnswers)
{
    ASSERT_TRUE(connect());
    // The relay itself works and answers that no card is connected, which is different from
    // silence.
    simulated.answerWith("$JRELAY,PORTC,$JSD,QUERYCONNECT",
                         SimulatedHemisphere::relayed("$>JSD,NOTCONNECTED"));
    QString file;
    EXPECT_FALSE(driver().GetLoggingStatus(file));
    // The name doubles as the text to show, so a caller must go by the return value before using
    // it as a file.
    EXPECT_EQ(file, u"<no sd-card>"_s);
    EXPECT_FALSE(driver().QueryMemory());
}

TEST_F(Hemisphere2LBand, ChoosesItsSystemsAndItsSatelliteServiceInItsOwnWords)
{
    ASSERT_TRUE(connect());
    simulated.clearCommands();
    ASSERT_TRUE(
        driver().SetConstellations(Constellation::Gps | Constellation::Glonass | Constellation::Sbas));
    // Systems are chosen by exclusion: NONE lets a system in and ALL keeps it out. SBAS is a
    // correction source here and goes through the other list.
    EXPECT_EQ(withoutStatusPolls(),
              (QList<QByteArray>{"$JPRN,EXCLUDE,GPS,NONE", "$JPRN,EXCLUDE,GLO,NONE", "$JPRN,EXCLUDE,GAL,ALL",
                                 "$JPRN,EXCLUDE,BDS,ALL", "$JDIFFX,INCLUDE,SBAS"}));
    // BeiDou is present although it was just excluded: the answer is the receiver's own reply and
    // not an echo of what was set.
    EXPECT_EQ(driver().GetConstellations(),
              Constellation::Gps | Constellation::Glonass | Constellation::BeiDou | Constellation::Sbas);

    ASSERT_TRUE(driver().HasLBandConfig());
    ASSERT_TRUE(driver().GetLBandConfig());
    EXPECT_EQ(driver().lbandConfig().serviceSwitch, 1) << "the receiver includes its satellite service";
    // The switch is compared with 1 and 0: included before, and now excluded with a single
    // command.
    driver().lbandConfig().serviceSwitch = 0;
    simulated.clearCommands();
    ASSERT_TRUE(driver().SetLBandConfig());
    EXPECT_EQ(withoutStatusPolls(), QList<QByteArray>{"$JDIFFX,EXCLUDE,ATLAS"});

    simulated.clearCommands();
    ASSERT_TRUE(driver().SetSeedPosition({.latitude = 49.0, .longitude = -117.0, .height = 600.0}, true));
    ASSERT_TRUE(driver().ResetRTKEngine());
    ASSERT_TRUE(driver().SetStaticInit(true));
    ASSERT_TRUE(driver().SetStaticInit(false));
    // The seed's height gets the antenna's 2.0 added like a base position, but its degrees carry
    // nine decimals where the base has eight.
    EXPECT_EQ(withoutStatusPolls(),
              (QList<QByteArray>{"$JHP,SEED,49.000000000,-117.000000000,602.000", "$JHP,RESET,ENGINE",
                                 "$JHP,STATIC,YES", "$JHP,STATIC,NO"}));
    simulated.answerWith("$JHP,STATIC,YES", {});
    EXPECT_FALSE(driver().SetStaticInit(true)) << "an unacknowledged start is refused";
}

/// The application list, an application switch and a save each answer their command.
TEST_F(Hemisphere2, TakesItsApplicationAndSaveReplies)
{
    ASSERT_TRUE(connect());
    // These replies do not repeat the command after the prompt, as others do, so the driver has to
    // know their wording.
    simulated.answerWith("$JSAVE", "$> Save Complete\r\n");
    simulated.answerWith("$JAPP,2", "$> REBOOTING TO APPLICATION 2\r\n");
    for (const char* command : {"$JAPP", "$JAPP,1", "$JAPP,2", "$JSAVE"})
        EXPECT_EQ(driver().SendCommandLine(command, 1), CommandResult::Pass) << command;
    simulated.answerWith("$JSAVE", "$>\r\n");
    EXPECT_NE(driver().SendCommandLine("$JSAVE", 1), CommandResult::Pass) << "a bare prompt saves nothing";
}

/// The RTK engine's status: its state, and the two bracketed lists as one text.
TEST_F(Hemisphere2, ShowsTheStateOfItsRtkEngine)
{
    ASSERT_TRUE(connect());
    // Both sentences carry the sum 51, which fits the first one. FLOAT must therefore not replace
    // FIX, and the position sent last carries the status into an epoch.
    simulated.send("$PSAT,RTKSTAT,RTK,FIX,3,1.2,0.8,(,G,R,)(,L1,L2,)*51\r\n"
                   "$PSAT,RTKSTAT,RTK,FLOAT,3,1.2,0.8,(,G,)(,L1,)*51\r\n" + // its sum is not this one's
                   SimulatedHemisphere::binaryPosition({}));
    ASSERT_TRUE(eventually([&] { return !epochs.empty(); }));
    EXPECT_EQ(epochs.back().correction.linkStatus, u"FIX"_s);
    // The empty items at both ends of each bracket are dropped, so `(,G,R,)` becomes `G,R`.
    EXPECT_EQ(epochs.back().correction.stationHealth, u"G,R / L1,L2"_s);
}

TEST_F(Hemisphere2, AStoppedLinkClearsTheCorrectionStatusOfTheEpochsThatStreamOn)
{
    ASSERT_TRUE(connect());
    simulated.send("$PSAT,RTKSTAT,RTK,FIX,3,1.2,0.8,(,G,R,)(,L1,L2,)*51\r\n");
    // The receiver goes on sending from another thread, so positions keep arriving while the link
    // stops.
    streamDuring(SimulatedHemisphere::binaryPosition({}), [&] {
        ASSERT_TRUE(
            eventually([&] { return !epochs.empty() && epochs.back().correction.linkStatus == u"FIX"_s; }));
        ASSERT_TRUE(driver().StopLink());
        // Waits for three more epochs and looks at the last two, so one that was under way as the
        // link stopped does not decide the result.
        ASSERT_TRUE(waitForEpochs(epochs.size() + 3));
    });
    // A failed ASSERT inside the lambda leaves only the lambda, so the size is checked here before
    // stepping back two from the end.
    ASSERT_GE(epochs.size(), 2U);
    for (auto epoch = epochs.end() - 2; epoch != epochs.end(); ++epoch) {
        EXPECT_TRUE(epoch->correction.linkStatus.isEmpty());
        EXPECT_TRUE(epoch->correction.stationHealth.isEmpty());
        // Stopping clears what the corrections reported; the position and its solution still come
        // from the receiver as before.
        EXPECT_EQ(epoch->position.solution, Solution::RtkFixed);
        EXPECT_DOUBLE_EQ(epoch->position.geodetic.latitude, 49.0);
    }
}

TEST_F(Hemisphere2, KeepsTheBaseOfTheCorrectionsItReceives)
{
    ASSERT_TRUE(connect());
    // The two replies differ in their last field, which says whose base it is: LOCAL for the
    // receiver's own and REMOTE for the one behind the corrections.
    simulated.send("$>JRTK,17,49.10000000,-117.20000000,600.500,LOCAL\r\n"
                   "$>JRTK,17,48.10000000,-116.20000000,500.500,REMOTE\r\n" +
                   SimulatedHemisphere::binaryPosition({}));
    ASSERT_TRUE(eventually([&] { return !epochs.empty(); }));
    const G2DataPosGeod& base = epochs.back().correction.reference;
    EXPECT_DOUBLE_EQ(base.latitude, 48.1) << "the remote base, not the receiver's own";
    EXPECT_DOUBLE_EQ(base.longitude, -116.2);
    EXPECT_DOUBLE_EQ(base.height, 500.5);
}

TEST_F(Hemisphere2, TellsTheBasePositionItWorksWith)
{
    ASSERT_TRUE(connect());
    // The same `$JRTK,17` reply serves the epochs and this query, but here LOCAL is the one
    // wanted.
    simulated.answerWith("$JRTK,17", "$>JRTK,17,49.10000000,-117.20000000,600.500,LOCAL\r\n");
    const auto base = driver().QueryBasePosition();
    ASSERT_TRUE(base);
    EXPECT_DOUBLE_EQ(base->latitude, 49.1);
    EXPECT_DOUBLE_EQ(base->longitude, -117.2);
    // The height is returned as the receiver gives it, without taking the antenna off.
    EXPECT_DOUBLE_EQ(base->height, 600.5);
    // The base of received corrections is not the receiver's own; a refusal tells nothing.
    for (const QByteArray reply :
         {"$>JRTK,17,48.10000000,-116.20000000,500.500,REMOTE\r\n", "$>JRTK,17,FAILED\r\n"}) {
        simulated.answerWith("$JRTK,17", reply);
        EXPECT_FALSE(driver().QueryBasePosition()) << reply.toStdString();
    }
}

TEST_F(Hemisphere2, HasNoFlashRecordingToAskAbout)
{
    ASSERT_TRUE(connect());
    QString file;
    // Answers false from what the model lacks, with no wait for a reply.
    EXPECT_FALSE(driver().GetLoggingStatus(file));
    EXPECT_EQ(file, u"<no flash>"_s);
    QList<QByteArray> sent = simulated.commands();
    sent.removeAll("$JRTK,17");
    EXPECT_TRUE(sent.isEmpty()) << "nothing is sent that no reply would answer";
}

TEST_F(Hemisphere2LBand, ReadsItsSubscription)
{
    ASSERT_TRUE(connect());
    // After the tag come name, detail, kind, an unused field, start, expiry, two times in seconds,
    // another unused field and the mode. The dates are month, day, year.
    simulated.answerWith("$JOMS", "$>JOMS,OmniSTAR,2A,VBS,x,06/01/2018,12/31/2019,864000,93784,y,HP+VBS\r\n");
    ASSERT_TRUE(driver().QueryLBandStatus()) << "the link screen's tick on the L-band link";
    G2Data data;
    ASSERT_TRUE(driver().GetData(data));
    EXPECT_EQ(data.lband.serviceName, u"OmniSTAR"_s);
    EXPECT_EQ(data.lband.serviceKind, u"VBS"_s);
    EXPECT_EQ(data.lband.serviceDetail, u"2A"_s);
    EXPECT_EQ(data.lband.subscriptionStart.date(), QDate(2018, 6, 1));
    EXPECT_EQ(data.lband.expiry.date(), QDate(2019, 12, 31));
    EXPECT_EQ(data.lband.serviceMode, u"HP+VBS"_s);
    // 864000 s are ten whole days; 93784 s are 1 day, 2 h, 3 min and 4 s.
    EXPECT_EQ(data.lband.remainingTimes, (std::array{u"10D 0h 0m 0s"_s, u"1D 2h 3m 4s"_s}));

    // The reply still has 2A in the detail's place, but its kind is HP. Times of zero are shown as
    // a plain 0 and not as days and hours.
    simulated.answerWith("$JOMS", "$>JOMS,Other,2A,HP,x,06/01/2018,12/31/2020,0,0,y,HP\r\n");
    ASSERT_TRUE(driver().QueryBaseInfo());
    ASSERT_TRUE(driver().GetData(data));
    EXPECT_EQ(data.lband.serviceDetail, u"n/a"_s) << "a detail only for VBS";
    EXPECT_EQ(data.lband.remainingTimes, (std::array{u"0"_s, u"0"_s}));
    // With the tag counted there are ten fields, and the mode at the end is missing. The command
    // counts as answered, but the record from the reply before is kept.
    simulated.answerWith("$JOMS", "$>JOMS,Short,2A,HP,x,06/01/2018,12/31/2021,0,0,y\r\n");
    EXPECT_TRUE(driver().QueryBaseInfo()) << "ten fields are answered";
    ASSERT_TRUE(driver().GetData(data));
    EXPECT_EQ(data.lband.serviceName, u"Other"_s) << "but store nothing";
}
