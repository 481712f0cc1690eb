/*
 * Exercises the driver for receivers of the "$J" command set against a simulated receiver,
 * checking both the commands it sends and the data it publishes. Each test sets what it needs in
 * the settings, calls connect(), then feeds sentences in or runs a driver operation. Results come
 * back through the published epochs, GetData() and the simulator's command log, which is cleared
 * where only later commands matter. Because sentences are handled asynchronously, positive results
 * are awaited with eventually() before they are compared. One position test also checks time and
 * deviations against gpsdecode, which must be installed.
 */
#include "gnss/G2.h"
#include "gnss/drivers/DriverFixture.h"
#include "gnss/drivers/DriverTable.h"
#include "gnss/drivers/hemisphere/G2Hemisphere.h"
#include "gnss/nmea/NmeaSentence.h"
#include "support/ChildProcess.h"
#include "support/Testing.h"
#include "support/simulators/SimulatedCaster.h"
#include "support/simulators/SimulatedHemisphere.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace {

// The commands that restart the output stream, in the order they must appear. The list comparisons
// below are ordered, so it is appended to whatever a successful operation sends before it resumes
// streaming.
const QList<QByteArray> kStreamOn{"$JOFF",         "$JASC,D1,1",    "$JASC,GPZDA,1", "$JASC,GPGSA,1",
                                  "$JASC,GPGSV,1", "$JASC,GPVTG,1", "$JASC,GPGST,1", "$JASC,GPGGA,1"};

/// A first-generation receiver of the "$J" command set, connected through the manager.
class Hemisphere : public DriverFixture<SimulatedHemisphere> {
protected:
    Hemisphere() : DriverFixture(GnssModel::Hemisphere, 19200) {}
    G2Hemisphere& driver() { return driverAs<G2Hemisphere>(); }
};

/// What gpsdecode makes of the epoch's GST: its time and the three deviations.
std::optional<QJsonObject> gpsdecodeGst(const QByteArray& sentences)
{
    ChildProcess decoder;
    if (!decoder.start(u"gpsdecode"_s, {u"-j"_s}))
        return std::nullopt;
    decoder.write(sentences);
    // gpsdecode reads until end of input, so the channel must be closed or the wait below would
    // run into its time limit.
    decoder.closeWriteChannel();
    decoder.waitForFinished();
    for (const QByteArray& line : decoder.readAllStandardOutput().split('\n')) {
        // A line that is not a JSON object, such as the empty one after the last newline, gives an
        // empty object, whose class matches nothing.
        const QJsonObject object = QJsonDocument::fromJson(line).object();
        if (object.value(u"class"_s).toString() == u"GST"_s)
            return object;
    }
    // Empty both when the program does not start and when its output holds no GST.
    return std::nullopt;
}

} // namespace

TEST_F(Hemisphere, ConnectsConfiguresAndStreamsWithTheMakesCommands)
{
    // The mask has to be set before connect(), since the $JMASK command goes out while connecting.
    settings.elevationMask = 12;
    ASSERT_TRUE(connect());
    QList<QByteArray> expected{"$JOFF", "$JMASK,12", "$JNP,7"};
    expected += kStreamOn;
    EXPECT_EQ(connecting, expected);
    EXPECT_EQ(driver().elevationMask(), 12);
}

