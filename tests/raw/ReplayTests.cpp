/*
 * Drives the raw journal inside a booted application: points are measured, stored or deleted,
 * records are written, and ProcessRawFile reads them back. A Restore brings back the set-up, the
 * next point name, the geodetic values and the averaging sets without storing points, while
 * Recompute and RecomputeOverwrite compute points into the store again. ProcessForExport replays
 * the same records into the survey held by ProjectModel. The store, the journal and the set-up are
 * singletons shared by the steps of a test, so a project must be booted first. Storing a point and
 * journalling it are separate calls, and a test makes both when the two are to agree.
 */
#include "app/tools/ExchangeCommands.h"
#include "coord/localisation/CTransform.h"
#include "instrument/ts/COrientate.h"
#include "instrument/ts/T2.h"
#include "model/points/CSvPnts.h"
#include "model/project/ProjectModel.h"
#include "platform/landxml/XmlWriter.h"
#include "raw/CommonJob.h"
#include "raw/journal/CTDSRaw.h"
#include "services/CTYBaseApp.h"
#include "services/PointAveragingBase.h"
#include "services/ProgramSettings.h"
#include "services/TraverseCtrlBase.h"
#include "support/Near.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "ui/units/CSurveyUtility.h"

#include <QProcess>

using ReplayJourney = AppTest;

namespace {

/// The common job's tree, measured and then undone: deleted and the deletion journalled.
void measureAndUndoTheTree()
{
    measureTheTree();
    // This takes the point out of the store only. The journal learns of it from the next call,
    // without which a recomputation would bring the point back.
    ASSERT_TRUE(CSvPnts::instance().DeletePoint(u"100"_s));
    CTDSRaw::instance().WriteDeletePoint(u"100"_s);
}

} // namespace
using testing::Optional;

TEST_F(ReplayJourney, AStoredShotIsJournalledAndReopeningRestoresTheSetup)
{
    bootWithProject();
    measureTheTree();
    const std::optional<Pnt> tree = CSvPnts::instance().GetPointCoords(u"100"_s);
    ASSERT_TRUE(tree);
    // The shot has azimuth 123 45'06", zenith 88 30'15" and slope 45.678. That is 45.6625
    // horizontal, so 25.3698 south and 37.9662 east of station 1. The height is 100 + 1.1924 + 1.5
    // - 1.8 = 100.8924.
    EXPECT_NEAR(tree->north, 4974.6302, 5e-5);
    EXPECT_NEAR(tree->east, 2037.9662, 5e-5);
    EXPECT_NEAR(tree->elev, 100.8924, 5e-5);
    const QByteArray journal = projectFile(u".raw"_s);
    // The heights come before the station: a replay reads from top to bottom, and each record
    // relies on what the ones before it have set.
    EXPECT_TRUE(journal.contains("\nLS,HI1.500,HR1.800\nOC,OP1,N 5000.0000,E 2000.0000,EL100.0000,--\n"));
    EXPECT_TRUE(journal.endsWith("\nBK,OP1,BP0,BS0.00000,BC0.00000\nBR,OP1,BP0,AR0.00000,ZE90.00000,"
                                 "SD-99999999.0000\nSS,OP1,FP100,AR123.45060,ZE88.30150,SD45.6780,--TREE\n"))
        << journal.toStdString();
    EXPECT_TRUE(journal.startsWith("--Tessaly v 9.3.24.0 (2018-03-09)\nJB,NMJob,DT"))
        << journal.toStdString();
    // Converting UTF-8 to UTF-8 changes nothing, but iconv stops at a byte sequence that is not
    // valid. Getting the same bytes back therefore proves the encoding.
    EXPECT_EQ(runProgram(u"iconv"_s, {u"-f"_s, u"UTF-8"_s, u"-t"_s, u"UTF-8"_s}, journal), journal);

    // The set-up and the instrument height in memory are wiped before the restart, so the values
    // checked afterwards can come only from the journal.
    TraverseCtrlBase::instance().GetSetup().Reset();
    T2::instance().SetTargetHeight(0, TargetSource::InstrumentHeight);
    restart();
    const COrientate& setup = TraverseCtrlBase::instance().GetSetup();
    EXPECT_EQ(setup.occupiedName, u"1"_s);
    EXPECT_TRUE(setup.IsOriented());
    EXPECT_DOUBLE_EQ(setup.backsightShot.targetHeight, 1.8);
    EXPECT_DOUBLE_EQ(T2::instance().GetTargetHeight(TargetSource::InstrumentHeight), 1.5);
    // Reopening gave the old journal a mark, so it is UTF-8 by every reader from now on.
    EXPECT_TRUE(projectFile(u".raw"_s).startsWith("\xef\xbb\xbf--Tessaly"));
    EXPECT_EQ(runProgram(u"file"_s, {u"-b"_s, projectFolder() + u"Job.raw"_s}),
              "Unicode text, UTF-8 (with BOM) text\n");
}

TEST_F(ReplayJourney, AnEditedHeightRecomputesTheShotAndKeepsABackup)
{
    bootWithProject();
    measureTheTree();
    CTDSRaw& raw = CTDSRaw::instance();
    QStringList lines = raw.ReadAll()->lines;
    // Taken before the edit, because the backup has to match the old journal byte for byte.
    const QByteArray before = projectFile(u".raw"_s);
    const qsizetype shot = lines.indexOf(u"SS,OP1,FP100,AR123.45060,ZE88.30150,SD45.6780,--TREE"_s);
    // indexOf gives -1 for a line that is not found. Stopping here keeps the insertion below from
    // using such an index.
    ASSERT_GT(shot, 0);
    // The new heights go directly before the shot, so they apply to it and not to the backsight
    // recorded earlier.
    lines.insert(shot, u"LS,HI1.500,HR2.000"_s);
    ASSERT_TRUE(succeeded(raw.SaveEditedFile(lines)));
    EXPECT_EQ(TempHome::read(projectFolder() + u"Job_bak1.raw"_s), before);

    ASSERT_TRUE(raw.ProcessRawFile(ReplayMode::RecomputeOverwrite));
    // The target is now 2.0 instead of 1.8 high, which lowers the point by 0.2: 100.8924 - 0.2 =
    // 100.6924.
    EXPECT_NEAR(CSvPnts::instance().GetPointCoords(u"100"_s)->elev, 100.6924, 5e-5);
}

TEST_F(ReplayJourney, RecomputingSkipsWhatWouldLoseAPoint)
{
    bootWithProject();
    measureTheTree();
    CTDSRaw& raw = CTDSRaw::instance();
    CSvPnts& points = CSvPnts::instance();
    // A deletion that a later record undoes, and a shot that measured no distance.
    raw.WriteDeletePoint(u"100"_s);
    // The journal now holds the shot, its deletion and the shot again. The replay has to follow
    // that order and end with the point present.
    raw.WriteSideshot(kStation, {.name = u"100"_s, .desc = u"TREE"_s}, kTree);
    Shot noDistance = kTree;
    // Angles alone fix no position, so 101 cannot be computed from this record. The stored point
    // is all there is of it.
    noDistance.slope = kUndefined;
    raw.WriteSideshot(kStation, {.name = u"101"_s}, noDistance);
    ASSERT_TRUE(points.StorePoint({.north = 1, .east = 1, .elev = 1, .name = u"101"_s}));
    // The call waits for its message to be answered, so it runs under the screen driver while the
    // test goes on to tap OK.
    ui.run([&] { raw.ProcessRawFile(ReplayMode::RecomputeOverwrite); });
    ui.tap(u"OK"_s);
    ASSERT_TRUE(points.GetPoint(u"100"_s));
    EXPECT_NEAR(points.GetPointCoords(u"100"_s)->elev, 100.8924, 5e-5);
    const std::optional<Pnt> kept = points.GetPointCoords(u"101"_s);
    ASSERT_TRUE(kept);
    // Still the northing stored by hand: a record that yields no coordinates must not remove or
    // overwrite the point that it names.
    EXPECT_DOUBLE_EQ(kept->north, 1);
}

