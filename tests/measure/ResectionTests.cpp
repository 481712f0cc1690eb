#include "measure/resection/CResection.h"
#include "platform/base/Strings.h"
#include "support/Near.h"

#include <gtest/gtest.h>

namespace {

struct Sighting {
    const char* name;
    Pnt point;
    Shot shot;
};

constexpr double kTargetHeight = 1.8;
constexpr double kArcSecond = 1.0 / 3600.0;

// The station stands on E 1000, N 2000, Z 50, 1.5 high; its circle reads 20 degrees less than the azimuth.
const Sighting kA{
    "A", {.north = 2040, .east = 1030, .elev = 52}, {16.869898, 87.366251, 50.052872, kTargetHeight}};
const Sighting kB{
    "B", {.north = 1940, .east = 1080, .elev = 48}, {106.869898, 90.973934, 100.014449, kTargetHeight}};
const Sighting kC{
    "C", {.north = 1975, .east = 940, .elev = 50.5}, {227.380135, 89.294857, 65.004923, kTargetHeight}};

CResection resectionOf(std::initializer_list<Sighting> sightings)
{
    CResection resection;
    resection.instrumentHeight = 1.5;
    for (const Sighting& s : sightings)
        resection.AddObservation(QString::fromLatin1(s.name), s.point, s.shot);
    return resection;
}

Shot anglesOnly(Shot shot)
{
    shot.slope = kUndefined;
    return shot;
}

Shot inFaceTwo(const Shot& shot)
{
    return {std::fmod(shot.horizontal + 180.0, 360.0), 360.0 - shot.zenith, shot.slope, shot.targetHeight};
}

} // namespace

TEST(FreeStation, ThreeShotsFindTheStationAndItsElevation)
{
    CResection resection = resectionOf({kA, kB, kC});
    ASSERT_TRUE(resection.LeastSquaresResection({}));
    EXPECT_THAT(resection.GetStationPnt(), IsAt(2000, 1000));
    EXPECT_NEAR(resection.GetStationPnt().elev, 50.0, kTenthOfMillimetre);
    EXPECT_LT(resection.sigmaEast(), 1e-5);
    EXPECT_LT(resection.sigmaNorth(), 1e-5);
    EXPECT_FALSE(defined(resection.observations()[0].residualDirection))
        << "the reference direction has none";
    for (const ResectionObs& obs : resection.observations()) {
        EXPECT_NEAR(obs.residualDistance, 0.0, 1e-5);
        EXPECT_NEAR(obs.residualHeight, 0.0, 1e-5);
    }
}

// A repeat of the reference 2" higher reads 2" either way, not a full turn. Cross-checked by a separate
// least-squares adjustment of the same weights, with the circle's orientation as the third unknown (numpy):
// the station at E 999.99986851, N 2000.00006256, standard errors E 0.00013257, N 0.00013739.
TEST(FreeStation, ARepeatOfTheReferenceReadingHigherKeepsTheErrorsSmall)
{
    Sighting repeat = kA;
    repeat.shot.horizontal += 2 * kArcSecond;
    CResection resection = resectionOf({kA, kB, kC, repeat});
    ASSERT_TRUE(resection.LeastSquaresResection({}));
    EXPECT_NEAR(resection.GetStationPnt().east, 999.99986851, 1e-7);
    EXPECT_NEAR(resection.GetStationPnt().north, 2000.00006256, 1e-7);
    EXPECT_NEAR(resection.sigmaEast(), 0.00013257, 1e-7);
    EXPECT_NEAR(resection.sigmaNorth(), 0.00013739, 1e-7);
    EXPECT_NEAR(resection.observations()[3].residualDirection, 2 * kArcSecond, 1e-7);
    EXPECT_EQ(resection.usedPointNames(), (std::vector<QString>{u"A"_s, u"B"_s, u"C"_s}));
}

