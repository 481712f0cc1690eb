/*
 * Drives the surface dialogs as a user would, from building a surface out of the project's points
 * to volumes, settings, export, import and the choice of the surface to stake. Most tests start
 * from a small pyramid whose triangle count and volumes can be worked out by hand. Taps go through
 * the manager's tree or the dialogs, and the results are read back from ProjectSurfaces, which
 * holds the surfaces and the current one. The surface settings are shared too, so tests that
 * change them assign the defaults again at the end.
 */
#include "app/settings/CSettingsDlg.h"
#include "cogo/surfaces/CSurfaceMgrDlg.h"
#include "cogo/surfaces/CSurfaceSelectDlg.h"
#include "cogo/surfaces/CSurfaceSettingDlg.h"
#include "cogo/surfaces/CSurfaceToolbar.h"
#include "cogo/surfaces/CSurfaceVolumeDlg.h"
#include "cogo/surfaces/SurfaceTools.h"
#include "model/points/CSvPnts.h"
#include "model/surfaces/ProjectSurfaces.h"
#include "model/surfaces/SurfaceModel.h"
#include "platform/base/Strings.h"
#include "platform/terrain/TkbFile.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapPick.h"
#include "services/ProgramSettings.h"
#include "support/TempHome.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"

#include <QComboBox>
#include <QTreeWidget>

namespace {

class SurfaceTool : public AppTest {
protected:
    /// A project with the points of a pyramid: base 10 x 10 at elevation 0, apex at 3.
    void bootWithPyramid()
    {
        // The points are named 1 to 5 in the order of the table, so the apex is point 5; the test
        // that imports a file twice stores that name again to raise it.
        bootWithProject(u"Site"_s);
        const double corners[][3] = {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}, {5, 5, 3}};
        int name = 1;
        for (const auto& c : corners)
            ASSERT_TRUE(CSvPnts::instance().StorePoint(
                Pnt{.north = c[0], .east = c[1], .elev = c[2], .name = QString::number(name++)}));
    }

    CSurfaceMgrDlg& openManager()
    {
        menu({u"Data Management"_s, u"Surfaces"_s});
        ui.expectTitle(u"Surfaces"_s);
        return SurfaceTools::instance().manager();
    }

    // An imported surface can bear the same name as the project's own, so the parent item tells
    // them apart. Without a parent the first match is taken. A missing item is recorded as a
    // failure, but the first top-level item is still returned, so the caller has something to tap
    // and the test runs on.
    QTreeWidgetItem* item(const QString& text, QTreeWidgetItem* under = nullptr)
    {
        QTreeWidget& tree = SurfaceTools::instance().manager().tree();
        const QList<QTreeWidgetItem*> found = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        for (QTreeWidgetItem* candidate : found)
            if (!under || candidate->parent() == under)
                return candidate;
        ADD_FAILURE() << "no tree item " << text.toStdString();
        return tree.topLevelItem(0);
    }

    /// A finger on the item's icon, or on its text.
    void tapItem(QTreeWidgetItem* item, bool onIcon = true)
    {
        QTreeWidget& tree = SurfaceTools::instance().manager().tree();
        // Scrolling comes first, because the item's rectangle is given in viewport coordinates and
        // moves with the scroll position.
        tree.scrollToItem(item);
        const QRect rect = tree.visualItemRect(item);
        // The icon acts as a switch while the text only selects, so the two taps must land apart:
        // in the middle of the icon's width, or 4 pixels inside the right end.
        const int x = onIcon ? rect.left() + tree.iconSize().width() / 2 : rect.right() - 4;
        ui.tap(*tree.viewport(), QPoint(x, rect.center().y()));
    }

    SurfaceTY& pointDatabase() { return ProjectSurfaces::instance().pointDatabase(); }
};

