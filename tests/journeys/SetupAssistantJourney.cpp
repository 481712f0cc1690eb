#include "instrument/ts/COrientate.h"
#include "services/MapViewBase.h"
#include "services/ObservationStripBase.h"
#include "services/ProgramSettings.h"
#include "services/TraverseCtrlBase.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "view/KRVView.h"

namespace {

using SetupAssistantJourney = AppTest;

QString mapPrompt()
{
    return dynamic_cast<KRVView&>(MapViewBase::instance()).promptText();
}

MeasureMode measureMode()
{
    return ObservationStripBase::instance().GetMeasureMode();
}

} // namespace

// With the assistant switched on in the program's settings file and the total station answering, opening a
// project shows the assistant's page that fits it: no points, points but no setup, or a setup to go on with.
TEST_F(SetupAssistantJourney, OpeningAProjectShowsThePageThatFitsItsPointsAndSetup)
{
    boot();
    startSiteWithTheTotalStationDemo(ui);
    ASSERT_TRUE(TraverseCtrlBase::instance().GetSetup().IsOriented());
    createProject(u"Empty"_s);
    ProgramSettings& settings = ProgramSettings::instance();
    settings.useAssistantOnOpen = true;
    settings.showUseLastSetup = true;

    // A project with points and the setup it was left in: going on with it asks for a check of the backsight.
    menu({u"Project Manager"_s, u"Site"_s, u"Open"_s});
    ui.expectTitle(u"Setup Assistant"_s);
    EXPECT_TRUE(ui.shows(u"Continue Last Setup"_s));
    EXPECT_TRUE(ui.shows(u"Resection"_s));
    ui.tap(u"Continue Last Setup"_s);
    ui.answer(u"Would you like to check the backsight?"_s, u"Yes"_s);
    EXPECT_EQ(mapPrompt(), u"Sight the backsight and measure."_s);
    EXPECT_EQ(measureMode(), MeasureMode::CheckBacksight);
    EXPECT_EQ(TraverseCtrlBase::instance().GetSetup().occupiedName, u"1"_s);

    // Leaving the page for the map offers the last setup once; declining it leaves the station not set up.
    menu({u"Project Manager"_s, u"Empty"_s, u"Open"_s});
    ui.expectTitle(u"Setup Assistant"_s);
    EXPECT_TRUE(ui.shows(u"Key In Points"_s)) << "a project without points starts by getting some";
    EXPECT_FALSE(ui.shows(u"Continue Last Setup"_s));
    ui.tap(u"Map View"_s);

    menu({u"Project Manager"_s, u"Site"_s, u"Open"_s});
    ui.expectTitle(u"Setup Assistant"_s);
    ui.tap(u"Map View"_s);
    ui.answer(u"still set up as it was last time"_s, u"No"_s);
    EXPECT_FALSE(TraverseCtrlBase::instance().GetSetup().GetOccupiedPnt());
    EXPECT_EQ(measureMode(), MeasureMode::NotSetUp);
    EXPECT_EQ(mapPrompt(), u""_s);
}
