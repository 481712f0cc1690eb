/*
 * Checks the G2Kerrow2 driver, connected through the manager, by the commands it sends to a
 * simulated receiver and by the epochs and states it takes back. Settings are filled before
 * connect(), which sets the receiver up and, with some link settings, already starts the link. The
 * commands of that phase are kept in connecting, and the simulator's own list starts empty
 * afterwards, so first() and whole-list comparisons refer to the operation under test. Later tests
 * change the driver's settings in place and clear the command list between steps. Several tests
 * depend on the exact order, because ports, modes and file names have to be read before they are
 * changed and put back afterwards.
 */
#include "gnss/G2.h"
#include "gnss/drivers/DriverFixture.h"
#include "gnss/drivers/kerrow2/G2Kerrow2.h"
#include "gnss/profiles/G2ModelTable.h"
#include "support/Testing.h"
#include "support/simulators/SimulatedCaster.h"
#include "support/simulators/SimulatedKerrow.h"
#include "support/simulators/SimulatedRadio.h"

#include <QtEndian>

namespace {

constexpr quint32 kModel = 0x00010004;

/// A second-generation receiver of the make on its Bluetooth port, connected through the manager.
class Kerrow2 : public DriverFixture<SimulatedKerrow> {
protected:
    // The prompt names the port the driver is connected to. The driver learns BT01 from it and
    // uses that name in its later commands.
    Kerrow2() : DriverFixture(kModel, 115200, "BT01>") {}
    G2Kerrow2& driver() { return driverAs<G2Kerrow2>(); }
};

} // namespace

TEST_F(Kerrow2, LearnsItsPortAndSetsTheReceiverUpThroughIt)
{
    ASSERT_TRUE(connect());
    EXPECT_EQ(driver().portName(), "BT01");
    // Each command only has to be present; their order is not checked here.
    for (const QByteArray& expected :
         {QByteArray("exeVRXOnce, BT01, ReceiverStatus"),
          QByteArray("fwd,Gnss_receiver,setGeodeticDatum, WGS84"),
          QByteArray("fwd,Gnss_receiver,setSatelliteUsage, GPS+GLONASS+GALILEO+SBAS"),
          // Without an antenna model of its own, the receiver is told the height to the phase centre.
          QByteArray("setAntennaOffset, MAIN, 0.0000, 0.0000, 2.0000"),
          QByteArray(
              "setVRXOutput, Stream5, BT01, "
              "PVTGeodetic+PosCovGeodetic+PosCart+ChannelStatus+CellularStatus+IPStatus+EndOfPVT, sec1")})
        EXPECT_TRUE(connecting.contains(expected)) << expected.toStdString();
}

TEST_F(Kerrow2, GivesTheFixedEpochOfItsBlocksAndItsBatteries)
{
    ASSERT_TRUE(connect());
    // A header of 6 bytes is followed by two records of 4 bytes each, 14 in all. The first two
    // bytes give the number of records and the size of one, so the records start at bytes 6 and
    // 10.
    QByteArray batteries(6 + 2 * 4, '\0');
    batteries[0] = 2;
    batteries[1] = 4;
    // The first record holds a charge of 80 and flags that read as in use. The 255 in the second
    // is not a charge but marks a battery that is not there.
    batteries[6] = char(80);
    batteries[7] = char(1 | 4);
    batteries[10] = char(255);
    batteries[11] = 0;
    // The battery block goes ahead of the epoch, so once the epoch has arrived the battery values
    // have been read as well and need no wait of their own.
    simulated.send(SimulatedKerrow::block(4083, batteries) + SimulatedKerrow::epoch({}));
    ASSERT_TRUE(eventually([&] { return !epochs.empty(); }));
    const G2DataPosition& p = epochs[0].position;
    EXPECT_EQ(p.solution, Solution::RtkFixed);
    EXPECT_EQ(p.time, QDateTime(QDate(2018, 5, 9), QTime(23, 59, 42), Qt::UTC));
    EXPECT_DOUBLE_EQ(p.geodetic.height, 500.0);
    EXPECT_EQ(p.antennaHeightApplied, 2.0);
    EXPECT_EQ(driver().hardware().power[0], u"80% - In Use"_s);
    EXPECT_EQ(driver().hardware().power[1], u"Not Present"_s);
}

