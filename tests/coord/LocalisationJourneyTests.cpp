#include "coord/CGPSPosition.h"
#include "coord/dialogs/CTransformSettingsDlg.h"
#include "coord/dialogs/LocalisationTools.h"
#include "coord/engine/GridConversion.h"
#include "coord/localisation/CTransform.h"
#include "coord/localisation/LocFile.h"
#include "gnss/profiles/structProfileG2.h"
#include "instrument/ts/COrientate.h"
#include "model/points/CSvPnts.h"
#include "services/GnssBase.h"
#include "services/JournalBase.h"
#include "services/MenuAppBase.h"
#include "services/ProgramSettings.h"
#include "services/TraverseCtrlBase.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "support/app/RoverConnection.h"
#include "support/simulators/StillEpochs.h"
#include "ui/form/ValueField.h"
#include "ui/units/CSurveyUtility.h"

#include <QDir>

using LocalisationJourney = AppTest;

namespace {

constexpr GeoPos kBorder{49, -117, 500};

/// A pair whose GNSS side lies at `grid` (northing, easting in the project unit) on the job's grid.
CCtrlPnt pairAt(Coord3 grid, Coord3 local)
{
    const Result<GeoPos> gnss = CGPSPosition::instance().ConvertToGeodetic(inMetres(grid));
    EXPECT_TRUE(succeeded(gnss.status()));
    return {.id = u"L"_s, .local = inMetres(local), .gnss = gnss ? *gnss : GeoPos()};
}

void expectNear(Coord3 actual, Coord3 expected, double tolerance)
{
    EXPECT_NEAR(actual.north, expected.north, tolerance);
    EXPECT_NEAR(actual.east, expected.east, tolerance);
}

/// The file keeps lengths to 0.1 mm.
void expectSameFit(const Localisation& actual, const Localisation& expected)
{
    EXPECT_EQ(actual.method, expected.method);
    EXPECT_EQ(actual.similarity.calculate, expected.similarity.calculate);
    EXPECT_EQ(actual.control.size(), expected.control.size());
    EXPECT_NEAR(actual.similarity.rotation, expected.similarity.rotation, 1e-9);
    EXPECT_NEAR(actual.similarity.scale, expected.similarity.scale, 1e-12);
    expectNear(actual.similarity.translation, expected.similarity.translation, 1e-4);
    expectNear(Coord3{actual.similarity.origin.north, actual.similarity.origin.east, 0},
               Coord3{expected.similarity.origin.north, expected.similarity.origin.east, 0}, 1e-4);
}

struct GridControl {
    UnitLength unit;
    Coord3 secondLocal;
    double rotation;
    double scale;
    Coord3 third;
};

/// Imports the point S1 by its latitude, longitude and height alone, 49.2 N 116.3 W 800 m, and returns at the
/// map.
void importPointS1(ScreenDriver& ui)
{
    ASSERT_TRUE(putInDataFolder(u"geodetic.txt"_s, "S1,n,e,z,CP,,49.2,-116.3,800\n"));
    walkMenu(ui, {u"Import/Export"_s, u"Points and Reports"_s, u"Import ASCII"_s});
    ui.tap(u"Browse"_s);
    ui.tap(u"geodetic.txt"_s);
    ui.tap(u"Open"_s);
    ui.choose(u"Layout"_s, u"Extended"_s);
    ui.tap(u"Import"_s);
    ui.answer("1");
    ui.run([] { MenuAppBase::instance().ClearPageStack(); });
    ui.closeAll();
}

constexpr int kReceiverPort = 7;

/// Connects the rover to `receiver`, which stands still at 49 N 117 W, 600 m up, and lets one epoch make a
/// measurement.
void connectStillRover(ScreenDriver& ui, SimulatedReceiver& receiver)
{
    connectRoverWhileStreaming(
        receiver, kReceiverPort,
        [](structProfileG2& profile) { profile.Tolerances.Modes[2].Override = true; }, stillEpochAt);
    receiver.epoch(stillEpochAt(0));
    ui.waitUntil([] { return GnssBase::instance().IsReceiverActive(); }, u"the receiver delivering"_s);
}

/// On the GNSS measurement that a Measure button opened: two epochs, and Accept.
void occupy(ScreenDriver& ui, SimulatedReceiver& receiver)
{
    ui.expectTitle(u"GNSS Measurement"_s);
    receiver.epoch(stillEpochAt(1));
    receiver.epoch(stillEpochAt(2));
    ui.waitUntil([&] { return ui.isEnabled(u"Accept"_s); }, u"a position to take"_s);
    ui.tap(u"Accept"_s);
}

} // namespace

class GridControlJourney : public AppTest, public testing::WithParamInterface<GridControl> {};

INSTANTIATE_TEST_SUITE_P(
    , GridControlJourney,
    testing::Values(GridControl{UnitLength::Metre, {1900, 1000, 0}, 90, 1, {2000, 1100, 0}},
                    GridControl{UnitLength::Metre, {2000, 900, 0}, 180, 1, {1900, 1000, 0}},
                    GridControl{UnitLength::UsFoot, {1900, 1000, 0}, 90, 1, {2000, 1100, 0}},
                    // Figures that the parameter dialog shows rounded.
                    GridControl{UnitLength::Metre,
                                {1900, 1000.05, 0},
                                90 - std::atan(0.05 / 100) * 180 / M_PI,
                                std::hypot(100, 0.05) / 100,
                                {2000.05, 1100, 0}}));

