/*
 * Takes templates, small groups of points and figures kept as text, from their file format up to
 * taps on the map. The first tests parse such a text, write it back and place it on a target by
 * turning and shifting it about its base point. The later ones run the program with a project: the
 * save strip gathers picked points and figures into a file, and the insert strip loads a file,
 * asks for target and rotation and stores the result. Points and figures go through the shared
 * CSvPnts and CFigures, so a project must be open before anything is stored.
 */
#include "features/linework/CFigures.h"
#include "features/templates/CTemplateOpenToolbar.h"
#include "features/templates/CTemplateSaveToolbar.h"
#include "features/templates/TemplateFile.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Strings.h"
#include "platform/landxml/CgPoint.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "support/TempHome.h"
#include "support/Testing.h"
#include "support/app/AppTest.h"
#include "ui/units/CSurveyUtility.h"

#include <QFile>
#include <QTest>

namespace {

// Coordinates are north, east, elevation. Keywords are in mixed case because the reader accepts
// them in any, the braces around E5 are not part of the name, and the large negative elevation of
// N10 means none. The node "nobody" names no point and is left out.
constexpr char kFile[] = "points_start\n"
                         "  Point,B,0.0000,0.0000,100.0000,MH\n"
                         "  Point,N10,10.0000,0.0000,-99999999.0000,\n"
                         "  Point,{E5},0,5.0000,abc\n" // a coordinate that is no number reads as 0
                         "  Point,short,1,2\n"         // too few fields: passed over
                         "Points_End\n\nFigures_Start\n"
                         "  Figure_Start\n"
                         "    Node,N10,Tangent\n"
                         "    Node,B,ARC-CCW\n"
                         "    Node,E5,Tangent\n"
                         "    Node,nobody,Tangent\n"
                         "  Figure_End\n"
                         "  Figure_Start\n"
                         "    Node,B,Tangent\n" // no end: dropped
                         "Figures_End\n";

TEST(TemplateFile, ReadsWhatItWritesWithArcsTurningAsTheirWordsSay)
{
    CTemplateFile templ;
    templ.read(kFile);
    // Three of the four point lines are kept. Fatal, as the points are indexed from here on.
    ASSERT_EQ(templ.points().size(), 3u);
    EXPECT_TRUE(templ.points()[0].isBase);
    EXPECT_EQ(templ.points()[0].point.desc, u"MH"_s);
    EXPECT_FALSE(defined(templ.points()[1].point.elev));
    EXPECT_EQ(templ.points()[2].point.name, u"E5"_s);
    EXPECT_EQ(templ.points()[2].point.elev, 0);
    ASSERT_EQ(templ.figures().size(), 1u);
    const FigureNodes& nodes = templ.figures()[0].nodes;
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[1].type, FigureSegmentType::ArcCounterClockwise);

    CTemplateFile again;
    again.read(templ.text());
    // Compared with the first written text and not with kFile, because writing settles spelling
    // and drops the faulty lines. From then on reading and writing must change nothing.
    EXPECT_EQ(again.text(), templ.text());
    EXPECT_EQ(again.figures()[0].nodes[1].type, FigureSegmentType::ArcCounterClockwise);
    EXPECT_TRUE(templ.text().contains("    Node,B,Arc-CCW\n"));
    EXPECT_TRUE(templ.text().startsWith("Points_Start\n  Point,B,0.0000,0.0000,100.0000,MH\n"));
}

