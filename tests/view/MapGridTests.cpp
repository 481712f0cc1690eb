/*
 * Tests the strip that controls the map in three dimensions: its level and upright grids, the
 * settings page of the grids, and the buttons that turn the view. The fixture stores two points
 * and opens the strip; tests then tap its buttons and read the result from the document's grid
 * settings, from the grid's own segment in the map model, or from the camera. The upright grid and
 * the view along the section also depend on the two plane points kept in the traverse state, so
 * tests that change those open the strip again.
 */
#include "instrument/ts/T2.h"
#include "model/points/CSvPnts.h"
#include "services/CTYBaseDoc.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "services/TraverseCtrlBase.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "support/simulators/SimulatedTotalStation.h"
#include "view/strips/C3DCtrlBar.h"

namespace {

// Its two points span a drawing of 50 east by 100 north with its south-west corner at north 5000,
// east 1000. The expected extents and cell sizes of the tests follow from these numbers.
class MapGrid : public AppTest {
protected:
    void SetUp() override
    {
        bootWithProject();
        ui.run([] {
            ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{5000, 1000, 50, u"2"_s, u"CP"_s}));
            ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{5100, 1050, 52, u"3"_s, u"CP"_s}));
            ASSERT_TRUE(CTYBaseMainFrame::instance().OpenStrip(ToolbarMode::Control3D));
        });
    }

    /// The plane is set up in a measuring mode, from which the user comes back to the strip.
    void reopen()
    {
        ui.tap("Close");
        ui.run([] { ASSERT_TRUE(CTYBaseMainFrame::instance().OpenStrip(ToolbarMode::Control3D)); });
    }

    // A reference to the document's own settings, so tests both read what the strip wrote and set
    // values behind its back.
    static MapGridSettings& grid() { return CTYBaseDoc::instance().mapGrid; }
    // Gives 0 both when the segment does not exist and when it is empty, so "not drawn" needs no
    // second case. A grid that is drawn counts as one item, whatever its number of cells.
    static std::size_t gridItems(const QString& segment)
    {
        const SceneSegment found = MapModelBase::instance().modelSegment().findChild(segment);
        return found ? found.items().size() : 0;
    }
};

using ScreenMapGrid = MapGrid;

} // namespace

// X is east and Y is north here, so the origin is (1000, 5000), the reverse of the order in a
// `Pnt`.
TEST_F(MapGrid, TheLevelGridCoversTheDrawingInFiveByFiveCells)
{
    ui.tap("Level grid");
    EXPECT_NEAR(grid().originX, 1000, 1.0);
    EXPECT_NEAR(grid().originY, 5000, 1.0);
    EXPECT_NEAR(grid().intervalX, grid().lengthX / 5, 1e-9);
    EXPECT_NEAR(grid().intervalY, grid().lengthY / 5, 1e-9);
    EXPECT_EQ(gridItems(u"xygrid"_s), 1u);

    ui.tap("Level grid");
    EXPECT_EQ(gridItems(u"xygrid"_s), 0u) << "switched off";
    EXPECT_FALSE(ui.isEnabled("Upright grid")) << "there is no projection plane";
}

// The strip's Level grid button stays true to the map: a grid shown in one project is drawn in the next
// once the strip comes back, over that project's drawing.
TEST_F(MapGrid, AShownGridIsDrawnInTheNextProjectToo)
{
    ui.tap("Level grid");
    ui.tap("Close");
    createProject(u"Next"_s);
    ui.run([] {
        // The points are stored before the strip opens, so that the grid has the new drawing to
        // lie over: its origin moves from (1000, 5000) to (3000, 7000).
        ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{7000, 3000, 10, u"1"_s, u"CP"_s}));
        ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{7050, 3100, 12, u"2"_s, u"CP"_s}));
        ASSERT_TRUE(CTYBaseMainFrame::instance().OpenStrip(ToolbarMode::Control3D));
    });
    EXPECT_TRUE(ui.isChecked("Level grid"));
    EXPECT_EQ(gridItems(u"xygrid"_s), 1u);
    EXPECT_NEAR(grid().originX, 3000, 1.0);
    EXPECT_NEAR(grid().originY, 7000, 1.0);
    ui.tap("Level grid");
    EXPECT_EQ(gridItems(u"xygrid"_s), 0u) << "one tap switches it off";
}

