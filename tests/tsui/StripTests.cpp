#include "instrument/DriverTest.h"
#include "services/TraverseShotsBase.h"
#include "support/Near.h"
#include "tsui/strip/CT2DialogBar.h"
#include "tsui/strip/ShotOffsets.h"

namespace {

using testing::Optional;

/// The traverse control as far as the strip hands shots to it.
class FakeShots : public TraverseShotsBase {
public:
    struct Stored {
        Shot shot;
        std::optional<StoreCode> code; ///< none for a sideshot stored at once
        std::optional<MeasureMode> deferredFor;
    };
    std::vector<Stored> stored;
    std::vector<BacksightStep> steps;
    /// Runs inside a store, as a key press handled while the store dialog waits would.
    std::function<void()> whileStoring;

    bool StoreSideshot(const Shot& shot) override
    {
        stored.push_back({shot, std::nullopt, std::nullopt});
        return true;
    }
    StoreOutcome StoreShot(const Shot& shot, StoreCode code, std::optional<MeasureMode> deferredFor,
                           const QString&, Pnt*) override
    {
        stored.push_back({shot, code, deferredFor});
        if (whileStoring)
            std::exchange(whileStoring, {})();
        return StoreOutcome::Stored;
    }
    void ObserveBacksight(BacksightStep step, const Shot*) override { steps.push_back(step); }
    void SuspendTracking() override {}
};

class Strip : public DriverTest {
protected:
    Strip()
    {
        app.settings.defaultMeasureMode = MeasureMode::Sideshot;
        ui.dock(strip, Qt::RightEdge);
    }

    /// Connected to the simulator, which stands where the job's station is.
    void connectStation()
    {
        station.standAt({5000, 2000, 100}, 1.5);
        station.switchCompensatorOff();
        ASSERT_TRUE(connect(TsModel::NorvikOnboard));
        ui.run([this] { strip.Initialize(); });
    }

