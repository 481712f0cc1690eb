#include "features/linework/CFigures.h"
#include "instrument/ts/T2.h"
#include "model/points/CSvPnts.h"
#include "services/CTYBaseApp.h"
#include "services/MapViewBase.h"
#include "services/ProgramSettings.h"
#include "support/Corpora.h"
#include "support/TempHome.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "support/app/StoredPoints.h"
#include "support/ui/ScreenDriver.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/units/CSurveyUtility.h"

#include <QFile>

#include <array>

namespace {

using SurveyDay = AppTest;

/// The day's drawing, in metres: a line on LINES from E 500010 N 5427410 El 580 to E 500060 N 5427410
/// El 581; on CURVES a polyline at El 580.5 from E 500010 N 5427420 east to E 500040, a quarter turn to the
/// left (bulge 0.5) to E 500060 N 5427440 and north to N 5427460, and an arc about E 500030 N 5427470 of
/// radius 15; two points on LINES.
QByteArray dayDrawing()
{
    QByteArray dxf;
    const auto pair = [&](int code, const QByteArray& value) {
        dxf += QByteArray::number(code) + '\n' + value + '\n';
    };
    for (const auto& [code, value] : std::initializer_list<std::pair<int, const char*>>{
             {0, "SECTION"},    {2, "HEADER"},   {9, "$INSUNITS"}, {70, "6"},       {0, "ENDSEC"},
             {0, "SECTION"},    {2, "ENTITIES"}, {0, "LINE"},      {8, "LINES"},    {10, "500010"},
             {20, "5427410"},   {30, "580"},     {11, "500060"},   {21, "5427410"}, {31, "581"},
             {0, "LWPOLYLINE"}, {8, "CURVES"},   {90, "4"},        {70, "0"},       {38, "580.5"},
             {10, "500010"},    {20, "5427420"}, {10, "500040"},   {20, "5427420"}, {42, "0.5"},
             {10, "500060"},    {20, "5427440"}, {10, "500060"},   {20, "5427460"}, {0, "ARC"},
             {8, "CURVES"},     {10, "500030"},  {20, "5427470"},  {30, "582"},     {40, "15"},
             {50, "0"},         {51, "90"},      {0, "POINT"},     {8, "LINES"},    {10, "500020"},
             {20, "5427430"},   {30, "581.2"},   {0, "POINT"},     {8, "LINES"},    {10, "500050"},
             {20, "5427450"},   {30, "582"},     {0, "ENDSEC"},    {0, "EOF"}})
        pair(code, value);
    return dxf;
}

/// From the first screen after boot: the project "Day6" in metres, DMS, quadrant bearings and a scale of
/// 1.00015 on WGS 84 / UTM zone 32N (UTM84-32N), shown Easting before Northing, its point 1 stored at E
/// 500000 N 5427400 El 580 and occupied with the total-station demo. Returns at Occupy Point.
void startTheCurvesProject(ScreenDriver& ui)
{
    ui.run([] { GetUtility().project.coordinateOrder = CoordinateOrder::EastNorth; });
    chooseNewProjectUnits(ui, "Day6", {{"Directions", "Quadrant bearing"}}, "1.00015");
    ui.tap("Coordinate System");
    ui.expectTitle("Coordinate System");
    ui.type("Search", "32632");
    ui.expectText("WGS 84 / UTM zone 32N");
    ui.tap("UTM84-32N");
    ui.tap("OK");
    ui.tap("OK");
    ui.tap("OK");
    storeTheStationAndConnectTheDemo(ui, u"1"_s, {5427400, 500000, 580});
}

/// Measures a shot and stores it as the next point, whose name is returned.
QString storeShot(ScreenDriver& ui, const char* horizontal, const char* zenith, const char* slope)
{
    measureManualShot(ui, horizontal, zenith, slope);
    ui.expectTitle("Store Point");
    const QString name = ui.value("Point");
    ui.tap("Store");
    return name;
}

std::vector<QString> nodeNames(const FigInfo& figure)
{
    std::vector<QString> names;
    for (const FigureNode& node : figure.nodes)
        names.push_back(node.point.name);
    return names;
}

} // namespace

