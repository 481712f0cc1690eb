#include "model/project/ProjectModel.h"
#include "platform/base/Strings.h"
#include "roadui/RoadDocuments.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "services/PointStoreBase.h"
#include "view/background/BackgroundLayers.h"

#include "roads/editors/SideView.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "ui/controls/CGridCtrl.h"

#include <QFile>
#include <QTest>

namespace {

class RoadScreen : public AppTest {
protected:
    /// From the map, makes a new road of the proposed name and opens its start point.
    void openNewRoadsStart()
    {
        menu({u"Roads"_s});
        ui.tap(u"New"_s);
        ui.tap(u"OK"_s);
        ui.tap(u"Start Point"_s);
    }
    /// In the alignment editor, adds a line of `direction` (degrees) and `length` and leaves its page open.
    void addLine(const QString& direction, const QString& length)
    {
        ui.tap(u"Add"_s);
        ui.tap(u"Line"_s);
        ui.type(u"Direction"_s, direction);
        ui.type(u"Length"_s, length + u'\n');
    }
    /// Opens a project whose drawings hold `landXml`, a road "Main", and chooses it on the roads page; gives
    /// the road file's path.
    QString openImportedRoad(const char* landXml)
    {
        bootWithProject(u"Imported"_s);
        const QString path = projectFolder() + u"design.xml"_s;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(landXml);
        file.close();
        EXPECT_TRUE(BackgroundLayers::instance().addLandXml(path));
        menu({u"Roads"_s});
        ui.tap(u"Main"_s);
        return path;
    }
};

using ScreenRoads = RoadScreen;

TEST_F(ScreenRoads, ListSettingsAndStart)
{
    bootWithProject(u"Screens"_s);
    menu({u"Roads"_s});
    ui.checkScreen(u"list"_s);
    ui.tap(u"New"_s);
    ui.tap(u"OK"_s);
    ui.checkScreen(u"settings"_s);
    ui.tap(u"Start Point"_s);
    ui.checkScreen(u"start"_s);
    ui.tap(u"OK"_s);
    ui.tap(u"Cancel"_s);
    ui.tap(u"Close"_s);
}

// The editors with the map: the preview, the map itself, and a curve being solved while a point is picked.
TEST_F(ScreenRoads, EditorsOnTheMap)
{
    bootWithProject(u"Screens"_s);
    ui.run([] {
        for (const auto& [name, north, east] :
             {std::tuple{u"A"_s, 0.0, 0.0}, {u"B"_s, 100.0, 0.0}, {u"C"_s, 200.0, 100.0}}) {
            Pnt point{north, east, 10.0};
            point.name = name;
            PointStoreBase::instance().StorePoint(point);
        }
        CTYBaseMainFrame::instance().ZoomExtents();
    });
    openNewRoadsStart();
    ui.type(u"Point"_s, u"A\n"_s);
    ui.tap(u"OK"_s);
    ui.tap(u"Edit Alignment"_s);
    addLine(u"0"_s, u"100"_s);
    ui.checkScreen(u"line"_s);
    ui.tap(u"OK"_s);
    ui.tap(u"Show Preview"_s);
    ui.checkScreen(u"alignment-preview"_s);
    ui.tap(u"Map"_s);
    ui.checkScreen(u"alignment-map"_s);
    ui.tap(u"Back"_s);
    ui.tap(u"Add"_s);
    ui.tap(u"Curve"_s);
    ui.choose(u"Known"_s, u"Centre and end point"_s);
    ui.type(u"Centre north"_s, u"100"_s);
    ui.type(u"Centre east"_s, u"100"_s);
    ui.type(u"End point"_s, u"C\n"_s);
    ui.checkScreen(u"curve"_s);
    ui.tap(u"Tap the curve's end point"_s);
    ui.checkScreen(u"curve-pick"_s);
    ui.tap(u"Cancel"_s); // the point chooser
    ui.tap(u"Cancel"_s); // the curve
    ui.tap(u"Add"_s);
    ui.tap(u"Chain"_s);
    ui.checkScreen(u"chain"_s);
    ui.tap(u"Cancel"_s);
    ui.tap(u"Cancel"_s); // the alignment editor
    ui.tap(u"Cancel"_s); // the road settings
    ui.checkScreen(u"list"_s);
    ui.tap(u"Close"_s);
}

using Roads = RoadScreen;

TEST_F(Roads, StartFieldsWithoutCoordinatesMoveNothingAndDeleteForgetsTheRoad)
{
    bootWithProject(u"Start"_s);
    openNewRoadsStart();
    ui.type(u"Northing"_s, u"\n"_s); // emptied: no position
    AlignmentTY* road = ProjectModel::instance().document.roads.FindAlignment(u"Alignment 1"_s);
    ASSERT_TRUE(road);
    EXPECT_EQ(road->start.north, 0.0);
    EXPECT_EQ(road->start.east, 0.0);
    ui.tap(u"OK"_s);
    // A road without elements has nothing to stake, and says so.
    ui.tap(u"Stake"_s);
    ui.answer(u"no horizontal alignment to stake"_s);
    ui.expectTitle(u"Road Settings: Alignment 1"_s);

    // A new vertical alignment left before it has a point is not kept: the road stakes against the one it
    // had.
    Profile& design = road->profiles[u"Design"_s];
    design.profAligns[u"Vertical 1"_s].PVIElements = {{.station = 0, .elevation = 100},
                                                      {.station = 100, .elevation = 102}};
    road->choices.ProfileName = u"Vertical 1"_s;
    ui.tap(u"New Vertical"_s);
    ui.tap(u"OK"_s);
    ui.tap(u"Cancel"_s); // the profile editor
    EXPECT_EQ(road->profiles.size(), 1u);
    ASSERT_NE(road->CurrentProfAlign(), nullptr);
    EXPECT_EQ(road->CurrentProfAlign()->PVIElements.size(), 2u);

    // A vertical alignment of a name that is taken is refused, not replaced.
    ui.tap(u"New Vertical"_s);
    ui.type(u"Vertical 1"_s);
    ui.tap(u"OK"_s);
    ui.answer(u"already"_s);
    EXPECT_EQ(road->CurrentProfAlign()->PVIElements.size(), 2u);
    ui.tap(u"OK"_s); // saves: something was made
    EXPECT_TRUE(projectFile(u"_User.xml"_s).contains("Alignment 1"));

    ui.tap(u"Alignment 1"_s);
    ui.tap(u"Delete"_s);
    ui.tap(u"OK"_s);
    EXPECT_EQ(ProjectModel::instance().GetCurrentAlignment(), nullptr);
    EXPECT_FALSE(projectFile(u"_User.xml"_s).contains("Alignment 1"));
    ui.tap(u"Close"_s);
}

// The road options are at hand in the settings, and what they change shows there at once: the start
// station 1250 reads 1+250.000 in thousands and 12+50.000 in hundreds.
TEST_F(Roads, TheRoadOptionsOpenFromTheSettingsAndShowThereAtOnce)
{
    bootWithProject(u"Options"_s);
    openNewRoadsStart();
    ui.type(u"Start station"_s, u"1250\n"_s);
    ui.tap(u"OK"_s);
    EXPECT_EQ(ui.value(u"Start station"_s), u"1+250.000"_s);
    ui.tap(u"Roading Options"_s);
    ui.expectTitle(u"Program Settings"_s);
    ui.choose(u"Stations"_s, u"10+00.000"_s);
    ui.tap(u"OK"_s);
    ui.expectTitle(u"Road Settings: Alignment 1"_s);
    EXPECT_EQ(ui.value(u"Start station"_s), u"12+50.000"_s);
    ui.tap(u"Cancel"_s);
    ui.tap(u"Close"_s);
}

} // namespace

