#include "instrument/ts/T2.h"
#include "measure/resection/CResectionToolbar.h"
#include "measure/setup/TraverseCtrl.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseMainFrame.h"
#include "support/FakeClock.h"
#include "support/Near.h"
#include "support/app/AppTest.h"
#include "support/simulators/SimulatedTotalStation.h"
#include "ui/controls/CGridCtrl.h"
#include "view/KRVView.h"

namespace {

/// Two known points, the instrument 1.5 high between them, and the resection mode chosen; the instrument's
/// height was 1.2 before.
class ResectionStrip : public AppTest {
protected:
    void SetUp() override
    {
        m_station.switchCompensatorOff();
        bootWithProject();
        ASSERT_TRUE(T2::instance().CheckLink());
        ui.run([&] {
            T2::instance().SetTargetHeight(1.8, TargetSource::Foresight);
            T2::instance().SetTargetHeight(1.2, TargetSource::InstrumentHeight);
            for (int i = 0; i < 2; ++i)
                ASSERT_TRUE(CSvPnts::instance().StorePoint(
                    {m_known[i].north, m_known[i].east, m_known[i].elev, QString::number(i + 1)},
                    {.role = SurveyRole::Control}));
        });
        m_station.standAt({2000, 1000, 50}, 1.5, 20);
        menu(QStringList{"Measure Modes", "Resection"});
    }

    void measureBoth()
    {
        ui.type("Instrument height", "1.5");
        for (int i = 0; i < 2; ++i) {
            ui.type("Known point", QString::number(i + 1));
            m_station.sight(m_known[i], 1.8);
            ui.tap("Measure");
        }
    }

