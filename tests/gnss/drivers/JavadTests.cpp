#include "gnss/drivers/DriverTable.h"
#include "gnss/drivers/javad/G2Javad.h"
#include "support/FakeClock.h"
#include "support/Testing.h"
#include "support/simulators/SimulatedJavad.h"

namespace {

constexpr int kPort = 7;
constexpr quint32 kModel = 0x00080001;

TEST(JavadText, DegreesInTheReceiversForm)
{
    EXPECT_DOUBLE_EQ(G2Javad::ParseDegreesText("S33d52m4.5s"), -(33 + 52 / 60.0 + 4.5 / 3600));
    EXPECT_DOUBLE_EQ(G2Javad::ParseDegreesText("E151o12'30s"), 151 + 12 / 60.0 + 30 / 3600.0);
    EXPECT_EQ(G2Javad::ParseDegreesText("N45d30m"), 0.0);
    EXPECT_EQ(G2Javad::degreesText(48.1173, 'N', 'S'), "N48d7m02.28000s");
    EXPECT_EQ(G2Javad::degreesText(11.5, 'E', 'W'), "E11d30m00.00000s");
    EXPECT_EQ(G2Javad::degreesText(-0.99999999999, 'E', 'W'), "W1d0m00.00000s") << "no 60 seconds";
    EXPECT_TRUE(hasDriver(kModel));
}

class Javad : public testing::Test {
protected:
    Javad()
    {
        settings.model = kModel;
        settings.port = {.Port = kPort, .Baud = 115200};
        settings.correctionMode = CorrectionLink::Radio;
    }

    std::unique_ptr<G2Javad> connect()
    {
        auto driver = std::make_unique<G2Javad>(settings);
        QObject::connect(driver.get(), &G2Base::epochReady, [this](const G2Data& data, bool newPosition) {
            std::lock_guard lock(mutex);
            if (newPosition)
                epochs.push_back(data);
        });
        EXPECT_TRUE(driver->ConnectReceiver());
        return driver;
    }

    FakeClock clock;
    SimulatedJavad receiver{kPort};
    G2ReceiverSettings settings;
    std::mutex mutex;
    std::vector<G2Data> epochs;
};

TEST_F(Javad, ConnectsSetsUpAndDecodesPositions)
{
    settings.antennaHeightToPhaseCentre = 1.5;
    const auto driver = connect();
    EXPECT_EQ(driver->hardware().information[0], u"JV123"_s);
    const QList<QByteArray> sent = receiver.commands();
    EXPECT_EQ(sent.value(0), "QUIT");
    EXPECT_TRUE(sent.contains("%ack%set,/par/lock/glo/fcn,{y,y,y,y,y,y,y,y,y,y,y,y,y,y,y,y,y,y,y,y}"))
        << "the options allow GLONASS";
    EXPECT_TRUE(sent.contains("%ack%set,/par/ref/ant/offs,{0,0,1.500}"));
    EXPECT_TRUE(sent.contains("%ack%em,/cur/term,/msg/jps/NP:1"));
    EXPECT_TRUE(receiver.received().contains("%ack%dm,/cur/term\n\r")) << "lines end with LF CR";

    receiver.fix({.latitude = "N48d7m02.28000s", .longitude = "E11d30m00.00000s", .height = 501.5});
    receiver.fix({.latitude = "", .solution = 'R'});
    ASSERT_TRUE(eventually([&] {
        std::lock_guard lock(mutex);
        return epochs.size() >= 2;
    }));
    std::lock_guard lock(mutex);
    const G2DataPosition& p = epochs[0].position;
    EXPECT_NEAR(p.geodetic.latitude, 48.1173, 1e-9);
    EXPECT_NEAR(p.geodetic.longitude, 11.5, 1e-9);
    EXPECT_NEAR(p.geodetic.height, 500.0, 1e-9);
    EXPECT_EQ(p.solution, Solution::RtkFixed);
    EXPECT_EQ(p.satellites, 18);
    EXPECT_TRUE(p.hasDeviations);
    EXPECT_FALSE(epochs[1].position.hasPosition()) << "an unreadable latitude gives no position";
}

TEST_F(Javad, StartsABaseAtThePhaseCentreAndFailsWhenItsOutputIsRefused)
{
    settings.rover = false;
    settings.antennaHeightToPhaseCentre = 2.0;
    settings.correctionFormat = CorrectionFormat::Rtcm3;
    const auto driver = connect();
    ASSERT_TRUE(driver->StartBase({.latitude = 48.1173, .longitude = 11.5, .height = 500.0}, u"7"_s));
    EXPECT_TRUE(receiver.received().contains(
        "%ack%set,/par/ref/pos/gps/geo,{W84,N48d7m02.28000s,E11d30m00.00000s,+502.000}\n\r"));
    EXPECT_TRUE(receiver.commands().contains(
        "%ack%set,/par/ref/arp/glo/geo,{W84,N48d7m02.28000s,E11d30m00.00000s,+502.000}"));
    EXPECT_TRUE(
        receiver.commands().contains("%ack%em,/dev/ser/a,/msg/rtcm3{/1004:1,/1012:1,/1006:10,/1008:10}"));
    EXPECT_TRUE(receiver.commands().contains("%ack%set,/par/rtcm/base/stid,7"));

    receiver.refuse("%ack%em,/dev/ser/a");
    EXPECT_FALSE(driver->StartBase({.latitude = 48.1173, .longitude = 11.5, .height = 500.0}, u"7"_s));
}

TEST_F(Javad, OccupationNotesCannotAddToTheEvent)
{
    const auto driver = connect();
    EXPECT_TRUE(driver->MarkOccupation(OccupationMark::Start, "PT1", "a\" ,%ack%set,/par/reset,yes"));
    EXPECT_TRUE(receiver.commands().contains("%ack%event,\"_SIT=PT1\""));
    EXPECT_FALSE(receiver.received().contains("reset")) << "a note with a quote is left out";
}

} // namespace