namespace {

TEST_F(ScreenRoads, RoadStripStepsThroughTheRoads)
{
    bootWithProject(u"Strip"_s);
    ProjectModel& project = ProjectModel::instance();
    RoadDesign& roads = project.document.roads;
    const AlignmentTY* a = roads.AttachToGroup(u"Strip"_s, u"A"_s);
    const AlignmentTY* b = roads.AttachToGroup(u"Strip"_s, u"B"_s);
    const AlignmentTY* c = roads.AttachToGroup(u"Strip"_s, u"C"_s);
    ui.run([] { CTYBaseMainFrame::instance().OpenStrip(ToolbarMode::Roads); });
    ui.checkScreen(u"strip"_s);
    EXPECT_FALSE(ui.isEnabled(u"Manage Road"_s));
    for (const AlignmentTY* expected : {a, b, c}) {
        ui.tap(u"Select Next Road"_s);
        EXPECT_EQ(project.GetCurrentAlignment(), expected);
    }
    EXPECT_FALSE(ui.isEnabled(u"Select Next Road"_s));
    ui.tap(u"Select Previous Road"_s);
    ui.tap(u"Select Previous Road"_s);
    EXPECT_EQ(project.GetCurrentAlignment(), a);
    ui.tap(u"Select Previous Road"_s);
    EXPECT_EQ(project.GetCurrentAlignment(), nullptr);
    ui.tap(u"Close Roading Tool"_s);
    EXPECT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::Topo);
}

