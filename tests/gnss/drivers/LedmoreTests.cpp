#include "gnss/drivers/DriverTable.h"
#include "gnss/drivers/ledmore/G2Ledmore.h"
#include "support/FakeClock.h"
#include "support/Testing.h"
#include "support/simulators/SimulatedCaster.h"
#include "support/simulators/SimulatedLedmore.h"

namespace {

constexpr int kPort = 7;
constexpr quint32 kLevelThree = 0x00030100;
constexpr quint32 kLevelFive = 0x00030200;

/// A Ledmore receiver on a pseudo-terminal, with the driver connected to it directly.
class Ledmore : public testing::Test {
protected:
    Ledmore()
    {
        settings.model = kLevelThree;
        settings.port = {.Port = kPort, .Baud = 115200};
        settings.correctionMode = CorrectionLink::Radio;
    }

    std::unique_ptr<G2Ledmore> connect()
    {
        auto driver = std::make_unique<G2Ledmore>(settings);
        QObject::connect(driver.get(), &G2Base::epochReady, [this](const G2Data& data, bool newPosition) {
            std::lock_guard lock(mutex);
            if (newPosition)
                epochs.push_back(data);
        });
        EXPECT_TRUE(driver->ConnectReceiver());
        return driver;
    }

    size_t epochCount()
    {
        std::lock_guard lock(mutex);
        return epochs.size();
    }

    FakeClock clock;
    SimulatedLedmore receiver{kPort};
    G2ReceiverSettings settings;
    std::mutex mutex;
    std::vector<G2Data> epochs;
};

TEST(LedmoreLevels, ModelsGetTheirCommandSets)
{
    EXPECT_EQ(G2Ledmore::levelOf(0x00030004), G2Ledmore::Level::One);
    EXPECT_EQ(G2Ledmore::levelOf(0x00030008), G2Ledmore::Level::Two);
    EXPECT_EQ(G2Ledmore::levelOf(0x80100004), G2Ledmore::Level::Three);
    EXPECT_EQ(G2Ledmore::levelOf(0x00030080), G2Ledmore::Level::Four);
    EXPECT_EQ(G2Ledmore::levelOf(0x00031000), G2Ledmore::Level::Five);
    EXPECT_EQ(G2Ledmore::intervalText(16, G2Ledmore::Level::Two), "1.0");
    EXPECT_EQ(G2Ledmore::intervalText(16, G2Ledmore::Level::Five), "1");
    EXPECT_EQ(G2Ledmore::intervalText(4, G2Ledmore::Level::Three), "0.2");
    EXPECT_TRUE(G2Ledmore::intervalText(2, G2Ledmore::Level::Five).isEmpty());
    EXPECT_TRUE(hasDriver(0x00030001));
    EXPECT_TRUE(hasDriver(0x80100004));
}

TEST_F(Ledmore, ALevelThreeReceiverIsSetUpAndStartsABaseAtTheAntenna)
{
    settings.rover = false;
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
    const qsizetype parameters = sent.indexOf("#sic,,set,gnss.base,single|rtk|rtcm30|1|10.000|22|20.000|");
    const qsizetype start = sent.indexOf("#sic,,set,device.startbase,48.1173000000|11.5000000000|502.0000");
    ASSERT_GE(parameters, 0);
    EXPECT_GT(start, parameters);
    EXPECT_GT(parameters, sent.indexOf("#sic,,set,device.sys_mode,base"));
    EXPECT_GT(sent.indexOf("#sic,,set,device.cur_datalink,uhf"), 0);

    receiver.refuse("#sic,,set,device.startbase");
    EXPECT_FALSE(driver->StartBase({.latitude = 48.1173, .longitude = 11.5, .height = 500.0}, u"1"_s));
}

TEST_F(Ledmore, ALevelFiveReceiverStreamsAtTheChosenRateAndGivesEpochs)
{
    settings.model = kLevelFive;
    settings.correctionMode = CorrectionLink::None;
    const auto driver = connect();
    EXPECT_EQ(driver->level(), G2Ledmore::Level::Five);
    EXPECT_TRUE(receiver.commands().contains("#sic,,set,gnss.nmea.gga,1"));
    EXPECT_TRUE(driver->SetOutputMode(4));
    EXPECT_TRUE(receiver.commands().contains("#sic,,set,gnss.nmea.gga,0.2"));
    EXPECT_TRUE(receiver.commands().contains("#sic,,set,gnss.psic.sicvcv,0.2"));
    EXPECT_EQ(driver->GetConstellations(), Constellation::Gps | Constellation::Glonass);

    // A refused tilt compensation leaves the positions to GGA.
    receiver.refuse("#sic,,set,sensor.qtc");
    EXPECT_FALSE(driver->SpecialModeOn());
    SimulatedReceiver::Epoch epoch{.latitude = 48.5, .longitude = 11.25};
    receiver.epoch(epoch);
    ASSERT_TRUE(eventually([&] { return epochCount() >= 1; }));
    std::lock_guard lock(mutex);
    EXPECT_NEAR(epochs[0].position.geodetic.latitude, 48.5, 1e-9);
    EXPECT_EQ(epochs[0].position.solution, Solution::RtkFixed);
}

TEST_F(Ledmore, LogsOnTheReceiverInVersionTwoAndRefusesUnsafeNames)
{
    const auto driver = connect();
    const qsizetype before = receiver.commands().size();
    ASSERT_TRUE(driver->StartRawLogging("PT12", 16, 1));
    const QList<QByteArray> sent = receiver.commands().mid(before);
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(sent.front(), "#sic,,set,device.sic_version,sic_2.0");
    EXPECT_TRUE(sent.contains("#sic,,set,device.record.interval,1"));
    EXPECT_EQ(sent.back(), "#sic,,set,device.sic_version,sic_1.2");
    const qsizetype after = receiver.commands().size();
    EXPECT_FALSE(driver->StartRawLogging("PT,12\r\n#sic,,set,device.format", 16, 1));
    EXPECT_EQ(receiver.commands().size(), after);
}

TEST_F(Ledmore, ARoverTakesTheCastersCorrections)
{
    SimulatedCaster caster;
    caster.addStream("RTCM3", "bytes");
    settings.model = kLevelFive;
    settings.correctionMode = CorrectionLink::Internet;
    settings.internet = {.address = u"127.0.0.1"_s, .port = caster.port(), .mountpoint = u"RTCM3"_s};
    const auto driver = connect();
    ASSERT_TRUE(driver->StartRoverLink(LinkOperation::Rover));
    EXPECT_TRUE(receiver.commands().contains("#sic,,set,device.cur_datalink,bluetooth"));
    EXPECT_TRUE(driver->isLinkActive());
    EXPECT_TRUE(driver->StopLink());
}

} // namespace