    FakeClock m_clock;
    SimulatedTotalStation m_station;
    const Coord3 m_known[2] = {{2040, 1030, 52}, {1940, 1080, 48}};
};

using ScreenResection = ResectionStrip;

// Declining the setup of the stored station leaves the instrument at the height of the setup in force.
TEST_F(ResectionStrip, ADeclinedSetupKeepsTheInstrumentHeight)
{
    measureBoth();
    ui.tap("Store");
    ui.expectTitle("Store Point");
    ui.tap("Store");
    ui.expectTitle("Backsight Summary");
    ui.tap("Cancel");
    EXPECT_NEAR(T2::instance().GetTargetHeight(TargetSource::InstrumentHeight), 1.2, 1e-9);
    EXPECT_FALSE(TraverseCtrl::instance().GetSetup().IsOriented());
}

// The strip asks for a known point on the map as it opens, and the height field puts the question away;
// the observation list says why one observation gives no station.
TEST_F(ResectionStrip, AsksForAKnownPointAndTheListSaysWhyThereIsNoStation)
{
    const auto prompt = [] { return dynamic_cast<KRVView&>(MapViewBase::instance()).promptText(); };
    EXPECT_EQ(prompt(), u"Tap a known point"_s);
    ui.type("Known point", "1");
    m_station.sight(m_known[0], 1.8);
    ui.tap("Measure");
    EXPECT_EQ(prompt(), u"Tap a known point"_s) << "asked again for the next point";
    ui.tap("List");
    ui.expectTitle("Resection Observations");
    EXPECT_TRUE(ui.shows("Not solved: Too few observations"));
    ui.tap("Close");
}

// Known points tapped on the map are the ones measured: each fills the field and hands over to the height.
TEST_F(ResectionStrip, KnownPointsTappedOnTheMapAreTheOnesMeasured)
{
    ui.type("Instrument height", "1.5");
    ui.run([] { CTYBaseMainFrame::instance().ZoomExtents(); });
    for (int i = 0; i < 2; ++i) {
        ui.control("Known point").setFocus();
        tapPointOnMap(QString::number(i + 1));
        EXPECT_EQ(ui.value("Known point"), QString::number(i + 1));
        EXPECT_EQ(QApplication::focusWidget(), &ui.control("Instrument height"));
        m_station.sight(m_known[i], 1.8);
        ui.tap("Measure");
    }
    const CResection& resection = CResectionToolbar::find()->resection();
    ASSERT_EQ(resection.observations().size(), 2U);
    EXPECT_EQ(resection.observations()[1].name, "2");
    ASSERT_TRUE(resection.solved());
    EXPECT_THAT(resection.GetStationPnt().plan(), IsAt(2000, 1000, 0.001));
    ui.tap("Close");
}

// Angles Only on the mode button: the shots carry directions alone, and four of them (three angles between
// them) fix the station.
TEST_F(ResectionStrip, AnglesOnlyShotsFixTheStationFromDirections)
{
    const Coord3 more[] = {{2010, 1100, 55}, {1960, 930, 49}};
    ui.run([&] {
        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE(CSvPnts::instance().StorePoint(
                {more[i].north, more[i].east, more[i].elev, QString::number(i + 3)},
                {.role = SurveyRole::Control}));
    });
    ui.tap("Resection (Dist)");
    ui.expectTitle("Resection");
    ui.tap("Angles Only");
    EXPECT_TRUE(ui.shows("Resection (Angles)"));
    ui.type("Instrument height", "1.5");
    const Coord3 targets[] = {m_known[0], m_known[1], more[0], more[1]};
    for (int i = 0; i < 4; ++i) {
        ui.type("Known point", QString::number(i + 1));
        m_station.sight(targets[i], 1.8);
        ui.tap("Measure");
    }
    const CResection& resection = CResectionToolbar::find()->resection();
    ASSERT_EQ(resection.observations().size(), 4U);
    for (const ResectionObs& obs : resection.observations())
        EXPECT_FALSE(defined(obs.shot.slope)) << obs.name.toStdString();
    ASSERT_TRUE(resection.solved());
    EXPECT_THAT(resection.GetStationPnt().plan(), IsAt(2000, 1000, 0.001));

    // End Resection closes the strip.
    ui.tap("Resection (Angles)");
    ui.tap("End Resection");
    EXPECT_FALSE(ui.shows("Known point"));
}

// The reference ticked in the list is the one observation the setup takes its backsight from: ticking 2
// takes the tick off 1, and the stored station is set up looking at 2.
TEST_F(ResectionStrip, TheReferenceTickedInTheListIsTheSetupsBacksight)
{
    measureBoth();
    ui.tap("List");
    ui.expectTitle("Resection Observations");
    const auto& observations = CResectionToolbar::find()->resection().observations();
    ASSERT_EQ(observations.size(), 2U);
    CGridCtrl& grid = ui.grid();
    ui.tap(*grid.viewport(), grid.visualRect(grid.model()->index(observations[1].gridRow, 1)).center());
    EXPECT_FALSE(observations[0].isReference);
    EXPECT_TRUE(observations[1].isReference);
    ui.tap("Close");
    ui.tap("Store");
    ui.expectTitle("Store Point");
    ui.tap("Store");
    ui.expectTitle("Backsight Summary");
    ui.tap("Accept");
    EXPECT_EQ(TraverseCtrl::instance().GetSetup().backsightName, "2");
}

// Point 1 measured again and that repeat taken out of the plan solution in the list: the two points with
// distances still solve (n = 2 + 1), and the journal says of each observation how it was used.
TEST_F(ResectionStrip, TheJournalSaysHowEachObservationWasUsed)
{
    measureBoth();
    ui.type("Known point", "1");
    m_station.sight(m_known[0], 1.8);
    ui.tap("Measure");
    ui.tap("List");
    ui.expectTitle("Resection Observations");
    const ResectionObs& repeat = CResectionToolbar::find()->resection().observations()[2];
    ui.tap(*ui.grid().viewport(), ui.grid().visualRect(ui.grid().model()->index(repeat.gridRow, 2)).center());
    EXPECT_FALSE(repeat.useHorizontal);
    EXPECT_TRUE(ui.shows("Solved: Standard errors N"));
    ui.tap("Close");
    ui.tap("Store");
    ui.expectTitle("Store Point");
    ui.tap("Store");
    ui.expectTitle("Backsight Summary");
    ui.tap("Accept");

    const QString raw = QString::fromUtf8(projectFile(".raw"));
    const QStringList notes = {u"--Observation used horizontally, used vertically\n"_s,
                               u"--Observation used horizontally, used vertically\n"_s,
                               u"--Observation not used horizontally, used vertically\n"_s};
    qsizetype at = raw.indexOf(u"--Resection\n"_s);
    ASSERT_GE(at, 0);
    for (const QString& note : notes) {
        at = raw.indexOf(note, at);
        ASSERT_GE(at, 0) << note.toStdString() << raw.toStdString();
        at = raw.indexOf(u"\nRS,PN"_s, at);
        ASSERT_GE(at, 0);
    }
    EXPECT_GT(raw.indexOf(u"--Resection standard errors N "_s, at), at);
}

TEST_F(ScreenResection, StripAndObservationList)
{
    ui.checkScreen("empty");
    measureBoth();
    EXPECT_TRUE(ui.shows("Standard errors N"));
    ui.checkScreen("solved");
    ui.tap("List");
    ui.expectTitle("Resection Observations");
    ui.checkScreen("list");
    ui.tap("Close");
    ui.tap("Close");
    EXPECT_FALSE(ui.shows("Known point"));
}

} // namespace
