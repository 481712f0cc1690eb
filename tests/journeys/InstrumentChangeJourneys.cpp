#include "gnss/G2.h"
#include "instrument/ts/T2.h"
#include "model/points/CSvPnts.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/ObservationStripBase.h"
#include "services/ProgramSettings.h"
#include "support/FakeClock.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "support/simulators/SimulatedTotalStation.h"
#include "view/KRVView.h"

namespace {

using Journey = AppTest;

bool markShown()
{
    return KRVView::find()->positionArrow().position().has_value();
}

// A new user's first set-up waits for a total station: the demo that the instrument selection offers is the
// total-station one. Disconnecting it from the strip takes the rod's mark and its sight line off the map.
TEST_F(Journey, TotalStationDemoForTheFirstSetUpAndNoMarkOnceDisconnected)
{
    boot();
    startSiteStandingOnPoint1(ui);
    ui.tap("Demo");
    EXPECT_EQ(ui.value("Profile"), "Total Station Demo");
    ui.tap("Connect");
    ui.expectTitle("Occupy Point");
    EXPECT_EQ(ProgramSettings::instance().instrumentType, InstrumentType::TotalStationDemo);
    orientDueNorthBy50m(ui);

    measureManualShot(ui, "30", "90", "40");
    ui.expectTitle("Store Point");
    ui.tap("Store");
    ASSERT_TRUE(markShown()) << "the shot puts the rod's mark on the map";

    ui.tap("Settings");
    ui.expectTitle("Instrument Settings");
    ui.tap("Disconnect");
    ASSERT_FALSE(T2::instance().CheckLink());
    EXPECT_FALSE(markShown());
}

// The resection strip starts with the height of the set-up in force; a height typed there holds for the next.
TEST_F(Journey, ResectionStartsAtTheSetUpsInstrumentHeight)
{
    boot();
    startSiteWithTheTotalStationDemo(ui);
    menu(QStringList{"Measure Modes"});
    if (!ui.shows("Resection"))
        ui.tap("Station Setup");
    ui.tap("Resection");
    EXPECT_EQ(ui.value("Instrument height"), "1.500m");

    ui.type("Instrument height", "1.62");
    ui.press(Qt::Key_Return);
    ui.tap("Close");
    menu(QStringList{"Measure Modes"});
    if (!ui.shows("Resection"))
        ui.tap("Station Setup");
    ui.tap("Resection");
    EXPECT_EQ(ui.value("Instrument height"), "1.620m");
}

// In a project without points Occupy Point has no station to offer: its point is keyed in first, and the
// setup then stands on it. Not keying it in leaves the station not set up.
TEST_F(Journey, OccupyPointInAProjectWithoutPointsKeysTheStationInFirst)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    ASSERT_TRUE(T2::instance().CheckLink());
    ASSERT_EQ(CSvPnts::instance().GetPointCount(), 0);
    const auto occupyPoint = [this] {
        menu(QStringList{"Measure Modes"});
        if (!ui.shows("Occupy Point"))
            ui.tap("Station Setup");
        ui.tap("Occupy Point");
    };
    occupyPoint();
    ui.expectTitle("Store Point");
    ui.tap("Cancel");
    EXPECT_EQ(ObservationStripBase::instance().GetMeasureMode(), MeasureMode::NotSetUp);

    occupyPoint();
    ui.expectTitle("Store Point");
    ui.type("Point", "ST1");
    ui.type("Northing", "5000");
    ui.type("Easting", "1000");
    ui.tap("Store");
    ui.expectTitle("Occupy Point");
    EXPECT_EQ(ui.value("Occupied point"), "ST1");
    EXPECT_TRUE(CSvPnts::instance().PointExists(u"ST1"_s));
    ui.tap("Cancel");
}

// Connecting a level-reading instrument opens the level screen. Its tilt mode has switched the laser plummet
// on, and the screen says so: switching the plummet off there reaches the instrument at once.
TEST_F(Journey, TheLevelScreenOfAConnectedInstrumentShowsItsPlummetOn)
{
    FakeClock clock;
    SimulatedTotalStation station;
    launch();
    ui.expectTitle(u"Level Instrument"_s);
    EXPECT_TRUE(ui.isChecked(u"Laser plummet"_s));
    station.clearCommands();
    ui.setChecked(u"Laser plummet"_s, false);
    ui.waitUntil([&] { return station.commands().contains("/Dn 1,0"); }, u"the plummet switched off"_s);
    // The battery of the header is the instrument's, asked as the page opened: 85 %, 1 above 50.
    ui.waitUntil([] { return CTYBaseApp::instance().GetBatteryText().level == BatteryLevel::High; },
                 u"the instrument's battery"_s);
    ui.tap(u"Battery Status"_s);
    ui.answer(u"Instrument battery: 85 % left."_s);
    ui.tap(u"OK"_s);
    if (ui.shows(u"English (Default)"_s))
        ui.tap(u"English (Default)"_s);
    ui.expectTitle(u"Project Manager"_s);
}

// With the rover connected, its strip's tasks lead back to the instrument selection: there it is
// disconnected, its mark leaves the map, and the total-station demo brings the station set-up back to the
// measure modes.
TEST_F(Journey, FromTheRoverBackToTheTotalStation)
{
    bootWithProject();
    ASSERT_TRUE(connectRoverDemo(ui));
    ui.waitUntil(markShown, "the rover on the map");

    ui.tap("Settings");
    ui.expectTitle("GNSS");
    ui.tap("Disconnect or change instrument");
    ui.expectTitle("Select Instrument");
    ui.tap("Disconnect");
    EXPECT_FALSE(G2::instance().isConnected());
    EXPECT_FALSE(markShown());

    ui.choose("Profile", "Total Station Demo");
    ui.tap("Connect");
    ASSERT_TRUE(T2::instance().CheckLink());
    ui.closeAll();
    menu(QStringList{"Measure Modes"});
    EXPECT_TRUE(ui.shows("Resection") || ui.shows("Station Setup"));
}

} // namespace
namespace {

// The demo that Select Instrument offers, as the README's first job names it: after a day with the GNSS rover
// demo and a restart, a new project's first set-up still offers the total-station demo. Opened for no
// instrument in particular (Measure Modes without a link, a total station chosen), Demo offers the GNSS rover
// demo, the first of its list, and the total-station demo is chosen under Profile.
TEST_F(Journey, TheFirstSetUpOffersTheTotalStationDemoAndARestartTheDemoUsedLast)
{
    boot();
    startSiteStandingOnPoint1(ui);
    ui.tap("Demo");
    // Opened for a set-up, the demo offered is the total station's.
    EXPECT_EQ(ui.value("Profile"), "Total Station Demo");
    ui.choose("Profile", "GNSS Rover Demo");
    ui.tap("Connect");
    restart();
    ui.expectTitle("Project Manager");
    ui.tap("New");
    ui.type("Second Site");
    ui.tap("OK");
    ui.closeAll();

    // After the restart the rover, chosen last, is what Select Instrument offers.
    menu(QStringList{"Measure Modes"});
    ui.expectTitle("Select Instrument");
    ui.tap("Demo");
    EXPECT_EQ(ui.value("Profile"), "GNSS Rover Demo");
    ui.choose("Profile", "Total Station Demo");
    ui.tap("Connect");
    EXPECT_EQ(ProgramSettings::instance().instrumentType, InstrumentType::TotalStationDemo);
    EXPECT_TRUE(T2::instance().CheckLink());
}

} // namespace