TEST_F(Hemisphere, GivesOneFixedEpochAtItsGst)
{
    ASSERT_TRUE(connect());
    // Sends the epoch up to its last GST, holding back the sentence that completes it.
    simulated.send(SimulatedHemisphere::kEpoch.first(SimulatedHemisphere::kEpoch.lastIndexOf("$GPGST")));
    // The GGA alone publishes no position.
    simulated.send("$GPVTG,054.7,T,034.4,M,005.5,N,010.2,K*48\r\n" +
                   nmeaFrame("GPGSV,1,1,02,02,40,060,40,05,56,150,44") +
                   nmeaFrame("GPGSA,A,3,02,05,,,,,,,,,,,1.5,0.9,1.1"));
    // Wait for flowing data first, so that the empty list below does not merely mean that nothing
    // has arrived yet.
    ASSERT_TRUE(eventually([&] { return manager.driver()->isDataFlowing(); }));
    EXPECT_TRUE(epochs.empty());
    // The held-back GST closes the epoch, and exactly one is published.
    simulated.send(SimulatedHemisphere::kEpoch.sliced(SimulatedHemisphere::kEpoch.lastIndexOf("$GPGST")));
    ASSERT_TRUE(eventually([&] { return epochs.size() == 1; }));

    const G2DataPosition& p = epochs[0].position;
    EXPECT_EQ(p.solution, Solution::RtkFixed);
    // NMEA packs degrees and minutes together: 4807.038 is 48 degrees and 7.038 minutes, or
    // 48.1173 degrees.
    EXPECT_NEAR(p.geodetic.latitude, 48 + 7.038 / 60, 1e-12);
    EXPECT_NEAR(p.geodetic.longitude, 11 + 31.0 / 60, 1e-12);
    // Altitude above sea level plus geoid separation, less the antenna height: 545.4 + 46.9 - 2.0
    // = 590.3 m above the ellipsoid.
    EXPECT_NEAR(p.geodetic.height, 545.4 + 46.9 - 2.0, 1e-9);
    EXPECT_EQ(p.antennaHeightApplied, 2.0);
    EXPECT_EQ(p.satellites, 12);
    EXPECT_EQ(epochs[0].correction.stationId, u"0042"_s);
    // The VTG gives 10.2 km/h, which is about 2.83 m/s.
    EXPECT_NEAR(p.speed.value_or(0), 10.2 / 3.6, 1e-12);
    // The GSV describes satellites 02 and 05 and the GSA lists the same two as used. This is
    // separate from the position's own count of 12.
    EXPECT_EQ(epochs[0].satellites.count(), 2);
    EXPECT_EQ(epochs[0].satellites.satellitesUsed, 2);

    const auto gst = gpsdecodeGst(SimulatedHemisphere::kEpoch);
    ASSERT_TRUE(gst) << "gpsdecode (gpsd-clients) reads the GST";
    EXPECT_EQ(p.time, QDateTime::fromString(gst->value(u"time"_s).toString(), Qt::ISODateWithMs));
    // Pins the time to a literal as well, so agreement with gpsdecode is not the only evidence.
    EXPECT_EQ(p.time, QDateTime(QDate(2018, 3, 15), QTime(12, 35, 19), Qt::UTC));
    EXPECT_DOUBLE_EQ(p.geodetic.stdDevNorth, gst->value(u"lat"_s).toDouble());
    EXPECT_DOUBLE_EQ(p.geodetic.stdDevEast, gst->value(u"lon"_s).toDouble());
    EXPECT_DOUBLE_EQ(p.geodetic.stdDevVertical, gst->value(u"alt"_s).toDouble());
}

TEST_F(Hemisphere, ReadsEachQualityAndDropsWhatTheWireDamaged)
{
    ASSERT_TRUE(connect());
    // Quality 6 still publishes an epoch, but with no solution; 3 counts as RTK fixed and 9 as
    // SBAS.
    const struct {
        int quality;
        int solution;
    } cases[] = {{1, Solution::Autonomous}, {2, Solution::Dgps}, {3, Solution::RtkFixed},
                 {5, Solution::RtkFloat},   {6, Solution::None}, {9, Solution::Sbas}};
    for (const auto& c : cases) {
        const QByteArray body = "GPGGA,123520.00,4807.038,N,01131.000,E," + QByteArray::number(c.quality) +
                                ",08,0.9,545.4,M,46.9,M,,";
        // The GST follows each GGA because it is what publishes the epoch.
        simulated.send(nmeaFrame(body) + nmeaFrame("GPGST,123520.00,0.01,0.01,0.01,0,0.01,0.01,0.02"));
        ASSERT_TRUE(eventually([&] { return !epochs.empty(); }));
        EXPECT_EQ(epochs.back().position.solution, c.solution) << c.quality;
        // Without this the next wait would be satisfied at once by the previous quality's epoch.
        epochs.clear();
    }
    // A wrong checksum, a GGA short of a field, and garbage: none of them reaches the next epoch.
    simulated.send(
        "$GPGGA,123521.00,4900.000,N,01131.000,E,4,08,0.9,545.4,M,46.9,M,,*00\r\n\x01\xFFgarbage\r\n" +
        nmeaFrame("GPGGA,123521.00,4900.000,N,01131.000,E,4,08,0.9,545.4,M,46.9,M,") +
        nmeaFrame("GPGST,123521.00,0.01,0.01,0.01,0,0.01,0.01,0.02"));
    // The intact GST still publishes an epoch. Both damaged GGAs carry latitude 49, so the 48
    // degrees 7.038 minutes expected here can only be left from the last good GGA of the loop.
    ASSERT_TRUE(eventually([&] { return !epochs.empty(); }));
    EXPECT_NEAR(epochs.back().position.geodetic.latitude, 48 + 7.038 / 60, 1e-12);
}