TEST_P(GridControlJourney, HoldsThroughTheDialogAdjustmentAndReopening)
{
    const auto& [unit, secondLocal, rotation, scale, third] = GetParam();
    {
        bootWithProject();
        ProgramSettings::instance().jobCoordSys = u"UTM83-11"_s;
        GetUtility().project.length = unit;
        CTransform& transform = CTransform::instance();

        Localisation fitted{.method = Localisation::Method::Similarity,
                            .control = {pairAt({5427000, 500000, 0}, {2000, 1000, 0}),
                                        pairAt({5427000, 500100, 0}, secondLocal)}};
        ASSERT_TRUE(succeeded(fitted.Calculate()));
        EXPECT_NEAR(fitted.similarity.rotation, rotation, 1e-7);
        EXPECT_NEAR(fitted.similarity.scale, scale, 1e-9);
        for (const CCtrlPnt& pair : fitted.control)
            expectNear(*fitted.residual(pair), {0, 0, 0}, 1e-4);
        ASSERT_TRUE(succeeded(transform.change(fitted)));
        expectNear(transform.TransformGrid({5427100, 500000, 0}), third, 1e-4);

        // OK on the parameters, unchanged, and a replay of the journal leave the fit as it was.
        CTransformSettingsDlg parameters;
        ui.open(parameters);
        ui.tap(u"OK"_s);
        expectSameFit(transform.current(), fitted);
        ASSERT_TRUE(transform.AdjustGnssPoints());
        expectSameFit(transform.current(), fitted);

        restart();
        GetUtility().project.length = unit;
        expectSameFit(CTransform::instance().current(), fitted);
        expectNear(CTransform::instance().TransformGrid({5427100, 500000, 0}), third, 1e-4);
    }
}

TEST_F(LocalisationJourney, AReferencePointTakesTheGroundScaleAndTrueNorthThere)
{
    bootWithProject();
    ProgramSettings::instance().jobCoordSys = u"UTM83-11"_s;
    CTransform& transform = CTransform::instance();
    const Pnt local{.north = 2000, .east = 1000, .elev = 50, .name = u"R"_s};
    ASSERT_TRUE(succeeded(transform.LocaliseOnSinglePoint(local, kBorder, {.scale = true, .rotate = true})));

    const Localisation& single = transform.current();
    EXPECT_NEAR(single.similarity.rotation, 0, 1e-9);
    EXPECT_NEAR(single.scale.grid, 1.00040016, 1e-8);
    EXPECT_NEAR(single.scale.elevation, 1.00007854, 1e-8);
    // The point itself comes out where it was given.
    const Result<Coord3> projected = transform.toProject(kBorder);
    ASSERT_TRUE(succeeded(projected.status()));
    EXPECT_NEAR(projected->north, 2000, 1e-4);
    EXPECT_NEAR(projected->east, 1000, 1e-4);
}

TEST_F(LocalisationJourney, AdjustingGnssPointsAsksForANewSetup)
{
    bootWithProject();
    CSvPnts& points = CSvPnts::instance();
    ASSERT_TRUE(points.StorePoint({.north = 5000, .east = 2000, .elev = 100, .name = u"S"_s}));
    ASSERT_TRUE(points.StorePoint({.north = 5100, .east = 2000, .elev = 100, .name = u"B"_s}));
    COrientate& setup = TraverseCtrlBase::instance().GetSetup();
    setup.SetOccupiedPoint(u"S"_s);
    setup.SetBacksightPoint(u"B"_s);
    setup.occupiedSet = setup.backsightSet = setup.orientationSet = true;
    ASSERT_TRUE(setup.IsOriented());

    ASSERT_TRUE(CTransform::instance().AdjustGnssPoints());
    EXPECT_FALSE(TraverseCtrlBase::instance().GetSetup().IsOriented(false));
    EXPECT_TRUE(TraverseCtrlBase::instance().GetSetup().occupiedName.isEmpty());
}

TEST_F(LocalisationJourney, AFileOfControlAloneIsFittedWhenTheProjectOpens)
{
    bootWithProject();
    ProgramSettings::instance().jobCoordSys = u"UTM83-11"_s;
    JournalBase::instance().WriteRecordCS(u"UTM"_s, u"UTM83-11"_s);
    Localisation fitted{.method = Localisation::Method::Similarity,
                        .control = {pairAt({5427000, 500000, 0}, {2000, 1000, 0}),
                                    pairAt({5427000, 500100, 0}, {1900, 1000, 0})}};
    ASSERT_TRUE(succeeded(fitted.Calculate()));
    ASSERT_TRUE(succeeded(CTransform::instance().change(fitted)));

    // Another program's file holds the control table and nothing else.
    const QString path = projectFolder() + u"Job.loc"_s;
    QString file = QString::fromUtf8(TempHome::read(path));
    const qsizetype settings = file.indexOf(u"<Vantrel"_s);
    ASSERT_GT(settings, 0);
    TempHome::write(QDir(TempHome::path()).relativeFilePath(path), file.left(settings).toUtf8());

    restart();
    const Localisation& opened = CTransform::instance().current();
    EXPECT_EQ(opened.method, Localisation::Method::Similarity);
    EXPECT_NEAR(opened.similarity.rotation, 90, 1e-7);
    expectNear(CTransform::instance().TransformGrid({5427100, 500000, 0}), {2000, 1100, 0}, 1e-4);
    // The fit is kept in full from now on.
    EXPECT_TRUE(TempHome::read(path).contains("<Vantrel"));
}

