/*
 * Drives the parcel strip, the parcel list and the parcels drawn on the map as a user would, and
 * checks the points, figures and toolbar mode that result. SetUp puts one group of two lots into
 * the document and draws it, and the tests reach that lot by the strip directly, by the list or by
 * a tap on the map. Document, point store, figures and main frame are shared singletons, so direct
 * changes to them are handed to ui.run. Answers have to be given in the order in which the
 * questions come up.
 */
#include "model/points/CSvPnts.h"
#include "model/project/ProjectModel.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/FiguresBase.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "support/TempHome.h"
#include "support/XmlText.h"
#include "support/app/AppTest.h"
#include "ui/controls/CGridCtrl.h"
#include "view/background/BackgroundLayers.h"
#include "view/strips/CParcelTool.h"
#include "view/strips/CParcelsDlg.h"

namespace {

// A square lot of 20 m whose sides share their corners, and an empty second lot.
constexpr const char* kParcels = R"(<Parcels name="Block A">
  <Parcel name="Lot 1" desc="Corner lot" owner="J. Smith"><CoordGeom>
    <Line><Start>5000 1000</Start><End>5000 1020</End></Line>
    <Line><Start>5000 1020</Start><End>5020 1020</End></Line>
    <Line><Start>5020 1020</Start><End>5020 1000</End></Line>
    <Line><Start>5020 1000</Start><End>5000 1000</End></Line>
  </CoordGeom></Parcel>
  <Parcel name="Lot 2"/>
</Parcels>)";

class Parcels : public AppTest {
protected:
    void SetUp() override
    {
        bootWithProject();
        ui.run([] {
            // Has to be a reference: the group must land in the live document, not in a copy.
            LXDocTY& document = ProjectModel::instance().document;
            ParcelsTY group;
            group.read(parseXml(kParcels));
            document.parcelGroups.emplace(u"Block A"_s, std::move(group));
            // Drawn last, once the group is in the document, so that the map holds the lot.
            document.draw();
        });
    }

    // Goes straight to one lot of Block A, past map and list. The ASSERT returns from the lambda
    // only: it keeps Begin from a null tool, but the calling test goes on.
    void openTool(const char* parcel)
    {
        ui.run([parcel] {
            auto* tool = CTYBaseMainFrame::instance().openStrip<CParcelTool>(ToolbarMode::Parcels);
            ASSERT_TRUE(tool);
            tool->Begin(u"Block A"_s, QString::fromUtf8(parcel));
        });
    }

    // Counts the whole project's points, so a test expecting 4 relies on a project that starts
    // without points.
    static int points() { return CSvPnts::instance().GetPointCount(); }
    static std::size_t figures() { return FiguresBase::instance().figures().size(); }
};

using ScreenParcels = Parcels;

} // namespace

// The four sides of Lot 1 have eight ends but only four different corners, so 4 points are
// expected, not 8. The second store asks for the joined outline and must reuse those points, which
// keeps the count at 4.
TEST_F(Parcels, TheToolStoresEachCornerOnceAndJoinsThemOnlyWhenAsked)
{
    openTool("Lot 1");
    EXPECT_TRUE(ui.shows("Parcel Corner lot, owner J. Smith"));
    ui.tap("Store");
    ui.answer("corners as points only", "Yes");
    EXPECT_EQ(points(), 4) << "a corner shared by two sides is one point";
    EXPECT_EQ(figures(), 0u);

    ui.tap("Store");
    ui.answer("corners as points only", "No");
    // Comes up in the second run only, because the first one has already stored points at these
    // corners.
    ui.answer("already stored", "Yes"); // use the points stored before
    EXPECT_EQ(points(), 4);
    // Must end the test on failure, since front() below needs a figure to be there.
    ASSERT_EQ(figures(), 1u);
    const FigInfo& ring = *FiguresBase::instance().figures().front();
    EXPECT_EQ(ring.nodes.size(), 5u) << "closed: the last node repeats the first";
    // Equal names show that the ring ends on the very point it began with, not on a second one in
    // the same place.
    EXPECT_EQ(ring.nodes.front().point.name, ring.nodes.back().point.name);
    ui.tap("Close");
    EXPECT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::Topo);
}

// With the group expanded, row 0 is Block A, row 1 is Lot 1 and row 2 is Lot 2. Column 1 selects a
// lot or folds the group, while column 0 of a lot sets or removes its mark.
TEST_F(Parcels, TheListIsBuiltAfreshAndMarksOneParcel)
{
    ui.run([] { CTYBaseApp::instance().RunTool(Tool::Parcels); });
    ui.expectTitle("Parcels");
    EXPECT_TRUE(ui.shows("Lot 2")) << "the only group opens expanded";
    EXPECT_FALSE(ui.isEnabled("Store"));
    // Emits the grid's signal itself, so no pixel position is needed. The lambda holds row and
    // column by reference and must have run before tapCell returns.
    const auto tapCell = [this](int row, int column) {
        ui.run([&] { emit ui.grid().cellTapped(row, column); });
    };
    tapCell(2, 1);
    EXPECT_FALSE(ui.isEnabled("Store")) << "Lot 2 has no boundary to store";
    tapCell(1, 1);
    EXPECT_TRUE(ui.isEnabled("Store")) << "Lot 1 is selected";
    ui.tap("Store");
    ui.answer("corners as points only", "Yes");
    EXPECT_EQ(points(), 4) << "the list stores the selected parcel's corners as the tool does";
    ui.expectTitle("Parcels");
    // Needs the list to be the current screen, as the cast to a reference throws on any other. The
    // name is empty when no parcel is marked.
    const auto marked = [this] { return dynamic_cast<CParcelsDlg&>(ui.screen()).markedParcel().second; };
    tapCell(1, 0);
    EXPECT_EQ(marked(), "Lot 1");
    tapCell(2, 0);
    EXPECT_EQ(marked(), "Lot 2") << "the mark moves";
    tapCell(2, 0);
    EXPECT_EQ(marked(), "") << "and a second tap takes it off";
    tapCell(0, 1);
    EXPECT_FALSE(ui.shows("Lot 2")) << "collapsed";
    ui.tap("Close");

    // Cleared while the list is closed, so rows kept from the last opening would show up in the
    // next one.
    ui.run([] { ProjectModel::instance().document.parcelGroups.clear(); });
    ui.run([] { CTYBaseApp::instance().RunTool(Tool::Parcels); });
    EXPECT_FALSE(ui.shows("Block A")) << "the parcels deleted meanwhile are not listed";
    ui.tap("Close");
}