TEST_F(Kerrow2, TakesNtripCorrectionsOnItsOwnPort)
{
    SimulatedCaster caster;
    const QByteArray rtcm("\xD3\x00\x03\x3E\xD0\x00\x9A\x1B\x2C", 9);
    caster.addStream("NEAR", rtcm);
    settings.correctionMode = CorrectionLink::Internet;
    settings.correctionFormat = CorrectionFormat::Rtcm3;
    settings.internet = {.address = u"127.0.0.1"_s, .port = caster.port(), .mountpoint = u"NEAR"_s};
    // With an internet link in the settings, connecting already starts the corrections. No
    // StartRoverLink() follows, and the link's commands are found in connecting.
    ASSERT_TRUE(connect());
    // The corrections travel on the same line as the commands, unlike a receiver with a separate
    // correction port. Two copies in a row show that the stream goes on.
    ASSERT_TRUE(simulated.line().waitFor(rtcm + rtcm));
    EXPECT_TRUE(connecting.contains("setDataInOut, BT01, auto"));
    EXPECT_TRUE(connecting.contains("fwd,Gnss_receiver,setRTCMv3Usage, all"));
    EXPECT_TRUE(manager.driver()->isLinkActive());
}

// Epochs keep coming after a link is stopped. The stop must change only the link status in them
// and leave the solution and the position as they are.
TEST_F(Kerrow2, AStoppedLinkSaysSoInTheEpochsThatStreamOn)
{
    settings.correctionMode = CorrectionLink::ExternalDevice;
    ASSERT_TRUE(connect());
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::Rover));
    // The same epoch is streamed for as long as the function runs, so the driver has fresh data
    // both before and after the stop.
    streamDuring(SimulatedKerrow::epoch({}), [&] {
        ASSERT_TRUE(eventually(
            [&] { return !epochs.empty() && epochs.back().correction.linkStatus == u"No data"_s; }));
        ASSERT_TRUE(driver().StopLink());
        // The count is taken after the stop. An epoch already on its way may still carry the old
        // status, so three more are awaited and only the last two are examined.
        ASSERT_TRUE(waitForEpochs(epochs.size() + 3));
    });
    // An ASSERT inside the function above leaves only that function, so the size is checked again
    // before stepping two back from the end.
    ASSERT_GE(epochs.size(), 2U);
    for (auto epoch = epochs.end() - 2; epoch != epochs.end(); ++epoch) {
        EXPECT_EQ(epoch->correction.linkStatus, u"Disconnected"_s);
        EXPECT_EQ(epoch->position.solution, Solution::RtkFixed);
        EXPECT_DOUBLE_EQ(epoch->position.geodetic.latitude, 49.0);
    }
}

TEST_F(Kerrow2, StartsABaseOnItsRadioPortOnlyWhenEverythingTook)
{
    settings.rover = false;
    settings.correctionMode = CorrectionLink::ExternalDevice;
    settings.correctionFormat = CorrectionFormat::Rtcm3;
    settings.referenceId = 3;
    ASSERT_TRUE(connect());
    const G2DataPosGeod position{.latitude = 49.0, .longitude = -117.0, .height = 600.0};
    ASSERT_TRUE(driver().StartBase(position, u"3"_s));
    const QList<QByteArray> sent = simulated.commands();
    // The height sent is that of the phase centre, 600.0 m plus the fixture's 2.0 m. With the
    // integrated antenna it is 600.0 + 1.8 = 601.800, because the receiver then works from the
    // reference point.
    EXPECT_EQ(sent.first(), "setStaticPosGeodetic, Geodetic1, 49.00000000, -117.00000000, 602.000, WGS84");
    EXPECT_TRUE(sent.contains("setRTCMv3Output, COM1, RTCM1004+RTCM1006+RTCM1012+RTCM1033+RTCM1230"));
    // The integrated antenna stands on the height to its reference point.
    manager.driver()->settings().antenna.receiverModel = true;
    manager.driver()->settings().antennaHeightToReferencePoint = 1.8;
    simulated.clearCommands();
    ASSERT_TRUE(driver().StartBase(position, u"3"_s));
    EXPECT_EQ(simulated.commands().first(),
              "setStaticPosGeodetic, Geodetic1, 49.00000000, -117.00000000, 601.800, WGS84");
    manager.driver()->settings().antenna.receiverModel = false;
    // This list is still that of the first start. Opening the port for corrections comes last, so
    // nothing leaves it before position and messages are set.
    EXPECT_EQ(sent.back(), "setDataInOut, COM1, auto, RTCMv3");
    // The position is accepted and only the formatting is refused, yet the start as a whole has to
    // fail.
    simulated.refuse("setRTCMv3Formatting, 3");
    EXPECT_FALSE(driver().StartBase(position, u"3"_s)) << "no base without its output";
    manager.driver()->settings().correctionMode = CorrectionLink::Internet;
    EXPECT_FALSE(driver().StartBase(position, u"3"_s)) << "no base over the controller's internet";
}

