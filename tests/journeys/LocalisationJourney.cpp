#include "coord/localisation/CTransform.h"
#include "model/points/CSvPnts.h"
#include "raw/journal/CTDSRaw.h"
#include "services/ProgramSettings.h"
#include "support/app/AppTest.h"
#include "ui/units/CSurveyUtility.h"

namespace {

using Journey = AppTest;

/// A rover point at 49 N, 117 W in a feet job, east before north. A localisation that shifts north by 1 m
/// (3.281 ft) moves it there and leaves it a measured point; resetting the localisation offers to put it
/// back where the grid alone has it.
TEST_F(Journey, GnssPointsFollowTheLocalisationAndGoBackToTheGridAfterItsReset)
{
    bootWithProject();
    ui.run([] {
        ProgramSettings::instance().jobCoordSys = u"UTM83-11"_s;
        GetUtility().project.length = UnitLength::Foot;
        GetUtility().project.coordinateOrder = CoordinateOrder::EastNorth;
        // The journal keeps the units, as the project settings write them.
        CTDSRaw::instance().WriteMode();
    });
    CTransform& transform = CTransform::instance();
    const Result<Coord3> grid = transform.toProject({49, -117, 500});
    ASSERT_TRUE(grid) << grid.message().toStdString();
    GnssPointRecord record;
    record.epoch = {.timeOfDay = 120000,
                    .latitude = 49,
                    .longitude = -117,
                    .height = 500,
                    .sigmaNorth = 0.003048,
                    .sigmaEast = 0.003048,
                    .sigmaVertical = 0.006096,
                    .solutionMode = 4};
    record.point = Pnt::at(*grid);
    record.point.name = u"G1"_s;
    record.point.desc = u"EP"_s;
    ASSERT_TRUE(CSvPnts::instance().StorePoint(
        record.point, {.role = SurveyRole::Measured,
                       .geodetic = PointGeodetic{.latitude = 49, .longitude = -117, .height = 500}}));
    CTDSRaw::instance().WriteGnssPoint(record);

    Localisation shifted{.method = Localisation::Method::Similarity};
    shifted.similarity.translation = {1, 0, 0};
    ASSERT_TRUE(succeeded(transform.change(shifted)));

    menu({u"Survey Tools"_s, u"Localisation"_s, u"Adjust GNSS Points"_s});
    ui.answer(u"Compute all GNSS points again"_s, u"Yes"_s);
    ui.answer(u"1 GNSS points were computed again"_s);
    const CgPoint* g1 = CSvPnts::instance().GetPoint(u"G1"_s);
    ASSERT_TRUE(g1);
    EXPECT_NEAR(g1->north - grid->north, 1 / 0.3048, 0.001);
    EXPECT_NEAR(g1->east, grid->east, 0.001);
    EXPECT_EQ(g1->role, SurveyRole::Measured);
    EXPECT_EQ(g1->pntSurv, SurveyType::None);

    ui.closeAll();
    menu({u"Survey Tools"_s, u"Localisation"_s, u"Reset Localisation"_s});
    ui.answer(u"Remove the localisation"_s, u"Yes"_s);
    ui.answer(u"Compute them again on the grid now"_s, u"Yes"_s);
    ui.answer(u"1 GNSS points were computed again"_s);
    g1 = CSvPnts::instance().GetPoint(u"G1"_s);
    ASSERT_TRUE(g1);
    EXPECT_NEAR(g1->north, grid->north, 0.001);
    EXPECT_NEAR(g1->east, grid->east, 0.001);
    EXPECT_EQ(g1->role, SurveyRole::Measured);
}

} // namespace