// Each button of the road strip opens what it names for the road that is current, and the road stays current
// when the page it opened is left.
TEST_F(Roads, TheRoadStripOpensTheManagerSettingsOptionsAndOffsetOfTheCurrentRoad)
{
    bootWithProject(u"StripButtons"_s);
    ProjectModel& project = ProjectModel::instance();
    RoadDesign& roads = project.document.roads;
    const AlignmentTY* a = roads.AttachToGroup(u"Strip"_s, u"A"_s);
    const AlignmentTY* b = roads.AttachToGroup(u"Strip"_s, u"B"_s);
    ui.run([] { CTYBaseMainFrame::instance().OpenStrip(ToolbarMode::Roads); });
    EXPECT_FALSE(ui.isEnabled(u"Offset"_s)) << "no road is current";
    ui.tap(u"Select Next Road"_s);
    ui.tap(u"Select Next Road"_s);
    ASSERT_EQ(project.GetCurrentAlignment(), b);
    EXPECT_TRUE(ui.shows(u"B"_s));

    ui.tap(u"Road Manager"_s);
    ui.expectTitle(u"Roads"_s);
    // In the list a tap makes a road current and a double tap opens its settings.
    ui.doubleTap(u"A"_s);
    ui.expectTitle(u"Road Settings: A"_s);
    ui.tap(u"Cancel"_s);
    ui.expectTitle(u"Roads"_s);
    EXPECT_EQ(project.GetCurrentAlignment(), a);
    ui.tap(u"B"_s);
    EXPECT_EQ(project.GetCurrentAlignment(), b);
    ui.tap(u"Close"_s);
    EXPECT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::Roads);

    ui.tap(u"Manage Road"_s);
    ui.expectTitle(u"Road Settings: B"_s);
    // A road without elements has nothing to stake, and says so from here as from the road list.
    ui.tap(u"Stake"_s);
    ui.answer(u"no horizontal alignment to stake"_s);
    ui.expectTitle(u"Road Settings: B"_s);
    ui.tap(u"Cancel"_s);
    EXPECT_EQ(project.GetCurrentAlignment(), b);
    EXPECT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::Roads);

    ui.tap(u"Roading Options"_s);
    ui.expectTitle(u"Program Settings"_s);
    EXPECT_TRUE(ui.shows(u"Stations"_s)) << "the settings open on the road options";
    ui.tap(u"Cancel"_s);

    ui.tap(u"Offset"_s);
    // The strip opens on the road at once: without one it would first ask for a line on the map.
    EXPECT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::OffsetTool);
    EXPECT_TRUE(ui.shows(u"Station/offset to point"_s));
    EXPECT_EQ(project.GetCurrentAlignment(), b);

    // The list's map is a look away: its Back brings the list back.
    menu({u"Roads"_s});
    ui.tap(u"Map"_s);
    EXPECT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::MapView);
    ui.tap(u"Back"_s);
    ui.expectTitle(u"Roads"_s);
    ui.tap(u"Close"_s);
}

} // namespace

namespace {

constexpr char kImported[] = R"(<?xml version="1.0"?>
<LandXML xmlns="http://www.landxml.org/schema/LandXML-1.2" version="1.2">
<Units><Metric linearUnit="meter" areaUnit="squareMeter" volumeUnit="cubicMeter" angularUnit="decimal degrees" directionUnit="decimal degrees"/></Units>
<Alignments name="Imported">
<Alignment name="Main" length="100" staStart="0">
<CoordGeom><Line><Start>0 0</Start><End>100 0</End></Line></CoordGeom>
<Superelevation staStart="10" staEnd="90"><FullSuperSta>50</FullSuperSta><FullSuperelev>2</FullSuperelev></Superelevation>
</Alignment>
</Alignments>
<Surfaces name="Ground"><Surface name="EG"><Definition surfType="TIN"><Pnts><P id="1">0 0 10</P><P id="2">0 10 11</P><P id="3">10 10 12.5</P></Pnts><Faces><F>1 2 3</F></Faces></Definition></Surface></Surfaces>
</LandXML>
)";