/// The link screen of a base shows the address its modem serves the rovers on, and no other base's.
TEST_F(Kerrow2, ReportsTheServerAddressOfABaseWhoseModemServesRovers)
{
    settings.rover = false;
    settings.correctionMode = CorrectionLink::Modem;
    settings.profile.Mobile.Mode = G2Kerrow2::kTcpServer;
    ASSERT_TRUE(connect());
    // The value is a single bit, 2 to the 17th: a base has just the row for its server address,
    // and only while its modem acts as the server. As a TCP client it has no row at all.
    EXPECT_EQ(manager.driver()->GetCapabilities(), 131072);
    manager.driver()->settings().profile.Mobile.Mode = G2Kerrow2::kTcpClient;
    EXPECT_EQ(manager.driver()->GetCapabilities(), 0);
}

/// A seed position is given at the height the receiver reduces from: the integrated antenna's reference
/// point.
TEST_F(Kerrow2, SeedsAtTheHeightTheAntennaWasGiven)
{
    ASSERT_TRUE(connect());
    const G2DataPosGeod seed{.latitude = 49.0, .longitude = -117.0, .height = 600.0};
    // Both rounds set the same reference point height, so only the antenna flag decides: 600 + 2.0
    // without it and 600 + 1.8 with it.
    for (const auto& [model, height] : {std::pair{false, "602.0000"}, std::pair{true, "601.8000"}}) {
        manager.driver()->settings().antenna.receiverModel = model;
        manager.driver()->settings().antennaHeightToReferencePoint = 1.8;
        simulated.clearCommands();
        ASSERT_TRUE(driver().SetSeedPosition(seed, true));
        EXPECT_EQ(simulated.commands().back(),
                  "exePPPSetSeedGeod, 49.000000000, -117.000000000, " + QByteArray(height));
    }
}

TEST_F(Kerrow2, RemovesEvenTheModeThatStandsFirst)
{
    ASSERT_TRUE(connect());
    // The receiver's list of modes is read, written back without StandAlone and read once more.
    // Nothing is added, and the remaining dgps must not be left with a separator in front of it.
    EXPECT_TRUE(driver().SetRoverModes({}, "StandAlone"));
    EXPECT_EQ(simulated.commands(),
              (QList<QByteArray>{"getPVTMode", "setPVTMode, Rover, dgps", "getPVTMode"}));
    simulated.clearCommands();
    EXPECT_TRUE(driver().ResetRTKEngine());
    EXPECT_TRUE(driver().ClearWorkMode());
    // The tracked satellites are read before tracking is switched off, because only that answer
    // tells which ones to add again. Both streams are ended at the close of the sequence.
    EXPECT_EQ(simulated.commands(),
              (QList<QByteArray>{"fwd,Gnss_receiver,exeResetNavFilter, all", "getSatelliteTracking",
                                 "setSatelliteTracking, none", "setSatelliteTracking, +G01+G02+R01",
                                 "setVRXOutput, Stream5, none, none, off",
                                 "setVRXOutput, Stream6, none, none, off"}));
}

