/*
 * Feeds hand-made epochs to G2Occupation and checks which ones it accepts, when it is done and how
 * it averages them. rtkFixed gives the limits and fixedEpoch an epoch well inside them, so a test
 * needs to change just what it is about. StartOccupation comes first; UpdateOccupation then judges
 * one epoch at a time and writes the outcome into the caller's G2DataStatistics, which has to be
 * the same object throughout an occupation.
 */
#include "gnss/occupation/G2Occupation.h"
#include "support/Testing.h"

namespace {

structToleranceG2 rtkFixed()
{
    structToleranceG2 t;
    t.Observations = 5;
    t.Solution = Solution::RtkFixed;
    t.SVComputed = 5;
    t.PDOP = 4.0;
    t.StdDevHorz = 0.03;
    t.StdDevVert = 0.05;
    t.CorrectionAge = 5.0;
    return t;
}

// The deviations of 0.01 and 0.02 m, the age of 1 s and the 12 satellites all lie inside rtkFixed.
// A new default here has to stay inside too, or the refusal tests would meet another reason first.
G2Data fixedEpoch(double pdop = 1.5)
{
    G2Data data;
    G2DataPosition& p = data.position;
    p.geodetic = {.latitude = 49.0,
                  .longitude = -117.0,
                  .height = 580.0,
                  .stdDevNorth = 0.01,
                  .stdDevEast = 0.01,
                  .stdDevVertical = 0.02};
    p.hasDeviations = true;
    p.solution = Solution::RtkFixed;
    p.satellites = 12;
    data.satellites.pdop = pdop;
    data.correction.age = 1.0;
    // Text with leading zeros, while StartOccupation takes the station as the number 42; the two
    // have to compare as equal.
    data.correction.stationId = u"0042"_s;
    return data;
}

TEST(Occupation, CompletesOnTheFifthAcceptedEpochAndCountsNoRefusedOne)
{
    G2Occupation occupation;
    occupation.StartOccupation(rtkFixed());
    G2DataStatistics statistics;
    // 4.01 fails and 4.00 passes against the limit of 4.0, so the limit itself is allowed.
    EXPECT_FALSE(occupation.UpdateOccupation(fixedEpoch(4.01), statistics, false));
    EXPECT_EQ(statistics.observations, 0) << "PDOP above the limit";
    EXPECT_EQ(statistics.realTimeStatus, u"PDOP too high"_s);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_FALSE(occupation.UpdateOccupation(fixedEpoch(4.00), statistics, false)) << i;
        EXPECT_EQ(statistics.realTimeStatus, u"Epochs to go: %1"_s.arg(5 - i));
    }
    // The sixth call but the fifth accepted epoch: the refused one is counted in rejected and
    // brings completion no nearer.
    EXPECT_TRUE(occupation.UpdateOccupation(fixedEpoch(), statistics, false));
    EXPECT_EQ(statistics.observations, 5);
    EXPECT_EQ(statistics.rejected, 1);
    EXPECT_TRUE(statistics.realTimeDone);
    EXPECT_EQ(statistics.realTimeStatus, u"Tolerance met"_s);
    EXPECT_DOUBLE_EQ(statistics.position.latitude, 49.0);
    // The refused epoch's 4.01 must not show up in the maximum.
    EXPECT_DOUBLE_EQ(statistics.maxPdop, 4.0);
    // Five epochs of 1 cm: the mean is known to 1 cm / sqrt(5).
    EXPECT_NEAR(statistics.position.stdDevNorth, 0.01 / std::sqrt(5.0), 1e-9);
}

