#include "cogo/surfaces/CSurfaceMgrDlg.h"
#include "cogo/surfaces/CSurfaceVolumeDlg.h"
#include "cogo/surfaces/SurfaceTools.h"
#include "features/linework/CFigures.h"
#include "gnss/drivers/DriverTable.h"
#include "gnss/nmea/NmeaSentence.h"
#include "model/points/CSvPnts.h"
#include "model/project/ProjectModel.h"
#include "model/surfaces/ProjectSurfaces.h"
#include "model/surfaces/SurfaceModel.h"
#include "roads/AlignmentTY.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapPick.h"
#include "services/ProgramSettings.h"
#include "stake/CStakeBar.h"
#include "support/TempHome.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "support/simulators/SimulatedHemisphere.h"
#include "support/ui/ScreenDriver.h"
#include "ui/units/CSurveyUtility.h"

#include <QTreeWidget>

#include <functional>

namespace {

using SurveyDay = AppTest;

/// The ground of the site, as the surveyor's file gives it: name, northing, easting, elevation, code.
constexpr QByteArrayView kGround = "101,5427440,499980,579.0,GRD\n102,5427440,500060,579.6,GRD\n"
                                   "103,5427520,500060,581.0,GRD\n104,5427520,499980,580.6,GRD\n"
                                   "105,5427480,500020,580.9,GRD\n106,5427460,500000,579.8,GRD\n"
                                   "107,5427500,500045,580.4,GRD\n";

/// The design surface "Design": six points written northing, easting, elevation, in five triangles.
constexpr QByteArrayView kDesign =
    R"(<?xml version="1.0"?><LandXML><Surfaces name="Plan"><Surface name="Design"><Definition surfType="TIN">
<Pnts><P id="1">5427450 499990 579.5</P><P id="2">5427450 500050 579.9</P><P id="3">5427515 500050 580.3</P>
<P id="4">5427515 499990 580.1</P><P id="5">5427480 500015 580.6</P><P id="6">5427450 500020 579.7</P></Pnts>
<Faces><F>1 6 5</F><F>6 2 5</F><F>2 3 5</F><F>3 4 5</F><F>4 1 5</F></Faces></Definition></Surface></Surfaces>
</LandXML>)";

/// Taps the switch of the surface `text` in the surface manager.
void switchOn(ScreenDriver& ui, const QString& text)
{
    QTreeWidget& tree = SurfaceTools::instance().manager().tree();
    const QList<QTreeWidgetItem*> items = tree.findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(items.isEmpty()) << text.toStdString();
    const QRect rect = tree.visualItemRect(items.front());
    ui.tap(*tree.viewport(), QPoint(rect.left() + tree.iconSize().width() / 2, rect.center().y()));
}

/// In the surface manager: the volume of `surface` against the level `level`, or against the surface
/// `second` when it is given, after `area` has set the dialog's area if given. Returns the report's lines
/// of figures, back at the manager.
QString volume(ScreenDriver& ui, const QString& surface, const QString& level, const QString& second = {},
               const std::function<void()>& area = {})
{
    ui.tap(u"Volume"_s);
    ui.choose(u"Surface"_s, surface);
    if (second.isEmpty()) {
        // With one surface there is nothing else to compare with.
        if (ui.isEnabled(u"Compare with"_s))
            ui.choose(u"Compare with"_s, u"A level elevation"_s);
        ui.type(u"Elevation"_s, level);
    } else {
        ui.choose(u"Compare with"_s, u"Another surface"_s);
        ui.choose(u"Second surface"_s, second);
    }
    if (area)
        area();
    ui.tap(u"Compute"_s);
    QString figures;
    for (const QString& text : ui.texts())
        if (const qsizetype cut = text.indexOf(u"Cut (above)"_s); cut >= 0)
            figures = text.mid(cut);
    ui.tap(u"Close"_s);
    ui.tap(u"Cancel"_s);
    return figures;
}

