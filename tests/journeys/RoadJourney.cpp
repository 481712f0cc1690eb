#include "cogo/surfaces/CSurfaceMgrDlg.h"
#include "cogo/surfaces/SurfaceTools.h"
#include "model/project/ProjectModel.h"
#include "platform/base/Strings.h"
#include "roads/drawing/RoadMap.h"
#include "services/CTYBaseMainFrame.h"
#include "services/FiguresBase.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "services/PointStoreBase.h"
#include "services/ProgramSettings.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/pages/PageHost.h"

#include <QProcess>
#include <QTreeWidget>

namespace {

using Journey = AppTest;

// Road 1, worked out by integrating the clothoid numerically in python3 (20000 steps a spiral): from N0 E0 at
// station 1000 due north, a line of 100, a right spiral of 60 into R 200, 80 of curve, and a spiral of 60
// out. The spiral angle is 60 / (2 x 200) rad = 8.594 degrees, the curve turns 22.918 degrees.
constexpr double kTolerance = 0.0005;
struct Expected {
    double station;
    double offset;
    double north;
    double east;
};
constexpr Expected kRoad1[] = {
    {1160.0, 0.0, 159.865, 2.995},  // SC
    {1240.0, 0.0, 234.515, 30.244}, // CS
    {1300.0, 0.0, 282.232, 66.520}, // ST
    {1200.0, 5.0, 196.843, 17.572}, // 40 into the curve, 5 to the right
};
// 8.594 + 22.918 + 8.594 degrees turned from north.
constexpr double kEndDirection = 40.0 + 6.0 / 60.0 + 25.364 / 3600.0;

const AlignmentTY* findRoad(const QString& name)
{
    return ProjectModel::instance().document.roads.FindAlignment(name);
}

/// Taps a point on the map, which the open pages have given way to, and takes it in the point chooser.
void pickOnMap(ScreenDriver& ui, Coord3 point)
{
    EXPECT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::PointChooser);
    EXPECT_EQ(PageHost::current()->topPage(), nullptr) << "a page still covers the map";
    MapViewBase& view = MapViewBase::instance();
    const std::optional<QPointF> pixel = view.projection().toPixel(*MapModelBase::instance().toScene(point));
    ASSERT_TRUE(pixel);
    ui.tap(*view.widget(), pixel->toPoint());
    ui.tap(u"OK"_s);
}

/// What the road editors have drawn on the map, as project coordinates.
SceneBox editorDrawing(const QString& part)
{
    SceneSegment segment = MapModelBase::instance().workArea().child(u"alignment"_s);
    if (!part.isEmpty())
        segment = segment.child(part);
    return segment.bounds();
}

void expectCovers(const SceneBox& box, Coord3 from, Coord3 to)
{
    const ScenePoint a = *MapModelBase::instance().toScene(from);
    const ScenePoint b = *MapModelBase::instance().toScene(to);
    ASSERT_FALSE(box.isEmpty());
    EXPECT_NEAR(box.min.x, std::min(a.x, b.x), 0.01);
    EXPECT_NEAR(box.max.x, std::max(a.x, b.x), 0.01);
    EXPECT_NEAR(box.min.y, std::min(a.y, b.y), 0.01);
    EXPECT_NEAR(box.max.y, std::max(a.y, b.y), 0.01);
}

/// The road's own drawing in the project's map layer.
SceneSegment drawnRoad(const QString& name)
{
    const LXDocTY& document = ProjectModel::instance().document;
    for (const auto& [groupName, group] : document.roads.alignmentGroups)
        if (group.alignments.contains(name))
            return roadSegment(roadSegment(document.segment(LXDocTY::Layer::Alignments), groupName), name);
    return {};
}

