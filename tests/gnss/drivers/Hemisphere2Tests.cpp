#include "gnss/G2.h"
#include "gnss/drivers/DriverFixture.h"
#include "gnss/drivers/hemisphere2/G2Hemisphere2.h"
#include "gnss/nmea/NmeaSentence.h"
#include "support/Testing.h"
#include "support/simulators/SimulatedCaster.h"
#include "support/simulators/SimulatedHemisphere.h"

namespace {

constexpr quint32 kAtlasModel = 0x00040008;

/// A second-generation receiver of the "$J" command set, connected through the manager.
class Hemisphere2 : public DriverFixture<SimulatedHemisphere> {
protected:
    Hemisphere2() : DriverFixture(kAtlasModel, 19200)
    {
        // The receiver acknowledges no GSV request: those wait their second out.
        clock.expireWaitsAfter(300ms);
    }
    G2Hemisphere2& driver() { return driverAs<G2Hemisphere2>(); }
};

} // namespace

TEST_F(Hemisphere2, ConnectsAndSwitchesOnItsBinaryPositions)
{
    ASSERT_TRUE(connect());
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
    EXPECT_EQ(driver().replyPort(), "PORTA");
}

TEST_F(Hemisphere2, GivesAnEpochForEachCheckedBinaryPosition)
{
    ASSERT_TRUE(connect());
    simulated.send(nmeaFrame("GPGST,000000.00,0.010,0.012,0.008,45.0,0.011,0.009,0.020"));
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
    EXPECT_NEAR(p.course.value_or(0), 90.0 - std::atan2(0.3, 0.4) * 180.0 / M_PI, 1e-4);
    EXPECT_NEAR(p.geodetic.stdDevVertical, 0.020, 1e-12);
    EXPECT_EQ(p.satellites, 14);
    EXPECT_EQ(epochs[0].correction.age, 2.0);

    const struct {
        quint16 mode;
        int solution;
    } cases[] = {{5, Solution::RtkFloat},
                 {0x80 | 9, Solution::RtkFixed},
                 {10, Solution::LBandPrecise},
                 {13, Solution::LBandDifferential},
                 {3, Solution::None}};
    double second = 345601.0;
    for (const auto& c : cases) {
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
    ASSERT_TRUE(simulated.line().waitFor(rtcm + rtcm)) << "no line end breaks the frames";
    EXPECT_TRUE(manager.driver()->isLinkActive());
    EXPECT_TRUE(manager.driver()->WriteCorrections(rtcm)) << "a written chunk is reported as written";
}

TEST_F(Hemisphere2, StartsABaseOnlyWhenEveryCommandTook)
{
    settings.rover = false;
    settings.correctionMode = CorrectionLink::ExternalDevice;
    settings.correctionPort = 1;
    settings.correctionFormat = CorrectionFormat::Cmr;
    settings.referenceId = -5;
    ASSERT_TRUE(connect());
    const G2DataPosGeod position{.latitude = 49.0, .longitude = -117.0, .height = 600.0};
    ASSERT_TRUE(driver().StartBase(position, u"-5"_s));
    EXPECT_EQ(simulated.commands(),
              (QList<QByteArray>{"$JMODE,BASE,YES", "$JRTK,28,0", "$JRTK,1,49.00000000,-117.00000000,602.000",
                                 "$JASC,RTCM,0,PORTA", "$JASC,RTCM,0,PORTB", "$JASC,RTCM3,0,PORTA",
                                 "$JASC,RTCM3,0,PORTB", "$JASC,CMR,0,PORTA", "$JASC,CMR,1,PORTB",
                                 "$JASC,ROX,0,PORTA", "$JASC,ROX,0,PORTB", "$JRTK,5,1"}));
    simulated.answerWith("$JRTK,1,49.00000000,-117.00000000,602.000", "$>JRTK,1,FAILED\r\n");
    EXPECT_FALSE(driver().StartBase(position, u"-5"_s)) << "no base without its position";
    manager.driver()->settings().correctionFormat = CorrectionFormat::Scmrx;
    simulated.answerWith("$JRTK,1,49.00000000,-117.00000000,602.000", "$>JRTK,1,OK\r\n");
    EXPECT_FALSE(driver().StartBase(position, u"-5"_s)) << "nor without an output for its format";
}

TEST_F(Hemisphere2, ReadsItsIdentityAndOptions)
{
    ASSERT_TRUE(connect());
    ASSERT_TRUE(driver().QueryReceiverInfo());
    const G2DataHardware& hardware = driver().hardware();
    EXPECT_EQ(hardware.information[0], u"311406"_s);
    EXPECT_EQ(hardware.information[5], u"SBX"_s);
    EXPECT_EQ(hardware.information[6], u"L1L2RTK"_s);
    EXPECT_EQ(hardware.information[7], u"12/31/2030"_s);
    EXPECT_TRUE(driver().SetElevationMaskValue(61)) << "a mask the receiver cannot take is left alone";
}