/// What the file holds; empty when it cannot be read.
QByteArray readBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST_F(Roads, AnImportedRoadIsWrittenBackOnlyAfterAChangeAndKeepsWhatIsNotEdited)
{
    const QString path = openImportedRoad(kImported);
    const auto read = [&path] { return readBytes(path); };
    ui.tap(u"Road Settings"_s);
    ui.tap(u"OK"_s);
    EXPECT_EQ(read(), QByteArray(kImported)) << "looked at, not changed";

    ui.tap(u"Road Settings"_s);
    ui.tap(u"Start Point"_s);
    ui.type(u"Start station"_s, u"500\n"_s);
    ui.tap(u"OK"_s);
    ui.tap(u"OK"_s);
    ui.tap(u"Close"_s);
    const QByteArray written = read();
    EXPECT_TRUE(written.contains("staStart=\"500")) << written.toStdString();
    // The superelevation, which no editor shows, moved with the stations.
    EXPECT_TRUE(written.contains("<FullSuperSta>550</FullSuperSta>")) << written.toStdString();
    // The file's surface, which the roads share the file with, is written back whole.
    EXPECT_EQ(runProgram(u"xmllint"_s,
                         {u"--xpath"_s,
                          u"concat(count(//*[local-name()='P']), ' ', count(//*[local-name()='F']), ' ', "
                          "//*[local-name()='Surfaces']/@name, ' ', //*[local-name()='P'][@id='3'], ' ', "
                          "//*[local-name()='F'])"_s,
                          path}),
              "3 1 Ground 10 10 12.5 1 2 3\n");
    EXPECT_TRUE(QFile::exists(path + u".original"_s));
}

TEST_F(Roads, AnEditorsOkWritesTheRoadsAndATemplateJustEditedIsStakedWith)
{
    const QString path = openImportedRoad(kImported);
    const auto read = [&path] { return readBytes(path); };
    ui.tap(u"Road Settings"_s);
    ui.tap(u"New Template"_s);
    ui.tap(u"OK"_s);
    ui.tap(u"Add"_s);
    ui.tap(u"OK"_s);
    // Written as the template editor closes, so leaving the settings by Cancel keeps it.
    EXPECT_TRUE(read().contains("<GradeSurface")) << read().toStdString();
    ui.setChecked(u"Elevations from the template"_s, false);
    ui.tap(u"Edit Template"_s);
    ui.tap(u"OK"_s);
    EXPECT_TRUE(ui.isChecked(u"Elevations from the template"_s));
    ui.tap(u"Cancel"_s);
    ui.tap(u"Close"_s);
    EXPECT_TRUE(read().contains("<Zone name=\"Zone 1\"")) << read().toStdString();
}

// A road 100 long due north from 0/0, its start then typed as N 1000, E 500: the map draws it from there
// at once, not where it began, and so does the highlight of the road being set up.
using RoadsOnTheMap = RoadScreen;

TEST_F(RoadsOnTheMap, AMovedStartMovesTheRoad)
{
    bootWithProject(u"Moved"_s);
    menu({u"Roads"_s});
    ui.tap(u"New"_s);
    ui.tap(u"OK"_s);
    ui.tap(u"Edit Alignment"_s);
    addLine(u"0"_s, u"100"_s);
    ui.tap(u"OK"_s);
    ui.tap(u"OK"_s);
    ui.tap(u"Start Point"_s);
    ui.type(u"Northing"_s, u"1000"_s);
    ui.type(u"Easting"_s, u"500\n"_s);
    ui.tap(u"OK"_s);
    ui.run([] {
        MapModelBase& model = MapModelBase::instance();
        const std::optional<ScenePoint> start = model.toScene({1000, 500, kUndefined});
        const std::optional<ScenePoint> end = model.toScene({1100, 500, kUndefined});
        ASSERT_TRUE(start && end);
        for (const auto& [what, drawn] : {std::pair{"road layer", model.modelSegment().bounds()},
                                          {"highlight", model.workArea().child(u"alignment"_s).bounds()}}) {
            ASSERT_FALSE(drawn.isEmpty()) << what;
            EXPECT_NEAR(drawn.min.x, start->x, 1e-6) << what;
            EXPECT_NEAR(drawn.max.x, start->x, 1e-6) << what;
            EXPECT_NEAR(std::min(start->y, end->y), drawn.min.y, 1e-6) << what;
            EXPECT_NEAR(std::max(start->y, end->y), drawn.max.y, 1e-6) << what;
        }
    });
    ui.tap(u"OK"_s);
    ui.tap(u"Close"_s);
}