    SimulatedTotalStation station;
    FakeShots shots;
    CT2DialogBar strip;
};

TEST_F(Strip, MeasureNeedsALinkAndASetupAndStoresEachGoodShotOnce)
{
    ui.run([this] { strip.Initialize(); });
    EXPECT_FALSE(ui.shows("Measure")) << "not connected: only settings and connect";
    EXPECT_TRUE(ui.shows("Connect"));

    job.setup.orientationSet = false;
    connectStation();
    EXPECT_EQ(strip.GetMeasureMode(), MeasureMode::NotSetUp);
    EXPECT_FALSE(ui.isEnabled("Measure"));
    ui.run([this] { strip.OnMeasure(); });
    EXPECT_TRUE(shots.stored.empty()) << "a disabled Measure refuses keys too";

    job.setup.orientationSet = true;
    ui.run([this] { strip.Initialize(); });
    EXPECT_EQ(strip.GetMeasureMode(), MeasureMode::Sideshot);
    EXPECT_TRUE(ui.shows("Sideshot"));
    station.sight(45, 88, 50);
    shots.whileStoring = [this] { strip.OnMeasure(); };
    ui.tap("Measure");
    ASSERT_EQ(shots.stored.size(), 1u) << "a second Measure while the first one runs is ignored";
    EXPECT_EQ(shots.stored[0].code, StoreCode::Shot);
    EXPECT_EQ(shots.stored[0].deferredFor, MeasureMode::Sideshot);
    const std::optional<Pnt> point = driver.ReduceShot(shots.stored[0].shot);
    EXPECT_THAT(point, Optional(IsAt(5035.3338, 2035.3338)));
    EXPECT_THAT(point, Optional(HasElevation(101.4450)));

    station.setFault(SimulatedTotalStation::Fault::NoReturn);
    clock.expireWaitsAfter(150ms);
    ui.tap("Measure");
    ui.answer("", "OK");
    clock.keepWaits();
    EXPECT_EQ(shots.stored.size(), 1u) << "a failed shot stores nothing";
    EXPECT_FALSE(strip.isMeasuring());
}

TEST_F(Strip, PlainModesComeBackAfterAToolAndTheTemporaryHeightLastsOneShot)
{
    connectStation();
    ui.run([this] { strip.OnMeasureMode(MeasureMode::SideshotAuto); });
    EXPECT_TRUE(ui.shows("Sideshot (Auto)"));
    ui.run([this] { strip.OnMeasureMode(MeasureMode::OccupyPoint); });
    EXPECT_EQ(strip.GetMeasureMode(), MeasureMode::SideshotAuto)
        << "a project without points needs its occupied point first, which was not entered";
    EXPECT_TRUE(shots.steps.empty());

    ui.run([this] { strip.OnMeasureMode(MeasureMode::OccupyMultiBacksight); });
    EXPECT_EQ(strip.GetMeasureMode(), MeasureMode::OccupyMultiBacksight);
    EXPECT_EQ(driver.targetSource(), TargetSource::Backsight);
    EXPECT_THAT(shots.steps, testing::ElementsAre(BacksightStep::StartMultiBacksight));
    EXPECT_TRUE(ui.shows("Backsight (Dist)"));

    ui.run([this] { strip.RestoreMeasureMode(); });
    EXPECT_EQ(strip.GetMeasureMode(), MeasureMode::SideshotAuto);
    EXPECT_EQ(driver.targetSource(), TargetSource::Foresight);

    driver.SetTargetSource(TargetSource::Temporary);
    station.sight(10, 90, 20);
    ui.tap("Measure");
    ASSERT_EQ(shots.stored.size(), 1u);
    EXPECT_FALSE(shots.stored[0].code) << "stored at once";
    EXPECT_EQ(driver.targetSource(), TargetSource::Foresight);
}

TEST(OffsetShot, MoveThePointAsSeenFromTheInstrument)
{
    // A level shot of 10 m due north (circle 0) from a station at the origin.
    struct Case {
        const char* what;
        Shot shot;
        OffsetDistances offsets;
        double north, east, rise;
    };
    const Case cases[] = {
        {"forward", {0, 90, 10}, {.forward = 2}, 12, 0, 0},
        {"right", {0, 90, 10}, {.right = 10}, 10, 10, 0},
        {"left and up", {90, 90, 10}, {.right = -4, .up = 3}, 4, 10, 3},
        {"behind the instrument", {0, 90, 10}, {.forward = -14, .right = 2}, -4, 2, 0},
        {"face two", {180, 270, 10}, {.forward = 2, .up = 1}, 12, 0, 1},
    };
    for (const Case& c : cases) {
        const std::optional<Shot> moved = offsetShot(c.shot, c.offsets);
        ASSERT_TRUE(moved) << c.what;
        const Pnt point = calc_pt(*moved, {.occupied = {0, 0, 0}});
        EXPECT_NEAR(point.north, c.north, 1e-9) << c.what;
        EXPECT_NEAR(point.east, c.east, 1e-9) << c.what;
        EXPECT_NEAR(vdist(*moved), c.rise, 1e-9) << c.what;
        EXPECT_EQ(moved->zenith > 180, c.shot.zenith > 180) << c.what << " keeps its face";
    }
    EXPECT_FALSE(offsetShot({0, 90, 10}, {.forward = -10})) << "the point is the instrument";
    EXPECT_FALSE(offsetShot({0, 90, kUndefined}, {.forward = 1}));
}

} // namespace

namespace {

using ScreenStrip = Strip;

TEST_F(ScreenStrip, TotalStationFace)
{
    SimulatedTotalStation robot(SimulatedTotalStation::Protocol::GeoCom, 5);
    robot.switchCompensatorOff();
    driver.SelectModel(TsModel::TpsRobot, true);
    driver.SetPortSetting(LinkIndex::Primary, {.Port = 5});
    driver.SetPortSetting(LinkIndex::Secondary, {.Port = kNoPort});
    bool connected = false;
    ui.run([&] { connected = driver.Connect(); });
    if (ui.title() == "Level Instrument")
        ui.tap("OK");
    ASSERT_TRUE(connected);
    ui.run([this] { strip.Initialize(); });
    EXPECT_TRUE(ui.isEnabled("Measure"));
    EXPECT_TRUE(ui.shows("Sideshot"));
    ui.checkScreen();
}

} // namespace