TEST_F(Hemisphere, ReadsItsIdentityAndSubscription)
{
    ASSERT_TRUE(connect());
    ASSERT_TRUE(driver().QueryReceiverInfo());
    const G2DataHardware& hardware = driver().hardware();
    EXPECT_EQ(hardware.information[0], u"311406"_s);
    EXPECT_EQ(hardware.information[1], u"3"_s);
    EXPECT_EQ(hardware.information[2], u"09022008"_s);
    EXPECT_EQ(hardware.information[3], u"3.6Sep08"_s);
    EXPECT_EQ(hardware.information[4], u"0.000"_s);
    EXPECT_EQ(hardware.information[5], u"SBX"_s);

    settings.correctionMode = CorrectionLink::LBand;
    manager.driver()->settings().correctionMode = CorrectionLink::LBand;
    simulated.clearCommands();
    ASSERT_TRUE(driver().QueryBaseInfo());
    // The query stops the stream, asks its three questions and then restores the whole
    // subscription.
    QList<QByteArray> expected{"$JOFF", "$JI", "$JFREQ", "$JOMS"};
    EXPECT_EQ(simulated.commands(), expected + kStreamOn);
    G2Data data;
    // The bit rate marks the arrival of the answers; the frequency below is in Hz, 1557.845 MHz
    // being 1557.845e6.
    ASSERT_TRUE(eventually([&] { return driver().GetData(data) && data.lband.bitRate == 1200; }));
    EXPECT_EQ(data.lband.beamFrequency, 1557.845e6);
    EXPECT_EQ(data.lband.expiry, QDateTime(QDate(2018, 12, 31), QTime(0, 0), Qt::UTC));
    EXPECT_EQ(data.lband.serviceKind, u"VBS"_s);
    EXPECT_EQ(data.lband.serviceName, u"OmniSTAR"_s);
    EXPECT_EQ(data.lband.receiverSerial, u"311406"_s);
}

TEST_F(Hemisphere, APromptAloneDoesNotAnswerACommandWithAReplyOfItsOwn)
{
    ASSERT_TRUE(connect());
    simulated.answerWith("$JI", "$>\r\n");
    // No further reply is coming, so the driver's wait has to run out for the query to fail.
    clock.expireWaitsAfter(1s);
    EXPECT_FALSE(driver().QueryReceiverInfo());
}

TEST_F(Hemisphere, RefusesAMaskAboveSixtyDegrees)
{
    ASSERT_TRUE(connect());
    simulated.clearCommands();
    EXPECT_FALSE(driver().SetElevationMaskValue(61));
    EXPECT_FALSE(driver().SetElevationMaskValue(-1));
    EXPECT_TRUE(driver().SetElevationMaskValue(60));
    // A single logged command shows that 61 and -1 were refused before anything was sent, while 60
    // itself is allowed.
    EXPECT_EQ(simulated.commands(), QList<QByteArray>{"$JMASK,60"});
    EXPECT_EQ(driver().elevationMask(), 60);
}

