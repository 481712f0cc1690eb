#include "gnss/data/G2DataPosition.h"
#include "support/Testing.h"

namespace {

/// An epoch at the ground mark below the antenna, the pole of `pole` metres taken off vertically.
G2DataPosition epoch(double latitude, double longitude, double height, double pole, double tiltX,
                     double tiltY, double heading)
{
    G2DataPosition position;
    position.geodetic.latitude = latitude;
    position.geodetic.longitude = longitude;
    position.geodetic.height = height;
    position.antennaHeightApplied = pole;
    position.tilt.tiltX = tiltX;
    position.tilt.tiltY = tiltY;
    position.tilt.heading = heading;
    position.tilt.tiltValid = true;
    position.tilt.headingValid = true;
    return position;
}

} // namespace

// Worked out on WGS84 by hand and with a separate script: the antenna at the ground mark plus the pole, then
// down the leaning pole along the horizon's axes there, converted back through earth-centred coordinates.
TEST(PoleTip, AnEpochMovesFromBelowTheAntennaToTheTipOfTheLeaningPole)
{
    struct Case {
        double latitude, longitude, height, pole, tiltX, tiltY, heading;
        double direction, tipLatitude, tipLongitude, tipHeight;
    };
    const Case cases[] = {
        // Leaning 30 degrees west on the equator: the tip lies 1 m east of the antenna, 2 cos 30 below it.
        {0, 0, 100, 2, 30, 0, 0, 270, 0, 0.000008983012, 100.267949271},
        // Leaning 10 degrees east: the tip 0.3126 m west.
        {45, 10, 250, 1.8, 0, 10, 90, 0, 45, 9.999996035929, 250.027346052},
        // Both axes, lean 5 degrees towards 13.13 degrees.
        {-33.5, 151.2, 20, 2, 3, 4, 50, 323.130102354, -33.500001530062, 151.199999573995, 20.007606154},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.latitude);
        G2DataPosition position =
            epoch(c.latitude, c.longitude, c.height, c.pole, c.tiltX, c.tiltY, c.heading);
        EXPECT_NEAR(position.GetTiltDirection(), c.direction, 1e-9);
        ASSERT_TRUE(position.ApplyTiltCorrection(true, 0.25));
        EXPECT_NEAR(position.geodetic.latitude, c.tipLatitude, 1e-11);
        EXPECT_NEAR(position.geodetic.longitude, c.tipLongitude, 1e-11);
        EXPECT_NEAR(position.geodetic.height, c.tipHeight + 0.25, 1e-6);
        EXPECT_TRUE(position.tilt.tiltApplied);
        EXPECT_FALSE(position.ApplyTiltCorrection(true)) << "moved once an epoch";
    }
}

TEST(PoleTip, AnEpochWithoutTiltHeadingOrPoleStaysWhereTheReceiverPutIt)
{
    const auto unmoved = [](G2DataPosition position, bool apply) {
        const G2DataPosGeod before = position.geodetic;
        return !position.ApplyTiltCorrection(apply, 1.0) && position.geodetic.latitude == before.latitude &&
               position.geodetic.longitude == before.longitude && position.geodetic.height == before.height &&
               !position.tilt.tiltApplied;
    };
    const G2DataPosition tilted = epoch(45, 10, 250, 1.8, 0, 10, 90);
    EXPECT_TRUE(unmoved(tilted, false));
    G2DataPosition noTilt = tilted;
    noTilt.tilt.tiltValid = false;
    EXPECT_TRUE(unmoved(noTilt, true));
    G2DataPosition noHeading = tilted;
    noHeading.tilt.headingValid = false;
    EXPECT_TRUE(unmoved(noHeading, true));
    G2DataPosition atAntenna = tilted;
    atAntenna.antennaHeightApplied.reset();
    EXPECT_TRUE(unmoved(atAntenna, true)) << "without the pole taken off the tip is unknown";
}