TEST(Occupation, TheTiltIsCompensatedOnlyWhileEveryTiltedEpochWasMovedToTheTip)
{
    G2Occupation occupation;
    occupation.StartOccupation(rtkFixed());
    G2DataStatistics statistics;
    G2Data epoch = fixedEpoch();
    epoch.position.tilt = {.tiltY = 2.0, .tiltValid = true, .tiltApplied = true};
    occupation.UpdateOccupation(epoch, statistics, false);
    EXPECT_TRUE(statistics.tiltActive);
    EXPECT_TRUE(statistics.tiltCompensated);
    EXPECT_NEAR(statistics.tiltAngle, 2.0, 1e-9);
    epoch.position.tilt.tiltApplied = false;
    occupation.UpdateOccupation(epoch, statistics, false);
    EXPECT_FALSE(statistics.tiltCompensated);
    // Being moved to the tip again does not restore the flag, since the mean already holds an
    // epoch taken at the antenna.
    epoch.position.tilt.tiltApplied = true;
    occupation.UpdateOccupation(epoch, statistics, false);
    EXPECT_FALSE(statistics.tiltCompensated) << "one epoch left at the antenna is enough";
}

TEST(Occupation, RefusesEpochsInTheOrderOfItsLimits)
{
    struct Case {
        const char* status;
        std::function<void(G2Data&)> spoil;
    } cases[] = {
        {"Too few satellites",
         [](G2Data& d) {
             // Both values break a limit, 4 satellites against 5 and no solution against fixed.
             // The status has to name the satellites, which are looked at first.
             d.position.satellites = 4;
             d.position.solution = Solution::None;
         }},
        {"Corrections too old",
         [](G2Data& d) {
             // 5.5 s exceeds the 5 s allowed and Autonomous is below fixed as well; the age is the
             // reason to report, being the likely cause of the lost solution.
             d.correction.age = 5.5;
             d.position.solution = Solution::Autonomous;
         }},
        {"Corrections from another reference station", [](G2Data& d) { d.correction.stationId = u"0007"_s; }},
        {"Solution below the tolerance", [](G2Data& d) { d.position.solution = Solution::RtkFloat; }},
        {"PDOP too high",
         [](G2Data& d) {
             // PDOP 9 and an east deviation of 1 m both fail; PDOP is named.
             d.satellites.pdop = 9;
             d.position.geodetic.stdDevEast = 1;
         }},
        {"Precision outside the tolerance", [](G2Data& d) { d.position.geodetic.stdDevEast = 0.031; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        // A new occupation and new statistics for each case, so that the zero observations are due
        // to this epoch alone.
        G2Occupation occupation;
        occupation.StartOccupation(rtkFixed(), 42);
        G2Data epoch = fixedEpoch();
        c.spoil(epoch);
        G2DataStatistics statistics;
        occupation.UpdateOccupation(epoch, statistics, false);
        EXPECT_EQ(statistics.realTimeStatus, QString::fromUtf8(c.status));
        EXPECT_EQ(statistics.observations, 0);
    }
}

TEST(Occupation, WeighsEpochsByTheirPrecision)
{
    // In latitude and height the weights are 1/0.01² = 10000 and 1/0.02² = 2500, so the mean moves
    // a fifth of the way to the second epoch: 100.6 m for the height, where a plain mean would
    // give 101.5.
    const auto mean = G2Occupation::AverageEpochs({
        {.latitude = 49.0,
         .longitude = -117.0,
         .height = 100.0,
         .stdDevNorth = 0.01,
         .stdDevEast = 0.01,
         .stdDevVertical = 0.01},
        {.latitude = 49.0001,
         .longitude = -117.0,
         .height = 103.0,
         .stdDevNorth = 0.02,
         .stdDevEast = 0.01,
         .stdDevVertical = 0.02},
    });
    ASSERT_TRUE(mean);
    // Weights 1/σ²: 4 to 1.
    EXPECT_NEAR(mean->latitude, 49.0 + 0.0001 / 5, 1e-12);
    EXPECT_NEAR(mean->height, 100.0 + 3.0 / 5, 1e-9);
    // Without epochs there is no weight to divide by, so there is no mean.
    EXPECT_FALSE(G2Occupation::AverageEpochs({}));
}

} // namespace