// The station of the fixture on a grid of scale 0.9996, measured 3 mm long to A, 6" clockwise of the truth to
// B and 4" anticlockwise and 2 mm short to C. An independent least-squares adjustment (numpy; unknowns east,
// north and the circle's orientation; 0.03 m and 1' a priori; 3 degrees of freedom) puts the station at
// E 999.9995342, N 2000.0002069 with standard errors E 0.00132432, N 0.00131011, and gives, measured less
// computed, the distance residuals +0.002882, -0.000497 and -0.001649, the direction residuals from A's
// 8.285" and -0.776", the height residuals +0.000100, -0.000038 and -0.000062 about the mean 49.999962.
TEST(FreeStation, ScaledShotsGiveTheStandardErrorsAndResidualsOfTheLeastSquares)
{
    const Sighting shots[] = {
        {"A", kA.point, {16.869897646, 87.367302784, 50.075858922, kTargetHeight}},
        {"B", kB.point, {106.871564313, 90.973544938, 100.054459184, kTargetHeight}},
        {"C", kC.point, {227.379023941, 89.295138807, 65.028931326, kTargetHeight}},
    };
    CResection resection = resectionOf({shots[0], shots[1], shots[2]});
    ASSERT_TRUE(resection.LeastSquaresResection({.scale = 0.9996}));
    EXPECT_NEAR(resection.GetStationPnt().east, 999.9995342, 1e-6);
    EXPECT_NEAR(resection.GetStationPnt().north, 2000.0002069, 1e-6);
    EXPECT_NEAR(resection.GetStationPnt().elev, 49.999962, 1e-6);
    EXPECT_NEAR(resection.sigmaEast(), 0.00132432, 1e-7);
    EXPECT_NEAR(resection.sigmaNorth(), 0.00131011, 1e-7);
    const struct {
        double distance, direction, height;
    } kResiduals[] = {
        {0.002882, kUndefined, 0.000100}, {-0.000497, 8.285, -0.000038}, {-0.001649, -0.776, -0.000062}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const ResectionObs& obs = resection.observations()[i];
        EXPECT_NEAR(obs.residualDistance, kResiduals[i].distance, 1e-6);
        EXPECT_NEAR(obs.residualHeight, kResiduals[i].height, 1e-6);
        if (defined(kResiduals[i].direction)) {
            EXPECT_NEAR(obs.residualDirection * 3600, kResiduals[i].direction, 0.001);
        }
    }
}

TEST(FreeStation, FaceTwoShotsGiveTheSameStation)
{
    Sighting b2 = kB;
    b2.shot = inFaceTwo(kB.shot);
    Sighting c2 = kC;
    c2.shot = inFaceTwo(kC.shot);
    CResection resection = resectionOf({kA, b2, c2});
    ASSERT_TRUE(resection.LeastSquaresResection({}));
    EXPECT_THAT(resection.GetStationPnt(), IsAt(2000, 1000));
    EXPECT_NEAR(resection.GetStationPnt().elev, 50.0, kTenthOfMillimetre);
}

TEST(FreeStation, DirectionsAloneNeedFourPoints)
{
    Sighting a = kA, b = kB, c = kC;
    a.shot = anglesOnly(a.shot);
    b.shot = anglesOnly(b.shot);
    c.shot = anglesOnly(c.shot);
    CResection three = resectionOf({a, b, c});
    EXPECT_FALSE(three.LeastSquaresResection({}));
    EXPECT_EQ(three.outcome(), ResectionOutcome::TooFewObservations);

    // D at E 1050, N 2000: azimuth 90, read 70.
    const Sighting d{"D", {.north = 2000, .east = 1050, .elev = 49}, {70.0, 90.0, kUndefined, kTargetHeight}};
    CResection four = resectionOf({a, b, c, d});
    ASSERT_TRUE(four.LeastSquaresResection({}));
    EXPECT_THAT(four.GetStationPnt(), IsAt(2000, 1000));
    EXPECT_FALSE(defined(four.GetStationPnt().elev)) << "no distance, no height";
}