/// Its integrated antenna gets the height to its reference point; a receiver that reports another model than
/// the antenna's warns.
TEST_F(Kerrow2, ChecksItsIntegratedAntennaModel)
{
    settings.antenna.id = 196;
    settings.antenna.receiverModel = true;
    settings.antennaHeightToReferencePoint = 1.8;
    ASSERT_TRUE(connect());
    QString warning;
    // A mismatch of models fails the call and fills the warning, but the offset has been sent by
    // then and the receiver's antenna report is still used.
    EXPECT_FALSE(driver().SetAntenna(&warning)) << "the scripted receiver reports the ZLR-3";
    EXPECT_TRUE(warning.contains(u"missing from the instrument's firmware"_s));
    EXPECT_EQ(simulated.commands(), (QList<QByteArray>{"setAntennaOffset, MAIN, 0.0000, 0.0000, 1.8000",
                                                       "fwd,Gnss_receiver,lstAntennaInfo, Main"}));
    // Its report still gives the antenna table the receiver's offsets, 0.0940 m and 0.1140 m.
    const G2Antenna* table = manager.config().antennas().FindById(196);
    ASSERT_NE(table, nullptr);
    // The table counts in millimetres: 0.0940 m becomes 94.0 and 0.1140 m becomes 114.0.
    EXPECT_DOUBLE_EQ(table->l1Offset, 94.0);
    EXPECT_DOUBLE_EQ(table->l2Offset, 114.0);
}

// Success here means only that there was nothing to do. The link stays inactive, so a caller must
// not take a true result as a sign that corrections flow.
TEST_F(Kerrow2, LeavesItsInternalUhfToTheOutsideRadioToolWithoutACommand)
{
    settings.correctionMode = 4096;
    ASSERT_TRUE(connect());
    simulated.clearCommands();
    for (const LinkOperation operation :
         {LinkOperation::Rover, LinkOperation::Base, LinkOperation::ReadRadio, LinkOperation::ProgramRadio})
        EXPECT_TRUE(driver().StartRoverLink(operation)) << int(operation);
    EXPECT_TRUE(simulated.commands().isEmpty()) << simulated.commands().join('|').toStdString();
    EXPECT_FALSE(driver().isLinkActive());
}

TEST_F(Kerrow2, EscapesWhatAPasswordHoldsThatWouldSplitACommand)
{
    // Quotes, dollar signs, ampersands and commas have a meaning in the command language, so each
    // is replaced by two percent signs and two letters; a,b would become a%%CMb.
    EXPECT_EQ(G2Kerrow2::EscapeParameter(u"a\"b'c$d&e,f"_s), "a%%DQb%%SQc%%DLd%%AMe%%CMf");
    // Long values are cut to 199 characters, so 250 do not pass whole.
    EXPECT_EQ(G2Kerrow2::EscapeParameter(QString(250, u'x')).size(), 199);
}