TEST_F(Hemisphere, SwitchesToTheApplicationOfItsCorrectionSource)
{
    settings.correctionMode = CorrectionLink::Sbas;
    // From this answer the driver takes application 1 as L-band and as the one running, and 2 as
    // SBAS.
    simulated.setApplications("$>JAPP,LBAND,WAAS,1,2\r\n");
    ASSERT_TRUE(connect());
    simulated.clearCommands();
    ASSERT_TRUE(manager.driver()->runTaskHere(G2Task::StartLink));
    // Still 1 although $JAPP,2 has been sent: the value is the one read from the receiver's
    // answer, not the one switched to.
    EXPECT_EQ(driver().currentApplication(), 1);
    EXPECT_EQ(driver().lbandApplication(), 1);
    EXPECT_EQ(driver().sbasApplication(), 2);
    QList<QByteArray> expected{"$JOFF", "$JAPP", "$JAPP,2", "$JDIFF,WAAS"};
    EXPECT_EQ(simulated.commands(), expected + kStreamOn);
    EXPECT_TRUE(manager.driver()->isLinkActive());

    // The L-band application already runs: no switch, but the same wait before its source.
    manager.driver()->settings().correctionMode = CorrectionLink::LBand;
    simulated.clearCommands();
    // The simulator's answer is unchanged, so L-band again reads as running and $JAPP,1 is not
    // expected.
    const auto before = clock.elapsed();
    ASSERT_TRUE(manager.driver()->runTaskHere(G2Task::StartLink));
    EXPECT_GE(clock.elapsed() - before, G2Hemisphere::kApplicationSwitch);
    expected = {"$JOFF", "$JAPP", "$JDIFF,LBAND"};
    EXPECT_EQ(simulated.commands(), expected + kStreamOn);
}

TEST_F(Hemisphere, TakesNoCorrectionsOverTheInternetAndSaysSo)
{
    // The settings point at a simulated caster, so the refusal is not for want of an address, port
    // or mountpoint.
    SimulatedCaster caster;
    settings.correctionMode = CorrectionLink::Internet;
    settings.internet = {.address = u"127.0.0.1"_s, .port = caster.port(), .mountpoint = u"RTCM3"_s};
    ASSERT_TRUE(connect());
    simulated.clearCommands();
    EXPECT_FALSE(manager.driver()->runTaskHere(G2Task::StartLink));
    EXPECT_FALSE(manager.driver()->isLinkActive());
    // The stream is on again, and the differential source off.
    const QList<QByteArray> commands = simulated.commands();
    EXPECT_EQ(commands.mid(0, 2), (QList<QByteArray>{"$JOFF", "$JAPP"}));
    EXPECT_TRUE(commands.contains("$JASC,GPGGA,1"));
    // On success the $JDIFF command comes before the stream is restored; after this refusal it
    // comes last.
    EXPECT_EQ(commands.back(), "$JDIFF,NONE");
}

TEST_F(Hemisphere, AsAReferenceReportsNoLinkValuesAndStopsItsStreamOnDisconnect)
{
    settings.rover = false;
    ASSERT_TRUE(connect());
    EXPECT_EQ(manager.driver()->GetCapabilities(), 0);
    EXPECT_FALSE(manager.driver()->StartRawLogging("LOG", 1, 1)) << "the board records nothing itself";
    simulated.clearCommands();
    // PowerOff succeeds by silencing the output alone; no other command is sent.
    EXPECT_TRUE(manager.driver()->PowerOff(1));
    EXPECT_EQ(simulated.commands(), QList<QByteArray>{"$JOFF"});
}

TEST_F(Hemisphere, ReadsAndProgramsItsLBandBeam)
{
    settings.correctionMode = CorrectionLink::LBand;
    simulated.setApplications("$>JAPP,LBAND,WAAS,1,2\r\n");
    ASSERT_TRUE(connect());
    ASSERT_TRUE(driver().HasLBandConfig());
    simulated.clearCommands();
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::ReadRadio));
    EXPECT_TRUE(simulated.commands().contains("$JFREQ"));
    // A reference, so the edits below change the driver's own configuration, which ProgramRadio
    // then sends.
    G2DataLBandConfig& config = driver().lbandConfig();
    EXPECT_DOUBLE_EQ(config.userFrequency, 1557845000.0) << "the frequency used";
    EXPECT_EQ(config.userRate, 1200);

    config.userFrequency = 1545500000.0;
    config.userRate = 600;
    simulated.clearCommands();
    ASSERT_TRUE(driver().StartRoverLink(LinkOperation::ProgramRadio));
    // The configuration is in Hz but the command takes kHz: 1545500000 becomes 1545500, followed
    // by the rate.
    EXPECT_TRUE(simulated.commands().contains("$JFREQ,1545500,600"))
        << simulated.commands().join('|').toStdString();
}

