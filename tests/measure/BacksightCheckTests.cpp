/*
 * Checks the comparison of a backsight with the stored coordinates, the averaging of heights
 * measured both ways along a traverse leg, and the length of the orientation line drawn on the
 * map. Leg builds matching shots from height differences; ComputeBacksightChecks fills in a setup
 * record from them, and the tests read the misclosures and the averaged shot from that record.
 */
#include "measure/setup/BacksightChecks.h"
#include "measure/setup/OrientationLine.h"
#include "platform/geometry/Angles.h"
#include "services/TscStat.h"
#include "support/Testing.h"

#include <cmath>

namespace {

// Half a millimetre, so values within it agree to the millimetre.
constexpr double kMm = 0.0005;

/// A level traverse leg 100 m north, from A at Z 100 to B stored at Z 101.000. The instrument stood 1.5 above
/// each station and sighted a prism 1.8 high.
struct Leg {
    Pnt station{.north = 2000, .east = 1000, .elev = 100, .name = u"A"_s};
    Pnt foresight{.north = 2100, .east = 1000, .elev = 101, .name = u"B"_s};
    TraverseState traverse;

    Leg()
    {
        traverse.station = station;
        traverse.foresight = foresight;
        traverse.instrumentHeight = 1.5;
        // The vertical part runs from instrument to prism: 1.0 + 1.8 - 1.5 = 1.3, and back again
        // 100 + 1.5 + 1.3 - 1.8 = 101.
        traverse.foresightShot = sight(0, 100, 1.0 + 1.8 - 1.5, 1.8);
    }

    static Shot sight(double circle, double horizontal, double vertical, double targetHeight)
    {
        // With this argument order a level sight gives 90 degrees, an upward one less and a
        // downward one more.
        return {.horizontal = circle,
                .zenith = toDegrees(std::atan2(horizontal, vertical)),
                .slope = std::hypot(horizontal, vertical),
                .targetHeight = targetHeight};
    }

    /// Back from B to A, seeing A `heightDifference` below or above.
    structSetupRec backsight(double heightDifference, double scale = 1) const
    {
        structSetupRec record;
        record.setup.instrumentHeight = 1.5;
        // Dividing by the scale gives the distance on the ground, which the computation has to
        // reduce to 100 on the grid. At 0.9996 the shot is about 100.040 long.
        record.setup.backsightShot = sight(180, 100 / scale, heightDifference - 1.5 + 1.8, 1.8);
        // The roles are swapped against the foresight: B is now occupied and A is the backsight.
        ComputeBacksightChecks(record, foresight, station, traverse, scale);
        return record;
    }
};

} // namespace

TEST(BacksightChecks, BackToThePreviousStationAveragesTheTwoHeightings)
{
    const Leg leg;
    // Forward the leg rises 1.000, backward it falls 1.020, so the mean rise is 1.010. A comes out
    // at 101 - 1.020 = 99.980, which is 0.020 too low.
    const structSetupRec record = leg.backsight(-1.020);

    EXPECT_NEAR(record.inverseDistance, 100, kMm);
    EXPECT_NEAR(record.distanceMisclosure, 0, kMm);
    EXPECT_NEAR(record.heightDifference, -1.020, kMm);
    EXPECT_NEAR(record.measuredBacksightElev, 99.980, kMm);
    EXPECT_NEAR(record.elevationMisclosure, -0.020, kMm);

    ASSERT_TRUE(record.reciprocalValid);
    const Shot& mean = record.reciprocalShot;
    EXPECT_EQ(mean.horizontal, leg.traverse.foresightShot.horizontal);
    EXPECT_EQ(mean.targetHeight, 1.8);
    // From A: 100 + 1.5 + V - 1.8 must give the mean height of B, 101.010.
    EXPECT_NEAR(100 + 1.5 + vdist(mean) - 1.8, 101.010, 1e-9);
    EXPECT_NEAR(hdist(mean), 100, 1e-9);
}

TEST(BacksightChecks, PerfectBacksightChecksToZeroOnAScaledGrid)
{
    const Leg leg;
    const structSetupRec record = leg.backsight(-1.0, 0.9996);
    EXPECT_NEAR(record.distanceMisclosure, 0, 1e-9);
    EXPECT_NEAR(record.elevationMisclosure, 0, 1e-9);
}

