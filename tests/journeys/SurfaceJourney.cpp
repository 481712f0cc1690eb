#include "features/linework/CFigures.h"
#include "model/points/CSvPnts.h"
#include "model/surfaces/ProjectSurfaces.h"
#include "model/surfaces/SurfaceModel.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseMainFrame.h"
#include "stake/CStakeBar.h"
#include "support/FakeClock.h"
#include "support/TempHome.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "support/simulators/SimulatedTotalStation.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/units/CSurveyUtility.h"
#include "view/background/BackgroundLayers.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

using Journey = AppTest;

/// The report's lines of figures, without the names of the surfaces.
QString figuresOf(const ScreenDriver& ui)
{
    for (const QString& text : ui.texts())
        if (text.contains(u"Cut (above)"_s))
            return text.section(u'\n', 1);
    return {};
}

void exportAs(ScreenDriver& ui, const QString& description, const QString& file)
{
    ui.tap(u"Point Database"_s);
    ui.tap(u"Export"_s);
    ui.type(description);
    ui.tap(u"OK"_s);
    ui.type(u"File name"_s, file);
    ui.tap(u"Save"_s);
    ui.answer(u"saved as"_s);
}

void importFile(ScreenDriver& ui, const QString& file)
{
    ui.tap(u"Import"_s);
    openProjectFile(ui, u"Site"_s, file);
}

/// Raised against ground, from the volume dialog's lists.
QString compareFiles(ScreenDriver& ui)
{
    tapSwitch(ui, u"Point Database"_s, u"ground.tkb"_s);
    tapSwitch(ui, u"Point Database"_s, u"raised.tkb"_s);
    ui.tap(u"Volume"_s);
    ui.choose(u"Surface"_s, u"Point Database (raised.tkb)"_s);
    ui.choose(u"Compare with"_s, u"Another surface"_s);
    ui.choose(u"Second surface"_s, u"Point Database (ground.tkb)"_s);
    ui.tap(u"Compute"_s);
    ui.expectText(u"Compared with: Point Database"_s);
    const QString figures = figuresOf(ui);
    ui.tap(u"Close"_s);
    ui.tap(u"Cancel"_s);
    return figures;
}

TEST_F(Journey, Surface)
{
    bootWithProject(u"Site"_s);
    // The points of a pyramid: base 10 x 10 at elevation 0, apex at 3.
    CSvPnts& store = CSvPnts::instance();
    const double corners[][3] = {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}, {5, 5, 3}};
    int name = 1;
    for (const auto& c : corners)
        ASSERT_TRUE(store.StorePoint(
            Pnt{.north = c[0], .east = c[1], .elev = c[2], .name = QString::number(name++)}));

    menu({u"Data Management"_s, u"Surfaces"_s});
    tapSwitch(ui, u"Point Database"_s);
    ui.tap(u"Volume"_s);
    ui.tap(u"Compute"_s);
    ui.expectText(u"Cut (above): 100.0 m³"_s);
    ui.expectText(u"Fill (below): 0.0 m³"_s);
    ui.tap(u"Close"_s);
    ui.type(u"Elevation"_s, u"1.5"_s);
    ui.tap(u"Compute"_s);
    ui.expectText(u"Cut (above): 12.5 m³"_s);
    ui.expectText(u"Fill (below): 62.5 m³"_s);
    ui.expectText(u"Plan area: 100.000m²"_s);
    ui.tap(u"Close"_s);
    ui.tap(u"Cancel"_s);
    ui.expectTitle(u"Surfaces"_s);

    // Two surfaces to files: the ground, and the same with the apex measured again 3 m higher.
    exportAs(ui, u"Ground"_s, u"ground"_s);
    ASSERT_TRUE(
        store.StorePoint(Pnt{.north = 5, .east = 5, .elev = 6, .name = u"5"_s}, {.allowUpdate = true}));
    exportAs(ui, u"Raised"_s, u"raised"_s);
    importFile(ui, u"ground.tkb"_s);
    importFile(ui, u"raised.tkb"_s);
    const QString before = compareFiles(ui);
    EXPECT_TRUE(before.contains(u"Cut (above): 100.0 m³"_s)) << before.toStdString();
    ui.tap(u"Close"_s);
    // Each file once, under its own name.
    const QByteArray ini = projectFile(u".ini"_s);
    EXPECT_EQ(ini.count("ground.tkb"), 1) << ini.toStdString();
    EXPECT_EQ(ini.count("raised.tkb"), 1);

    // A surface file's display configuration in the project settings is kept as it was read.
    exitProgram();
    QString stored = QString::fromUtf8(projectFile(u".ini"_s));
    const QRegularExpression groundKey(u"File(\\d\\d)=ground\\.tkb"_s);
    const QString index = groundKey.match(stored).captured(1);
    ASSERT_FALSE(index.isEmpty()) << stored.toStdString();
    stored.replace(QRegularExpression(u"Conf%1=[^\\r\\n]*"_s.arg(index)), u"Conf%1=1,3"_s.arg(index));
    TempHome::write(projectFolder() + u"Site.ini"_s, stored.toUtf8());
    boot();
    openProject(u"Site"_s);
    menu({u"Data Management"_s, u"Surfaces"_s});
    EXPECT_EQ(compareFiles(ui), before);
    exitProgram();
    EXPECT_TRUE(projectFile(u".ini"_s).contains(u"Conf%1=1,3"_s.arg(index).toUtf8()));
}

