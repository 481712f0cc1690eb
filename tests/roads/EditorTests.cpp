#include "RoadFixtures.h"
#include "platform/scene/CadPalette.h"
#include "roads/editors/CAlignEditor.h"
#include "roads/editors/CChainEditor.h"
#include "roads/editors/CCurveEditor.h"
#include "roads/editors/CLineEditor.h"
#include "roads/editors/CProfileEditor.h"
#include "roads/editors/CSCSEditor.h"
#include "roads/editors/CSpiralEditor.h"
#include "roads/editors/CStaEqEditor.h"
#include "roads/editors/CTemplateTool.h"
#include "roads/editors/CZoneEditorDlg.h"
#include "roads/editors/CZoneRowsDlg.h"
#include "roads/editors/SideView.h"
#include "roads/editors/StationInput.h"
#include "roads/editors/icons.h"
#include "services/PointStoreBase.h"
#include "support/FakeShell.h"
#include "support/StandInPointStore.h"
#include "support/ui/FingerDrag.h"
#include "support/ui/ScreenDriver.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/theme/IconLoader.h"
#include "ui/units/CSurveyUtility.h"

#include <QSignalSpy>
#include <QSlider>
#include <QTest>

namespace {

struct RoadEditor : testing::Test {
    ~RoadEditor() override { ui.closeAll(); }

