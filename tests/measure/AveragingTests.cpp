/*
 * Checks averaging of repeated observations of a point at three levels: the compute functions on
 * sets built in memory, the manager that keeps a set per point name, and the running application,
 * where shots go through the store dialog, the averaging screen and Edit Point. The application
 * tests drive singletons through ui.run and then tap through the dialogs, so each step relies on
 * the screen the step before left open. Several of them restart the application and compare the
 * rebuilt set or the stored point with what was there before.
 */
#include "instrument/ts/COrientate.h"
#include "measure/averaging/CCoordAv_CollectionManager.h"
#include "measure/averaging/CCoordAverager.h"
#include "measure/offsets/COffsets.h"
#include "measure/setup/TraverseCtrl.h"
#include "model/points/CSvPnts.h"
#include "services/CTYBaseMainFrame.h"
#include "support/Near.h"
#include "support/TempHome.h"
#include "support/Testing.h"
#include "support/app/AppTest.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/units/CSurveyUtility.h"

using testing::ElementsAre;
using testing::Optional;

namespace {

// The one plan sigma goes to both north and east. No geodetic position is set, so tests that need
// one add it themselves.
AveragedObservation gnss(double north, double east, double elev, double sigma, double sigmaHeight)
{
    return {.position = {.north = north, .east = east, .elev = elev},
            .method = ObservationMethod::Gnss,
            .quality = {.sigmaNorth = sigma, .sigmaEast = sigma, .sigmaHeight = sigmaHeight}};
}

// Observations go in through FindOrAddObservation, which does not add a position the set already
// holds. Observations passed here must therefore differ in position, or the set ends up shorter
// than the list and the indices shift.
CCoordAverager setOf(std::initializer_list<AveragedObservation> observations)
{
    CCoordAverager set(u"P"_s);
    for (const AveragedObservation& o : observations)
        set.FindOrAddObservation(o);
    return set;
}

} // namespace

TEST(Averaging, WeightsAreOneOverSigmaAndZeroSigmasLeaveTheObservationOut)
{
    // Sigmas 0.01 and 0.02 give weights 100 and 50, so 2:1. North is (2 * 100 + 103) / 3 = 101 and
    // elevation (2 * 10 + 13) / 3 = 11. Squared weights would put east at (4 * 200 + 206) / 5 =
    // 201.2 instead of 202.
    CCoordAverager set = setOf({gnss(100, 200, 10, 0.01, 0.02), gnss(103, 206, 13, 0.02, 0.04)});
    Pnt mean;
    ASSERT_EQ(ComputeAveragedCoordinates(set, mean), 2);
    EXPECT_NEAR(mean.east, (2 * 200 + 206) / 3.0, 1e-9) << "2:1, not the 4:1 of 1/sigma squared";
    EXPECT_NEAR(mean.north, 101, 1e-9);
    EXPECT_NEAR(mean.elev, 11, 1e-9);

    // Only the height sigma is zero. Had the observation still counted in plan, its 500 would pull
    // north and east far off, so an unchanged east shows that it is dropped as a whole.
    set.FindOrAddObservation(gnss(500, 500, 500, 0.01, 0));
    ASSERT_EQ(ComputeAveragedCoordinates(set, mean), 2) << "a zero sigma leaves out all three axes";
    EXPECT_NEAR(mean.east, (2 * 200 + 206) / 3.0, 1e-9);

    // Each observation has one zero sigma, in plan or in height, so none can be weighted: the
    // count is 0 and the mean left from the previous call is reset to undefined. The plain mean
    // does not look at sigmas and still gives (1 + 3) / 2 = 2.
    CCoordAverager unweighable = setOf({gnss(1, 1, 1, 0, 0.01), gnss(3, 3, 3, 0.01, 0)});
    EXPECT_EQ(ComputeAveragedCoordinates(unweighable, mean), 0);
    EXPECT_FALSE(mean.IsDefined());
    EXPECT_EQ(ComputeMeanCoordinates(unweighable, mean), 2);
    EXPECT_NEAR(mean.north, 2, 1e-9);
}

