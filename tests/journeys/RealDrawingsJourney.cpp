#include "cogo/surfaces/CSurfaceMgrDlg.h"
#include "cogo/surfaces/SurfaceTools.h"
#include "model/surfaces/ProjectSurfaces.h"
#include "platform/base/Strings.h"
#include "services/ProgramSettings.h"
#include "support/Corpora.h"
#include "support/TempHome.h"
#include "support/app/AppTest.h"
#include "view/background/BackgroundLayers.h"

#include <QFile>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>

namespace {

using Journey = AppTest;

TEST_F(Journey, DrawingsAsCadProgramsWriteThem)
{
    bootWithProject(u"Site"_s);
    const QString data = ProgramSettings::instance().dataPath;
    for (const QString& name : {u"block-cycle.dxf"_s, u"binary.dxf"_s}) {
        QFile file(testDataFile(u"dxf/"_s + name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        TempHome::write(data + name, file.readAll());
    }

    // The blocks that insert each other are named among what is not shown.
    menu({"Import/Export", "Drawings and Images", "Import Drawing"});
    ui.tap("block-cycle.dxf");
    ui.tap("Open");
    ui.answer("Inserts of blocks in each other (B > A > B): 1");
    ui.expectTitle("Map Layers");
    ui.tap("Close");
    EXPECT_TRUE(BackgroundLayers::instance().findFile(projectFolder() + "block-cycle.dxf"));

    menu({"Import/Export", "Drawings and Images", "Import Drawing"});
    ui.tap("binary.dxf");
    ui.tap("Open");
    ui.answer("binary drawings are not read");
    EXPECT_FALSE(BackgroundLayers::instance().findFile(projectFolder() + "binary.dxf"));
}

// A drawing whose header names millimetres, read into a metric project, is drawn as it stands and the
// surveyor is told so.
TEST_F(Journey, ADrawingInOtherUnitsSaysSo)
{
    CORPUS_FILE_OR_SKIP(path, u"dxf/assorted.dxf"_s);
    bootWithProject(u"Site"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    TempHome::write(ProgramSettings::instance().dataPath + u"assorted.dxf"_s, file.readAll());

    menu({"Import/Export", "Drawings and Images", "Import Drawing"});
    ui.tap("assorted.dxf");
    ui.tap("Open");
    ui.answer("gives its lengths in millimetres");
    ui.expectTitle("Map Layers");
    ui.tap("Close");
    EXPECT_TRUE(BackgroundLayers::instance().findFile(projectFolder() + "assorted.dxf"));
}

// A layer that the drawing freezes arrives hidden; ticked on in the manager, it is still shown when the
// project opens again.
TEST_F(Journey, AFrozenLayerTickedOnStaysOnThroughAReopen)
{
    bootWithProject(u"Site"_s);
    TempHome::write(ProgramSettings::instance().dataPath + "frozen.dxf",
                    "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nKERBS\n70\n1\n62\n3\n0\nENDTAB\n"
                    "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nLINE\n8\nKERBS\n10\n0\n20\n0\n11\n5\n21\n5\n"
                    "0\nENDSEC\n0\nEOF\n");
    menu({"Import/Export", "Drawings and Images", "Import Drawing"});
    ui.tap("frozen.dxf");
    ui.tap("Open");
    ui.expectTitle("Map Layers");
    const QString folder = projectFolder();
    const auto kerbs = [folder] {
        const BackgroundLayers::Layer* drawing = BackgroundLayers::instance().findFile(folder + "frozen.dxf");
        return drawing ? *std::ranges::find(drawing->parts, u"KERBS"_s, &BackgroundLayers::Part::name)
                       : BackgroundLayers::Part{};
    };
    ASSERT_FALSE(kerbs().shown);

    // The layer's box, tapped as the finger gives it.
    auto& tree = *ui.screen().findChild<QTreeWidget*>();
    QTreeWidgetItem* item = tree.findItems(u"KERBS"_s, Qt::MatchExactly | Qt::MatchRecursive).value(0);
    ASSERT_TRUE(item);
    ui.run([&] { tree.scrollToItem(item); });
    const QRect row = tree.visualItemRect(item);
    const int margin = tree.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &tree) + 1;
    const int box = tree.style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, &tree);
    ui.tap(*tree.viewport(), QPoint(row.left() + margin + box / 2, row.center().y()));
    ui.settle();
    ASSERT_TRUE(kerbs().shown);
    ui.tap("Close");

    restart();
    EXPECT_TRUE(kerbs().shown);
    EXPECT_FALSE(kerbs().segment.isHidden());
}

// A LandXML road due north from N1000 E1000 over 200 m, in the data folder beside the projects: added as a
// map layer it is used where it lies, and staked from there.
TEST_F(Journey, ARoadOfAMapLayerOutsideTheProjectIsStaked)
{
    bootWithProject(u"Site"_s);
    TempHome::write(ProgramSettings::instance().dataPath + "design roads.xml",
                    R"(<?xml version="1.0"?><LandXML><Alignments><Alignment name="Main" staStart="0">
        <CoordGeom><Line><Start>1000 1000</Start><End>1200 1000</End></Line></CoordGeom>
        </Alignment></Alignments></LandXML>)");
    menu({"Data Management", "Map Layers"});
    ui.expectTitle("Map Layers");
    ui.tap("Add");
    ui.tap("design roads.xml");
    ui.tap("Open");
    ui.tap("Close");
    ui.tap("Back"); // the menu comes back after the manager
    ASSERT_FALSE(BackgroundLayers::instance().findFile(projectFolder() + "design roads.xml"));

    menu({"Roads"});
    ui.tap("Main");
    ui.tap("Road Settings");
    ui.tap("Stake");
    ui.expectTitle("Stake Main");
    ui.tap("Cancel");
}

// A map layer's surface chosen to stake to goes with the layer: the file added again is not staked to
// unasked. A double tap on the manager's categories only opens or closes them.
TEST_F(Journey, ASurfaceOfARemovedMapLayerIsNoLongerStakedTo)
{
    bootWithProject(u"Site"_s);
    TempHome::write(
        ProgramSettings::instance().dataPath + "design.xml",
        "<?xml version=\"1.0\"?><LandXML><Surfaces name=\"Design\"><Surface name=\"Final\"><Definition "
        "surfType=\"TIN\"><Pnts><P id=\"1\">0 0 10</P><P id=\"2\">0 100 10</P><P id=\"3\">100 0 20</P></Pnts>"
        "<Faces><F>1 2 3</F></Faces></Definition></Surface></Surfaces></LandXML>");
    const auto addLayer = [this] {
        menu({"Data Management", "Map Layers"});
        ui.tap("Add");
        ui.tap("design.xml");
        ui.tap("Open");
        ui.expectTitle("Map Layers");
    };
    addLayer();
    ui.tap("Close");
    ui.tap("Back");

    menu({"Data Management", "Surfaces"});
    QTreeWidget& surfaces = SurfaceTools::instance().manager().tree();
    QTreeWidgetItem* surface = surfaces.findItems(u"Final"_s, Qt::MatchExactly | Qt::MatchRecursive).value(0);
    ASSERT_TRUE(surface);
    const QRect row = surfaces.visualItemRect(surface);
    ui.tap(*surfaces.viewport(), QPoint(row.left() + surfaces.iconSize().width() / 2, row.center().y()));
    ASSERT_TRUE(ProjectSurfaces::instance().GetSurface());
    ASSERT_EQ(ProjectSurfaces::instance().GetSurface()->name, u"Final"_s);
    ui.tap("Close");
    ui.tap("Back");

    menu({"Data Management", "Map Layers"});
    auto& tree = *ui.screen().findChild<QTreeWidget*>();
    const auto item = [&tree](const QString& text) {
        return tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive).value(0);
    };
    ui.run([&] {
        const QPoint at = tree.visualItemRect(item(u"LandXML Files"_s)).center();
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(tree.viewport(), Qt::LeftButton, {}, at);
    });
    ui.settle();
    ui.expectTitle("Map Layers");
    ui.run([&] { tree.setCurrentItem(item(u"design.xml"_s)); });
    ui.tap("Remove");
    EXPECT_EQ(ProjectSurfaces::instance().GetSurface(), nullptr);
    ui.tap("Close");
    ui.tap("Back");

    addLayer();
    EXPECT_EQ(ProjectSurfaces::instance().GetSurface(), nullptr);
    ui.tap("Close");
}

} // namespace
