#include "HookedStore.h"
#include "measure/setup/TraverseCtrl.h"
#include "tsui/scan/CT2ScanDlg.h"
#include "tsui/scan/ScanGrid.h"

namespace {

TEST(ScanGrid, CountsByStepAndRunsDownAndUpTheColumns)
{
    struct Case {
        ScanWindow window;
        std::optional<int> points;
    };
    const Case cases[] = {
        {{}, 31 * 61},
        {{.hzStart = 350, .hzEnd = 10, .vTop = 80, .vBottom = 90, .step = 5}, 15},
        {{.hzStart = 0, .hzEnd = 30, .vTop = 90, .vBottom = 90, .step = 0.7}, 43},
        {{.hzStart = 0, .hzEnd = 1, .vTop = 90, .vBottom = 90.3, .step = 0.1}, 11 * 4},
        // All round: 0, 90, 180, 270 and 360 again, where the scan closes.
        {{.hzStart = 0, .hzEnd = 360, .vTop = 90, .vBottom = 90, .step = 90}, 5},
        {{.hzStart = 10, .hzEnd = 10, .vTop = 90, .vBottom = 90, .step = 90}, 1},
        {{.vTop = 120, .vBottom = 60}, std::nullopt},
        {{.step = 0}, std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<ScanSize> size = scanSize(c.window);
        EXPECT_EQ(size ? std::optional(size->points()) : std::nullopt, c.points);
        EXPECT_EQ(scanDirections(c.window).size(), static_cast<size_t>(c.points.value_or(0)));
    }

    const std::vector<ScanDirection> grid = scanDirections(cases[1].window);
    std::vector<std::pair<double, double>> order;
    for (const ScanDirection& direction : grid)
        order.emplace_back(direction.horizontal, direction.zenith);
    EXPECT_EQ(order.front(), std::pair(350.0, 80.0));
    EXPECT_EQ(order[3], std::pair(355.0, 90.0)) << "the second column runs up";
    EXPECT_EQ(order.back(), std::pair(370.0, 90.0)) << "past north without a turn back";

    std::vector<double> round;
    for (const ScanDirection& direction : scanDirections(cases[4].window))
        round.push_back(direction.horizontal);
    EXPECT_EQ(round, (std::vector<double>{0, 90, 180, 270, 360}));
}

class ScreenScan : public DriverTest {
protected:
    ScreenScan()
    {
        app.settings.pointIdRangeMin = u"1"_s;
        app.settings.pointIdRangeMax = u"9999"_s;
        traverse.GetSetup() = job.setup;
        driver.SelectModel(TsModel::TpsRobot, true);
        driver.SetPortSetting(LinkIndex::Primary, {.Port = 5});
        driver.SetPortSetting(LinkIndex::Secondary, {.Port = kNoPort});
        ui.run([this] { driver.Connect(); });
        if (ui.title() == "Level Instrument")
            ui.tap("OK");
    }

    /// Types the scan's window, with a step of 5, and commits it.
    void typeWindow(const QString& from, const QString& to, const QString& top, const QString& bottom)
    {
        ui.type("From direction", from);
        ui.type("To direction", to);
        ui.type("Top zenith angle", top);
        ui.type("Bottom zenith angle", bottom);
        ui.type("Step", "5");
        ui.press(Qt::Key_Return);
    }

    /// Starts a scan of `count` points, presses Cancel while it runs, and answers the question whether to
    /// stop with `stop`.
    void cancelAScan(const QString& count, bool stop)
    {
        ui.tap("Scan");
        ui.tap("RL Standard");
        ui.stopAtProgress();
        ui.answer(count, "Yes");
        ui.tap("Cancel");
        ui.stopAtProgress(false);
        ui.answer("Stop the scan", stop ? "Yes" : "No");
    }

    SimulatedTotalStation robot{SimulatedTotalStation::Protocol::GeoCom, 5};
    HookedStore points{job};
    TraverseCtrl traverse;
};

// The corners are taken from where the telescope is aimed, the lower left first: aimed at 10° and 90°, then
// at 30° and 80°, the window runs from 10 to 30 and from 80 to 90, 5 columns of 3 at a step of 5. The
// pointer lights the corners only while they are taken; an instrument that sends no angles changes nothing.
TEST_F(ScreenScan, TheCornersAreTakenFromWhereTheTelescopeIsAimed)
{
    CT2ScanDlg dialog;
    ui.open(dialog);
    ui.type("Step", "5");
    ui.press(Qt::Key_Return);
    robot.sight(10, 90, 10);
    ui.tap("Corners");
    ui.answer(u"lower left corner"_s);
    EXPECT_TRUE(driver.GetLaserPointerState());
    robot.sight(30, 80, 10);
    ui.answer(u"upper right corner"_s);
    EXPECT_EQ(ui.value("From direction"), QString::fromUtf8("10°00'00\""));
    EXPECT_EQ(ui.value("To direction"), QString::fromUtf8("30°00'00\""));
    EXPECT_EQ(ui.value("Top zenith angle"), QString::fromUtf8("80°00'00\""));
    EXPECT_EQ(ui.value("Bottom zenith angle"), QString::fromUtf8("90°00'00\""));
    EXPECT_TRUE(ui.shows("15 points"));
    EXPECT_FALSE(driver.GetLaserPointerState());

    robot.setFault(SimulatedTotalStation::Fault::Silent);
    clock.expireWaitsAfter(150ms);
    ui.tap("Corners");
    ui.answer(u"lower left corner"_s);
    ui.answer(u"sent no angles"_s);
    clock.keepWaits();
    EXPECT_EQ(ui.value("From direction"), QString::fromUtf8("10°00'00\""));
    EXPECT_TRUE(ui.shows("15 points"));
    ui.tap("Cancel");
}

TEST_F(ScreenScan, TheWindowsLimitsAreCircleReadingsInEveryDirectionFormat)
{
    // From 10 to 30 by 5 is five columns; 80 to 90 three rows. In gons the same window is typed 100/90
    // larger.
    const struct {
        UnitSettings units;
        const char* from;
        const char* to;
        const char* shownFrom;
    } cases[] = {
        {{.direction = DirectionFormat::SouthAzimuth}, "10", "30", "10°00'00\""},
        {{.direction = DirectionFormat::Bearing}, "10", "30", "10°00'00\""},
        {{.angle = UnitAngle::Gon, .direction = DirectionFormat::Bearing}, "11.11111", "33.33333", "11gon"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.from);
        utility.project = c.units;
        CT2ScanDlg dialog;
        ui.open(dialog);
        const bool gon = c.units.angle == UnitAngle::Gon;
        ui.type("From direction", c.from);
        ui.type("To direction", c.to);
        ui.type("Top zenith angle", gon ? "88.88889" : "80");
        ui.type("Bottom zenith angle", gon ? "100" : "90");
        ui.type("Step", gon ? "5.555556" : "5");
        ui.press(Qt::Key_Return);
        EXPECT_EQ(ui.value("From direction"), QString::fromUtf8(c.shownFrom));
        EXPECT_TRUE(ui.shows("15 points"));
        ui.tap("Cancel");
    }
}

// A window from 0 to 360 by 5 is a full turn: 73 columns, the last where the first was, of one row.
TEST_F(ScreenScan, AWindowFromZeroTo360ScansAllRound)
{
    CT2ScanDlg dialog;
    ui.open(dialog);
    typeWindow("0", "360", "90", "90");
    ui.expectText("73 points");
    ui.tap("Cancel");
}

TEST_F(ScreenScan, AFailedPointIsCountedAndTheScanGoesOn)
{
    CT2ScanDlg dialog;
    ui.open(dialog);
    typeWindow("350", "10", "80", "90");
    ui.expectText("15 points");
    ui.checkScreen();

    points.refused = {4};
    ui.tap("Scan");
    ui.tap("RL Standard");
    ui.answer("15 points", "Yes");
    ui.answer("could not be measured", "Yes");
    ui.answer("15 points measured, 1 of them failed", "Continue");
    EXPECT_EQ(dialog.outcome().done, 15);
    EXPECT_EQ(dialog.outcome().failed, 1);
    EXPECT_EQ(job.stored.size(), 1u + 14u);
    ui.tap("Cancel");
}

// Cancel during the scan asks once; keeping on scans every point still to come, stopping keeps those stored.
TEST_F(ScreenScan, ACancelThatIsNotConfirmedLetsTheScanGoOn)
{
    CT2ScanDlg dialog;
    ui.open(dialog);
    typeWindow("0", "10", "90", "90");
    ui.expectText("3 points");

    cancelAScan("3 points", false);
    ui.answer("3 points measured, 0 of them failed", "Continue");
    EXPECT_EQ(dialog.outcome().done, 3);
    EXPECT_FALSE(dialog.outcome().stopped);
    EXPECT_EQ(job.stored.size(), 1u + 3u);

    cancelAScan("3 points", true);
    EXPECT_TRUE(dialog.outcome().stopped);
    EXPECT_LT(dialog.outcome().done, 3);
    EXPECT_EQ(job.stored.size(), 1u + 3u + dialog.outcome().done);
    ui.tap("Cancel");
}

} // namespace