void checkRoad1(const AlignmentTY& road)
{
    ASSERT_EQ(road.geometry.GetElementCount(), 4U);
    EXPECT_NEAR(road.endStation(), 1300.0, kTolerance);
    EXPECT_NEAR(road.geometry.GetElementAt(3)->getDirEnd(), kEndDirection, 1e-5);
    for (const Expected& e : kRoad1) {
        const std::optional<Coord3> point = road.getPntAtStationOffset(e.station, e.offset);
        ASSERT_TRUE(point) << e.station;
        EXPECT_NEAR(point->north, e.north, kTolerance) << e.station;
        EXPECT_NEAR(point->east, e.east, kTolerance) << e.station;
        const std::optional<StationOffset> back = road.getStationOffsetAtPnt({e.north, e.east});
        ASSERT_TRUE(back);
        EXPECT_NEAR(back->station, e.station, 0.002);
        EXPECT_NEAR(back->offset, e.offset, 0.002);
    }
}

/// Makes a road through the list and its settings: from N0 E0 at `start`, a line of `length` due north.
/// Leaves the road settings open.
void newStraightRoad(ScreenDriver& ui, const QString& start, const QString& length)
{
    ui.tap(u"New"_s);
    ui.tap(u"OK"_s);
    ui.tap(u"Start Point"_s);
    ui.type(u"Start station"_s, start);
    ui.type(u"Northing"_s, u"0"_s);
    ui.type(u"Easting"_s, u"0\n"_s);
    ui.tap(u"OK"_s);
    ui.tap(u"Edit Alignment"_s);
    ui.tap(u"Add"_s);
    ui.tap(u"Line"_s);
    ui.type(u"Direction"_s, u"0"_s);
    ui.type(u"Length"_s, length + u"\n"_s);
    ui.tap(u"OK"_s);
}

// The profile editor's columns.
constexpr int kLengthColumn = 4;
constexpr int kLengthOutColumn = 5;
constexpr int kRadiusColumn = 6;

TEST_F(Journey, Road)
{
    bootWithProject(u"Highway"_s);
    menu({u"Roads"_s});
    ui.expectTitle(u"Roads"_s);
    newStraightRoad(ui, u"1000"_s, u"100"_s);
    ui.expectTitle(u"Alignment: Alignment 1"_s);
    ui.expectText(u"1+100.000"_s);
    ui.tap(u"Add"_s);
    ui.tap(u"Spiral-Curve-Spiral"_s);
    ui.type(u"Entry spiral length"_s, u"60"_s);
    ui.type(u"Exit spiral length"_s, u"60"_s);
    ui.type(u"Curve radius"_s, u"200"_s);
    ui.type(u"Curve length"_s, u"80\n"_s);
    EXPECT_EQ(ui.value(u"SC north"_s), u"159.865m"_s);
    EXPECT_EQ(ui.value(u"SC east"_s), u"2.995m"_s);
    EXPECT_EQ(ui.value(u"CS north"_s), u"234.515m"_s);
    EXPECT_EQ(ui.value(u"CS east"_s), u"30.244m"_s);
    EXPECT_EQ(ui.value(u"ST north"_s), u"282.232m"_s);
    EXPECT_EQ(ui.value(u"ST east"_s), u"66.520m"_s);
    EXPECT_EQ(ui.value(u"ST station"_s), u"1+300.000"_s);
    // The three elements being solved are on the map, from TS round to ST.
    expectCovers(editorDrawing(u"selected"_s), {100, 0, 0}, {282.232, 66.520, 0});
    ui.tap(u"OK"_s);
    ui.tap(u"OK"_s); // the alignment editor
    ui.tap(u"OK"_s); // the road settings save
    ui.tap(u"Close"_s);

    const AlignmentTY* road = findRoad(u"Alignment 1"_s);
    ASSERT_TRUE(road);
    checkRoad1(*road);

    // The file is well-formed LandXML for another reader.
    const QString file = projectFolder() + u"Highway_User.xml"_s;
    EXPECT_EQ(QProcess::execute(u"xmllint"_s, {u"--noout"_s, file}), 0);

    restart();
    road = findRoad(u"Alignment 1"_s);
    ASSERT_TRUE(road);
    checkRoad1(*road);

    // Road 2: an equation back 1100, ahead 1050 makes 1050 to 1100 occur twice, and ends the road at 1250.
    menu({u"Roads"_s});
    ui.tap(u"Alignment 1"_s);
    ui.tap(u"Road Settings"_s);
    ASSERT_TRUE(drawnRoad(u"Alignment 1"_s));
    ui.tap(u"Edit Alignment"_s);
    // While the editor draws the road, its drawing as it was is out of sight.
    EXPECT_TRUE(drawnRoad(u"Alignment 1"_s).isHidden());
    ui.tap(u"Add"_s);
    ui.tap(u"Station Equation"_s);
    ui.type(u"Station back"_s, u"1100"_s);
    ui.type(u"Station ahead"_s, u"1050\n"_s);
    ui.tap(u"OK"_s);
    ui.expectText(u"Back 1+100.000"_s);
    ui.expectText(u"Ahead 1+050.000"_s);
    ui.expectText(u"1+250.000"_s);
    ui.tap(u"OK"_s);
    EXPECT_FALSE(drawnRoad(u"Alignment 1"_s).isHidden());
    ui.tap(u"New Vertical"_s);
    ui.tap(u"OK"_s);
    ui.type(u"Elevation at station"_s, u"1075\n"_s);
    ui.expectTitle(u"Station Occurrence"_s);
    ui.choose(u"Occurrence"_s, u"1+075.000"_s);
    ui.expectText(u"Between Start of Alignment"_s);
    ui.choose(u"Occurrence"_s, u"1+125.000"_s);
    ui.expectText(u"Between Station Equation:"_s);
    ui.tap(u"OK"_s);
    ui.tap(u"Cancel"_s); // the profile editor
    ui.tap(u"OK"_s);     // the road settings
    ui.tap(u"Close"_s);
    road = findRoad(u"Alignment 1"_s);
    ASSERT_TRUE(road);
    EXPECT_EQ(road->FindInternalStations(1075), (std::vector<double>{1075, 1125}));
    EXPECT_NEAR(road->InternalToDisplayStation(road->endStation()), 1250, kTolerance);
}