TEST(TemplateFile, PlacingTurnsClockwiseAboutTheBaseAndLeavesMissingElevationsMissing)
{
    CTemplateFile templ;
    templ.read(kFile);
    // A quarter turn clockwise sends north to east and east to south. N10 at (10, 0) goes to (100,
    // 210), and E5 at (0, 5) goes to (95, 200). The tolerance absorbs the rounding of sine and
    // cosine.
    templ.Place({.north = 100, .east = 200, .elev = 50}, 90);
    EXPECT_NEAR(templ.points()[1].placed.north, 100, 1e-9); // 10 north of the base
    EXPECT_NEAR(templ.points()[1].placed.east, 210, 1e-9);
    EXPECT_FALSE(defined(templ.points()[1].placed.elev));
    EXPECT_NEAR(templ.points()[2].placed.north, 95, 1e-9); // 5 east of it
    EXPECT_NEAR(templ.points()[2].placed.east, 200, 1e-9);
    EXPECT_EQ(templ.points()[0].placed.elev, 50); // 100 moved by 50 - 100
    EXPECT_EQ(templ.points()[2].placed.elev, -50);

    // A target without elevation moves nothing up or down.
    templ.Place({.north = 0, .east = 0}, 0);
    EXPECT_EQ(templ.points()[0].placed.elev, 100);
    // Another base point: it lands on the target.
    templ.SetBase(u"E5"_s);
    templ.Place({.north = 100, .east = 200, .elev = 7}, 0);
    EXPECT_EQ(templ.points()[2].placed.coords(), (Coord3{100, 200, 7}));
}

struct Templates : AppTest {
    void SetUp() override { bootWithProject(); }
    // A fatal failure in here leaves only this helper; the test that called it goes on.
    static void store(const Pnt& p) { ASSERT_TRUE(CSvPnts::instance().StorePoint(p)); }
};

TEST_F(Templates, ASavedArcIsInsertedTurnedOntoATargetAsNewPoints)
{
    // A half circle of radius 5: the centre lies 5 north of the base and 5 south of the end point.
    // All three have elevation 10 and the target has 20.
    const Pnt base{.north = 0, .east = 0, .elev = 10, .name = u"1"_s};
    const Pnt centre{.north = 5, .east = 0, .elev = 10, .name = u"2"_s};
    const Pnt north{.north = 10, .east = 0, .elev = 10, .name = u"3"_s};
    const Pnt target{.north = 100, .east = 200, .elev = 20, .name = u"50"_s};
    for (const Pnt& p : {base, centre, north, target})
        store(p);
    CFigures& figures = CFigures::instance();
    // Figure number 0 starts a new figure. The number returned is passed on so that the next
    // points join the same one.
    int arc = figures.AddPoint(base, FigureLineMode::Straight, u"KERB"_s, 0);
    arc = figures.AddPoint(centre, FigureLineMode::ArcByCentre, u"KERB"_s, arc, true);
    arc = figures.AddPoint(north, FigureLineMode::Straight, u"KERB"_s, arc);
    ASSERT_EQ(figures.FindFigure(arc)->nodes.size(), 3u);

    // The save strip gathers the figure with its points; the first point becomes the base.
    CTemplateSaveToolbar* strip =
        CTYBaseMainFrame::instance().openStrip<CTemplateSaveToolbar>(ToolbarMode::TemplateSave);
    ASSERT_TRUE(strip);
    ui.run([&] { strip->Activate(); });
    EXPECT_FALSE(ui.isEnabled(u"Save"_s));
    strip->InputCallback(
        {.kind = MapPick::Kind::FigureNode, .figure = arc, .nodes = figures.FindFigure(arc)->nodes});
    // The centre came in with the figure already, so picking it again must leave three points and
    // not four.
    strip->InputCallback({.kind = MapPick::Kind::Point, .point = centre});
    EXPECT_EQ(strip->selection().points().size(), 3u);
    // Clear empties the selection; picked again, it is the same.
    ui.tap(u"Clear"_s);
    EXPECT_TRUE(strip->selection().points().empty());
    EXPECT_FALSE(ui.isEnabled(u"Save"_s));
    strip->InputCallback(
        {.kind = MapPick::Kind::FigureNode, .figure = arc, .nodes = figures.FindFigure(arc)->nodes});
    EXPECT_EQ(strip->selection().points().size(), 3u);
    const QString path = projectFolder() + u"arc.tpl"_s;
    ui.run([&] { EXPECT_TRUE(strip->SaveTo(path)); });

    CTemplateOpenToolbar* open =
        CTYBaseMainFrame::instance().openStrip<CTemplateOpenToolbar>(ToolbarMode::TemplateInsert);
    ASSERT_TRUE(open);
    ui.run([&] { EXPECT_TRUE(open->ActivateWith(path)); });
    EXPECT_FALSE(ui.isEnabled(u"Next"_s));
    ui.type(u"On point"_s, u"50"_s);
    ui.type(u"Rotation"_s, u"90"_s);
    ui.tap(u"Next"_s);
    // A tap away from the template keeps its base point.
    ui.run([&] {
        // A pick at (500, 500), far from the drawn template, must not change the base. Otherwise
        // the positions checked below would shift.
        CTYBaseMainFrame::instance().NotifyPick(
            {.kind = MapPick::Kind::Point, .point = {.north = 500, .east = 500}});
    });
    ui.tap(u"Insert"_s);

    // Three template points give two new ones, because the base falls on point 50 and that point
    // is used as it is.
    EXPECT_EQ(CSvPnts::instance().GetPointCount(), 4 + 2);
    // The last point stored is the template's end point, 10 north of the base. Turned by 90 it
    // lies 10 east of the target, and its elevation of 10 rises by 20 - 10.
    const CgPoint* tenNorth = CSvPnts::instance().points().back();
    EXPECT_NEAR(tenNorth->north, 100, 1e-9);
    EXPECT_NEAR(tenNorth->east, 210, 1e-9);
    EXPECT_NEAR(tenNorth->elev, 20, 1e-9);
    // Two figures exist, the original and the inserted one. The one at the end of the list whose
    // number is not arc is the copy.
    const FigInfo* inserted =
        figures.figures().back()->number == arc ? figures.figures().front() : figures.figures().back();
    ASSERT_EQ(inserted->nodes.size(), 3u);
    EXPECT_EQ(inserted->nodes[0].point.name, u"50"_s);
    EXPECT_EQ(inserted->nodes[1].type, FigureSegmentType::ArcCounterClockwise);
}

