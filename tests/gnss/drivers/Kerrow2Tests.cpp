#include "gnss/G2.h"
#include "gnss/drivers/DriverFixture.h"
#include "gnss/drivers/kerrow2/G2Kerrow2.h"
#include "support/Testing.h"
#include "support/simulators/SimulatedCaster.h"
#include "support/simulators/SimulatedKerrow.h"

#include <QtEndian>

namespace {

constexpr quint32 kModel = 0x00010004;

/// A second-generation receiver of the make on its Bluetooth port, connected through the manager.
class Kerrow2 : public DriverFixture<SimulatedKerrow> {
protected:
    Kerrow2() : DriverFixture(kModel, 115200, "BT01>") {}
    G2Kerrow2& driver() { return driverAs<G2Kerrow2>(); }
};

} // namespace

TEST_F(Kerrow2, LearnsItsPortAndSetsTheReceiverUpThroughIt)
{
    ASSERT_TRUE(connect());
    EXPECT_EQ(driver().portName(), "BT01");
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
    QByteArray batteries(6 + 2 * 4, '\0');
    batteries[0] = 2;
    batteries[1] = 4;
    batteries[6] = char(80);
    batteries[7] = char(1 | 4);
    batteries[10] = char(255);
    batteries[11] = 0;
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
    ASSERT_TRUE(connect());
    ASSERT_TRUE(simulated.line().waitFor(rtcm + rtcm));
    EXPECT_TRUE(connecting.contains("setDataInOut, BT01, auto"));
    EXPECT_TRUE(connecting.contains("fwd,Gnss_receiver,setRTCMv3Usage, all"));
    EXPECT_TRUE(manager.driver()->isLinkActive());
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
    EXPECT_EQ(sent.first(), "setStaticPosGeodetic, Geodetic1, 49.00000000, -117.00000000, 602.000, WGS84");
    EXPECT_TRUE(sent.contains("setRTCMv3Output, COM1, RTCM1004+RTCM1006+RTCM1012+RTCM1033+RTCM1230"));
    EXPECT_EQ(sent.back(), "setDataInOut, COM1, auto, RTCMv3");
    simulated.refuse("setRTCMv3Formatting, 3");
    EXPECT_FALSE(driver().StartBase(position, u"3"_s)) << "no base without its output";
    manager.driver()->settings().correctionMode = CorrectionLink::Internet;
    EXPECT_FALSE(driver().StartBase(position, u"3"_s)) << "no base over the controller's internet";
}

TEST_F(Kerrow2, RemovesEvenTheModeThatStandsFirst)
{
    ASSERT_TRUE(connect());
    EXPECT_TRUE(driver().SetRoverModes({}, "StandAlone"));
    EXPECT_EQ(simulated.commands(),
              (QList<QByteArray>{"getPVTMode", "setPVTMode, Rover, dgps", "getPVTMode"}));
}
