#include "instrument/ts/T2.h"
#include "model/points/CSvPnts.h"
#include "support/FakeClock.h"
#include "support/app/AppTest.h"
#include "support/simulators/SimulatedTotalStation.h"

namespace {

/// The resection strip after shots to two of three known points, and its observation list.
class ScreenResection : public AppTest {
protected:
    FakeClock m_clock;
    SimulatedTotalStation m_station;
};

TEST_F(ScreenResection, StripAndObservationList)
{
    m_station.switchCompensatorOff();
    bootWithProject();
    ASSERT_TRUE(T2::instance().CheckLink());
    const Coord3 known[] = {{2040, 1030, 52}, {1940, 1080, 48}};
    ui.run([&] {
        T2::instance().SetTargetHeight(1.8, TargetSource::Foresight);
        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE(CSvPnts::instance().StorePoint(
                {known[i].north, known[i].east, known[i].elev, QString::number(i + 1)},
                {.role = SurveyRole::Control}));
    });
    m_station.standAt({2000, 1000, 50}, 1.5, 20);
    menu(QStringList{"Measure Modes", "Resection"});
    ui.checkScreen("empty");
    ui.type("Instrument height", "1.5");
    for (int i = 0; i < 2; ++i) {
        ui.type("Known point", QString::number(i + 1));
        m_station.sight(known[i], 1.8);
        ui.tap("Measure");
    }
    EXPECT_TRUE(ui.shows("Errors N"));
    ui.checkScreen("solved");
    ui.tap("List");
    ui.expectTitle("Resection Observations");
    ui.checkScreen("list");
    ui.tap("Close");
    ui.tap("Close");
    EXPECT_FALSE(ui.shows("Known point"));
}

} // namespace