TEST(Averaging, GnssObservationsGiveTheMeanOfWhereTheyWereMeasured)
{
    const auto at = [](double latitude, double longitude, double height, double sigma, double sigmaHeight) {
        AveragedObservation o = gnss(0, 0, 0, sigma, sigmaHeight);
        // The factor turns the 0.0000002 degrees between the two latitudes below into 0.02 in
        // north.
        o.position.north = latitude * 1e5; // distinct plan positions, so that the set keeps both
        o.geodetic = PointGeodetic{.latitude = latitude, .longitude = longitude, .height = height};
        return o;
    };
    // The second observation is offset by 0.0000002, -0.0000001 and 0.030. The plain mean takes
    // half of each offset, the weighted one a third, so the heights are 500.015 and 500.010.
    CCoordAverager set =
        setOf({at(47.5, 8.5, 500.000, 0.01, 0.02), at(47.5000002, 8.4999999, 500.030, 0.02, 0.04)});
    // Plain: halfway; weighted by 1/sigma: 2:1 towards the first.
    EXPECT_THAT(ComputeMeanGeodetic(set, false),
                Optional(testing::AllOf(
                    testing::Field(&PointGeodetic::latitude, testing::DoubleNear(47.5000001, 1e-11)),
                    testing::Field(&PointGeodetic::longitude, testing::DoubleNear(8.49999995, 1e-11)),
                    testing::Field(&PointGeodetic::height, testing::DoubleNear(500.015, 1e-9)))));
    EXPECT_THAT(ComputeMeanGeodetic(set, true),
                Optional(testing::AllOf(
                    testing::Field(&PointGeodetic::latitude, testing::DoubleNear(47.50000006667, 1e-11)),
                    testing::Field(&PointGeodetic::longitude, testing::DoubleNear(8.49999996667, 1e-11)),
                    testing::Field(&PointGeodetic::height, testing::DoubleNear(500.010, 1e-9)))));

    // Longitude -179.9999999 is the same meridian as 180.0000001, so the mean has to be
    // (179.9999998 + 180.0000001) / 2 = 179.99999995.
    CCoordAverager dateLine =
        setOf({at(-16.5, 179.9999998, 10, 0.01, 0.01), at(-16.6, -179.9999999, 10, 0.01, 0.01)});
    EXPECT_THAT(ComputeMeanGeodetic(dateLine, false),
                Optional(testing::Field(&PointGeodetic::longitude, testing::DoubleNear(179.99999995, 1e-11))))
        << "not the 0.00000005 of a plain mean across 180 degrees";

    // A total-station shot has no geodetic position: the mean would not stand for the grid mean.
    set.FindOrAddObservation(
        {.position = {.north = 1, .east = 1}, .method = ObservationMethod::TotalStation});
    EXPECT_EQ(ComputeMeanGeodetic(set, false), std::nullopt);
    // Index 2 is the total-station shot, the third one added. Only observations in use need a
    // geodetic position, so leaving it out brings the mean back.
    set.SetObservationUsed(2, false);
    EXPECT_NE(ComputeMeanGeodetic(set, false), std::nullopt) << "left out, it counts for nothing";
}

TEST(Averaging, PlainMeanSpreadAndDeltasSkipWhatIsMissing)
{
    // The third observation has no elevation. It still counts in plan, so the functions below
    // return 3 although the height comes from two values.
    CCoordAverager set = setOf({{.position = {.north = 0.00, .east = 5, .elev = 1}},
                                {.position = {.north = 0.02, .east = 5, .elev = 1}},
                                {.position = {.north = 0.01, .east = 5}}});
    Pnt mean;
    ASSERT_EQ(ComputeMeanCoordinates(set, mean, u"7"_s), 3);
    EXPECT_NEAR(mean.north, 0.01, 1e-12);
    EXPECT_EQ(mean.elev, 1) << "an observation without elevation does not pull the mean to 0";
    EXPECT_EQ(mean.name, "7");
    double north = 0, east = 0, height = 0;
    // The norths lie -0.01, +0.01 and 0 from the mean, so the squares add up to 0.0002. Dividing
    // by n - 1 would give 0.01 rather than about 0.00816.
    EXPECT_EQ(ComputeStdDeviations(set, mean, north, east, height), 3);
    EXPECT_NEAR(north, std::sqrt(0.0002 / 3), 1e-12) << "divided by n";
    EXPECT_EQ(east, 0);
    EXPECT_EQ(height, 0);

    double distance = 0, dz = 0;
    // Observation 1 is at north 0.02, 0.01 from the mean in plan and level with it.
    ASSERT_TRUE(ComputeObservationDelta(set, mean, 1, distance, dz));
    EXPECT_NEAR(distance, 0.01, 1e-12);
    EXPECT_EQ(dz, 0);
    // For an observation not in use the function returns false and also resets the distance to
    // undefined, so a caller cannot go on showing the value of the call before.
    set.SetObservationUsed(1, false);
    EXPECT_FALSE(ComputeObservationDelta(set, mean, 1, distance, dz));
    EXPECT_FALSE(defined(distance));
    // With observation 1 already out, this leaves none in use. The mean must then become undefined
    // and not keep its earlier coordinates.
    for (int i : {0, 2})
        set.SetObservationUsed(i, false);
    EXPECT_EQ(ComputeMeanCoordinates(set, mean), 0);
    EXPECT_FALSE(mean.IsDefined());
}