TEST_F(LocalisationJourney, ADamagedFileIsKeptAsideAndSaidSo)
{
    bootWithProject();
    const QString path = projectFolder() + u"Job.loc"_s;
    const QByteArray damaged = "<raredov_xml version=\"1.0\"><table><record id=\"Localization";
    TempHome::write(QDir(TempHome::path()).relativeFilePath(path), damaged);

    restart();
    ui.expectText(u"Cannot read \""_s + path);
    ui.expectText(u"Check the localisation before you measure with GNSS"_s);
    ui.tap(u"OK"_s);
    EXPECT_EQ(CTransform::instance().current().method, Localisation::Method::None);
    const QStringList kept = QDir(projectFolder()).entryList({u"Job*.loc*"_s}, QDir::Files);
    ASSERT_EQ(kept.size(), 1) << kept.join(u' ').toStdString();
    EXPECT_EQ(TempHome::read(projectFolder() + kept.front()), damaged);

    // The next change is saved afresh.
    ASSERT_TRUE(succeeded(CTransform::instance().Reset()));
    EXPECT_TRUE(LocFile::read(path));
}

TEST_F(LocalisationJourney, AMeasuredControlIsMatchedToTheNearestPointInAFeetProject)
{
    bootWithProject();
    ProgramSettings::instance().jobCoordSys = u"UTM83-11"_s;
    GetUtility().project.length = UnitLength::UsFoot;
    const Result<Coord3> grid = CGPSPosition::instance().ConvertToGrid(kBorder);
    ASSERT_TRUE(succeeded(grid.status()));
    // 5 m north of the measured position, and 12 m east of it.
    const Coord3 near = inProjectUnit({grid->north + 5, grid->east, grid->elev});
    const Coord3 far = inProjectUnit({grid->north, grid->east + 12, grid->elev});
    ASSERT_TRUE(
        CSvPnts::instance().StorePoint({.north = far.north, .east = far.east, .elev = 0, .name = u"F"_s}));
    ASSERT_TRUE(
        CSvPnts::instance().StorePoint({.north = near.north, .east = near.east, .elev = 0, .name = u"P"_s}));

    ui.run([] { LocalisationTools::instance().AddMeasuredControl(kBorder); });
    ui.expectText(u"matched with local control point \"P\""_s);
    ui.tap(u"Yes"_s);
    ui.tap(u"OK"_s); // the pair
    ui.tap(u"OK"_s); // the list
    const Localisation& made = CTransform::instance().current();
    ASSERT_EQ(made.control.size(), 1u);
    EXPECT_EQ(made.control.front().id, u"P"_s);
    EXPECT_NEAR(made.control.front().local.north, grid->north + 5, 1e-4);
    EXPECT_NEAR(made.control.front().gnss.latitude, kBorder.latitude, 1e-12);
}

TEST_F(LocalisationJourney, AResetIsJournalledEvenWithNoLocalisation)
{
    bootWithProject();
    ASSERT_EQ(CTransform::instance().current().method, Localisation::Method::None);
    ASSERT_TRUE(succeeded(CTransform::instance().Reset()));
    const QByteArray journal = projectFile(u".raw"_s);
    const qsizetype at =
        journal.indexOf("--Local Transformation\n--  Transformation not applied\n--  Scale: "
                        "Grid=1.0000000000000,Elev=1.0000000000000,Combined=1.0000000000000,");
    ASSERT_GE(at, 0) << journal.toStdString();
    EXPECT_TRUE(journal.indexOf("\nHA,", at) > at && journal.indexOf("\nVA,", at) > at);
}

TEST_F(LocalisationJourney, HelmertParametersCountForTheNextPositionAndStopWithTheReset)
{
    bootWithProject();
    ProgramSettings::instance().jobCoordSys = u"UTM84-11N"_s;
    CGPSPosition& position = CGPSPosition::instance();
    const Coord3 plain = *position.ConvertToGrid(kBorder);

    const Localisation helmert{.method = Localisation::Method::Helmert,
                               .helmert = {{.translation = {1, -2, 3}, .scale = 2e-6}}};
    ASSERT_TRUE(succeeded(CTransform::instance().change(helmert)));
    const GeoPos moved = helmert.helmert.ApplyToGeodetic(kBorder, CTransHelmert::Direction::Forward);
    const Coord2 there = *GridConversion::open(u"UTM84-11N"_s)->forward(moved);
    const Coord3 shifted = *position.ConvertToGrid(kBorder);
    EXPECT_EQ(shifted.north, there.north);
    EXPECT_EQ(shifted.east, there.east);
    EXPECT_EQ(shifted.elev, moved.height);
    EXPECT_GT(std::hypot(shifted.north - plain.north, shifted.east - plain.east), 1.0);

    ASSERT_TRUE(succeeded(CTransform::instance().Reset()));
    EXPECT_EQ(position.ConvertToGrid(kBorder)->north, plain.north);
}

TEST_F(LocalisationJourney, ControlPointsAreOfferedOnlyForAFittedSimilarity)
{
    bootWithProject();
    for (const bool fitted : {false, true}) {
        Localisation similarity{.method = Localisation::Method::Similarity};
        similarity.similarity.calculate = fitted;
        ASSERT_TRUE(succeeded(CTransform::instance().change(similarity)));
        menu({"Survey Tools", "Localisation"});
        EXPECT_EQ(ui.shows(u"Control Points"_s), fitted) << fitted;
        ui.run([] { MenuAppBase::instance().ClearPageStack(); });
        ui.closeAll();
    }
}