// Roads 3 and 4 on a straight road from station 0. Hand computations for the PVIs 0/100, 200/106, 400/102,
// grades +3 % and -2 %:
// - parabola of 100: 106 - 0.05 x 100 / 8 = 105.375 at 200; the grade is 0 at 150 + 0.03 x 100 / 0.05 = 210,
//   where 104.5 + 0.03 x 60 - 0.05 x 60² / 200 = 105.400;
// - asymmetric 60 / 120: 106 - 0.05 x 60 x 120 / (2 x 180) = 105.000 at 200;
// - circle of 2000 (python3, exact angles): tangent 2000 tan((atan .03 + atan .02) / 2) = 49.999 along the
//   grade, 49.976 horizontally; 105.375 at 200.
// - template, both sides 3.5 at -2 % and 1.5 at -4 %: 105.375 - 0.07 = 105.305 at 3.5, - 0.06 = 105.245 at 5.
TEST_F(Journey, RoadProfileAndTemplate)
{
    bootWithProject(u"Grades"_s);
    menu({u"Roads"_s});
    newStraightRoad(ui, u"0"_s, u"500"_s);
    ui.tap(u"OK"_s); // the alignment editor

    ui.tap(u"New Vertical"_s);
    ui.tap(u"OK"_s);
    addPvi(ui, u"0"_s, u"100"_s);
    addPvi(ui, u"200"_s, u"106"_s);
    // The kind of the second PVI from its drop list.
    ui.tap(*ui.grid().viewport(), ui.grid().visualRect(ui.grid().model()->index(1, 0)).center());
    ui.tap(u"Parabola"_s);
    typeInCell(ui, 1, kLengthColumn, u"100"_s);
    addPvi(ui, u"400"_s, u"102"_s);
    EXPECT_EQ(elevationAt(ui, u"200"_s), u"105.375m"_s);
    ui.tap(u"High/Low"_s);
    ui.expectText(u"0+210.000"_s);
    ui.expectText(u"105.400m"_s);
    ui.tap(u"High/Low"_s);

    ui.tap(u"Parabola"_s);
    ui.tap(u"Asymmetric parabola"_s);
    typeInCell(ui, 1, kLengthColumn, u"60"_s);
    typeInCell(ui, 1, kLengthOutColumn, u"120"_s);
    EXPECT_EQ(elevationAt(ui, u"200"_s), u"105.000m"_s);

    ui.tap(u"Asymmetric parabola"_s);
    ui.tap(u"Circular curve"_s);
    typeInCell(ui, 1, kRadiusColumn, u"2000"_s);
    EXPECT_EQ(elevationAt(ui, u"200"_s), u"105.375m"_s);
    const AlignmentTY* road = findRoad(u"Alignment 1"_s);
    ASSERT_TRUE(road && road->CurrentProfAlign());
    EXPECT_NEAR(road->CurrentProfAlign()->curveAt(1).lengthIn(), 49.976, kTolerance);

    ui.tap(u"Circular curve"_s);
    ui.tap(u"Parabola"_s);
    typeInCell(ui, 1, kLengthColumn, u"100"_s);
    ui.tap(u"OK"_s);

    ui.tap(u"New Template"_s);
    ui.tap(u"OK"_s);
    for (const auto& [name, width, slope] :
         {std::tuple{u"Lane"_s, u"3.5"_s, u"-2"_s}, {u"Shoulder"_s, u"1.5"_s, u"-4"_s}}) {
        // A zone is added with no width, then edited.
        ui.tap(u"Add"_s);
        ui.tap(u"Edit"_s);
        ui.type(u"Name"_s, name);
        ui.type(u"Start width"_s, width);
        ui.type(u"Start value"_s, slope + u"\n"_s);
        ui.tap(u"OK"_s);
    }
    ui.tap(u"Copy to Other Side"_s); // the other side has nothing to lose yet
    ui.type(u"Section at station"_s, u"200\n"_s);
    for (const char* vertex : {"-5.000m: 105.245m", "-3.500m: 105.305m", "0.000m: 105.375m",
                               "3.500m: 105.305m", "5.000m: 105.245m"})
        ui.expectText(QString::fromUtf8(vertex));
    ui.tap(u"OK"_s);

    // A new start station keeps the road where it was: station 200 becomes 1200.
    ui.tap(u"Start Point"_s);
    ui.type(u"Start station"_s, u"1000\n"_s);
    ui.tap(u"OK"_s);
    ui.tap(u"Edit Template"_s);
    ui.type(u"Section at station"_s, u"1200\n"_s);
    ui.expectText(u"-5.000m: 105.245m"_s);
    ui.expectText(u"3.500m: 105.305m"_s);
    ui.tap(u"OK"_s);
    ui.tap(u"OK"_s);
    ui.tap(u"Close"_s);
}

