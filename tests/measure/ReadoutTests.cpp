/*
 * Exercises the measurement read-out at three levels: the page list by itself, the functions that
 * turn shots and satellite epochs into text, and the strip that shows the pages in a running
 * application. The page and formatting tests need no window. The strip tests boot a project, push
 * readings in through ui.run, and then inspect the strip's pages or the screen. A page is found by
 * its group and id, and holds texts in threes with a colour for each. The last test goes through
 * an instrument driver, since the level check uses a tilt that the driver has read beforehand.
 */
#include "gnss/data/G2Data.h"
#include "gnss/profiles/G2LevelCtrl.h"
#include "gnss/profiles/structProfileG2.h"
#include "instrument/DriverTest.h"
#include "measure/readout/CObservationToolbar.h"
#include "measure/readout/ReadoutValues.h"
#include "services/CTYBaseMainFrame.h"
#include "services/ProgramSettings.h"
#include "support/Testing.h"
#include "support/app/AppTest.h"
#include "support/app/RoverConnection.h"
#include "support/simulators/SimulatedReceiver.h"
#include "support/simulators/StillEpochs.h"
#include "ui/units/CSurveyUtility.h"

#include <QApplication>

using testing::ElementsAre;

namespace {

// The colour expected on a field that carries a warning, in the formatting test as well as in the
// level test.
const QColor kRed{255, 0, 0};

// Steps forward and notes the id of each page reached. The page shown before the first step is not
// in the result, so a list that starts on 1 gives 2, 3, 1, 2 for four steps. At least one page
// must be current, because current() is dereferenced unchecked.
std::vector<int> visitedIds(ObservationPages& pages, int steps)
{
    std::vector<int> ids;
    for (int i = 0; i < steps; ++i) {
        pages.next();
        ids.push_back(pages.current()->id);
    }
    return ids;
}

} // namespace

TEST(ReadoutPages, NextPageVisitsOnlyEnabledPagesAndKindsKeepOrReplaceThem)
{
    const CSurveyUtility units;
    ObservationPages pages;
    pages.build(ReadoutKind::TotalStation);
    EXPECT_THAT(visitedIds(pages, 4), ElementsAre(2, 3, 1, 2)) << "the alignment page is skipped";
    // The four steps above ended on page 2, so the next three run 3, then the page just enabled,
    // then back round to 1.
    pages.SetPageEnabled(PageGroup::Optional, ReadoutPage::AlignmentPlace, true);
    EXPECT_THAT(visitedIds(pages, 3), ElementsAre(3, 11, 1));

    pages.SetPageValues(PageGroup::Reading, 1, {"a", "b", "c"}, {});
    // Adding is idempotent by group and id: the three readings and the alignment page stay four.
    pages.AddPage(PageGroup::Reading, 1, true, {"x", "y", "z"});
    EXPECT_EQ(pages.pages().size(), 4u) << "a page of that group and id exists";
    pages.build(ReadoutKind::TotalStationStaking);
    pages.AddPage(PageGroup::StakeRow, ReadoutPage::FirstStakeRow, true);
    EXPECT_EQ(pages.pages().front().values[0], "a") << "staking keeps the readings";
    // Going back from staking drops the stake rows, so a row added during one staking session
    // cannot turn up in the next.
    pages.build(ReadoutKind::TotalStation);
    EXPECT_FALSE(pages.FindPage(PageGroup::StakeRow, ReadoutPage::FirstStakeRow));

    pages.build(ReadoutKind::Gnss);
    EXPECT_EQ(pages.pages().size(), 6u);
    EXPECT_EQ(pages.pages().front().values[0], "") << "another instrument kind starts afresh";
    // Six pages exist but the walk returns to 1 after 4, so the other two start disabled.
    EXPECT_THAT(visitedIds(pages, 5), ElementsAre(2, 3, 4, 1, 2));

    // Loops over a copy, so that changing the pages inside the loop cannot disturb the iteration.
    for (const ObservationPage& page : std::vector(pages.pages()))
        pages.SetPageEnabled(page.group, page.id, false);
    const int before = pages.currentIndex();
    pages.next();
    EXPECT_EQ(pages.currentIndex(), before) << "no enabled page: it stops after two wraps";
}