    FakeApp app;
    CSurveyUtility utility;
    ScreenDriver ui;
    AlignmentTY road = [] {
        AlignmentTY spiral = spiralRoad();
        spiral.geometry.restation(spiral.startStation());
        return spiral;
    }();
};

using ScreenRoadEditor = RoadEditor;

/// A lane 3.5 wide from 1000 to 1100, with no rows yet.
Zone laneZone()
{
    Zone zone;
    zone.name = u"Lane"_s;
    zone.staStart = 1000;
    zone.staEnd = 1100;
    zone.startWidth = zone.endWidth = 3.5;
    return zone;
}

LineTY& lineOf(AlignmentTY& road)
{
    return *static_cast<LineTY*>(road.geometry.GetElementAt(0));
}

TEST_F(RoadEditor, LineEditorTakesAClearedEndAsZeroAndAStationTheRoadLacksAsTyped)
{
    // From 1000 at the origin, N 100 E 50.
    AlignmentTY straight = straightRoad({{0, 0, kUndefined}, {100, 50, kUndefined}}, 1000);
    straight.geometry.restation(1000);
    LineTY& line = lineOf(straight);
    const Coord3 end = line.getEnd().coords();
    CLineEditor editor(line, &straight, 0.0);
    ui.open(editor);
    ui.type(u"End north"_s, u"north\n"_s);
    ui.answer(u""_s);
    EXPECT_EQ(line.getEnd().coords(), end) << "unreadable text changes nothing";
    // A cleared northing is 0: the end moves to N 0 E 50, due east of the start, 50 away.
    ui.type(u"End north"_s, u""_s);
    ui.press(Qt::Key_Return);
    EXPECT_EQ(line.getEnd().north, 0.0);
    EXPECT_EQ(line.getEnd().east, 50.0);
    EXPECT_NEAR(line.getLength(), 50, 1e-9);
    EXPECT_NEAR(line.getDirStart(), 90, 1e-9);
    // And a typed easting moves it along: N 0 E 30 is 30 away.
    ui.type(u"End east"_s, u"30\n"_s);
    EXPECT_EQ(line.getEnd().east, 30.0);
    EXPECT_NEAR(line.getLength(), 30, 1e-9);

    // Display stations jump from 1030 to 1080, so 1060 is on no part of the road: the message, and then
    // 1060 is taken as the internal station, 60 from the start.
    straight.staequation.AddStaEquation({.staInternal = 1030, .staAhead = 1080});
    ui.type(u"End station"_s, u"1060\n"_s);
    ui.expectTitle(u"End Station Error"_s);
    ui.answer(u"does not exist"_s);
    EXPECT_NEAR(line.getLength(), 60, 1e-9);
    EXPECT_NEAR(line.getEnd().east, 60, 1e-9);
    // A station that resolves moves the end along the line: display 1090 is internal 1040.
    ui.type(u"End station"_s, u"1090\n"_s);
    EXPECT_NEAR(line.getLength(), 40, 1e-9);
    ui.tap(u"Cancel"_s);
    EXPECT_EQ(line.getEnd().coords(), end);
}

TEST_F(RoadEditor, LineEditorReportsTheTurnOfTheLine)
{
    LineTY& line = lineOf(road);
    CLineEditor editor(line, &road, 0.0);
    ui.open(editor);
    ui.type(u"Direction"_s, u"5\n"_s);
    ui.tap(u"OK"_s);
    EXPECT_NEAR(editor.directionChange(), 5, 1e-9);
    EXPECT_NEAR(line.getDirStart(), 5, 1e-9);
}

TEST_F(RoadEditor, CurveOfAnAlignmentIsSolvedWithoutARadiusAndRefusedUnsolved)
{
    // Length 100 and delta 30 degrees give R = 100 / (pi / 6) = 190.986, without a radius typed.
    CurveTY curve;
    curve.staStart = 1000;
    CCurveEditor editor(curve, &road, {0, 0}, 0.0);
    ui.open(editor);
    ui.choose(u"Known"_s, u"Length and delta"_s);
    ui.tap(u"OK"_s);
    ui.answer(u"give no curve"_s);
    EXPECT_FALSE(curve.values());
    ui.type(u"Length"_s, u"100"_s);
    ui.type(u"Delta"_s, u"30\n"_s);
    EXPECT_EQ(ui.value(u"Radius"_s), u"190.986m"_s);
    ui.tap(u"OK"_s);
    ASSERT_TRUE(curve.values());
    EXPECT_NEAR(curve.values()->radius, 600 / M_PI, 1e-6);
}

// R 200 and 60 deg turning left from north: the centre lies 200 to the left, the end at N 200 sin 60 =
// 173.205, E -200 (1 - cos 60) = -100.000, heading 300 deg.
TEST_F(RoadEditor, CalculatorCurveToTheLeftEndsLeftOfItsStart)
{
    CCurveEditor calculator;
    ui.open(calculator);
    ui.choose(u"Known"_s, u"Radius and delta"_s);
    ui.choose(u"Turn"_s, u"Left"_s);
    ui.type(u"Radius"_s, u"200"_s);
    ui.type(u"Delta"_s, u"60\n"_s);
    EXPECT_EQ(ui.value(u"Centre east"_s), u"-200.000m"_s);
    EXPECT_EQ(ui.value(u"End north"_s), u"173.205m"_s);
    EXPECT_EQ(ui.value(u"End east"_s), u"-100.000m"_s);
    EXPECT_EQ(ui.value(u"End direction"_s), u"300°00'00\""_s);
    ui.tap(u"Cancel"_s);
}

// Each north and east pair of the alignment's editors and of the curve calculator stands in the project's
// coordinate order.
TEST_F(RoadEditor, NorthAndEastStandInTheProjectsOrder)
{
    LineTY line = lineOf(road);
    CurveTY curve;
    SpiralTY spiral, entry, exit;
    const std::vector<std::function<std::unique_ptr<CZVDialog>()>> editors{
        [&] { return std::make_unique<CLineEditor>(line, &road, 0.0); },
        [&] {
            return std::make_unique<CCurveEditor>(curve, &road, Coord2{0, 0}, 0.0);
        },
        [] { return std::make_unique<CCurveEditor>(); },
        [&] {
            return std::make_unique<CSpiralEditor>(spiral, &road, Coord2{0, 0}, 0.0);
        },
        [&] {
            return std::make_unique<CSCSEditor>(entry, curve, exit, &road, Coord2{0, 0}, 0.0, 1000.0);
        },
    };
    for (const CoordinateOrder order : {CoordinateOrder::NorthEast, CoordinateOrder::EastNorth}) {
        utility.project.coordinateOrder = order;
        for (const auto& make : editors) {
            const std::unique_ptr<CZVDialog> editor = make();
            ui.open(*editor);
            const QStringList texts = ui.texts();
            int pairs = 0;
            for (qsizetype north = 0; north < texts.size(); ++north) {
                if (!texts[north].endsWith(u" north"_s))
                    continue;
                const QString eastLabel = texts[north].chopped(5) + u"east"_s;
                const qsizetype east = texts.indexOf(eastLabel);
                ASSERT_GE(east, 0) << qPrintable(eastLabel);
                EXPECT_EQ(east < north, order == CoordinateOrder::EastNorth) << qPrintable(texts[north]);
                ++pairs;
            }
            EXPECT_GE(pairs, 2) << qPrintable(editor->windowTitle());
            ui.tap(u"Cancel"_s);
        }
    }
}

TEST_F(RoadEditor, AlignmentListShowsLengthsInTheProjectsUnit)
{
    // The line of the fixture is 100 long, its first spiral 60: four decimals, and the unit.
    for (const auto& [unit, line, spiral] : {std::tuple{UnitLength::Metre, u"100.0000m"_s, u"60.0000m"_s},
                                             {UnitLength::Foot, u"100.0000'"_s, u"60.0000'"_s}}) {
        utility.project.length = unit;
        CAlignEditor editor(road);
        ui.open(editor);
        EXPECT_EQ(ui.grid().GetItemText(0, 1), line);
        EXPECT_EQ(ui.grid().GetItemText(1, 1), spiral);
        ui.tap(u"Cancel"_s);
    }
}

TEST_F(RoadEditor, CancelledSpiralCurveSpiralLeavesNothing)
{
    AlignmentTY empty;
    empty.staStart = 0;
    empty.start.SetCoords({0, 0, 0});
    CAlignEditor editor(empty);
    ui.open(editor);
    ui.tap(u"Add"_s);
    ui.tap(u"Spiral-Curve-Spiral"_s);
    ui.tap(u"Cancel"_s);
    EXPECT_EQ(empty.geometry.GetElementCount(), 0U);
}

TEST_F(RoadEditor, SpiralRadiusIsALengthOrInfinite)
{
    // From a straight into R 10 over 10 the spiral turns 10 / (2 x 10) rad = 28.6 degrees.
    SpiralTY spiral;
    CSpiralEditor editor(spiral, &road, {0, 0}, 0.0);
    ui.open(editor);
    ui.type(u"Start radius"_s, u"INF"_s);
    ui.type(u"End radius"_s, u"0\n"_s);
    ui.answer(u"greater than 0"_s);
    ui.type(u"End radius"_s, u"10"_s);
    ui.type(u"Length"_s, u"10\n"_s);
    EXPECT_EQ(ui.value(u"Spiral angle"_s).left(2), u"28"_s); // 10 / 20 rad
    ui.tap(u"OK"_s);
    EXPECT_TRUE(spiral.shape());
}

TEST_F(RoadEditor, StationEquationRefusesTextThatIsNoStation)
{
    CStaEqEditor editor(road, std::nullopt, 1050);
    ui.open(editor);
    EXPECT_EQ(ui.value(u"Station back"_s), u"1+050.000"_s);
    ui.type(u"Station ahead"_s, u"10a\n"_s);
    ui.tap(u"OK"_s);
    ui.answer(u"may hold only"_s);
    ui.type(u"Station ahead"_s, u"1+080\n"_s);
    ui.tap(u"OK"_s);
    EXPECT_EQ(ui.result(), DialogResult::Ok);
    ASSERT_TRUE(editor.Apply(road));
    EXPECT_NEAR(road.InternalToDisplayStation(1060), 1090, 1e-9);
}

TEST_F(RoadEditor, StationEquationKeepsOkRefusedWhileTheStationBackIsRefused)
{
    // Stations jump from 1200 to 1300 at internal 1200, so 1250 does not exist. A station back that does
    // not is refused and stays so until put right, though its text reads as a station.
    road.staequation.AddStaEquation({.staInternal = 1200, .staAhead = 1300});
    CStaEqEditor editor(road, std::nullopt, 1050);
    ui.open(editor);
    ui.type(u"Station back"_s, u"1250\n"_s);
    ui.expectText(u"does not exist"_s);
    EXPECT_EQ(ui.value(u"Station back"_s), u"1250"_s);
    ui.tap(u"OK"_s);
    ui.answer(u"does not exist"_s);
    EXPECT_NE(ui.result(), DialogResult::Ok);
    // Put right, it moves the internal station and leaves the station ahead: 1060 becomes 1050.
    ui.type(u"Station back"_s, u"1+060\n"_s);
    EXPECT_FALSE(ui.shows(u"does not exist"_s));
    EXPECT_EQ(ui.value(u"Internal station"_s), u"1+060.000"_s);
    EXPECT_EQ(ui.value(u"Station ahead"_s), u"1+050.000"_s);
    ui.tap(u"OK"_s);
    EXPECT_EQ(ui.result(), DialogResult::Ok);
    ASSERT_TRUE(editor.Apply(road));
    EXPECT_NEAR(road.InternalToDisplayStation(1100), 1090, 1e-9);
}

TEST_F(RoadEditor, ProfileWithTwoPvisAtOneStationIsRefused)
{
    ProfAlignTY profile;
    profile.PVIElements = {{.station = 1000, .elevation = 100}, {.station = 1000, .elevation = 101}};
    CProfileEditor editor(road, profile);
    ui.open(editor);
    ui.tap(u"OK"_s);
    ui.answer(u"Element 2"_s); // the later of the two; the first starts the profile
    EXPECT_NE(ui.result(), DialogResult::Ok);
}

TEST_F(RoadEditor, ProfileCellsEditWhatTheKindUses)
{
    // Kind, station, elevation, grade, length (in), length out, radius.
    ProfAlignTY profile;
    profile.PVIElements = {{.station = 1000, .elevation = 100},
                           {.station = 1100, .elevation = 102, .kind = PviKind::UnsymParaCurve},
                           {.station = 1200, .elevation = 101}};
    CProfileEditor editor(road, profile);
    ui.open(editor);
    CGridCtrl& grid = ui.grid();
    // (102 - 100) / 100 = 2 %, (101 - 102) / 100 = -1 %; the grade is never typed.
    EXPECT_EQ(grid.GetItemText(1, 3), u"2.0000"_s);
    EXPECT_EQ(grid.GetItemText(2, 3), u"-1.0000"_s);
    for (const auto& [row, column, editable] : {std::tuple{1, 3, false},
                                                {1, 4, true},
                                                {1, 5, true},
                                                {1, 6, false},
                                                {0, 4, false},
                                                {0, 1, true},
                                                {0, 2, true}})
        EXPECT_EQ(grid.IsCellEditable(row, column), editable) << row << "/" << column;
    grid.enterText(1, 4, u"60"_s);
    grid.enterText(1, 5, u"120"_s);
    EXPECT_EQ(profile.PVIElements[1].lengthIn, 60.0);
    EXPECT_EQ(profile.PVIElements[1].lengthOut, 120.0);
    // Now a circular curve: only its radius is typed.
    grid.enterText(1, 0, u"Circular curve"_s);
    EXPECT_EQ(profile.PVIElements[1].kind, PviKind::CircCurve);
    EXPECT_TRUE(grid.IsCellEditable(1, 6));
    EXPECT_FALSE(grid.IsCellEditable(1, 5));
    // An emptied elevation leaves none, and OK refuses the profile then.
    grid.enterText(2, 2, u""_s);
    EXPECT_FALSE(defined(profile.PVIElements[2].elevation));
    ui.tap(u"OK"_s);
    ui.answer(u"Element 3"_s);
    EXPECT_FALSE(ui.result());
}

// PVIs 0/100, 200/106 (a parabola of 100), 400/102: grades +3 % and -2 %. At 200 the road is
// 106 - 0.05 x 100 / 8 = 105.375; the curve runs from 150 (100 + 0.03 x 150 = 104.5) to 250
// (106 - 0.02 x 50 = 105.0). The drawing is ten times higher than long, its foot at 100.
TEST_F(RoadEditor, ProfileDrawingMarksTheCurrentStationAndTheSelectedCurvesEnds)
{
    ProfAlignTY profile;
    profile.PVIElements = {{.station = 0, .elevation = 100},
                           {.station = 200, .elevation = 106, .kind = PviKind::ParaCurve, .length = 100},
                           {.station = 400, .elevation = 102}};
    CProfileEditor editor(road, profile);
    ui.open(editor);
    const SideView* view = editor.findChild<SideView*>();
    ASSERT_TRUE(view);
    const auto mark = [view](const QStringList& path) {
        SceneSegment segment = view->picture().findChild(u"view"_s);
        for (const QString& name : path)
            segment = segment ? segment.findChild(name) : segment;
        return segment ? segment.bounds() : SceneBox{};
    };
    const auto expectUpright = [](const SceneBox& box, double station, double elevation) {
        ASSERT_FALSE(box.isEmpty());
        EXPECT_NEAR(box.min.x, station, 1e-6);
        EXPECT_NEAR(box.max.x, station, 1e-6);
        EXPECT_NEAR(box.min.y, 1000.0, 1e-6);
        EXPECT_NEAR(box.max.y, elevation * 10.0, 1e-6);
    };
    EXPECT_TRUE(mark({u"sta"_s}).isEmpty()) << "no current station yet";

    ui.grid().setSelectedRow(1);
    expectUpright(mark({u"sta"_s, u"bvc"_s}), 150.0, 104.5);
    expectUpright(mark({u"sta"_s, u"evc"_s}), 250.0, 105.0);
    // The whole of "sta" reaches from the curve's start to its end, the station's own mark at 200 between.
    EXPECT_NEAR(mark({u"sta"_s}).max.y, 1053.75, 1e-6);

    // A typed station is marked alone; a PVI without a curve marks no ends either.
    ui.type(u"Elevation at station"_s, u"300\n"_s);
    expectUpright(mark({u"sta"_s}), 300.0, 104.0);
    ui.grid().setSelectedRow(2);
    expectUpright(mark({u"sta"_s}), 400.0, 102.0);
    // A PVI typed elsewhere is marked where it now lies. Moved to 250, its grades are 6 / 250 = 2.4 % and
    // -4 / 150 = -2.667 %: the curve runs from 200 (100 + 0.024 x 200 = 104.8) to 300 (106 - 0.02667 x 50 =
    // 104.667) and is 106 - (0.024 + 0.02667) x 100 / 8 = 105.367 at 250.
    ui.grid().enterText(1, 1, u"250"_s);
    expectUpright(mark({u"sta"_s, u"bvc"_s}), 200.0, 104.8);
    expectUpright(mark({u"sta"_s, u"evc"_s}), 300.0, 106.0 - 4.0 / 150.0 * 50.0);
    EXPECT_NEAR(mark({u"sta"_s}).max.y, (106.0 - (0.024 + 4.0 / 150.0) * 100.0 / 8.0) * 10.0, 1e-6);
}

// The drawing fills the picture both ways, stations across and elevations up, whatever the road's length: a
// road of 4 km between 99 and 106 as much as a level one, whose picture reaches 2 above its elevation.
TEST_F(RoadEditor, ProfileDrawingFillsThePictureWhateverTheRoadsLength)
{
    AlignmentTY long4km = straightRoad({{0, 0, kUndefined}, {4000, 0, kUndefined}});
    const struct {
        const char* road;
        std::vector<PviElement> pvis;
        double low, high;
    } cases[] = {
        {"rolling",
         {{.station = 0, .elevation = 100},
          {.station = 1500, .elevation = 106, .kind = PviKind::ParaCurve, .length = 400},
          {.station = 2500, .elevation = 101},
          {.station = 3200, .elevation = 99, .kind = PviKind::ParaCurve, .length = 300},
          {.station = 4000, .elevation = 103}},
         99,
         106},
        {"level", {{.station = 0, .elevation = 100}, {.station = 4000, .elevation = 100}}, 100, 102},
    };
    for (const auto& [name, pvis, low, high] : cases) {
        ProfAlignTY profile;
        profile.PVIElements = pvis;
        CProfileEditor editor(long4km, profile);
        ui.open(editor);
        const SideView* view = editor.findChild<SideView*>();
        ASSERT_TRUE(view);
        // The picture is drawn ten times higher than long.
        const SceneProjection projection = view->projection();
        const QPointF from = projection.toPixel({0.0, low * 10.0, 0.0}).value();
        const QPointF to = projection.toPixel({4000.0, high * 10.0, 0.0}).value();
        const double across = (to.x() - from.x()) / view->width();
        const double up = (from.y() - to.y()) / view->height();
        EXPECT_GT(across, 0.8) << name;
        EXPECT_NEAR(up, across, 0.01) << name;
        ui.tap(u"Cancel"_s);
    }
}

// The lane of the fixture's template, 3.5 at -2 %: its rise is 3.5 x -0.02 = -0.070. Made 4 wide it rises
// -0.080; as a rise of -0.1 its slope is -0.1 / 4 = -2.5 %, and the section ends 0.1 + 0.06 below the centre.
TEST_F(RoadEditor, TemplateCellsEditTheTemplatesOwnValues)
{
    RoadDesign design = templateDesign();
    AlignmentTY& main = *design.FindAlignment(u"Main"_s);
    GradeSurfaceTY& surface = standardTemplate(design);
    CTemplateTool editor(main, surface);
    ui.open(editor);
    CGridCtrl& grid = ui.grid();
    // Zone, width, type, slope %, rise.
    const Zone& lane = surface.zoneSets.front().zones.front();
    ASSERT_EQ(lane.name, u"Lane"_s);
    EXPECT_EQ(grid.GetItemText(0, 4), u"-0.070m"_s);
    for (const auto& [column, editable] : {std::pair{0, true}, {1, true}, {2, true}, {3, true}, {4, false}})
        EXPECT_EQ(grid.IsCellEditable(0, column), editable) << column;

    grid.enterText(0, 1, u"4"_s);
    EXPECT_EQ(lane.startWidth, 4.0);
    EXPECT_EQ(lane.endWidth, 4.0);
    EXPECT_EQ(grid.GetItemText(0, 4), u"-0.080m"_s);
    grid.enterText(0, 1, u"0"_s); // a zone of no width is not kept
    EXPECT_EQ(lane.startWidth, 4.0);

    grid.enterText(0, 2, u"Rise"_s);
    EXPECT_EQ(lane.startVertType, ZoneVertType::Rise);
    EXPECT_EQ(lane.endVertType, ZoneVertType::Rise);
    EXPECT_NEAR(lane.startVertValue, -0.08, 1e-12);
    EXPECT_FALSE(grid.IsCellEditable(0, 3));
    grid.enterText(0, 4, u"-0.1"_s);
    EXPECT_EQ(lane.endVertValue, -0.1);
    EXPECT_EQ(grid.GetItemText(0, 3), u"-2.500%"_s);
    ui.expectText(u"-5.500m: 99.840m"_s);

    grid.enterText(0, 2, u"Slope %"_s);
    EXPECT_NEAR(lane.startVertValue, -2.5, 1e-12);
    ui.run([&grid] { grid.enterText(0, 3, u"steep"_s); });
    ui.answer(u"no slope"_s);
    EXPECT_NEAR(lane.startVertValue, -2.5, 1e-12);

    // The values at a station are only shown; beyond the zones' stretch there are none.
    ui.choose(u"Values"_s, u"At the station"_s);
    EXPECT_FALSE(grid.IsCellEditable(0, 1));
    ui.type(u"Section at station"_s, u"600\n"_s);
    EXPECT_EQ(grid.GetRowCount(), 0);
}

// The template of the fixture, left side: a lane of 3.5 at -2 % and a shoulder of 1.5 at -4 %. The shoulder's
// outer edge lies at -5.0, 3.5 x 0.02 + 1.5 x 0.04 = 0.13 below the centre line (drawn five times higher).
TEST_F(RoadEditor, TemplateSectionMarksTheSelectedZoneAndFollowsTheSlider)
{
    RoadDesign design = templateDesign();
    AlignmentTY& main = *design.FindAlignment(u"Main"_s);
    CTemplateTool editor(main, standardTemplate(design));
    ui.open(editor);
    const SideView* view = editor.findChild<SideView*>();
    auto* slider = editor.findChild<QSlider*>();
    ASSERT_TRUE(view && slider);
    const auto zoneMark = [view] {
        const SceneSegment mark = view->picture().findChild(u"view"_s).findChild(u"currentzone"_s);
        return mark ? mark.bounds() : SceneBox{};
    };
    EXPECT_TRUE(zoneMark().isEmpty());
    ui.grid().setSelectedRow(1);
    const SceneBox mark = zoneMark();
    ASSERT_FALSE(mark.isEmpty());
    EXPECT_NEAR(mark.min.x, -5.0, 1e-9);
    EXPECT_NEAR(mark.min.y, -0.13 * 5.0, 1e-9);

    EXPECT_EQ(slider->minimum(), 0);
    EXPECT_EQ(slider->maximum(), 500);
    ui.run([slider] { slider->setValue(250); });
    EXPECT_EQ(ui.value(u"Section at station"_s), u"0+250.000"_s);
    ui.type(u"Section at station"_s, u"420.6\n"_s);
    EXPECT_EQ(slider->value(), 420);
}

// While the slider is dragged only the section follows; let go, the list shows the zones that the road has
// there.
TEST_F(RoadEditor, TemplateListFollowsTheSliderWhenItIsLetGo)
{
    RoadDesign design = templateDesign();
    AlignmentTY& main = *design.FindAlignment(u"Main"_s);
    GradeSurfaceTY& surface = standardTemplate(design);
    // The shoulder now ends at 100; the slider runs from 0 to 500.
    surface.zoneSets[0].zones[0].staEnd = 100;
    CTemplateTool editor(main, surface);
    ui.open(editor);
    ui.type(u"Section at station"_s, u"0\n"_s);
    ASSERT_EQ(ui.grid().GetRowCount(), 2);
    auto* slider = editor.findChild<QSlider*>();
    ASSERT_TRUE(slider);
    const QSignalSpy letGo(slider, &QSlider::sliderReleased);
    ui.run([slider] {
        const QPoint handle(2, slider->height() / 2);
        dragFinger(*slider, handle, QPoint(slider->width() - 2, slider->height() / 2));
    });
    ASSERT_EQ(letGo.count(), 1) << "the handle was not dragged";
    EXPECT_GT(slider->value(), 100);
    EXPECT_EQ(ui.grid().GetRowCount(), 1);
    EXPECT_EQ(ui.grid().GetItemText(0, 0), u"Lane"_s);
}

// A double tap on a row of the alignment's elements or of the template's zones edits it.
TEST_F(RoadEditor, ADoubleTapOnAListRowEditsIt)
{
    CAlignEditor alignment(road);
    ui.open(alignment);
    ui.doubleTap(ui.grid().GetItemText(0, 0));
    ui.expectTitle(u"Line"_s);
    ui.tap(u"Cancel"_s);
    ui.expectTitle(u"Alignment: Main"_s);
    ui.tap(u"Cancel"_s);

    RoadDesign design = templateDesign();
    CTemplateTool templateTool(*design.FindAlignment(u"Main"_s), standardTemplate(design));
    ui.open(templateTool);
    ui.doubleTap(u"Shoulder"_s);
    ui.expectTitle(u"Zone: Shoulder"_s);
    ui.tap(u"Cancel"_s);
}

TEST_F(RoadEditor, TemplateSectionIsFramedAboutTheCentreLine)
{
    // Heights are drawn five times higher. Both sides: offsets -5 to 5, heights -0.13 to -0.07 and a tenth
    // of their 0.06 more. The right side alone is mirrored; without zones, 50 either way and heights 2 either
    // way, widened by 0.4.
    RoadDesign design = templateDesign();
    AlignmentTY& main = *design.FindAlignment(u"Main"_s);
    GradeSurfaceTY& surface = standardTemplate(design);
    const auto frameOf = [&] {
        CTemplateTool editor(main, surface);
        ui.open(editor);
        const SideView* view = editor.findChild<SideView*>();
        const SceneBox frame = view && view->focus() ? *view->focus() : SceneBox{};
        ui.tap(u"OK"_s);
        return frame;
    };
    const struct {
        const char* zones;
        double left, right, low, high;
    } cases[] = {{"both sides", -5, 5, -0.136 * 5, -0.064 * 5},
                 {"right side", -5, 5, -0.136 * 5, -0.064 * 5},
                 {"none", -50, 50, -2.4 * 5, 2.4 * 5}};
    for (const auto& [zones, left, right, low, high] : cases) {
        if (std::string_view(zones) == "right side")
            surface.zoneSets[0].zones.clear();
        if (std::string_view(zones) == "none")
            surface.zoneSets[1].zones.clear();
        const SceneBox frame = frameOf();
        EXPECT_NEAR(frame.min.x, left, 1e-9) << zones;
        EXPECT_NEAR(frame.max.x, right, 1e-9) << zones;
        EXPECT_NEAR(frame.min.y, low, 1e-9) << zones;
        EXPECT_NEAR(frame.max.y, high, 1e-9) << zones;
    }
}

TEST_F(RoadEditor, ZoneTypeChangeAtNoWidthGivesZero)
{
    Zone zone;
    zone.name = u"Kerb"_s;
    zone.startWidth = 0;
    zone.startVertValue = 0.15;
    zone.startVertType = ZoneVertType::Rise;
    CZoneEditorDlg editor(zone, &road);
    ui.open(editor);
    ui.choose(u"Vertical value"_s, u"Slope %"_s);
    ui.type(u"Cut slope %"_s, u"50\n"_s);
    ui.tap(u"OK"_s);
    EXPECT_EQ(zone.startVertValue, 0.0);
    ASSERT_EQ(zone.zonecutfill.size(), 1U);
    EXPECT_EQ(zone.zonecutfill.front().cutSlope, 50.0);
    // Stakeout reads 50 % as 2:1.
    EXPECT_EQ(zone.zonecutfill.front().cutHV(), 2.0);
}

TEST_F(RoadEditor, ZoneEditorTakesOnlyCutAndFillSlopesAboveZero)
{
    // A slope of 0 or against the ground leaves stakeout no catch point: refused, the last one stands.
    Zone zone = laneZone();
    CZoneEditorDlg editor(zone, &road);
    ui.open(editor);
    ui.type(u"Cut slope %"_s, u"50\n"_s);
    for (const QString& text : {u"0"_s, u"-2"_s}) {
        ui.type(u"Cut slope %"_s, text + u'\n');
        ui.answer(u"above 0"_s);
        EXPECT_EQ(ui.value(u"Cut slope %"_s), u"50.000"_s) << text.toStdString();
        ui.type(u"Fill slope %"_s, text + u'\n');
        ui.answer(u"above 0"_s);
        EXPECT_EQ(ui.value(u"Fill slope %"_s), u""_s) << text.toStdString();
    }
    ui.tap(u"OK"_s);
    ASSERT_EQ(zone.zonecutfill.size(), 1U);
    EXPECT_EQ(zone.zonecutfill.front().cutSlope, 50.0);
    EXPECT_FALSE(defined(zone.zonecutfill.front().fillSlope));
}

TEST_F(RoadEditor, ZoneEditorListsSlopesThenCutAndFillThenWidths)
{
    Zone zone = laneZone();
    CZoneEditorDlg editor(zone, &road);
    ui.open(editor);
    const auto place = [this](const QString& caption) {
        const QPoint at = ui.control(caption).mapToGlobal(QPoint());
        return std::pair(at.y(), at.x());
    };
    EXPECT_LT(place(u"Slopes (0)"_s), place(u"Cut/Fill (0)"_s));
    EXPECT_LT(place(u"Cut/Fill (0)"_s), place(u"Widths (0)"_s));
}

TEST_F(RoadEditor, ZoneRowsHoldOverTheZoneBetweenTheirStations)
{
    // A lane of 3.5 at -2 %, at -3 % from 1100 to 1200 (display stations, no equations), and cancelled edits
    // leave it as it was.
    Zone zone;
    zone.name = u"Lane"_s;
    zone.startWidth = 3.5;
    zone.startVertValue = -2;
    zone.startVertType = ZoneVertType::Slope;
    CZoneEditorDlg editor(zone, &road);
    ui.open(editor);
    ui.tap(u"Slopes (0)"_s);
    ui.tap(u"Add"_s);
    // Type, from, start %, start rise, to, end %, end rise.
    CGridCtrl& rows = ui.grid();
    rows.enterText(0, 1, u"1100"_s);
    rows.enterText(0, 4, u"1200"_s);
    rows.enterText(0, 2, u"-3"_s);
    rows.enterText(0, 5, u"-3"_s);
    ui.expectText(u"1+100.000"_s);
    ui.tap(u"Close"_s);
    ui.expectText(u"Slopes (1)"_s);
    EXPECT_DOUBLE_EQ(zone.getSlopeAtSta(1150), -3);
    EXPECT_DOUBLE_EQ(zone.getSlopeAtSta(1050), -2);
    // A width of 5 and cut and fill slopes of 2 and 3 over the same stations. From, start width, to, end
    // width.
    ui.tap(u"Widths (0)"_s);
    ui.tap(u"Add"_s);
    ui.grid().enterText(0, 0, u"1100"_s);
    ui.grid().enterText(0, 2, u"1200"_s);
    ui.grid().enterText(0, 1, u"5"_s);
    ui.grid().enterText(0, 3, u"5"_s);
    ui.tap(u"Close"_s);
    ui.expectText(u"Widths (1)"_s);
    EXPECT_DOUBLE_EQ(zone.getWidthAtSta(1150), 5);
    EXPECT_DOUBLE_EQ(zone.getWidthAtSta(1050), 3.5);
    // From, to, cut, fill.
    ui.tap(u"Cut/Fill (0)"_s);
    ui.tap(u"Add"_s);
    ui.grid().enterText(0, 0, u"1100"_s);
    ui.grid().enterText(0, 1, u"1200"_s);
    ui.grid().enterText(0, 2, u"2"_s);
    ui.grid().enterText(0, 3, u"3"_s);
    ui.tap(u"Close"_s);
    ui.expectText(u"Cut/Fill (1)"_s);
    const ZoneCutFill* slopes = zone.getCutFillAtSta(1150);
    ASSERT_TRUE(slopes);
    EXPECT_EQ(slopes->cutSlope, 2.0);
    EXPECT_EQ(slopes->fillSlope, 3.0);
    EXPECT_FALSE(zone.getCutFillAtSta(1050));
    ui.tap(u"Cancel"_s);
    EXPECT_TRUE(zone.zoneslope.empty());
    EXPECT_TRUE(zone.zonewidth.empty());
    EXPECT_TRUE(zone.zonecutfill.empty());
}

TEST_F(RoadEditor, TemplateZonesAreListedAndMovedFromTheCentreLineOutward)
{
    RoadDesign design = templateDesign();
    AlignmentTY& main = *design.FindAlignment(u"Main"_s);
    GradeSurfaceTY& surface = standardTemplate(design);
    CTemplateTool editor(main, surface);
    ui.open(editor);
    ui.tap(u"Help"_s);
    ui.expectTitle(u"Template"_s);
    ui.tap(u"Close"_s);
    CGridCtrl& zones = ui.grid();
    EXPECT_EQ(zones.GetItemText(0, 0), u"Lane"_s);
    EXPECT_EQ(zones.GetItemText(1, 0), u"Shoulder"_s);
    ui.tap(u"Shoulder"_s);
    ui.tap(u"Move towards the centre line"_s);
    EXPECT_EQ(zones.GetItemText(0, 0), u"Shoulder"_s);
    // The shoulder, 1.5 at -4 %, now comes first: 100 - 0.06 at 1.5 and - 0.07 more at 5 (template at 0).
    ui.expectText(u"-5.000m: 99.870m"_s);
    ui.expectText(u"-1.500m: 99.940m"_s);
    // And back: the lane, 3.5 at -2 %, first again, 100 - 0.07 at 3.5.
    ui.tap(u"Move away from the centre line"_s);
    EXPECT_EQ(zones.GetItemText(0, 0), u"Lane"_s);
    ui.expectText(u"-3.500m: 99.930m"_s);
    ui.tap(u"Move towards the centre line"_s);
    // The right side has zones of its own, which a copy would replace: that is asked.
    ui.tap(u"Copy to Other Side"_s);
    ui.answer(u"Replace the zones"_s, u"Yes"_s);
    EXPECT_EQ(surface.zoneSets[1].zones.front().name, u"Shoulder"_s);
    ui.tap(u"Delete All"_s);
    ui.answer(u"of the left side?"_s, u"Yes"_s);
    EXPECT_EQ(zones.GetRowCount(), 0);
    EXPECT_TRUE(surface.zoneSets[0].zones.empty());
    ui.tap(u"Cancel"_s);
    EXPECT_EQ(surface.zoneSets[0].zones.size(), 2U);
}

TEST_F(RoadEditor, TemplateZonesAreNumberedInThousandsAndAddedOverTheWholeRoad)
{
    RoadDesign design = templateDesign();
    AlignmentTY& main = *design.FindAlignment(u"Main"_s);
    GradeSurfaceTY& surface = standardTemplate(design);
    CTemplateTool editor(main, surface);
    ui.open(editor);
    const std::vector<Zone>& left = surface.zoneSets[0].zones;
    // The lane's -2 % is shown as a percentage.
    EXPECT_EQ(ui.grid().GetItemText(0, 3), u"-2.000%"_s);
    // A new zone comes after the last (2000) and runs the road's whole 500, flat and of no width.
    ui.tap(u"Add"_s);
    ASSERT_EQ(left.size(), 3U);
    const Zone& added = left.back();
    EXPECT_EQ(added.name, u"Zone 3"_s);
    EXPECT_EQ(added.priority, 3000);
    EXPECT_EQ(added.staStart, 0.0);
    EXPECT_EQ(added.staEnd, 500.0);
    EXPECT_EQ(added.getWidthAtSta(0), 0.0);
    EXPECT_EQ(added.getWidthAtSta(500), 0.0);
    EXPECT_EQ(added.getSlopeAtSta(500), 0.0);
    EXPECT_EQ(ui.grid().GetRowCount(), 3);
    ui.grid().enterText(2, 1, u"3"_s);
    EXPECT_EQ(added.getWidthAtSta(500), 3.0);
    // Moving it inward swaps its number with the shoulder's; deleting the lane renumbers nothing.
    ui.tap(u"Move towards the centre line"_s);
    EXPECT_EQ(left[1].name, u"Zone 3"_s);
    EXPECT_EQ(left[1].priority, 2000);
    EXPECT_EQ(left[2].priority, 3000);
    ui.tap(u"Lane"_s);
    ui.tap(u"Delete"_s);
    ui.answer(u"Delete the zone \"Lane\" of the left side?"_s, u"Yes"_s);
    ASSERT_EQ(left.size(), 2U);
    EXPECT_EQ(left[0].priority, 2000);
    EXPECT_EQ(left[1].priority, 3000);
}

TEST_F(ScreenRoadEditor, ZoneRows)
{
    Zone zone;
    zone.name = u"Lane"_s;
    zone.zonewidth.push_back({{.staStart = 1000, .staEnd = 1100}, 3.5, 4.0});
    CZoneRowsDlg rows(zone, ZoneRows::Widths, &road);
    ui.checkScreen(rows);
}

TEST_F(RoadEditor, AlignmentAndProfileEntriesAreDeletedOnlyOnYesAndCancelPutsThemBack)
{
    // The road runs 1000 to 1100 straight, 60 of spiral, 80 of curve and 60 of spiral: rows end at 1+100,
    // 1+160, 1+240 and 1+300. Taking the curve out leaves the last spiral where it lies, now ending at 1+220.
    const Coord2 lastSpiralStart = road.geometry.GetElementAt(3)->getStart().plan();
    {
        CAlignEditor editor(road);
        ui.open(editor);
        ASSERT_EQ(ui.grid().GetRowCount(), 4);
        ui.grid().setSelectedRow(2);
        ui.tap(u"Delete"_s);
        ui.answer(u"Delete entry 3 of the alignment?"_s, u"No"_s);
        EXPECT_EQ(road.geometry.GetElementCount(), 4U);
        ui.tap(u"Delete"_s);
        ui.answer(u"Delete entry 3 of the alignment?"_s, u"Yes"_s);
        ASSERT_EQ(road.geometry.GetElementCount(), 3U);
        EXPECT_EQ(ui.grid().GetItemText(2, 2), u"1+220.000"_s);
        const Coord2 start = road.geometry.GetElementAt(2)->getStart().plan();
        EXPECT_NEAR(start.north, lastSpiralStart.north, 1e-9);
        EXPECT_NEAR(start.east, lastSpiralStart.east, 1e-9);
        EXPECT_FALSE(ui.isEnabled(u"Delete"_s)); // nothing is selected after a delete
        ui.tap(u"Cancel"_s);
    }
    EXPECT_EQ(road.geometry.GetElementCount(), 4U);

    // A station equation is an entry too: at internal 1+050 stations jump to 1+200, so the road ends at
    // 1+450.
    road.staequation.AddStaEquation({.staInternal = 1050, .staAhead = 1200});
    {
        CAlignEditor editor(road);
        ui.open(editor);
        ASSERT_EQ(ui.grid().GetRowCount(), 5);
        EXPECT_EQ(ui.grid().GetItemText(4, 2), u"1+450.000"_s);
        ui.grid().setSelectedRow(1);
        ui.tap(u"Delete"_s);
        ui.answer(u"Delete entry 2 of the alignment?"_s, u"Yes"_s);
        EXPECT_TRUE(road.staequation.all().empty());
        EXPECT_EQ(road.geometry.GetElementCount(), 4U);
        EXPECT_EQ(ui.grid().GetItemText(3, 2), u"1+300.000"_s);
        ui.tap(u"OK"_s);
    }
    EXPECT_TRUE(road.staequation.all().empty());

    ProfAlignTY profile;
    profile.PVIElements = {{.station = 1000, .elevation = 100},
                           {.station = 1050, .elevation = 101.25},
                           {.station = 1100, .elevation = 100.5}};
    CProfileEditor profileEditor(road, profile);
    ui.open(profileEditor);
    ui.grid().setSelectedRow(1);
    ui.tap(u"Delete"_s);
    ui.answer(u"Delete the element at 1+050.000, elevation 101.250m?"_s, u"No"_s);
    EXPECT_EQ(profile.PVIElements.size(), 3U);
    ui.tap(u"Delete"_s);
    ui.answer(u"Delete the element at 1+050.000, elevation 101.250m?"_s, u"Yes"_s);
    ASSERT_EQ(profile.PVIElements.size(), 2U);
    EXPECT_DOUBLE_EQ(profile.PVIElements[1].elevation, 100.5);
    // Add puts the kind chosen last, Insert before the selected element; both are taken back by Cancel.
    ui.tap(u"Add"_s);
    ui.tap(u"Parabola"_s);
    ASSERT_EQ(profile.PVIElements.size(), 3U);
    EXPECT_EQ(profile.PVIElements[2].kind, PviKind::ParaCurve);
    ui.grid().setSelectedRow(1);
    ui.tap(u"Insert"_s);
    ui.tap(u"Circular curve"_s);
    ASSERT_EQ(profile.PVIElements.size(), 4U);
    EXPECT_EQ(profile.PVIElements[1].kind, PviKind::CircCurve);
    EXPECT_DOUBLE_EQ(profile.PVIElements[2].elevation, 100.5);
    ui.tap(u"Cancel"_s);
    EXPECT_EQ(profile.PVIElements.size(), 3U);
}

TEST_F(RoadEditor, ALongerEntrySpiralTurnsTheRoadAfterItByTheChangeOfItsEndDirection)
{
    // The entry spiral into radius 200 turns by L / 2R: 60 / 400 = 0.15 rad (8.5944 deg); made 80 long, by
    // 0.2 rad (11.4592 deg). What follows it turns with it, by 0.05 rad (2.8648 deg), and stays tangent.
    const double curveBefore = road.geometry.GetElementAt(2)->getDirStart();
    CAlignEditor editor(road);
    ui.open(editor);
    ui.grid().setSelectedRow(1);
    ui.tap(u"Edit"_s);
    ui.expectTitle(u"Spiral"_s);
    ui.type(u"Length"_s, u"80\n"_s);
    ui.tap(u"OK"_s);
    ui.expectTitle(u"Alignment: Main"_s);
    const CoordGeomType& spiral = *road.geometry.GetElementAt(1);
    const CoordGeomType& curve = *road.geometry.GetElementAt(2);
    EXPECT_NEAR(spiral.getLength(), 80, 1e-9);
    EXPECT_NEAR(spiral.getDirEnd(), 11.459156, 1e-5);
    EXPECT_NEAR(curve.getDirStart(), curveBefore + 2.864789, 1e-5);
    EXPECT_NEAR(curve.getDirStart(), spiral.getDirEnd(), 1e-6);
    ui.tap(u"OK"_s);
}

TEST_F(RoadEditor, ZoneRowsAreDeletedOnlyWhenTheKindIsConfirmed)
{
    Zone zone = laneZone();
    zone.zonecutfill.resize(2);
    CZoneRowsDlg rows(zone, ZoneRows::CutFill, &road);
    ui.open(rows);
    ui.grid().setSelectedRow(0);
    ui.tap(u"Delete"_s);
    ui.answer(u"Delete the selected cut/fill row?"_s, u"No"_s);
    EXPECT_EQ(zone.zonecutfill.size(), 2U);
    ui.tap(u"Delete"_s);
    ui.answer(u"Delete the selected cut/fill row?"_s, u"Yes"_s);
    EXPECT_EQ(zone.zonecutfill.size(), 1U);
    ui.tap(u"Delete All"_s);
    ui.answer(u"Delete all cut/fill rows"_s, u"Yes"_s);
    EXPECT_TRUE(zone.zonecutfill.empty());
}

TEST_F(RoadEditor, ZoneRowsAreEditedInTheirCells)
{
    Zone zone = laneZone();
    zone.zoneslope.push_back(
        {{.staStart = 1000, .staEnd = 1100}, 2.0, ZoneVertType::Slope, 2.0, ZoneVertType::Slope});
    // Beyond the zone's end, where it has no width.
    zone.zoneslope.push_back(
        {{.staStart = 1200, .staEnd = 1300}, 0.07, ZoneVertType::Rise, 0.07, ZoneVertType::Rise});
    {
        CZoneRowsDlg slopes(zone, ZoneRows::Slopes, &road);
        CGridCtrl& grid = slopes.grid();
        // Type, from, start %, start rise, to, end %, end rise: 3.5 x 2 % = 0.070, worked out and not edited.
        EXPECT_EQ(grid.GetItemText(0, 0), u"Slope %"_s);
        EXPECT_EQ(grid.GetItemText(0, 2), u"2.000"_s);
        EXPECT_TRUE(grid.GetItemText(0, 3).startsWith(u"0.070"_s)) << grid.GetItemText(0, 3).toStdString();
        EXPECT_TRUE(grid.IsCellEditable(0, 2));
        EXPECT_FALSE(grid.IsCellEditable(0, 3));
        // To rises and back: 0.07 at both ends, then 2 % again.
        grid.enterText(0, 0, u"Rise"_s);
        EXPECT_EQ(zone.zoneslope[0].startVertType, ZoneVertType::Rise);
        EXPECT_EQ(zone.zoneslope[0].endVertType, ZoneVertType::Rise);
        EXPECT_NEAR(zone.zoneslope[0].startVertValue, 0.07, 1e-12);
        EXPECT_NEAR(zone.zoneslope[0].endVertValue, 0.07, 1e-12);
        EXPECT_TRUE(grid.IsCellEditable(0, 3));
        EXPECT_FALSE(grid.IsCellEditable(0, 2));
        grid.enterText(0, 0, u"Slope %"_s);
        EXPECT_NEAR(zone.zoneslope[0].startVertValue, 2.0, 1e-12);
        // Where the zone has no width a rise is a slope of 0.
        grid.enterText(1, 0, u"Slope %"_s);
        EXPECT_EQ(zone.zoneslope[1].startVertValue, 0.0);
        // A typed end slope; its rise follows: 3.5 x -4 % = -0.140. An emptied cell changes nothing.
        grid.enterText(0, 5, u"-4"_s);
        EXPECT_EQ(zone.zoneslope[0].endVertValue, -4.0);
        EXPECT_TRUE(grid.GetItemText(0, 6).startsWith(u"-0.140"_s)) << grid.GetItemText(0, 6).toStdString();
        grid.enterText(0, 5, u""_s);
        EXPECT_EQ(zone.zoneslope[0].endVertValue, -4.0);
        EXPECT_EQ(grid.GetItemText(0, 5), u"-4.000"_s);
        // Nor does a text that is no number: it is reported.
        ui.run([&grid] { grid.enterText(0, 5, u"steep"_s); });
        ui.answer(u"no slope"_s);
        EXPECT_EQ(zone.zoneslope[0].endVertValue, -4.0);
        // An end station is stored and shown again as a station.
        grid.enterText(0, 4, u"1050"_s);
        EXPECT_NEAR(zone.zoneslope[0].staEnd, 1050, 1e-9);
        EXPECT_EQ(grid.GetItemText(0, 4), stationText(&road, 1050));
        // A new row: a slope of 0 at both ends.
        ui.open(slopes);
        ui.tap(u"Add"_s);
        ASSERT_EQ(zone.zoneslope.size(), 3U);
        EXPECT_EQ(zone.zoneslope[2].startVertType, ZoneVertType::Slope);
        EXPECT_EQ(grid.GetItemText(2, 2), u"0.000"_s);
        ui.closeAll();
    }
    zone.zonewidth.push_back({{.staStart = 1000, .staEnd = 1100}, 3.5, 4.0});
    zone.zonecutfill.push_back({{.staStart = 1000, .staEnd = 1100}, 50.0, 25.0});
    {
        // Widths, cut and fill slopes only greater than 0; the cell shows what is stored again.
        CZoneRowsDlg widths(zone, ZoneRows::Widths, &road);
        for (const QString& refused : {u"0"_s, u"-1"_s, u""_s})
            widths.grid().enterText(0, 1, refused);
        EXPECT_EQ(zone.zonewidth[0].startWidth, 3.5);
        EXPECT_TRUE(widths.grid().GetItemText(0, 1).startsWith(u"3.500"_s));
        widths.grid().enterText(0, 3, u"4.25"_s);
        EXPECT_EQ(zone.zonewidth[0].endWidth, 4.25);
        CZoneRowsDlg cutFill(zone, ZoneRows::CutFill, &road);
        cutFill.grid().enterText(0, 2, u"0"_s);
        cutFill.grid().enterText(0, 3, u"33.5"_s);
        EXPECT_EQ(zone.zonecutfill[0].cutSlope, 50.0);
        EXPECT_EQ(zone.zonecutfill[0].fillSlope, 33.5);
        EXPECT_EQ(cutFill.grid().GetItemText(0, 2), u"50.000"_s);
    }
}

TEST_F(ScreenRoadEditor, ZoneSlopeRows)
{
    Zone zone = laneZone();
    zone.zoneslope.push_back(
        {{.staStart = 1000, .staEnd = 1100}, 2.0, ZoneVertType::Slope, 3.0, ZoneVertType::Slope});
    zone.zoneslope.push_back(
        {{.staStart = 1000, .staEnd = 1050}, 0.07, ZoneVertType::Rise, 0.1, ZoneVertType::Rise});
    CZoneRowsDlg rows(zone, ZoneRows::Slopes, &road);
    ui.checkScreen(rows);
}

/// The project's points, for the editors that look them up by name.
class ListedPoints : public StandInPointStore {
public:
    explicit ListedPoints(std::vector<CgPoint> points) : m_points(std::move(points)) {}