TEST(Averaging, SetsAreFoundByExactNameInNameOrderAndWeightOnlyGnss)
{
    CCoordAv_CollectionManager sets;
    // Added in the order 10, 9, A but listed as 9, 10, A: names that are numbers sort by value,
    // where a plain text comparison would put 10 before 9.
    for (const char* name : {"10", "9", "A"})
        sets.RestoreObservation(QString::fromLatin1(name), gnss(1, 1, 1, 0.01, 0.01));
    sets.RestoreObservation(u"9"_s, gnss(1, 1, 1, 0.01, 0.01));
    EXPECT_THAT(sets.averagedPointNames(), ElementsAre("9", "10", "A"));
    EXPECT_EQ(sets.FindByName(u"9"_s)->GetObservationCount(), 1) << "the same position is not added twice";
    // Names are matched with their case, so "a" does not find the set "A".
    EXPECT_FALSE(sets.HasSet(u"a"_s));

    sets.RestoreWeighting(u"9"_s, true);
    EXPECT_TRUE(sets.FindByName(u"9"_s)->GetWeightingMode());
    // The position differs from the one already in the set, so this is a real second observation.
    // Adding it switches off the weighting restored just before, since weighting holds only while
    // the whole set is GNSS.
    sets.RestoreObservation(u"9"_s, {.position = {.north = 2, .east = 2}, .method = ObservationMethod::User});
    EXPECT_FALSE(sets.FindByName(u"9"_s)->GetWeightingMode()) << "one observation that is not GNSS";
}

namespace {

/// Stores point 1 at N 5000, E 1000, Z 100 and then `others`; the setup stands on 1, 1.5 m high, oriented
/// to north.
void standOnPointOneAmong(std::initializer_list<Pnt> others)
{
    // The ASSERT macros return from this helper only, not from the test that calls it.
    CSvPnts& points = CSvPnts::instance();
    ASSERT_TRUE(points.StorePoint({.north = 5000, .east = 1000, .elev = 100, .name = u"1"_s}));
    for (const Pnt& other : others)
        ASSERT_TRUE(points.StorePoint(other));
    COrientate& setup = TraverseCtrl::instance().GetSetup();
    setup.SetOccupiedPoint(u"1"_s);
    // The shots in these tests use the same target height of 1.5, so at zenith 90 they keep the
    // elevation of 100, and a slope of 10 at circle 0 lands on N 5010, E 1000.
    setup.instrumentHeight = 1.5;
    // The backsight has angles only, its distance left undefined. The setup is marked complete by
    // the flags below rather than by going through the setup screens.
    setup.backsightShot = {.horizontal = 0, .zenith = 90, .slope = kUndefined};
    setup.occupiedSet = setup.backsightSet = setup.orientationSet = true;
}

using ScreenPointAveraging = AppTest;

} // namespace

TEST_F(ScreenPointAveraging, RemeasuredPointIsAveragedJournalledAndComesBackOnReopen)
{
    bootWithProject();
    // Must come before the first StoreShot, which needs an occupied and oriented station to turn
    // the shot into coordinates.
    ui.run([] { standOnPointOneAmong({}); });
    const Shot first{.horizontal = 0, .zenith = 90, .slope = 10, .targetHeight = 1.5};
    ui.run([first] { TraverseCtrl::instance().StoreShot(first, MeasureCode::Plain, u"7"_s); });
    ui.tap("Store");
    ASSERT_THAT(CSvPnts::instance().GetPointCoords(u"7"_s), Optional(IsAt(5010, 1000)));

    const Shot again{.horizontal = 0, .zenith = 90, .slope = 10.02, .targetHeight = 1.5};
    ui.run([again] { TraverseCtrl::instance().StoreShot(again, MeasureCode::Plain, u"7"_s); });
    // The name 7 is already taken by the first shot, so the dialog is told to average instead of
    // storing the new shot as a point of its own.
    ui.choose("Store as", "Average");
    ui.tap("Store");
    // The leading star shows while the mean on screen differs from the stored point, here 5010.010
    // against 5010.000. It goes when the second shot is left out and returns with it.
    ui.expectTitle("* Point Averaging 7");
    ui.checkScreen();
    // A tap anywhere on an observation's row includes or excludes it: without the second shot the mean is
    // the stored point again, so storing it would move nothing.
    ui.tap("1");
    EXPECT_EQ(ui.value("Mean N"), "5010.000m");
    ui.expectTitle("Point Averaging 7");
    ui.tap("1");
    EXPECT_EQ(ui.value("Mean N"), "5010.010m");
    ui.expectTitle("* Point Averaging 7");
    // The averaging screen does not write the point itself. It hands the mean to Edit Point, and
    // Store there completes it.
    ui.tap("Store Average");
    ui.expectTitle("Edit Point");
    ui.tap("Store");
    EXPECT_THAT(CSvPnts::instance().GetPointCoords(u"7"_s), Optional(IsAt(5010.01, 1000)));

    // The journal has a PA line for TI0 as well as TI1, so the first shot is recorded as part of
    // the set although it was stored as an ordinary point before any averaging.
    const QString raw = QString::fromUtf8(projectFile(".raw"));
    EXPECT_TRUE(raw.contains(u"PA,PN7,TI0,MTTS"_s)) << raw.toStdString();
    EXPECT_TRUE(raw.contains(u"PA,PN7,TI1,MTTS"_s));

    restart();
    // The set is looked up only after the restart, so it is the one rebuilt on reopening. The cast
    // is to a reference, which throws on a wrong type instead of giving null.
    const CCoordAverager* set =
        dynamic_cast<CCoordAv_CollectionManager&>(PointAveragingBase::instance()).FindByName(u"7"_s);
    ASSERT_TRUE(set);
    ASSERT_EQ(set->GetObservationCount(), 2);
    EXPECT_NEAR(set->GetObservation(1)->position.north - set->GetObservation(0)->position.north, 0.02, 1e-6);
    EXPECT_THAT(CSvPnts::instance().GetPointCoords(u"7"_s), Optional(IsAt(5010.01, 1000)));

    // The point table, as another program reads it.
    const QByteArray table = runProgram(
        u"ogrinfo"_s, {u"-al"_s, u"-q"_s, u"-where"_s, u"NAME='7'"_s, projectFolder() + u"Job.dbf"_s});
    EXPECT_TRUE(table.contains("5010.01")) << table.toStdString();
}