TEST(ReadoutValues, ReadingInEitherFaceShowsPlainComponentsAndMarksTrouble)
{
    const CSurveyUtility units;
    const Shot faceOne{.horizontal = 10, .zenith = 80, .slope = 100};
    // The same sighting in the second face: the circle turned by 180° and the zenith angle taken
    // from 360°. Since sin 280° is negative, 100 m of slope would give -98.481 m if the sign were
    // not dropped; in face one 100 · sin 80° gives 98.481 m.
    const Shot faceTwo{.horizontal = 190, .zenith = 280, .slope = 100};
    const TotalStationValues one = formatTotalStation(faceOne, faceOne, {}, {}, std::nullopt, nullptr);
    const TotalStationValues two = formatTotalStation(faceTwo, faceTwo, {}, {}, std::nullopt, nullptr);
    EXPECT_EQ(one.distances[1], "98.481m");
    EXPECT_EQ(two.distances[1], one.distances[1]) << "a horizontal distance is never negative";
    EXPECT_EQ(two.distances[2], one.distances[2]);
    EXPECT_EQ(one.coordinates[0], "") << "no coordinates without a setup";

    // The first argument is the live direction and the second the last measured shot. This one has
    // no slope, which is how a telescope turned since the measurement looks to the formatter.
    const Shot tracking{.horizontal = 20, .zenith = 85};
    const TotalStationValues kept = formatTotalStation(tracking, faceOne, {}, {}, std::nullopt, nullptr);
    EXPECT_NE(kept.angles[0], one.angles[0]) << "the angles follow the telescope";
    EXPECT_EQ(kept.angles[2], "100.000m") << "the distance is the last one measured";

    // A shot without a slope leaves the distance fields blank instead of showing zero.
    const TotalStationValues none = formatTotalStation(tracking, Shot{}, {}, {}, std::nullopt, nullptr);
    EXPECT_EQ(none.angles[2], "");
    EXPECT_EQ(none.distances[1], "");

    // The fourth argument is a mark put in front of the values, which stay readable behind it, and
    // all three colours turn red. The third argument, used below, replaces the values altogether.
    const TotalStationValues stale = formatTotalStation(faceOne, faceOne, {}, "!!!", Pnt{1, 2, 3}, nullptr);
    for (const QString& text : {stale.angles[0], stale.angles[2], stale.distances[1], stale.coordinates[2]})
        EXPECT_TRUE(text.startsWith("!!!")) << text.toStdString();
    EXPECT_THAT(stale.colours, ElementsAre(kRed, kRed, kRed));

    const TotalStationValues level =
        formatTotalStation(faceOne, faceOne, "Out of level", {}, std::nullopt, nullptr);
    EXPECT_EQ(level.angles[0], "Out of level");
    EXPECT_EQ(level.coordinates[0], "Out of level");
    // The message takes the first field only. The others are blanked and keep black, so no number
    // is left beside the warning.
    EXPECT_EQ(level.angles[1], "");
    EXPECT_THAT(level.colours, ElementsAre(kRed, QColor(Qt::black), QColor(Qt::black)));
}

using ScreenReadout = AppTest;

TEST_F(ScreenReadout, StripShowsTheReadingAndKeepsItsTextSizeInRange)
{
    bootWithProject();
    ui.tap("Read-out");
    CObservationToolbar* strip = CTYBaseMainFrame::instance().findStrip<CObservationToolbar>();
    ASSERT_TRUE(strip && strip->isVisible());
    ui.run([strip] {
        const Shot reading{.horizontal = 123.5, .zenith = 88.25, .slope = 45.678};
        strip->UpdateFromTotalStation(reading, reading);
    });
    EXPECT_TRUE(ui.shows("45.678m"));
    ui.checkScreen();

    // The buttons step the size, each until it reaches its end of the range.
    const auto tapUntilDisabled = [&](const QString& button) {
        // The limit of 20 taps ends the loop even if the button never becomes disabled; the checks
        // that follow then fail instead of the test hanging.
        int taps = 0;
        while (ui.isEnabled(button) && taps < 20) {
            ui.tap(button);
            ++taps;
        }
        return taps;
    };
    EXPECT_GT(tapUntilDisabled(u"Larger text"_s), 0);
    EXPECT_FALSE(ui.isEnabled("Larger text"));
    EXPECT_EQ(ProgramSettings::instance().observationFontSize, CObservationToolbar::kLargestFont);
    ui.checkScreen("largest");
    // The text is at its largest here, so the number of taps down equals the whole range only if
    // each tap changes the size by exactly one.
    EXPECT_EQ(tapUntilDisabled(u"Smaller text"_s),
              CObservationToolbar::kLargestFont - CObservationToolbar::kSmallestFont);
    EXPECT_FALSE(ui.isEnabled("Smaller text"));
    EXPECT_TRUE(ui.isEnabled("Larger text"));
    EXPECT_EQ(ProgramSettings::instance().observationFontSize, CObservationToolbar::kSmallestFont);
    ui.tap("Next page");
    EXPECT_EQ(strip->pages().current()->id, ReadoutPage::Distances);
}