// Another program's file of control pairs replaces the localisation: it is fitted at once, and the pair that
// cannot be read is left out and said so.
TEST_F(LocalisationJourney, AnImportedFileOfControlIsFittedAndAPairThatCannotBeReadIsNamed)
{
    bootWithProject();
    ProgramSettings::instance().jobCoordSys = u"UTM83-11"_s;
    // cs2cs -I EPSG:4326 EPSG:26911 of N 5427000, E 500000 and of N 5427000, E 500100.
    const QByteArray file =
        "<raredov_xml version=\"1.0\"><table><record id=\"Localization Points\">"
        "<record id=\"A\"><value name=\"Lat\" value=\"48.9958999667388\"/>"
        "<value name=\"Lon\" value=\"-117.0000000000000\"/>"
        "<value name=\"Ellipsoid_Elv\" value=\"0\"/><value name=\"Local_X\" value=\"1000\"/>"
        "<value name=\"Local_Y\" value=\"2000\"/><value name=\"Local_Z\" value=\"0\"/></record>"
        "<record id=\"B\"><value name=\"Lat\" value=\"48.9958999586399\"/>"
        "<value name=\"Lon\" value=\"-116.9986329184931\"/>"
        "<value name=\"Ellipsoid_Elv\" value=\"0\"/><value name=\"Local_X\" value=\"1000\"/>"
        "<value name=\"Local_Y\" value=\"1900\"/><value name=\"Local_Z\" value=\"0\"/></record>"
        "<record id=\"C\"><value name=\"Lat\" value=\"48.99\"/><value name=\"Colour\" value=\"red\"/>"
        "</record><value name=\"Units\" value=\"WGS84, Decimal Degrees, Metric\"/>"
        "</record></table></raredov_xml>";
    ASSERT_TRUE(putInDataFolder(u"Site.loc"_s, file));

    menu({"Survey Tools", "Localisation", "Import Localisation"});
    ui.answer("replaces the current localisation", "Yes");
    ui.tap(u"Site.loc"_s);
    ui.tap(u"Open"_s);
    ui.answer("1 control point(s) of");
    const Localisation& imported = CTransform::instance().current();
    ASSERT_EQ(imported.control.size(), 2u);
    EXPECT_EQ(imported.method, Localisation::Method::Similarity);
    // Grid east turns to local south: a quarter turn clockwise, so grid north runs to local east.
    EXPECT_NEAR(imported.similarity.rotation, 90, 1e-6);
    EXPECT_NEAR(imported.similarity.scale, 1, 1e-7);
    expectNear(CTransform::instance().TransformGrid({5427100, 500000, 0}), {2000, 1100, 0}, 1e-4);
    EXPECT_TRUE(projectFile(u".raw"_s).contains("--Local Transformation"));
}

// Editing and deleting pairs refits the localisation on what is left, only when the list is accepted; a
// changed name is not dropped without asking.
TEST_F(LocalisationJourney, EditingAndDeletingPairsRefitsOnTheRest)
{
    bootWithProject();
    ProgramSettings::instance().jobCoordSys = u"UTM83-11"_s;
    Localisation fitted{.method = Localisation::Method::Similarity,
                        .control = {pairAt({5427000, 500000, 0}, {2000, 1000, 0}),
                                    pairAt({5427000, 500100, 0}, {1900, 1000, 0}),
                                    pairAt({5427100, 500000, 0}, {2000.2, 1100, 0})}};
    fitted.control[0].id = u"L1"_s;
    fitted.control[1].id = u"L2"_s;
    fitted.control[2].id = u"L3"_s;
    ASSERT_TRUE(succeeded(fitted.Calculate()));
    ASSERT_TRUE(succeeded(CTransform::instance().change(fitted)));

    menu({"Survey Tools", "Localisation", "Control Points"});
    ui.tap(u"L1"_s);
    ui.tap(u"Edit"_s);
    ui.type(u"ID"_s, u"L9"_s);
    ui.tap(u"Cancel"_s);
    ui.answer("lose all changes", "Yes");
    ASSERT_TRUE(ui.shows(u"L1"_s));

    ui.tap(u"L3"_s);
    ui.tap(u"Edit"_s);
    ui.setChecked(u"Apply Horizontal"_s, false);
    ui.tap(u"OK"_s);
    ui.tap(u"L2"_s);
    ui.tap(u"Delete"_s);
    ui.answer("deleted", "Yes");
    EXPECT_EQ(CTransform::instance().current().control.size(), 3u) << "nothing changes before OK";
    ui.tap(u"OK"_s);

    const Localisation& kept = CTransform::instance().current();
    ASSERT_EQ(kept.control.size(), 2u);
    EXPECT_EQ(kept.control[1].id, u"L3"_s);
    EXPECT_FALSE(kept.control[1].useHorizontal);
    // L1 alone fixes the plan: a shift with no turn, so grid north stays local north.
    EXPECT_NEAR(kept.similarity.rotation, 0, 1e-9);
    expectNear(CTransform::instance().TransformGrid({5427100, 500000, 0}), {2100, 1000, 0}, 1e-4);
}