// Point 7 shot at N 5010.000, 5010.020 and, a blunder, 5010.500: with the blunder left out the mean is
// (5010.000 + 5010.020) / 2 = 5010.010, stored. Reopened, the set still leaves the blunder out: the mean is
// still 5010.010, not (5010.000 + 5010.020 + 5010.500) / 3 = 5010.173, and agrees with the stored point; the
// averaging report lists the blunder under its unused observations.
TEST_F(ScreenPointAveraging, AnObservationLeftOutOfAStoredMeanStaysOutAfterAReopen)
{
    bootWithProject();
    ui.run([] { standOnPointOneAmong({}); });
    const Shot first{.horizontal = 0, .zenith = 90, .slope = 10, .targetHeight = 1.5};
    ui.run([first] { TraverseCtrl::instance().StoreShot(first, MeasureCode::Plain, u"7"_s); });
    ui.tap("Store");
    // Leaves the averaging screen open for point 7. The caller has to close it, with OK or Store
    // Average, before it can measure again.
    const auto remeasure = [&](double slope) {
        const Shot again{.horizontal = 0, .zenith = 90, .slope = slope, .targetHeight = 1.5};
        ui.run([again] { TraverseCtrl::instance().StoreShot(again, MeasureCode::Plain, u"7"_s); });
        ui.choose("Store as", "Average");
        ui.tap("Store");
        ui.expectTitle("* Point Averaging 7");
    };
    remeasure(10.02);
    // OK closes the screen without passing through Edit Point, yet the set keeps both
    // observations: the next shot joins them as the third, which gives the mean 5010.173.
    ui.tap("OK");
    remeasure(10.5);
    EXPECT_EQ(ui.value("Mean N"), "5010.173m");
    // Rows are labelled from 0, so "2" is the third observation, the blunder. Row "1" would leave
    // out the good second shot.
    ui.tap("2");
    EXPECT_EQ(ui.value("Mean N"), "5010.010m");
    ui.tap("Store Average");
    ui.expectTitle("Edit Point");
    ui.tap("Store");
    ASSERT_THAT(CSvPnts::instance().GetPointCoords(u"7"_s), Optional(IsAt(5010.01, 1000)));

    restart();
    const CCoordAverager* set =
        dynamic_cast<CCoordAv_CollectionManager&>(PointAveragingBase::instance()).FindByName(u"7"_s);
    ASSERT_TRUE(set);
    // The blunder has to come back as a member that is not in use. A count of 2 would mean it was
    // lost on reopening.
    ASSERT_EQ(set->GetObservationCount(), 3);
    EXPECT_TRUE(set->IsObservationUsed(0));
    EXPECT_TRUE(set->IsObservationUsed(1));
    EXPECT_FALSE(set->IsObservationUsed(2)) << "the blunder stays out";
    menu({"Survey Tools", "Average Points"});
    ui.type("Point", "7");
    ui.tap("OK");
    // There is no star, as the mean over the two observations in use equals the stored 5010.010.
    // Had the blunder counted again, the title would show one.
    ui.expectTitle("Point Averaging 7");
    EXPECT_EQ(ui.value("Mean N"), "5010.010m");
    ui.tap("Cancel");
    EXPECT_THAT(CSvPnts::instance().GetPointCoords(u"7"_s), Optional(IsAt(5010.01, 1000)));

    // The averaging report lists it too, last, as unused.
    ui.tap("Back");
    menu({"Import/Export", "Points and Reports", "Averaging Report"});
    ui.type("File name", "average");
    ui.tap("Save");
    ui.answer("average");
    // The blunder is 5010.010 - 5010.500 = -0.490 from the mean.
    const QByteArray report = TempHome::read(projectFolder() + u"average.html"_s);
    // The report is checked by order: observation 1 has to stand before this heading and the
    // blunder after it. The search for No. 2 therefore starts at the heading.
    const qsizetype unused = report.indexOf("Unused Observations");
    ASSERT_GE(unused, 0) << report.toStdString();
    EXPECT_GT(report.indexOf("-- No. 1 ("), 0);
    EXPECT_LT(report.indexOf("-- No. 1 ("), unused);
    const qsizetype blunder = report.indexOf("-- No. 2 (", unused);
    ASSERT_GT(blunder, unused) << report.toStdString();
    // Only the blunder's own line is cut out, so the same difference printed elsewhere in the
    // report cannot satisfy the check.
    EXPECT_TRUE(report.mid(blunder, report.indexOf('\n', blunder) - blunder).contains("dN -0.490"))
        << report.toStdString();
}