TEST(ReadoutValues, GnssEpochWithAndWithoutItsGridPosition)
{
    const CSurveyUtility units;
    GnssReadout epoch{.hasPosition = true,
                      .latitude = 49.5,
                      .longitude = -117.25,
                      .height = 512.3456,
                      .sigmaNorth = 0.003,
                      .sigmaEast = 0.004,
                      .sigmaVertical = 0.01,
                      .dilution = 1.234,
                      .time = QTime(14, 7, 9),
                      .timeBase = u"UTC"_s};
    GnssValues values = formatGnss(epoch, nullptr);
    // √(0.003² + 0.004²) = 0.005.
    EXPECT_EQ(values.precision[0], "0.005m") << "the horizontal precision combines north and east";
    EXPECT_EQ(values.precision[2], "1.23");
    EXPECT_EQ(values.motion[2], "14:07:09 UTC\n") << "the time ends its line";
    // A heading east reads 270 from south.
    CSurveyUtility fromSouth;
    // No units are passed to formatGnss; the settings of this object are expected to apply to the
    // calls that follow. Counted from south, 90° becomes 90 - 180 + 360 = 270°.
    fromSouth.project.direction = DirectionFormat::SouthAzimuth;
    epoch.heading = 90;
    EXPECT_EQ(formatGnss(epoch, nullptr).motion[1], u"270°00'00\""_s);
    EXPECT_EQ(values.grid[1], "No grid position:");

    epoch.grid = Pnt{.north = 5000, .east = 1000, .elev = 100};
    values = formatGnss(epoch, nullptr);
    EXPECT_EQ(values.grid[0], "5000.000m");

    // The latitude, longitude and grid are still filled in, so the flag alone must decide that no
    // position is shown.
    epoch.hasPosition = false;
    EXPECT_EQ(formatGnss(epoch, nullptr).geodetic[0], "No position");
}

using ReadoutStrip = AppTest;

