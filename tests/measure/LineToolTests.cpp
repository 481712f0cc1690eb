#include "measure/lines/CLineDistOffsetDlg.h"
#include "measure/lines/CLineIntersectDlg.h"
#include "measure/lines/CLinePerpPntDlg.h"
#include "measure/lines/LineGeometry.h"
#include "measure/planar/CPlanarProjDlg.h"
#include "measure/setup/TraverseCtrl.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Strings.h"
#include "support/Near.h"
#include "support/app/AppTest.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CEditEx.h"
#include "ui/units/CSurveyUtility.h"

using testing::AllOf;
using testing::Optional;

namespace {

Pnt at(double east, double north, double elev = kUndefined)
{
    return {.north = north, .east = east, .elev = elev};
}

} // namespace

TEST(LineGeometry, ElevationFollowsTheLineBetweenAndBeyondItsPoints)
{
    const Pnt low = at(0, 0, 100);
    const Pnt high = at(20, 0, 101);
    struct Case {
        const char* what;
        Coord2 at;
        double elevation;
    };
    const Case cases[] = {
        {"between the points, where the far-point rule divided by almost nothing", at(9, 5), 100.45},
        {"at the middle, where it divided by zero", at(10, 0), 100.5},
        {"10 m beyond the higher point", at(30, 0), 101.5},
        {"5 m behind the lower point", at(-5, 3), 99.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(elevationOnLine(low, high, c.at), c.elevation, 1e-9);
        EXPECT_NEAR(elevationOnLine(high, low, c.at), c.elevation, 1e-9) << "whichever point came first";
    }
    EXPECT_FALSE(defined(elevationOnLine(low, at(20, 0), at(9, 0)))) << "no elevation in, none out";
}

TEST(LineGeometry, PerpendicularFootLiesOnTheLineAtItsElevation)
{
    EXPECT_THAT(perpendicularFoot(at(0, 0, 100), at(20, 0, 101), at(9, 5)),
                Optional(AllOf(IsAt(0, 9), HasElevation(100.45))));
    EXPECT_EQ(perpendicularFoot(at(3, 3, 100), at(3, 3, 100), at(9, 5)), std::nullopt)
        << "two equal points give no line";
}

TEST(LineGeometry, TwoLinesMeetAtTheMeanOfTheirHeights)
{
    // Two level walls at 100 and 102, along east and along north, meeting beyond the points of both.
    EXPECT_THAT(intersectMeasuredLines(at(0, 0, 100), at(10, 0, 100), at(30, 20, 102), at(30, 10, 102)),
                Optional(AllOf(IsAt(0, 30), HasElevation(101))));
    EXPECT_EQ(intersectMeasuredLines(at(0, 0, 100), at(10, 0, 100), at(0, 5, 100), at(10, 5, 100)),
              std::nullopt);
}

// Lines that are nearly parallel meet kilometres away, where no measured wall or sight leads; a computed
// point may lie at most ten spans of the measured points from the nearest of them.
TEST(LineGeometry, LinesThatMeetOutOfReachOfTheMeasuredPointsGiveNoPoint)
{
    struct Case {
        const char* what;
        std::optional<Pnt> result;
        bool found;
    };
    const Case cases[] = {
        // Walls along N 5010 and N 5020, the second 0.02 mm higher at its far end: they would meet at
        // E 1000 - 10 / 0.000002 = E -4999000.
        {"two parallel walls 10 m apart",
         intersectMeasuredLines(at(1000, 5010, 100), at(1010, 5010, 100), at(1000, 5020, 100),
                                at(1010, 5020.00002, 100)),
         false},
        // N 0 along east, and a line from N 5 falling 0.5 m in 10 m: they meet at E 100, 90 m from (10, 0),
        // inside ten spans (the longest, (0, 5) to (10, 0), is 11.180 m).
        {"a shallow crossing within reach",
         intersectMeasuredLines(at(0, 0, 100), at(10, 0, 100), at(0, 5, 100), at(10, 4.5, 100)), true},
        // Falling 0.2 m in 10 m they meet at E 250, 240 m from (10, 0): beyond 111.80 m.
        {"a shallow crossing out of reach",
         intersectMeasuredLines(at(0, 0, 100), at(10, 0, 100), at(0, 5, 100), at(10, 4.8, 100)), false},
        // From the station at the origin to the wall at E 10 (N -5 to N 5): at 10 degrees the sight meets it
        // at N 10 / tan 10 = 56.713, 51.7 m from the wall's end; at 0.01 degrees at N 57295.8.
        {"a sight 10 degrees off the wall", sightOnLine(at(10, -5, 50), at(10, 5, 52), at(0, 0), 10), true},
        {"a sight grazing the wall", sightOnLine(at(10, -5, 50), at(10, 5, 52), at(0, 0), 0.01), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.result.has_value(), c.found);
    }
    EXPECT_THAT(intersectMeasuredLines(at(0, 0, 100), at(10, 0, 100), at(0, 5, 100), at(10, 4.5, 100)),
                Optional(AllOf(IsAt(0, 100), HasElevation(100))));
    EXPECT_THAT(sightOnLine(at(10, -5, 50), at(10, 5, 52), at(0, 0), 10), Optional(IsAt(56.7128, 10)));
}

TEST(LineGeometry, SightMeetsTheLineWhereTheHiddenCornerIs)
{
    // A wall from north -5 to north 5 at east 10, rising 2 m; the corner sighted due east of the station.
    EXPECT_THAT(sightOnLine(at(10, -5, 50), at(10, 5, 52), at(0, 0), 90),
                Optional(AllOf(IsAt(0, 10), HasElevation(51))));
    // The corner further along the wall, beyond the second point.
    EXPECT_THAT(sightOnLine(at(10, -5, 50), at(10, 5, 52), at(0, 0), 45),
                Optional(AllOf(IsAt(10, 10), HasElevation(53))));
    EXPECT_EQ(sightOnLine(at(10, -5, 50), at(10, 5, 52), at(0, 0), 0), std::nullopt) << "parallel sight";
}

TEST(LineGeometry, DistanceOffsetRunsAlongTheLineAsSeenFromTheInstrument)
{
    // The station at the origin looks north at a level line from east -5 to east 5, 10 m away.
    const Pnt west = at(-5, 10, 100);
    const Pnt east = at(5, 10, 100);
    const Shot toWest{.horizontal = 360 - 26.565051177, .zenith = 90, .slope = 11.18};
    const Shot toEast{.horizontal = 26.565051177, .zenith = 90, .slope = 11.18};
    const Coord2 station = at(0, 0);
    struct Case {
        const char* what;
        bool westFirst;
        LineOffsets offsets;
        Coord3 expected;
    };
    const Case cases[] = {
        {"no offsets: the first point", true, {}, {10, -5, 100}},
        {"along, beyond and up", true, {.along = 2, .across = 1, .up = 0.5}, {11, -3, 100.5}},
        {"the other order starts at the other point, in the same direction",
         false,
         {.along = 2, .across = 1},
         {11, 7, 100}},
        {"nearer the instrument", true, {.along = 2, .across = -1}, {9, -3, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Pnt result = c.westFirst ? offsetFromLine(toWest, west, toEast, east, station, c.offsets)
                                       : offsetFromLine(toEast, east, toWest, west, station, c.offsets);
        EXPECT_THAT(result, AllOf(IsAt(c.expected.north, c.expected.east), HasElevation(c.expected.elev)));
    }
    // Along a line rising 6 m in 8 m: 5 m along its slope are 4 m in plan and 3 m up.
    const Pnt rising = offsetFromLine(toWest, at(-5, 10, 100), toEast, at(3, 10, 106), station, {.along = 5});
    EXPECT_THAT(rising, AllOf(IsAt(10, -1), HasElevation(103)));
}

TEST(LineTools, RowsFillInTurnAndStoreWaitsForEveryRow)
{
    const CSurveyUtility units;
    TraverseCtrl traverse;
    CLineIntersectDlg dialog;
    const Shot shot{.horizontal = 10, .zenith = 90, .slope = 20, .targetHeight = 1.5};
    dialog.OnShot(nullptr, true);
    dialog.RefreshGrid();
    EXPECT_EQ(dialog.currentRow(), 0) << "after a reset and a refresh the first row is current";
    for (int row = 0; row < 4; ++row) {
        EXPECT_FALSE(dialog.extraButton().isEnabled());
        dialog.OnShot(&shot, false);
        dialog.RefreshGrid();
    }
    EXPECT_TRUE(dialog.extraButton().isEnabled());
    EXPECT_EQ(dialog.currentRow(), 0) << "the fifth shot would overwrite the first row";

    dialog.selectRow(2);
    const Shot third{.horizontal = 20, .zenith = 91, .slope = 30};
    dialog.OnShot(&third, false);
    dialog.RefreshGrid();
    EXPECT_EQ(dialog.rows()[2].shot.slope, 30) << "a tapped row takes the next shot";
    EXPECT_EQ(dialog.currentRow(), 3);
    dialog.selectRow(-1);
    EXPECT_EQ(dialog.currentRow(), 3) << "a tap on the heading changes nothing";

    const Shot noZenith{.horizontal = 20};
    dialog.OnShot(&noZenith, false);
    dialog.RefreshGrid();
    EXPECT_FALSE(defined(dialog.rows()[3].shot.slope)) << "a shot without a zenith angle empties its row";
    EXPECT_FALSE(dialog.extraButton().isEnabled());

    dialog.OnShot(nullptr, false);
    dialog.RefreshGrid();
    EXPECT_EQ(dialog.currentRow(), 0) << "no shot at all keeps the row where it was";
}

namespace {

using ScreenLineTools = AppTest;

} // namespace

using LineToolDialogs = AppTest;

// The third point of the perpendicular, named and then measured, is the measured one: the name leaves the
// field and does not come back when the field loses the focus.
TEST_F(LineToolDialogs, AMeasuredThirdPointReplacesTheNamedOne)
{
    bootWithProject();
    ui.run([] {
        ASSERT_TRUE(CSvPnts::instance().StorePoint({1000, 2000, 10, u"P"_s}, {.role = SurveyRole::Control}));
    });
    CLinePerpPntDlg dialog;
    dialog.OnShot(nullptr, true);
    dialog.setProjectPoint(u"P"_s);
    auto* field = dialog.findChild<CEditEx*>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(), "P");
    EXPECT_EQ(dialog.rows()[2].pnt.name, "P");

    dialog.selectRow(2);
    const Shot full{.horizontal = 30, .zenith = 90, .slope = 25, .targetHeight = 1.5};
    dialog.OnShot(&full, false);
    EXPECT_EQ(field->text(), "");
    emit field->editingFinished();
    EXPECT_EQ(dialog.rows()[2].shot.slope, 25) << "the measured point stays";
    EXPECT_EQ(dialog.rows()[2].pnt.name, "");
}

TEST_F(ScreenLineTools, Dialogs)
{
    bootWithProject();
    CLineDistOffsetDlg distance;
    ui.checkScreen(distance, "distance");
    CLinePerpPntDlg perpendicular;
    ui.checkScreen(perpendicular, "perpendicular");
    CLineIntersectDlg intersection;
    ui.checkScreen(intersection, "intersection");
    CPlanarProjDlg plane;
    ui.checkScreen(plane, "vertical-plane");
}