    const CgPoint* GetPoint(const QString& name) const override { return m_find(name); }

private:
    std::vector<CgPoint> m_points;
    PointLookup m_find = lookupIn(m_points);
};

/// 100 north from the origin from station 1000, then a chain from the store's A to its B.
AlignmentTY straightThenChain(const ListedPoints& store)
{
    AlignmentTY road = straightRoad({{0, 0, kUndefined}, {100, 0, kUndefined}}, 1000);
    ChainTY chain;
    chain.pointNames = {u"A"_s, u"B"_s};
    chain.resolvePoints([&store](const QString& name) { return store.GetPoint(name); });
    road.geometry.append(chain);
    return road;
}

/// The straight then the chain on the points A and B given, open in the alignment editor.
struct ChainInTheEditor {
    ChainInTheEditor(ScreenDriver& ui, std::vector<CgPoint> points) : store(std::move(points))
    {
        ui.open(editor);
    }

    const ListedPoints store;
    AlignmentTY straight = straightThenChain(store);
    CAlignEditor editor{straight};
};

// The line's end typed as a point's name follows that point; a name the project lacks changes nothing, and an
// emptied name keeps the end where it is.
TEST_F(RoadEditor, LineEndTypedAsAPointNameFollowsThatPoint)
{
    // From the origin to N 100 E 50; P at N 30 E 40 makes it 50 long, heading atan2(40, 30) = 53.130102 deg.
    const ListedPoints store({namedPoint("P", 30, 40)});
    AlignmentTY straight = straightRoad({{0, 0, kUndefined}, {100, 50, kUndefined}}, 1000);
    LineTY& line = lineOf(straight);
    CLineEditor editor(line, &straight, 0.0);
    ui.open(editor);
    ui.type(u"End point"_s, u"P\n"_s);
    EXPECT_EQ(line.getEnd().pntRef, u"P"_s);
    EXPECT_EQ(line.getEnd().north, 30.0);
    EXPECT_EQ(line.getEnd().east, 40.0);
    EXPECT_NEAR(line.getLength(), 50, 1e-9);
    EXPECT_NEAR(line.getDirStart(), 53.130102, 1e-6);
    EXPECT_EQ(ui.value(u"Length"_s), u"50.000m"_s);
    ui.type(u"End point"_s, u"Q\n"_s);
    EXPECT_EQ(line.getEnd().pntRef, u"P"_s);
    EXPECT_EQ(line.getEnd().east, 40.0);
    EXPECT_EQ(ui.value(u"End point"_s), u"P"_s);
    ui.type(u"End point"_s, u""_s);
    ui.press(Qt::Key_Return);
    EXPECT_EQ(line.getEnd().pntRef, QString());
    EXPECT_EQ(line.getEnd().north, 30.0);
    EXPECT_NEAR(line.getLength(), 50, 1e-9);
    ui.tap(u"OK"_s);
}

TEST_F(RoadEditor, ChainRowsMarkArcPointsAndPointsTheProjectLacks)
{
    const ListedPoints store({namedPoint("A", 100, 200), namedPoint("B", 110, 210, PointGeometry::Curve)});
    ChainTY chain;
    chain.pointNames = {u"A"_s, u"B"_s, u"gone"_s};
    CChainEditor editor(chain, road);
    ui.open(editor);
    const auto picture = [](const QIcon& icon) { return icon.pixmap(16).toImage(); };
    const struct {
        IconId icon;
        QString north;
    } rows[] = {{Icon::ChainPoint, u"100.000m"_s},
                {Icon::ChainArcPoint, u"110.000m"_s},
                {Icon::ChainPointMissing, QString()}};
    ASSERT_EQ(ui.grid().GetRowCount(), 3);
    ASSERT_FALSE(picture(loadIcon(Icon::ChainPointMissing)).isNull());
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(picture(ui.grid().cell(row, 0).icon), picture(loadIcon(rows[row].icon, Theme::kAccent)))
            << row;
        EXPECT_EQ(ui.grid().GetItemText(row, 1), rows[row].north) << row;
    }
    EXPECT_EQ(ui.grid().GetItemText(2, 2), QString());
    EXPECT_FALSE(ui.isEnabled(u"OK"_s)) << "a chain through a missing point cannot be kept";
    ui.tap(u"Clear All"_s);
    ui.answer(u"Take every point out of the chain?"_s, u"No"_s);
    EXPECT_EQ(ui.grid().GetRowCount(), 3);
    ui.tap(u"Clear All"_s);
    ui.answer(u"Take every point out of the chain?"_s, u"Yes"_s);
    EXPECT_EQ(ui.grid().GetRowCount(), 0);
    EXPECT_TRUE(chain.pointNames.isEmpty());
    ui.tap(u"Cancel"_s);
}