/// The lines of a volume report for these figures, rounded as the report shows them; the mean depth is the
/// net over the plan area.
QString figures(double cut, double fill, double area)
{
    const CSurveyUtility& units = GetUtility();
    return u"Cut (above): "_s + units.FormatVolume(cut) + u"\nFill (below): "_s + units.FormatVolume(fill) +
           u"\nNet (cut less fill): "_s + units.FormatVolume(cut - fill) + u"\nMean depth: "_s +
           units.FormatLength((cut - fill) / area) + u"\nPlan area: "_s + units.FormatArea(area) + u"\n"_s;
}

constexpr int kReceiverPort = 7;

/// One epoch of the "$J" receiver at `latitude` N and `longitude` W (degrees and minutes as GGA writes them),
/// `height` above the ellipsoid, `second` after 16:00.
QByteArray epochAt(int second, QByteArrayView latitude, QByteArrayView longitude, QByteArrayView height)
{
    const QByteArray time = "1600" + QByteArray::number(second).rightJustified(2, '0') + ".00";
    return nmeaFrame("GPZDA," + time + ",31,12,2026,00,00") +
           nmeaFrame("GPGGA," + time + "," + latitude.toByteArray() + ",N," + longitude.toByteArray() +
                     ",W,4,14,0.8," + height.toByteArray() + ",M,0.000,M,1.0,0042") +
           nmeaFrame("GPGST," + time + ",0.010,0.010,0.010,0.0,0.010,0.010,0.010");
}

void storeKeyedIn(const QString& name, double north, double east, double elevation)
{
    ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{north, east, elevation, name, u"GRD"_s}));
}

} // namespace