// A LandXML design of two triangles on a 5 m square: their sides are 5 m and the 7.07 m diagonal. A 6 m side
// limit leaves a triangulation of the points nothing; the file's own triangles, kept, stay whole.
TEST_F(Journey, ALandXmlSurfaceKeepsItsTrianglesUnderASideLimit)
{
    bootWithProject(u"Site"_s);
    const QString path = TempHome::write(
        projectFolder() + u"design.xml"_s,
        "<?xml version=\"1.0\"?><LandXML><Surfaces name=\"Plan\"><Surface name=\"Design\"><Definition "
        "surfType=\"TIN\"><Pnts><P id=\"1\">0 0 10</P><P id=\"2\">0 5 11</P><P id=\"3\">5 0 12</P>"
        "<P id=\"4\">5 5 13</P></Pnts><Faces><F>1 2 4</F><F>1 4 3</F></Faces></Definition></Surface>"
        "</Surfaces></LandXML>");
    ASSERT_TRUE(succeeded(BackgroundLayers::instance().addLandXml(path)));

    menu({u"Data Management"_s, u"Surfaces"_s});
    ui.tap(u"Settings"_s);
    EXPECT_TRUE(ui.isChecked(u"Keep the triangles of LandXML surfaces"_s));
    ui.setChecked(u"Limit triangle sides"_s, true);
    ui.type(u"Maximum side"_s, u"6"_s);
    ui.tap(u"OK"_s);
    tapSwitch(ui, u"Design"_s);
    EXPECT_FALSE(ui.shows(u"cannot be built"_s));
    const std::vector<SurfaceTY*> built = ProjectSurfaces::instance().builtSurfaces();
    const auto design = std::ranges::find(built, u"Design"_s, &SurfaceTY::name);
    ASSERT_NE(design, built.end());
    ASSERT_TRUE((*design)->tin());
    EXPECT_EQ((*design)->tin()->mesh().faces.size(), 2u);
    surfaceModelSettings() = {};
}

// Staking to a surface asks which one first, and the chooser can build one on the way.
TEST_F(Journey, StakeSurfaceAsksWhichSurface)
{
    boot();
    startSiteWithTheTotalStationDemo(ui);
    const double corners[][3] = {{10, 10, 0}, {10, 20, 0}, {20, 20, 0}, {20, 10, 0}, {15, 15, 3}};
    int name = 11;
    for (const auto& c : corners)
        ASSERT_TRUE(CSvPnts::instance().StorePoint(
            Pnt{.north = c[0], .east = c[1], .elev = c[2], .name = QString::number(name++)}));

    menu({u"Staking"_s, u"Stake Surface"_s});
    ui.expectTitle(u"Select Surface"_s);
    EXPECT_FALSE(ui.isEnabled(u"Surface"_s)) << "nothing built yet";
    ui.tap(u"Surfaces"_s);
    ui.expectTitle(u"Surfaces"_s);
    // Shown by its contours only: built, but not yet the surface to stake.
    tapSwitch(ui, u"Contours"_s, u"Point Database"_s);
    ASSERT_EQ(ProjectSurfaces::instance().GetSurface(), nullptr);
    ui.tap(u"Close"_s);
    ui.expectTitle(u"Select Surface"_s);
    EXPECT_EQ(ui.value(u"Surface"_s), u"Point Database"_s);
    ui.tap(u"Stake"_s);
    EXPECT_EQ(ProjectSurfaces::instance().GetSurface(), &ProjectSurfaces::instance().pointDatabase());
    ui.expectText(u"Stake surface Point Database"_s);
}