TEST_F(RoadEditor, ChainLeftWithOnePointIsTakenOutOfTheAlignment)
{
    // A 100 long line from 1000, then a chain A (N100 E0) to B (N150 E0); with B taken out the chain has no
    // length and goes, as an element left without a shape does.
    ChainInTheEditor open(ui, {namedPoint("A", 100, 0), namedPoint("B", 150, 0)});
    AlignmentTY& straight = open.straight;
    ASSERT_EQ(ui.grid().GetItemText(1, 1), u"50.0000m"_s);
    ui.grid().setSelectedRow(1);
    ui.tap(u"Edit"_s);
    ui.grid().setSelectedRow(1);
    ui.tap(u"Delete"_s);
    ui.tap(u"Yes"_s);
    ui.tap(u"OK"_s);
    ui.answer(u"vertical alignment"_s, u"No"_s);
    ui.expectTitle(u"Alignment: "_s);
    EXPECT_EQ(ui.grid().GetRowCount(), 1);
    EXPECT_EQ(straight.geometry.GetElementCount(), 1U);
    ui.tap(u"Cancel"_s);
    EXPECT_EQ(straight.geometry.GetElementCount(), 2U) << "Cancel brings the chain back";
}

// A chain stays on its points when the line before it is shortened or turned.
TEST_F(RoadEditor, AChainStaysOnItsPointsWhenTheLineBeforeItChanges)
{
    // 100 north from the origin, then the chain A (N100 E0) to B (N150 E0), 50 long. The line cut to 80 and
    // turned to 10 deg ends at N 80 cos 10 = 78.785, E 80 sin 10 = 13.892; the chain still runs from A to B.
    ChainInTheEditor open(ui, {namedPoint("A", 100, 0), namedPoint("B", 150, 0)});
    AlignmentTY& straight = open.straight;
    ui.grid().setSelectedRow(0);
    ui.tap(u"Edit"_s);
    ui.type(u"Length"_s, u"80"_s);
    ui.type(u"Direction"_s, u"10\n"_s);
    ui.tap(u"OK"_s);
    ui.expectTitle(u"Alignment: "_s);
    const CoordGeomType& line = *straight.geometry.GetElementAt(0);
    EXPECT_NEAR(line.getEnd().north, 78.785, 5e-4);
    EXPECT_NEAR(line.getEnd().east, 13.892, 5e-4);
    const CoordGeomType& after = *straight.geometry.GetElementAt(1);
    EXPECT_EQ(after.getStart().plan(), (Coord2{100, 0}));
    EXPECT_EQ(after.getEnd().plan(), (Coord2{150, 0}));
    EXPECT_NEAR(after.getLength(), 50, 1e-9);
    ui.tap(u"Cancel"_s);
}