TEST_F(SurfaceTool, SwitchesBuildTheSurfaceAndOnlyTheirIconsAct)
{
    bootWithPyramid();
    openManager();
    QTreeWidgetItem* surface = item(u"Point Database"_s);
    tapItem(surface, false); // the name only selects
    EXPECT_EQ(pointDatabase().display, 0);
    EXPECT_FALSE(ui.isEnabled(u"Remove"_s));

    tapItem(item(u"Contours"_s, surface));
    EXPECT_EQ(pointDatabase().display, SurfaceDisplay::Contours);
    EXPECT_TRUE(pointDatabase().built);
    // One switch is enough to build the surface but does not make it the current one; the tap
    // below that turns all switches on does.
    EXPECT_EQ(ProjectSurfaces::instance().GetSurface(), nullptr);

    tapItem(surface); // one switch on: all go off
    EXPECT_EQ(pointDatabase().display, 0);
    EXPECT_FALSE(pointDatabase().built);
    tapItem(surface); // none on: all come on, and it is the current surface
    EXPECT_EQ(pointDatabase().display, SurfaceDisplay::All);
    EXPECT_EQ(ProjectSurfaces::instance().GetSurface(), &pointDatabase());
    EXPECT_TRUE(pointDatabase().segment().findChild(u"contours"_s));

    tapItem(item(u"User Surfaces"_s));
    EXPECT_FALSE(ui.isEnabled(u"Remove"_s)); // the project's own set stays

    ui.doubleTap(u"Point Database"_s);
    ui.expectTitle(u"Surface Statistics"_s);
    // The apex lies inside the square base, so the triangulation joins it to the four sides: 4
    // triangles.
    ui.expectText(u"Triangles: 4"_s);
    ui.tap(u"Close"_s);

    // Settings from the manager build the surfaces again: each face has a base side of 10, so sides limited
    // to 8 leave no triangle, and the surveyor is told.
    ui.tap(u"Settings"_s);
    ui.setChecked(u"Limit triangle sides"_s, true);
    ui.type(u"Maximum side"_s, u"8"_s);
    ui.tap(u"OK"_s);
    ui.answer(u"every triangle is longer than the maximum side"_s);
    ui.expectTitle(u"Surfaces"_s);
    // The settings outlive the dialog, so the limit of 8 is taken out again; left in, it would
    // keep a later pyramid from having triangles.
    surfaceModelSettings() = {};
}

TEST_F(SurfaceTool, TooFewPointsAreReportedAndTheSurfaceGrowsFromThem)
{
    bootWithProject();
    openManager();
    tapItem(item(u"Point Database"_s));
    ui.answer(u"fewer than three points"_s);
    int name = 1;
    for (const auto& [n, e] : {std::pair{0.0, 0.0}, {0.0, 10.0}, {10.0, 0.0}})
        ASSERT_TRUE(CSvPnts::instance().StorePoint(
            Pnt{.north = n, .east = e, .elev = 1.0, .name = QString::number(name++)}));
    // The test does not ask for a rebuild. The surface stayed switched on after the message, and
    // the three points stored since then give its one triangle.
    EXPECT_EQ(pointDatabase().tin()->mesh().faces.size(), 1u);
}