// Road 5: R 200 and 60 degrees give L = 200 x pi / 3 = 209.440, chord 2 x 200 sin 30 = 200.000, tangent
// 200 tan 30 = 115.470; turning right from north, the end lies at 200 sin 60 = 173.205 north and
// 200 (1 - cos 60) = 100.000 east.
TEST_F(Journey, CurveCalculator)
{
    bootWithProject(u"Curves"_s);
    const auto expectCurve = [this] {
        EXPECT_EQ(ui.value(u"Length"_s), u"209.440m"_s);
        EXPECT_EQ(ui.value(u"Chord"_s), u"200.000m"_s);
        EXPECT_EQ(ui.value(u"Tangent"_s), u"115.470m"_s);
        EXPECT_EQ(ui.value(u"End north"_s), u"173.205m"_s);
        EXPECT_EQ(ui.value(u"End east"_s), u"100.000m"_s);
    };
    menu({u"Calculations"_s, u"Curve Calculator"_s});
    ui.expectTitle(u"Curve Calculator"_s);
    ui.choose(u"Known"_s, u"Radius and delta"_s);
    ui.type(u"Radius"_s, u"200"_s);
    ui.type(u"Delta"_s, u"60\n"_s);
    expectCurve();
    // With `caption`, the point stored as the project point `name`, at `north`, `east`; the calculator stays.
    const auto storeAs = [this](const QString& caption, const QString& name, double north, double east) {
        ui.tap(caption);
        ui.expectTitle(u"Store Point"_s);
        ui.type(u"Point"_s, name);
        ui.tap(u"Store"_s);
        ui.expectTitle(u"Curve Calculator"_s);
        const CgPoint* stored = ProjectModel::instance().store.GetPoint(name);
        ASSERT_TRUE(stored);
        EXPECT_NEAR(stored->north, north, kTolerance);
        EXPECT_NEAR(stored->east, east, kTolerance);
    };
    // The end stored as a project point.
    ASSERT_NO_FATAL_FAILURE(storeAs(u"Store End"_s, u"PC1"_s, 173.205, 100.0));
    const CgPoint* end = ProjectModel::instance().store.GetPoint(u"PC1"_s);
    // And its centre, 200 to the right of the start: N 0 E 200.
    ASSERT_NO_FATAL_FAILURE(storeAs(u"Store Centre"_s, u"CC1"_s, 0.0, 200.0));
    ui.tap(u"Cancel"_s);

    menu({u"Calculations"_s, u"Curve Calculator"_s});
    ui.choose(u"Known"_s, u"Chord and delta"_s);
    ui.type(u"Chord"_s, u"200"_s);
    ui.type(u"Delta"_s, u"60\n"_s);
    expectCurve();

    // From the stored end, picked on the map, the same curve ends 173.205 and 100.000 further on.
    ui.run([] { CTYBaseMainFrame::instance().ZoomExtents(); });
    ui.tap(u"Tap the curve's start point"_s);
    pickOnMap(ui, {end->north, end->east, end->elev});
    ui.expectTitle(u"Curve Calculator"_s);
    EXPECT_EQ(ui.value(u"Start point"_s), u"PC1"_s);
    EXPECT_EQ(ui.value(u"End north"_s), u"346.410m"_s);
    EXPECT_EQ(ui.value(u"End east"_s), u"200.000m"_s);
    ui.tap(u"Cancel"_s);

    // Typed by name, from PC1 about CC1 on round: the radius is |CC1 PC1| = 200, PC1 lies at 330 deg from
    // the centre, and 60 deg further on, at 30 deg, the end is N 200 cos 30 = 173.205, E 200 + 200 sin 30.
    menu({u"Calculations"_s, u"Curve Calculator"_s});
    ui.choose(u"Known"_s, u"Centre and delta"_s);
    ui.type(u"Start point"_s, u"PC1\n"_s);
    EXPECT_EQ(ui.value(u"Start north"_s), u"173.205m"_s);
    ui.type(u"Centre point"_s, u"CC9\n"_s);
    ui.answer(u"There is no point \"CC9\" in the project."_s, u"Continue"_s);
    EXPECT_EQ(ui.value(u"Centre point"_s), QString());
    ui.type(u"Centre point"_s, u"CC1\n"_s);
    ui.type(u"Delta"_s, u"60\n"_s);
    EXPECT_EQ(ui.value(u"Radius"_s), u"200.000m"_s);
    EXPECT_EQ(ui.value(u"Length"_s), u"209.440m"_s);
    EXPECT_EQ(ui.value(u"End north"_s), u"173.205m"_s);
    EXPECT_EQ(ui.value(u"End east"_s), u"300.000m"_s);
    ui.tap(u"Cancel"_s);
}

