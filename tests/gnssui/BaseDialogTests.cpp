#include "gnss/G2.h"
#include "gnssui/base/CGPSDlgRefAuto.h"
#include "gnssui/base/CGPSDlgRefKnown.h"
#include "services/PointStoreBase.h"
#include "support/app/AppTest.h"

namespace {

using ScreenBaseStart = AppTest;

TEST_F(ScreenBaseStart, KnownPosition)
{
    bootWithProject();
    G2::instance().config().current.Reference = {.Latitude = 49, .Longitude = -117, .Height = 600};
    CGPSDlgRefKnown dialog(G2::instance());
    ui.checkScreen(dialog);
}

TEST_F(ScreenBaseStart, AveragedOnAKnownPoint)
{
    bootWithProject();
    CGPSDlgRefAuto dialog(G2::instance(), true);
    ui.checkScreen(dialog);
}

/// The project point is picked over the map while the dialog steps aside; a point without a geodetic position
/// is converted and keeps the position it now stands for.
TEST_F(ScreenBaseStart, APointPickedOnTheMapGivesTheBasePosition)
{
    bootWithProject();
    // 10 m north of 49 N 117 W in UTM zone 11 (GeoConvert: 11N 500000.000 5427455.781).
    ASSERT_TRUE(PointStoreBase::instance().StorePoint(
        {.north = 5427465.781, .east = 500000, .elev = 600, .name = u"KP"_s}));
    CGPSDlgRefKnown dialog(G2::instance());
    ui.open(dialog);
    ui.tap(u"Project point"_s);
    ui.expectText(u"Take a tapped point at once"_s);
    EXPECT_FALSE(ui.shows(u"Start Base"_s)) << "the dialog stepped aside";
    ui.checkScreen(u"picking"_s);
    ui.type(u"Point"_s, u"KP"_s);
    ui.tap(u"OK"_s);
    ui.expectTitle(u"Base on a Known Position"_s);
    EXPECT_EQ(ui.value(u"Latitude"_s), u"N49°00'00.32384\""_s);
    EXPECT_EQ(ui.value(u"Longitude"_s), u"W117°00'00.00000\""_s);
    const CgPoint* point = PointStoreBase::instance().GetPoint(u"KP"_s);
    ASSERT_TRUE(point && point->HasGeodetic());
    EXPECT_NEAR(point->geodetic->latitude, 49.0 + 0.32384 / 3600, 1e-8);
    ui.tap(u"Cancel"_s);
}

} // namespace