TEST_F(ReplayJourney, APointUndoneAndStoredAgainTakesItsNewPositionWhenRecomputed)
{
    // Shot 100, undone, then keyed in or measured again. From station 1 (N 5000, E 2000, Z 100, instrument
    // 1.5, oriented azimuth 0 at circle 0) the second shot, circle 0, zenith 90, 10.000 slope, target 1.8,
    // lies at N 5010, E 2000, Z 100 + 1.5 - 1.8 = 99.7.
    const Pnt keyed{.north = 4980, .east = 2040, .elev = 101, .name = u"100"_s, .desc = u"PEG"_s};
    const Shot again{.horizontal = 0, .zenith = 90, .slope = 10, .targetHeight = 1.8};
    // Each case gives how point 100 comes back after its deletion, the replay mode, and whether
    // the store is emptied first. The expected position follows from how the point came back, not
    // from the mode.
    const struct {
        const char* what;
        ReplayMode mode;
        bool newProject; ///< the store holds nothing before the run, as in a project made from the journal
        bool measured;   ///< measured again rather than keyed in
        Coord3 expected;
    } cases[] = {
        {"keyed, recomputed in place", ReplayMode::RecomputeOverwrite, false, false, {4980, 2040, 101}},
        {"measured, recomputed in place", ReplayMode::RecomputeOverwrite, false, true, {5010, 2000, 99.7}},
        {"keyed, new project keeping points", ReplayMode::Recompute, true, false, {4980, 2040, 101}},
        {"measured, new project keeping points", ReplayMode::Recompute, true, true, {5010, 2000, 99.7}},
        {"keyed, new project replacing points",
         ReplayMode::RecomputeOverwrite,
         true,
         false,
         {4980, 2040, 101}},
    };
    boot();
    int project = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets a project of its own. Otherwise the journal would still hold the records
        // of the case before, and the replay would read them too.
        createProject(u"Job"_s + QString::number(++project));
        measureAndUndoTheTree();
        CTDSRaw& raw = CTDSRaw::instance();
        CSvPnts& points = CSvPnts::instance();
        if (c.measured) {
            // The shot is reduced from the set-up that measuring the tree left behind, so the
            // stored point and the journalled angles describe the same position.
            std::optional<Pnt> shot = T2::instance().ReduceShot(again, true);
            ASSERT_TRUE(shot);
            shot->name = u"100"_s;
            ASSERT_TRUE(points.StorePoint(*shot));
            raw.WriteSideshot(kStation, *shot, again);
        } else {
            ASSERT_TRUE(points.StorePoint(keyed));
            raw.WriteStorePoint(keyed);
        }
        // Only the store is emptied; the journal is told nothing. Station 1 goes as well, so the
        // replay has to take it from its own record before it can compute a shot from it.
        if (c.newProject) {
            ASSERT_TRUE(points.DeletePoint(u"100"_s));
            ASSERT_TRUE(points.DeletePoint(u"1"_s));
        }
        ASSERT_TRUE(raw.ProcessRawFile(c.mode));
        const std::optional<Pnt> stored = points.GetPointCoords(u"100"_s);
        ASSERT_TRUE(stored);
        // The undone shot would put 100 at N 4974.6302, E 2037.9662. The expected positions lie
        // metres from that, so a replay that revived it fails here.
        EXPECT_NEAR(stored->north, c.expected.north, 5e-5);
        EXPECT_NEAR(stored->east, c.expected.east, 5e-5);
        EXPECT_NEAR(stored->elev, c.expected.elev, 5e-5);
        // A keyed point is no computed one, whatever the undone shot was.
        EXPECT_EQ(points.GetPoint(u"100"_s)->pntSurv, c.measured ? SurveyType::Computed : SurveyType::None);
    }
}

// The tree, undone and measured again the same way, is then turned 10 degrees about station 1: from azimuth
// 123 45'06" at 45.6625 horizontal to 133 45'06", N 4968.4229 E 2032.9840. Recomputing in place, and making a
// new project from the journal, keep the turn that the journal records after the deletion.
TEST_F(ReplayJourney, RecomputingAppliesATransformationOfAPointUndoneAndMeasuredAgain)
{
    boot();
    int project = 0;
    // Both ways of replaying must reach the same position: one starts from an emptied store, the
    // other works over points that are already turned and must not turn them twice.
    for (const bool newProject : {true, false}) {
        SCOPED_TRACE(newProject ? "new project keeping points" : "recomputed in place");
        createProject(u"Job"_s + QString::number(++project));
        measureAndUndoTheTree();
        CTDSRaw& raw = CTDSRaw::instance();
        CSvPnts& points = CSvPnts::instance();
        std::optional<Pnt> again = T2::instance().ReduceShot(kTree, true);
        ASSERT_TRUE(again);
        again->name = u"100"_s;
        ASSERT_TRUE(points.StorePoint(*again));
        // Journalled after the deletion and before the rotation. The turn that follows therefore
        // applies to this second shot.
        raw.WriteSideshot(kStation, *again, kTree);
        rotateByEnteredValues(ui, u"1"_s, u"10"_s, u"100"_s, !newProject);
        ui.answer(u"moved"_s);
        // Checks the turn itself before any replay, so that a failure further down can only lie in
        // the recomputation.
        ASSERT_THAT(points.GetPointCoords(u"100"_s), Optional(IsAt(4968.4229, 2032.9840, 5e-5)));

        // A new project is imitated by emptying the store and calling the replay directly. The
        // other way goes through the menu, as a user recomputes.
        if (newProject) {
            ASSERT_TRUE(points.DeletePoint(u"100"_s));
            ASSERT_TRUE(points.DeletePoint(u"1"_s));
            ASSERT_TRUE(raw.ProcessRawFile(ReplayMode::Recompute));
        } else {
            menu({u"Survey Tools"_s, u"Raw File"_s});
            ui.tap(u"Recompute"_s);
            // The two are station 1 and point 100. The tree counts once, although the journal
            // holds two shots to it and a deletion between them.
            ui.expectText(u"Points computed again from the raw journal: 2."_s);
            ui.tap(u"OK"_s);
            ui.tap(u"Close"_s);
        }
        const std::optional<Pnt> turned = points.GetPointCoords(u"100"_s);
        EXPECT_THAT(turned, Optional(IsAt(4968.4229, 2032.9840, 5e-5)));
        // A turn about a vertical axis leaves heights alone, so this is the height of the original
        // shot.
        EXPECT_THAT(turned, Optional(HasElevation(100.8924)));
    }
}