// Point 7 shot at N 5010.000 and 5010.020, then edited from the map: Edit Point's Average shows the set, and
// Store Average puts its mean, 5010.010, into the dialog. An observation's tick taken off and put back counts
// it again; nothing is stored until the dialog stores it.
TEST_F(ScreenPointAveraging, EditPointsAverageTakesTheMeanOfThePointsSet)
{
    bootWithProject();
    ui.run([] { standOnPointOneAmong({}); });
    // Leaves the store dialog open, since the first shot is stored as it is and the second is
    // averaged.
    const auto shoot = [&](double slope) {
        const Shot shot{.horizontal = 0, .zenith = 90, .slope = slope, .targetHeight = 1.5};
        ui.run([shot] { TraverseCtrl::instance().StoreShot(shot, MeasureCode::Plain, u"7"_s); });
    };
    shoot(10);
    ui.tap("Store");
    shoot(10.02);
    ui.choose("Store as", "Average");
    ui.tap("Store");
    ui.expectTitle("* Point Averaging 7");
    ui.tap("OK");
    // Taken after OK, which stores no mean, so Edit Point opens on a point that differs from its
    // set's mean and the title further down has its star.
    const std::optional<Pnt> before = CSvPnts::instance().GetPointCoords(u"7"_s);

    // The point is picked by tapping the map, so it has to be in view first.
    ui.run([] { CTYBaseMainFrame::instance().ZoomExtents(); });
    tapPointOnMap(u"7"_s);
    ui.tap("Edit");
    ui.expectTitle("Edit Point");
    ui.tap("Average");
    ui.expectTitle("* Point Averaging 7");
    CGridCtrl& grid = ui.grid();
    // Taps the tick itself, in column 0 of the second row, where other tests tap the row by its
    // label. The cell's place is worked out anew at each tap.
    const auto tapTick = [&] {
        ui.tap(*grid.viewport(), grid.visualRect(grid.model()->index(1, 0)).center());
    };
    tapTick();
    EXPECT_EQ(ui.value("Mean N"), "5010.000m") << "the second shot left out";
    tapTick();
    EXPECT_EQ(ui.value("Mean N"), "5010.010m");
    ui.tap("Store Average");
    ui.expectTitle("Edit Point");
    EXPECT_EQ(ui.value("Northing"), "5010.010m");
    // Store Average has only filled in the dialog's fields, so Cancel drops the mean and the point
    // must equal the copy taken earlier.
    ui.tap("Cancel");
    EXPECT_EQ(CSvPnts::instance().GetPointCoords(u"7"_s), before);
}

