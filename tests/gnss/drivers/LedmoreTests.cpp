/*
 * Drives the G2Ledmore driver against a simulated receiver and checks both the exact commands it
 * sends and the values it reports back. A test fills the rig's settings first, then calls
 * connect(), which identifies the receiver and sends its setup; later changes go through
 * driver->settings(). Replies are scripted with setValue, answerWith and refuse, and
 * receiver.commands() is the running log, so tests note its size beforehand and compare what was
 * added. Sentences sent by the receiver turn into entries of the shared epochs list, which arrive
 * with a delay: tests wait with eventually() and read the list while holding mutex.
 */
#include "gnss/drivers/DriverRig.h"
#include "gnss/drivers/DriverTable.h"
#include "gnss/drivers/ledmore/G2Ledmore.h"
#include "gnss/drivers/ledmore/texts.h"
#include "support/Testing.h"
#include "support/simulators/SimulatedCaster.h"
#include "support/simulators/SimulatedLedmore.h"

namespace {

// The fixture hands this model word to the rig, so a test that leaves settings.model alone talks
// to a Level::Three receiver.
constexpr quint32 kLevelThree = 0x00030100;
// Assigned to settings.model before connect(), because the command set follows from the model; the
// streaming test confirms that it gives Level::Five.
constexpr quint32 kLevelFive = 0x00030200;

/// A Ledmore receiver on a pseudo-terminal, with the driver connected to it directly.
class Ledmore : public DriverRig<SimulatedLedmore, G2Ledmore> {
protected:
    Ledmore() : DriverRig(kLevelThree) {}
};

TEST(LedmoreLevels, ModelsGetTheirCommandSets)
{
    EXPECT_EQ(G2Ledmore::levelOf(0x00030004), G2Ledmore::Level::One);
    EXPECT_EQ(G2Ledmore::levelOf(0x00030008), G2Ledmore::Level::Two);
    // This model word lies outside the 0x0003xxxx range of the others here, so neither levelOf nor
    // the driver lookup below can go by the upper half alone.
    EXPECT_EQ(G2Ledmore::levelOf(0x80100004), G2Ledmore::Level::Three);
    EXPECT_EQ(G2Ledmore::levelOf(0x00030080), G2Ledmore::Level::Four);
    EXPECT_EQ(G2Ledmore::levelOf(0x00031000), G2Ledmore::Level::Five);
    // The rate is a code, not a time: 16 stands for one second and 4 for 0.2 s. The text depends
    // on the level too, since level two writes the same second as 1.0 and level five as 1.
    EXPECT_EQ(G2Ledmore::intervalText(16, G2Ledmore::Level::Two), "1.0");
    EXPECT_EQ(G2Ledmore::intervalText(16, G2Ledmore::Level::Five), "1");
    EXPECT_EQ(G2Ledmore::intervalText(4, G2Ledmore::Level::Three), "0.2");
    // A rate the level has no word for gives an empty text, which a caller has to check before
    // building a command from it.
    EXPECT_TRUE(G2Ledmore::intervalText(2, G2Ledmore::Level::Five).isEmpty());
    EXPECT_TRUE(hasDriver(0x00030001));
    EXPECT_TRUE(hasDriver(0x80100004));
}

TEST_F(Ledmore, ALevelThreeReceiverIsSetUpAndStartsABaseAtTheAntenna)
{
    settings.rover = false;
    // The antenna height is added to the height of the mark when the base starts: 500.0 + 2.0
    // gives the 502.0000 expected in the startbase command.
    settings.antennaHeightToPhaseCentre = 2.0;
    settings.correctionFormat = CorrectionFormat::Rtcm3;
    const auto driver = connect();
    EXPECT_EQ(driver->level(), G2Ledmore::Level::Three);
    EXPECT_EQ(driver->hardware().information[0], u"5123456"_s);
    const QList<QByteArray> setUp = receiver.commands();
    EXPECT_TRUE(setUp.contains("#sic,,set,device.sic_version,sic_1.2"));
    EXPECT_TRUE(setUp.contains("#sic,,set,gnss.static.cutangle,10"));
    EXPECT_TRUE(setUp.contains("#sic,,log,nmea"));

    ASSERT_TRUE(driver->StartBase({.latitude = 48.1173, .longitude = 11.5, .height = 500.0}, u"1"_s));
    const QList<QByteArray> sent = receiver.commands();
    // indexOf compares whole entries, so the complete text of the command has to match, down to
    // the number of decimals and the closing separator.
    const qsizetype parameters = sent.indexOf("#sic,,set,gnss.base,single|rtk|rtcm30|1|10.000|22|20.000|");
    const qsizetype start = sent.indexOf("#sic,,set,device.startbase,48.1173000000|11.5000000000|502.0000");
    // A missing entry has index -1. With parameters known to be present, the next check proves
    // both that startbase was sent and that it came after the base parameters.
    ASSERT_GE(parameters, 0);
    EXPECT_GT(start, parameters);
    EXPECT_GT(parameters, sent.indexOf("#sic,,set,device.sys_mode,base"));
    EXPECT_GT(sent.indexOf("#sic,,set,device.cur_datalink,uhf"), 0);

    // The refusal is registered without arguments and still has to catch the command with its
    // coordinates. StartBase must pass the receiver's refusal on as false.
    receiver.refuse("#sic,,set,device.startbase");
    EXPECT_FALSE(driver->StartBase({.latitude = 48.1173, .longitude = 11.5, .height = 500.0}, u"1"_s));
}

/// The base start hands the position over in the settings and starts the link; with no position the link
/// is refused.
TEST_F(Ledmore, ABaseLinkTakesThePositionFromTheSettings)
{
    settings.rover = false;
    settings.antennaHeightToPhaseCentre = 2.0;
    settings.correctionFormat = CorrectionFormat::Rtcm3;
    const auto driver = connect();
    EXPECT_FALSE(driver->StartRoverLink(LinkOperation::Base)) << "no base position yet";
    // The reference is read when the link starts, so it can be supplied after connecting. The
    // antenna height is added here as well, 600.0 + 2.0 = 602.0000, and south and west are written
    // as negative degrees.
    driver->settings().reference = G2DataPosGeod{.latitude = -33.5, .longitude = -70.25, .height = 600.0};
    ASSERT_TRUE(driver->StartRoverLink(LinkOperation::Base));
    EXPECT_TRUE(
        receiver.commands().contains("#sic,,set,device.startbase,-33.5000000000|-70.2500000000|602.0000"))
        << receiver.commands().join('|').toStdString();
}

TEST_F(Ledmore, ALevelFiveReceiverStreamsAtTheChosenRateAndGivesEpochs)
{
    // The model has to be set before connect(), which picks the level and sends the first rate,
    // one second, as part of the setup.
    settings.model = kLevelFive;
    settings.correctionMode = CorrectionLink::None;
    const auto driver = connect();
    EXPECT_EQ(driver->level(), G2Ledmore::Level::Five);
    EXPECT_TRUE(receiver.commands().contains("#sic,,set,gnss.nmea.gga,1"));
    // Takes the same rate codes as intervalText: 4 becomes 0.2 in the command of every stream
    // checked here, so position and covariance keep the same pace.
    EXPECT_TRUE(driver->SetOutputMode(4));
    EXPECT_TRUE(receiver.commands().contains("#sic,,set,gnss.nmea.gga,0.2"));
    EXPECT_TRUE(receiver.commands().contains("#sic,,set,gnss.psic.sicvcv,0.2"));
    EXPECT_EQ(driver->GetConstellations(), Constellation::Gps | Constellation::Glonass);

    // A refused tilt compensation leaves the positions to GGA.
    receiver.refuse("#sic,,set,sensor.qtc");
    EXPECT_FALSE(driver->SpecialModeOn());
    SimulatedReceiver::Epoch epoch{.latitude = 48.5, .longitude = 11.25, .hdop = 0.9, .pdop = 1.6};
    receiver.epoch(epoch);
    // An assertion rather than an expectation, because epochs[0] below must not be read from an
    // empty list.
    ASSERT_TRUE(eventually([&] { return epochCount() >= 1; }));
    {
        // The braces end the lock before the next wait. While it is held, nothing that adds epochs
        // under this mutex could go on.
        std::lock_guard lock(mutex);
        EXPECT_NEAR(epochs[0].position.geodetic.latitude, 48.5, 1e-9);
        EXPECT_EQ(epochs[0].position.solution, Solution::RtkFixed);
    }
    // The GSV pair lists six satellites, of which the next epoch's GSA names five as used.
    receiver.epoch(epoch);
    G2Data data;
    // The satellites in view and those in use come in different sentences, so the first data may
    // still count none as used; the wait goes on until the second epoch has filled both.
    ASSERT_TRUE(eventually([&] { return driver->GetData(data) && data.satellites.satellitesUsed > 0; }));
    EXPECT_EQ(data.satellites.satellites().size(), 6U);
    EXPECT_EQ(data.satellites.satellitesUsed, 5);
    EXPECT_DOUBLE_EQ(data.satellites.pdop, 1.6);
    EXPECT_DOUBLE_EQ(data.satellites.hdop, 0.9);
    // The epoch was given no vdop, and 1.1 does not follow from the other two values: the root of
    // 1.6² - 0.9² would be 1.32. The driver therefore has to take it from the sentence and not
    // compute it.
    EXPECT_DOUBLE_EQ(data.satellites.vdop, 1.1);
}

TEST_F(Ledmore, LogsOnTheReceiverInVersionTwoAndRefusesUnsafeNames)
{
    const auto driver = connect();
    // Connecting has already logged commands; counting them here lets the checks below see only
    // what the logging call adds.
    const qsizetype before = receiver.commands().size();
    ASSERT_TRUE(driver->StartRawLogging("PT12", 16, 1));
    const QList<QByteArray> sent = receiver.commands().mid(before);
    ASSERT_FALSE(sent.isEmpty());
    // The recording commands belong to version 2.0, while the setup chose 1.2. The switch has to
    // come first and the return last, or later commands would be sent under the wrong version.
    EXPECT_EQ(sent.front(), "#sic,,set,device.sic_version,sic_2.0");
    EXPECT_TRUE(sent.contains("#sic,,set,device.record.interval,1"));
    EXPECT_EQ(sent.back(), "#sic,,set,device.sic_version,sic_1.2");
    // Serves twice: it shows that the refused name sends nothing, and for that reason it also
    // marks where the status query further down begins.
    const qsizetype after = receiver.commands().size();
    // Commands are lines with commas between their fields, so a comma in the name would add a
    // field and a line break would begin a further command. The name is refused before even the
    // version switch goes out.
    EXPECT_FALSE(driver->StartRawLogging("PT,12\r\n#sic,,set,device.format", 16, 1));
    EXPECT_EQ(receiver.commands().size(), after);

    // The logging screen asks what it records, in version 2 as well; a stopped recording is none.
    receiver.setValue("device.record.point_name", "PT12");
    receiver.setValue("device.record.status", "RECORDING");
    QString file;
    ASSERT_TRUE(driver->GetLoggingStatus(file));
    EXPECT_EQ(file, u"PT12"_s);
    EXPECT_EQ(receiver.commands().mid(after),
              (QList<QByteArray>{"#sic,,set,device.sic_version,sic_2.0", "#sic,,get,device.record.point_name",
                                 "#sic,,get,device.record.status", "#sic,,set,device.sic_version,sic_1.2"}));
    // The receiver still holds PT12 as its point name, so the status alone decides that no file is
    // reported. The query itself succeeds, and an empty name is its way of saying that nothing is
    // recorded.
    receiver.setValue("device.record.status", "STOP");
    ASSERT_TRUE(driver->GetLoggingStatus(file));
    EXPECT_TRUE(file.isEmpty());
}

TEST_F(Ledmore, ARoverTakesTheCastersCorrections)
{
    SimulatedCaster caster;
    caster.addStream("RTCM3", "bytes");
    settings.model = kLevelFive;
    settings.correctionMode = CorrectionLink::Internet;
    // The caster runs inside the test, and its port is known only once it exists, so it is created
    // before the settings are filled.
    settings.internet = {.address = u"127.0.0.1"_s, .port = caster.port(), .mountpoint = u"RTCM3"_s};
    const auto driver = connect();
    ASSERT_TRUE(driver->StartRoverLink(LinkOperation::Rover));
    // With internet corrections the receiver does not dial out itself: the driver fetches them and
    // passes them over its own connection, so the receiver is told to expect them on bluetooth.
    EXPECT_TRUE(receiver.commands().contains("#sic,,set,device.cur_datalink,bluetooth"));
    EXPECT_TRUE(driver->isLinkActive());
    EXPECT_TRUE(driver->StopLink());
}

TEST_F(Ledmore, ReadsAndProgramsItsRadio)
{
    receiver.setValue("radio.info.model", "XDL35");
    // Eight frequencies in MHz, which the driver keeps as channels in Hz: the last, 437.125,
    // becomes 437125000.0.
    receiver.setValue("radio.frequency", "430.125|431.125|432.125|433.125|434.125|435.125|436.125|437.125");
    receiver.setValue("radio.protocol", "TRIMTALK");
    receiver.setValue("radio.cur_channel", "3");
    const auto driver = connect();
    ASSERT_TRUE(driver->HasRadioSettings());
    ASSERT_TRUE(driver->StartRoverLink(LinkOperation::ReadRadio));
    // A reference to the driver's own configuration, not a copy. The edits below are what
    // ProgramRadio sends, and the result of a later ReadRadio shows through it.
    G2DataRadioConfig& r = driver->radioConfig();
    ASSERT_EQ(r.channels.size(), 8U);
    EXPECT_EQ(r.channels[0].text, u"1"_s) << "this radio labels its channels by number";
    EXPECT_DOUBLE_EQ(r.channels[7].frequency, 437125000.0);
    // The selected channel is a number counted from 1, whereas the channels list is indexed from
    // 0. SelectChannel(2) below thus goes with channels[1].
    EXPECT_EQ(r.GetSelectedChannel(), 3);
    EXPECT_EQ(r.protocols.count(), 2) << "this model offers two protocols";
    // Protocols are selected by an index from 0, so TRIMTALK is the second of the two. It is read
    // as TRIMTALK but written as trimtalk 450s, so the word read cannot simply be sent back.
    EXPECT_EQ(r.protocols.GetSelected(), 1);

    r.SelectChannel(2);
    // Back from Hz to MHz with three decimals: 431.5e6 is written as 431.500. All eight
    // frequencies go out in one command, even though only one was changed.
    r.channels[1].frequency = 431.5e6;
    qsizetype before = receiver.commands().size();
    ASSERT_TRUE(driver->StartRoverLink(LinkOperation::ProgramRadio));
    QList<QByteArray> sent = receiver.commands().mid(before);
    // Takes the three commands from the channel onwards, which pins their order: channel,
    // protocol, then the frequency table.
    EXPECT_EQ(sent.mid(sent.indexOf("#sic,,set,radio.cur_channel,2"), 3),
              (QList<QByteArray>{"#sic,,set,radio.cur_channel,2", "#sic,,set,radio.protocol,trimtalk 450s",
                                 "#sic,,set,radio.frequency,430.125|431.500|432.125|433.125|434.125|435.125|"
                                 "436.125|437.125"}));
    // An index past the two protocols on offer has no word to send, so programming has to fail.
    r.protocols.selected = 7;
    EXPECT_FALSE(driver->StartRoverLink(LinkOperation::ProgramRadio)) << "a protocol it has no word for";

    // The earlier eight channels must not survive a failed read: the list is emptied, so stale
    // frequencies cannot be programmed afterwards.
    receiver.setValue("radio.frequency", "430.125|431.125|432.125|433.125|434.125|435.125|436.125");
    EXPECT_FALSE(driver->StartRoverLink(LinkOperation::ReadRadio)) << "seven frequencies are no table";
    EXPECT_TRUE(r.channels.empty());
    driver->settings().correctionMode = CorrectionLink::Internet;
    EXPECT_FALSE(driver->HasRadioSettings()) << "no radio to set without a radio link";
}

TEST_F(Ledmore, ALevelFiveRadioIsReadAndARefusedPowerIsNotSent)
{
    settings.model = kLevelFive;
    receiver.setValue("uhf.info.model", "HARXON-HX");
    receiver.setValue("uhf.frequency", "450.000|451.000|452.000|453.000|454.000|455.000|456.000|457.000");
    receiver.setValue("uhf.cur_channel", "1");
    // At level five the choice of protocols comes from the receiver itself, and the selection is
    // the place of the current one in this list: TRIMTALK is second, so index 1.
    receiver.setValue("uhf.available_protocol", "LEDMORE|TRIMTALK");
    receiver.setValue("uhf.protocol", "TRIMTALK");
    receiver.setValue("uhf.power", "MIDDLE");
    const auto driver = connect();
    ASSERT_TRUE(driver->StartRoverLink(LinkOperation::ReadRadio));
    G2DataRadioConfig& r = driver->radioConfig();
    EXPECT_EQ(r.channels.size(), 8U);
    EXPECT_EQ(r.protocols.count(), 2);
    EXPECT_EQ(r.protocols.GetSelected(), 1);
    EXPECT_EQ(r.powers.GetSelected(), 1);

    // Powers are indexed from 0 as well: MIDDLE was read as 1, and 2 is sent as high.
    r.powers.Select(2);
    qsizetype before = receiver.commands().size();
    ASSERT_TRUE(driver->StartRoverLink(LinkOperation::ProgramRadio));
    QList<QByteArray> sent = receiver.commands().mid(before);
    EXPECT_TRUE(sent.contains("#sic,,set,uhf.cur_channel,1"));
    EXPECT_TRUE(sent.contains("#sic,,set,uhf.protocol,trimtalk"));
    EXPECT_TRUE(sent.contains("#sic,,set,uhf.power,high"));

    r.powers.selected = 3;
    before = receiver.commands().size();
    EXPECT_FALSE(driver->StartRoverLink(LinkOperation::ProgramRadio));
    // Joining the log into one text makes this a search for part of a command, so a power command
    // with whatever value would be found.
    EXPECT_FALSE(receiver.commands().mid(before).join('\n').contains("uhf.power"))
        << "no power it has no word for";
}

TEST_F(Ledmore, ReachesTheCasterThroughItsOwnModem)
{
    // The source table below never reaches its ENDSOURCETABLE line, so the driver is left waiting
    // for the rest; the rig's clock lets such waits run out after 300 ms.
    clock.expireWaitsAfter(300ms);
    settings.correctionMode = CorrectionLink::Modem;
    settings.modem = {.apn = u"internet"_s, .user = u"gprs"_s, .password = u"pw"_s};
    settings.profile.NTRIP.IPAddress = u"caster.example.net"_s;
    settings.profile.NTRIP.Port = 2101;
    settings.profile.NTRIP.Username = u"rover"_s;
    settings.profile.NTRIP.Password = u"pa55"_s;
    const QByteArray str =
        "STR;RTCM3;Munich;RTCM 3.2;1004(1);2;GPS;NET;DEU;48.12;11.50;1;0;sNTRIP;none;B;N;9600;\r\n"
        "STR;CMR;Munich;CMR;;2;GPS;NET;DEU;48.12;11.50;1;0;sNTRIP;none;B;N;9600;\r\n";
    receiver.answerWith("network.sourcetable", str); // the table breaks off
    // The acknowledgement is followed at once by the status that reports the data stream.
    // ConnectMountpoint can therefore succeed without asking for the status, as its list of two
    // commands shows.
    receiver.answerWith("network.init", "@SIC,,SET,NETWORK.INIT,OK*00\r\n"
                                        "@SIC,,GET,NETWORK.STATUS,OK,SUCCESS.DATASTREAM*00\r\n");
    const auto driver = connect();
    qsizetype before = receiver.commands().size();
    ASSERT_TRUE(driver->StartRoverLink(LinkOperation::Rover));
    QList<QByteArray> sent = receiver.commands().mid(before);
    // The empty field after the port is the mountpoint, not yet chosen. The caster's user and
    // password share one field, joined by a colon, while the access point's name, user and
    // password have fields of their own.
    const QByteArray parameters =
        "#sic,,set,network.allpara,V36|V36|0|0|MODEGPRS|MODENTRIP|caster.example.net|"
        "2101||rover:pa55|internet|gprs|pw|||OFF||00000000";
    // Asserted because the same text, with the mountpoint filled in, is the expected command
    // further down. The parameters go out before the data link is switched to the network.
    ASSERT_EQ(sent.value(0), parameters);
    EXPECT_EQ(sent.value(1), "#sic,,set,device.cur_datalink,network");

    ASSERT_TRUE(driver->GetSourceTable()) << "a table that breaks off still offers what came";
    EXPECT_EQ(driver->sourceTable().GetCount(), 2);
    // The word that the list is partial goes to the task's wait box, not to the failure's reason.
    EXPECT_TRUE(driver->lastError().isEmpty());

    before = receiver.commands().size();
    ASSERT_TRUE(driver->ConnectMountpoint(u"RTCM3"_s, CorrectionFormat::Rtcm3, false));
    sent = receiver.commands().mid(before);
    // replace changes the array it is called on, so it works on a copy and parameters stays as it
    // was.
    EXPECT_EQ(sent, (QList<QByteArray>{QByteArray(parameters).replace("2101||", "2101|RTCM3|"),
                                       "#sic,,set,network.init"}));
    // The fields of the command are separated by vertical bars, so one inside the mountpoint's
    // name would shift the fields behind it.
    EXPECT_FALSE(driver->ConnectMountpoint(u"RTCM3|X"_s, CorrectionFormat::Rtcm3, false));

    driver->settings().profile.NTRIP.Username = u"ro:ver"_s;
    before = receiver.commands().size();
    EXPECT_FALSE(driver->StartRoverLink(LinkOperation::Rover)) << "a colon would move the password";
    EXPECT_FALSE(receiver.commands().mid(before).join('\n').contains("allpara"));
}

TEST_F(Ledmore, ALevelFiveModemNeedsItsSimCard)
{
    clock.expireWaitsAfter(300ms);
    settings.model = kLevelFive;
    settings.correctionMode = CorrectionLink::Modem;
    // The user is left out on purpose, to show how an empty value is sent.
    settings.modem = {.apn = u"internet"_s, .password = u"pw"_s};
    settings.profile.NTRIP.IPAddress = u"caster.example.net"_s;
    settings.profile.NTRIP.Port = 2101;
    settings.profile.NTRIP.Username = u"rover"_s;
    settings.profile.NTRIP.Password = u"pa55"_s;
    receiver.setValue("network.cellular_net.sim_status", "1");
    // The full table fails, so the driver has to fall back on the plain list of names set in the
    // next line.
    receiver.answerWith("transportation.ntrip.sourcetable", "NO CARRIER\r\n");
    receiver.setValue("transportation.ntrip.sourcetable_encode", "RTCM3|CMR");
    const auto driver = connect();
    qsizetype before = receiver.commands().size();
    ASSERT_TRUE(driver->StartRoverLink(LinkOperation::Rover));
    QList<QByteArray> sent = receiver.commands().mid(before);
    const qsizetype at = sent.indexOf("#sic,,set,device.cur_datalink,cellular_net");
    ASSERT_GE(at, 0);
    // The order matters: the modem is enabled before its SIM card is queried, and the access point
    // is set only once the card is reported. The missing user is sent as a single space, and the
    // caster's parameters end in an empty mountpoint.
    EXPECT_EQ(
        sent.mid(at, 8),
        (QList<QByteArray>{
            "#sic,,set,device.cur_datalink,cellular_net", "#sic,,set,network.cellular_net.enable,on",
            "#sic,,get,network.cellular_net.sim_status", "#sic,,set,network.cellular_net.apn,internet",
            "#sic,,set,network.cellular_net.apn_user, ", "#sic,,set,network.cellular_net.apn_password,pw",
            "#sic,,set,transportation.ntrip.workpara,NTRIP|caster.example.net|2101|rover|pa55|",
            "#sic,,set,transportation.ntrip.stop_connect"}));

    ASSERT_TRUE(driver->GetSourceTable()) << "the names alone, when the table cannot come";
    ASSERT_EQ(driver->sourceTable().GetCount(), 2);
    EXPECT_EQ(driver->sourceTable().GetAt(1)->mountpoint, u"CMR"_s);

    before = receiver.commands().size();
    ASSERT_TRUE(driver->ConnectMountpoint(u"CMR"_s, CorrectionFormat::Cmr, false));
    EXPECT_TRUE(receiver.commands().mid(before).contains(
        "#sic,,set,transportation.ntrip.workpara,NTRIP|caster.example.net|2101|rover|pa55|CMR"));

    // With no card reported, the driver repeats the query and gives up after 15 tries with its own
    // error text, before an access point is sent.
    receiver.setValue("network.cellular_net.sim_status", "0");
    before = receiver.commands().size();
    EXPECT_FALSE(driver->StartRoverLink(LinkOperation::Rover));
    EXPECT_EQ(driver->lastError(), CLoadStr(Text::LedmoreNoSim));
    EXPECT_EQ(receiver.commands().mid(before).count("#sic,,get,network.cellular_net.sim_status"), 15);
    EXPECT_FALSE(receiver.commands().mid(before).join('\n').contains("apn,"));
}

/// A sentence with its checksum and line end.
QByteArray sentence(const QByteArray& body)
{
    // The NMEA checksum is the exclusive or of the characters between the dollar sign and the
    // asterisk, hence mid(1), which skips the dollar sign.
    quint8 sum = 0;
    for (const char c : body.mid(1))
        sum ^= quint8(c);
    // Two digits are needed even for small sums: 10 is written as 0A. The conversion to capitals
    // applies to the number alone and leaves the body unchanged.
    return body + '*' + QByteArray::number(sum, 16).rightJustified(2, '0').toUpper() + "\r\n";
}

TEST_F(Ledmore, ReadsTheTiltSensorTheCompensatedPositionAndTheBase)
{
    settings.antennaHeightToPhaseCentre = 2.0;
    const auto driver = connect();
    ASSERT_TRUE(driver->SpecialModeOn());
    // The compensated position is the ground mark's: nothing comes off its height.
    receiver.send(sentence("$PSIC,AAT,1,0.0,0.0,45.0,1.2,0.8,0,0,0,0,0,1,100,1"));
    // Angles are degrees and minutes run together: 4807.0380 is 48 + 7.0380 / 60 = 48.1173. This
    // sentence completes an epoch, so the tilt sentence goes out ahead of it for its angles to be
    // included.
    receiver.send(sentence("$PSIC,QTC,160000.00,4807.0380,N,01130.0000,E,3,12,498.000,1.0,0007,0,0,5"));
    ASSERT_TRUE(eventually([&] { return epochCount() >= 1; }));
    {
        std::lock_guard lock(mutex);
        const G2DataPosition& p = epochs[0].position;
        EXPECT_NEAR(p.geodetic.latitude, 48.1173, 1e-9);
        EXPECT_NEAR(p.geodetic.longitude, 11.5, 1e-9);
        EXPECT_DOUBLE_EQ(p.geodetic.height, 498.0);
        EXPECT_TRUE(p.tilt.tiltApplied) << "the receiver gave the tip: it is not moved again";
        EXPECT_EQ(p.solution, Solution::RtkFixed);
        EXPECT_EQ(p.satellites, 12);
        EXPECT_TRUE(p.tilt.tiltValid);
        EXPECT_DOUBLE_EQ(p.tilt.tiltX, 1.2);
        // The second angle changes its sign between sentence and result, and the heading is turned
        // back by 90 degrees: 45 - 90 = -45, which is 315 on the circle.
        EXPECT_DOUBLE_EQ(p.tilt.tiltY, -0.8);
        EXPECT_DOUBLE_EQ(p.tilt.heading, 315.0) << "the sensor is mounted a quarter turn round";
        EXPECT_TRUE(p.tilt.warning) << "1.44 degrees is over the 0.5 degree limit";
    }
    EXPECT_FALSE(driver->GetLevelCalibrationProgress().running) << "100 % ends a calibration";

    // The base's own sentence gives the baseline to the rover's fix.
    ASSERT_TRUE(driver->SpecialModeOff());
    // The tilt from the earlier sentence still holds and is now applied by the driver. No base is
    // known yet, so this epoch shows the pole correction by itself.
    receiver.send(SimulatedReceiver::sentences({.latitude = 48.118, .longitude = 11.501, .height = 522.0}));
    ASSERT_TRUE(eventually([&] { return epochCount() >= 2; }));
    receiver.send(sentence("$PSIC,EDP,1,160000.00,1,-58.5524,64.0740,66.8573"));
    receiver.send(sentence("$PTNL,BPQ,160000.00,061526,4807.0380,N,01130.0000,E,EHT500.000,M,3"));
    // Baseline and base position only attach to an epoch that comes after them, so the same fix is
    // sent once more.
    receiver.send(SimulatedReceiver::sentences({.latitude = 48.118, .longitude = 11.501, .height = 522.0}));
    ASSERT_TRUE(eventually([&] { return epochCount() >= 3; }));
    std::lock_guard lock(mutex);
    // Without the receiver compensating, the fix goes to the pole tip: 2 m down a pole leaning
    // acos(cos 1.2 cos 0.8) = 1.44219 degrees towards 315 + 360 - atan2(1.2, -0.8) = 191.3099 degrees
    // (CartConvert -l 48.118 11.501 522 -r of east 0.0098718, north 0.0493590, up -1.9993665).
    const G2DataPosition& tip = epochs[1].position;
    EXPECT_TRUE(tip.tilt.tiltApplied);
    // Going down the pole leads away from its lean: it leans towards 191.31 degrees, so the tip
    // lies towards 11.31 degrees, and latitude and longitude both grow slightly.
    EXPECT_NEAR(tip.geodetic.latitude, 48.1180004439, 1e-9);
    EXPECT_NEAR(tip.geodetic.longitude, 11.5010001326, 1e-9);
    // 2 m times the cosine of 1.44219 degrees is 1.9993665, and 522 less that is 520.0006335.
    EXPECT_NEAR(tip.geodetic.height, 520.0006335, 1e-4);
    const G2DataCorrection& c = epochs.back().correction;
    EXPECT_NEAR(c.reference.height, 500.0, 1e-9);
    EXPECT_EQ(epochs.back().position.baseline, (std::array<double, 3>{-58.5524, 64.0740, 66.8573}))
        << "the receiver's own sentences are read, though their address has four letters";
    // The length is optional and is dereferenced below, so the test has to stop here if it is
    // missing.
    ASSERT_TRUE(c.baselineLength);
    // The pole tip less the base, from CartConvert (GeographicLib) of both positions: dX -58.5899,
    // dY 64.0764, dZ 66.8907.
    EXPECT_NEAR(*c.baselineLength, 109.603478, 1e-3);
}

TEST_F(Ledmore, TellsItsMemoryMarksOccupationsAndCalibrates)
{
    receiver.setValue("disk.info.free_memory", "2048");
    receiver.setValue("disk.info.total_memory", "8192");
    settings.profile.RawLogging.Rate = 4;
    settings.profile.Tolerances.Modes[0].Observations = 10;
    settings.antennaHeightToPhaseCentre = 1.5;
    const auto driver = connect();
    qsizetype before = receiver.commands().size();
    ASSERT_TRUE(driver->QueryMemory());
    EXPECT_EQ(
        receiver.commands().mid(before),
        (QList<QByteArray>{"#sic,,set,device.sic_version,sic_2.0", "#sic,,get,disk.info.free_memory",
                           "#sic,,get,disk.info.total_memory", "#sic,,set,device.sic_version,sic_1.2"}));
    // The receiver's figures are multiplied by 1024 to give kilobytes: 2048 becomes 2097152.
    EXPECT_EQ(driver->fileList().freeKb, 2048 * 1024);
    EXPECT_EQ(driver->fileList().totalKb, 8192 * 1024);
    // An answer that is no number fails the query and also clears the total, so the value from the
    // earlier success is not shown as current.
    receiver.setValue("disk.info.total_memory", "many");
    EXPECT_FALSE(driver->QueryMemory());
    EXPECT_FALSE(driver->fileList().totalKb.has_value());

    // The mark carries the antenna height in millimetres, 1.5 m as 1500, and the number of epochs:
    // rate code 4 is 0.2 s, or 5 a second, and 10 times 5 is 50.
    ASSERT_TRUE(driver->MarkOccupation(OccupationMark::Start, "PT7", {}));
    EXPECT_TRUE(receiver.commands().contains("#sic,,set,device.record.mark,PT7|1500|50|start"))
        << "ten observations at 5 Hz";
    driver->settings().profile.RawLogging.Rate = 256;
    ASSERT_TRUE(driver->MarkOccupation(OccupationMark::Start, "PT8", {}));
    EXPECT_TRUE(receiver.commands().contains("#sic,,set,device.record.mark,PT8|1500|0|start"));
    // A vertical bar separates the fields of the mark command, so a point name containing one is
    // refused.
    EXPECT_FALSE(driver->MarkOccupation(OccupationMark::Start, "PT|9", {}));

    ASSERT_TRUE(driver->StartLevelCalibration());
    // The last field but one is the progress in percent. The calibration counts as running until
    // it reaches 100.
    receiver.send(sentence("$PSIC,AAT,1,0.0,0.0,45.0,1.2,0.8,0,0,0,0,0,1,40,1"));
    EXPECT_TRUE(eventually([&] { return driver->GetLevelCalibrationProgress().percent == 40; }));
    EXPECT_TRUE(driver->GetLevelCalibrationProgress().running);
    receiver.send(sentence("$PSIC,AAT,1,0.0,0.0,45.0,1.2,0.8,0,0,0,0,0,1,100,1"));
    EXPECT_TRUE(eventually([&] { return !driver->GetLevelCalibrationProgress().running; }));

    // The compass the same way, with its own command.
    ASSERT_TRUE(driver->CanCalibrateTilt());
    ASSERT_TRUE(driver->CanCalibrateCompass());
    const qsizetype sentBefore = receiver.commands().size();
    ASSERT_TRUE(driver->StartCompassCalibration());
    EXPECT_EQ(receiver.commands().mid(sentBefore), QList<QByteArray>{"#sic,,set,sensor.mag"});
    // The sentence is the same as for the level and does not say what is being calibrated; the
    // driver assigns the percentage to the calibration it started last.
    receiver.send(sentence("$PSIC,AAT,1,0.0,0.0,45.0,1.2,0.8,0,0,0,0,0,1,65,1"));
    EXPECT_TRUE(eventually([&] { return driver->GetCompassCalibrationProgress().percent == 65; }));
    EXPECT_TRUE(driver->GetCompassCalibrationProgress().running);
    EXPECT_FALSE(driver->GetLevelCalibrationProgress().running) << "only the compass calibrates";
    receiver.send(sentence("$PSIC,AAT,1,0.0,0.0,45.0,1.2,0.8,0,0,0,0,0,1,100,1"));
    EXPECT_TRUE(eventually([&] { return !driver->GetCompassCalibrationProgress().running; }));
    // A refused start must not leave the progress marked as running, or a caller waiting for 100
    // would never finish.
    receiver.refuse("#sic,,set,sensor.mag");
    EXPECT_FALSE(driver->StartCompassCalibration());
    EXPECT_FALSE(driver->GetCompassCalibrationProgress().running);
}

} // namespace