TEST_F(ReplayJourney, RecomputingJudgesPointsByTheJournalNotByTheirFormerStatus)
{
    bootWithProject();
    measureTheTree();
    CTDSRaw& raw = CTDSRaw::instance();
    CSvPnts& points = CSvPnts::instance();
    const Pnt adjusted{.north = 4974, .east = 2037, .elev = 100, .name = u"100"_s, .desc = u"TREE"_s};
    // Point 100 is in the store already, so storing it again has to be allowed explicitly. The
    // type marks it as adjusted, and the next line gives the journal the matching record.
    ASSERT_TRUE(points.StorePoint(adjusted, {.allowUpdate = true, .surveyType = SurveyType::Adjusted}));
    raw.WriteAdjustedPoint(adjusted);
    // Stored but deliberately not journalled, so that the replay finds a point it has no record
    // of.
    const Pnt monument{.north = 1, .east = 2, .elev = 3, .name = u"M"_s};
    ASSERT_TRUE(points.StorePoint(monument, {.surveyType = SurveyType::Monument}));

    ASSERT_TRUE(raw.ProcessRawFile(ReplayMode::RecomputeOverwrite));
    // The AP record stands after the shot and wins: 4974, not the 4974.6302 that the shot alone
    // gives.
    EXPECT_NEAR(points.GetPointCoords(u"100"_s)->north, 4974, 5e-5);
    EXPECT_EQ(points.GetPoint(u"100"_s)->pntSurv, SurveyType::Adjusted);

    // Without its adjustment the point is the shot's again.
    QStringList lines = raw.ReadAll()->lines;
    // Exactly one line has to go. With none removed the next replay would find the adjustment
    // again, and with more the journal was not what the test assumes.
    ASSERT_EQ(lines.removeIf([](const QString& line) { return line.startsWith(u"AP,"); }), 1);
    ASSERT_TRUE(succeeded(raw.SaveEditedFile(lines)));
    ASSERT_TRUE(raw.ProcessRawFile(ReplayMode::RecomputeOverwrite));
    const std::optional<Pnt> shot = points.GetPointCoords(u"100"_s);
    ASSERT_TRUE(shot);
    EXPECT_NEAR(shot->north, 4974.6302, 5e-5);
    EXPECT_NEAR(shot->east, 2037.9662, 5e-5);
    // The store still had the point as adjusted when this replay began. The type comes from the
    // record that computed it, so the old status neither protects the point nor lingers.
    EXPECT_EQ(points.GetPoint(u"100"_s)->pntSurv, SurveyType::Computed);
    // A point that the journal does not store keeps what it was.
    EXPECT_EQ(points.GetPoint(u"M"_s)->pntSurv, SurveyType::Monument);
}

TEST_F(ReplayJourney, TheQxfExportWritesTheShotAndLeavesTheSetupAlone)
{
    bootWithProject();
    measureTheTree();
    // A copy, not a reference: the set-up it came from is the live one, and a reference would show
    // any change on both sides of the comparison.
    const COrientate before = TraverseCtrlBase::instance().GetSetup();
    const ExchangeCommand* command = findExchangeCommand(Tool::ExportQxf);
    ASSERT_TRUE(command);
    const QString path = projectFolder() + u"Job.qxf"_s;
    ASSERT_TRUE(command->transfer(path));
    const QString qxf = QString::fromUtf8(TempHome::read(path));
    // The row has fixed columns 16 wide: station, point, slope distance, zenith, horizontal angle,
    // description. The angles stay packed, so 88 30'15" is written as 88.3015 with seven decimals.
    EXPECT_TRUE(qxf.contains(QString::asprintf("09F1%16s%16s%16.4f%16.7f%16.7f%-16s\n", "1", "100", 45.678,
                                               88.3015, 123.4506, "TREE")))
        << qxf.toStdString();
    EXPECT_EQ(TraverseCtrlBase::instance().GetSetup().backsightAzimuth, before.backsightAzimuth);
    EXPECT_EQ(TraverseCtrlBase::instance().GetSetup().occupiedName, before.occupiedName);
}

TEST_F(ReplayJourney, ReprocessingMovesLiveGnssPointsWithTheLocalisationAndLeavesDeletedOnesDeleted)
{
    bootWithProject();
    CTDSRaw& raw = CTDSRaw::instance();
    CSvPnts& points = CSvPnts::instance();
    CTransform& transform = CTransform::instance();
    // Derives the grid position from the latitude through the localisation in force, then stores
    // and journals it. The stored point and its record thus agree before the localisation changes.
    const auto measure = [&](const QString& name, double latitude) {
        GnssPointRecord record;
        record.epoch = {
            .timeOfDay = 120000, .latitude = latitude, .longitude = -117, .height = 500, .solutionMode = 4};
        const Result<Coord3> grid = transform.toProject({latitude, -117, 500});
        ASSERT_TRUE(grid) << grid.message().toStdString();
        record.point = Pnt::at(*grid);
        record.point.name = name;
        ASSERT_TRUE(points.StorePoint(record.point));
        raw.WriteGnssPoint(record);
    };
    measure(u"G1"_s, 49.0);
    measure(u"G2"_s, 49.001);
    // G2's measurement stays in the journal, followed by its deletion. The adjustment therefore
    // has to respect the later record and not bring the point back.
    ASSERT_TRUE(points.DeletePoint(u"G2"_s));
    raw.WriteDeletePoint(u"G2"_s);
    const Coord3 before = points.GetPointCoords(u"G1"_s)->coords();

    Localisation shifted = transform.current();
    // With calculate off the shift is the one entered here: 1 to the north, nothing to the east or
    // up.
    shifted.method = Localisation::Method::Similarity;
    shifted.similarity.calculate = false;
    shifted.similarity.translation = {1, 0, 0};
    ASSERT_TRUE(succeeded(transform.change(shifted)));
    EXPECT_EQ(transform.AdjustGnssPoints(), 1) << "G2 was deleted";

    const std::optional<Pnt> moved = points.GetPointCoords(u"G1"_s);
    ASSERT_TRUE(moved);
    EXPECT_NEAR(moved->north - before.north, 1, 1e-3);
    EXPECT_NEAR(moved->east, before.east, 1e-3);
    EXPECT_FALSE(points.GetPoint(u"G2"_s));
    const CgPoint* g1 = points.GetPoint(u"G1"_s);
    ASSERT_TRUE(g1 && g1->geodetic);
    // The localisation moves only the project coordinates. Latitude and height are what the
    // receiver gave, and a later adjustment starts from them again, so they must not drift.
    EXPECT_NEAR(g1->geodetic->latitude, 49.0, 1e-9);
    EXPECT_NEAR(g1->geodetic->height, 500, 1e-4);
    // Still the point that the receiver measured, not one computed or a control point.
    EXPECT_EQ(g1->role, SurveyRole::Measured);
    EXPECT_EQ(g1->pntSurv, SurveyType::None);
    const QByteArray journal = projectFile(u".raw"_s);
    // The new position is journalled as an adjustment, so a replay can reproduce it. Nothing is
    // written for the deleted G2.
    EXPECT_TRUE(journal.contains("\nAP,PNG1,")) << journal.toStdString();
    EXPECT_FALSE(journal.contains("\nAP,PNG2,"));
}

TEST_F(ReplayJourney, OpeningGivesEachGnssPointTheGeodeticValuesOfItsOwnEpochOrBase)
{
    bootWithProject();
    CSvPnts& points = CSvPnts::instance();
    // Both points are stored beforehand because a restore stores none; it only attaches geodetic
    // values to points that it finds.
    ASSERT_TRUE(points.StorePoint({.north = 1, .east = 1, .elev = 1, .name = u"R1"_s}));
    ASSERT_TRUE(points.StorePoint({.north = 2, .east = 2, .elev = 2, .name = u"B1"_s}));
    // A GS record takes its geodetic values from the EP or BP record directly before it. R1
    // follows an epoch with precisions and B1 a base without them, so values carried over from the
    // epoch would show in B1.
    for (const QString& line :
         {u"EP,TM12:00:00.0000,LA49.00000000000,LN-117.00000000000,HT500.0000,RN0.0100,RE0.0200,RV0.0300,"
          u"DH0.8,DV1.2,GM4,CL1"_s,
          u"GS,PNR1,N 1.0000,E 1.0000,EL1.0000,--"_s,
          u"BP,PNB1,LA49.00100000000,LN-117.00000000000,HT600.0000,SG0"_s,
          u"GS,PNB1,N 2.0000,E 2.0000,EL2.0000,--"_s})
        ASSERT_TRUE(CTDSRaw::instance().WriteRawLine(line));
    ASSERT_TRUE(CTDSRaw::instance().ProcessRawFile(ReplayMode::Restore));
    const CgPoint* rover = points.GetPoint(u"R1"_s);
    const CgPoint* base = points.GetPoint(u"B1"_s);
    ASSERT_TRUE(rover && rover->geodetic && base && base->geodetic);
    // RN gives the deviation in latitude and RV the one in height.
    EXPECT_EQ(rover->geodetic->latitudeStdDev, 0.01);
    EXPECT_EQ(rover->geodetic->heightStdDev, 0.03);
    EXPECT_EQ(base->geodetic->latitude, 49.001);
    EXPECT_EQ(base->geodetic->height, 600);
    EXPECT_FALSE(defined(base->geodetic->latitudeStdDev)) << "not the rover's";
    EXPECT_FALSE(defined(base->geodetic->heightStdDev));
}