// Two roads 50 apart, both due north from N 0: a tap on one opens the road strip with it; with the strip
// open, a tap on the other makes that one current, and a tap halfway between them leaves no road current, the
// strip saying so each time.
TEST_F(RoadsOnTheMap, TapsWithTheRoadStripOpenChangeItsRoad)
{
    bootWithProject(u"Taps"_s);
    const QString path = projectFolder() + u"roads.xml"_s;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(R"(<?xml version="1.0"?>
<LandXML xmlns="http://www.landxml.org/schema/LandXML-1.2" version="1.2">
<Alignments name="Town">
<Alignment name="Avenue" length="100" staStart="0"><CoordGeom><Line><Start>0 0</Start><End>100 0</End></Line></CoordGeom></Alignment>
<Alignment name="Boulevard" length="100" staStart="0"><CoordGeom><Line><Start>0 50</Start><End>100 50</End></Line></CoordGeom></Alignment>
</Alignments>
</LandXML>
)");
    file.close();
    ui.run([&path] {
        EXPECT_TRUE(BackgroundLayers::instance().addLandXml(path));
        CTYBaseMainFrame::instance().ZoomExtents();
    });
    const auto tapAt = [this](double north, double east) {
        MapViewBase& view = MapViewBase::instance();
        const std::optional<QPointF> pixel =
            view.projection().toPixel(*MapModelBase::instance().toScene({north, east, kUndefined}));
        ASSERT_TRUE(pixel);
        ui.tap(*view.widget(), pixel->toPoint());
    };
    const auto current = [] {
        const AlignmentTY* road = ProjectModel::instance().GetCurrentAlignment();
        return road ? road->name : QString();
    };

    tapAt(50, 0);
    EXPECT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::Roads);
    EXPECT_EQ(current(), u"Avenue"_s);
    ui.expectText(u"Avenue"_s);
    tapAt(50, 50);
    EXPECT_EQ(current(), u"Boulevard"_s);
    ui.expectText(u"Boulevard"_s);
    EXPECT_TRUE(ui.isEnabled(u"Manage Road"_s));
    tapAt(50, 25);
    EXPECT_EQ(current(), QString());
    ui.expectText(u"No road chosen"_s);
    EXPECT_FALSE(ui.isEnabled(u"Manage Road"_s));
    EXPECT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::Roads);
    ui.tap(u"Close Roading Tool"_s);
}

// A designer's file whose road runs as a chain through the file's own points: K1 (N0 E0), K2 (N100 E0),
// K3 (N200 E50), at 10, 11 and 12. The chain is 100 + sqrt(100^2 + 50^2) = 211.803 long.
constexpr char kChainRoad[] = R"(<?xml version="1.0"?>
<LandXML xmlns="http://www.landxml.org/schema/LandXML-1.2" version="1.2">
<Units><Metric linearUnit="meter" areaUnit="squareMeter" volumeUnit="cubicMeter" angularUnit="decimal degrees" directionUnit="decimal degrees"/></Units>
<CgPoints><CgPoint name="K1">0 0 10</CgPoint><CgPoint name="K2">100 0 11</CgPoint><CgPoint name="K3">200 50 12</CgPoint></CgPoints>
<Alignments name="Imported">
<Alignment name="Main" length="211.803" staStart="0">
<CoordGeom><Chain>K1 K2 K3</Chain></CoordGeom>
</Alignment>
</Alignments>
</LandXML>
)";