// Runs one modem link from dialling through the source table and the choice of a mount point to
// its end. Special characters are placed in both passwords to show that each command escapes them.
TEST_F(Kerrow2, TakesCorrectionsFromACasterThroughItsCellularModem)
{
    settings.correctionMode = CorrectionLink::Modem;
    settings.correctionFormat = CorrectionFormat::Rtcm3;
    settings.profile.Mobile.Mode = G2Kerrow2::kNtripClient;
    settings.profile.Mobile.GSM.PIN = u"1234"_s;
    settings.profile.Mobile.GSM.APN = u"web.example"_s;
    settings.profile.Mobile.GSM.Username = u"gsm"_s;
    settings.profile.Mobile.GSM.Password = u"p,w"_s;
    settings.profile.NTRIP.IPAddress = u"caster.example"_s;
    settings.profile.NTRIP.Port = 2101;
    settings.profile.NTRIP.Username = u"rover"_s;
    settings.profile.NTRIP.Password = u"s$cret"_s;
    ASSERT_TRUE(connect());
    // The modem steps through these states and counts as connected at the last, which the driver
    // has to wait for before it sets up the corrections.
    simulated.setCellularStates({1, 2, 3, 4});
    const QByteArray trace = traced([&] { ASSERT_TRUE(driver().StartRoverLink(LinkOperation::Rover)); });
    const qsizetype connected = trace.indexOf("Mobile connected");
    // A text that is missing has position -1, so a trace without the connected message fails the
    // first comparison.
    EXPECT_TRUE(connected > trace.indexOf("setCellularParameters") &&
                connected < trace.indexOf("Setting up the corrections"))
        << "the wait box shows the modem's state, then the rover's set-up: " << trace.toStdString();
    const QList<QByteArray> sent = simulated.commands();
    // The PIN has to go in directly before the access data, hence the check on the very next
    // command.
    const auto at = sent.indexOf("setCellularPIN, 1234");
    ASSERT_GE(at, 0);
    EXPECT_EQ(sent[at + 1], "setCellularParameters, on, on, \"web.example\", \"gsm\", \"p%%CMw\"");
    EXPECT_FALSE(sent.contains("setDataInOut, IPR1, RTCMv3")) << "a caster's stream has no input port";
    EXPECT_TRUE(driver().isLinkActive());

    simulated.clearCommands();
    ASSERT_TRUE(driver().GetSourceTable());
    EXPECT_TRUE(simulated.commands().contains("lstNTRIPSourceTable, caster.example, 2101"));
    ASSERT_EQ(driver().sourceTable().GetCount(), 2);
    EXPECT_EQ(driver().sourceTable().GetAt(1)->mountpoint, u"FAR"_s);

    simulated.clearCommands();
    ASSERT_TRUE(driver().ConnectMountpoint(u"NEAR"_s, CorrectionFormat::Rtcm3, true));
    // Only the first two commands are fixed. The dollar sign of the password arrives as %%DL, and
    // the second command asks for the state of the input link to be reported.
    EXPECT_EQ(simulated.commands().mid(0, 2),
              (QList<QByteArray>{
                  "setNTRIPSettings, NTR1, Client, caster.example, 2101, rover, s%%DLcret, NEAR, v2, sec5",
                  "setVRXOutput, Stream6, BT01, BaseStation+InputLink, Onchange"}));
    simulated.clearCommands();
    // A comma in a mount point is rejected before anything is sent, whereas in a password it is
    // escaped.
    EXPECT_FALSE(driver().ConnectMountpoint(u"NE,AR"_s, CorrectionFormat::Rtcm3, false));
    EXPECT_TRUE(simulated.commands().isEmpty());

    simulated.clearCommands();
    EXPECT_TRUE(driver().StopLink());
    // The link is taken down from the outside in: first the port's data input, then the caster
    // client, then the data call, and the modem itself last.
    EXPECT_EQ(simulated.commands().mid(0, 5),
              (QList<QByteArray>{"setDataInOut, COM1, , VRX+NMEA", "setDynamicDNS, off",
                                 "setNTRIPSettings, NTR1, off", "SetCellularDataCall, off",
                                 "setCellularParameters, off, off"}));
}

TEST_F(Kerrow2, SaysWhyItsModemDidNotConnect)
{
    settings.correctionMode = CorrectionLink::Modem;
    settings.profile.Mobile.Mode = G2Kerrow2::kTcpClient;
    ASSERT_TRUE(connect());
    // The error code chooses the text shown to the user, and a code without a text of its own,
    // such as 9, falls back to the general one.
    const struct {
        quint8 error;
        QString text;
    } cases[] = {{1, u"SIM card not detected"_s},
                 {2, u"PIN code invalid"_s},
                 {4, u"SIM card blocked. PUK code required."_s},
                 {9, u"Unknown error"_s}};
    for (const auto& c : cases) {
        // The state 254 ends the attempt as failed, and the error code given with it says why.
        simulated.setCellularStates({1, 254}, c.error);
        EXPECT_FALSE(driver().StartRoverLink(LinkOperation::Rover));
        EXPECT_EQ(driver().lastError(), c.text);
        // Ends the failed attempt so that the next round starts again from a stopped link.
        driver().StopLink();
    }
    EXPECT_FALSE(driver().isLinkActive());
}