TEST_F(SurfaceTool, VolumeAgainstALevelAndInsideAPickedArea)
{
    bootWithPyramid();
    openManager();
    ui.tap(u"Volume"_s);
    // No surface is built yet, so the list has nothing to select and there is nothing to compute.
    EXPECT_FALSE(ui.isEnabled(u"Compute"_s));
    const auto* surfaces = qobject_cast<QComboBox*>(&ui.control(u"Surface"_s));
    ASSERT_TRUE(surfaces);
    EXPECT_EQ(surfaces->currentIndex(), -1);
    EXPECT_EQ(surfaces->placeholderText(), u"Switch one on in Surfaces"_s) << "says where to build one";
    ui.tap(u"Cancel"_s);
    ui.closeAll();

    // A switch is set before the update, as the manager does not keep a surface built with its
    // switches off.
    pointDatabase().display = SurfaceDisplay::Faces;
    ASSERT_TRUE(pointDatabase().UpdateSurface(false));
    openManager();
    ui.tap(u"Volume"_s);
    ui.expectTitle(u"Volume"_s);
    EXPECT_FALSE(ui.isEnabled(u"Compare with"_s)); // one surface only: against a level

    // The pyramid holds 10 x 10 x 3 / 3 = 100 m³. The part above 1.5 is half as high and half as
    // wide, so an eighth: 12.5. Below the level lie 150 m³ over the base, of which the pyramid
    // fills 100 - 12.5 = 87.5, leaving 62.5 to fill.
    ui.type(u"Elevation"_s, u"1.5"_s);
    ui.tap(u"Compute"_s);
    ui.expectText(u"Cut (above): 12.5 m³"_s);
    ui.expectText(u"Fill (below): 62.5 m³"_s);
    ui.expectText(u"Compared with the elevation: 1.500"_s);
    ui.tap(u"Close"_s);

    // The area is asked for but no corner has been picked, so Compute must refuse rather than fall
    // back to the whole surface.
    ui.setChecked(u"Inside an area only"_s, true);
    ui.tap(u"Compute"_s);
    ui.answer(u"at least three corners"_s);

    // The left half of the base, picked as a figure: a third of the pyramid's volume above 1.5 is there.
    ui.tap(u"Define Volume Area"_s);
    // The dialog steps aside while the area is picked on the map; Done brings it back.
    CSurfaceVolumeDlg& volume = SurfaceTools::instance().volumeDialog();
    EXPECT_FALSE(volume.isVisible());
    MapPick pick{.kind = MapPick::Kind::FigureNode, .figure = 1};
    for (const auto& [n, e] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 5.0}, {0.0, 5.0}})
        pick.nodes.push_back({.point = Pnt{.north = n, .east = e, .elev = 0.0}});
    // A fifth node that stands for an arc: it is reported and left out, so the boundary keeps the
    // four straight corners.
    pick.nodes.push_back(
        {.point = Pnt{.north = 5, .east = 2, .elev = 0}, .type = FigureSegmentType::ArcThroughPoint});
    ui.run([&] { CTYBaseMainFrame::instance().NotifyPick(pick); });
    ui.answer(u"holds an arc"_s);
    EXPECT_EQ(volume.boundary().size(), 4u);
    ui.tap(u"Done"_s);
    ui.expectTitle(u"Volume"_s);
    ui.tap(u"Compute"_s);
    ui.expectText(u"Cut (above): 6.2 m³"_s);
    ui.expectText(u"Plan area: 50.000m²"_s);
    ui.tap(u"Close"_s);

    // An area beside the surface gives a message, not a volume of nothing.
    ui.tap(u"Define Volume Area"_s);
    // The new pick must replace the earlier corners. Were the left half still part of the area, it
    // would overlap the surface and the message below would not come.
    pick.nodes.clear();
    for (const auto& [n, e] : {std::pair{50.0, 50.0}, {60.0, 50.0}, {60.0, 60.0}})
        pick.nodes.push_back({.point = Pnt{.north = n, .east = e, .elev = 0.0}});
    ui.run([&] { CTYBaseMainFrame::instance().NotifyPick(pick); });
    ui.tap(u"Done"_s);
    ui.tap(u"Compute"_s);
    ui.answer(u"do not overlap"_s);
    EXPECT_NE(ui.title(), u"Surface Statistics"_s);
    ui.tap(u"Cancel"_s);
    ui.expectTitle(u"Surfaces"_s);
}

TEST_F(SurfaceTool, SettingsRefuseABadIntervalAndSwitchTheSideLimitOff)
{
    bootWithPyramid();
    // A limit above 0 shows as a ticked box; unticking it and pressing OK below stores 0, which
    // stands for no limit.
    surfaceModelSettings().maxSide = 25.0;
    CSurfaceSettingDlg dialog;
    ui.open(dialog);
    EXPECT_TRUE(ui.isChecked(u"Limit triangle sides"_s));
    ui.type(u"Contour interval"_s, u"0"_s);
    ui.tap(u"OK"_s);
    ui.answer(u"at least 0.001m"_s);
    // The refused OK has written nothing: the interval is still the default of 2.
    EXPECT_EQ(surfaceModelSettings().contourInterval, 2.0);
    ui.closeAll();

    CSurfaceSettingDlg again;
    ui.open(again);
    ui.type(u"Contour interval"_s, u"0.5"_s);
    ui.setChecked(u"Limit triangle sides"_s, false);
    ui.setChecked(u"Grid model"_s, true);
    ui.type(u"Grid size"_s, u"1"_s);
    ui.tap(u"OK"_s);
    EXPECT_EQ(ui.result(), DialogResult::Ok);
    EXPECT_EQ(surfaceModelSettings().maxSide, 0.0);
    EXPECT_EQ(surfaceModelSettings().contourInterval, 0.5);
    EXPECT_EQ(surfaceModelSettings().model, TerrainSettings::Model::Grid);
    EXPECT_EQ(surfaceModelSettings().gridSize, 1.0);
    surfaceModelSettings() = {};
}