TEST_F(RoadEditor, ALineAddedAfterAChainGoesOnFromItsLastPointInItsDirection)
{
    // 100 north from the origin, then the chain A (N100 E0), B (N130 E40): it ends heading 53.1301 deg
    // (atan2(40, 30)) at B. A line of 50 added after it runs on to N160 E80.
    ChainInTheEditor open(ui, {namedPoint("A", 100, 0), namedPoint("B", 130, 40)});
    AlignmentTY& straight = open.straight;
    ui.grid().setSelectedRow(1);
    ui.tap(u"Add"_s);
    ui.tap(u"Line"_s);
    ui.type(u"Length"_s, u"50\n"_s);
    ui.tap(u"OK"_s);
    ui.expectTitle(u"Alignment: "_s);
    ASSERT_EQ(straight.geometry.GetElementCount(), 3U);
    const CoordGeomType& line = *straight.geometry.GetElementAt(2);
    EXPECT_NEAR(line.getDirStart(), 53.130102, 1e-6);
    EXPECT_NEAR(line.getStart().north, 130, 1e-9);
    EXPECT_NEAR(line.getEnd().north, 160, 1e-9);
    EXPECT_NEAR(line.getEnd().east, 80, 1e-9);
    EXPECT_EQ(ui.grid().GetItemText(2, 2), u"1+200.000"_s);
    ui.tap(u"OK"_s);
}

