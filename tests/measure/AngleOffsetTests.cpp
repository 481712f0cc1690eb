/*
 * Checks how two shots, a sight giving the direction of a point and a prism giving the distance,
 * are combined into one shot. The vertical kind carries the prism's horizontal distance up the
 * sight; the horizontal kind keeps the prism's slope, zenith and target height and takes only the
 * direction from the sight. Several results then go through calc_pt, so that the coordinates are
 * checked as well as the angles. Input that gives no point must come back as a refusal, and the
 * last test checks the dialog's screen.
 */
#include "measure/angleoffset/AngleOffset.h"
#include "measure/angleoffset/CAngleOffsetDlg.h"
#include "support/app/AppTest.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(AngleOffset, RemoteHeightIsTheSameFromEitherFace)
{
    // A prism level at 40 m, 1.8 m high, below a wire sighted at zenith 75, in face one or in face two.
    const Shot prism{.horizontal = 90, .zenith = 90, .slope = 40, .targetHeight = 1.8};
    const StationSetup station{.occupied = {0, 0, 0}, .instrumentHeight = 1.6};
    for (const Shot wire : {Shot{.horizontal = 90, .zenith = 75}, Shot{.horizontal = 270, .zenith = 285}}) {
        SCOPED_TRACE(wire.zenith);
        const CombinedShot combined = combineAngleOffset(AngleOffsetKind::Vertical, wire, prism);
        ASSERT_TRUE(combined.ok());
        // Face two is reduced to face one: 360 - 285 = 75 and 270 - 180 = 90.
        EXPECT_NEAR(combined.shot.zenith, 75, 1e-12);
        EXPECT_NEAR(combined.shot.horizontal, 90, 1e-12);
        // The slope is 40 / sin 75.
        EXPECT_NEAR(combined.shot.slope, 41.411047216, 1e-8) << "the prism's horizontal distance kept";
        EXPECT_EQ(combined.shot.targetHeight, 0);
        // The wire lies at 1.6 + 40 / tan 75 = 12.317968 and the prism at 1.6 - 1.8 = -0.2.
        // Carrying the prism's 1.8 over to the wire would lower the result by that much.
        EXPECT_NEAR(calc_pt(combined.shot, station).elev - calc_pt(prism, station).elev, 12.517968, 1e-6);
    }
    const Shot level{.horizontal = 90, .zenith = 90};
    EXPECT_NEAR(combineAngleOffset(AngleOffsetKind::Vertical, level, prism).shot.slope, 40, 1e-12)
        << "equal zenith angles keep the distance";
}

TEST(AngleOffset, HorizontalOffsetKeepsThePrismDistanceOnTheSight)
{
    const Shot prism{.horizontal = 10, .zenith = 88, .slope = 50, .targetHeight = 1.5};
    struct Case {
        const char* what;
        Shot point;
    };
    const Case cases[] = {
        {"2 degrees to the right", {.horizontal = 12, .zenith = 89}},
        {"the same in face two", {.horizontal = 192, .zenith = 271}},
        {"2 degrees to the left, across north", {.horizontal = 8, .zenith = 89}},
        {"the same direction", {.horizontal = 10, .zenith = 80}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const CombinedShot combined = combineAngleOffset(AngleOffsetKind::Horizontal, c.point, prism);
        ASSERT_TRUE(combined.ok());
        // The comparison is exact because the slope is to be passed through unchanged; the foot on
        // a sight 2 degrees away would be near 49.97.
        EXPECT_EQ(combined.shot.slope, 50) << "the prism's distance, not its foot on the sight";
        EXPECT_NEAR(combined.shot.horizontal,
                    c.point.horizontal > 180 ? c.point.horizontal - 180 : c.point.horizontal, 1e-12);
        EXPECT_EQ(combined.shot.zenith, 88) << "the prism's zenith angle";
        EXPECT_EQ(combined.shot.targetHeight, 1.5);
    }

    // A pole 5 degrees left of its point at 150 ft, from a station oriented 20 degrees: the point lies on
    // azimuth 120 at 150 ft, and the two are a chord of 2 * 150 * sin 2.5 apart.
    const StationSetup station{.occupied = {1700150, 3150250, 0}, .backsightAzimuth = 20};
    // At zenith 90 the slope is also the horizontal distance. Taking the sight's 88 instead would
    // shorten the 150 to about 149.91 and miss the coordinates below.
    const Shot pole{.horizontal = 95, .zenith = 90, .slope = 150};
    const CombinedShot combined =
        combineAngleOffset(AngleOffsetKind::Horizontal, {.horizontal = 100, .zenith = 88}, pole);
    ASSERT_TRUE(combined.ok());
    const Pnt point = calc_pt(combined.shot, station);
    EXPECT_NEAR(point.north, 1700075.0, 1e-6);
    EXPECT_NEAR(point.east, 3150379.903811, 1e-6);
    const Pnt atPole = calc_pt(pole, station);
    EXPECT_NEAR(std::hypot(point.north - atPole.north, point.east - atPole.east), 13.085816, 1e-6);
}

TEST(AngleOffset, RefusesWhatGivesNoPoint)
{
    const Shot prism{.horizontal = 90, .zenith = 90, .slope = 40};
    const Shot anglesOnly{.horizontal = 90, .zenith = 90};
    EXPECT_EQ(combineAngleOffset(AngleOffsetKind::Vertical, anglesOnly, anglesOnly).refusal,
              AngleOffsetRefusal::NoDistance);
    EXPECT_EQ(combineAngleOffset(AngleOffsetKind::Horizontal, anglesOnly, anglesOnly).refusal,
              AngleOffsetRefusal::NoDistance);
    // The slope divides by the sine of the zenith angle, which vanishes here. In floating point
    // the sines of 180 and 360 degrees come out tiny rather than zero, so each value is tried.
    for (const double zenith : {0.0, 180.0, 360.0}) {
        SCOPED_TRACE(zenith);
        EXPECT_EQ(combineAngleOffset(AngleOffsetKind::Vertical, {.horizontal = 90, .zenith = zenith}, prism)
                      .refusal,
                  AngleOffsetRefusal::VerticalSight);
    }
}

namespace {

using ScreenAngleOffset = AppTest;

} // namespace

TEST_F(ScreenAngleOffset, RemoteHeightWithBothShots)
{
    bootWithProject();
    CAngleOffsetDlg dialog;
    const Shot wire{.horizontal = 90, .zenith = 75};
    // The place flagged true gets no shot, and the other gets the wire's angles without a slope.
    dialog.SetShot(nullptr, AngleOffsetKind::Vertical, true);
    dialog.SetShot(&wire, AngleOffsetKind::Vertical, false);
    ui.checkScreen(dialog, "point");
}