// In an East-North project the means, their spreads and the receiver's deviations go easting first. Point
// 104 measured twice: E 5115.419 and 5115.429, N 10013.368 and 10013.388, Z 103.194 and 103.186, so the mean
// is E 5115.424, N 10013.378, Z 103.190 and each axis spreads by half its difference, E 0.005, N 0.010,
// Z 0.004. The receiver gave 0.004 m east and 0.010 m north.
TEST_F(ScreenPointAveraging, AnEastNorthProjectShowsEastingsBeforeNorthings)
{
    bootWithProject();
    ui.run([] {
        // Set before the averaging screen is opened, so that the screen is built with easting
        // first.
        GetUtility().project.coordinateOrder = CoordinateOrder::EastNorth;
        ASSERT_TRUE(CSvPnts::instance().StorePoint(
            {.north = 10013.368, .east = 5115.419, .elev = 103.194, .name = u"104"_s}));
        const auto observation = [](double north, double east, double elev) {
            return AveragedObservation{
                .position = {.north = north, .east = east, .elev = elev, .name = u"104"_s},
                .method = ObservationMethod::Gnss,
                .quality = {.satellites = 12,
                            .pdop = 1.5,
                            .sigmaNorth = 0.010,
                            .sigmaEast = 0.004,
                            .sigmaHeight = 0.020}};
        };
        // Restoring fills the set directly, without shots or a receiver. The two positions differ,
        // so both are kept.
        PointAveragingBase::instance().RestoreObservation(u"104"_s,
                                                          observation(10013.368, 5115.419, 103.194));
        PointAveragingBase::instance().RestoreObservation(u"104"_s,
                                                          observation(10013.388, 5115.429, 103.186));
    });
    menu({"Survey Tools", "Average Points"});
    ui.type("Point", "104");
    ui.tap("OK");
    ui.expectTitle("* Point Averaging 104");
    ui.checkScreen();

    const QStringList texts = ui.texts();
    EXPECT_LT(texts.indexOf(u"Mean E"_s), texts.indexOf(u"Mean N"_s));
    EXPECT_LT(texts.indexOf(u"Mean N"_s), texts.indexOf(u"Mean Z"_s));
    // The list's headings come first, then the spreads beside the means.
    EXPECT_LT(texts.indexOf(u"SD E"_s), texts.indexOf(u"SD N"_s));
    // "SD E" and "SD N" each appear as a list heading and again as a label beside the means.
    // indexOf finds the heading and lastIndexOf the label, so both orders are checked.
    EXPECT_LT(texts.lastIndexOf(u"SD E"_s), texts.lastIndexOf(u"SD N"_s));
    EXPECT_EQ(ui.value("Mean E"), "5115.424m");
    EXPECT_EQ(ui.value("Mean N"), "10013.378m");
    EXPECT_EQ(ui.value("Mean Z"), "103.190m");
    // A value directly follows its label in the list of texts. The spreads are read this way from
    // the last "SD" label, as their labels are not unique.
    EXPECT_EQ(texts.at(texts.indexOf(u"Mean E"_s) + 1), "5115.424m");
    EXPECT_EQ(texts.at(texts.lastIndexOf(u"SD E"_s) + 1), "0.005m");
    EXPECT_EQ(texts.at(texts.lastIndexOf(u"SD N"_s) + 1), "0.010m");

    const CGridCtrl& grid = ui.grid();
    const auto heading = [&](int column) {
        return grid.model()->headerData(column, Qt::Horizontal).toString();
    };
    ASSERT_EQ(heading(8), "SD E");
    ASSERT_EQ(heading(9), "SD N");
    // The row shows the receiver's own deviations, not the spread of the set. East tells them
    // apart, 0.004 against 0.005, while north is 0.010 in both.
    EXPECT_EQ(grid.GetItemText(0, 8), "0.004m");
    EXPECT_EQ(grid.GetItemText(0, 9), "0.010m");
    ui.tap("Cancel");
}

namespace {

using PointAveragingWorkflow = AppTest;

} // namespace

// A shot corrected by offsets for the next point only, averaged into a point picked after the store dialog:
// it is journalled with its offsets once the average is stored, and the offsets are then used up.
TEST_F(PointAveragingWorkflow, OffsetShotAveragedIntoAPickedPointKeepsItsOffsets)
{
    bootWithProject();
    ui.run([] { standOnPointOneAmong({Pnt{.north = 5010, .east = 1000, .elev = 100, .name = u"7"_s}}); });
    COffsets& offsets = COffsets::instance();
    offsets.RunningState = static_cast<int>(OffsetState::NextOnly);
    offsets.UpDown = 1.0;

    // As the observation strip hands on a shot that the offsets corrected.
    const Shot toPrism{.horizontal = 0, .zenith = 90, .slope = 10.02, .targetHeight = 1.5};
    // The flag is up only while StoreShot runs and is cleared before the dialog is answered. The
    // offsets reach the journal only if they are taken over during that call, not looked up again
    // when the average is stored.
    ui.run([toPrism] {
        ShotOffsets& kept = TraverseCtrl::instance().GetTscStat().offsets;
        kept = {.shot = toPrism, .up = 1.0, .pendingForStore = true};
        // What the correction did to the shot does not matter here.
        (void)TraverseCtrl::instance().StoreShot(toPrism, MeasureCode::Plain, u"8"_s);
        kept.pendingForStore = false;
    });
    ui.choose("Store as", "Average");
    ui.tap("Store");
    // The shot was to be stored as 8, so choosing Average leaves open which point it belongs to,
    // and the dialog asks for it.
    ui.type("Point", "7");
    ui.tap("OK");
    ui.expectTitle("* Point Averaging 7");
    ui.tap("Store Average");
    ui.expectTitle("Edit Point");
    ui.tap("Store");

    const QString raw = QString::fromUtf8(projectFile(".raw"));
    EXPECT_TRUE(raw.contains(u"PA,PN7,"_s)) << raw.toStdString();
    EXPECT_TRUE(raw.contains(u"OF,VD1.0000,--Elevation Offset"_s)) << raw.toStdString();
    // NextOnly falls back to Off once the average is stored. If it stayed on, the following shot
    // would be corrected as well.
    EXPECT_EQ(offsets.RunningState, static_cast<int>(OffsetState::Off)) << "the offsets were for one point";
}