// The vertical alignment made from a chain is offered the first free numbered name. The name of one that the
// road has already is refused and that one kept; the name of a profile takes the new one in beside what it
// holds.
TEST_F(RoadEditor, ChainProfileIsNamedFreshlyAndNeverReplacesAnother)
{
    // On the road north from the origin at 1000, A (N20, elevation 10) and B (N60, elevation 12) are at 1020
    // and 1060.
    std::vector points{namedPoint("A", 20, 0), namedPoint("B", 60, 0)};
    points[0].elev = 10;
    points[1].elev = 12;
    const ListedPoints store(points);
    AlignmentTY straight = straightRoad({{0, 0, kUndefined}, {100, 0, kUndefined}}, 1000);
    Profile& design = straight.profiles[u"Design"_s];
    design.name = u"Design"_s;
    ProfAlignTY existing;
    existing.name = u"Chain vertical 1"_s;
    existing.PVIElements.push_back({.station = 1000, .elevation = 5});
    design.profAligns.emplace(existing.name, existing);
    ChainTY chain;
    chain.pointNames = {u"A"_s, u"B"_s};
    chain.resolvePoints(lookupIn(points));

    const auto deriveAs = [&](const QString& name, const QString& refusal) {
        CChainEditor editor(chain, straight);
        ui.open(editor);
        ui.tap(u"OK"_s);
        ui.answer(u"vertical alignment from the elevations"_s, u"Yes"_s);
        EXPECT_EQ(ui.value(u"Name of the vertical alignment:"_s), u"Chain vertical 2"_s);
        ui.type(u"Name of the vertical alignment:"_s, name);
        ui.tap(u"OK"_s);
        if (!refusal.isEmpty())
            ui.answer(refusal);
        EXPECT_EQ(ui.result(), DialogResult::Ok);
    };
    deriveAs(u"Chain vertical 1"_s,
             u"There is a vertical alignment of that name already: Chain vertical 1."_s);
    ASSERT_EQ(straight.profiles.size(), 1U);
    ASSERT_EQ(design.profAligns.size(), 1U);
    EXPECT_EQ(design.profAligns.at(u"Chain vertical 1"_s).PVIElements.size(), 1U);

    deriveAs(u"Design"_s, {});
    ASSERT_EQ(straight.profiles.size(), 1U);
    ASSERT_EQ(design.profAligns.size(), 2U);
    const ProfAlignTY& made = design.profAligns.at(u"Design"_s);
    ASSERT_EQ(made.PVIElements.size(), 2U);
    EXPECT_NEAR(made.PVIElements[0].station, 1020, 1e-9);
    EXPECT_EQ(made.PVIElements[0].elevation, 10);
    EXPECT_NEAR(made.PVIElements[1].station, 1060, 1e-9);
    EXPECT_EQ(made.PVIElements[1].elevation, 12);
    EXPECT_EQ(straight.CurrentProfAlign(), &made);
}