TEST_F(Roads, AChainOfAnImportedRoadFindsTheFilesOwnPoints)
{
    openImportedRoad(kChainRoad);
    ui.tap(u"Road Settings"_s);
    ui.tap(u"Edit Alignment"_s);
    ui.grid().setSelectedRow(0);
    ui.tap(u"Edit"_s);
    ui.expectTitle(u"Chain"_s);
    ASSERT_EQ(ui.grid().GetRowCount(), 3);
    EXPECT_EQ(ui.grid().GetItemText(1, 1), u"100.000m"_s);
    EXPECT_EQ(ui.grid().GetItemText(2, 1), u"200.000m"_s);
    EXPECT_EQ(ui.grid().GetItemText(2, 2), u"50.000m"_s);
    ASSERT_TRUE(ui.isEnabled(u"OK"_s));
    ui.tap(u"OK"_s);
    ui.answer(u"vertical alignment"_s, u"Yes"_s);
    ui.tap(u"OK"_s); // the proposed name
    ui.expectTitle(u"Alignment: Main"_s);
    EXPECT_EQ(ui.grid().GetItemText(0, 1), u"211.8034m"_s);
    const AlignmentTY* road = findRoadToEdit(u"Main"_s);
    ASSERT_TRUE(road);
    const ProfAlignTY* profile = road->CurrentProfAlign();
    ASSERT_TRUE(profile);
    ASSERT_EQ(profile->PVIElements.size(), 3U);
    EXPECT_NEAR(profile->PVIElements[1].station, 100.0, 1e-6);
    EXPECT_EQ(profile->PVIElements[1].elevation, 11.0);
    EXPECT_NEAR(profile->PVIElements[2].station, 100.0 + std::hypot(100.0, 50.0), 1e-6);
    ui.tap(u"Cancel"_s);
    ui.tap(u"Cancel"_s);
    ui.tap(u"Close"_s);
}

} // namespace

namespace {

// A designer's road whose template came without a name: a lane of 3.5 either side falling 2 % in the grade
// model "Design", on a level profile at 100. The settings list it by its model's name and stake with it:
// 100 - 3.5 x 0.02 = 99.930 at the lane's edge.
constexpr char kUnnamedTemplate[] = R"(<?xml version="1.0"?>
<LandXML xmlns="http://www.landxml.org/schema/LandXML-1.2" version="1.2">
<Alignments name="Imported">
<Alignment name="Main" length="100" staStart="0">
<CoordGeom><Line><Start>0 0</Start><End>100 0</End></Line></CoordGeom>
<Profile name="Main"><ProfAlign name="Level"><PVI>0 100</PVI><PVI>100 100</PVI></ProfAlign></Profile>
</Alignment>
</Alignments>
<GradeModel name="Design"><GradeSurface alignmentRef="Main">
<Zones side="left"><Zone name="Lane" staStart="0" staEnd="100" startWidth="3.5" startVertValue="-2" startVertType="slope"/></Zones>
<Zones side="right"><Zone name="Lane" staStart="0" staEnd="100" startWidth="3.5" startVertValue="-2" startVertType="slope"/></Zones>
</GradeSurface></GradeModel>
</LandXML>
)";

TEST_F(Roads, ATemplateWithoutANameGoesByItsModelsNameAndIsStakedWith)
{
    const QString path = openImportedRoad(kUnnamedTemplate);
    ui.tap(u"Road Settings"_s);
    EXPECT_EQ(ui.value(u"Template"_s), u"Design"_s);
    EXPECT_TRUE(ui.isChecked(u"Elevations from the template"_s));
    ui.tap(u"Stake"_s);
    ui.expectTitle(u"Stake Main"_s);
    EXPECT_EQ(ui.value(u"Elevations"_s), u"Template: Design"_s);
    ui.type(u"Offset"_s, u"3.5\n"_s);
    EXPECT_EQ(ui.value(u"Design elevation"_s), u"99.930m"_s);
    ui.tap(u"Cancel"_s);
    // Only looked at, the file stays as it came.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(kUnnamedTemplate));
}

constexpr char kTwoProfiles[] = R"(<?xml version="1.0"?>
<LandXML xmlns="http://www.landxml.org/schema/LandXML-1.2" version="1.2">
<Alignments name="Imported">
<Alignment name="Main" length="100" staStart="0">
<CoordGeom><Line><Start>0 0</Start><End>100 0</End></Line></CoordGeom>
<Profile name="Existing"><ProfAlign name="Design"><PVI>0 100</PVI><PVI>100 100</PVI></ProfAlign></Profile>
<Profile name="Proposed"><ProfAlign name="Design"><PVI>0 110</PVI><PVI>100 110</PVI></ProfAlign></Profile>
</Alignment>
</Alignments>
</LandXML>
)";