// One bad interval is enough to draw nothing: the north interval stays at a valid 3 in both
// rounds.
TEST_F(MapGrid, AnIntervalThatIsNotAboveZeroDrawsNothing)
{
    for (const double interval : {0.0, -2.0}) {
        ui.run([interval] {
            grid() = {.originX = 1000,
                      .originY = 5000,
                      .originZ = 0,
                      .lengthX = 10,
                      .lengthY = 10,
                      .intervalX = interval,
                      .intervalY = 3};
        });
        ui.tap("Level grid");
        EXPECT_EQ(gridItems(u"xygrid"_s), 0u) << interval;
        // The button is still switched on although nothing was drawn, so a second tap is needed
        // for the next round to start from off.
        ui.tap("Level grid");
    }
}

// Cancel and OK are tried with the same typed length. After Cancel the length is the one before
// the page opened, after OK it is 10; the upright grid's height of 8 survives even Cancel.
TEST_F(MapGrid, CancelBringsTheGridExtentBack)
{
    ui.tap("Level grid");
    const double length = grid().lengthX;
    ui.tap("Grids");
    ui.expectTitle("Map Grids");
    ui.type("Length east", "10");
    ui.type("Height", "8");
    ui.tap("Cancel");
    EXPECT_EQ(grid().lengthX, length);
    EXPECT_EQ(CTYBaseMainFrame::instance().findStrip<C3DCtrlBar>()->grids().verticalHeight, 8.0)
        << "only the level grid's extent is restored";

    ui.tap("Grids");
    ui.type("Length east", "10");
    ui.tap("OK");
    EXPECT_EQ(grid().lengthX, 10.0);
    ui.tap("Close");
    EXPECT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::Topo);
}

// Whole drawing puts the level grid back over the drawing of points 2 and 3 in five by five cells, whatever
// was typed: from their south-west corner, 50 m east by 100 m north, at the lower point's elevation.
TEST_F(MapGrid, WholeDrawingSetsTheGridOverTheDrawingAgain)
{
    ui.tap("Grids");
    ui.type("Corner easting", "900");
    ui.type("Length east", "10");
    ui.type("Interval north", "3");
    ui.tap("Whole drawing");
    // The cells follow from the extent: 50 / 5 = 10 east and 100 / 5 = 20 north, in place of the
    // typed 3. The elevation is 50, the lower of 50 and 52.
    const std::pair<const char*, const char*> fields[] = {
        {"Corner easting", "1000.000m"}, {"Corner northing", "5000.000m"}, {"Corner elevation", "50.000m"},
        {"Length east", "50.000m"},      {"Length north", "100.000m"},     {"Interval east", "10.000m"},
        {"Interval north", "20.000m"}};
    for (const auto& [field, value] : fields)
        EXPECT_EQ(ui.value(field), value) << field;
    ui.tap("OK");
    EXPECT_EQ(std::tuple(grid().originX, grid().originY, grid().lengthX, grid().lengthY, grid().intervalY),
              std::tuple(1000.0, 5000.0, 50.0, 100.0, 20.0));
}

// Picking leaves the settings page for a choice of point. The first OK ends that choice and comes
// back to the page with the corner filled in; only the second writes it to the document.
TEST_F(MapGrid, APickedCornerReturnsToTheSettings)
{
    ui.tap("Grids");
    ui.tap("Pick corner");
    ui.type("Point", "3");
    ui.tap("OK");
    ui.expectTitle("Map Grids");
    EXPECT_EQ(ui.value("Corner northing"), "5100.000m");
    ui.tap("OK");
    EXPECT_EQ(grid().originY, 5100.0);
}

// Look at turns the view onto the chosen point, which then shows in the middle of the map, marked.
TEST_F(MapGrid, LookAtBringsTheChosenPointToTheMiddleOfTheMap)
{
    // Fitting the whole drawing first puts point 3, its north-east corner, away from the middle,
    // so the test cannot pass without the view being moved.
    ui.run([] { CTYBaseMainFrame::instance().ZoomExtents(); });
    ui.tap("Look at");
    ui.type("Point", "3");
    ui.tap("OK");
    MapViewBase& view = MapViewBase::instance();
    const QPointF shown = *view.projection().toPixel(*MapModelBase::instance().toScene({5100, 1050, 52}));
    // The distance on screen between the point and the middle of the map, with one pixel allowed.
    EXPECT_NEAR(QLineF(shown, QRectF(view.widget()->rect()).center()).length(), 0, 1);
    EXPECT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::Control3D) << "back on the strip";
}

TEST_F(ScreenMapGrid, MapGrid)
{
    ui.tap("Level grid");
    ui.checkScreen();
    ui.tap("Grids");
    ui.checkScreen(u"settings"_s);
    ui.tap("Cancel");
}