// A surveyor's day in metres, DMS and north azimuths, N-E order, on WGS 84 / UTM zone 11N: the ground from an
// ASCII file and a LandXML design surface, their volumes against a level and each other, a minimum elevation,
// the design staked with a GNSS rover that walks on before the stake is stored, a second project, the first
// reopened after a restart, and a drawn figure that the ground surface takes as break lines at once. Every
// figure was worked out apart from the program: positions by cs2cs; surfaces in python, a brute-force
// Delaunay triangulation of the points (a constrained one for the figure) with exact prism volumes, checked
// again by integration on a 5 cm grid.
TEST_F(SurveyDay, MetresUtmSurfacesVolumesAcrossTwoProjects)
{
    boot();
    chooseNewProjectUnits(
        ui, u"Day4Surf"_s,
        {{u"Distance"_s, u"Metres"_s}, {u"Angle"_s, u"Degrees"_s}, {u"Directions"_s, u"North azimuth"_s}});
    ui.tap(u"Coordinate System"_s);
    ui.type(u"Search"_s, u"32611"_s);
    ui.tap(u"WGS 84 / UTM zone 11N"_s);
    ui.tap(u"OK"_s);
    ui.tap(u"OK"_s);
    ui.tap(u"OK"_s);
    ui.answer(u"store the point that the instrument stands on"_s, u"No"_s);
    if (ui.title() == u"Select Instrument"_s)
        ui.tap(u"Cancel"_s);
    ASSERT_EQ(ProgramSettings::instance().jobCoordSys, u"UTM84-11N"_s);
    ASSERT_EQ(GetUtility().project.direction, DirectionFormat::NorthAzimuth);

    // The ground, read northing first.
    ASSERT_TRUE(putInDataFolder(u"pts.csv"_s, kGround));
    menu({u"Import/Export"_s, u"Points and Reports"_s, u"Import ASCII"_s});
    ui.tap(u"Browse"_s);
    ui.tap(u"pts.csv"_s);
    ui.tap(u"Open"_s);
    ui.choose(u"Layout"_s, u"Name, N, E, Z, Code"_s);
    ui.choose(u"Coordinate order"_s, u"Northing, then easting"_s);
    ui.tap(u"Import"_s);
    ui.answer(u"7 points stored"_s);
    EXPECT_EQ(CSvPnts::instance().GetPointCoords(u"103"_s)->east, 500060);

    // The ground's 8 triangles against 580: 2133.2584 cut, 719.9251 fill over 6400 m², 0.2208 deep.
    menu({u"Data Management"_s, u"Surfaces"_s});
    switchOn(ui, u"Point Database"_s);
    EXPECT_EQ(volume(ui, u"Point Database"_s, u"580"_s), figures(2133.2584, 719.9251, 6400));

    // The design, 3900 m² of it; against the ground 29.4974 cut, 719.8511 fill.
    ASSERT_TRUE(putInDataFolder(u"design.xml"_s, kDesign));
    ui.tap(u"Close"_s);
    ui.tap(u"Back"_s);
    menu({u"Data Management"_s, u"Map Layers"_s});
    ui.tap(u"Add"_s);
    ui.tap(u"design.xml"_s);
    ui.tap(u"Open"_s);
    ui.tap(u"Close"_s);
    ui.tap(u"Back"_s);
    menu({u"Data Management"_s, u"Surfaces"_s});
    switchOn(ui, u"Design"_s);
    EXPECT_EQ(volume(ui, u"Design"_s, u"580"_s), figures(844.3042, 136.8042, 3900));
    EXPECT_EQ(volume(ui, u"Design"_s, {}, u"Point Database"_s), figures(29.4974, 719.8511, 3900));

    // A minimum elevation of 579.1 leaves 101 out: the ground shrinks to 4800 m², the design over it to
    // 3500 m², 8.2396 cut and 707.4687 fill.
    ui.tap(u"Settings"_s);
    ui.type(u"Minimum elevation"_s, u"579.1"_s);
    ui.tap(u"OK"_s);
    EXPECT_EQ(volume(ui, u"Design"_s, {}, u"Point Database"_s), figures(8.2396, 707.4687, 3500));
    ui.tap(u"Close"_s);
    ui.tap(u"Back"_s);

    // The design staked with the rover, which walks on before the stake is stored. It measures at
    // 49°00.0002099'N 116°59.9977687'W, 579.5125 above the ellipsoid: by cs2cs N 5427456.1701 E 500002.7201,
    // where the design lies at 579.7768, 0.2643 above the point. While the results are read it has walked
    // to 49°00.0026940'N 116°59.9712458'W (N 5427460.7726 E 500035.0526), where the design is 580.1355: the
    // stake is compared with the design under the point stored, not under the rover.
    SimulatedHemisphere receiver(kReceiverPort);
    prepareRoverProfile(GnssModel::Hemisphere, kReceiverPort, 19200);
    connectRoverBySelection(ui);
    int second = 0;
    const auto stand = [&] { receiver.send(epochAt(++second, "4900.0002099", "11659.9977687", "579.5125")); };
    const auto walkOn = [&] {
        receiver.send(epochAt(++second, "4900.0026940", "11659.9712458", "579.5125"));
    };
    menu({u"Staking"_s, u"Stake Surface"_s});
    ui.expectTitle(u"Select Surface"_s);
    ui.choose(u"Surface"_s, u"Design"_s);
    ui.tap(u"Stake"_s);
    ui.expectText(u"Stake surface Design"_s);
    const CStakeBar& bar = *CTYBaseMainFrame::instance().findStrip<CStakeBar>();
    for (int i = 0; i < 8 && (bar.isStale() || !bar.currentPnt().IsDefined()); ++i) {
        stand();
        ui.settle();
    }
    ui.waitUntil([&] { return !bar.isStale() && bar.currentPnt().IsDefined(); },
                 u"a position to stake from"_s);
    // The strip shows the surface under the rover, 579.777, and the fill to it, 0.264.
    EXPECT_TRUE(ui.shows(u"579.777m"_s));
    // The GNSS strip's measuring button stores the stake.
    ui.tap(u"Fixed"_s);
    ui.expectTitle(u"GNSS Measurement"_s);
    for (int i = 0; i < 8 && !ui.isEnabled(u"Store"_s); ++i) {
        stand();
        ui.settle();
    }
    ui.tap(u"Store"_s);
    ui.expectTitle(u"Staked Point"_s);
    ui.expectText(u"Design elevation: 579.777m"_s);
    ui.expectText(u"Design minus staked elevation: 0.264m"_s);
    walkOn();
    ui.settle();
    ui.tap(u"Store"_s);
    ui.expectTitle(u"Store Point"_s);
    EXPECT_EQ(ui.value(u"Point"_s), u"108"_s);
    walkOn();
    ui.settle();
    ui.tap(u"Store"_s);
    ui.waitUntil([&] { return ui.title().isEmpty() || ui.title() == u"Stake Surface"_s; },
                 u"the stake stored"_s);
    const std::optional<Pnt> stake = CSvPnts::instance().GetPointCoords(u"108"_s);
    ASSERT_TRUE(stake);
    EXPECT_NEAR(stake->north, 5427456.1701, 5e-4);
    EXPECT_NEAR(stake->east, 500002.7201, 5e-4);
    EXPECT_NEAR(stake->elev, 579.5125, 5e-4);
    const QStringList journal =
        QString::fromUtf8(TempHome::read(projectFolder(u"Day4Surf"_s) + u"Day4Surf.raw"_s))
            .split(u'\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(journal.contains(u"CF,EL579.5125,GD579.7768"_s)) << journal.join(u'\n').toStdString();
    EXPECT_TRUE(std::ranges::any_of(journal, [](const QString& line) {
        return line.startsWith(u"SD,"_s) && line.endsWith(u",LD0.264"_s);
    })) << journal.join(u'\n').toStdString();
    ui.run([] { CTYBaseMainFrame::instance().findStrip<CStakeBar>()->ExitStaking(true); });
    disconnectBySelection(ui);

    // The rover's other stakes of the day, as they were stored.
    storeKeyedIn(u"109"_s, 5427483.0133, 500042.8851, 580.0428);
    storeKeyedIn(u"110"_s, 5427457.3112, 500010.7704, 579.5305);

    // The haul road from N 5427440 E 500010, 80 m on the azimuth typed as DDD.MMSS, 15.3045: it ends at
    // N 5427440 + 80 cos 15°30'45" = 5427517.0858, E 500010 + 80 sin 15°30'45" = 500031.3959.
    menu({u"Roads"_s});
    ui.tap(u"New"_s);
    ui.type(u"Haul"_s);
    ui.tap(u"OK"_s);
    ui.tap(u"Start Point"_s);
    ui.type(u"Start station"_s, u"0"_s);
    ui.type(u"Northing"_s, u"5427440"_s);
    ui.type(u"Easting"_s, u"500010\n"_s);
    ui.tap(u"OK"_s);
    ui.tap(u"Edit Alignment"_s);
    ui.tap(u"Add"_s);
    ui.tap(u"Line"_s);
    ui.type(u"Direction"_s, u"15.3045"_s);
    ui.type(u"Length"_s, u"80\n"_s);
    EXPECT_TRUE(ui.shows(u"15°30'45\""_s));
    ui.tap(u"OK"_s);
    ui.tap(u"OK"_s);
    const AlignmentTY* haul = ProjectModel::instance().document.roads.FindAlignment(u"Haul"_s);
    ASSERT_TRUE(haul);
    const std::optional<Coord3> end = haul->getPntAtStationOffset(80, 0);
    ASSERT_TRUE(end);
    EXPECT_NEAR(end->north, 5427517.0858, 1e-4);
    EXPECT_NEAR(end->east, 500031.3959, 1e-4);
    ui.expectTitle(u"Road Settings: Haul"_s);
    ui.tap(u"OK"_s);
    ui.tap(u"Close"_s);

    // A second site, 300 m lower: 579.1 was chosen for the first one and leaves none of these points out.
    createProject(u"Day4Second"_s);
    const double lower[][3] = {
        {5427440, 499980, 300}, {5427440, 500020, 301}, {5427480, 500020, 302}, {5427480, 499980, 300.5}};
    for (int i = 0; i < 4; ++i)
        storeKeyedIn(QString::number(i + 1), lower[i][0], lower[i][1], lower[i][2]);
    menu({u"Data Management"_s, u"Surfaces"_s});
    ui.tap(u"Settings"_s);
    EXPECT_EQ(ui.value(u"Minimum elevation"_s), GetUtility().FormatLength(-100));
    ui.tap(u"OK"_s);
    switchOn(ui, u"Point Database"_s);
    EXPECT_FALSE(ui.shows(u"cannot be built"_s));
    ASSERT_TRUE(ProjectSurfaces::instance().pointDatabase().tin());
    ui.tap(u"Close"_s);
    ui.tap(u"Back"_s);
    // Its exports start in its own folder.
    menu({u"Import/Export"_s, u"Points and Reports"_s, u"Export SIMA"_s});
    EXPECT_TRUE(ui.shows(u"/Day4Second/"_s));
    EXPECT_FALSE(ui.shows(u"/Day4Surf/"_s));
    ui.tap(u"Cancel"_s);

    // The first site again after a restart, at the defaults: with 101 back and the three stakes, 10
    // points in 14 triangles. Against 580 1877.0057 cut, 1014.3774 fill; the design against it 373.6255 cut,
    // 584.2268 fill.
    exitProgram();
    boot();
    openProject(u"Day4Surf"_s);
    ASSERT_EQ(CSvPnts::instance().points().size(), 10u);
    EXPECT_TRUE(ProjectModel::instance().document.roads.FindAlignment(u"Haul"_s));
    menu({u"Data Management"_s, u"Surfaces"_s});
    switchOn(ui, u"Point Database"_s);
    switchOn(ui, u"Design"_s);
    EXPECT_EQ(volume(ui, u"Point Database"_s, u"580"_s), figures(1877.0057, 1014.3774, 6400));
    EXPECT_EQ(volume(ui, u"Design"_s, {}, u"Point Database"_s), figures(373.6255, 584.2268, 3900));
    ui.tap(u"Close"_s);
    ui.tap(u"Back"_s);

    // The figure 106-102-107-105-106 drawn by connecting its points: its four sides are break lines of the
    // ground at once. Inside it (1700 m²) the constrained triangulation gives 172.4526 cut and 295.6267 fill
    // against 580, and the design over 1450 m² of it 317.1687 cut and 34.6837 fill; the triangles without the
    // break lines give 171.6 / 298.2 and 319.5 / 34.3.
    menu({u"Survey Tools"_s, u"Draw"_s});
    ui.choose(u"Drawing"_s, u"Connect points"_s);
    ui.type(u"From"_s, u"106\n"_s);
    for (const char* next : {"102", "107", "105", "106"})
        ui.type(u"To"_s, QString::fromLatin1(next) + u'\n');
    ui.tap(u"Close"_s);
    ui.tap(u"Back"_s);
    ASSERT_EQ(CFigures::instance().figures().size(), 1u);
    const FigureNodes outline = CFigures::instance().figures().front()->nodes;
    ASSERT_EQ(outline.size(), 5u);

    menu({u"Data Management"_s, u"Surfaces"_s});
    const auto inside = [&] {
        ui.setChecked(u"Inside an area only"_s, true);
        ui.tap(u"Define Volume Area"_s);
        MapPick pick{.kind = MapPick::Kind::FigureNode,
                     .figure = CFigures::instance().figures().front()->number,
                     .nodes = outline};
        ui.run([&] { CTYBaseMainFrame::instance().NotifyPick(pick); });
        EXPECT_TRUE(ui.shows(u"Area: 4 corners"_s)) << "the closing point is no corner of its own";
        ui.tap(u"Done"_s);
        ui.expectTitle(u"Volume"_s);
    };
    EXPECT_EQ(volume(ui, u"Point Database"_s, u"580"_s, {}, inside), figures(172.4526, 295.6267, 1700));
    EXPECT_EQ(volume(ui, u"Design"_s, {}, u"Point Database"_s, inside), figures(317.1687, 34.6837, 1450));
    ui.tap(u"Close"_s);
    surfaceModelSettings() = {};
}