// Two vertical alignments "Design", one in each profile, are two choices: the one in "Proposed", level at
// 110, gives the design elevations once chosen, where the first of the name at 100 took its place.
TEST_F(Roads, VerticalAlignmentsOfOneNameInTwoProfilesAreToldApart)
{
    openImportedRoad(kTwoProfiles);
    ui.tap(u"Road Settings"_s);
    EXPECT_EQ(ui.value(u"Vertical alignment"_s), u"Design (Existing)"_s);
    ui.choose(u"Vertical alignment"_s, u"Design (Proposed)"_s);
    ui.tap(u"Stake"_s);
    ui.expectTitle(u"Stake Main"_s);
    ui.type(u"Offset"_s, u"0\n"_s);
    EXPECT_EQ(ui.value(u"Design elevation"_s), u"110.000m"_s);
    ui.tap(u"Cancel"_s);

    menu({u"Roads"_s});
    ui.tap(u"Main"_s);
    ui.tap(u"Road Settings"_s);
    EXPECT_EQ(ui.value(u"Vertical alignment"_s), u"Design (Proposed)"_s) << "the choice is kept";
    ui.tap(u"Cancel"_s);
    ui.tap(u"Close"_s);
}

// A road level at 100 with two cross-section surfaces at station 50, "Finished" crowned at 100 on the centre
// line and "Ground" flat at 95, and two templates, "Standard" falling 2 % and "Steep" falling 4 %. With both
// kinds neither is taken on its own; the surface or template chosen in the settings is the one staked
// with: 95.000 on the centre line of "Ground", 100 - 3.5 x 0.04 = 99.860 at the edge of "Steep".
constexpr char kChoices[] = R"(<?xml version="1.0"?>
<LandXML xmlns="http://www.landxml.org/schema/LandXML-1.2" version="1.2">
<Alignments name="Imported">
<Alignment name="Main" length="100" staStart="0">
<CoordGeom><Line><Start>0 0</Start><End>100 0</End></Line></CoordGeom>
<Profile name="Main"><ProfAlign name="Level"><PVI>0 100</PVI><PVI>100 100</PVI></ProfAlign></Profile>
<CrossSects><CrossSect sta="50">
<CrossSectSurf name="Finished"><PntList2D>-10 98 0 100 10 98</PntList2D></CrossSectSurf>
<CrossSectSurf name="Ground"><PntList2D>-10 95 10 95</PntList2D></CrossSectSurf>
</CrossSect></CrossSects>
</Alignment>
</Alignments>
<GradeModel name="Design">
<GradeSurface name="Standard" alignmentRef="Main">
<Zones side="left"><Zone name="Lane" staStart="0" staEnd="100" startWidth="3.5" startVertValue="-2" startVertType="slope"/></Zones>
<Zones side="right"><Zone name="Lane" staStart="0" staEnd="100" startWidth="3.5" startVertValue="-2" startVertType="slope"/></Zones>
</GradeSurface>
<GradeSurface name="Steep" alignmentRef="Main">
<Zones side="left"><Zone name="Lane" staStart="0" staEnd="100" startWidth="3.5" startVertValue="-4" startVertType="slope"/></Zones>
<Zones side="right"><Zone name="Lane" staStart="0" staEnd="100" startWidth="3.5" startVertValue="-4" startVertType="slope"/></Zones>
</GradeSurface>
</GradeModel>
</LandXML>
)";

TEST_F(Roads, TheCrossSectionSurfaceOrTemplateChosenIsTheOneStakedWith)
{
    openImportedRoad(kChoices);
    // From the road settings: the staking page's elevations, and its design elevation at `offset`.
    const auto designAtOffset = [this](const QString& elevations, const QString& offset,
                                       const QString& design) {
        ui.tap(u"Stake"_s);
        ui.expectTitle(u"Stake Main"_s);
        EXPECT_EQ(ui.value(u"Elevations"_s), elevations);
        ui.type(u"Offset"_s, offset + u'\n');
        EXPECT_EQ(ui.value(u"Design elevation"_s), design);
        ui.tap(u"Cancel"_s);
    };
    ui.tap(u"Road Settings"_s);
    // Each list opens with its box, which leaves the other kinds of elevations.
    ui.setChecked(u"Elevations from cross sections"_s, true);
    EXPECT_EQ(ui.value(u"Cross sections"_s), u"Finished"_s);
    ui.choose(u"Cross sections"_s, u"Ground"_s);
    designAtOffset(u"Cross sections: Ground"_s, u"0"_s, u"95.000m"_s);

    menu({u"Roads"_s});
    ui.tap(u"Main"_s);
    ui.tap(u"Road Settings"_s);
    ui.setChecked(u"Elevations from the template"_s, true);
    EXPECT_FALSE(ui.isChecked(u"Elevations from cross sections"_s));
    ui.choose(u"Template"_s, u"Steep"_s);
    designAtOffset(u"Template: Steep"_s, u"3.5"_s, u"99.860m"_s);

    // A reference line is chosen on the map; leaving the chooser without one takes none, and ends the
    // template's elevations as any pick does.
    menu({u"Roads"_s});
    ui.tap(u"Main"_s);
    ui.tap(u"Road Settings"_s);
    EXPECT_TRUE(ui.isChecked(u"Elevations from the template"_s)) << "the choice is kept";
    ui.tap(u"Reference Line: none"_s);
    EXPECT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::LineChooser);
    ui.tap(u"Cancel"_s);
    ui.expectTitle(u"Road Settings: Main"_s);
    EXPECT_TRUE(ui.shows(u"Reference Line: none"_s));
    EXPECT_FALSE(ui.isChecked(u"Stake against a reference line"_s));
    EXPECT_FALSE(ui.isChecked(u"Elevations from the template"_s));
    ui.tap(u"Cancel"_s);
    ui.tap(u"Close"_s);
}

