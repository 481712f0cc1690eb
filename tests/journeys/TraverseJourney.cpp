#include "instrument/ts/T2.h"
#include "model/points/CSvPnts.h"
#include "services/CTYBaseMainFrame.h"
#include "support/FakeClock.h"
#include "support/Near.h"
#include "support/app/AppTest.h"
#include "support/app/SetupByMenu.h"
#include "support/app/StoredPoints.h"
#include "support/simulators/SimulatedTotalStation.h"

namespace {

using testing::Optional;

/// The program with a project and the simulated instrument on the built-in port, ready to measure the loop.
class TraverseJourney : public AppTest {
protected:
    MeasuredLoop measureLoop(int sideShots, bool byAzimuth = false)
    {
        station.switchCompensatorOff();
        bootWithProject();
        EXPECT_TRUE(T2::instance().CheckLink());
        return measureTheLoop(
            ui, station, [this](const QStringList& captions) { menu(captions); }, sideShots, byAzimuth);
    }

    FakeClock clock;
    SimulatedTotalStation station;
};

// A loop round a 100 m square from 1 that comes back 0.03 east, 0.04 north and 0.02 below it, with one more
// foresight from there towards the backsight. The report proposes the start as closing point and shows
// 4 legs, 399.960, 0.050 at 36 deg 52' 12", 1:7999, vertically -0.020 (measured less known, as north and
// east), 1:19998. The compass rule moves the stations onto 1099.9925/4999.9900, 1099.9850/5099.9800,
// 999.9775/5099.9700 and 1000/5000 (E/N), and the side shot from the second corner follows its station and
// backsight, also once the project is reopened.
TEST_F(TraverseJourney, Traverse)
{
    const MeasuredLoop loop = measureLoop(1);
    const QString sideshotName = loop.sideShots.value(0);

    menu(QStringList{"Survey Tools", "Traverse Report"});
    ui.expectTitle("Traverse Report");
    EXPECT_EQ(ui.value("Closing point"), "1") << "the start lies within 3 m";
    ui.tap("Closure");
    ui.expectTitle("Traverse Closure");
    EXPECT_EQ(ui.value("Length"), "399.960m");
    EXPECT_EQ(ui.value("Legs"), "4");
    EXPECT_TRUE(ui.value("Misclosure").startsWith(u"0.050m"_s)) << ui.value("Misclosure").toStdString();
    // The instrument reads to its own resolution: each end may lie 0.1 mm from its world position, which
    // moves a ratio by length / misclosure^2 * 0.1 mm.
    const auto ratio = [&](const char* label) { return ui.value(label).mid(2).toDouble(); };
    EXPECT_NEAR(ratio("Precision"), 399.96 / 0.05, 399.96 / (0.05 * 0.05) * kTenthOfMillimetre);
    EXPECT_EQ(ui.value("Vertical misclosure"), "-0.020m");
    EXPECT_TRUE(ui.shows(u"Misclosures are measured minus known"_s));
    EXPECT_NEAR(ratio("Vertical precision"), 399.96 / 0.02, 399.96 / (0.02 * 0.02) * kTenthOfMillimetre);

    ui.tap("Compass Rule");
    ui.answer("compass rule", "Yes");
    const Coord2 adjusted[] = {
        {4999.9900, 1099.9925}, {5099.9800, 1099.9850}, {5099.9700, 999.9775}, {5000, 1000}};
    const auto expectAdjusted = [&] {
        for (int i = 0; i < 4; ++i)
            EXPECT_THAT(stored(loop.stations[i]), Optional(IsAt(adjusted[i].north, adjusted[i].east))) << i;
        EXPECT_NEAR(stored(loop.stations[1])->elev, 101, kTenthOfMillimetre)
            << "the compass rule keeps the heights";
        // Worked out from the shot: the station moved and its backsight turned.
        EXPECT_THAT(stored(sideshotName), Optional(IsAt(5149.982250, 1129.981250)));
    };
    expectAdjusted();
    EXPECT_EQ(ui.value("Precision"), "Exact");
    ui.tap("Close");
    ui.tap("Cancel");

    restart();
    expectAdjusted();
    EXPECT_TRUE(projectFile(".raw").contains("--Traverse adjusted by the compass rule"));
}

// The same loop begun on a typed backsight azimuth of 180, closed on 1 and toward 2: the foresight from the
// last corner reads 16'18.8" short of 180, and the angle adjustment shares that among the five angles turned
// (at 1 from the azimuth, at the three corners and at the last one toward 2), each leg keeping its length.
TEST_F(TraverseJourney, TraverseBegunOnAnAzimuthSharesItsMisclosureAmongEveryAngle)
{
    const MeasuredLoop loop = measureLoop(0, true);

    menu(QStringList{"Survey Tools", "Traverse Report"});
    ui.expectTitle("Traverse Report");
    EXPECT_EQ(ui.value("Closing point"), "1");
    ui.type("Closing reference", "2");
    ui.press(Qt::Key_Return);
    ui.tap("Closure");
    ui.expectTitle("Traverse Closure");
    ui.tap("Angles");
    ui.answer("angular misclosure", "Yes");
    const Coord2 adjusted[] = {
        {4999.9051, 1100.0000}, {5099.9049, 1100.1898}, {5100.1896, 1000.1902}, {5000.2302, 999.8407}};
    for (int i = 0; i < 4; ++i)
        EXPECT_THAT(stored(loop.stations[i]), Optional(IsAt(adjusted[i].north, adjusted[i].east, 5e-4))) << i;
    ui.tap("Close");
    ui.tap("Cancel");
}

// The loop's 0.020 m of vertical misclosure spread by length: 100, 200 and 300 m into the 399.960 m loop the
// corners rise by 0.0050, 0.0100 and 0.0150 m, and the last station takes 1's height, 100. Plan positions
// stay where they were measured.
TEST_F(TraverseJourney, ElevationsAdjustedByLengthCloseTheLoopInHeight)
{
    const MeasuredLoop loop = measureLoop(0);
    menu(QStringList{"Survey Tools", "Traverse Report"});
    ui.tap("Closure");
    ui.expectTitle("Traverse Closure");
    EXPECT_EQ(ui.value("Vertical misclosure"), "-0.020m"); // measured minus known: the loop ends 0.020 low
    ui.tap("Elevations");
    ui.answer("vertical misclosure", "Yes");
    const Coord3 adjusted[] = {
        {5000, 1100, 100.5050}, {5100, 1100, 101.0100}, {5100, 1000, 100.5150}, {5000.04, 1000.03, 100}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const std::optional<Pnt> point = stored(loop.stations[i]);
        ASSERT_TRUE(point);
        EXPECT_NEAR(point->elev, adjusted[i].elev, 2 * kTenthOfMillimetre);
        EXPECT_THAT(*point, IsAt(adjusted[i].north, adjusted[i].east, 2 * kTenthOfMillimetre));
    }
    EXPECT_EQ(ui.value("Vertical misclosure"), "0.000m");
    ui.tap("Close");
    ui.tap("Cancel");
    EXPECT_TRUE(projectFile(".raw").contains("--Traverse elevations adjusted"));
}

// A closing point and a closing reference picked on the map bring the report back with them, after names that
// are no points left it nothing to close on. Closed on 1, the loop's end at N 5000.04, E 1000.03 misses it by
// 0.050; the angles then close on the direction from 1 to 2, due south. The last foresight, from the loop's
// end to 1 m north and 0.5 m east of 2, runs atan(0.47 / 99.04) = 16'18.8" short of it. 1 shares the tap with
// the loop's end, and 2 with that foresight.
TEST_F(TraverseJourney, AClosingPointAndReferencePickedOnTheMapCloseTheTraverse)
{
    measureLoop(0);
    menu(QStringList{"Survey Tools", "Traverse Report"});
    ui.expectTitle("Traverse Report");
    ui.type("Closing point", "nowhere");
    ui.type("Closing reference", "nowhere");
    ui.tap("Closure");
    EXPECT_EQ(ui.value("Misclosure"), "Not available");
    EXPECT_EQ(ui.value("Angular misclosure"), "Not available");
    ui.tap("Close");
    ui.run([] { CTYBaseMainFrame::instance().ZoomExtents(); });

    ui.tap("Pick closing point");
    tapPointOnMap(u"1"_s);
    ui.tap("1 : ");
    ui.tap("OK");
    ui.expectTitle("Traverse Report");
    EXPECT_EQ(ui.value("Closing point"), "1");
    ui.tap("Closure");
    EXPECT_TRUE(ui.value("Misclosure").startsWith(u"0.050m"_s)) << ui.value("Misclosure").toStdString();
    EXPECT_EQ(ui.value("Angular misclosure"), "No angular closure");
    ui.tap("Close");

    ui.tap("Pick closing reference");
    tapPointOnMap(u"2"_s);
    ui.tap("2 : ");
    ui.tap("OK");
    ui.expectTitle("Traverse Report");
    EXPECT_EQ(ui.value("Closing reference"), "2");
    EXPECT_EQ(ui.value("Closing point"), "1");
    ui.tap("Closure");
    EXPECT_EQ(ui.value("Angular misclosure"), "-0°16'19\"");
    ui.tap("Close");
    ui.tap("Cancel");
}

} // namespace