TEST_F(Ledmore, TracksTheSatelliteSystemsTheSkyPlotChoosesAndShowsItsRoversLinkValues)
{
    const auto driver = connect();
    const qsizetype before = receiver.commands().size();
    EXPECT_TRUE(driver->SetConstellations(Constellation::Gps | Constellation::BeiDou));
    // Every system in the list gets two commands, whether chosen or not: track and enable, or
    // untrack and disable. Those left out are switched off explicitly, so the receiver's earlier
    // state does not matter.
    EXPECT_EQ(receiver.commands().mid(before), (QList<QByteArray>{
                                                   "#sic,,set,gnss.satellite.track.gps,all",
                                                   "#sic,,set,gnss.satellite.enable.gps,all",
                                                   "#sic,,set,gnss.satellite.untrack.glonass,all",
                                                   "#sic,,set,gnss.satellite.disable.glonass,all",
                                                   "#sic,,set,gnss.satellite.untrack.galileo,all",
                                                   "#sic,,set,gnss.satellite.disable.galileo,all",
                                                   "#sic,,set,gnss.satellite.track.bds,all",
                                                   "#sic,,set,gnss.satellite.enable.bds,all",
                                                   "#sic,,set,gnss.satellite.untrack.sbas,all",
                                                   "#sic,,set,gnss.satellite.disable.sbas,all",
                                               }));
    // One refused command out of the whole series is enough for the call to report failure.
    receiver.refuse("#sic,,set,gnss.satellite.enable.galileo");
    EXPECT_FALSE(driver->SetConstellations(Constellation::Gps | Constellation::Galileo));

    // Age, station id and reference position (4 + 32 + 64) for a rover, nothing for a reference.
    EXPECT_EQ(driver->GetCapabilities(), 100);
    // The role is looked up at each call, so the answer changes without connecting again.
    driver->settings().rover = false;
    EXPECT_EQ(driver->GetCapabilities(), 0);
}