TEST_F(Hemisphere, TheLBandStatusGradesTheDiagnosticsBitErrorRate)
{
    settings.correctionMode = CorrectionLink::LBand;
    ASSERT_TRUE(connect());
    EXPECT_TRUE(driver().QueryLBandStatus()) << "the link screen's tick on an L-band link";
    EXPECT_TRUE(simulated.commands().contains("$JOMS"));
    // An empty level is an error, 0 to 20 is excellent and 21 is already poor. The step from poor
    // to no lock is only bracketed, between 150 and 500.
    const struct {
        const char* level;
        const char* status;
    } cases[] = {{"", "Error"},       {"500", "No Lock"},  {"0", "Excellent Data"}, {"20", "Excellent Data"},
                 {"21", "Poor Data"}, {"150", "Poor Data"}};
    for (const auto& c : cases) {
        const QByteArray level = c.level;
        simulated.send(nmeaFrame("RD1,123519,1990,1557.8450,1," + level + ",42.5,0"));
        G2Data data;
        // Signal and status are awaited together, since GetData() may still return the values of
        // the sentence before.
        EXPECT_TRUE(eventually([&] {
            return driver().GetData(data) && data.lband.signal == 42.5 &&
                   data.lband.serviceStatus == c.status;
        })) << c.level
            << ": " << data.lband.serviceStatus.toStdString();
        // Resets the signal to 0.0, so that the next 42.5 must come from the next case. Otherwise
        // "20" could pass on the status left by "0".
        simulated.send(nmeaFrame("RD1,123519,1990,1557.8450,1,500,0.0,0"));
        ASSERT_TRUE(eventually([&] { return driver().GetData(data) && data.lband.signal == 0.0; }));
    }
    // A diagnostic whose checksum fails is dropped.
    simulated.send("$RD1,123519,1990,1557.8450,1,10,42.5,0*00\r\n" +
                   nmeaFrame("RD1,123519,1990,1557.8450,1,500,1.5,0"));
    G2Data data;
    // Only the second, intact sentence has signal 1.5, so by then the damaged one has gone by.
    ASSERT_TRUE(eventually([&] { return driver().GetData(data) && data.lband.signal == 1.5; }));
    EXPECT_EQ(data.lband.serviceStatus, u"No Lock"_s);
}

TEST_F(Hemisphere, AnRmcGivesTheEpochsDateAndTheSpeedInKnots)
{
    ASSERT_TRUE(connect());
    // 22.4 knots of 1852 m an hour is 11.5236 m/s; the date 23 March 2024 dates the GGA's time that follows.
    simulated.send(nmeaFrame("GPRMC,123519.00,A,4807.038,N,01131.000,E,022.4,084.4,230324,003.1,W") +
                   nmeaFrame("GPGGA,123520.00,4807.038,N,01131.000,E,4,08,0.9,545.4,M,46.9,M,,") +
                   nmeaFrame("GPGST,123520.00,0.01,0.01,0.01,0,0.01,0.01,0.02"));
    ASSERT_TRUE(eventually([&] { return epochs.size() == 1; }));
    const G2DataPosition& p = epochs[0].position;
    // The day comes from the RMC and the time of day from the GGA, one second after the RMC's own
    // 12:35:19.
    EXPECT_EQ(p.time, QDateTime(QDate(2024, 3, 23), QTime(12, 35, 20), Qt::UTC));
    EXPECT_NEAR(p.speed.value_or(0), 22.4 * 1852 / 3600, 1e-9);
    EXPECT_NEAR(p.course.value_or(0), 84.4, 1e-9);
}