// A shot stored as an average under a name of its own proposes the stored point nearest to it in plan:
// 5010.02 lies 0.02 m from point 7 and 0.48 m from point 9, stored before it.
TEST_F(PointAveragingWorkflow, APickedAverageProposesTheNearestStoredPoint)
{
    bootWithProject();
    ui.run([] {
        standOnPointOneAmong({Pnt{.north = 5010.5, .east = 1000, .elev = 100, .name = u"9"_s},
                              Pnt{.north = 5010, .east = 1000, .elev = 100, .name = u"7"_s}});
    });
    const Shot shot{.horizontal = 0, .zenith = 90, .slope = 10.02, .targetHeight = 1.5};
    ui.run([shot] { (void)TraverseCtrl::instance().StoreShot(shot, MeasureCode::Plain, u"8"_s); });
    ui.choose("Store as", "Average");
    ui.tap("Store");
    // Point 9 comes first in storage order, so a search that stopped at the first point close by
    // would propose it.
    EXPECT_EQ(ui.value("Point"), "7");
    ui.tap("OK");
    ui.expectTitle("* Point Averaging 7");
}

// Shots with distance offsets and with a distance keyed in are averaged into the point they measured again,
// as plain shots are: 10.02 m beside the stored 10 m gives 5010.01.
TEST_F(PointAveragingWorkflow, DistanceOffsetAndManualDistanceShotsAreAveragedToo)
{
    bootWithProject();
    ui.run([] {
        standOnPointOneAmong({Pnt{.north = 5010, .east = 1000, .elev = 100, .name = u"7"_s},
                              Pnt{.north = 5010, .east = 1000, .elev = 100, .name = u"8"_s}});
    });
    // Both points are put in as coordinates and never shot. The stored position itself serves as
    // the set's first observation, which is why one shot gives (5010 + 5010.02) / 2 = 5010.01.
    const struct {
        MeasureCode code;
        QString name;
    } cases[] = {{MeasureCode::DistanceOffset, u"7"_s}, {MeasureCode::ManualDistance, u"8"_s}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const Shot again{.horizontal = 0, .zenith = 90, .slope = 10.02, .targetHeight = 1.5};
        ui.run([&] { (void)TraverseCtrl::instance().StoreShot(again, c.code, c.name); });
        ui.tap("Store");
        // These shots are given the taken name and stored directly. The question about the
        // existing point then offers the averaging, in place of the "Store as" choice.
        ui.answer("already exists", u"Average "_s + c.name);
        ui.expectTitle(u"* Point Averaging "_s + c.name);
        ui.tap("Store Average");
        ui.expectTitle("Edit Point");
        ui.tap("Store");
        EXPECT_THAT(CSvPnts::instance().GetPointCoords(c.name), Optional(IsAt(5010.01, 1000)));
        // The shot is TI1, since the stored point takes the first place in the set.
        EXPECT_TRUE(QString::fromUtf8(projectFile(".raw")).contains(u"PA,PN%1,TI1,MTTS"_s.arg(c.name)));
    }
}

namespace {

using SelectedPointsAveraging = AppTest;

} // namespace

TEST_F(SelectedPointsAveraging, PlainMeanOfTheSelectedPointsIsStoredUnderTheNextIdAndJournalled)
{
    bootWithProject();
    ui.run([] {
        CSvPnts& points = CSvPnts::instance();
        ASSERT_TRUE(points.StorePoint({.north = 100, .east = 200, .elev = 10, .name = u"A"_s}));
        ASSERT_TRUE(points.StorePoint({.north = 102, .east = 204, .name = u"B"_s}));
        TraverseCtrl::instance().SetNextPointId(u"50"_s);
    });
    // Filled by the callback when the mean is stored, so it has to outlive the ui.run call that
    // opens the screen. If the callback is never called it stays empty and the check below fails.
    std::optional<Pnt> handed;
    ui.run([&] {
        PointAveragingBase::instance().averagePoints({u"A"_s, u"B"_s}, [&](Pnt& mean) {
            handed = mean;
            return CSvPnts::instance().StorePoint(mean);
        });
    });
    ui.expectTitle("Point Averaging");
    EXPECT_FALSE(ui.shows("Weighted by precision"));
    ui.tap("Store Mean");
    ASSERT_TRUE(handed);
    EXPECT_EQ(handed->name, "50");
    // (100 + 102) / 2 = 101 and (200 + 204) / 2 = 202. Elevation comes from A alone; counting B as
    // 0 would give 5.
    EXPECT_THAT(*handed, IsAt(101, 202));
    EXPECT_EQ(handed->elev, 10) << "a point without elevation does not pull the mean down";
    EXPECT_TRUE(projectFile(".raw").contains("Coordinate Averaging"));
}