// The scale factors taken at a point imported by its latitude and longitude are those of the projection and
// the height there, and the Helmert parameters typed in millimetres and parts per billion count in metres.
TEST_F(LocalisationJourney, TheParametersTakeFactorsAtAPointAndTypedHelmertUnits)
{
    bootWithProject();
    ProgramSettings::instance().jobCoordSys = u"UTM83-11"_s;
    importPointS1(ui);

    menu({"Survey Tools", "Localisation", "Localisation Settings"});
    ui.choose(u"Scale factors"_s, u"At a point"_s);
    ui.tap(u"Choose Point"_s);
    ui.tap(u"S1"_s);
    ui.tap(u"Select"_s);
    // TransverseMercatorProj -l -117 -k 0.9996 gives k = 0.99963194328621 at 49.2 N 116.3 W, so the grid
    // factor is 1/k; the earth's centre lies 6365926.644 m below the ellipsoid there, 800 m below the point.
    expectValues(ui, {{u"Elevation factor"_s, u"1.0001256691"_s}});
    ui.tap(u"OK"_s);
    const CTransScale& scale = CTransform::instance().current().scale;
    EXPECT_EQ(scale.method, CTransScale::Method::AtPoint);
    EXPECT_NEAR(scale.grid, 1.000368192229, 1e-10);
    EXPECT_NEAR(scale.elevation, 1.0001256691, 1e-10);
    EXPECT_NEAR(scale.position.latitude, 49.2, 1e-12);

    ui.tap(u"Localisation Settings"_s);
    ui.choose(u"Method"_s, u"Helmert"_s);
    ui.type(u"Tx (mm)"_s, u"12.5"_s);
    ui.type(u"Scale (ppb)"_s, u"3.2"_s);
    ui.tap(u"OK"_s);
    const CTransHelmert& helmert = CTransform::instance().current().helmert;
    EXPECT_EQ(CTransform::instance().current().method, Localisation::Method::Helmert);
    EXPECT_NEAR(helmert.translation.x, 0.0125, 1e-12);
    EXPECT_NEAR(helmert.scale, 3.2e-9, 1e-18);

    // A reset is a change that Cancel asks about; OK keeps it.
    ui.tap(u"Localisation Settings"_s);
    ui.tap(u"Reset Parameters"_s);
    ui.answer("Reset these parameters", "Yes");
    ui.tap(u"Cancel"_s);
    ui.answer("lose all changes", "No");
    ui.tap(u"OK"_s);
    EXPECT_EQ(CTransform::instance().current().helmert, CTransHelmert());
}

// The control points of a project that was closed while they were being edited stay with that project.
TEST_F(LocalisationJourney, ControlPointsLeftOpenDoNotFollowIntoTheNextProject)
{
    bootWithProject();
    ProgramSettings::instance().jobCoordSys = u"UTM83-11"_s;
    const auto localiseOn = [](const QString& id) {
        Localisation fitted{.method = Localisation::Method::Similarity,
                            .control = {pairAt({5427000, 500000, 0}, {2000, 1000, 0})}};
        fitted.control.front().id = id;
        ASSERT_TRUE(succeeded(fitted.Calculate()));
        ASSERT_TRUE(succeeded(CTransform::instance().change(fitted)));
    };
    localiseOn(u"A1"_s);
    menu({"Survey Tools", "Localisation", "Control Points"});
    ui.tap(u"Add"_s);
    ui.tap(u"Select Existing"_s); // steps aside for the map, whose menu stays open to the surveyor

    createProject(u"Other"_s);
    ProgramSettings::instance().jobCoordSys = u"UTM83-11"_s;
    localiseOn(u"B1"_s);
    menu({"Survey Tools", "Localisation", "Control Points"});
    ui.expectTitle(u"Control Points"_s);
    EXPECT_TRUE(ui.shows(u"B1"_s));
    EXPECT_FALSE(ui.shows(u"A1"_s));
    ui.tap(u"OK"_s);
    ASSERT_EQ(CTransform::instance().current().control.size(), 1u);
    EXPECT_EQ(CTransform::instance().current().control.front().id, u"B1"_s);
}