// Four points along a wall 100 m north, E 900 to E 1120, sighted by directions alone: the line through them
// is no circle the station could stand on, and the closed form starts the adjustment at E 1000, N 2000.
TEST(FreeStation, DirectionsToPointsInALineFindTheStation)
{
    const auto onWall = [](const char* name, double east, double reading) {
        return Sighting{name, {.north = 2100, .east = east, .elev = 50}, {reading, 90, kUndefined, 0}};
    };
    CResection resection = resectionOf({onWall("W1", 900, 295.0), onWall("W2", 980, 328.690068),
                                        onWall("W3", 1040, 1.801409), onWall("W4", 1120, 30.194429)});
    ASSERT_TRUE(resection.LeastSquaresResection({})) << static_cast<int>(resection.outcome());
    EXPECT_THAT(resection.GetStationPnt(), IsAt(2000, 1000));
}

TEST(FreeStation, RefusesWhatCannotBeSolved)
{
    CResection one = resectionOf({kA});
    EXPECT_FALSE(one.LeastSquaresResection({}));
    EXPECT_EQ(one.outcome(), ResectionOutcome::TooFewObservations);

    // Two points with distances are three observations: enough.
    CResection two = resectionOf({kA, kB});
    ASSERT_TRUE(two.LeastSquaresResection({}));
    EXPECT_THAT(two.GetStationPnt(), IsAt(2000, 1000));

    // Four points on the circle of radius 50 round E 1000, N 2050, which passes through the station: every
    // position on it sees the same angles.
    const auto onCircle = [](const char* name, double angle) {
        const double north = 2050 + 50 * std::cos(angle), east = 1000 + 50 * std::sin(angle);
        const double azimuth = std::atan2(east - 1000, north - 2000) * 180 / M_PI;
        return Sighting{
            name, {.north = north, .east = east}, {std::fmod(azimuth + 360, 360), 90, kUndefined, 0}};
    };
    CResection danger =
        resectionOf({onCircle("P", 0.5), onCircle("Q", 1.5), onCircle("R", 2.5), onCircle("S", 4.0)});
    EXPECT_FALSE(danger.LeastSquaresResection({}));
    EXPECT_EQ(danger.outcome(), ResectionOutcome::DangerCircle);
}

TEST(FreeStation, ExcludedAndHeightlessObservationsKeepOutOfTheResult)
{
    Sighting wrong = kC;
    wrong.shot.horizontal += 0.1;
    Sighting heightless = kB;
    heightless.name = "H";
    heightless.point.elev = kUndefined;
    CResection resection = resectionOf({kA, kB, heightless, wrong});
    resection.observations()[3].useHorizontal = false;
    resection.observations()[3].useVertical = false;
    ASSERT_TRUE(resection.LeastSquaresResection({}));
    EXPECT_THAT(resection.GetStationPnt(), IsAt(2000, 1000));
    EXPECT_NEAR(resection.GetStationPnt().elev, 50.0, kTenthOfMillimetre);
    EXPECT_NEAR(resection.observations()[3].residualDirection, 0.1, 1e-5) << "shows how far it is off";
    EXPECT_FALSE(defined(resection.observations()[2].residualHeight));

    // The grid scale shrinks the measured distances, not the heights.
    CResection scaled = resectionOf({kA, kB, kC});
    ASSERT_TRUE(scaled.LeastSquaresResection({.scale = 0.9996}));
    EXPECT_NEAR(scaled.GetStationPnt().elev, 50.0, kTenthOfMillimetre);
}

// Two known points with distances fix the station; the angle between them picks its side of the base. The
// station stands on N 80, E 160 and reads the circle as azimuths.
TEST(FreeStation, TwoPointsWithDistancesFixTheStation)
{
    const Sighting near{"3", {.north = 100, .east = 140, .elev = 101.5}, {315.0, 90.0, 28.284271, 0.0}};
    const Sighting far{
        "4", {.north = 70, .east = 151.961524, .elev = 101.5}, {218.793978, 90.0, 12.830319, 0.0}};
    CResection resection = resectionOf({near, far});
    ASSERT_TRUE(resection.LeastSquaresResection({}));
    EXPECT_THAT(resection.GetStationPnt(), IsAt(80, 160));
    EXPECT_NEAR(resection.GetStationPnt().elev, 100.0, kTenthOfMillimetre);
}