// A road picked on the map: from A (N0 E0) a line to B (N100 E0), then a right-hand curve about C (N100 E100)
// to D (N200 E100): a quarter circle of R 100, 100 x pi / 2 = 157.080 long, ending due east.
TEST_F(Journey, RoadPicksOnTheMap)
{
    bootWithProject(u"Picks"_s);
    ui.run([] { ProgramSettings::instance().alignmentLabels.interval = 50; });
    constexpr Coord3 a{0, 0, 10};
    constexpr Coord3 b{100, 0, 10};
    constexpr Coord3 c{100, 100, 10};
    constexpr Coord3 d{200, 100, 10};
    ui.run([&] {
        for (const auto& [name, at] : {std::pair{u"A"_s, a}, {u"B"_s, b}, {u"C"_s, c}, {u"D"_s, d}}) {
            Pnt point = Pnt::at(at);
            point.name = name;
            ASSERT_TRUE(PointStoreBase::instance().StorePoint(point));
        }
        CTYBaseMainFrame::instance().ZoomExtents();
    });

    menu({u"Roads"_s});
    ui.tap(u"New"_s);
    ui.tap(u"OK"_s);
    ui.tap(u"Start Point"_s);
    ui.tap(u"Tap the road's start point"_s);
    pickOnMap(ui, a);
    ui.expectTitle(u"Start Point"_s);
    EXPECT_EQ(ui.value(u"Point"_s), u"A"_s);
    ui.type(u"Start station"_s, u"0\n"_s);
    ui.tap(u"OK"_s);

    ui.tap(u"Edit Alignment"_s);
    ui.tap(u"Add"_s);
    ui.tap(u"Line"_s);
    ui.tap(u"Tap the line's end point"_s);
    pickOnMap(ui, b);
    ui.expectTitle(u"Line"_s);
    EXPECT_EQ(ui.value(u"Length"_s), u"100.000m"_s);
    ui.tap(u"OK"_s);
    // The alignment editor draws the road on the map, the line standing out as the selected element.
    expectCovers(editorDrawing(u"everything"_s), a, b);
    expectCovers(editorDrawing(u"selected"_s), a, b);
    // Its station labels follow: every 50 along the new line.
    const SceneSegment labels = MapModelBase::instance().workArea().findChild(u"markers"_s).findChild(u"8"_s);
    ASSERT_TRUE(labels);
    EXPECT_FALSE(labels.bounds().isEmpty());

    ui.tap(u"Add"_s);
    ui.tap(u"Curve"_s);
    ui.choose(u"Known"_s, u"Centre and end point"_s);
    ui.tap(u"Tap the curve's centre point"_s);
    pickOnMap(ui, c);
    ui.tap(u"Tap the curve's end point"_s);
    pickOnMap(ui, d);
    ui.expectTitle(u"Curve"_s);
    EXPECT_EQ(ui.value(u"Centre point"_s), u"C"_s);
    EXPECT_EQ(ui.value(u"End point"_s), u"D"_s);
    EXPECT_EQ(ui.value(u"Radius"_s), u"100.000m"_s);
    EXPECT_EQ(ui.value(u"Length"_s), u"157.080m"_s);
    // The curve being solved is on the map, from B round to D.
    expectCovers(editorDrawing(u"selected"_s), b, d);
    ui.tap(u"OK"_s);
    ui.expectText(u"157.0796"_s);
    expectCovers(editorDrawing(u"everything"_s), a, d);

    // The map, and back to the editor.
    ui.tap(u"Map"_s);
    EXPECT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::MapView);
    EXPECT_EQ(PageHost::current()->topPage(), nullptr);
    ui.tap(u"Back"_s);
    ui.expectTitle(u"Alignment: Alignment 1"_s);
    ui.tap(u"OK"_s); // the alignment editor
    // Closed, the editors leave only the current road's highlight.
    EXPECT_TRUE(editorDrawing(u"selected"_s).isEmpty());
    ui.tap(u"OK"_s); // the road settings save
    ui.tap(u"Close"_s);

    const AlignmentTY* road = findRoad(u"Alignment 1"_s);
    ASSERT_TRUE(road);
    ASSERT_EQ(road->geometry.GetElementCount(), 2U);
    EXPECT_EQ(road->start.pntRef, u"A"_s);
    EXPECT_EQ(road->geometry.GetElementAt(0)->getEnd().pntRef, u"B"_s);
    const PointType end = road->geometry.GetElementAt(1)->getEnd();
    EXPECT_NEAR(end.north, 200.0, kTolerance);
    EXPECT_NEAR(end.east, 100.0, kTolerance);
    EXPECT_NEAR(road->endStation(), 100.0 + 157.080, kTolerance);
    EXPECT_NEAR(road->geometry.GetElementAt(1)->getDirEnd(), 90.0, 1e-6);
}