TEST_F(Kerrow2, ServesRoversFromItsModemAndSaysWhere)
{
    settings.rover = false;
    settings.correctionMode = CorrectionLink::Modem;
    settings.correctionFormat = CorrectionFormat::Rtcm2;
    settings.rtcmSet = 4;
    // The station number and the server port come from the settings here, and they appear below as
    // 12 in the formatting and 9001 in the server command.
    settings.referenceId = 12;
    settings.profile.Mobile.Mode = G2Kerrow2::kTcpServer;
    settings.profile.Network.Port = 9001;
    settings.reference = G2DataPosGeod{.latitude = 49.0, .longitude = -117.0, .height = 600.0};
    ASSERT_TRUE(connect());
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::Base));
    const QList<QByteArray> sent = simulated.commands();
    // These have to be present in any order. Only the command that opens the server for
    // corrections has a fixed place, at the very end.
    for (const QByteArray& expected :
         {QByteArray("setIPServerSettings, IPS1, 9001, TCP"), QByteArray("lstInternalFile, ipparameters"),
          QByteArray("setRTCMv2IntervalObs, RTCM18|19, 1"), QByteArray("setRTCMv2Formatting, 12"),
          QByteArray("setRTCMv2Output, IPS1, RTCM1+RTCM3+RTCM18|19+RTCM22+RTCM23|24")})
        EXPECT_TRUE(sent.contains(expected)) << expected.toStdString();
    EXPECT_EQ(sent.back(), "setDataInOut, IPS1, auto, RTCMv2");
    G2Data data;
    // The address is known only after the receiver has listed its internal file, so the data is
    // fetched repeatedly until it appears.
    ASSERT_TRUE(eventually([&] { return driver().GetData(data) && !data.correction.address.isEmpty(); }));
    EXPECT_EQ(data.correction.address, u"10.20.30.40"_s) << "the cellular interface's address";
    EXPECT_EQ(data.correction.port, 9001);
}

/// Its modem serves a caster only as an NTRIP version 2 server: the modem page offers no version 1 server,
/// and a base whose profile still names one does not start with nothing set up to take its corrections.
TEST_F(Kerrow2, ServesACasterFromItsModemOnlyAsAVersion2Server)
{
    settings.rover = false;
    settings.correctionMode = CorrectionLink::Modem;
    settings.correctionFormat = CorrectionFormat::Rtcm3;
    settings.profile.Mobile.Mode = 16;
    settings.profile.NTRIP.IPAddress = u"caster.example"_s;
    settings.profile.NTRIP.Port = 2101;
    settings.profile.NTRIP.Username = u"base"_s;
    settings.profile.NTRIP.Password = u"pw"_s;
    settings.profile.NTRIP.CasterMountpoint = u"MNT"_s;
    settings.reference = G2DataPosGeod{.latitude = 49.0, .longitude = -117.0, .height = 600.0};
    const auto rows = G2ModelTable::rows();
    // The search compares each row's code with the model. The row has to exist before its modes
    // are read, since the end position must not be dereferenced.
    const auto row = std::ranges::find(rows, kModel, &G2ModelRow::code);
    ASSERT_NE(row, rows.end());
    // Of the two mode bits only 512 may be set in the row, so mode 16 can come only from a profile
    // that already holds it.
    EXPECT_EQ(row->modemModes & (16 | 512), 512U);
    ASSERT_TRUE(connect());
    // The failure must come before any output is set up: no message command may have been sent,
    // and the link must not count as active.
    EXPECT_FALSE(driver().StartRoverLink(LinkOperation::Base));
    EXPECT_FALSE(driver().isLinkActive());
    for (const QByteArray& command : simulated.commands())
        EXPECT_FALSE(command.startsWith("setRTCMv3Output")) << command.toStdString();

    manager.driver()->settings().profile.Mobile.Mode = G2Kerrow2::kNtripServer;
    simulated.clearCommands();
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::Base));
    const QList<QByteArray> sent = simulated.commands();
    EXPECT_TRUE(sent.contains("setNTRIPSettings, NTR1, Server, caster.example, 2101, base, pw, MNT, v2"));
    EXPECT_TRUE(sent.contains("setRTCMv3Output, NTR1, RTCM1004+RTCM1006+RTCM1012+RTCM1033+RTCM1230"));
}