// A GNSS point that a total station then stands on is still the point the receiver measured: recomputing the
// day's journal (the rover's points 1 and 2, then the set-up on 1 looking at 2) keeps 1 measured, as 2 is. A
// station that the journal knows only from its set-up is a point entered for it.
TEST_F(ReplayJourney, AMeasuredPointOccupiedStaysMeasuredWhenRecomputed)
{
    bootWithProject();
    CSvPnts& points = CSvPnts::instance();
    ASSERT_TRUE(points.StorePoint(
        {.north = 752506.1666, .east = 2560339.4669, .elev = 1896.3769, .name = u"1"_s, .desc = u"CTL"_s},
        {.role = SurveyRole::Measured}));
    ASSERT_TRUE(points.StorePoint(
        {.north = 752528.2455, .east = 2560453.5484, .elev = 1896.6934, .name = u"2"_s, .desc = u"CTL"_s},
        {.role = SurveyRole::Measured}));
    // The set-up agrees with the points: 2 lies 22.0789 north and 114.0815 east of 1, which is
    // azimuth 79 02'47.8", packed as BS79.02478. Station 7 occurs in its OC record alone.
    for (const QString& line :
         {u"EP,TM16:00:38.0000,LA48.99999999453,LN-116.99999997713,HT1896.3769,RN0.0138,RE0.0138,RV0.0274,"
          u"DH0.8,DV1.1,GM4,CL1"_s,
          u"GS,PN1,N 752506.1666,E 2560339.4669,EL1896.3769,--CTL"_s,
          u"EP,TM16:01:28.0000,LA49.00004486074,LN-116.99952080406,HT1896.6934,RN0.0145,RE0.0145,RV0.0289,"
          u"DH0.8,DV1.1,GM4,CL1"_s,
          u"GS,PN2,N 752528.2455,E 2560453.5484,EL1896.6934,--CTL"_s, u"LS,HI5.200,HR5.000"_s,
          u"OC,OP1,N 752506.1666,E 2560339.4669,EL1896.3769,--CTL"_s, u"BK,OP1,BP2,BS79.02478,BC0.00000"_s,
          u"BR,OP1,BP2,AR0.00000,ZE90.00000,SD116.2000"_s, u"OC,OP7,N 100.0000,E 200.0000,EL10.0000,--STN"_s})
        ASSERT_TRUE(CTDSRaw::instance().WriteRawLine(line));
    ASSERT_TRUE(CTDSRaw::instance().ProcessRawFile(ReplayMode::RecomputeOverwrite));
    // Point 1 is named by a measurement and then by a station record, point 2 by a measurement and
    // as backsight. Neither later use may change the role.
    for (const QString& name : {u"1"_s, u"2"_s}) {
        const CgPoint* point = points.GetPoint(name);
        ASSERT_TRUE(point);
        EXPECT_EQ(point->role, SurveyRole::Measured) << name.toStdString();
    }
    const CgPoint* station = points.GetPoint(u"7"_s);
    ASSERT_TRUE(station);
    EXPECT_EQ(station->role, SurveyRole::Entered);
}

TEST_F(ReplayJourney, TheExportRunBuildsTheSurveysSetupsAndScans)
{
    bootWithProject();
    measureTheTree();
    CTDSRaw& raw = CTDSRaw::instance();
    // The notes about time, mode, distances and direction follow the SC record that they describe.
    // The OC record then opens a second set-up on the same station, and the last scan belongs to
    // that one.
    for (const char* line :
         {"SC,TY1,FI\"C:\\Scans\\Wall.scn\",XX,HS0.01,VS0.02",
          "--scan_time,DT03-09-2018,TM10:00:00,"
          "DT03-09-2018,TM10:05:00",
          "--scan_mode_rate,MO1,RA2", "--scan_dist_filter,FL1,MN-5,MX120000", "--scan_def_dir,HZ0.5,ZE1.5",
          "OC,OP1,N 5000.0000,E 2000.0000,EL100.0000,--", "SC,TY0,FIb,XX,HS1,VS1"})
        raw.WriteRawLine(QString::fromUtf8(line));
    ASSERT_TRUE(raw.ProcessForExport());
    const CHexSurvey& survey = ProjectModel::instance().document.hexSurvey;
    EXPECT_EQ(survey.name, u"Job"_s);
    // Both set-ups stand on station 1. Occupying it again starts a new set-up instead of adding to
    // the first.
    ASSERT_EQ(survey.setups.size(), 2u);
    const CHexInstrumentSetup& first = survey.setups[0];
    EXPECT_EQ(first.stationName, u"1"_s);
    EXPECT_DOUBLE_EQ(first.instrumentHeight, 1.5);
    // The backsight was given by its azimuth, with no point behind it (BP0). One sighted on a
    // stored point is reported as knownBacksight.
    EXPECT_EQ(first.setupMethod, u"setOrientation"_s);
    EXPECT_TRUE(first.timeStamp.startsWith(u"2026-"_s) || first.timeStamp.contains(u'T'))
        << first.timeStamp.toStdString();
    ASSERT_EQ(first.scans.size(), 1u);
    const CHexScan& scan = first.scans[0];
    // The first number counts the set-ups and the second the scans within one: the last check
    // finds 2_1 although the station is still 1.
    EXPECT_EQ(scan.name, u"1_1"_s);
    EXPECT_EQ(scan.scanArea, u"ScanAreaPolygon"_s);
    // Quotes, folders and extension are stripped from the journalled path, which leaves the bare
    // name of the scan file.
    EXPECT_EQ(scan.docFileRef, u"Wall"_s);
    // Date and time stand in separate fields, the date with its month first. They are joined in
    // ISO order.
    EXPECT_EQ(scan.timeCreated, u"2018-03-09T10:00:00"_s);
    EXPECT_EQ(scan.scanMode, u"StopNGo"_s);
    EXPECT_EQ(scan.scanRate, u"Low"_s);
    // The record gives -5 and 120000. Neither is passed on, and both distances come out as 0.
    EXPECT_EQ(scan.minDistance, 0);
    EXPECT_EQ(scan.maxDistance, 0);
    ASSERT_EQ(scan.defPoints.size(), 1u);
    EXPECT_EQ(survey.setups[1].scans.at(0).name, u"2_1"_s);
}