// Lines picked on the map, with the linework from N0 E10 to N100 E10 beside a road due north from N0 E0: a
// chain takes its points, and the road is staked against it as a reference line.
TEST_F(Journey, RoadAgainstAReferenceLine)
{
    bootWithProject(u"Kerbs"_s);
    int figure = 0;
    ui.run([&figure] {
        for (const Pnt& point : {Pnt{0, 10, 5, u"K1"_s, u"EP"_s}, Pnt{100, 10, 5, u"K2"_s, u"EP"_s}}) {
            ASSERT_TRUE(PointStoreBase::instance().StorePoint(point));
            figure = FiguresBase::instance().AddPoint(point, FigureLineMode::Straight, u"EP"_s, figure);
        }
        // With a third, the points give a surface.
        ASSERT_TRUE(PointStoreBase::instance().StorePoint(Pnt{50, 60, 7, u"G1"_s}));
        CTYBaseMainFrame::instance().ZoomExtents();
    });
    ASSERT_NE(figure, 0);
    menu({u"Roads"_s});
    newStraightRoad(ui, u"0"_s, u"100"_s);
    MapViewBase& view = MapViewBase::instance();
    const auto tapMap = [&](Coord3 at) {
        const std::optional<QPointF> pixel = view.projection().toPixel(*MapModelBase::instance().toScene(at));
        ASSERT_TRUE(pixel);
        ui.tap(*view.widget(), pixel->toPoint());
    };

    // A chain takes the points of the line in their order, and then a tapped point.
    ui.tap(u"Add"_s);
    ui.tap(u"Chain"_s);
    ui.tap(u"From Line"_s);
    EXPECT_EQ(PageHost::current()->topPage(), nullptr);
    tapMap({50, 10, 5});
    ui.tap(u"OK"_s);
    ui.expectTitle(u"Chain"_s);
    ui.tap(u"Pick Point"_s);
    pickOnMap(ui, {50, 60, 7});
    ui.expectTitle(u"Chain"_s);
    ASSERT_EQ(ui.grid().GetRowCount(), 3);
    EXPECT_EQ(ui.grid().GetItemText(0, 0), u"K1"_s);
    EXPECT_EQ(ui.grid().GetItemText(1, 0), u"K2"_s);
    EXPECT_EQ(ui.grid().GetItemText(2, 0), u"G1"_s);
    ui.tap(u"Cancel"_s); // the new chain goes again
    ui.tap(u"OK"_s);     // the alignment editor

    ui.tap(u"Reference Line: none"_s);
    EXPECT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::LineChooser);
    EXPECT_EQ(PageHost::current()->topPage(), nullptr);
    tapMap({50, 10, 5});
    ui.tap(u"OK"_s);
    ui.expectTitle(u"Road Settings: Alignment 1"_s);
    ui.expectText(u"Reference Line: line %1"_s.arg(figure));
    EXPECT_TRUE(ui.isChecked(u"Stake against a reference line"_s));
    const AlignmentTY* road = findRoad(u"Alignment 1"_s);
    ASSERT_TRUE(road);
    ASSERT_EQ(road->geometry.GetElementCount(), 1U);
    ASSERT_EQ(road->choices.refLine.size(), 2U);
    EXPECT_EQ(road->choices.refLine[1].north, 100.0);
    EXPECT_EQ(road->choices.refLine[1].east, 10.0);

    // A surface built in the surface manager, opened from here, is offered when the settings come back.
    ui.tap(u"Surfaces"_s);
    ui.expectTitle(u"Surfaces"_s);
    QTreeWidget& tree = SurfaceTools::instance().manager().tree();
    const QList<QTreeWidgetItem*> items =
        tree.findItems(u"Point Database"_s, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(items.isEmpty());
    const QRect rect = tree.visualItemRect(items.front());
    ui.tap(*tree.viewport(), QPoint(rect.left() + tree.iconSize().width() / 2, rect.center().y()));
    ui.tap(u"Close"_s);
    ui.expectTitle(u"Road Settings: Alignment 1"_s);
    ui.setChecked(u"Elevations from a surface"_s, true);
    ui.choose(u"Surface"_s, u"Point Database"_s);
    ui.setChecked(u"Stake against a reference line"_s, true);

    ui.tap(u"Stake"_s);
    ui.expectTitle(u"Reference Line Alignment 1"_s);
}

} // namespace
