/*
 * Drives the map strips through the running application by tapping the map and the buttons, then
 * reads back the toolbar mode, the running total, the texts shown and the stored points. The
 * set-up stores two points and zooms to them, which gives the view the extent in which a plan
 * position is turned into a pixel to tap. Tests and application share the same singletons, so the
 * effect of a tap can be read from them directly.
 */
#include "model/points/CSvPnts.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "services/ProgramSettings.h"
#include "support/app/AppTest.h"
#include "view/strips/CMapToolbar.h"

namespace {

class MapStrips : public AppTest {
protected:
    void SetUp() override
    {
        bootWithProject();
        ui.run([] {
            ProgramSettings::instance().mapToolbar = true;
            // Both points are stored before the zoom so that it takes them in; the taps of the
            // tests stay within their 100 m square. A failed ASSERT leaves just the lambda, not
            // the set-up.
            ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{5000, 1000, 50, u"2"_s, u"CP"_s}));
            ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{5100, 1100, 50, u"3"_s, u"CP"_s}));
            CTYBaseMainFrame::instance().ZoomExtents();
        });
    }

    /// Taps the map where the plan position lies.
    void tapAt(double north, double east)
    {
        MapViewBase& view = MapViewBase::instance();
        const std::optional<ScenePoint> world = MapModelBase::instance().toScene({north, east, 50});
        const std::optional<QPointF> pixel = view.projection().toPixel(*world);
        ASSERT_TRUE(pixel);
        ui.tap(*view.widget(), pixel->toPoint());
    }

    static ToolbarMode mode() { return CTYBaseMainFrame::instance().GetToolbarMode(); }
    // Dereferences the strip that is found, so a tap must have opened it first.
    static CMapToolbar& strip() { return *CTYBaseMainFrame::instance().findStrip<CMapToolbar>(); }
};

using ScreenMapStrips = MapStrips;

} // namespace

TEST_F(MapStrips, TapsOnEmptyMapAddUpARunningInverse)
{
    tapAt(5020, 1020);
    ASSERT_EQ(mode(), ToolbarMode::MapSelection);
    EXPECT_TRUE(ui.shows("N 50")) << "the position's coordinates";

    tapAt(5050, 1050);
    EXPECT_EQ(strip().totalDistance(), 0.0) << "without the inverse, a tap only moves the mark";

    ui.tap("Inverse");
    // The first leg starts at the position marked before Inverse was pressed, 5050/1050. The
    // tolerance of 0.5 below allows for taps landing on whole pixels.
    tapAt(5050, 1090); // 40 m east
    tapAt(5080, 1090); // 30 m north
    EXPECT_NEAR(strip().totalDistance(), 70.0, 0.5);
    EXPECT_TRUE(ui.shows("Direction")) << ui.texts().join(u" | ").toStdString();

    ui.tap("Inverse");
    EXPECT_EQ(strip().totalDistance(), 0.0);
    ui.tap("Close");
    EXPECT_EQ(mode(), ToolbarMode::Topo);
}

// Closing the strip clears the inverse's lines from the map, so a later opening does not count a leg from
// the last position of before: 40 m east, closed, then 30 m east from where the strip opened again.
TEST_F(MapStrips, ClosingEndsTheRunningInverse)
{
    tapAt(5020, 1020);
    ui.tap("Inverse");
    tapAt(5020, 1060);
    EXPECT_NEAR(strip().totalDistance(), 40.0, 0.5);
    ui.tap("Close");

    tapAt(5080, 1060);
    ASSERT_EQ(mode(), ToolbarMode::MapSelection);
    EXPECT_EQ(strip().totalDistance(), 0.0);
    EXPECT_FALSE(ui.shows("Total")) << ui.texts().join(u" | ").toStdString();
    // Inverse is not pressed again: closing ended the total, not the switch. A leg kept from
    // 5020/1060 to 5080/1060 would add 60 m.
    tapAt(5080, 1090);
    EXPECT_NEAR(strip().totalDistance(), 30.0, 0.5);
    ui.tap("Close");
}

TEST_F(MapStrips, ATappedPositionIsStoredAsANewPoint)
{
    tapAt(5020, 1020);
    // This tap hits stored point 2, so the coordinates are exactly the point's and not those of
    // the pixel.
    tapAt(5000, 1000);
    EXPECT_TRUE(ui.shows("N 5000.000m")) << "a tapped point gives its own coordinates";
    EXPECT_FALSE(ui.isEnabled("Store")) << "and is stored already";
    EXPECT_EQ(mode(), ToolbarMode::MapSelection) << "the point tool does not open";
    tapAt(5020, 1020);
    ui.tap("Store");
    ui.expectTitle("Store Point");
    ui.type("Point", "700");
    // The same label now belongs to the dialog, and this tap confirms the number 700.
    ui.tap("Store");
    ASSERT_TRUE(CSvPnts::instance().PointExists(u"700"_s));
    EXPECT_NEAR(CSvPnts::instance().GetPoint(u"700"_s)->north, 5020.0, 0.5);
    EXPECT_TRUE(projectFile(".raw").contains("PN700"));
    EXPECT_FALSE(ui.isEnabled("Store")) << "the stored position is not stored twice";
    tapAt(5070, 1020);
    EXPECT_TRUE(ui.isEnabled("Store")) << "another tap is another position";
    ui.tap("Close");
}

TEST_F(MapStrips, TheMapViewBarBringsTheDialogBack)
{
    bool back = false;
    ui.run([&] { CTYBaseMainFrame::instance().ShowMapViewBar([&] { back = true; }); });
    EXPECT_EQ(mode(), ToolbarMode::MapView);
    ui.tap("Back");
    EXPECT_TRUE(back);
    EXPECT_EQ(mode(), ToolbarMode::Topo);

    ui.run([] { CTYBaseMainFrame::instance().ShowMapViewBar({}); });
    ui.tap("Back");
    EXPECT_EQ(mode(), ToolbarMode::Topo) << "nobody waits, and nothing fails";
}

// The alias gives this test a suite name of its own on the same fixture. The strip shows one leg,
// 30 m north and 70 m east or about 76 m, when the first screen is checked.
TEST_F(ScreenMapStrips, MapToolbar)
{
    tapAt(5020, 1020);
    ui.tap("Inverse");
    tapAt(5050, 1090);
    ui.checkScreen();
    ui.tap("Close");
    ui.run([] { CTYBaseMainFrame::instance().ShowMapViewBar({}); });
    ui.checkScreen(u"viewbar"_s);
    ui.tap("Back");
}
