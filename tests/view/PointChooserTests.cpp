/*
 * Opens the point chooser with different choices and checks what its callbacks receive. A point is
 * given by typing its name, tapping the map, picking it from the list or keying in a new one; it
 * is handed back on OK, or at once if the box for that is ticked, and Cancel hands done an empty
 * name. The callbacks write into locals of the test, so each test ends its choices before it
 * returns.
 */
#include "model/points/CSvPnts.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapViewBase.h"
#include "support/app/AppTest.h"

namespace {

class PointChooser : public AppTest {
protected:
    void SetUp() override
    {
        bootWithProject();
        ui.run([] {
            ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{5000, 1000, 50, u"2"_s, u"CP"_s}));
            ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{5010, 1010, 51, u"3"_s, u"EP"_s}));
        });
    }

    // The choice is copied into the lambda, but its callbacks still refer to the caller's
    // variables, which must outlive the choice.
    void choose(PointChoice choice)
    {
        ui.run([choice] { CTYBaseMainFrame::instance().ShowSelectPointToolbar(choice); });
    }

    // Hands the pick straight to the main frame without a pixel, so the test itself decides
    // whether it comes from a drawing.
    static void tapOnMap(const MapPick& pick) { CTYBaseMainFrame::instance().NotifyPick(pick); }
};

using ScreenPointChooser = PointChooser;

} // namespace

TEST_F(PointChooser, ATypedNameShowsThePointAndOKDeliversIt)
{
    std::optional<QString> chosen = u"none yet"_s;
    choose({.prompt = u"Choose the backsight"_s,
            .done = [&](const std::optional<QString>& name) { chosen = name; }});
    EXPECT_FALSE(ui.isEnabled("OK"));
    ui.type("Point", "3");
    EXPECT_TRUE(ui.shows("5010.000"));
    EXPECT_TRUE(ui.shows("EP"));
    ui.tap("OK");
    EXPECT_EQ(chosen, "3");

    choose({.proposed = u"2"_s, .done = [&](const std::optional<QString>& name) { chosen = name; }});
    EXPECT_TRUE(ui.isEnabled("OK")) << "a proposed point is chosen at once";
    ui.tap("Cancel");
    // The variable still held 3 from the first choice, so an empty value proves that Cancel called
    // done and did not merely close the strip.
    EXPECT_EQ(chosen, std::nullopt);
}

// The keypad's Enter on the chooser's OK takes the point also while the map is being panned or zoomed; the
// arrows still move the map.
TEST_F(PointChooser, EnterOnOKTakesThePointWhileAViewToolIsOn)
{
    for (const char* tool : {"Pan", "Zoom"}) {
        std::optional<QString> chosen;
        choose({.proposed = u"2"_s, .done = [&](const std::optional<QString>& name) { chosen = name; }});
        ui.tap(tool);
        // The pixel of the scene's origin serves as a probe: if the map moves, so does this pixel,
        // whether or not it lies in view.
        const QPointF before = *MapViewBase::instance().projection().toPixel({0, 0, 0});
        // With the focus on OK both keys arrive there first; Left must still reach the map, and
        // Return must press the button.
        ui.run([this] { ui.control("OK").setFocus(); });
        ui.press(Qt::Key_Left);
        EXPECT_NE(*MapViewBase::instance().projection().toPixel({0, 0, 0}), before) << tool;
        ui.press(Qt::Key_Return);
        EXPECT_EQ(chosen, "2") << tool;
        EXPECT_NE(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::PointChooser) << tool;
        // The tool's button is tapped a second time to end the tool, so that the next round does
        // not start with it on.
        ui.tap(tool);
    }
}