TEST(ChainProfile, PvisLieAtTheirStationsAlongTheArcAndPointsWithoutElevationArePassedOver)
{
    // A(0, 0) to C(0, 20) through B(10, 10) on the circle about (0, 10) of radius 10: half a circle, 10 pi
    // long. B, a quarter of the way round at 5 pi, has no elevation; a missing name is passed over.
    std::vector<CgPoint> points(3);
    points[0].name = u"A"_s;
    points[0].SetCoords({0, 0, 100});
    points[1].name = u"B"_s;
    points[1].SetCoords({10, 10, kUndefined});
    points[1].pointGeometry = PointGeometry::Curve;
    points[2].name = u"C"_s;
    points[2].SetCoords({0, 20, 101});
    const PointLookup find = [&points](const QString& name) -> const CgPoint* {
        const auto found = std::ranges::find(points, name, &CgPoint::name);
        return found == points.end() ? nullptr : &*found;
    };
    AlignmentTY road;
    road.staStart = 500;
    ChainTY chain;
    chain.pointNames = {u"A"_s, u"B"_s, u"gone"_s, u"C"_s};
    chain.resolvePoints(find);
    road.geometry.append(chain);
    road.geometry.GetElementAt(0)->resolvePoints(find);
    const ProfAlignTY profile = CChainEditor::profileFromChain(
        *static_cast<const ChainTY*>(road.geometry.GetElementAt(0)), road, find);
    ASSERT_EQ(profile.PVIElements.size(), 2U);
    EXPECT_NEAR(profile.PVIElements[0].station, 500, 1e-6);
    EXPECT_EQ(profile.PVIElements[0].elevation, 100);
    EXPECT_NEAR(profile.PVIElements[1].station, 500 + 10 * M_PI, 1e-6);
    EXPECT_EQ(profile.PVIElements[1].elevation, 101);
}