// Cut and fill to a surface: the station on point 1 at N 50 E 0 Z 10, design point 10 at N 5 E 5 Z 0 kept out
// of the surface, and the surface of points 21 to 24, the corners of the square N 0 to 10, E 0 to 10, all at
// Z 3. The rod at N 5 E 5 Z 1 stands 1 above the design point and 2 below the surface.
void storeDesignOverAFlatSurface(ScreenDriver& ui, SimulatedTotalStation& station)
{
    standOrientedOnPointOne(ui, station, {50, 0, 10}, 1.5);
    ui.run([] {
        CSvPnts& store = CSvPnts::instance();
        ASSERT_TRUE(store.StorePoint(Pnt{.north = 5, .east = 5, .elev = 0, .name = u"10"_s},
                                     {.dtm = DtmAttribute::Excluded}));
        const double corners[][2] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
        int name = 21;
        for (const auto& c : corners)
            ASSERT_TRUE(store.StorePoint(
                Pnt{.north = c[0], .east = c[1], .elev = 3, .name = QString::number(name++)}));
    });
}

/// From the map: stakes point 10 with the rod at N 5 E 5 Z 1, and gives the cut or fill row of the strip.
StakeRow stakeTheRodOverPoint10(ScreenDriver& ui, SimulatedTotalStation& station,
                                const std::function<void(const QStringList&)>& menu)
{
    menu({u"Staking"_s, u"Stake Points"_s});
    ui.expectTitle(u"Stake Points"_s);
    ui.type(u"Point"_s, u"10"_s);
    ui.press(Qt::Key_Return);
    ui.tap(u"Stake"_s);
    ui.expectTitle(u"Stake 10"_s);
    ui.tap(u"OK"_s);
    station.sight({5, 5, 1}, 1.5);
    ui.tap(u"Measure"_s);
    StakeRow row;
    ui.run([&] { row = CTYBaseMainFrame::instance().findStrip<CStakeBar>()->readout()[2]; });
    ui.tap(u"Exit"_s);
    ui.expectTitle(u"Stake Points"_s);
    ui.tap(u"Cancel"_s);
    return row;
}

} // namespace

// The surface chosen in the program settings is the one staked to; it goes with its project, and a surface
// made current in the next one for its volume is not staked to unasked.
TEST_F(Journey, TheSurfaceToStakeIsTheOneChosenAndGoesWithItsProject)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject(u"Site"_s);
    storeDesignOverAFlatSurface(ui, station);
    const auto walk = [this](const QStringList& captions) { menu(captions); };
    menu({u"Data Management"_s, u"Surfaces"_s});
    tapSwitch(ui, u"Contours"_s, u"Point Database"_s);
    ui.tap(u"Close"_s);
    ui.tap(u"Back"_s);
    menu({u"Settings"_s, u"Options"_s});
    ui.expectTitle(u"Program Settings"_s);
    ui.tap(u"Stakeout"_s);
    ui.choose(u"Surface to stake"_s, u"Point Database"_s);
    ui.tap(u"OK"_s);
    // 1 - 3 = -2: fill 2.000 to the surface, not cut 1 - 0 = 1.000 to the design point.
    StakeRow row = stakeTheRodOverPoint10(ui, station, walk);
    EXPECT_EQ(row.caption, u"Fill to surface"_s);
    EXPECT_EQ(row.value, GetUtility().FormatLength(2.0));

    // The next project has no surface: the cut is to the design point.
    createProject(u"Next"_s);
    storeDesignOverAFlatSurface(ui, station);
    row = stakeTheRodOverPoint10(ui, station, walk);
    EXPECT_EQ(row.caption, u"Cut"_s);
    EXPECT_EQ(row.value, GetUtility().FormatLength(1.0));

    // Its surface made current for a volume is no surface to stake.
    menu({u"Data Management"_s, u"Surfaces"_s});
    tapSwitch(ui, u"Contours"_s, u"Point Database"_s);
    ui.tap(u"Volume"_s);
    ui.tap(u"Cancel"_s);
    ASSERT_EQ(ProjectSurfaces::instance().GetSurface(), &ProjectSurfaces::instance().pointDatabase());
    ui.tap(u"Close"_s);
    ui.tap(u"Back"_s);
    row = stakeTheRodOverPoint10(ui, station, walk);
    EXPECT_EQ(row.caption, u"Cut"_s);
    EXPECT_EQ(row.value, GetUtility().FormatLength(1.0));
}