// Taps the same drawing point under two choices. With doneWithPoint the coordinates are enough and
// go back directly; with done a name is needed, which a drawing point lacks, so the chooser first
// offers to store it.
TEST_F(PointChooser, ATappedDrawingPointIsStoredOnlyWhenTheToolWantsAProjectPoint)
{
    std::optional<Pnt> taken;
    choose({.offerStore = false, .doneWithPoint = [&](const std::optional<Pnt>& point) { taken = point; }});
    ui.setChecked("Take a tapped point at once", true);
    ui.run([] { tapOnMap({.point = Pnt{5418000.456, 652000.123, 0}, .fromDrawing = true}); });
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->north, 5418000.456);
    // 4 follows the stored names 2 and 3, so a point stored unasked would be expected there.
    EXPECT_FALSE(CSvPnts::instance().PointExists("4")) << "nothing was stored";

    std::optional<QString> stored;
    choose({.done = [&](const std::optional<QString>& name) { stored = name; }});
    ui.run([] { tapOnMap({.point = Pnt{5418000.456, 652000.123, 0}, .fromDrawing = true}); });
    ui.answer("belongs to a drawing", "Yes");
    ui.expectTitle("Store Point");
    ui.tap("Cancel");
    EXPECT_FALSE(ui.isEnabled("OK")) << "the store was cancelled, so no point is chosen";
    ui.tap("Cancel");
}

TEST_F(PointChooser, AMapDimmedByAToolShowsInFullWhileAPointIsChosen)
{
    const auto dimmed = [] { return MapViewBase::instance().isDrawingDimmed(); };
    // False dims the drawing and true shows it in full.
    ui.run([] { CTYBaseMainFrame::instance().SetViewMode(false); });
    ASSERT_TRUE(dimmed());
    std::optional<QString> chosen;
    choose({.done = [&](const std::optional<QString>& name) { chosen = name; }});
    EXPECT_FALSE(dimmed()) << "every point shows with its name while one is chosen";
    ui.type("Point", "2");
    ui.tap("OK");
    EXPECT_EQ(chosen, "2");
    EXPECT_TRUE(dimmed()) << "the tool's dimmed map comes back";

    choose({.done = [&](const std::optional<QString>& name) { chosen = name; }});
    ui.tap("Cancel");
    EXPECT_TRUE(dimmed());

    // Repeated from the full map, because a chooser that dimmed the map on every close would pass
    // the checks above.
    ui.run([] { CTYBaseMainFrame::instance().SetViewMode(true); });
    choose({.done = [&](const std::optional<QString>& name) { chosen = name; }});
    ui.tap("Cancel");
    EXPECT_FALSE(dimmed()) << "a map in full stays so";
}

// No callback is set, as only the look is checked, so Cancel has to work without one.
TEST_F(ScreenPointChooser, PointChooser)
{
    choose({.prompt = u"Choose a point"_s, .proposed = u"2"_s});
    ui.checkScreen();
    ui.tap("Cancel");
}

// The chooser's list and its key-in both choose the point they give; with "take at once" it is handed back.
TEST_F(PointChooser, TheListAndANewPointChooseThatPoint)
{
    std::optional<QString> chosen;
    choose({.done = [&](const std::optional<QString>& name) { chosen = name; }});
    ui.tap("List");
    ui.expectTitle("Point Database");
    ui.tap("3");
    ui.tap("Select");
    EXPECT_TRUE(ui.shows("5010.000"));
    EXPECT_EQ(chosen, std::nullopt) << "without take at once the user still confirms";
    ui.tap("OK");
    EXPECT_EQ(chosen, "3");

    choose({.done = [&](const std::optional<QString>& name) { chosen = name; }});
    // Ticked before the new point is keyed in, so that Store alone delivers it and no OK follows.
    ui.setChecked("Take a tapped point at once", true);
    ui.tap("New");
    ui.expectTitle("Store Point");
    ui.type("Point", "40");
    ui.type("Northing", "5200");
    ui.type("Easting", "1300");
    ui.tap("Store");
    EXPECT_EQ(chosen, "40");
    // Guards the next line, which uses the point found without checking it.
    ASSERT_TRUE(CSvPnts::instance().PointExists("40"));
    EXPECT_EQ(CSvPnts::instance().GetPoint(u"40"_s)->east, 1300);
    EXPECT_TRUE(projectFile(".raw").contains("PN40"));
    EXPECT_NE(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::PointChooser);
}