TEST(ZoneSlopes, PercentBecomesRunOverRise)
{
    for (const auto& [percent, hv] :
         {std::pair{50.0, 2.0}, {-25.0, 4.0}, {200.0, 0.5}, {0.0, kUndefined}, {kUndefined, kUndefined}})
        EXPECT_EQ(ZoneCutFill::percentToHV(percent), hv) << percent;
}

TEST_F(ScreenRoadEditor, Editors)
{
    AlignmentTY copy = road;
    CAlignEditor alignment(copy);
    ui.checkScreen(alignment, u"alignment"_s);
    CLineEditor line(lineOf(copy), &copy, 0.0);
    ui.checkScreen(line, u"line"_s);
    CCurveEditor calculator;
    ui.checkScreen(calculator, u"curve"_s);
    SpiralTY spiral = *static_cast<SpiralTY*>(copy.geometry.GetElementAt(1));
    CSpiralEditor spiralEditor(spiral, &copy, {}, 0.0);
    ui.checkScreen(spiralEditor, u"spiral"_s);
    SpiralTY in, out;
    CurveTY curve;
    CSCSEditor scs(in, curve, out, &copy, {0, 0}, 0.0, 1000);
    ui.checkScreen(scs, u"scs"_s);
    CStaEqEditor equation(copy, std::nullopt, 1050);
    ui.checkScreen(equation, u"equation"_s);
}

TEST_F(ScreenRoadEditor, ProfileAndTemplate)
{
    RoadDesign design = templateDesign();
    AlignmentTY& main = *design.FindAlignment(u"Main"_s);
    CProfileEditor profile(main, const_cast<ProfAlignTY&>(*main.CurrentProfAlign()));
    ui.checkScreen(profile, u"profile"_s);
    GradeSurfaceTY& surface = standardTemplate(design);
    CTemplateTool editor(main, surface);
    ui.checkScreen(editor, u"template"_s);
    CZoneEditorDlg zone(surface.zoneSets.front().zones.front(), &main);
    ui.checkScreen(zone, u"zone"_s);
}

} // namespace

// What a preview is about is drawn over what lies beneath it, texts included: a road over the lots' labels.
TEST(SideViewPicture, TheOverlayLiesOverTheTextsBeneath)
{
    SideView view;
    view.resize(200, 100);
    const SceneSegment beneath = view.restart();
    beneath.setFont({.size = 40}).addText({-1.5, -0.9, 0}, u"MMMMMMMM"_s);
    view.overlay().setColour(CadColour::Red).setLineWeight(12).addLine({-1, 0, 0}, {1, 0, 0});
    SceneBox box;
    box.add(ScenePoint{-1, -1, 0});
    box.add(ScenePoint{1, 1, 0});
    view.fitTo(box);
    // Along the middle of the line, where the letters cross it, only the line shows.
    const QImage picture = view.grab().toImage();
    int other = 0;
    for (int x = 70; x <= 130; ++x)
        other += picture.pixelColor(x, 50) != mapColour(CadColour::Red, false);
    EXPECT_EQ(other, 0);
}

// Dragged from (50, 50) to (80, 30), the picture keeps the point first touched under the finger. A double tap
// inside asks for the map; one on the border does not.
TEST(SideViewPicture, PansUnderTheFingerAndADoubleTapAsksForTheMap)
{
    SideView view;
    view.resize(200, 100);
    SceneBox box;
    box.add(ScenePoint{0, 0, 0});
    box.add(ScenePoint{100, 50, 0});
    view.fitTo(box);
    const ScenePoint touched = view.projection().toWorld({50, 50});
    dragFinger(view, {50, 50}, {80, 30});
    const std::optional<QPointF> now = view.projection().toPixel(touched);
    ASSERT_TRUE(now);
    EXPECT_NEAR(now->x(), 80, 1e-9);
    EXPECT_NEAR(now->y(), 30, 1e-9);

    QSignalSpy asked(&view, &SceneWidget::doubleTapped);
    QTest::mouseDClick(&view, Qt::LeftButton, {}, QPoint(0, 40));
    EXPECT_EQ(asked.count(), 0);
    QTest::mouseDClick(&view, Qt::LeftButton, {}, QPoint(100, 50));
    EXPECT_EQ(asked.count(), 1);
}