// A rotation read as a direction would be counted from south in one of these formats and written
// by quadrant in another. The same quarter turn must come out each time; in gon it is typed as
// 100.
TEST_F(Templates, TheRotationIsAnAngleInEveryDirectionFormat)
{
    store({.north = 100, .east = 200, .elev = 50, .name = u"50"_s});
    const QString path = projectFolder() + u"t.tpl"_s;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(kFile);
    file.close();
    // Turned a quarter clockwise, the template's point 10 north of the base lies 10 east of the target.
    const struct {
        UnitSettings units;
        const char* typed;
        const char* shown;
    } cases[] = {
        {{}, "90", "90°00'00\""},
        {{.direction = DirectionFormat::SouthAzimuth}, "90", "90°00'00\""},
        {{.direction = DirectionFormat::Bearing}, "90", "90°00'00\""},
        {{.angle = UnitAngle::Gon, .direction = DirectionFormat::Bearing}, "100", "100gon"},
    };
    for (const auto& [units, typed, shown] : cases) {
        SCOPED_TRACE(typed);
        // Set before the strip is opened, so that its fields are built with these units.
        GetUtility().project = units;
        auto* open =
            CTYBaseMainFrame::instance().openStrip<CTemplateOpenToolbar>(ToolbarMode::TemplateInsert);
        ASSERT_TRUE(open);
        ui.run([&] { EXPECT_TRUE(open->ActivateWith(path)); });
        ui.type(u"On point"_s, u"50"_s);
        ui.type(u"Rotation"_s, QString::fromLatin1(typed));
        // Leaving the field is what takes the typed value over and rewrites it in the project's
        // format.
        ui.press(Qt::Key_Tab);
        EXPECT_NEAR(open->templ().points()[1].placed.north, 100, 1e-9);
        EXPECT_NEAR(open->templ().points()[1].placed.east, 210, 1e-9);
        EXPECT_EQ(ui.value(u"Rotation"_s), QString::fromUtf8(shown));
        // Closes the strip so that the next case starts with a fresh one. Nothing is inserted, and
        // the target stays the only point.
        ui.run([&] { open->OnCancel(); });
    }
}

