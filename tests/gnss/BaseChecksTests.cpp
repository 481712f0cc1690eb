#include "gnss/reference/BaseChecks.h"
#include "support/Testing.h"

namespace {

// On the equator at longitude 0 a height adds straight to X = a + h: distances are exact.
TEST(BaseChecks, APositionUpTo900MetresFromTheReceiverIsTaken)
{
    const GeoPos receiver{0, 0, 0};
    EXPECT_FALSE(baseTooFar({0, 0, 900.0}, receiver));
    const auto far = baseTooFar({0, 0, 900.001}, receiver);
    ASSERT_TRUE(far);
    EXPECT_NEAR(*far, 900.001, 1e-9);
    // 1 km east along the equator: an arc of 1000 / 6378137 rad, chord 2 a sin(angle / 2).
    const double angle = 1000.0 / 6378137.0;
    EXPECT_NEAR(geocentricDistance({0, 0, 0}, {0, angle * 180 / M_PI, 0}),
                2 * 6378137.0 * std::sin(angle / 2), 1e-6);
}

TEST(BaseChecks, TheAverageOfABaseOnTheDateLineStaysThere)
{
    BaseAverage average;
    EXPECT_FALSE(average.mean());
    average.add({10, 179.9999, 100});
    average.add({12, -179.9999, 200});
    average.add({14, -179.9996, 300});
    ASSERT_TRUE(average.mean());
    EXPECT_EQ(average.count(), 3);
    EXPECT_NEAR(average.mean()->latitude, 12, 1e-12);
    // (179.9999 + 180.0001 + 180.0004) / 3 = 180.000133..., which is -179.999866...
    EXPECT_NEAR(average.mean()->longitude, 0.0004 / 3 - 180, 1e-9);
    EXPECT_NEAR(average.mean()->height, 200, 1e-12);
    average.reset();
    average.add({1, -179.9999, 0});
    average.add({1, 179.9999, 0});
    EXPECT_NEAR(average.mean()->longitude, 180.0, 1e-9);
}

} // namespace