// The survey gives a station with a height by northing, easting and height, and one without by its northing
// and easting alone: no height of 0.
TEST_F(ReplayJourney, TheExportedSurveyGivesAStationItsHeightOnlyWhenItHasOne)
{
    bootWithProject();
    measureTheTree();
    CTDSRaw& raw = CTDSRaw::instance();
    // The first scan belongs to station 1, which measuring the tree left occupied. The record of
    // station 9 has no EL field, and nothing may fill the gap, neither 0 nor the 100 of station 1.
    for (const char* line :
         {"SC,TY0,FIa,XX,HS1,VS1", "OC,OP9,N 5100.0000,E 2100.0000,--", "SC,TY0,FIb,XX,HS1,VS1"})
        raw.WriteRawLine(QString::fromUtf8(line));
    ASSERT_TRUE(raw.ProcessForExport());
    XmlWriter out;
    ProjectModel::instance().document.hexSurvey.toXml(out);
    const QString xml = QString::fromUtf8(out.data());
    EXPECT_TRUE(xml.contains(u">5000 2000 100</InstrumentPoint>"_s)) << xml.toStdString();
    EXPECT_TRUE(xml.contains(u">5100 2100</InstrumentPoint>"_s)) << xml.toStdString();
}

// The survey's orientation is an azimuth from north whatever the project counts from: a south-azimuth job's
// backsight typed as 225 from south and one sighted on a point due north orient the setups to 45 and 0.
TEST_F(ReplayJourney, TheExportedSurveyOrientsEachSetupFromNorthInASouthAzimuthJob)
{
    bootWithProject();
    CTDSRaw& raw = CTDSRaw::instance();
    // Point 2 has to exist before the replay. It lies 100 due north of station 1, so the azimuth
    // to it follows from the coordinates.
    ASSERT_TRUE(CSvPnts::instance().StorePoint({.north = 5100, .east = 2000, .elev = 100, .name = u"2"_s}));
    for (const char* line :
         {"MO,AD1,UN1,SF1.000000,EC0,EO0.0,AU0", "OC,OP1,N 5000.0000,E 2000.0000,EL100.0000,--",
          "BK,OP1,BP0,BS225.00000,BC0.00000", "SC,TY0,FIa,XX,HS1,VS1",
          "OC,OP1,N 5000.0000,E 2000.0000,EL100.0000,--", "BK,OP1,BP2,BS180.00000,BC10.00000"})
        ASSERT_TRUE(raw.WriteRawLine(QString::fromUtf8(line)));
    ASSERT_TRUE(raw.ProcessForExport());
    const CHexSurvey& survey = ProjectModel::instance().document.hexSurvey;
    ASSERT_EQ(survey.setups.size(), 2u);
    // 225 from south is 225 + 180 = 405, less a full circle 45. A set-up without an orientation
    // would give -1 and fail.
    EXPECT_NEAR(survey.setups[0].orientationAzimuth.value_or(-1), 45, 1e-9);
    // The azimuth is that of the line to point 2. The circle reading of 10 in the BC field must
    // not be added to it.
    EXPECT_NEAR(survey.setups[1].orientationAzimuth.value_or(-1), 0, 1e-9);
    // BP names a stored point here, where the first set-up has BP0 and only a typed azimuth.
    EXPECT_EQ(survey.setups[1].setupMethod, u"knownBacksight"_s);
}

TEST_F(ReplayJourney, OpeningNumbersOnFromTheLastShotEvenOneWhoseAnglesCannotBeRead)
{
    bootWithProject();
    CTDSRaw& raw = CTDSRaw::instance();
    ASSERT_TRUE(raw.WriteRawLine(u"SS,OP1,FP205,AR1.00000,ZE90.00000,SD1.0000,--"_s));
    // Neither angle is a number, so no position could come from this shot. Its name still counts,
    // because a point with that name was measured.
    ASSERT_TRUE(raw.WriteRawLine(u"SS,OP1,FP207,ARx,ZE?,SD1.0000,--"_s));
    // Set to something else first, so that 207 can only be the replay's doing.
    TraverseCtrlBase::instance().SetNextPointId(u"2"_s);
    ASSERT_TRUE(raw.ProcessRawFile(ReplayMode::Restore));
    // The last name itself is kept, 207 and not 208.
    EXPECT_EQ(TraverseCtrlBase::instance().GetNextPointId(), u"207"_s);
    EXPECT_FALSE(CSvPnts::instance().GetPoint(u"207"_s)) << "a restore stores no shot";
}

// Opening takes the next point name from whichever record named a point last, whatever kinds of records
// follow it. Each journal is added to the one before and begins with a record that names a point.
TEST_F(ReplayJourney, OpeningNumbersOnFromTheLastRecordThatNamesAPoint)
{
    bootWithProject();
    CTDSRaw& raw = CTDSRaw::instance();
    // What names the point depends on the record: SP and AP use PN, OC uses OP, and the shots SS,
    // TR and OB use FP rather than their station. Blanks around a name are dropped, so "PN 40 "
    // gives 40.
    const struct {
        std::vector<const char16_t*> lines;
        const char16_t* next;
    } journals[] = {
        {{u"SP,PN10,N 1.0000,E 1.0000,EL1.0000,--", u"SS,OP1,FP20,AR1.00000,ZE90.00000,SD1.0000,--"}, u"20"},
        {{u"SS,OP1,FP30,AR1.00000,ZE90.00000,SD1.0000,--", u"SP,PN 40 ,N 1.0000,E 1.0000,EL1.0000,--"},
         u"40"},
        {{u"SP,PN50,N 1.0000,E 1.0000,EL1.0000,--", u"--a note", u"LS,HI1.500,HR1.800"}, u"50"},
        {{u"OC,OP60,N 1.0000,E 1.0000,EL1.0000,--", u"TR,OP60,FP70,AR1.00000,ZE90.00000,SD1.0000,--"}, u"70"},
        {{u"SP,PN80,N 1.0000,E 1.0000,EL1.0000,--", u"OB,OP80,FP90,AZ1.00000,ZE90.00000,SD1.0000,--"}, u"90"},
        {{u"SS,OP1,FP100,AR1.00000,ZE90.00000,SD1.0000,--", u"AP,PN110,N 1.0000,E 1.0000,EL1.0000,--",
          u"OC,OP120,N 1.0000,E 1.0000,EL1.0000,--", u"MO,AD0,UN1,SF1.00000000,EC0,EO0.0,AU0"},
         u"120"},
        // A point record without a name leaves the next name as it was.
        {{u"SP,PN130,N 1.0000,E 1.0000,EL1.0000,--", u"SP,PN", u"--a note"}, u"2"},
    };
    for (const auto& journal : journals) {
        // The lines are appended, so each replay also reads the journals before it. That does no
        // harm as long as a journal names a point itself.
        for (const char16_t* line : journal.lines)
            ASSERT_TRUE(raw.WriteRawLine(QString::fromUtf16(line)));
        // The name found by one replay would otherwise still be there for the next. In the last
        // case it is the expected result: the nameless SP is the last point record, and the search
        // does not go back to 130.
        TraverseCtrlBase::instance().SetNextPointId(u"2"_s);
        ASSERT_TRUE(raw.ProcessRawFile(ReplayMode::Restore));
        EXPECT_EQ(TraverseCtrlBase::instance().GetNextPointId(), QString::fromUtf16(journal.next))
            << QString::fromUtf16(journal.lines.back()).toStdString();
    }
    EXPECT_EQ(CSvPnts::instance().points().size(), 0U) << "a restore stores no point";
}

TEST_F(ReplayJourney, ALongJournalReplaysUnderAProgressWindow)
{
    bootWithProject();
    CTDSRaw& raw = CTDSRaw::instance();
    {
        // The batch covers the 3000 notes and ends with this block, before the replay reads the
        // file.
        const JournalBatch batch;
        for (int i = 0; i < 3000; ++i)
            raw.WriteNote(u"note %1"_s.arg(i));
    }
    bool replayed = false;
    // The progress window needs a running screen, so the replay goes through the driver and hands
    // its result back through the captured flag.
    ui.run([&] { replayed = raw.ProcessRawFile(ReplayMode::Restore); });
    EXPECT_TRUE(replayed);
    // An empty title means that no window is open any more: the progress window has to close
    // itself once the replay ends.
    EXPECT_EQ(ui.title(), QString());
}

