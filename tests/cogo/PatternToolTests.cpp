#include "cogo/pattern/CPatternToolbar.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapModelBase.h"
#include "support/Near.h"
#include "support/TempHome.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/units/CSurveyUtility.h"

#include <QFile>

namespace {

class PatternTool : public AppTest {
protected:
    void openPattern()
    {
        bootWithProject(u"Site"_s);
        ASSERT_TRUE(
            CSvPnts::instance().StorePoint(Pnt{.north = 100, .east = 200, .elev = 7, .name = u"1"_s}));
        QFile file(projectFolder() + u"footing.pattern"_s);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("Point pattern version=1\n1,0\n0 1\nbroken\n");
        file.close();
        menu({u"Survey Tools"_s, u"Point Patterns"_s});
        ui.tap(u"Open"_s);
        openProjectFile(ui, u"Site"_s, u"footing.pattern"_s);
    }

    static const CgPoint* point(const QString& name) { return CSvPnts::instance().GetPoint(name); }
};

TEST_F(PatternTool, PlacesTheOffsetsTurnedAboutTheBasePoint)
{
    openPattern();
    ASSERT_EQ(CTYBaseMainFrame::instance().findStrip<CPatternToolbar>()->offsets().size(), 2U);
    ui.type(u"Base point"_s, u"1\n"_s);
    ui.type(u"Rotation"_s, u"90\n"_s);
    ui.tap(u"Create points"_s);
    ui.answer(u"2 points were created, 2 to 3"_s);
    // Turned 90 degrees: X 1 lies 1 south of the base, Y 1 one east; both at its elevation.
    ASSERT_TRUE(point(u"2"_s) && point(u"3"_s));
    EXPECT_THAT(point(u"2"_s)->coords(), IsAt(99, 200));
    EXPECT_THAT(point(u"3"_s)->coords(), IsAt(100, 201));
    EXPECT_EQ(point(u"3"_s)->elev, 7);
    EXPECT_EQ(point(u"3"_s)->role, SurveyRole::Entered);
    ui.tap(u"Close"_s);
}

TEST_F(PatternTool, ThePreviewFollowsTheRotationAsItIsTyped)
{
    openPattern();
    ui.type(u"Base point"_s, u"1\n"_s);
    const auto previewFrom = [] {
        MapModelBase& model = MapModelBase::instance();
        const SceneBox box = model.workArea().findChild(u"sketch"_s).findChild(u"patterntoolbar"_s).bounds();
        const ScenePoint corner = *model.toScene({100, 200, 7});
        return std::pair{box.min.x - corner.x, box.min.y - corner.y};
    };
    // Unturned, X 1 lies 1 east of the base and Y 1 one north: the preview begins at the base.
    EXPECT_THAT(previewFrom().first, testing::DoubleNear(0, 1e-9));
    EXPECT_THAT(previewFrom().second, testing::DoubleNear(0, 1e-9));
    // Typing 90, not yet entered, turns X 1 one south of the base.
    ui.type(u"Rotation"_s, u"90"_s);
    EXPECT_THAT(previewFrom().first, testing::DoubleNear(0, 1e-9));
    EXPECT_THAT(previewFrom().second, testing::DoubleNear(-1, 1e-9));
    ui.tap(u"Close"_s);
}

TEST_F(PatternTool, SouthAzimuthsTurnTheRotationOnce)
{
    openPattern();
    GetUtility().project.direction = DirectionFormat::SouthAzimuth;
    // The base point tapped on the map.
    ui.run([] { CTYBaseMainFrame::instance().ZoomExtents(); });
    ui.tap(ui.control(u"Base point"_s));
    tapPointOnMap(u"1"_s);
    EXPECT_EQ(ui.value(u"Base point"_s), u"1"_s);
    // 270 from south is 90 from north.
    ui.type(u"Rotation"_s, u"270\n"_s);
    ui.tap(u"Create points"_s);
    ui.answer(u"2 points were created, 2 to 3"_s);
    EXPECT_THAT(point(u"2"_s)->coords(), IsAt(99, 200));
}

// The editor changes the offsets of the strip's file: X of the first to 2, a new offset (3, 4) typed into the
// empty row, an X alone that is not written, the second row deleted; saved as a new file, which Close then
// leaves without asking. Unsaved, Close asks first.
TEST_F(PatternTool, TheEditorChangesDeletesAndSavesOffsets)
{
    openPattern();
    ui.tap(u"Edit"_s);
    ui.expectTitle(u"Point Pattern"_s);
    CGridCtrl& grid = ui.grid();
    ASSERT_EQ(grid.GetRowCount(), 3) << "two offsets and the empty row";
    const auto edit = [&](int row, int column, const QString& text) {
        ui.tap(*grid.viewport(), grid.visualRect(grid.model()->index(row, column)).center());
        ui.type(text + u'\n');
    };
    edit(0, 0, u"2"_s);
    edit(2, 0, u"3"_s);
    edit(2, 1, u"4"_s);
    edit(3, 0, u"9"_s);
    ASSERT_EQ(grid.GetRowCount(), 5);
    EXPECT_EQ(grid.GetItemText(0, 0), GetUtility().FormatLength(2));
    EXPECT_EQ(grid.GetItemText(2, 1), GetUtility().FormatLength(4));
    ui.tap(*grid.viewport(), grid.visualRect(grid.model()->index(1, 0)).center());
    ui.press(Qt::Key_Escape);
    ui.tap(u"Delete row"_s);
    EXPECT_EQ(grid.GetRowCount(), 4);

    ui.tap(u"Cancel"_s);
    ui.answer(u"not saved"_s, u"No"_s);
    ui.expectTitle(u"Point Pattern"_s);
    ui.tap(u"Save As"_s);
    ui.type(u"File name"_s, u"edited"_s);
    ui.tap(u"Save"_s);
    EXPECT_EQ(TempHome::read(projectFolder() + u"edited.pattern"_s),
              "Point pattern version=1\n2.000,0.000\n3.000,4.000\n");
    // Open reads the first file again: its two offsets and the empty row.
    ui.tap(u"Open"_s);
    openProjectFile(ui, u"Site"_s, u"footing.pattern"_s);
    EXPECT_EQ(grid.GetRowCount(), 3);
    EXPECT_EQ(grid.GetItemText(0, 0), GetUtility().FormatLength(1));
    ui.tap(u"Cancel"_s);
    EXPECT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::Patterns);
}

using ScreenPattern = PatternTool;

TEST_F(ScreenPattern, StripAndEditor)
{
    openPattern();
    ui.type(u"Base point"_s, u"1\n"_s);
    ui.checkScreen(u"strip"_s);
    ui.tap(u"Edit"_s);
    ui.checkScreen(u"editor"_s);
}

} // namespace