// The button is enabled only while the two plane points differ. `reopen()` follows each change of
// them, so that the strip comes back with the new plane.
TEST_F(MapGrid, TheUprightGridStandsOnTheProjectionPlane)
{
    ui.run([] {
        TscStat& stat = TraverseCtrlBase::instance().GetTscStat();
        stat.planePointA = {5000, 1000, 50};
        stat.planePointB = {5000, 1000, 50};
    });
    reopen();
    EXPECT_FALSE(ui.isEnabled("Upright grid")) << "two points in one place span no plane";

    ui.run([] { TraverseCtrlBase::instance().GetTscStat().planePointB = {5000, 1030, 56}; });
    reopen();
    ASSERT_TRUE(ui.isEnabled("Upright grid"));
    ui.tap("Upright grid");
    ASSERT_EQ(gridItems(u"vertgrid"_s), 1u);
    // From each point up by the grid's height, so the grid climbs with the line.
    const SceneBox box = MapModelBase::instance().modelSegment().findChild(u"vertgrid"_s).bounds();
    const double height = CTYBaseMainFrame::instance().findStrip<C3DCtrlBar>()->grids().verticalHeight;
    EXPECT_NEAR(box.min.x, 1000, 1e-9);
    EXPECT_NEAR(box.max.x, 1030, 1e-9);
    // The bottom is the foot at the lower point and the top is the head at the higher one: with a
    // height of 8 the grid would reach from 50 to 56 + 8 = 64.
    EXPECT_NEAR(box.min.z, 50, 1e-9);
    EXPECT_NEAR(box.max.z, 56 + height, 1e-9);
}

// Along section looks from the station at the section between the plane's two points: the target midway
// between them and half the grid's height up, the eye over the station a tenth above it, in perspective.
TEST_F(MapGrid, AlongSectionLooksFromTheStationAtTheSection)
{
    SimulatedTotalStation instrument;
    instrument.switchCompensatorOff();
    ui.run([] { ASSERT_TRUE(T2::instance().Connect()); });
    standOrientedOnPointOne(ui, instrument, {5100, 1080, 52}, 1.5);
    ui.run([] {
        TscStat& stat = TraverseCtrlBase::instance().GetTscStat();
        stat.planePointA = {5000, 1000, 50};
        stat.planePointB = {5000, 1030, 56};
    });
    reopen();
    ui.tap("Along section");
    const double height = CTYBaseMainFrame::instance().findStrip<C3DCtrlBar>()->grids().verticalHeight;
    MapModelBase& model = MapModelBase::instance();
    // Halfway between the points is east (1000 + 1030) / 2 = 1015. The elevation is the mean of
    // the two feet plus half the height: with a height of 8, (50 + 56 + 8) / 2 = 57.
    const std::optional<ScenePoint> middle = model.toScene({5000, 1015, (50 + 56 + height) / 2});
    const std::optional<ScenePoint> station = model.toScene({5100, 1080, 52});
    ASSERT_TRUE(middle && station);
    const SceneCamera camera = MapViewBase::instance().projection().camera();
    EXPECT_EQ(camera.projection, SceneCamera::Projection::Perspective);
    EXPECT_NEAR(camera.target.x, middle->x, 1e-9);
    EXPECT_NEAR(camera.target.y, middle->y, 1e-9);
    EXPECT_NEAR(camera.target.z, middle->z, 1e-9);
    // Only the station's place in plan is used; the eye's height comes from the target and not
    // from the station's elevation of 52.
    EXPECT_NEAR(camera.position.x, station->x, 1e-9);
    EXPECT_NEAR(camera.position.y, station->y, 1e-9);
    EXPECT_NEAR(camera.position.z, middle->z + 0.1, 1e-9) << "the eye a tenth above the target";
}

// The tool is changed once without the strip, and the button must follow. Orbit is then switched
// on again, so that Close has an orbit to end.
TEST_F(MapGrid, TheOrbitButtonFollowsTheMapTool)
{
    ui.tap("Orbit");
    EXPECT_EQ(MapViewBase::instance().tool(), MapTool::Orbit);
    ui.run([] { MapViewBase::instance().setTool(MapTool::Pan); });
    EXPECT_FALSE(ui.isChecked("Orbit"));
    ui.tap("Orbit");
    ui.tap("Close");
    EXPECT_EQ(MapViewBase::instance().tool(), MapTool::Select) << "closing ends the orbit";
}