namespace {

/// Records what the replay restores of the averaging sets.
class RecordingAveraging : public PointAveragingBase {
public:
    // One log in the order of the calls. HasSet answers from it too, so a set exists from its
    // first restored observation on.
    QStringList restored;

    bool HasSet(const QString& name) const override { return restored.contains(u"set "_s + name); }
    // Two entries for each observation: a marker that makes HasSet true, then name, method number,
    // northing and satellite count. The index is ignored because the order of the log shows it.
    void RestoreObservation(const QString& name, const AveragedObservation& observation, int = -1) override
    {
        restored << u"set "_s + name;
        restored << u"%1 %2 %3 %4"_s.arg(name)
                        .arg(static_cast<int>(observation.method))
                        .arg(observation.position.north)
                        .arg(observation.quality.satellites);
    }
    void RestoreWeighting(const QString& name, bool weighted) override
    {
        restored << name + (weighted ? u" weighted"_s : u" standard"_s);
    }
    void RestoreIncluded(const QString& name, const QList<int>& included) override
    {
        QStringList indexes;
        for (const int index : included)
            indexes << QString::number(index);
        restored << name + u" includes "_s + indexes.join(u' ');
    }
    // The overrides from here on only complete the interface. They record nothing and answer as if
    // there were no averages.
    void RestoreGeodetic(const QString&, const Coord3&, const PointGeodetic&) override {}
    void RestoreMovedObservation(const QString&, int, const Coord3&) override {}
    QList<int> MoveObservations(const QString&, const MovedPosition&) override { return {}; }
    std::optional<AveragedObservation> observation(const QString&, int) const override
    {
        return std::nullopt;
    }
    std::optional<Pnt> mean(const QString&) const override { return std::nullopt; }
    std::optional<PointGeodetic> meanGeodetic(const QString&) const override { return std::nullopt; }
    QStringList averagedPointNames() const override { return {}; }
    std::optional<Pnt> reviewAverage(const QString&) override { return std::nullopt; }
    void averagePoints(const QStringList&, const std::function<bool(Pnt&)>&) override {}
};

} // namespace

TEST_F(ReplayJourney, OpeningRestoresTheAveragingSetsOfStoredPoints)
{
    bootWithProject();
    // Point 17 is stored and 18 is not. Both get observations in the journal, but those of 18 must
    // not appear in the restored list.
    ASSERT_TRUE(CSvPnts::instance().StorePoint({.north = 10, .east = 0, .elev = 0, .name = u"17"_s}));
    CTDSRaw& raw = CTDSRaw::instance();
    AveragedObservation gnss{.position = {.north = 10.01, .east = 0, .elev = 0},
                             .method = ObservationMethod::Gnss,
                             .quality = {.solution = u"Fixed"_s, .satellites = 9}};
    // The name and the number of the observation go in as separate values, and the quality goes
    // with them: the 9 satellites are expected back after the replay.
    raw.WritePointAverage(u"17"_s, u"1"_s, gnss);
    raw.WritePointAverage(
        u"17"_s, u"2"_s,
        {.position = {.north = 9.99, .east = 0, .elev = 0}, .method = ObservationMethod::TotalStation});
    raw.WritePointAverage(u"18"_s, u"1"_s, gnss);
    raw.WriteCoordinateAveraging({.north = 10, .east = 0, .elev = 0, .name = u"17"_s},
                                 {.pointName = u"17"_s, .weighted = true, .observations = {gnss}});
    // Averaged again without its first observation: the first residual is labelled 17.1.
    raw.WriteCoordinateAveraging(
        {.north = 10, .east = 0, .elev = 0, .name = u"17"_s},
        {.pointName = u"17"_s,
         .weighted = false,
         .observations = {{.position = {.north = 9.99, .east = 0, .elev = 0}, .used = false}, gnss}});
    // Makes sure that the journal really holds the awkward case, in which the numbering of the
    // residuals starts at 1 because observation 0 was left out.
    ASSERT_TRUE(projectFile(u".raw"_s).contains("\n--Resid pt:17.1,"));
    // It has to exist before the replay starts. The journal is not given the object, but its calls
    // arrive there while it lives.
    RecordingAveraging averaging;
    ASSERT_TRUE(raw.ProcessRawFile(ReplayMode::Restore));
    // Indexes count from 0. The first average used its only observation, so it includes 0; the
    // second left that place out and used the next, so it includes 1. The total station shot gave
    // no satellite count and reads 0.
    EXPECT_EQ(averaging.restored,
              (QStringList{u"set 17"_s, u"17 1 10.01 9"_s, u"set 17"_s, u"17 2 9.99 0"_s, u"17 weighted"_s,
                           u"17 includes 0"_s, u"17 standard"_s, u"17 includes 1"_s}))
        << "each stored mean names the observations that it included";
}

TEST_F(ReplayJourney, AFailedRecordIsReportedOnceUntilWritingWorksAgain)
{
    bootWithProject();
    CTDSRaw& raw = CTDSRaw::instance();
    const qint64 size = TempHome::read(raw.GetRawFile()).size();
    {
        // Leaves room for four more bytes, so writing the record can begin but not finish. That is
        // harder than a disk that refuses the first byte.
        const FullDisk full(size + 4);
        bool written = true;
        // The failure brings up a message that waits for an answer, so the call runs under the
        // driver.
        ui.run([&] { written = raw.WriteRawLine(u"--a note that does not fit"_s); });
        ui.answer(u"was not stored in the raw journal"_s);
        EXPECT_FALSE(written);
        // The second failure follows directly on the first, and the user has been told already.
        // The record is still reported as not written through the return value.
        ui.run([&] { written = raw.WriteRawLine(u"--nor does this one"_s); });
        EXPECT_FALSE(written);
        EXPECT_EQ(ui.title(), QString()) << "one message for a run of failures";
    }
    // The bytes that did fit have to be cut off again. A torn line left at the end would run into
    // the next record.
    EXPECT_EQ(TempHome::read(raw.GetRawFile()).size(), size) << "nothing of a failed record stays";
    // The limit ended with the block above, so writing works again, and this record starts on a
    // clean line.
    EXPECT_TRUE(raw.WriteRawLine(u"--space again"_s));
}

TEST_F(ReplayJourney, AChosenCipherKeyIsKeptProtected)
{
    bootWithProject();
    EXPECT_FALSE(settingsFile(u"Quillby.ini"_s).contains("RawCipherKey"))
        << "the standard key is not written";
    ProgramSettings::instance().rawCipherKey = u"Ostrava7"_s;
    ASSERT_TRUE(CTYBaseApp::instance().SaveIniSettings());
    const QByteArray ini = settingsFile(u"Quillby.ini"_s);
    // The entry exists, but not as the text that was typed. The restart below shows that the
    // application can turn it back.
    EXPECT_TRUE(ini.contains("RawCipherKey=")) << ini.toStdString();
    EXPECT_FALSE(ini.contains("Ostrava7"));
    restart();
    EXPECT_EQ(ProgramSettings::instance().rawCipherKey, u"Ostrava7"_s);
}