// A minimum elevation of 579.1 chosen for one site leaves out every point of the next project, which lies at
// 300 to 302: that project opens with the defaults (2.000 and -100.000) and builds its surface of two
// triangles. Chosen there too, the message says which limit the points missed.
TEST_F(Journey, SurfaceSettingsOfOneProjectLeaveTheNextAlone)
{
    bootWithProject(u"Site"_s);
    menu({u"Data Management"_s, u"Surfaces"_s});
    ui.tap(u"Settings"_s);
    ui.type(u"Minimum elevation"_s, u"579.1"_s);
    ui.tap(u"OK"_s);
    ui.tap(u"Close"_s);
    ui.tap(u"Back"_s);

    createProject(u"Next"_s);
    const double points[][3] = {
        {5427440, 499980, 300}, {5427440, 500020, 301}, {5427480, 500020, 302}, {5427480, 499980, 300.5}};
    int name = 1;
    for (const auto& p : points)
        ASSERT_TRUE(CSvPnts::instance().StorePoint(
            Pnt{.north = p[0], .east = p[1], .elev = p[2], .name = QString::number(name++)}));
    menu({u"Data Management"_s, u"Surfaces"_s});
    ui.tap(u"Settings"_s);
    EXPECT_EQ(ui.value(u"Contour interval"_s), GetUtility().FormatLength(2.0));
    EXPECT_EQ(ui.value(u"Minimum elevation"_s), GetUtility().FormatLength(-100.0));
    ui.tap(u"OK"_s);
    tapSwitch(ui, u"Point Database"_s);
    EXPECT_FALSE(ui.shows(u"cannot be built"_s));
    ASSERT_TRUE(ProjectSurfaces::instance().pointDatabase().tin());
    EXPECT_EQ(ProjectSurfaces::instance().pointDatabase().tin()->mesh().faces.size(), 2u);

    ui.tap(u"Settings"_s);
    ui.type(u"Minimum elevation"_s, u"579.1"_s);
    ui.tap(u"OK"_s);
    ui.answer(u"at least "_s + GetUtility().FormatLength(579.1) + u", the minimum elevation"_s);
    surfaceModelSettings() = {};
}

// A rhombus 20 m wide east-west and 10 m north-south: points 1 and 2 at its east-west ends stand at 2, 3 and
// 4 at its north and south ends at 0. Its Delaunay triangles share the short diagonal 3-4, so the volume
// above 0 is 2 x 50 m² x 2 / 3 = 66.7 m³. A line drawn from 1 to 2 is a break line at once: the triangles
// share it instead, 2 x 50 m² x 4 / 3 = 133.3 m³.
TEST_F(Journey, ALineDrawnIsABreakLineOfThePointSurfaceAtOnce)
{
    bootWithProject(u"Site"_s);
    const double points[][3] = {{0, 0, 2}, {0, 20, 2}, {5, 10, 0}, {-5, 10, 0}};
    int name = 1;
    for (const auto& p : points)
        ASSERT_TRUE(CSvPnts::instance().StorePoint(
            Pnt{.north = p[0], .east = p[1], .elev = p[2], .name = QString::number(name++)}));
    menu({u"Data Management"_s, u"Surfaces"_s});
    tapSwitch(ui, u"Point Database"_s);
    const auto volumeAboveZero = [this] {
        ui.tap(u"Volume"_s);
        ui.type(u"Elevation"_s, u"0"_s);
        ui.tap(u"Compute"_s);
        const QString figures = figuresOf(ui);
        ui.tap(u"Close"_s);
        ui.tap(u"Cancel"_s);
        return figures;
    };
    EXPECT_TRUE(volumeAboveZero().contains(u"Cut (above): 66.7 m³"_s));
    // As the drawing tool connects two points.
    ui.run([] {
        CFigures& figures = CFigures::instance();
        const int figure =
            figures.AddPoint(CSvPnts::instance().GetPoint(u"1"_s)->getPnt(), FigureLineMode::Straight, {}, 0);
        figures.AddPoint(CSvPnts::instance().GetPoint(u"2"_s)->getPnt(), FigureLineMode::Straight, {},
                         figure);
    });
    const QString after = volumeAboveZero();
    EXPECT_TRUE(after.contains(u"Cut (above): 133.3 m³"_s)) << after.toStdString();
}