// A road running north from N0 E0 over the surface "EG", a plane rising 0.1 a metre eastward through 100 at
// E-20: on the road's line it lies at 102, 5 right of it at 102.5. Built in the surface manager opened from
// the road settings, the surface is offered there and is the one staked with.
constexpr char kOverASurface[] = R"(<?xml version="1.0"?>
<LandXML xmlns="http://www.landxml.org/schema/LandXML-1.2" version="1.2">
<Alignments name="Imported">
<Alignment name="Main" length="100" staStart="0">
<CoordGeom><Line><Start>0 0</Start><End>100 0</End></Line></CoordGeom>
</Alignment>
</Alignments>
<Surfaces name="Ground"><Surface name="EG"><Definition surfType="TIN"><Pnts><P id="1">-10 -20 100</P>
<P id="2">110 -20 100</P><P id="3">110 20 104</P><P id="4">-10 20 104</P></Pnts>
<Faces><F>1 2 3</F><F>1 3 4</F></Faces></Definition></Surface></Surfaces>
</LandXML>
)";

TEST_F(Roads, ASurfaceBuiltFromTheSettingsIsTheOneStakedWith)
{
    openImportedRoad(kOverASurface);
    ui.tap(u"Road Settings"_s);
    ui.tap(u"Surfaces"_s);
    ui.expectTitle(u"Surfaces"_s);
    tapSwitch(ui, u"EG"_s);
    ui.tap(u"Close"_s);
    ui.expectTitle(u"Road Settings: Main"_s);
    ui.setChecked(u"Elevations from a surface"_s, true);
    ui.choose(u"Surface"_s, u"EG"_s);
    ui.tap(u"Stake"_s);
    ui.expectTitle(u"Stake Main"_s);
    EXPECT_EQ(ui.value(u"Elevations"_s), u"Surface: EG"_s);
    ASSERT_TRUE(ProjectModel::instance().surfaces.GetSurface());
    EXPECT_EQ(ProjectModel::instance().surfaces.GetSurface()->name, u"EG"_s);
    ui.type(u"Station"_s, u"50\n"_s);
    const std::pair<const char*, const char*> atOffsets[] = {{"0", "102.000m"}, {"5", "102.500m"}};
    for (const auto& [offset, design] : atOffsets) {
        ui.type(u"Offset"_s, QString::fromLatin1(offset) + u'\n');
        EXPECT_EQ(ui.value(u"Design elevation"_s), QString::fromLatin1(design)) << offset;
    }
    ui.tap(u"Cancel"_s);
}

// The vertical alignment's drawing in its editor takes a double tap as the map's: the map until its Back,
// which brings the editor back as it was.
TEST_F(Roads, ADoubleTapOnTheProfileDrawingShowsTheMap)
{
    openImportedRoad(kUnnamedTemplate);
    ui.tap(u"Road Settings"_s);
    ui.tap(u"Edit Vertical"_s);
    ui.expectTitle(u"Vertical Alignment: Level"_s);
    auto* drawing = ui.screen().findChild<SideView*>();
    ASSERT_TRUE(drawing && drawing->isVisible());
    ui.run([&] { QTest::mouseDClick(drawing, Qt::LeftButton, {}, drawing->rect().center()); });
    EXPECT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::MapView);
    ui.tap(u"Back"_s);
    ui.expectTitle(u"Vertical Alignment: Level"_s);
    ui.tap(u"Cancel"_s);
    ui.tap(u"Cancel"_s);
    ui.tap(u"Close"_s);
}

} // namespace
