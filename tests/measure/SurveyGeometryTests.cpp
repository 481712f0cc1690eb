#include "measure/multiset/MultiSetTarget.h"
#include "measure/refline/ReferenceLineGeometry.h"
#include "measure/trilateration/TrilaterationPoint.h"
#include "platform/geometry/Angles.h"
#include "platform/geometry/Cogo.h"
#include "platform/geometry/Shot.h"
#include "support/Near.h"

#include <gtest/gtest.h>

using testing::Optional;

// Readings 359.9990 / 89.9990 in face one and 179.9995 / 270.0030 in face two: the second is 359.9995 /
// 89.9970 in face one; means 359.99925 / 89.9980, deviations 0.00025 / 0.0010 (divided by n). The first
// reading's residuals, reading minus mean: -0.00025, +0.0010 and 50.002 - 50.003 = -0.001.
TEST(MultiSet, BothFacesReduceToOneContinuousMean)
{
    MultiSetTarget target;
    target.addObservation({359.9990, 89.9990, 50.002, 1.8});
    target.addObservation({179.9995, 270.0030, 50.004, 1.8});
    target.reduce();
    EXPECT_NEAR(target.mean.horizontal, 359.99925, 1e-9);
    EXPECT_NEAR(target.mean.zenith, 89.9980, 1e-9);
    EXPECT_NEAR(target.mean.slope, 50.003, 1e-9);
    EXPECT_NEAR(target.sigma.horizontal, 0.00025, 1e-9);
    EXPECT_NEAR(target.sigma.zenith, 0.0010, 1e-9);
    EXPECT_NEAR(target.sigma.slope, 0.001, 1e-9);
    EXPECT_EQ(target.faceCount, (std::array<int, 2>{1, 1}));

    const Shot asRead = MultiSetTarget::toFaceReading(target.observations[1]);
    EXPECT_NEAR(asRead.horizontal, 179.9995, 1e-9) << "the journal holds the reading as measured";
    EXPECT_NEAR(asRead.zenith, 270.0030, 1e-9);
    const Shot residual = multiSetResidual(target.mean, target.observations[0].shot);
    EXPECT_NEAR(residual.horizontal, -0.00025, 1e-9);
    EXPECT_NEAR(residual.zenith, 0.0010, 1e-9);
    EXPECT_NEAR(residual.slope, -0.001, 1e-9) << "reading minus mean, as the angles";

    MultiSetTarget acrossNorth;
    acrossNorth.addObservation({0.0005, 90, kUndefined, 0});
    acrossNorth.addObservation({359.9995, 90, kUndefined, 0});
    acrossNorth.reduce();
    EXPECT_NEAR(acrossNorth.observations[1].shot.horizontal, -0.0005, 1e-12);
    EXPECT_NEAR(acrossNorth.mean.horizontal, 0.0, 1e-12);
    EXPECT_FALSE(defined(acrossNorth.mean.slope));
}

TEST(MultiSet, ObservationsOutOfUseLeaveTheMeanAndTheFaceToTurnTo)
{
    MultiSetTarget target;
    target.addObservation({10, 180.0, 20, 0});
    EXPECT_EQ(target.observations[0].face, 1) << "a zenith of 180 is face two";
    target.setUse(0, false);
    target.reduce();
    EXPECT_FALSE(defined(target.mean.horizontal));
    EXPECT_EQ(target.faceCount, (std::array<int, 2>{0, 0}));
    EXPECT_FALSE(target.nextTurn());
    target.setUse(0, true);
    target.reduce();
    EXPECT_NEAR(target.mean.horizontal, 190, 1e-12);
    EXPECT_EQ(target.sigma.horizontal, 0.0);

    MultiSetTarget turning;
    turning.addObservation({30, 80, 20, 0});
    EXPECT_THAT(turning.nextTurn(), Optional(testing::Field(&Shot::zenith, 280))) << "face two is due";
    turning.addObservation({210, 280, 20, 0});
    EXPECT_THAT(turning.nextTurn(), Optional(testing::Field(&Shot::zenith, 80)));
}

// Bearing 90, offsets 10 and 10 round a 30 m spacing; the start is shot level at 0 / 30 m and the end at
// 90 / 40 m. The triangle 30-40-50 puts the station 30 m from the start at 53.13 degrees from the line:
// on its right E 5018, N 4976; with the end at 270, on its left E 5018, N 5024.
TEST(ReferenceLine, StationStandsOnTheSideItsShotsShow)
{
    ReferenceLineInput input{
        .bearing = 90, .startOffset = 10, .markSpacing = 30, .endOffset = 10, .instrumentHeight = 1.5};
    const auto design = computeReferenceLine(input);
    ASSERT_TRUE(design);
    EXPECT_FALSE(design->stationMode);
    EXPECT_THAT(design->mark1, IsAt(5000, 5010));
    EXPECT_THAT(design->mark2, IsAt(5000, 5040));
    EXPECT_THAT(design->end, IsAt(5000, 5050));

    input.startShot = Shot{0, 90, 30, 1.8};
    input.endShot = Shot{90, 90, 40, 1.8};
    const auto right = computeReferenceLine(input);
    ASSERT_TRUE(right && right->stationMode);
    EXPECT_THAT(right->station, IsAt(4976, 5018));
    EXPECT_NEAR(right->station.elev, 100.3, 1e-9) << "the start mark stands 0.3 below the station";
    EXPECT_NEAR(right->misclosure, 0.0, 1e-9);
    EXPECT_NEAR(right->backsightAzimuth, azm(right->station, right->start), 1e-12);

    // Measuring the end again from the set-up station lands on it.
    const StationSetup setup{.occupied = right->station,
                             .instrumentHeight = 1.5,
                             .backsightAzimuth = right->backsightAzimuth,
                             .backsightCircle = right->backsightShot.horizontal};
    const Pnt end = calc_pt(*input.endShot, setup);
    EXPECT_THAT(end, IsAt(5000, 5050));
    EXPECT_NEAR(end.elev, right->end.elev, 1e-9);

    input.endShot = Shot{270, 90, 40, 1.8};
    const auto left = computeReferenceLine(input);
    ASSERT_TRUE(left);
    EXPECT_THAT(left->station, IsAt(5024, 5018));

    input.startShot = Shot{180, 270, 30, 1.8}; // the same start in face two
    EXPECT_THAT(computeReferenceLine(input)->station, IsAt(5024, 5018));

    input.startOffset = 0;
    EXPECT_FALSE(computeReferenceLine(input)) << "a zero length gives no line";
}

// Known points E 0, N 0 and E 100, N 0; distances 60 and 80 meet 36 m along and 48 m off the line.
TEST(Trilateration, TwoDistancesPlaceThePointOnTheChosenSide)
{
    const Pnt first{.north = 0, .east = 0, .elev = 12.5};
    const Pnt second{.north = 0, .east = 100, .elev = 20};
    TrilaterationPoint entry{.firstDistance = 60, .secondDistance = 80};
    EXPECT_THAT(entry.solve(first, second), Optional(IsAt(-48, 36)));
    EXPECT_EQ(entry.solve(first, second)->elev, 12.5);
    entry.side = TrilaterationPoint::Side::Left;
    EXPECT_THAT(entry.solve(first, second), Optional(IsAt(48, 36)));

    EXPECT_FALSE((TrilaterationPoint{.firstDistance = 30, .secondDistance = 40}.solve(first, second)));
    EXPECT_FALSE((TrilaterationPoint{.firstDistance = 60}.solve(first, second)));
    EXPECT_FALSE(entry.solve(first, first));
}