// In a project in gons: 100 gon is 90 degrees, 50 gon 45. A geodetic latitude of eleven decimals is in
// degrees whatever the unit; one of fewer is an angle in the project's unit.
TEST_F(ReplayJourney, SetupAndBaseRecordsAreReadInTheProjectsAngleUnit)
{
    bootWithProject();
    CTDSRaw& raw = CTDSRaw::instance();
    CSvPnts& points = CSvPnts::instance();
    ASSERT_TRUE(points.StorePoint(kStation));
    ASSERT_TRUE(points.StorePoint({.north = 2, .east = 2, .elev = 2, .name = u"B1"_s}));
    ASSERT_TRUE(points.StorePoint({.north = 3, .east = 3, .elev = 3, .name = u"B2"_s}));
    // Records carry no unit of their own, so the project's unit has to be set before the journal
    // is read.
    CSurveyUtility::instance().project.angle = UnitAngle::Gon;
    // Replaces the whole journal. The replay sees these lines only, and nothing from booting the
    // project can supply a set-up.
    ASSERT_TRUE(succeeded(raw.SaveEditedFile({
        u"LS,HI1.600,HR2.000"_s,
        u"BK,OP1,BP0,BS100.0000,BC0.0000"_s,
        u"BR,OP1,BP0,AR50.0000,ZE100.0000,SD5.0000"_s,
        u"BP,PNB1,LA50.0000,LN-50.0000,HT600.0000,SG0"_s,
        u"GS,PNB1,N 2.0000,E 2.0000,EL2.0000,--"_s,
        u"BP,PNB2,LA45.12345678901,LN-50.00000000000,HT600.0000,SG0"_s,
        u"GS,PNB2,N 3.0000,E 3.0000,EL3.0000,--"_s,
    })));
    ASSERT_TRUE(raw.ProcessRawFile(ReplayMode::Restore));
    const COrientate& setup = TraverseCtrlBase::instance().GetSetup();
    EXPECT_DOUBLE_EQ(setup.instrumentHeight, 1.6);
    // BS is 100 gon, so 90 degrees, while the reading AR is 50 gon, so 45. Different values show
    // which field each result came from.
    EXPECT_NEAR(setup.backsightAzimuth, 90, 1e-9) << "the backsight's azimuth, not the reading's";
    EXPECT_NEAR(setup.backsightShot.horizontal, 45, 1e-9);
    EXPECT_NEAR(setup.backsightShot.zenith, 90, 1e-9);
    EXPECT_DOUBLE_EQ(setup.backsightShot.targetHeight, 2.0);
    const CgPoint* gons = points.GetPoint(u"B1"_s);
    const CgPoint* degrees = points.GetPoint(u"B2"_s);
    ASSERT_TRUE(gons && gons->geodetic && degrees && degrees->geodetic);
    // LA50.0000 has four decimals and is read as gons: 50 x 0.9 = 45.
    EXPECT_NEAR(gons->geodetic->latitude, 45, 1e-9);
    EXPECT_NEAR(gons->geodetic->longitude, -45, 1e-9);
    // The same field with eleven decimals is taken as it stands. Converted from gons it would be
    // about 40.6.
    EXPECT_NEAR(degrees->geodetic->latitude, 45.12345678901, 1e-12);
    EXPECT_NEAR(degrees->geodetic->longitude, -50, 1e-12);
}

// A traverse A-B-C: the leg to B counts once the shot from B follows; a shot from elsewhere starts anew.
TEST_F(ReplayJourney, TraverseShotsCountTheLegsFromStationToStation)
{
    bootWithProject();
    CTDSRaw& raw = CTDSRaw::instance();
    ASSERT_TRUE(CSvPnts::instance().StorePoint({.north = 0, .east = 0, .elev = 0, .name = u"A"_s}));
    // Only A is stored. B and C are known from the traverse records alone, and their distances are
    // level, so the length of a leg is its slope distance.
    QStringList journal{u"LS,HI1.500,HR1.500"_s, u"BK,OPA,BP0,BS0.00000,BC0.00000"_s,
                        u"TR,OPA,FPB,AR0.00000,ZE90.00000,SD10.0000,--"_s,
                        u"BK,OPB,BP0,BS0.00000,BC0.00000"_s,
                        u"TR,OPB,FPC,AR0.00000,ZE90.00000,SD20.0000,--"_s};
    ASSERT_TRUE(succeeded(raw.SaveEditedFile(journal)));
    ASSERT_TRUE(raw.ProcessRawFile(ReplayMode::Restore));
    // A reference to the live state, so the checks after the second replay see the new values
    // without fetching it again.
    const TraverseState& state = TraverseCtrlBase::instance().GetTscStat().traverse;
    // Only A-B counts, with 10. The 20 to C stay out until a shot is taken from C, so C is the
    // foresight and not yet a station.
    EXPECT_NEAR(state.length, 10, 1e-9);
    EXPECT_EQ(state.legCount, 1);
    EXPECT_EQ(state.foresight.name, u"C"_s);
    // Copied, since the state behind the reference changes with the next replay and the counter is
    // compared with this run's.
    const int traverses = state.traverseCount;

    // D is not the foresight C, so this shot cannot continue the line. The legs counted so far are
    // dropped, and its own 20 waits for a shot from E.
    journal << u"TR,OPD,FPE,AR0.00000,ZE90.00000,SD20.0000,--"_s;
    ASSERT_TRUE(succeeded(raw.SaveEditedFile(journal)));
    ASSERT_TRUE(raw.ProcessRawFile(ReplayMode::Restore));
    EXPECT_EQ(state.length, 0);
    EXPECT_EQ(state.legCount, 0);
    EXPECT_EQ(state.station.name, u"D"_s);
    EXPECT_EQ(state.traverseCount, traverses + 1) << "one more traverse than the run before";
    EXPECT_EQ(TraverseCtrlBase::instance().GetNextPointId(), u"E"_s);
}

namespace {

struct AveragedG5 {
    std::vector<AveragedObservation> observations;
    Pnt mean;
};

/// G5 measured three times at 49 N, 117 W, each shot journalled with its PA record, and stored as the plain
/// mean of its first two shots, the third left out; the journal is then read as on opening the project.
AveragedG5 journalAveragedG5()
{
    CTDSRaw& raw = CTDSRaw::instance();
    CSvPnts& points = CSvPnts::instance();
    const struct {
        double latitude, height;
    } shots[] = {{49.0, 500.0}, {49.00001, 500.02}, {49.00003, 501.0}};
    AveragedG5 g5;
    for (const auto& shot : shots) {
        GnssPointRecord record;
        // Mode, time and longitude are the same for the three shots. They differ in latitude, by
        // about a metre for each 0.00001 degree, and in height.
        record.epoch = {.timeOfDay = 120000,
                        .latitude = shot.latitude,
                        .longitude = -117,
                        .height = shot.height,
                        .solutionMode = 4};
        const Result<Coord3> grid = CTransform::instance().toProject({shot.latitude, -117, shot.height});
        // A fatal assertion returns without a value, which a function with a result does not
        // allow. The check is therefore EXPECT, with an empty point to go on with on failure.
        EXPECT_TRUE(grid);
        record.point = grid ? Pnt::at(*grid) : Pnt{};
        record.point.name = u"G5"_s;
        // The journal writes coordinates with four decimals. Rounding first makes the values kept
        // here equal to those read back from it.
        record.point.north = std::round(record.point.north * 1e4) / 1e4;
        record.point.east = std::round(record.point.east * 1e4) / 1e4;
        record.point.elev = std::round(record.point.elev * 1e4) / 1e4;
        // The second and third shots find G5 in the store, so updating has to be allowed.
        EXPECT_TRUE(points.StorePoint(record.point, {.allowUpdate = true}));
        raw.WriteGnssPoint(record);
        g5.observations.push_back({.position = record.point, .method = ObservationMethod::Gnss});
        // The observation has just been added, so size() - 1 is its own index: 0, 1, 2 for the
        // three shots.
        raw.WritePointAverage(u"G5"_s, QString::number(g5.observations.size() - 1), g5.observations.back());
    }
    // Left out only now, after its PA record: the journal first has it as an observation, and the
    // averaging record then says that it was not used.
    g5.observations[2].used = false;
    const std::vector<AveragedObservation>& o = g5.observations;
    g5.mean = {.north = (o[0].position.north + o[1].position.north) / 2,
               .east = (o[0].position.east + o[1].position.east) / 2,
               .elev = (o[0].position.elev + o[1].position.elev) / 2,
               .name = u"G5"_s};
    raw.WriteCoordinateAveraging(g5.mean, {.pointName = u"G5"_s, .weighted = false, .observations = o});
    // The store still holds the third shot at this point. The mean has to replace it, and the SP
    // record after it has to say the same, before the replay reads the journal.
    EXPECT_TRUE(points.StorePoint(g5.mean, {.allowUpdate = true}));
    raw.WriteStorePoint(g5.mean);
    EXPECT_TRUE(raw.ProcessRawFile(ReplayMode::Restore));
    return g5;
}

/// Moves the project's localisation `north` from the grid and adjusts the GNSS points to it.
void shiftNorthAndAdjust(ScreenDriver& ui, double north)
{
    CTransform& transform = CTransform::instance();
    // Starts from the localisation in force but sets the translation rather than adding to it.
    // Calling this with 1 and then 2 leaves a shift of 2.
    Localisation shifted = transform.current();
    shifted.method = Localisation::Method::Similarity;
    shifted.similarity.calculate = false;
    shifted.similarity.translation = {north, 0, 0};
    ASSERT_TRUE(succeeded(transform.change(shifted)));
    // The localisation changed behind the screens, so open ones are closed and the menu is walked
    // from the start.
    ui.closeAll();
    walkMenu(ui, {u"Survey Tools"_s, u"Localisation"_s, u"Adjust GNSS Points"_s});
    ui.answer(u"Compute all GNSS points again"_s, u"Yes"_s);
    // Three observations and one mean count as a single point.
    ui.answer(u"1 GNSS points were computed again"_s);
}

} // namespace