TEST(BacksightChecks, WhatCannotBeCheckedStaysUndefined)
{
    struct Case {
        const char* what;
        std::function<void(Leg&, structSetupRec&)> change;
        bool distance;
        bool elevation;
        bool reciprocal;
    };
    // The flags stand for distance, elevation and reciprocal. The last two cases change only a
    // name and leave the coordinates alone, so the leg is recognised by its point names.
    const Case cases[] = {
        {"angles only: the height comes from the zenith angle",
         [](Leg&, structSetupRec& r) { r.setup.backsightShot.slope = kUndefined; }, false, true, true},
        {"the backsight has no elevation", [](Leg& l, structSetupRec&) { l.station.elev = kUndefined; }, true,
         false, false},
        {"the station has no elevation", [](Leg& l, structSetupRec&) { l.foresight.elev = kUndefined; }, true,
         false, false},
        {"the backsight is not the previous station",
         [](Leg& l, structSetupRec&) { l.traverse.station.name = u"C"_s; }, true, true, false},
        {"the station is not the last foresight",
         [](Leg& l, structSetupRec&) { l.traverse.foresight.name = u"C"_s; }, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Leg leg;
        structSetupRec record = leg.backsight(-1.0);
        record = {};
        record.setup.instrumentHeight = 1.5;
        record.setup.backsightShot = Leg::sight(180, 100, -1.0 - 1.5 + 1.8, 1.8);
        // The change has to come before the computation, which derives the results from these
        // inputs.
        c.change(leg, record);
        ComputeBacksightChecks(record, leg.foresight, leg.station, leg.traverse, 1);
        EXPECT_EQ(defined(record.inverseDistance), c.distance);
        EXPECT_EQ(defined(record.distanceMisclosure), c.distance);
        EXPECT_EQ(defined(record.elevationMisclosure), c.elevation);
        if (c.elevation) {
            EXPECT_NEAR(record.elevationMisclosure, 0, kMm);
        }
        EXPECT_EQ(record.reciprocalValid, c.reciprocal);
    }

    // Without a backsight point there is nothing to compare heights with.
    structSetupRec byAzimuth;
    ComputeBacksightChecks(byAzimuth, Leg{}.foresight, std::nullopt, Leg{}.traverse, 1);
    EXPECT_FALSE(defined(byAzimuth.heightDifference));
    EXPECT_FALSE(byAzimuth.reciprocalValid);
}

TEST(BacksightChecks, ForesightLookingDownGivesAZenithAboveNinety)
{
    Leg leg;
    leg.foresight.elev = 99;
    leg.traverse.foresightShot = Leg::sight(0, 100, -1.0 + 1.8 - 1.5, 1.8);
    const structSetupRec record = leg.backsight(+1.0);
    ASSERT_TRUE(record.reciprocalValid);
    EXPECT_GT(record.reciprocalShot.zenith, 90);
    EXPECT_NEAR(100 + 1.5 + vdist(record.reciprocalShot) - 1.8, 99, 1e-9);

    // The foresight shot keeps its downward zenith from above while both stations now lie at 100.
    // An exact 90 therefore needs the forward height from the stored elevations; the shot's -0.7
    // would tilt the mean.
    leg.traverse.instrumentHeight = 1.8;
    leg.traverse.foresightShot.targetHeight = 1.8;
    leg.foresight.elev = 100;
    structSetupRec level;
    level.setup.instrumentHeight = 1.8;
    level.setup.backsightShot = Leg::sight(180, 100, 0, 1.8);
    ComputeBacksightChecks(level, leg.foresight, leg.station, leg.traverse, 1);
    EXPECT_EQ(level.reciprocalShot.zenith, 90);
}

TEST(OrientationLine, ReachesTheBorderOfTheMapContentsButNeverFallsShortOf20)
{
    // The station is given north first, the box east first. From N 50, E 30 the border is 200 - 50
    // = 150 to the north and 100 - 30 = 70 to the east; at 45 degrees the east side is met first,
    // after 70 * sqrt(2).
    const PlanBox box{.minEast = 0, .minNorth = 0, .maxEast = 100, .maxNorth = 200};
    struct Case {
        double azimuth;
        double length;
    };
    for (const Case c : {Case{0, 150}, Case{90, 70}, Case{180, 50}, Case{270, 30},
                         Case{45, 70 * std::sqrt(2.0)}, Case{225, 30 * std::sqrt(2.0)}}) {
        SCOPED_TRACE(c.azimuth);
        EXPECT_NEAR(orientationLineLength({50, 30}, c.azimuth, box, 20), c.length, 1e-9);
    }
    EXPECT_EQ(orientationLineLength({195, 95}, 0, box, 20), 20) << "5 m to the border is drawn as 20";
    EXPECT_EQ(orientationLineLength({500, 50}, 0, box, 20), 20) << "a station outside the contents";
    // Going east from here the border is 50 away, so 20 shows that the start point was not taken
    // as inside.
    EXPECT_EQ(orientationLineLength({0, 50}, 90, box, 20), 20) << "on the border is not inside";
    EXPECT_EQ(orientationLineLength({50, 50}, 0, std::nullopt, 20), 20);
}
