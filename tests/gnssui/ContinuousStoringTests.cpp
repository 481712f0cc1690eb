#include "gnss/G2.h"
#include "services/GnssBase.h"
#include "services/PointStoreBase.h"
#include "support/app/AppTest.h"
#include "support/app/RoverConnection.h"
#include "support/simulators/SimulatedReceiver.h"
#include "support/simulators/StillEpochs.h"

namespace {

constexpr int kReceiverPort = 7;
/// Where the rover starts, 49 N 117 W, on the central meridian of the project's UTM zone 11.
constexpr double kStartNorth = 5427455.7811;
constexpr double kStartEast = 500000.0;
/// The zone's scale on its central meridian.
constexpr double kScale = 0.9996;

class ContinuousStoring : public AppTest {
protected:
    /// Connects the rover with the profile's automatic recording set by `record`, and starts storing.
    void startStoring(const std::function<void(structProfileG2::AutoRecordBlock&)>& record)
    {
        connectRoverWhileStreaming(
            receiver, kReceiverPort, [&](structProfileG2& profile) { record(profile.AutoRecord); },
            [](int second) { return stillEpochAt(second - 100); });
        receiver.epoch(stillEpochAt(0));
        ui.waitUntil([] { return G2::instance().epochTime() >= stillEpochAt(0).time; }, u"epochs"_s);
        before = PointStoreBase::instance().points().size();
        ui.run([] { EXPECT_TRUE(GnssBase::instance().OnGNSSCommand(GnssCommand::Continuous)); });
        EXPECT_TRUE(GnssBase::instance().isContinuousStoring());
    }

    /// Sends `epoch` and waits until the manager has taken it; the points stored since storing started.
    int storedAfter(const SimulatedReceiver::Epoch& epoch)
    {
        receiver.epoch(epoch);
        ui.waitUntil([&] { return G2::instance().epochTime() >= epoch.time; }, u"the epoch"_s);
        return int(PointStoreBase::instance().points().size() - before);
    }

    [[nodiscard]] Pnt stored(int index) const
    {
        return PointStoreBase::instance().points()[before + size_t(index)]->getPnt();
    }

    SimulatedReceiver receiver{kReceiverPort};
    size_t before = 0;
};

// Walking north in steps of 2 m with a point due every 5 m: the first position is stored at once, then the
// ones 6 and 12 m on, each as a measured GNSS point under the next id. Measure again stops it.
TEST_F(ContinuousStoring, ByDistanceEachPointIsStoredFiveMetresOrMoreFromTheLastUntilMeasureAgain)
{
    bootWithProject();
    startStoring([](auto& record) {
        record.Mode = true;
        record.Distance = 5.0;
    });
    const int expected[] = {1, 1, 1, 2, 2, 2, 3};
    for (int step = 0; step < 7; ++step)
        EXPECT_EQ(storedAfter(epochWalkedNorth(step + 1, 2.0 * step)), expected[step]) << step * 2 << " m";
    ASSERT_EQ(storedAfter(epochWalkedNorth(8, 14.0)), 3);
    const double walked[] = {0.0, 6.0, 12.0};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Pnt point = stored(i);
        EXPECT_EQ(point.name, QString::number(i + 1));
        EXPECT_NEAR(point.north, kStartNorth + kScale * walked[i], 0.001);
        EXPECT_NEAR(point.east, kStartEast, 0.001);
        const CgPoint& kept = *PointStoreBase::instance().points()[before + size_t(i)];
        ASSERT_TRUE(kept.HasGeodetic()) << "a GNSS point keeps where it was measured";
        EXPECT_NEAR(kept.geodetic->latitude, epochWalkedNorth(0, walked[i]).latitude, 1e-8);
    }
    const QByteArray journal = projectFile(u".raw"_s);
    EXPECT_TRUE(journal.contains("GS,PN1,N 5427455.7811,E 500000.0000,")) << journal.toStdString();
    EXPECT_TRUE(journal.contains("GS,PN3,"));

    ui.run([] { EXPECT_TRUE(GnssBase::instance().OnGNSSCommand(GnssCommand::Continuous)); });
    EXPECT_FALSE(GnssBase::instance().isContinuousStoring());
    EXPECT_EQ(ui.title(), "") << "stopping opens no dialog";
    for (int step = 9; step < 13; ++step)
        EXPECT_EQ(storedAfter(epochWalkedNorth(step, 2.0 * step)), 3) << "stopped";
}

// Standing still, a point is due every 5 s. An epoch that the tolerance mode refuses stores nothing, and
// the next accepted one is taken in its place; the interval counts from the point stored.
TEST_F(ContinuousStoring, ByTimeEachAcceptedPointIsStoredFiveSecondsOrMoreAfterTheLast)
{
    bootWithProject();
    startStoring([](auto& record) {
        record.Mode = false;
        record.Time = 5;
    });
    const auto epoch = [](int second) {
        SimulatedReceiver::Epoch e = stillEpochAt(second);
        if (second == 6)
            e.pdop = 99.0;
        return e;
    };
    //                        1  2  3  4  5  6  7  8  9  10 11 12
    const int expected[] = {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3};
    for (int second = 1; second <= 12; ++second)
        EXPECT_EQ(storedAfter(epoch(second)), expected[second - 1]) << second << " s";
    ui.run([] { G2::instance().Disconnect(); });
    EXPECT_FALSE(GnssBase::instance().isContinuousStoring()) << "a receiver disconnected ends it";
}

TEST_F(ContinuousStoring, ANameInUseGivesWayToTheNextFreeOne)
{
    bootWithProject();
    ASSERT_TRUE(PointStoreBase::instance().StorePoint({100.0, 100.0, 0.0, u"1"_s}));
    startStoring([](auto&) {});
    ASSERT_EQ(storedAfter(stillEpochAt(1)), 1);
    EXPECT_EQ(stored(0).name, u"2"_s);
    EXPECT_EQ(PointStoreBase::instance().GetPointCoords(u"1"_s)->north, 100.0) << "the point in use is kept";
}

TEST_F(ContinuousStoring, WithoutAReceiverNothingStartsAndTheUserIsTold)
{
    bootWithProject();
    ui.run([] { EXPECT_FALSE(GnssBase::instance().OnGNSSCommand(GnssCommand::Continuous)); });
    ui.answer("needs a connected receiver");
    EXPECT_FALSE(GnssBase::instance().isContinuousStoring());
}

} // namespace
