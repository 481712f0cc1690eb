#include "gnss/tilt/MagneticDeclination.h"
#include "support/Testing.h"

namespace {

struct DeclinationCase {
    double year;
    double heightKm; ///< above the ellipsoid
    double latitude;
    double longitude;
    double declination; ///< degrees east, as published to two decimals
};

/// A time in the given decimal year of 365 days.
QDateTime yearTime(double year)
{
    const int whole = int(year);
    const QDateTime start(QDate(whole, 1, 1), QTime(0, 0), Qt::UTC);
    return start.addMSecs(qint64((year - whole) * 365 * 24 * 3600 * 1000.0));
}

// The test values published with the World Magnetic Model 2025; the MagneticField tool of GeographicLib
// gives the same from the shipped coefficients.
TEST(MagneticDeclination, PublishedTestValues)
{
    const DeclinationCase cases[] = {
        {2025.0, 28, 89, -121, -99.77}, {2025.0, 48, 80, -96, -29.91}, {2025.0, 54, 82, 87, 54.89},
        {2025.0, 65, 43, 93, 0.50},     {2025.0, 51, -33, 109, -5.49}, {2025.0, 18, 0, 21, 1.29},
        {2025.5, 6, -36, -137, 20.28},  {2025.5, 44, 33, -118, 11.10}, {2025.5, 50, -81, -67, 28.13},
    };
    for (const DeclinationCase& c : cases) {
        const auto declination =
            MagneticDeclination::at({c.latitude, c.longitude, c.heightKm * 1000}, yearTime(c.year));
        ASSERT_TRUE(declination) << "the shipped model is read";
        EXPECT_NEAR(*declination, c.declination, 0.006) << c.year << ' ' << c.latitude << ' ' << c.longitude;
    }
}

TEST(MagneticDeclination, OnlyWithinTheModelsYears)
{
    EXPECT_NEAR(MagneticDeclination::decimalYear(QDateTime(QDate(2025, 7, 2), QTime(12, 0), Qt::UTC)), 2025.5,
                1e-9);
    EXPECT_FALSE(MagneticDeclination::at({49, -117, 600}, yearTime(2024.5)));
    EXPECT_FALSE(MagneticDeclination::at({49, -117, 600}, yearTime(2030.5)));
    EXPECT_FALSE(MagneticDeclination::at({49, -117, 600}, QDateTime()));
    EXPECT_EQ(MagneticDeclination::inUse(false, 12.5, {49, -117, 600}, QDateTime()), 12.5)
        << "the surveyor's own value needs no model";
}

} // namespace
