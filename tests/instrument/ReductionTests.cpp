/*
 * Checks how a measured shot becomes a coordinate and which heights, offsets and setup data enter
 * into it. The job starts with station 1 at N 5000 E 2000 Z 100 and an instrument height of 1.5,
 * and the expected coordinates count from there until a test stores another point. The tests
 * change job, project and profile directly and then ask the driver, so they also show that it goes
 * by their present state. The last test covers simulated staking readings, with fixed draws in
 * place of random ones.
 */
#include "DriverTest.h"

#include "instrument/ts/TsMeasurer.h"

namespace {

class Reduction : public DriverTest {
protected:
    void expectPoint(const Shot& shot, Coord3 expected)
    {
        const auto point = driver.ReduceShot(shot, false, &job.setup);
        // An ASSERT in a helper ends the helper alone: the empty optional is not read, but the
        // calling test goes on with its next line.
        ASSERT_TRUE(point);
        EXPECT_NEAR(point->north, expected.north, 0.0005);
        EXPECT_NEAR(point->east, expected.east, 0.0005);
        EXPECT_NEAR(point->elev, expected.elev, 0.0005);
    }
};

TEST_F(Reduction, CurvatureScaleAndFaceTwo)
{
    utility.project.curvatureRefraction = true;
    // Uncorrected, 1000 at zenith 80° is 984.808 out and 173.648 up. The correction takes 0.025
    // off the distance and adds 0.066 to the height. The next line is the same sight in face two:
    // 90 + 180 and 360 - 80.
    expectPoint({90, 80, 1000, 1.5}, {5000, 2984.783, 273.714});
    expectPoint({270, 280, 1000, 1.5}, {5000, 2984.783, 273.714});
    utility.project.scaleFactor = 0.9996;
    // The scale shortens the distance alone, 100 to 99.96. The height is 100 + 1.5 - 2 = 99.5, and
    // the curvature correction, still on, adds 0.0007.
    expectPoint({0, 90, 100, 2}, {5099.96, 2000, 99.5007});
}

TEST_F(Reduction, OrientationFollowsTheBacksightPointHoweverDirectionsAreCounted)
{
    job.StorePoint({5000, 2100, 100, u"2"_s}, {});
    job.setup.SetBacksightPoint(u"2"_s);
    // Zenith 270 marks a face-two reading, so 190 stands for 10. Point 2 lies due east at azimuth
    // 90, which makes the orientation 90 - 10 = 80 and the shot at 100 point to 180, south.
    job.setup.backsightShot = {190, 270};
    expectPoint({100, 90, 10, 1.5}, {4990, 2000, 100});
    utility.project.direction = DirectionFormat::SouthAzimuth;
    expectPoint({100, 90, 10, 1.5}, {4990, 2000, 100});
    // Counting from south changes the azimuth reported, 90 + 180 = 270, but not the coordinates
    // above.
    EXPECT_EQ(job.setup.currentBacksightAzimuth(), 270);
}

TEST_F(Reduction, WhatIsMissingGivesNoCoordinate)
{
    // No slope was given, so there is nothing to reduce.
    EXPECT_EQ(driver.ReduceShot({0, 90}), std::nullopt);
    job.StorePoint({5000, 2000, kUndefined, u"1"_s}, {});
    // A station without elevation still gives north and east. EXPECT_NEAR can compare the third
    // value because kUndefined is an ordinary number; a NaN would fail here.
    expectPoint({0, 90, 10, 1.8}, {5010, 2000, kUndefined});
    EXPECT_EQ(driver.GetLastReducedPoint(), std::nullopt);

    job.setup.backsightSet = false;
    EXPECT_EQ(driver.ReduceShot({0, 90, 10}, false, &job.setup), std::nullopt);
    // The backsight is put back so that the missing station point alone decides the last check.
    job.setup.backsightSet = true;
    job.stored.clear();
    EXPECT_FALSE(driver.IsStationSetUp()) << "the station was deleted";
}

// A shot 10 north of station 1 (N 5000 E 2000 Z 100, height 1.5, prism 1.5) is at N 5010 Z 100. After a
// new setup on point 7 it is a position of the setup before, and no longer the instrument's.
TEST_F(Reduction, TheLastPointBelongsToTheSetupItWasReducedWith)
{
    ASSERT_TRUE(driver.ReduceShot({0, 90, 10, 1.5}));
    ASSERT_TRUE(driver.GetLastReducedPoint());
    EXPECT_TRUE(driver.GetLastReducedPoint()->CompareCoords({5010, 2000, 100}, 0.0005));
    job.StorePoint({8000, 9000, 50, u"7"_s}, {});
    job.setup.SetOccupiedPoint(u"7"_s);
    // Changing the job's setup is enough; the driver is not told to forget the point.
    EXPECT_EQ(driver.GetLastReducedPoint(), std::nullopt);
    ASSERT_TRUE(driver.ReduceShot({0, 90, 10, 1.5}));
    ASSERT_TRUE(driver.GetLastReducedPoint());
    EXPECT_TRUE(driver.GetLastReducedPoint()->CompareCoords({8010, 9000, 50}, 0.0005));
    // Turned again on the same station: the orientation changed, and so did every position.
    job.setup.backsightShot = {90, 90};
    EXPECT_EQ(driver.GetLastReducedPoint(), std::nullopt);
}

TEST_F(Reduction, TheDemoTakesTypedShotsInTheProjectUnitWithoutAPrismOffset)
{
    app.settings.instrumentType = InstrumentType::TotalStationDemo;
    utility.project.length = UnitLength::Foot;
    ASSERT_TRUE(driver.SelectModel(TsModel::Manual));
    ASSERT_TRUE(driver.Connect() && driver.CheckLink());
    driver.SetPrismOffset(-0.03, TargetSide::Foresight);
    // 0.3048 m is 1 foot. Heights are set in metres, while the shot carries them in the project
    // unit, hence the 1 expected below.
    driver.SetTargetHeight(0.3048, TargetSource::Temporary);
    driver.SetTargetSource(TargetSource::Temporary);

    screens.typedShot = {kHz, kZenith, kSlope};
    expectTheShot(driver.Measure());
    EXPECT_DOUBLE_EQ(driver.Measure()->targetHeight, 1);

    // A typed distance of zero still serves for angles, but a distance measurement fails with a
    // status of its own.
    screens.typedShot->slope = 0;
    EXPECT_TRUE(driver.Measure(MeasureKind::Angles));
    EXPECT_EQ(driver.Measure(), std::nullopt);
    EXPECT_EQ(driver.GetLastStatus().status, TsStatus::ZeroDistance);
    // Nothing typed counts as a cancelled entry: no shot, and no error text either.
    screens.typedShot.reset();
    EXPECT_EQ(driver.Measure(), std::nullopt);
    EXPECT_EQ(driver.GetOperationErrorText().has_value(), false);

    driver.SyncCurrentProfile();
    EXPECT_EQ(driver.profiles().choices(InstrumentType::TotalStation).size(), 1U)
        << "the real profile is still one";
}

// A located target's height is the locator's height of the chosen letter, whichever target it stands for.
TEST_F(Reduction, AutoLocationTakesTheLocatorHeightForEveryTargetButTheInstrument)
{
    app.settings.instrumentType = InstrumentType::Disto;
    ASSERT_TRUE(driver.SelectModel(TsModel::Disto3D));
    ASSERT_TRUE(driver.IsAutoLocationOn());
    CTH_Data& locator = driver.GetCurrentProfile().locator;
    // Height 2 is stored but not chosen: under mode 0 the targets read 0, not 0.75.
    locator.SetHeight(2, 0.75);
    locator.SetMode(0);
    const TargetSource targets[] = {TargetSource::Foresight, TargetSource::Backsight,
                                    TargetSource::Temporary};
    for (const TargetSource source : targets)
        EXPECT_EQ(driver.GetTargetHeight(source), 0);
    EXPECT_EQ(driver.GetTargetHeight(TargetSource::InstrumentHeight), 1.5);

    locator.SetMode(2);
    // Setting the backsight's height writes into the locator's chosen height 2, so the other
    // targets change with it.
    driver.SetTargetHeight(0.5, TargetSource::Backsight);
    EXPECT_EQ(locator.GetHeight(2), 0.5);
    for (const TargetSource source : targets)
        EXPECT_EQ(driver.GetTargetHeight(source), 0.5);
    EXPECT_EQ(driver.GetTargetHeight(TargetSource::InstrumentHeight), 1.5);
}

// Aimed at 359.99°, 88°, 50 m with a stake tolerance of 0.05: t = 0.06, and draws of 0, 1 and 0.5 give errors
// of -0.06, 1.2 * 0.06 - 0.06 = 0.012 and -0.024. They turn the angles by atan2(-0.06, 50) = -0.0687549024°
// and atan2(0.012, 50) = 0.0137509868°, and lengthen the distance to 49.976.
TEST(DemoStaking, AReadingNearTheDesignPointIsWithinTheSpreadOfTheTolerance)
{
    // The draws serve horizontal, zenith and slope in that order. A draw d gives 1.2 * 0.06 * d -
    // 0.06, so 0.5 gives 0.036 - 0.06 = -0.024.
    const Shot near = nearStakeShot({359.99, 88, 50}, 0.05, {0, 1, 0.5});
    EXPECT_NEAR(near.horizontal, 359.9212450976, 1e-9);
    EXPECT_NEAR(near.zenith, 88.0137509868, 1e-9);
    EXPECT_NEAR(near.slope, 49.976, 1e-12);
}

} // namespace