TEST_F(SurfaceTool, ExportRefusesBlanksAndHyphensAndImportBringsTheSurfaceBack)
{
    bootWithPyramid();
    pointDatabase().display = SurfaceDisplay::Edges;
    ASSERT_TRUE(pointDatabase().UpdateSurface(false));
    openManager();
    // No item is selected yet, so there is nothing to export.
    ui.tap(u"Export"_s);
    ui.answer(u"Select a surface"_s);
    ui.tap(u"Point Database"_s);
    ui.tap(u"Export"_s);
    ui.type(u"with blank"_s);
    ui.tap(u"OK"_s);
    ui.answer(u"may not contain a space"_s);
    // A refused surface name ends the export, so it is started again. A refused file name leaves
    // the file dialog open, and the next name is typed straight into it.
    ui.tap(u"Export"_s);
    ui.type(u"Stripped"_s);
    ui.tap(u"OK"_s);
    ui.type(u"File name"_s, u"site-a"_s);
    ui.tap(u"Save"_s);
    ui.answer(u"file name may not contain"_s);
    ui.type(u"File name"_s, u"pyramid"_s);
    ui.tap(u"Save"_s);
    ui.answer(u"saved as"_s);
    EXPECT_TRUE(QFile::exists(projectFolder() + u"pyramid.tkb"_s));
    // The surface layout is no LandXML: a typed ".xml" ending gets the layout's own after it.
    ui.tap(u"Export"_s);
    ui.type(u"Stripped"_s);
    ui.tap(u"OK"_s);
    ui.type(u"File name"_s, u"pyramid.xml"_s);
    ui.tap(u"Save"_s);
    ui.answer(u"pyramid.xml.tkb"_s);
    EXPECT_FALSE(QFile::exists(projectFolder() + u"pyramid.xml"_s));
    EXPECT_TRUE(readTkbFile(projectFolder() + u"pyramid.xml.tkb"_s));

    ui.tap(u"Import"_s);
    openProjectFile(ui, u"Site"_s, u"pyramid.tkb"_s);
    // The file becomes a set of its own in the tree, titled with the file name. The surface inside
    // keeps the name Point Database, and the name typed at export comes back as its description.
    QTreeWidgetItem* imported = item(u"Point Database"_s, item(u"pyramid.tkb"_s));
    tapItem(imported);
    SurfaceTY* copy = ProjectSurfaces::instance().GetSurface();
    ASSERT_TRUE(copy && copy->source == SurfaceSource::File);
    EXPECT_EQ(copy->desc, u"Stripped"_s);
    EXPECT_EQ(copy->tin()->mesh().faces.size(), 4u);

    // A second file; removing the first, with its surface current, leaves the second.
    tapItem(item(u"Point Database"_s, item(u"User Surfaces"_s)), false);
    ui.tap(u"Export"_s);
    ui.type(u"Again"_s);
    ui.tap(u"OK"_s);
    ui.type(u"File name"_s, u"again"_s);
    ui.tap(u"Save"_s);
    ui.answer(u"saved as"_s);
    ui.tap(u"Import"_s);
    openProjectFile(ui, u"Site"_s, u"again.tkb"_s);
    tapItem(item(u"Point Database"_s, item(u"pyramid.tkb"_s)), false);
    EXPECT_FALSE(ui.isEnabled(u"Remove"_s)) << "a surface, not a file's set";
    tapItem(item(u"pyramid.tkb"_s));
    ui.tap(u"Remove"_s);
    EXPECT_EQ(ProjectSurfaces::instance().GetSurface(), nullptr);
    const QTreeWidget& tree = SurfaceTools::instance().manager().tree();
    // The project's own set stays first, and the second file moves up to index 1.
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.topLevelItem(1)->text(0), u"again.tkb"_s);
    EXPECT_EQ(ProjectSurfaces::instance().files(), QStringList{projectFolder() + u"again.tkb"_s});
}

TEST_F(SurfaceTool, StakingSettingsChooseTheSurfaceToStake)
{
    bootWithPyramid();
    pointDatabase().display = SurfaceDisplay::Faces;
    ASSERT_TRUE(pointDatabase().UpdateSurface(false));
    // DoModal returns only once the dialog is closed, so it is started through ui.run and the test
    // can go on tapping in it.
    ui.run([] { CSettingsDlg(SettingsPage::Stakeout).DoModal(); });
    ui.choose(u"Surface to stake"_s, u"Point Database"_s);
    ui.tap(u"OK"_s);
    EXPECT_EQ(ProjectSurfaces::instance().GetSurface(), &pointDatabase());

    ui.run([] { CSettingsDlg(SettingsPage::Stakeout).DoModal(); });
    EXPECT_EQ(ui.value(u"Surface to stake"_s), u"Point Database"_s);
    ui.choose(u"Surface to stake"_s, u"None"_s);
    ui.tap(u"OK"_s);
    EXPECT_EQ(ProjectSurfaces::instance().GetSurface(), nullptr);
}