namespace {

using StoringAnAverage = AppTest;

} // namespace

TEST_F(StoringAnAverage, AveragedPointLosesTheGeodeticPositionOfItsFirstObservation)
{
    bootWithProject();
    ui.run([] {
        ASSERT_TRUE(
            CSvPnts::instance().StorePoint({.north = 300, .east = 400, .elev = 20, .name = u"G"_s},
                                           {.geodetic = PointGeodetic{.latitude = 47.5, .longitude = 8.5}}));
    });
    // Makes sure the position was there to begin with, otherwise its absence at the end would
    // prove nothing.
    ASSERT_TRUE(CSvPnts::instance().GetPoint(u"G"_s)->HasGeodetic());
    CCoordAverager set(u"G"_s);
    // Neither observation has a geodetic position, so there is no mean to give the point. Keeping
    // the old one would pair latitude and longitude of N 300 with a grid position of N 300.02.
    set.FindOrAddObservation({.position = {.north = 300, .east = 400, .elev = 20}});
    set.FindOrAddObservation({.position = {.north = 300.04, .east = 400, .elev = 20}});
    // An optional, so that a call which has not returned by the time of the check fails just as
    // one that returned false.
    std::optional<bool> stored;
    ui.run([&] { stored = CCoordAv_CollectionManager::StoreAveragedPoint(set, false); });
    ui.expectTitle("Edit Point");
    ui.tap("Store");
    ASSERT_THAT(stored, Optional(true));
    EXPECT_THAT(CSvPnts::instance().GetPointCoords(u"G"_s), Optional(IsAt(300.02, 400)));
    EXPECT_FALSE(CSvPnts::instance().GetPoint(u"G"_s)->HasGeodetic());

    restart();
    EXPECT_FALSE(CSvPnts::instance().GetPoint(u"G"_s)->HasGeodetic()) << "the record was written without it";
}

TEST_F(StoringAnAverage, AveragedGnssPointKeepsTheMeanOfItsMeasuredPositions)
{
    bootWithProject();
    const PointGeodetic first{.latitude = 47.5, .longitude = 8.5, .height = 500.000};
    ui.run([&] {
        ASSERT_TRUE(CSvPnts::instance().StorePoint({.north = 300, .east = 400, .elev = 20, .name = u"G"_s},
                                                   {.geodetic = first}));
    });
    CCoordAverager set(u"G"_s);
    // The first observation repeats the stored position exactly. The mean differs from it by
    // 0.0000001 degrees, far above the tolerance, so a point that merely kept its old position
    // would fail.
    set.FindOrAddObservation({.position = {.north = 300, .east = 400, .elev = 20},
                              .method = ObservationMethod::Gnss,
                              .geodetic = first});
    set.FindOrAddObservation(
        {.position = {.north = 300.022, .east = 399.992, .elev = 20.030},
         .method = ObservationMethod::Gnss,
         .geodetic = PointGeodetic{.latitude = 47.5000002, .longitude = 8.4999999, .height = 500.030}});
    std::optional<bool> stored;
    ui.run([&] { stored = CCoordAv_CollectionManager::StoreAveragedPoint(set, false); });
    ui.expectTitle("Edit Point");
    ui.tap("Store");
    ASSERT_THAT(stored, Optional(true));
    EXPECT_THAT(CSvPnts::instance().GetPointCoords(u"G"_s), Optional(IsAt(300.011, 399.996)));
    // Looks the point up at each call, so the second check reads what reopening loaded. The ASSERT
    // leaves the lambda before a null pointer could be used.
    const auto isTheMean = [] {
        const CgPoint* point = CSvPnts::instance().GetPoint(u"G"_s);
        ASSERT_TRUE(point && point->HasGeodetic()) << "it still serves as GNSS control";
        EXPECT_NEAR(point->geodetic->latitude, 47.5000001, 1e-10);
        EXPECT_NEAR(point->geodetic->longitude, 8.49999995, 1e-10);
        EXPECT_NEAR(point->geodetic->height, 500.015, 1e-6);
    };
    isTheMean();
    restart();
    isTheMean();
}