// Another controller's journal names its control by records of the points and their grid positions: a
// project that starts from it, and has no file of its own, computes them into its localisation.
TEST_F(LocalisationJourney, AJournalsControlRecordsBecomeTheLocalisationOfTheProjectRecomputedFromIt)
{
    boot();
    ASSERT_TRUE(putInDataFolder(u"Field.raw"_s, "CS,CO3,ZGEPSG,ZNUTM83-11,DN\n"
                                                "SP,PN1,N 2000.0000,E 1000.0000,EL50.0000,--CP\n"
                                                "SP,PN2,N 1900.0000,E 1000.0000,EL50.0000,--CP\n"
                                                "RP,PN1,N 5427000.0000,E 500000.0000,EL0.0000\n"
                                                "RP,PN2,N 5427000.0000,E 500100.0000,EL0.0000\n"
                                                "CT,PN2,DM3\n"
                                                "HA,N 5427000.0000,E 500050.0000,TH1950.0000,TE1000.0000,"
                                                "RT90.000000,SC1.00000000\n"));
    ui.tap(u"New"_s);
    ui.type(u"Site"_s);
    chooseJournalToStartFrom(ui, u"Field.raw"_s);
    ui.tap(u"Accept"_s);
    ui.answer(u"Compute the points again"_s, u"Yes"_s);
    if (ui.shows(u"replace"_s))
        ui.tap(u"No"_s);
    ui.tap(u"OK"_s);
    ui.tap(u"OK"_s);
    if (ui.shows(u"store the point that the instrument stands on"_s))
        ui.tap(u"No"_s);

    const Localisation& replayed = CTransform::instance().current();
    EXPECT_EQ(replayed.method, Localisation::Method::Similarity);
    ASSERT_EQ(replayed.control.size(), 2u);
    // cs2cs -I EPSG:4326 EPSG:26911 of the two grid positions.
    const struct {
        QString id;
        Coord3 local;
        GeoPos gnss;
        bool horizontal, vertical;
    } pairs[] = {{u"1"_s, {2000, 1000, 50}, {48.9958999667388, -117.0000000000000, 0}, true, true},
                 {u"2"_s, {1900, 1000, 50}, {48.9958999586399, -116.9986329184931, 0}, true, false}};
    for (std::size_t i = 0; i < std::size(pairs); ++i) {
        const CCtrlPnt& pair = replayed.control[i];
        SCOPED_TRACE(pair.id.toStdString());
        EXPECT_EQ(pair.id, pairs[i].id);
        expectNear(pair.local, pairs[i].local, 1e-4);
        EXPECT_NEAR(pair.gnss.latitude, pairs[i].gnss.latitude, 1e-10);
        EXPECT_NEAR(pair.gnss.longitude, pairs[i].gnss.longitude, 1e-10);
        EXPECT_NEAR(pair.gnss.height, 0, 1e-4);
        EXPECT_EQ(pair.useHorizontal, pairs[i].horizontal);
        EXPECT_EQ(pair.useVertical, pairs[i].vertical);
    }
    // The journalled parameters: a quarter turn clockwise about N 5427000, E 500050.
    expectNear(CTransform::instance().TransformGrid({5427100, 500000, 0}), {2000, 1100, 0}, 1e-4);
    const QStringList files = QDir(projectFolder(u"Site"_s)).entryList({u"*.loc"_s}, QDir::Files);
    ASSERT_EQ(files.size(), 1) << QDir(projectFolder(u"Site"_s)).entryList().join(u' ').toStdString();
    const Result<LocFile> saved = LocFile::read(projectFolder(u"Site"_s) + files.front());
    ASSERT_TRUE(saved);
    expectSameFit(saved->localisation, replayed); // the project keeps it in its own file
}

// A pair is made of two project points picked on the map: the local one by its coordinates, the GNSS one by
// the latitude and longitude it was imported with, which a point without them cannot give.
TEST_F(LocalisationJourney, APairIsMadeOfTwoProjectPointsPickedOnTheMap)
{
    bootWithProject();
    ProgramSettings::instance().jobCoordSys = u"UTM83-11"_s;
    importPointS1(ui);
    ASSERT_TRUE(CSvPnts::instance().StorePoint({.north = 1000, .east = 2000, .elev = 10, .name = u"P"_s}));
    ASSERT_TRUE(succeeded(CTransform::instance().change({.method = Localisation::Method::Similarity})));

    menu({"Survey Tools", "Localisation", "Control Points"});
    ui.tap(u"Add"_s);
    pickForPair(ui, 0, u"P"_s);
    pickForPair(ui, 1, u"P"_s);
    ui.answer("does not have associated geodetic coordinates");
    pickForPair(ui, 1, u"S1"_s);
    ui.tap(u"OK"_s); // the pair
    ui.tap(u"OK"_s); // the list

    const Localisation& made = CTransform::instance().current();
    ASSERT_EQ(made.control.size(), 1u);
    EXPECT_EQ(made.control.front().id, u"P"_s);
    EXPECT_EQ(made.control.front().gnss, (GeoPos{49.2, -116.3, 800}));
    // One pair shifts the grid onto the local point, in plan and in height.
    const Result<Coord3> there = CTransform::instance().toProject({49.2, -116.3, 800});
    ASSERT_TRUE(succeeded(there.status()));
    expectNear(*there, {1000, 2000, 0}, 1e-4);
    EXPECT_NEAR(there->elev, 10, 1e-4);
}

// The matching tool's parameters: calculating the scale refits the pairs at once, and the points moved
// afterwards take the scale.
TEST_F(LocalisationJourney, TheMatchedParametersRefitWithTheScaleWhenItIsCalculated)
{
    bootWithProject();
    // Sources 10 apart along east; their local places 20 apart along north.
    for (const auto& [name, north, east] : {std::tuple{"S1", 0.0, 0.0},
                                            {"S2", 0.0, 10.0},
                                            {"L1", 100.0, 200.0},
                                            {"L2", 120.0, 200.0},
                                            {"Q", 0.0, 20.0}})
        ASSERT_TRUE(CSvPnts::instance().StorePoint(
            Pnt{.north = north, .east = east, .elev = 0, .name = QString::fromLatin1(name)}));
    menu({u"Calculations"_s, u"Rotate/Translate"_s, u"By Matching Points"_s});
    for (const auto& [source, local] : {std::pair{u"S1"_s, u"L1"_s}, {u"S2"_s, u"L2"_s}}) {
        ui.tap(u"Add"_s);
        ui.type(u"Source point"_s, source + u'\n');
        ui.type(u"Local point"_s, local + u'\n');
        ui.tap(u"OK"_s);
    }
    ui.tap(u"Parameters"_s);
    EXPECT_EQ(ui.value(u"Scale"_s), u"1.0000000000"_s);
    ui.setChecked(u"Calculate scale"_s, true);
    EXPECT_EQ(ui.value(u"Scale"_s), u"2.0000000000"_s);
    ui.tap(u"OK"_s);
    ui.tap(u"Apply"_s);
    ui.setChecked(u"Points in a range"_s, true);
    ui.type(u"Range"_s, u"Q"_s);
    ui.tap(u"OK"_s);
    ui.answer(u"1 point was transformed."_s);
    // Q lies 15 east of the sources' middle: turned a quarter to the left and doubled, 30 north of the local
    // places' middle, N 110 E 200.
    const std::optional<Pnt> moved = CSvPnts::instance().GetPointCoords(u"Q"_s);
    ASSERT_TRUE(moved);
    EXPECT_NEAR(moved->north, 140, 1e-6);
    EXPECT_NEAR(moved->east, 200, 1e-6);
}

