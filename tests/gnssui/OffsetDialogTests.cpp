#include "gnss/G2.h"
#include "services/GnssBase.h"
#include "support/app/AppTest.h"
#include "support/app/RoverConnection.h"
#include "support/simulators/SimulatedReceiver.h"

namespace {

constexpr int kReceiverPort = 7;

/// The rover streams on demand; `north` moves it along the meridian (1e-5 degrees is 1.11 m).
class GnssOffset : public AppTest {
protected:
    void connectRover()
    {
        connectRoverWhileStreaming(
            receiver, kReceiverPort, [](structProfileG2& profile) { profile.Antenna.Height = 0; },
            [this](int second) { return at(second); });
        receiver.epoch(at(0));
        ui.waitUntil([&] { return G2::instance().epochTime() >= at(0).time; }, u"epochs"_s);
        ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Offset); });
        ui.expectTitle(u"GNSS Offset Point"_s);
    }

    SimulatedReceiver::Epoch at(int second, double north = 0, double east = 0) const
    {
        SimulatedReceiver::Epoch epoch;
        epoch.time = epoch.time.addSecs(second);
        epoch.latitude += north;
        epoch.longitude += east;
        return epoch;
    }

    /// Taps `button` and occupies at the offsets given, until the measurement can be accepted.
    void occupy(const QString& button, double north = 0, double east = 0)
    {
        ui.tap(button);
        ui.expectTitle(u"GNSS Measurement"_s);
        for (int i = 0; i < 6; ++i)
            receiver.epoch(at(++m_second, north, east));
        ui.waitUntil([&] { return ui.isEnabled(u"Accept"_s); }, u"the occupation"_s);
        ui.tap(u"Accept"_s);
        ui.expectTitle(u"GNSS Offset Point"_s);
    }

    void cancelOccupation(const QString& button)
    {
        ui.tap(button);
        ui.expectTitle(u"GNSS Measurement"_s);
        ui.tap(u"Cancel"_s);
        ui.answer(u"Nothing will be stored"_s, u"Yes"_s);
        ui.expectTitle(u"GNSS Offset Point"_s);
    }

    SimulatedReceiver receiver{kReceiverPort};
    int m_second = 0;
};

using ScreenGnssOffset = GnssOffset;

/// Start point, end point, start, end: the direction is the line's from start to end, and a cancelled end
/// point is measured again at the next press.
TEST_F(GnssOffset, TheLineFromStartToEndGivesTheDirection)
{
    bootWithProject();
    connectRover();
    ui.type(u"Direction"_s, u"45"_s);
    occupy(u"Choose Start and End Points"_s);
    EXPECT_EQ(ui.value(u"Direction"_s), u"45°00'00\""_s) << "a start point alone leaves the direction";
    // Due north along the meridian.
    occupy(u"End Point"_s, 1e-5);
    EXPECT_EQ(ui.value(u"Direction"_s), u"0°00'00\""_s);
    occupy(u"Start Point"_s);
    cancelOccupation(u"End Point"_s);
    ASSERT_TRUE(ui.isEnabled(u"End Point"_s)) << "the end point is asked for again";
    // Due east along the parallel: grid north differs from true north by the convergence, which at 117 W on
    // the central meridian is 0.
    occupy(u"End Point"_s, 0, 1e-5);
    EXPECT_EQ(ui.value(u"Direction"_s), u"90°00'00\""_s);
    EXPECT_FALSE(ui.isEnabled(u"Store"_s)) << "no occupied position yet";
}

TEST_F(ScreenGnssOffset, Occupied)
{
    bootWithProject();
    connectRover();
    ui.type(u"Horizontal distance"_s, u"5"_s);
    occupy(u"Measure"_s);
    ui.checkScreen();
}

} // namespace