// A rectangle drawn on the map over points 1 and 2 takes those two into the template and leaves 3 outside.
TEST_F(Templates, ARectangleDrawnOnTheMapTakesThePointsInsideIt)
{
    for (const Pnt& p : {Pnt{.north = 5000, .east = 1000, .elev = 10, .name = u"1"_s},
                         Pnt{.north = 5010, .east = 1000, .elev = 10, .name = u"2"_s},
                         Pnt{.north = 5100, .east = 1100, .elev = 10, .name = u"3"_s}})
        store(p);
    // The map must show the points first, since the corners below are turned into pixels of the
    // current view.
    ui.run([] { CTYBaseMainFrame::instance().ZoomExtents(); });
    menu({"Import/Export", "Drawings and Images", "Save Template"});
    ui.choose(u"Select"_s, u"Window: points"_s);

    MapViewBase& view = MapViewBase::instance();
    // Goes from survey coordinates to the scene and from there to the widget. Either step may have
    // no answer, and then the pixel is (0, 0).
    const auto pixel = [&view](Coord3 at) {
        const std::optional<ScenePoint> scene = MapModelBase::instance().toScene(at);
        const std::optional<QPointF> shown = scene ? view.projection().toPixel(*scene) : std::nullopt;
        return shown ? shown->toPoint() : QPoint();
    };
    // The corners span north 4995 to 5015 and east 995 to 1005, which leaves 5 m around points 1
    // and 2. Point 3 at (5100, 1100) is far outside.
    const QPoint from = pixel({4995, 995, 10});
    const QPoint to = pixel({5015, 1005, 10});
    ui.run([&] {
        QWidget& map = *view.widget();
        QTest::mousePress(&map, Qt::LeftButton, {}, from);
        QTest::mouseMove(&map, (from + to) / 2);
        QTest::mouseMove(&map, to);
        QTest::mouseRelease(&map, Qt::LeftButton, {}, to);
    });
    ui.settle();
    const CTemplateSaveToolbar* strip = CTYBaseMainFrame::instance().findStrip<CTemplateSaveToolbar>();
    ASSERT_TRUE(strip);
    QStringList names;
    for (const auto& point : strip->selection().points())
        names << point.point.name;
    // Sorted because the order in which the rectangle gathers points does not matter here.
    names.sort();
    EXPECT_EQ(names, QStringList({u"1"_s, u"2"_s}));
    EXPECT_TRUE(ui.isEnabled(u"Save"_s));
    ui.tap(u"Close"_s);
}