// Adjust GNSS Points asks first: No keeps the stored points, Yes computes them with the localisation in
// force.
TEST_F(LocalisationJourney, AdjustingGnssPointsFromTheMenuMovesThemOnlyWhenConfirmed)
{
    bootWithProject();
    CTransform& transform = CTransform::instance();
    GnssPointRecord record;
    record.epoch = {.timeOfDay = 120000, .latitude = 49, .longitude = -117, .height = 500, .solutionMode = 4};
    const Result<Coord3> grid = transform.toProject({49, -117, 500});
    ASSERT_TRUE(succeeded(grid.status()));
    record.point = Pnt::at(*grid);
    record.point.name = u"G1"_s;
    ASSERT_TRUE(CSvPnts::instance().StorePoint(record.point));
    JournalBase::instance().WriteGnssPoint(record);

    Localisation shifted{.method = Localisation::Method::Similarity};
    shifted.similarity.calculate = false;
    shifted.similarity.translation = {1, 0, 0};
    ASSERT_TRUE(succeeded(transform.change(shifted)));
    for (const bool confirmed : {false, true}) {
        SCOPED_TRACE(confirmed);
        menu({"Survey Tools", "Localisation", "Adjust GNSS Points"});
        ui.answer("Compute all GNSS points again", confirmed ? u"Yes"_s : u"No"_s);
        const std::optional<Pnt> stored = CSvPnts::instance().GetPointCoords(u"G1"_s);
        ASSERT_TRUE(stored);
        // One metre north of where the grid alone put it, once adjusted.
        EXPECT_NEAR(stored->north - grid->north, confirmed ? 1 : 0, 1e-4);
        EXPECT_NEAR(stored->east - grid->east, 0, 1e-4);
        ui.run([] { MenuAppBase::instance().ClearPageStack(); });
        ui.closeAll();
    }
}

// With a receiver delivering, the factors can be taken where it stands: the still rover of the simulator, at
// 49 N on the zone's central meridian, 600 m up.
TEST_F(LocalisationJourney, TheScaleFactorsAreTakenAtTheMeasuredGnssPosition)
{
    bootWithProject();
    SimulatedReceiver receiver(kReceiverPort);
    connectStillRover(ui, receiver);

    menu({"Survey Tools", "Localisation", "Localisation Settings"});
    ui.choose(u"Scale factors"_s, u"At the GNSS position"_s);
    ui.tap(u"Measure"_s);
    occupy(ui, receiver);
    ui.expectTitle(u"Transformation Parameters"_s);
    // k is the zone's 0.9996 on its central meridian; the earth's centre lies 6366197.724 m below the
    // ellipsoid at 49 N.
    expectValues(ui, {{u"Grid factor"_s, u"1.0004001601"_s}, {u"Elevation factor"_s, u"1.0000942507"_s}});
    ui.tap(u"OK"_s);
    const CTransScale& scale = CTransform::instance().current().scale;
    EXPECT_EQ(scale.method, CTransScale::Method::AtGnssPosition);
    EXPECT_NEAR(scale.position.latitude, 49, 1e-7);
}

// The GNSS side of a pair measured with the Measure button is the receiver's position.
TEST_F(LocalisationJourney, TheGnssSideOfAPairIsMeasuredFromTheEditor)
{
    bootWithProject();
    SimulatedReceiver receiver(kReceiverPort);
    connectStillRover(ui, receiver);
    ASSERT_TRUE(CSvPnts::instance().StorePoint({.north = 1000, .east = 2000, .elev = 100, .name = u"R1"_s}));
    ASSERT_TRUE(succeeded(CTransform::instance().change({.method = Localisation::Method::Similarity})));

    menu({"Survey Tools", "Localisation", "Control Points"});
    ui.tap(u"Add"_s);
    pickForPair(ui, 0, u"R1"_s);
    ui.tap(u"Measure"_s);
    occupy(ui, receiver);
    ui.answer("Store it as a point of the project too", "No");
    ui.expectTitle(u"Control Points"_s);
    ui.tap(u"OK"_s); // the pair
    ui.tap(u"OK"_s); // the list
    const Localisation& made = CTransform::instance().current();
    ASSERT_EQ(made.control.size(), 1u);
    EXPECT_EQ(made.control.front().id, u"R1"_s);
    EXPECT_NEAR(made.control.front().gnss.latitude, 49, 1e-9);
    EXPECT_NEAR(made.control.front().gnss.longitude, -117, 1e-9);
    EXPECT_NEAR(made.control.front().gnss.height, 600, 1e-4);
}