// A surveyor's day in metres, DMS, quadrant bearings and E-N order on WGS 84 / UTM zone 32N with a scale
// factor of 1.00015 (grid = ground x 1.00015), HI 1.5 and HR 0, with the total-station demo and its readings
// typed, set up on 1 toward N30E. Every expected figure is worked out with plane formulas in python from the
// readings and from the drawing's group codes: a coded CURB figure with an arc through a shot, closed from
// the figure list; a drawing whose polyline has an arc, staked and stored as a figure; the undo of the last
// point; a shot edited in the journal and recomputed, which the arc follows; the project reopened.
TEST_F(SurveyDay, MetresBearingsScaledGridCurvesDrawingAndRecompute)
{
    boot();
    startTheCurvesProject(ui);
    ASSERT_EQ(GetUtility().project.direction, DirectionFormat::Bearing);
    ASSERT_EQ(GetUtility().project.scaleFactor, 1.00015);
    ASSERT_EQ(ProgramSettings::instance().jobCoordSys, u"UTM84-32N"_s);
    ui.run([] {
        T2::instance().SetTargetHeight(0, TargetSource::Foresight);
        T2::instance().SetTargetHeight(0, TargetSource::Backsight);
    });
    ui.type("Instrument height", "1.5");
    ui.tap("Backsight bearing");
    ui.type("Bearing", "N30E");
    ui.tap("OK");
    measureManualShot(ui, "0", "90", "50");
    ui.expectTitle("Backsight Summary");
    ui.tap("Accept");

    // CURB joins its points. 2 and 3 straight, the arc through 4 ends on 5, then 6; azimuth 30° + HA,
    // grid distance ground x 1.00015.
    ui.tap("Code");
    ui.tap("New");
    ui.type("CURB");
    ui.tap("OK");
    ui.setChecked("Join the points with a line", true);
    ui.tap("OK");
    ui.type("Code", "CURB");
    ui.tap("OK");
    ASSERT_EQ(CTYBaseApp::instance().GetLineMode(), FigureLineMode::Straight);
    EXPECT_EQ(storeShot(ui, "0", "90", "40"), "2");
    EXPECT_EQ(storeShot(ui, "30", "90", "45"), "3");
    ui.tap("Arc");
    EXPECT_EQ(storeShot(ui, "60", "88.3000", "50"), "4");
    EXPECT_EQ(storeShot(ui, "90", "90", "45"), "5");
    EXPECT_EQ(storeShot(ui, "120", "90", "40"), "6");
    constexpr double kTyped = 2e-4;
    EXPECT_THAT(stored("2"), IsWithin(Coord3{5427434.6462, 500020.0030, 581.5}, kTyped));
    EXPECT_THAT(stored("3"), IsWithin(Coord3{5427422.5034, 500038.9770, 581.5}, kTyped));
    EXPECT_THAT(stored("4"), IsWithin(Coord3{5427400.0000, 500049.9904, 582.8088}, kTyped));
    EXPECT_THAT(stored("5"), IsWithin(Coord3{5427377.4966, 500038.9770, 581.5}, kTyped));
    EXPECT_THAT(stored("6"), IsWithin(Coord3{5427365.3538, 500020.0030, 581.5}, kTyped));

    // Closed from the figure list: 2-3-arc(4)-5-6-2. The next shot, 200 / 90 / 20 at E 499984.6768
    // N 5427387.1423, is no part of it.
    CFigures& figures = CFigures::instance();
    ASSERT_TRUE(figures.activeFigure());
    const int curb = figures.activeFigure()->number;
    ui.tap("CURB:1");
    ui.grid().setSelectedRow(ui.grid().findRow(curb));
    ui.tap("Close Figure");
    ui.tap("OK");
    EXPECT_FALSE(ui.shows("CURB:1")) << ui.texts().join(u'|').toStdString();
    const QString after = storeShot(ui, "200", "90", "20");
    EXPECT_THAT(stored(after), IsWithin(Coord3{5427387.1423, 499984.6768, 581.5}, kTyped));
    ASSERT_TRUE(figures.FindFigure(curb));
    EXPECT_EQ(nodeNames(*figures.FindFigure(curb)),
              (std::vector<QString>{u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s, u"2"_s}));
    EXPECT_EQ(figures.FindFigure(curb)->nodes[2].type, FigureSegmentType::ArcThroughPoint);
    EXPECT_TRUE(figures.FindFigure(curb)->closed);

    // The drawing. Its polyline is one line, whichever piece is tapped: 30 + 17.6777 x 1.8546 (bulge 0.5) +
    // 20 = 82.7848 m on the grid.
    TempHome::write(ProgramSettings::instance().dataPath + u"day6.dxf"_s, dayDrawing());
    menu({"Import/Export", "Drawings and Images", "Import Drawing"});
    ui.tap("day6.dxf");
    ui.tap("Open");
    ui.expectTitle("Map Layers");
    ui.tap("Close");
    ui.run([] { MapViewBase::instance().ZoomExtents(); });
    menu({"Staking", "Stake Line"});
    ui.expectTitle("Stake Line");
    ui.tap("Stake Line");
    ui.tap("Choose Line");
    ui.choose("Line", "Whole figure");
    tapMapAt({5427420.0, 500025.0, 580.5});
    EXPECT_TRUE(ui.shows("82.785m")) << ui.texts().join(u'|').toStdString();
    tapMapAt({5427425.0, 500055.0, 580.5});
    EXPECT_TRUE(ui.shows("82.785m")) << ui.texts().join(u'|').toStdString();

    // Station 40 and 1 right is 10 m into the arc, 18.6777 from its centre E 500042.5 N 5427437.5: E
    // 500050.1806 N 5427420.4746 at the polyline's 580.5, read 37°48'13" / 91°03'26" / 54.198, 54.189 m on
    // the ground.
    const auto stakeAt = [&](const char* station, const char* offset, const char* distance,
                             std::array<const char*, 3> reading) {
        ui.tap("A point at a station and offset");
        ui.type("Start station", "0");
        ui.type("Station", station);
        ui.type("Offset", offset);
        const QString name = stakeStationOffset(
            ui, u"Stake the Point"_s, u"Turn the instrument to the point"_s, QString::fromUtf8(distance),
            {QString::fromUtf8(reading[0]), QString::fromUtf8(reading[1]), QString::fromUtf8(reading[2])});
        ui.expectTitle("Stake Line");
        return name;
    };
    ui.tap("OK");
    ui.expectTitle("Stake Line");
    EXPECT_EQ(ui.value("Line"), "Line: a line of a drawing");
    const QString onTheArc = stakeAt("40", "1", "54.189m", {"37.4813", "91.0326", "54.198"});
    EXPECT_THAT(stored(onTheArc), IsWithin(Coord3{5427420.4746, 500050.1806, 580.5}, 1e-3));

    // The drawing's line at station 20 and 2 right: E 500030 N 5427408 El 580.4, 31.044 m on the ground. The
    // rod read 45°04'07" / 92°01'46" / 31.163 stands at E 500030.0964 N 5427408.0257 El 580.3964.
    ui.tap("Choose Line");
    ui.choose("Line", "Whole figure");
    tapMapAt({5427410.0, 500045.0, 580.7});
    EXPECT_TRUE(ui.shows("50.000m")) << ui.texts().join(u'|').toStdString();
    ui.tap("OK");
    const QString onTheLine = stakeAt("20", "2", "31.044m", {"45.0407", "92.0146", "31.163"});
    EXPECT_THAT(stored(onTheLine), IsWithin(Coord3{5427408.0257, 500030.0964, 580.3964}, 2e-4));
    ui.tap("Cancel");

    // Stored as a figure from the map, with its 30 m and 20 m legs: five new points, each in the journal.
    tapMapAt({5427425.0, 500055.0, 580.5});
    ui.tap("Segment Report");
    ui.expectText("Arc to the left");
    ui.expectText("Length: 82.785m");
    ui.tap("Close");
    ui.tap("To Figure");
    ui.answer("Store only the points?", "No");
    ui.answer("through 5 new points");
    ui.tap("Leave");
    const Coord3 polyline[] = {{5427420, 500010, 580.5},
                               {5427420, 500040, 580.5},
                               {5427425, 500055, 580.5},
                               {5427440, 500060, 580.5},
                               {5427460, 500060, 580.5}};
    const FigInfo* drawn = figures.figures().front();
    ASSERT_EQ(drawn->nodes.size(), std::size(polyline));
    const auto journal = [this] { return TempHome::read(projectFolder(u"Day6"_s) + u"Day6.raw"_s); };
    for (std::size_t i = 0; i < std::size(polyline); ++i) {
        const FigureNode& node = drawn->nodes[i];
        EXPECT_THAT(stored(node.point.name), IsWithin(polyline[i], 1e-4)) << i;
        EXPECT_EQ(node.type, i == 2 ? FigureSegmentType::ArcThroughPoint : FigureSegmentType::Straight);
        EXPECT_TRUE(journal().contains("SP,PN" + node.point.name.toUtf8() + ",N ")) << i;
    }

    // The last of them undone: the journal deletes a point it holds.
    const QString last = drawn->nodes.back().point.name;
    menu({"Survey Tools", "Undo Last Point"});
    ui.answer(u"Delete point %1"_s.arg(last), "Yes");
    EXPECT_FALSE(stored(last));
    EXPECT_TRUE(journal().endsWith("DP,PN" + last.toUtf8() + '\n'));

    // Shot 4 edited in the journal to 52 m and recomputed: 4 is at E 500051.9900 El 582.8612, and the arc
    // 3-4-5 runs through it there: on the circle about E 500026.0259 N 5427400 of radius 25.9641.
    // The menu stays on its page after the undo.
    ui.tap("Raw File");
    ui.expectTitle("Raw File Editor");
    CGridCtrl& grid = ui.grid();
    int row = 0;
    while (row < grid.GetRowCount() && !grid.GetItemText(row, 0).startsWith(u"SS,OP1,FP4,"_s))
        ++row;
    ASSERT_LT(row, grid.GetRowCount());
    ui.tap(*grid.viewport(), grid.visualRect(grid.model()->index(row, 0)).center());
    ui.tap("Edit");
    const QString shot = ui.value("Line");
    ASSERT_TRUE(shot.contains(u"SD50.0000"_s)) << shot.toStdString();
    ui.type("Line", QString(shot).replace(u"SD50.0000"_s, u"SD52.0000"_s));
    ui.tap("Accept");
    ui.answer("Store the change", "Yes");
    ui.tap("Recompute");
    ui.answer("Points computed again from the raw journal");
    ui.tap("Close");
    EXPECT_THAT(stored("4"), IsWithin(Coord3{5427400.0000, 500051.9900, 582.8612}, kTyped));
    const FigureNode& middle = figures.FindFigure(curb)->nodes[2];
    EXPECT_NEAR(middle.point.east, 500051.9900, kTyped);
    EXPECT_NEAR(std::hypot(middle.point.east - 500026.0259, middle.point.north - 5427400.0), 25.9641, kTyped);

    // Inverse 2 -> 6: due south, 69.2924 on the grid. The area of 2, 3, the recomputed 4, 5 and 6 on the
    // grid, as its help says: 1377.1918 m², round 166.3362 m.
    ui.tap("Back");
    menu({"Calculations", "Inverse"});
    ui.type("From", "2\n");
    ui.type("To", "6\n");
    ui.expectText(u"2-6: 69.292m at S0°00'00\"W"_s);
    ui.tap("Close");
    ui.tap("Area");
    ui.tap("Pick");
    for (const char* corner : {"2", "3", "4", "5", "6"})
        ui.type("Point", QString::fromLatin1(corner) + u'\n');
    ui.tap("Done");
    ui.expectText(u"1377.192m²"_s);
    ui.expectText("166.336m");
    ui.tap("Cancel");

    // A second project in the same run reads another program's drawing in millimetres: drawn as it stands,
    // and what it cannot show counted by its group codes.
    const int drawnNumber = drawn->number;
    ui.tap("Back");
    createProject(u"Day6b"_s);
    if (const std::optional<QString> assorted = corpusFile(u"dxf/assorted.dxf"_s)) {
        QFile file(*assorted);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        TempHome::write(ProgramSettings::instance().dataPath + u"assorted.dxf"_s, file.readAll());
        menu({"Import/Export", "Drawings and Images", "Import Drawing"});
        ui.tap("assorted.dxf");
        ui.tap("Open");
        ui.expectText("MTEXT: 3");
        ui.expectText("ELLIPSE: 2");
        ui.expectText("DIMENSION: 3");
        ui.answer("gives its lengths in millimetres");
        ui.expectTitle("Map Layers");
        ui.tap("Close");
    }

    // The first reopened after a restart: the closed curb, the drawing's figure without its undone end.
    exitProgram();
    boot();
    openProject(u"Day6"_s);
    const FigInfo* reopened = CFigures::instance().FindFigure(curb);
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(reopened->closed);
    EXPECT_EQ(reopened->nodes.size(), 6u);
    ASSERT_TRUE(CFigures::instance().FindFigure(drawnNumber));
    EXPECT_EQ(CFigures::instance().FindFigure(drawnNumber)->nodes.size(), std::size(polyline) - 1);
}