// Set 1 sends differential corrections (type 1), set 2 carrier phase observations (types 18 and
// 19), and set 4 both. The station messages 3, 22 and 23|24 belong to each set.
TEST_F(Kerrow2, SendsTheRtcm2MessagesOfEachSet)
{
    settings.rover = false;
    settings.correctionMode = CorrectionLink::ExternalDevice;
    settings.correctionFormat = CorrectionFormat::Rtcm2;
    ASSERT_TRUE(connect());
    const struct {
        int set;
        bool observations;
        QByteArray output;
    } cases[] = {{1, false, "setRTCMv2Output, COM1, RTCM1+RTCM3+RTCM22+RTCM23|24"},
                 {2, true, "setRTCMv2Output, COM1, RTCM3+RTCM18|19+RTCM22+RTCM23|24"},
                 {4, true, "setRTCMv2Output, COM1, RTCM1+RTCM3+RTCM18|19+RTCM22+RTCM23|24"}};
    const G2DataPosGeod position{.latitude = 49.0, .longitude = -117.0, .height = 600.0};
    for (const auto& c : cases) {
        manager.driver()->settings().rtcmSet = c.set;
        simulated.clearCommands();
        ASSERT_TRUE(driver().StartBase(position, u"0"_s)) << c.set;
        const QList<QByteArray> sent = simulated.commands();
        EXPECT_TRUE(sent.contains(c.output)) << c.set;
        // Checked in both directions: the interval command has to be there with the observations
        // and must be absent for set 1, which sends none.
        EXPECT_EQ(sent.contains("setRTCMv2IntervalObs, RTCM18|19, 1"), c.observations) << c.set;
        EXPECT_EQ(sent.back(), "setDataInOut, COM1, auto, RTCMv2");
    }
}

TEST_F(Kerrow2, ReadsItsLBandServiceAsTheFirstGenerationDoes)
{
    ASSERT_TRUE(connect());
    ASSERT_TRUE(driver().GetLBandConfig());
    // The beams, the current beam and the seeding choice are all filled by the one call above; the
    // expected values are those the simulated receiver reports.
    const G2DataLBandConfig& config = driver().lbandConfig();
    EXPECT_EQ(config.beams.size(), 5U);
    EXPECT_EQ(config.currentBeam, 1.0);
    EXPECT_EQ(config.autoSeed, 3);
}

// The radio is reached by joining the command port and COM1 inside the receiver. While they are
// joined the receiver takes no ordinary commands, so both have to be separated again whether or
// not the radio answered.
TEST_F(Kerrow2, ReachesARadioOnItsCom1AndGivesThePortsBack)
{
    // Limits the waits, which counts for the silent radio at the end: without an answer each of
    // them runs to its limit.
    clock.expireWaitsAfter(500ms);
    SimulatedRadio radio;
    // The radio counts in MHz and the driver's configuration in Hz, so this reads back as 450.5e6.
    radio.change([](SimulatedRadio::State& state) { state.frequency = 450.5; });
    simulated.attachRadio(&radio);
    settings.correctionMode = CorrectionLink::Radio;
    settings.profile.Radio.Model = 0x2000000;
    settings.profile.Correction.Port.Baud = 38400;
    ASSERT_TRUE(connect());
    EXPECT_TRUE(driver().HasRadioSettings());
    // The first generation's channel-only internal radio is not this receiver's to read.
    driver().settings().profile.Radio.Model = 0x800;
    EXPECT_FALSE(driver().HasRadioSettings());
    driver().settings().profile.Radio.Model = 0x2000000;
    simulated.clearCommands();
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::ReadRadio)) << driver().lastError().toStdString();
    EXPECT_EQ(driver().radioConfig().frequency, 450.5e6);
    EXPECT_EQ(driver().radioConfig().powers.GetSelected(), 500) << "this kind keeps its powers on a rover";
    const QList<QByteArray> sent = simulated.commands();
    const auto at = sent.indexOf("setDaisyChainMode, all, Raw");
    ASSERT_GE(at, 0);
    // Both port modes are read before the first change, as they are needed for the way back. The
    // ports are then crossed, DC1 to DC2 on one and DC2 to DC1 on the other, so what enters one
    // leaves the other. SL&F? is already a command for the radio.
    EXPECT_EQ(sent.mid(at, 7),
              (QList<QByteArray>{"setDaisyChainMode, all, Raw", "getDataInOut, COM1", "getDataInOut, BT01",
                                 "setDataInOut, COM1, CMD, VRX+NMEA", "setDataInOut, COM1, DC1, DC2",
                                 "setDataInOut, BT01, DC2, DC1", "SL&F?"}));
    // The search starts at the opening sequence so that the closing one found belongs to it. The
    // command port gets its mode back first and COM1 second.
    const auto back = sent.indexOf("SSSSSSSSSS", at);
    ASSERT_GT(back, at);
    EXPECT_EQ(sent.mid(back, 3), (QList<QByteArray>{"SSSSSSSSSS", "setDataInOut, BT01, CMD, VRX+NMEA",
                                                    "setDataInOut, COM1, CMD, VRX+NMEA"}))
        << "the saved modes come back";
    EXPECT_TRUE(sent.contains("setCOMSettings, COM1, baud38400"));

    ASSERT_TRUE(driver().radioConfig().powers.Select(1000));
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::ProgramRadio)) << driver().lastError().toStdString();
    EXPECT_EQ(radio.state().power, 1000);

    // A radio that does not answer fails the operation, and the ports still come back.
    radio.change([](SimulatedRadio::State& state) { state.silent = true; });
    simulated.clearCommands();
    EXPECT_FALSE(driver().StartRoverLink(LinkOperation::ReadRadio));
    EXPECT_TRUE(simulated.commands().contains("setDataInOut, COM1, CMD, VRX+NMEA"));
    // The command for COM1 also occurs while the ports are being joined, so the routing state is
    // what shows that they are separated again.
    EXPECT_FALSE(simulated.routedToModem());
}