TEST_F(SurfaceTool, ChooserOffersBuiltSurfacesAndTheManagerFillsItAgain)
{
    bootWithPyramid();
    CSurfaceSelectDlg chooser;
    ui.open(chooser);
    EXPECT_FALSE(ui.isEnabled(u"Surface"_s)); // nothing built yet
    ui.tap(u"Stake"_s);
    ui.answer(u"Choose a built surface"_s);
    ui.tap(u"Surfaces"_s);
    ui.expectTitle(u"Surfaces"_s);
    tapItem(item(u"Point Database"_s));
    // The tap in the manager made the surface current. That is undone here, so the check at the
    // end proves that Stake itself sets it.
    ProjectSurfaces::instance().SetSurface(nullptr);
    ui.tap(u"Close"_s);
    ui.expectTitle(u"Select Surface"_s);
    EXPECT_EQ(ui.value(u"Surface"_s), u"Point Database"_s);
    ui.tap(u"Stake"_s);
    EXPECT_EQ(ui.result(), DialogResult::Ok);
    EXPECT_EQ(ProjectSurfaces::instance().GetSurface(), &pointDatabase());
}

// A surface file read again, say as the office sent it anew, stays shown and stays the surface to stake.
TEST_F(SurfaceTool, AFileImportedAgainKeepsItsSurfacesShownAndCurrent)
{
    bootWithPyramid();
    pointDatabase().display = SurfaceDisplay::Edges;
    ASSERT_TRUE(pointDatabase().UpdateSurface(false));
    openManager();
    // Stops after Save, because the answers differ: the first export is simply saved, the second
    // must first confirm replacing the file.
    const auto exportPyramid = [this] {
        ui.tap(u"Point Database"_s);
        ui.tap(u"Export"_s);
        ui.type(u"Ground"_s);
        ui.tap(u"OK"_s);
        ui.type(u"File name"_s, u"pyramid"_s);
        ui.tap(u"Save"_s);
    };
    exportPyramid();
    ui.answer(u"saved as"_s);
    ui.tap(u"Import"_s);
    openProjectFile(ui, u"Site"_s, u"pyramid.tkb"_s);
    tapItem(item(u"Point Database"_s, item(u"pyramid.tkb"_s)));
    SurfaceTY* imported = ProjectSurfaces::instance().GetSurface();
    ASSERT_TRUE(imported && imported->source == SurfaceSource::File);

    // The apex measured again 3 m higher, the file written anew and read in again.
    ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{.north = 5, .east = 5, .elev = 6, .name = u"5"_s},
                                               {.allowUpdate = true}));
    // The second export has to come from the project's surface, whose apex is now at 6; the
    // imported copy still has it at 3.
    tapItem(item(u"Point Database"_s, item(u"User Surfaces"_s)), false);
    exportPyramid();
    ui.answer(u"exists already"_s, u"Yes"_s);
    ui.answer(u"saved as"_s);
    ui.tap(u"Import"_s);
    openProjectFile(ui, u"Site"_s, u"pyramid.tkb"_s);
    // Compares addresses: reading the file again must refill the same surface object, or the
    // current surface would be lost. The elevation of 6 at the apex then shows that the new
    // content was read.
    ASSERT_EQ(ProjectSurfaces::instance().GetSurface(), imported);
    EXPECT_TRUE(imported->built);
    EXPECT_EQ(imported->display, SurfaceDisplay::All);
    ASSERT_TRUE(imported->tin());
    EXPECT_EQ(imported->tin()->elevationAt({5, 5}), 6.0);
}

using ScreenSurfaces = SurfaceTool;

TEST_F(ScreenSurfaces, ManagerSettingsVolumeAndStrip)
{
    bootWithPyramid();
    openManager();
    // The unbuilt state has to be captured first, since the tap on the icon below builds the
    // surface for the screens that follow.
    ui.tap(u"Volume"_s);
    ui.checkScreen(u"volume-unbuilt"_s);
    ui.tap(u"Cancel"_s);
    ui.expectTitle(u"Surfaces"_s);
    tapItem(item(u"Point Database"_s));
    ui.checkScreen(u"manager"_s);
    CSurfaceSettingDlg settings;
    ui.checkScreen(settings, u"settings"_s);
    ui.tap(u"Volume"_s);
    ui.checkScreen(u"volume"_s);
    ui.setChecked(u"Inside an area only"_s, true);
    ui.tap(u"Define Volume Area"_s);
    ui.checkScreen(u"strip"_s);
    // Done without a pick simply returns to the volume dialog, which Cancel then closes.
    ui.tap(u"Done"_s);
    ui.tap(u"Cancel"_s);
    CSurfaceSelectDlg chooser;
    ui.checkScreen(chooser, u"chooser"_s);
}

} // namespace