TEST_F(ReadoutStrip, StakeRowsFollowTheReadingsOnlyWhileStaking)
{
    bootWithProject();
    CObservationToolbar& strip = *CTYBaseMainFrame::instance().findStrip<CObservationToolbar>();
    const ObservationPages::Texts labels{u"dN"_s, u"dE"_s, u"dZ"_s};
    const ObservationPages::Colours red{QColor(255, 0, 0), QColor(255, 0, 0), QColor(255, 0, 0)};
    ui.run([&] {
        strip.BuildPages(ReadoutKind::TotalStation);
        // Outside staking a row that is set must be ignored, not create a page.
        strip.SetStakeRow(0, labels, {u"1"_s, u"2"_s, u"3"_s}, red);
    });
    EXPECT_FALSE(strip.pages().FindPage(PageGroup::StakeRow, ReadoutPage::FirstStakeRow)) << "not staking";

    ui.run([&] {
        strip.ShowStakeRows(true, 2);
        // Rows count from 0, so row 1 lands on the page with id FirstStakeRow + 1. With two rows
        // announced, FirstStakeRow + 2 must not exist.
        strip.SetStakeRow(1, labels, {u"0.012m"_s, u"-0.004m"_s, u"0.100m"_s}, red);
    });
    EXPECT_EQ(strip.pages().kind(), ReadoutKind::TotalStationStaking);
    EXPECT_EQ(strip.pages().current()->id, ReadoutPage::FirstStakeRow);
    const std::optional<int> second =
        strip.pages().FindPage(PageGroup::StakeRow, ReadoutPage::FirstStakeRow + 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(strip.pages().pages()[*second].values[0], "0.012m");
    EXPECT_FALSE(strip.pages().FindPage(PageGroup::StakeRow, ReadoutPage::FirstStakeRow + 2));

    // The current page is a stake row and disappears here, so the strip has to fall back to a page
    // that still exists, the angles.
    ui.run([&] { strip.ShowStakeRows(false); });
    EXPECT_EQ(strip.pages().kind(), ReadoutKind::TotalStation);
    EXPECT_FALSE(strip.pages().FindPage(PageGroup::StakeRow, ReadoutPage::FirstStakeRow));
    EXPECT_EQ(strip.pages().current()->id, ReadoutPage::Angles);
}

// The grid page is labelled in the coordinate order that its values follow: N 5000, E 1000 read in the
// order easting, northing is Easting 1000.000m, Northing 5000.000m, on either instrument's pages.
TEST_F(ReadoutStrip, TheGridPageIsLabelledInTheCoordinateOrderInForce)
{
    bootWithProject();
    CObservationToolbar& strip = *CTYBaseMainFrame::instance().findStrip<CObservationToolbar>();
    // A reference into the project's own settings: assigning to it changes the order for the whole
    // application, which is why the former value is put back at the end.
    CoordinateOrder& order = GetUtility().project.coordinateOrder;
    const CoordinateOrder former = std::exchange(order, CoordinateOrder::NorthEast);
    // Returns a copy of the page as it is at the call, so it has to be called again after each
    // update. The page must exist, as the index is dereferenced unchecked.
    const auto grid = [&strip](int id) {
        return strip.pages().pages()[std::size_t(*strip.pages().FindPage(PageGroup::Reading, id))];
    };
    ui.run([&] { strip.UpdateFromGnss({.hasPosition = true, .grid = Pnt{5000, 1000, 100}}); });
    ASSERT_EQ(grid(ReadoutPage::Distances).labels[0], "Northing");

    order = CoordinateOrder::EastNorth;
    // The same epoch again: only the order differs, so labels and values must both be renewed by
    // an update, without the pages being rebuilt.
    ui.run([&] { strip.UpdateFromGnss({.hasPosition = true, .grid = Pnt{5000, 1000, 100}}); });
    EXPECT_THAT(grid(ReadoutPage::Distances).labels, ElementsAre("Easting", "Northing", "Elevation"));
    EXPECT_THAT(grid(ReadoutPage::Distances).values, ElementsAre("1000.000m", "5000.000m", "100.000m"));

    ui.run([&] {
        strip.BuildPages(ReadoutKind::TotalStation);
        // Changed after the pages were built in the order easting, northing, so labels fixed at
        // building would be wrong here; the update has to set them.
        order = CoordinateOrder::NorthEast;
        const Shot reading{.horizontal = 10, .zenith = 90, .slope = 20};
        strip.UpdateFromTotalStation(reading, reading);
    });
    EXPECT_THAT(grid(ReadoutPage::Coordinates).labels, ElementsAre("Northing", "Easting", "Elevation"));
    order = former;
}

// Localised on R1 (N 1000, E 2000, Z 100) where the rover stands: the grid page shows the site's coordinates,
// as the map and the stored points have them, not those of the projection under it.
TEST_F(ReadoutStrip, OnALocalisedSiteTheGridPageShowsTheSiteCoordinates)
{
    constexpr int kReceiverPort = 7;
    SimulatedReceiver receiver{kReceiverPort};
    bootWithProject();
    connectRoverLocalisedOnR1(receiver, kReceiverPort);
    CObservationToolbar& strip = *CTYBaseMainFrame::instance().findStrip<CObservationToolbar>();
    const auto grid = [&strip] {
        const std::optional<int> index = strip.pages().FindPage(PageGroup::Reading, ReadoutPage::Distances);
        // Empty texts stand for a page that is not there yet, so the wait below can go on polling.
        return index ? strip.pages().pages()[std::size_t(*index)].values : std::array<QString, 3>{};
    };
    int second = 100;
    ui.waitUntil(
        [&] {
            // Each poll sends an epoch one second later than the last, so the receiver keeps
            // delivering new positions until the strip has caught up.
            receiver.epoch(stillEpochAt(++second));
            return grid()[0] == u"1000.000m"_s;
        },
        u"the site's northing"_s);
    EXPECT_THAT(grid(), ElementsAre("1000.000m", "2000.000m", "100.000m"));
}

namespace {

TEST_F(ScreenReadout, ATiltSensorInUseAddsTheBubblePage)
{
    bootWithProject();
    ui.tap("Read-out");
    CObservationToolbar& strip = *CTYBaseMainFrame::instance().findStrip<CObservationToolbar>();
    G2Data epoch;
    epoch.position.tilt = {.tiltX = 0.2, .tiltY = -0.1, .tiltValid = true};
    structProfileG2 profile;
    ui.run([&] {
        strip.BuildPages(ReadoutKind::Gnss);
        strip.UpdateTilt(epoch, false, false, profile);
    });
    // A missing page and a disabled one both count as not offered.
    const auto tiltPage = [&] {
        const std::optional<int> index = strip.pages().FindPage(PageGroup::Optional, ReadoutPage::Tilt);
        return index && strip.pages().pages()[*index].enabled;
    };
    EXPECT_FALSE(tiltPage()) << "no tilt sensor";
    // The epoch carries a valid tilt and the sensor is reported, yet the profile's switch alone
    // keeps the page away.
    profile.ElectronicBubble.Enable = false;
    ui.run([&] { strip.UpdateTilt(epoch, true, true, profile); });
    EXPECT_FALSE(tiltPage()) << "the profile does not use it";

    profile.ElectronicBubble.Enable = true;
    ui.run([&] { strip.UpdateTilt(epoch, true, true, profile); });
    ASSERT_TRUE(tiltPage());
    // Pages are stepped through as a user would, with a limit of eight taps in case the tilt page
    // is never reached.
    for (int step = 0; step < 8 && strip.pages().current()->id != ReadoutPage::Tilt; ++step)
        ui.tap("Next page");
    ASSERT_EQ(strip.pages().current()->id, ReadoutPage::Tilt);
    EXPECT_TRUE(strip.tiltDisplay().isVisible()) << "the bubble in place of the texts";
    EXPECT_EQ(strip.tiltDisplay().reading().tiltX, 0.2);
    ui.checkScreen(u"tilt"_s);
    ui.tap("Next page");
    EXPECT_FALSE(strip.tiltDisplay().isVisible());
}

} // namespace

namespace {

// Supplies a simulated instrument for the driver that the base fixture provides, so that tilts can
// be set at the source.
class ReadoutLevel : public DriverTest {
protected:
    SimulatedTotalStation station{Protocol::GeoCom};
};

} // namespace

// The instrument's last tilt against the profile's level tolerance of 6': 12' off is out of level on the
// first three pages, 3' is level, and while the instrument drives a basic measurement nothing is checked.
TEST_F(ReadoutLevel, AReadingBeyondTheProfilesLevelToleranceSaysOutOfLevel)
{
    ASSERT_TRUE(connect(TsModel::TpsRobot));
    // The tolerance is in minutes while the simulated tilts are in degrees: 0.2 is 12' and beyond
    // it, 0.05 is 3' and within. The case of -0.2 shows that the size of the tilt counts, not its
    // sign.
    driver.GetTsProfile().levelTolerance = 6;
    CObservationToolbar strip;
    const Shot reading{.horizontal = 90, .zenith = 90, .slope = 12.5};
    const struct {
        double tilt;
        bool basic;
        bool outOfLevel;
    } cases[] = {{0.2, false, true}, {-0.2, false, true}, {0.05, false, false}, {0.2, true, false}};
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << each.tilt << (each.basic ? " basic" : ""));
        station.setTilt(0, each.tilt);
        // The strip is not handed a tilt; it goes by the last one the driver read. Without this
        // step after setTilt, each case would be judged on the tilt of an earlier one.
        driver.ReadTiltOnce();
        (void)driver.SetBasicMeasureMode(each.basic);
        ui.run([&] { strip.UpdateFromTotalStation(reading, reading); });
        const std::vector<ObservationPage>& pages = strip.pages().pages();
        for (int page = 0; page < 3; ++page) {
            EXPECT_EQ(pages[page].values[0] == "Out of level", each.outOfLevel)
                << pages[page].values[0].toStdString();
            EXPECT_EQ(pages[page].colours[0] == kRed, each.outOfLevel);
        }
        // The distance shares the angles page with the warning, so it must vanish when out of
        // level and be shown otherwise.
        EXPECT_EQ(pages[0].values[2] == "12.500m", !each.outOfLevel);
    }
}
