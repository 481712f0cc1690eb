#include "ControlPair.h"
#include "instrument/ts/T2.h"
#include "measure/setup/TraverseCtrl.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Strings.h"
#include "services/ObservationStripBase.h"
#include "support/FakeClock.h"
#include "support/Near.h"
#include "support/app/AppTest.h"
#include "support/app/SetupByMenu.h"
#include "support/simulators/SimulatedTotalStation.h"
#include "view/KRVView.h"

namespace {

using testing::Optional;

class MoveInstrument : public AppTest {
protected:
    /// Boots the project with 1 and 2 stored as control, 100 m apart north, and sets `station` up on 1
    /// towards 2 through the menu.
    void setUpOnOneTowardsTwo(SimulatedTotalStation& station)
    {
        station.switchCompensatorOff();
        bootWithProject();
        ASSERT_TRUE(T2::instance().CheckLink());
        storeControlPair(ui, {5000, 1000, 100}, {5100, 1000, 100});
        station.standAt({5000, 1000, 100}, 1.5, 0);
        menu(QStringList{"Measure Modes", "Occupy Point"});
        setUpOnPoints(ui, station, u"1"_s, u"2"_s, {5100, 1000, 100}, 1.5, 1.8);
    }
    void moveByAveragingIntoThree(bool byPick);
};

// Set up on 1 looking at 2, the next station is measured 80 m east and stored; after the move and the
// reconnection the setup opens on it, looking back at 1.
TEST_F(MoveInstrument, StoresTheNextStationAndSetsUpOnItLookingBack)
{
    FakeClock clock;
    SimulatedTotalStation station;
    ASSERT_NO_FATAL_FAILURE(setUpOnOneTowardsTwo(station));

    menu(QStringList{"Measure Modes", "Station Setup", "Move Instrument"});
    ui.answer("moved to", "Continue");
    station.sight({5000, 1080, 99}, 1.8);
    ui.tap("Measure");
    ui.expectTitle("Store Point");
    const QString next = ui.value("Point");
    ui.tap("Store");
    ASSERT_THAT(CSvPnts::instance().GetPointCoords(next), Optional(IsAt(5000, 1080)));
    ui.answer("Move the instrument", "Continue");
    ui.answer("reconnect", "Continue");
    ui.answer("Connected", "Continue");
    ui.expectTitle("Occupy Point");
    EXPECT_EQ(ui.value("Occupied point"), next);
    EXPECT_EQ(ui.value("Point"), "1");
    ui.tap("Cancel");
}

// The next station is already in the project (3, 80 m east): the shot averaged into it, by its own name or
// by a pick after the store dialog, moves the instrument there and sets up on 3 looking back at 1.
void MoveInstrument::moveByAveragingIntoThree(bool byPick)
{
    {
        FakeClock clock;
        SimulatedTotalStation station;
        ASSERT_NO_FATAL_FAILURE(setUpOnOneTowardsTwo(station));
        ui.run([] { ASSERT_TRUE(CSvPnts::instance().StorePoint({5000, 1080.02, 99, u"3"_s})); });

        menu(QStringList{"Measure Modes", "Station Setup", "Move Instrument"});
        ui.answer("moved to", "Continue");
        station.sight({5000, 1080, 99}, 1.8);
        ui.tap("Measure");
        ui.expectTitle("Store Point");
        if (!byPick)
            ui.type("Point", "3");
        ui.choose("Store as", "Average");
        ui.tap("Store");
        if (byPick) {
            ui.type("Point", "3");
            ui.tap("OK");
        }
        ui.expectTitle("* Point Averaging 3");
        ui.tap("Store Average");
        ui.expectTitle("Edit Point");
        ui.tap("Store");
        EXPECT_THAT(CSvPnts::instance().GetPointCoords(u"3"_s), Optional(IsAt(5000, 1080.01)));

        ui.answer("Move the instrument", "Continue");
        ui.answer("reconnect", "Continue");
        ui.answer("Connected", "Continue");
        ui.expectTitle("Occupy Point");
        EXPECT_EQ(ui.value("Occupied point"), "3");
        EXPECT_EQ(ui.value("Point"), "1");
        ui.tap("Cancel");
        EXPECT_NE(ObservationStripBase::instance().GetMeasureMode(), MeasureMode::MoveInstrument);
    }
}

TEST_F(MoveInstrument, AveragedIntoAStoredStationByItsName)
{
    moveByAveragingIntoThree(false);
}

TEST_F(MoveInstrument, AveragedIntoAStoredStationPickedAfterTheStore)
{
    moveByAveragingIntoThree(true);
}

// The mode button keeps the mode to measure the next station, or ends it and its prompt without moving.
TEST_F(MoveInstrument, TheModeButtonEndsTheMoveAndItsPrompt)
{
    FakeClock clock;
    SimulatedTotalStation station;
    ASSERT_NO_FATAL_FAILURE(setUpOnOneTowardsTwo(station));
    const auto prompt = [] { return dynamic_cast<KRVView&>(MapViewBase::instance()).promptText(); };
    const MeasureMode plain = ObservationStripBase::instance().GetMeasureMode();

    menu(QStringList{"Measure Modes", "Station Setup", "Move Instrument"});
    ui.answer("moved to", "Continue");
    EXPECT_TRUE(prompt().startsWith(u"Sight the next station"_s));
    ui.tap("Move Instrument");
    ui.expectTitle("Move Instrument");
    ui.tap("Measure the New Station");
    EXPECT_EQ(ObservationStripBase::instance().GetMeasureMode(), MeasureMode::MoveInstrument);
    EXPECT_TRUE(prompt().startsWith(u"Sight the next station"_s));

    ui.tap("Move Instrument");
    ui.tap("End Move Instrument");
    EXPECT_EQ(ObservationStripBase::instance().GetMeasureMode(), plain);
    EXPECT_EQ(prompt(), QString());
    EXPECT_TRUE(T2::instance().CheckLink()) << "nothing was disconnected";
}

} // namespace