TEST_F(Kerrow2, ItsInformationScreenAsksThroughItsPortAndItsSkyPlotSwitchesSystems)
{
    ASSERT_TRUE(connect());
    simulated.clearCommands();
    ASSERT_TRUE(driver().QueryReceiverInfo());
    // The whole list is compared: two single requests, each sent to the driver's own port, and no
    // lasting output.
    EXPECT_EQ(simulated.commands(),
              (QList<QByteArray>{"exeVRXOnce, BT01, ReceiverSetup", "exeVRXOnce, BT01, BatteryStatus"}));
    const G2DataHardware& hardware = driver().hardware();
    EXPECT_EQ(hardware.information[3], u"KR-1 Board"_s);
    EXPECT_EQ(hardware.information[4], u"4.10.1"_s);
    EXPECT_EQ(hardware.information[5], u"3001234"_s);

    // Each mask has to become exactly one command. BeiDou goes by the name COMPASS in it.
    const struct {
        int mask;
        const char* command;
    } cases[] = {{Constellation::Gps, "setSatelliteTracking, GPS"},
                 {Constellation::Gps | Constellation::Glonass | Constellation::Sbas,
                  "setSatelliteTracking, GPS+GLONASS+SBAS"},
                 {Constellation::Gps | Constellation::Galileo | Constellation::BeiDou,
                  "setSatelliteTracking, GPS+GALILEO+COMPASS"}};
    for (const auto& c : cases) {
        simulated.clearCommands();
        EXPECT_TRUE(driver().SetConstellations(c.mask)) << c.command;
        EXPECT_EQ(simulated.commands(), QList<QByteArray>{c.command});
        EXPECT_EQ(driver().GetConstellations(), c.mask) << c.command;
    }
    // The driver takes over a new mask only once the receiver has accepted it, so after the
    // refusal the mask of the last case still stands.
    simulated.refuse("setSatelliteTracking, GPS");
    EXPECT_FALSE(driver().SetConstellations(Constellation::Gps));
    EXPECT_EQ(driver().GetConstellations(),
              Constellation::Gps | Constellation::Galileo | Constellation::BeiDou)
        << "a refused choice is not taken for the receiver's";
}

TEST_F(Kerrow2, LogsToItsDiskWithoutTheFirstGenerationsAntennaComment)
{
    ASSERT_TRUE(connect());
    simulated.clearCommands();
    ASSERT_TRUE(manager.driver()->StartLogging(u"PT12"_s, 16, 1));
    // The receiver's file naming is read before it is replaced. An exact comparison also shows
    // that no antenna comment is sent.
    EXPECT_EQ(simulated.commands(),
              (QList<QByteArray>{
                  "getFileNaming", "setFileNaming, DSK1, FileName, PT12", "setMarkerParameters, \"PT12\"",
                  "setVRXOutput, Stream7, DSK1, Rinex+Support+PVTCartesian+PosCart+SatVisibility, sec1"}));
    simulated.clearCommands();
    ASSERT_TRUE(manager.driver()->StopLogging());
    // The receiver's own naming, read at the start, is put back.
    EXPECT_EQ(simulated.commands(), (QList<QByteArray>{"setVRXOutput, Stream1, none, none, off",
                                                       "setVRXOutput, Stream7, none, none, off",
                                                       "setFileNaming, DSK1, Incremental, \"base\""}));
}