TEST_F(Ledmore, TakesTheCovarianceAndBaselineOfItsOwnSentencesAndClearsThemWhenInvalid)
{
    settings.model = kLevelFive;
    settings.correctionMode = CorrectionLink::None;
    const auto driver = connect();
    // Sends one sentence and then a full epoch, since the sentence's values appear only with the
    // epoch that follows. The count is taken before sending, so the wait cannot be satisfied by an
    // older epoch, and the position is returned as a copy that stays valid once the lock is gone.
    const auto epochAfter = [&](const QByteArray& line) {
        const size_t before = epochCount();
        receiver.send(sentence(line));
        receiver.epoch({.latitude = 48.5, .longitude = 11.25});
        EXPECT_TRUE(eventually([&] { return epochCount() > before; })) << line.toStdString();
        std::lock_guard lock(mutex);
        return epochs.back().position;
    };
    // xx, xy, xz, yy, yz, zz of a matrix kept by rows.
    G2DataPosition p = epochAfter("$PSIC,VCV,1,160000.00,0.0004,0.0001,0.0002,0.0009,0.0003,0.0016");
    // The six values fill the upper triangle, indices 0, 1, 2, 4, 5 and 8. The lower one stays
    // zero and is not mirrored, so a reader has to take xy from index 1, not 3.
    EXPECT_EQ(p.covariance, (std::array<double, 9>{0.0004, 0.0001, 0.0002, 0, 0.0009, 0.0003, 0, 0, 0.0016}));
    // The 1 after the time marks the baseline as valid; the sentence further down differs only in
    // having 0 there.
    p = epochAfter("$PSIC,EDP,1,160000.00,1,-58.5524,64.0740,66.8573");
    EXPECT_EQ(p.baseline, (std::array<double, 3>{-58.5524, 64.0740, 66.8573}));
    // A baseline the receiver marks invalid clears both, and so does a covariance short of a value.
    p = epochAfter("$PSIC,EDP,1,160000.00,0,-58.5524,64.0740,66.8573");
    EXPECT_EQ(p.baseline, (std::array<double, 3>{}));
    EXPECT_EQ(p.covariance, (std::array<double, 9>{}));
    p = epochAfter("$PSIC,VCV,1,160000.00,0.0004,0.0001,0.0002,0.0009,0.0003,0.0016");
    // Makes sure the covariance is filled again, so that the zeros checked next can only come from
    // the incomplete sentence.
    ASSERT_EQ(p.covariance[8], 0.0016);
    // The third value is empty. The whole matrix is dropped, with neither the five remaining
    // values nor the previous matrix kept.
    p = epochAfter("$PSIC,VCV,1,160000.00,0.0004,0.0001,,0.0009,0.0003,0.0016");
    EXPECT_EQ(p.covariance, (std::array<double, 9>{}));
}