TEST_F(Parcels, AGroupPutAwayStaysAwayWhenTheMapIsDrawnAgain)
{
    // Finds the group's node anew on each call, because a draw in between may rebuild the nodes.
    const auto hidden = [] {
        return ProjectModel::instance()
            .document.segment(LXDocTY::Layer::Parcels)
            .findChild(u"Block A"_s)
            .isHidden();
    };
    ui.run([] { CTYBaseApp::instance().RunTool(Tool::Parcels); });
    // Column 0 of the group's own row shows or hides the whole group, unlike the same column on a
    // lot.
    ui.run([this] { emit ui.grid().cellTapped(0, 0); });
    EXPECT_TRUE(hidden());
    ui.tap("Close");
    // As saving a road does, the whole document is drawn again.
    ui.run([] { ProjectModel::instance().document.draw(); });
    EXPECT_TRUE(hidden()) << "the group is still put away";

    ui.run([] { CTYBaseApp::instance().RunTool(Tool::Parcels); });
    // The list has been opened anew and must know that the group is hidden; if it took the group
    // as shown, this first tap would hide it again.
    ui.run([this] { emit ui.grid().cellTapped(0, 0); });
    EXPECT_FALSE(hidden()) << "one tap brings it back";
    ui.tap("Close");
}

// The alias keeps the fixture and its setup but gives the screen check a suite name of its own,
// which a test filter can select.
TEST_F(ScreenParcels, Parcels)
{
    openTool("Lot 1");
    ui.checkScreen();
    ui.tap("List");
    ui.checkScreen(u"list"_s);
    ui.tap("Close");
}

TEST_F(Parcels, ATapOnAParcelOpensItsTool)
{
    // Comes before the pixel is worked out, since zooming changes where the lot lies on the
    // widget.
    ui.run([] { CTYBaseMainFrame::instance().ZoomExtents(); });
    MapViewBase& view = MapViewBase::instance();
    // 5000 1010 is the middle of the side from 5000 1000 to 5000 1020, so the tap hits a line and
    // no corner.
    const std::optional<QPointF> pixel =
        view.projection().toPixel(*MapModelBase::instance().toScene({5000, 1010, 0}));
    ASSERT_TRUE(pixel);
    ui.tap(*view.widget(), pixel->toPoint());
    EXPECT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::Parcels);
    EXPECT_TRUE(ui.shows("Parcel Corner lot"));
    ui.tap("Stake");
    EXPECT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::Topo) << "the strip gives way";
    // Staking asks for an instrument first; with none connected it says so, and nothing is staked.
    ui.expectTitle("No Instrument");
    ui.tap("OK");
}

TEST_F(Parcels, ABackgroundFilesParcelIsShownAndStoredFromItsOwnFile)
{
    // The same group and parcel names as the project's lot, 1000 m further north, with its own texts.
    const QString file = TempHome::write(projectFolder() + u"neighbour.xml"_s,
                                         R"(<?xml version="1.0"?><LandXML><Parcels name="Block A">
  <Parcel name="Lot 1" desc="Back lot" owner="K. Jones"><CoordGeom>
    <Line><Start>6000 1000</Start><End>6000 1020</End></Line>
    <Line><Start>6000 1020</Start><End>6020 1020</End></Line>
    <Line><Start>6020 1020</Start><End>6020 1000</End></Line>
    <Line><Start>6020 1000</Start><End>6000 1000</End></Line>
  </CoordGeom></Parcel></Parcels></LandXML>)");
    ui.run([&] { ASSERT_TRUE(succeeded(BackgroundLayers::instance().addLandXml(file))); });
    // Zoomed after the file is added, so that the view takes in the lot at 6000 as well.
    ui.run([] { CTYBaseMainFrame::instance().ZoomExtents(); });
    MapViewBase& view = MapViewBase::instance();
    const std::optional<QPointF> pixel =
        view.projection().toPixel(*MapModelBase::instance().toScene({6000, 1010, 0}));
    ASSERT_TRUE(pixel);
    ui.tap(*view.widget(), pixel->toPoint());
    ASSERT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::Parcels);
    EXPECT_TRUE(ui.shows("Parcel Back lot, owner K. Jones"));
    EXPECT_TRUE(ui.isEnabled("Stake"));
    ui.tap("Store");
    ui.answer("corners as points only", "Yes");
    // Without this check the loop below would also pass on an empty point store.
    ASSERT_EQ(points(), 4);
    for (const CgPoint* point : CSvPnts::instance().points())
        EXPECT_GE(point->getPnt().north, 6000.0) << "a corner of the background lot, not of the project's";
    ui.tap("List");
    EXPECT_FALSE(ui.shows("Lot 2")) << "the list is the file's, not the project's";
    EXPECT_TRUE(ui.isEnabled("Store")) << "with its only lot selected";
    ui.tap("Close");
}