// The GNSS side may be typed on the job's grid: it is kept as the latitude and longitude there, which the
// geodetic format then shows.
TEST_F(LocalisationJourney, TheGnssSideOfAPairTypedOnTheGridIsKeptAsItsLatitudeAndLongitude)
{
    bootWithProject();
    ProgramSettings::instance().jobCoordSys = u"UTM83-11"_s;
    ASSERT_TRUE(CSvPnts::instance().StorePoint({.north = 1900, .east = 1000, .elev = 0, .name = u"L2"_s}));
    ASSERT_TRUE(succeeded(CTransform::instance().change({.method = Localisation::Method::Similarity})));

    menu({"Survey Tools", "Localisation", "Control Points"});
    ui.tap(u"Add"_s);
    pickForPair(ui, 0, u"L2"_s);
    ui.choose(u"Format"_s, u"Cartesian (UTM83-11)"_s);
    // The GNSS side's grid rows are the last three of the form, after the local point's.
    QList<ValueField*> fields;
    for (ValueField* field : ui.screen().findChildren<ValueField*>())
        if (field->isVisible())
            fields << field;
    ASSERT_GE(fields.size(), 6);
    for (const auto& [row, text] : {std::pair{3, u"5427000"_s}, {2, u"500100"_s}, {1, u"0"_s}}) {
        ui.tap(*fields[fields.size() - row]);
        ui.type(text);
    }
    ui.choose(u"Format"_s, u"Geodetic"_s);
    // cs2cs -I EPSG:4326 EPSG:26911 of N 5427000, E 500100.
    expectValues(ui, {{u"Latitude"_s, u"N48°59'45.23985\""_s}, {u"Longitude"_s, u"W116°59'55.07851\""_s}});
    ui.tap(u"OK"_s); // the pair
    ui.tap(u"OK"_s); // the list
    const CCtrlPnt& pair = CTransform::instance().current().control.at(0);
    EXPECT_NEAR(pair.gnss.latitude, 48.9958999586399, 1e-10);
    EXPECT_NEAR(pair.gnss.longitude, -116.9986329184931, 1e-10);
}

// In an East-North project the parameters give east before north, each pair with its own value.
TEST_F(LocalisationJourney, TheParametersStandInTheProjectsOrder)
{
    bootWithProject();
    GetUtility().project.coordinateOrder = CoordinateOrder::EastNorth;
    Localisation local{.method = Localisation::Method::Similarity};
    local.similarity.origin = {.north = 5427000, .east = 500000};
    local.similarity.translation = {.north = -5425000, .east = -499000, .elev = 0};
    ASSERT_TRUE(succeeded(CTransform::instance().change(local)));

    CTransformSettingsDlg parameters;
    ui.open(parameters);
    const QStringList texts = ui.texts();
    for (const char* pair : {"Origin", "Shift"}) {
        const qsizetype north = texts.indexOf(QLatin1String(pair) + u" north"_s);
        const qsizetype east = texts.indexOf(QLatin1String(pair) + u" east"_s);
        ASSERT_GE(north, 0) << pair;
        EXPECT_LT(east, north) << pair;
    }
    EXPECT_EQ(ui.value(u"Origin east"_s), u"500000.000m"_s);
    EXPECT_EQ(ui.value(u"Shift north"_s), u"-5425000.000m"_s);
    ui.tap(u"Cancel"_s);
}

// Latitudes and longitudes are typed in degrees, minutes and seconds whatever the job's angles: in a job of
// degrees and decimal minutes their captions say so, and one number reads as DDD.MMSS, 49.0730 being
// 49°07'30" and not 49°07.30'.
TEST_F(LocalisationJourney, InAJobOfOtherAnglesTheControlsLatitudeSaysItIsTypedInSeconds)
{
    bootWithProject();
    Localisation similarity{.method = Localisation::Method::Similarity};
    similarity.similarity.calculate = true;
    ASSERT_TRUE(succeeded(CTransform::instance().change(similarity)));
    for (const UnitAngle angle : {UnitAngle::DegMinSec, UnitAngle::DegMin, UnitAngle::Degrees}) {
        SCOPED_TRACE(int(angle));
        GetUtility().project.angle = angle;
        const QString suffix = angle != UnitAngle::DegMinSec ? u" (DMS)"_s : QString();
        menu({"Survey Tools", "Localisation", "Control Points"});
        ui.tap(u"Add"_s);
        EXPECT_TRUE(ui.texts().contains(u"Latitude"_s + suffix));
        EXPECT_TRUE(ui.texts().contains(u"Longitude"_s + suffix));
        ui.type(u"Longitude"_s + suffix, u"117 07 30 W"_s);
        ui.type(u"Latitude"_s + suffix, u"49.0730"_s);
        ui.type(u"Height"_s, u"500"_s);
        EXPECT_EQ(ui.value(u"Latitude"_s + suffix), u"N49°07'30.00000\""_s);
        EXPECT_EQ(ui.value(u"Longitude"_s + suffix), u"W117°07'30.00000\""_s);
        ui.run([] { MenuAppBase::instance().ClearPageStack(); });
        ui.closeAll();
    }
}

using ScreenLocalisation = AppTest;

TEST_F(ScreenLocalisation, AControlPairInADegreesAndMinutesJob)
{
    bootWithProject();
    GetUtility().project.angle = UnitAngle::DegMin;
    Localisation similarity{.method = Localisation::Method::Similarity};
    similarity.similarity.calculate = true;
    ASSERT_TRUE(succeeded(CTransform::instance().change(similarity)));
    menu({"Survey Tools", "Localisation", "Control Points"});
    ui.tap(u"Add"_s);
    ui.checkScreen();
}
