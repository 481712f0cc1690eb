#include "gnss/G2.h"
#include "gnss/profiles/structProfileG2.h"
#include "platform/geometry/Pnt.h"
#include "platform/landxml/CgPoint.h"
#include "services/GnssBase.h"
#include "services/PointStoreBase.h"
#include "support/FakeClock.h"
#include "support/TempHome.h"
#include "support/Testing.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "ui/controls/CGridCtrl.h"

#include <QDateTime>
#include <QFile>

namespace {

using SurveyDay = AppTest;

/// The project point `name` lies at `at` (north, east, elevation), to the ten-thousandths that the journal
/// keeps of each shot, and its rounding in the averages.
void expectPointAt(const QString& name, Coord3 at)
{
    SCOPED_TRACE(name.toStdString());
    const std::optional<Pnt> stored = PointStoreBase::instance().GetPointCoords(name);
    ASSERT_TRUE(stored);
    EXPECT_NEAR(stored->east, at.east, 0.0006);
    EXPECT_NEAR(stored->north, at.north, 0.0006);
    EXPECT_NEAR(stored->elev, at.elev, 0.0006);
}

/// Stores the point on the store screen with `code`, which goes into the code library the first time.
void storeWithCode(ScreenDriver& ui, const QString& code)
{
    ui.type(u"Code"_s, code);
    ui.tap(u"Store"_s);
    if (ui.shows(u"is not in the code library"_s))
        ui.tap(u"Yes"_s);
}

/// Measures with the demo from the epoch after `time` on and stores the point as `name` with `code`; the
/// tolerance mode takes its ten epochs.
void measureFrom(FakeClock& clock, ScreenDriver& ui, const QDateTime& time, const QString& name,
                 const QString& code)
{
    measureFromDemoEpoch(clock, ui, time);
    ui.tap(u"Store"_s);
    ui.expectTitle(u"Store Point"_s);
    ui.type(u"Point"_s, name);
    storeWithCode(ui, code);
}

TEST_F(SurveyDay, InternationalFeetLocalisedRoverAveragingAndStaking)
{
    FakeClock clock;
    boot();
    // A project in international feet and decimal degrees on the default UTM83-11, east before north.
    chooseNewProjectUnits(ui, u"Day3Loc"_s,
                          {{u"Distance"_s, u"International feet"_s},
                           {u"Angle shown as"_s, u"DDD.d°"_s},
                           {u"Angle precision"_s, u"0.00001°"_s}});
    ui.tap(u"OK"_s);
    ui.tap(u"OK"_s);
    ui.answer(u"store the point that the instrument stands on"_s, u"No"_s);
    menu({u"Settings"_s, u"Options"_s});
    ui.tap(u"Points"_s);
    ui.choose(u"Coordinate order"_s, u"Easting, Northing"_s);
    ui.tap(u"OK"_s);
    ui.answer(u"Coordinate order"_s, u"Continue"_s);
    exitProgram();
    boot();
    openProject(u"Day3Loc"_s);

    // The local control, keyed in.
    menu({u"Survey Tools"_s, u"Key In Points"_s});
    for (const auto& [name, east, north, elev] :
         {std::tuple{u"101"_s, u"5000.04"_s, u"9999.97"_s, u"102.94"_s},
          {u"102"_s, u"5115.38"_s, u"10013.38"_s, u"103.19"_s},
          {u"103"_s, u"5161.31"_s, u"10133.48"_s, u"105.65"_s}}) {
        ui.type(u"Point"_s, name);
        ui.type(u"Easting"_s, east);
        ui.type(u"Northing"_s, north);
        ui.type(u"Elevation"_s, elev);
        storeWithCode(ui, u"CTRL"_s);
    }
    ui.closeAll();

    // The rover demo, ten fixed epochs a point, the antenna 6.5 ft above the mark.
    ASSERT_TRUE(connectRoverDemo(ui));
    ui.run([] {
        structProfileG2& profile = G2::instance().config().current;
        profile.Tolerances.Selected_Tolerance = 2;
        profile.Tolerances.Modes[2].Observations = 10;
        profile.Antenna = {.Model = 999};
        G2::instance().config().StoreCurrentProfile();
    });
    openGnssTask(ui, u"Antenna"_s);
    ui.type(u"Antenna height"_s, u"6.5"_s);
    ui.tap(u"OK"_s);
    ui.closeAll();

    // The walk's stops B, C, D, E and A, at the epochs of the day; B measured again and averaged.
    // Each is the mean of its ten epochs, weighted by 1/sigma squared of the GST, less the antenna height,
    // by cs2cs +proj=utm +zone=11 +ellps=GRS80 in international feet.
    const struct {
        const char* name;
        QDateTime before;
        Coord3 grid; ///< N, E, Z
    } shots[] = {
        {"104", demoTime(16, 1, 20), {17806629.8231, 1640534.9424, 1896.7097}},
        {"105", demoTime(16, 2, 22), {17806751.0538, 1640577.6656, 1899.1345}},
        {"106", demoTime(16, 3, 34), {17806793.6520, 1640459.3660, 1899.9972}},
        {"107", demoTime(16, 4, 43), {17806695.3692, 1640400.2358, 1898.0137}},
        {"108", demoTime(16, 5, 44), {17806613.4450, 1640419.9473, 1896.3800}},
    };
    for (const auto& shot : shots) {
        measureFrom(clock, ui, shot.before, QString::fromLatin1(shot.name), u"GPS"_s);
        expectPointAt(QString::fromLatin1(shot.name), shot.grid);
    }
    // B again from 16:06:55: E 1640534.9508 N 17806629.8434 Z 1896.7015, averaged with the first: the mean
    // E 1640534.9466 N 17806629.8333 Z 1896.7056, each 0.0110 from it; SD E 0.0042 N 0.0100 Z 0.0041.
    measureFromDemoEpoch(clock, ui, demoTime(16, 6, 54));
    ui.tap(u"Store"_s);
    ui.type(u"Point"_s, u"104"_s);
    ui.tap(u"Store"_s);
    ui.answer(u"already exists"_s, u"Average 104"_s);
    ui.expectTitle(u"* Point Averaging 104"_s);
    expectValues(ui, {{u"Mean E"_s, u"1640534.947'"_s},
                      {u"Mean N"_s, u"17806629.833'"_s},
                      {u"Mean Z"_s, u"1896.706'"_s},
                      {u"SD E"_s, u"0.004'"_s},
                      {u"SD N"_s, u"0.010'"_s},
                      {u"SD Z"_s, u"0.004'"_s}});
    ui.tap(u"Store Average"_s);
    ui.expectTitle(u"Edit Point"_s);
    ui.tap(u"Store"_s);
    ui.waitUntil([&] { return ui.title().isEmpty() || ui.title().startsWith(u"Project"_s); },
                 u"the average stored"_s);
    // Still a GNSS point, at the mean of where it was measured: lat 49.00004490604, lon -116.99952077450.
    const auto expect104AtTheMeanOfItsShots = [](const char* when) {
        const CgPoint* averaged = PointStoreBase::instance().GetPoint(u"104"_s);
        ASSERT_TRUE(averaged && averaged->HasGeodetic()) << when;
        EXPECT_NEAR(averaged->geodetic->latitude, 49.00004490604, 1e-10) << when;
        EXPECT_NEAR(averaged->geodetic->longitude, -116.99952077450, 1e-10) << when;
    };
    expect104AtTheMeanOfItsShots("averaged");

    // A similarity with scale and an inclined plane on three pairs: 101 on 108, 102 on the averaged 104,
    // 103 on 105.
    menu({u"Survey Tools"_s, u"Localisation"_s, u"Localisation Settings"_s});
    ui.choose(u"Method"_s, u"Similarity"_s);
    ui.choose(u"Parameters"_s, u"From control points"_s);
    ui.setChecked(u"Calculate scale"_s, true);
    ui.setChecked(u"Calculate slope"_s, true);
    ui.tap(u"OK"_s);
    ui.tap(u"Control Points"_s);
    for (const auto& [local, gnss] :
         {std::pair{u"101"_s, u"108"_s}, {u"102"_s, u"104"_s}, {u"103"_s, u"105"_s}}) {
        ui.tap(u"Add"_s);
        pickForPair(ui, 0, local);
        pickForPair(ui, 1, gnss);
        ui.tap(u"OK"_s);
    }
    // A 4-parameter least-squares fit of our own (numpy) leaves the residuals, fitted minus local, of
    // 101 E -0.0229 N 0.0142, 102 E 0.0438 N -0.0017, 103 E -0.0209 N -0.0124; the plane fits all three.
    const QStringList residuals[] = {{u"101"_s, u"-0.023'"_s, u"0.014'"_s, u"0.000'"_s},
                                     {u"102"_s, u"0.044'"_s, u"-0.002'"_s, u"0.000'"_s},
                                     {u"103"_s, u"-0.021'"_s, u"-0.012'"_s, u"0.000'"_s}};
    for (int row = 0; row < 3; ++row)
        for (int column : {0, 3, 4, 5})
            EXPECT_EQ(ui.grid().GetItemText(row, column), residuals[row][column == 0 ? 0 : column - 2])
                << row << " " << column;
    ui.tap(u"OK"_s);
    // Origin at the grid points' centroid E 1640510.8532 N 17806664.7774, the local centroid E 5092.2433
    // N 10048.9433, turned 1.490362 degrees and scaled by 1.0001735563; the plane 1793.4800 down.
    ui.tap(u"Localisation Settings"_s);
    expectValues(ui, {{u"Origin east"_s, u"1640510.853'"_s},
                      {u"Origin north"_s, u"17806664.777'"_s},
                      {u"Shift east"_s, u"5092.243'"_s},
                      {u"Shift north"_s, u"10048.943'"_s},
                      {u"Rotation"_s, u"1.49036°"_s},
                      {u"Height shift"_s, u"-1793.480'"_s},
                      {u"Slope east"_s, u"-0.00073"_s},
                      {u"Slope north"_s, u"0.00051"_s}});
    EXPECT_NEAR(ui.value(u"Scale"_s).toDouble(), 1.0001735563, 2e-8);
    ui.tap(u"Cancel"_s);

    // Adjusted, each GNSS point lies where the localisation puts its shot, and the averaged 104 at the mean
    // of its two shots moved: E 5115.4193 N 10013.3682 Z 103.1941 and E 5115.4283 N 10013.3883 Z 103.1859.
    ui.tap(u"Adjust GNSS Points"_s);
    ui.answer(u"Compute all GNSS points again"_s, u"Yes"_s);
    ui.answer(u"5 GNSS points were computed again"_s);
    const struct {
        const char* name;
        Coord3 local; ///< N, E, Z
    } adjusted[] = {
        {"104", {10013.3783, 5115.4238, 103.1900}}, {"105", {10133.4676, 5161.2891, 105.6500}},
        {"106", {10179.1361, 5044.1171, 106.6209}}, {"107", {10082.4077, 4982.4399, 104.6301}},
        {"108", {9999.9842, 5000.0171, 102.9400}},
    };
    for (const auto& point : adjusted)
        expectPointAt(QString::fromLatin1(point.name), point.local);
    ui.closeAll();
    // Its averaging set moved with it: the mean it shows is the point, in the localised grid.
    const auto expect104sSetLocalised = [&](const char* when) {
        SCOPED_TRACE(when);
        menu({u"Survey Tools"_s, u"Average Points"_s});
        ui.type(u"Point"_s, u"104"_s);
        ui.tap(u"OK"_s);
        ui.expectTitle(u"Point Averaging 104"_s);
        EXPECT_EQ(ui.grid().GetRowCount(), 2) << "two observations, none counted twice";
        expectValues(
            ui,
            {{u"Mean E"_s, u"5115.424'"_s}, {u"Mean N"_s, u"10013.378'"_s}, {u"Mean Z"_s, u"103.190'"_s}});
        ui.tap(u"Cancel"_s);
        ui.tap(u"Back"_s);
    };
    expect104sSetLocalised("adjusted");

    // 102 staked from stop B, 16:12:37 to 16:12:46: the rover stands at E 5115.4292 N 10013.3738 Z 103.2048,
    // so design minus staked is E -0.0492 N 0.0062 Z -0.0148.
    menu({u"Staking"_s, u"Stake Points"_s});
    ui.type(u"Point"_s, u"102"_s);
    ui.press(Qt::Key_Return);
    ui.tap(u"Stake"_s);
    // The strip's measure button, as the surveyor taps it.
    ui.waitUntil([] { return G2::instance().currentEpoch().has_value(); }, u"a position to stake from"_s);
    measureFromDemoEpoch(clock, ui, demoTime(16, 12, 36), GnssCommand::Stake);
    ui.tap(u"Store"_s);
    ui.expectTitle(u"Staked Point"_s);
    ui.expectText(u"Design minus staked elevation: -0.015'"_s);
    ui.expectText(u"Delta east: -0.049'"_s);
    ui.expectText(u"Delta north: 0.006'"_s);
    ui.tap(u"Store"_s);
    ui.expectTitle(u"Store Point"_s);
    ui.type(u"Point"_s, u"109"_s);
    ui.tap(u"Store"_s);
    ui.expectTitle(u"Stake Points"_s);
    ui.tap(u"Cancel"_s);
    expectPointAt(u"109"_s, {10013.3738, 5115.4292, 103.2048});

    menu({u"Import/Export"_s, u"Points and Reports"_s, u"Export ASCII"_s});
    ui.choose(u"Format"_s, u"Extended"_s);
    ui.choose(u"Decimals"_s, u"4"_s);
    ui.choose(u"Latitude and longitude"_s, u"Decimal degrees"_s);
    ui.setChecked(u"Header line"_s, true);
    ui.setChecked(u"Averaged measurements"_s, true);
    ui.tap(u"OK"_s);
    ui.type(u"File name"_s, u"day3pts"_s);
    ui.tap(u"Save"_s);
    ui.answer(u"day3pts.csv"_s);
    const QString folder = projectFolder(u"Day3Loc"_s);
    const QByteArray ascii = TempHome::read(folder + u"day3pts.csv"_s);
    // Local points east first; both shots of 104, each with the mean of the two shots moved as its final
    // average (N 10013.3783, E 5115.4238, Z 103.1900, as the columns are headed).
    for (const char* row :
         {"\n101,5000.0400,9999.9700,102.9400,CTRL,", "\n105,5161.2891,10133.4676,105.6500,GPS,",
          "\n109,5115.4292,10013.3738,103.2048,",
          "\n104 AVGMEAS:0,1640534.9424,17806629.8231,1896.7097,GPS,,49.00004487819,",
          "\n104 AVGMEAS:1,1640534.9508,17806629.8434,1896.7015,GPS,,49.00004493389,"})
        EXPECT_TRUE(ascii.contains(row)) << row << "\n" << ascii.toStdString();
    EXPECT_EQ(ascii.count(",10013.3783,5115.4238,103.1900\n"), 2) << ascii.toStdString();

    // KML places 104 where its local mean goes back to: the grid mean of its shots, lat 49.00004490604
    // lon -116.99952077450, 1896.7056 ft = 578.1159 m up.
    menu({u"Import/Export"_s, u"GIS Files"_s, u"Export KML"_s});
    ui.type(u"File name"_s, u"day3"_s);
    ui.tap(u"Save"_s);
    ui.answer(u"day3.kml"_s);
    const QByteArray kml = TempHome::read(folder + u"day3.kml"_s);
    const qsizetype placemark = kml.indexOf("<name>104</name>");
    ASSERT_GE(placemark, 0) << kml.toStdString();
    const qsizetype from = kml.indexOf("<coordinates>", placemark) + 13;
    const QList<QByteArray> lonLatHeight = kml.mid(from, kml.indexOf('<', from) - from).split(',');
    ASSERT_EQ(lonLatHeight.size(), 3) << kml.mid(placemark, 400).toStdString();
    EXPECT_NEAR(lonLatHeight[0].toDouble(), -116.99952077450, 2e-9);
    EXPECT_NEAR(lonLatHeight[1].toDouble(), 49.00004490604, 2e-9);
    EXPECT_NEAR(lonLatHeight[2].toDouble(), 578.1159, 0.001);

    // The shapefiles hold the local coordinates and, since those lie on no known system, no .prj: the
    // message says so.
    menu({u"Import/Export"_s, u"GIS Files"_s, u"Export Shapefile"_s});
    ui.expectTitle(u"Shapefile Export"_s);
    ui.answer(u"No \".prj\" was written: the project is localised"_s);
    const QString shapes = folder + u"Shapefile Export/"_s;
    EXPECT_FALSE(QFile::exists(shapes + u"Day3Loc.prj"_s));
    const QString read =
        QString::fromUtf8(runProgram(u"ogrinfo"_s, {u"-ro"_s, u"-al"_s, u"-q"_s, u"-where"_s, u"NAME='104'"_s,
                                                    shapes + u"Day3Loc.shp"_s}));
    const qsizetype point = read.indexOf(u"POINT Z ("_s);
    ASSERT_GE(point, 0) << read.toStdString();
    const QStringList xyz = read.mid(point + 9, read.indexOf(u')', point) - point - 9).split(u' ');
    ASSERT_EQ(xyz.size(), 3) << read.toStdString();
    EXPECT_NEAR(xyz[0].toDouble(), 5115.4238, 0.0006);
    EXPECT_NEAR(xyz[1].toDouble(), 10013.3783, 0.0006);
    EXPECT_NEAR(xyz[2].toDouble(), 103.1900, 0.0006);

    // The averaging report gives 104's mean in the localised grid.
    menu({u"Import/Export"_s, u"Points and Reports"_s, u"Averaging Report"_s});
    ui.type(u"File name"_s, u"avgrep"_s);
    ui.tap(u"Save"_s);
    ui.answer(u"avgrep"_s);
    const QByteArray report = TempHome::read(folder + u"avgrep.html"_s);
    EXPECT_TRUE(report.contains("5115.424") && report.contains("10013.378")) << report.toStdString();
    EXPECT_FALSE(report.contains("1640534.9")) << "nothing in the grid before the localisation";

    // Reopened, the set is still localised, and averaged again 104 keeps the mean of where it was measured.
    restart();
    expect104sSetLocalised("reopened");
    expect104AtTheMeanOfItsShots("reopened");
    menu({u"Survey Tools"_s, u"Average Points"_s});
    ui.type(u"Point"_s, u"104"_s);
    ui.tap(u"OK"_s);
    ui.tap(u"Store Average"_s);
    ui.expectTitle(u"Edit Point"_s);
    ui.tap(u"Store"_s);
    ui.expectTitle(u"Survey Tools"_s);
    expect104AtTheMeanOfItsShots("averaged again after the reopen");
    expectPointAt(u"104"_s, {10013.3783, 5115.4238, 103.1900});
    ui.tap(u"Back"_s);

    // The demo connected again starts its walk at stop A; the antenna height of before the restart comes off
    // at once: 110 from 16:00:09 to 16:00:18 is E 5000.0169 N 9999.9862 Z 102.9447.
    ASSERT_TRUE(connectRoverDemo(ui));
    measureFrom(clock, ui, demoTime(16, 0, 8), u"110"_s, u"GPS"_s);
    expectPointAt(u"110"_s, {9999.9862, 5000.0169, 102.9447});
    disconnectBySelection(ui);
}

} // namespace