// Through the menus and the map: a kerb tapped as a line is saved, then inserted on another point with the
// template point tapped on the map as its base.
TEST_F(Templates, ALineTappedOnTheMapIsSavedAndInsertedOnTheBaseTappedOnTheMap)
{
    const Pnt kerb[] = {{.north = 5000, .east = 1000, .elev = 10, .name = u"1"_s},
                        {.north = 5050, .east = 1000, .elev = 10, .name = u"2"_s},
                        {.north = 5050, .east = 1050, .elev = 10, .name = u"3"_s}};
    int figure = 0;
    for (const Pnt& p : kerb) {
        store(p);
        figure = CFigures::instance().AddPoint(p, FigureLineMode::Straight, u"KERB"_s, figure);
    }
    store({.north = 5100, .east = 1100, .elev = 10, .name = u"4"_s});
    ui.run([] { CTYBaseMainFrame::instance().ZoomExtents(); });

    menu({"Import/Export", "Drawings and Images", "Save Template"});
    ui.choose(u"Select"_s, u"Tap: points and lines"_s);
    // 25 m from either end, so the tap meets the line and not a point. It must still bring in the
    // whole figure with all three points.
    tapMapAt({5025, 1000, 10}); // on the kerb between 1 and 2
    // Save is tapped twice: on the strip, which asks for a file name, and then to confirm that
    // name. The message naming the written file has to be answered before the map is free again.
    ui.tap(u"Save"_s);
    ui.type(u"File name"_s, u"kerb"_s);
    ui.tap(u"Save"_s);
    ui.answer(u"kerb.tpl"_s);
    ui.settle();
    EXPECT_TRUE(ui.shows(u"Menu"_s)) << "a saved template gives the map back, not the menu";

    CTemplateFile saved;
    // Read back from disk, so the check covers what was written and not what the strip still
    // holds.
    ASSERT_TRUE(saved.Load(projectFolder() + u"kerb.tpl"_s));
    ASSERT_EQ(saved.points().size(), 3u);
    EXPECT_EQ(saved.points()[2].point.name, u"3"_s);
    EXPECT_EQ(saved.figures().size(), 1u);

    // Inserted on point 4 with its second point, tapped on the map, as the base.
    menu({"Import/Export", "Drawings and Images", "Insert Template"});
    ui.tap(u"kerb.tpl"_s);
    ui.tap(u"Open"_s);
    tapPointOnMap(u"4"_s);
    ui.tap(u"Next"_s);
    // Point 1 is the file's base and sits on 4, so point 2 is drawn 50 m north of 4.
    tapMapAt({5150, 1100, 10});
    ui.tap(u"Insert"_s);

    // Point 2 on 4: point 1 lands 50 m south of 4 and point 3 50 m east of it.
    ASSERT_EQ(CSvPnts::instance().GetPointCount(), 4 + 2);
    const auto points = CSvPnts::instance().points();
    // The new points follow the four existing ones. With point 2 (5050, 1000) on point 4 (5100,
    // 1100) everything moves by 50 north and 100 east, so point 1 goes from 5000 to 5050 north.
    EXPECT_EQ(points[4]->coords(), (Coord3{5050, 1100, 10}));
    EXPECT_EQ(points[5]->coords(), (Coord3{5100, 1150, 10}));
}

} // namespace

namespace {

using ScreenTemplates = AppTest;

TEST_F(ScreenTemplates, TheStripsShowTheTemplateOnTheMap)
{
    bootWithProject();
    for (const Pnt& p : {Pnt{.north = 100, .east = 200, .elev = 20, .name = u"50"_s},
                         Pnt{.north = 90, .east = 190, .elev = 20, .name = u"51"_s}})
        ASSERT_TRUE(CSvPnts::instance().StorePoint(p));
    const QString path = TempHome::write(u"kerb.tpl"_s, kFile);
    auto* open = CTYBaseMainFrame::instance().openStrip<CTemplateOpenToolbar>(ToolbarMode::TemplateInsert);
    ASSERT_TRUE(open);
    ui.run([&] { EXPECT_TRUE(open->ActivateWith(path)); });
    ui.type(u"On point"_s, u"50"_s);
    ui.type(u"Rotation"_s, u"30"_s);
    ui.checkScreen(u"insert"_s);
    ui.tap(u"Close"_s);
    // Closing the strip before Insert must leave the project with its two points, although the
    // template was already drawn in place.
    EXPECT_EQ(CSvPnts::instance().GetPointCount(), 2);

    auto* save = CTYBaseMainFrame::instance().openStrip<CTemplateSaveToolbar>(ToolbarMode::TemplateSave);
    ASSERT_TRUE(save);
    ui.run([&] { save->Activate(); });
    save->InputCallback(
        {.kind = MapPick::Kind::Point, .point = CSvPnts::instance().GetPoint(u"50"_s)->getPnt()});
    ui.checkScreen(u"save"_s);
    ui.tap(u"Save"_s);
    ui.type(u"File name"_s, u"corner"_s);
    ui.tap(u"Save"_s);
    ui.answer(u"corner.tpl"_s); // where the file went
    EXPECT_TRUE(QFile::exists(projectFolder() + u"corner.tpl"_s));
    // Saving also ends the strip's mode, so the map is not left collecting points for a template
    // that is already written.
    EXPECT_NE(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::TemplateSave);
}

} // namespace