// A localisation that moves everything 1 north puts G5 at the mean of its two included shots plus 1 north,
// not at its last shot.
TEST_F(ReplayJourney, ReprocessingAnAveragedGnssPointGivesTheMeanOfItsMovedObservations)
{
    bootWithProject();
    const AveragedG5 g5 = journalAveragedG5();
    shiftNorthAndAdjust(ui, 1);

    const std::optional<Pnt> moved = CSvPnts::instance().GetPointCoords(u"G5"_s);
    ASSERT_TRUE(moved);
    // The mean takes in the first two shots, about a metre apart in latitude. The third lies
    // further north and would show clearly if it slipped in.
    EXPECT_NEAR(moved->north, g5.mean.north + 1, 1e-3);
    EXPECT_NEAR(moved->east, g5.mean.east, 1e-3);
    EXPECT_NEAR(moved->elev, g5.mean.elev, 1e-3);
    // The mean height is (500 + 500.02) / 2 = 500.01, so 0.01 above the first shot. The last shot
    // alone would be 1 above it.
    EXPECT_NEAR(moved->elev - g5.observations[0].position.elev, 0.01, 1e-3) << "500.01 above the ellipsoid";
}

// The set moves with its point: each of G5's three observations lies 1 north of where it was measured, the
// third still left out, none counted twice; so it stays after a reopen, with the latitude and longitude of
// its shot. A second localisation, 2 north of the grid, puts them 2 north of where they were measured, not 3.
TEST_F(ReplayJourney, AnAveragedPointsObservationsFollowItsGnssAdjustmentAndKeepWhereTheyWereMeasured)
{
    bootWithProject();
    const AveragedG5 g5 = journalAveragedG5();
    // The same latitudes as journalAveragedG5 measures, in the same order. They have to change
    // together.
    const double latitudes[] = {49.0, 49.00001, 49.00003};
    const auto expectObservations = [&](double north, const char* when) {
        SCOPED_TRACE(when);
        // Fetched anew on each call, so that nothing is held across the restarts between the
        // checks.
        const PointAveragingBase& sets = PointAveragingBase::instance();
        // Indexes run from 0 to 2. A fourth entry would mean that an adjusted position was added
        // as a further observation instead of moving an existing one.
        EXPECT_FALSE(sets.observation(u"G5"_s, 3)) << "no observation counted twice";
        for (int i = 0; i < 3; ++i) {
            const std::optional<AveragedObservation> observation = sets.observation(u"G5"_s, i);
            ASSERT_TRUE(observation);
            const Pnt& measured = g5.observations[i].position;
            EXPECT_NEAR(observation->position.north, measured.north + north, 1e-3) << i;
            EXPECT_NEAR(observation->position.east, measured.east, 1e-3) << i;
            EXPECT_NEAR(observation->position.elev, measured.elev, 1e-3) << i;
            EXPECT_EQ(observation->used, i != 2) << i;
            ASSERT_TRUE(observation->geodetic) << i;
            // The shots are at least 0.00001 degree apart, far more than this tolerance, so an
            // observation that took another shot's latitude fails.
            EXPECT_NEAR(observation->geodetic->latitude, latitudes[i], 1e-10) << i;
            EXPECT_NEAR(observation->geodetic->longitude, -117, 1e-10) << i;
        }
        const std::optional<Pnt> mean = sets.mean(u"G5"_s);
        ASSERT_TRUE(mean);
        // The mean has to come from the moved observations. One kept from before would lie behind
        // by the whole shift.
        EXPECT_NEAR(mean->north, g5.mean.north + north, 1e-3);
    };
    expectObservations(0, "as measured, read back from the journal");
    shiftNorthAndAdjust(ui, 1);
    expectObservations(1, "adjusted");
    // After a restart the sets can come only from the files of the project, so what the adjustment
    // wrote must be enough to rebuild them.
    restart();
    expectObservations(1, "reopened");
    shiftNorthAndAdjust(ui, 2);
    // The shift is measured from the original positions. An adjustment that started from the
    // already moved ones would end at 3.
    expectObservations(2, "adjusted again");
    restart();
    expectObservations(2, "reopened again");
}

// From the epoch's grid position the offset runs 10 along azimuth 90 on the level, with an instrument
// 0.5 above the target: 10 east and 0.5 up.
TEST_F(ReplayJourney, ReprocessingCarriesAGnssPointAlongItsOffset)
{
    bootWithProject();
    CTDSRaw& raw = CTDSRaw::instance();
    CSvPnts& points = CSvPnts::instance();
    CTransform& transform = CTransform::instance();
    GnssPointRecord record;
    record.epoch = {.timeOfDay = 120000, .latitude = 49, .longitude = -117, .height = 500, .solutionMode = 4};
    const Result<Coord3> grid = transform.toProject({49, -117, 500});
    ASSERT_TRUE(grid);
    record.point = Pnt::at(*grid);
    record.point.name = u"G3"_s;
    // Zenith 90 makes the whole slope distance horizontal. The instrument is at 2.0 and the target
    // at 1.5, which leaves the 0.5 in height.
    record.offset = {
        .azimuth = 90, .zenith = 90, .slopeDistance = 10, .instrumentHeight = 2.0, .targetHeight = 1.5};
    // Stored at the epoch's own position, without the offset. The 10 to the east can then come
    // only from the adjustment below.
    ASSERT_TRUE(points.StorePoint(record.point));
    raw.WriteGnssPoint(record);
    // The localisation is unchanged here, so any difference afterwards is due to the offset. The
    // count returned must not be 0.
    ASSERT_TRUE(transform.AdjustGnssPoints());
    const std::optional<Pnt> moved = points.GetPointCoords(u"G3"_s);
    ASSERT_TRUE(moved);
    EXPECT_NEAR(moved->north, grid->north, 1e-3);
    EXPECT_NEAR(moved->east, grid->east + 10, 1e-3);
    EXPECT_NEAR(moved->elev, grid->elev + 0.5, 1e-3);
}
