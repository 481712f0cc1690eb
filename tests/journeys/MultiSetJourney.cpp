#include "instrument/ts/T2.h"
#include "measure/setup/TraverseCtrl.h"
#include "model/points/CSvPnts.h"
#include "support/FakeClock.h"
#include "support/Near.h"
#include "support/app/AppTest.h"
#include "support/app/SetupByMenu.h"
#include "support/simulators/SimulatedTotalStation.h"
#include "view/KRVView.h"

#include <functional>

namespace {

using testing::Optional;

/// Sets the instrument up on control point 1 (E 1000, N 5000, Z 100), 1.5 high, oriented on control point 2
/// due north, through Occupy Point, with a prism 1.8 high on either side.
void setUpOnOneLookingAtTwo(ScreenDriver& ui, SimulatedTotalStation& station,
                            const std::function<void(const QStringList&)>& menu)
{
    ASSERT_TRUE(T2::instance().CheckLink());
    ui.run([&] {
        T2::instance().SetTargetHeight(1.8, TargetSource::Foresight);
        T2::instance().SetTargetHeight(1.8, TargetSource::Backsight);
        ASSERT_TRUE(CSvPnts::instance().StorePoint({5000, 1000, 100, u"1"_s}, {.role = SurveyRole::Control}));
        ASSERT_TRUE(CSvPnts::instance().StorePoint({5100, 1000, 100, u"2"_s}, {.role = SurveyRole::Control}));
    });
    station.standAt({5000, 1000, 100}, 1.5, 0);
    menu(QStringList{"Measure Modes", "Occupy Point"});
    setUpOnPoints(ui, station, u"1"_s, u"2"_s, {5100, 1000, 100}, 1.5, 1.8);
}

using Journey = AppTest;

// From point 1 (E 1000, N 5000, Z 100), 1.5 high and oriented on 2 due north, a new point read
// 359.9990 / 89.9990 / 50.002 in face one and 179.9995 / 270.0030 / 50.004 in face two: its mean is
// 359.99925 / 89.9980 / 50.003, which puts it 1.8 below the prism at N 5050.003000, E 999.999345,
// Z 99.701745. The journal holds both readings as the instrument showed them.
TEST_F(Journey, MultiSet)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    setUpOnOneLookingAtTwo(ui, station, [this](const QStringList& captions) { menu(captions); });

    menu(QStringList{"Measure Modes", "Multi-Set"});
    ui.answer("current setup", "Yes");
    ui.expectTitle("Multi-Set");
    ui.type("Target", "10");
    ui.tap("Add");
    ui.tap("Measure");
    // The mode button's Target List brings the list back before the target is measured.
    ui.tap("Multi-Set (Dist)");
    ui.tap("Target List");
    ui.expectTitle("Multi-Set");
    EXPECT_TRUE(ui.shows("10"));
    ui.tap("Measure");
    station.sight(359.9990, 89.9990, 50.002);
    ui.tap("Measure");
    ui.expectTitle("Multi-Set");
    ui.tap("Measure");
    station.sight(179.9995, 270.0030, 50.004);
    ui.tap("Measure");

    ui.expectTitle("Multi-Set");
    ui.tap("Results");
    ui.expectTitle("Multi-Set Results");
    EXPECT_TRUE(ui.shows("1 in face 1, 1 in face 2"));
    EXPECT_TRUE(ui.shows("Mean HA 359°59'57\", VA 89°59'53\", SD 50.003m"));
    ui.tap("Store");
    ui.expectTitle("Store Point");
    ui.tap("Store");
    const std::optional<Pnt> stored = CSvPnts::instance().GetPointCoords(u"10"_s);
    ASSERT_THAT(stored, Optional(IsAt(5050.003000, 999.999345)));
    EXPECT_NEAR(stored->elev, 99.701745, kTenthOfMillimetre);
    ui.expectTitle("Multi-Set");
    ui.tap("Cancel");

    const QString raw = QString::fromUtf8(projectFile(".raw"));
    EXPECT_EQ(raw.count(u"\nRF,OP1,FP10,"_s), 2);
    EXPECT_TRUE(raw.contains(u"\nRF,OP1,FP10,AR179.5958"_s)) << "face two as read";
    EXPECT_TRUE(raw.contains(u",ZE270.0010"_s));
    EXPECT_EQ(raw.count(u"\nRB,OP1,BP2,"_s), 1);
}

} // namespace

namespace {

// The backsight 2 is read 0°00'03" in both faces on top of the setup's 0°00'00": its mean, 0°00'02", becomes
// the setup's backsight reading when a target is stored, which turns every later shot by -0°00'02". The
// results say so before the store and a message after it; the map prompt names the face due.
TEST_F(Journey, MultiSetSaysItReorientsTheSetupOnTheBacksightMean)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    setUpOnOneLookingAtTwo(ui, station, [this](const QStringList& captions) { menu(captions); });
    const auto prompt = [] { return dynamic_cast<KRVView&>(MapViewBase::instance()).promptText(); };

    menu(QStringList{"Measure Modes", "Multi-Set"});
    ui.answer("current setup", "Yes");
    ui.expectTitle("Multi-Set");
    ui.tap("2");
    ui.tap("Measure");
    EXPECT_EQ(prompt(), u"Sight 2 in face 2 and measure."_s) << "the setup's shot was face one";
    constexpr double kThreeSeconds = 3.0 / 3600;
    station.sight(180 + kThreeSeconds, 270.171887, 100.00045);
    ui.tap("Measure");
    ui.expectTitle("Multi-Set");
    ui.tap("Measure");
    EXPECT_EQ(prompt(), u"Sight 2 in face 1 and measure."_s);
    station.sight(kThreeSeconds, 89.828113, 100.00045);
    ui.tap("Measure");

    ui.expectTitle("Multi-Set");
    ui.type("Target", "10");
    ui.tap("Add");
    ui.tap("Measure");
    EXPECT_EQ(prompt(), u"Sight 10 in face 1 and measure."_s);
    station.sight(45, 90, 50);
    ui.tap("Measure");
    ui.expectTitle("Multi-Set");
    ui.tap("Results");
    ui.expectTitle("Multi-Set Results");
    EXPECT_TRUE(ui.shows("Standard deviation of the readings (sum of squares over n)"));
    const QString turn = u"backsight reading becomes its mean 0°00'02\" (was 0°00'00\"): shots from then on "
                         u"turn by -0°00'02\""_s;
    EXPECT_TRUE(ui.shows(u"Storing: the setup's "_s + turn)) << ui.texts().join(u'|').toStdString();
    ui.tap("Store");
    ui.expectTitle("Store Point");
    ui.tap("Store");
    ui.answer(u"The setup's backsight reading is now its mean 0°00'02\" (was 0°00'00\")"_s, "Continue");
    EXPECT_NEAR(TraverseCtrl::instance().GetSetup().backsightShot.horizontal * 3600, 2, 1e-6);
    ui.expectTitle("Multi-Set");
    ui.tap("Cancel");
}

} // namespace

namespace {

/// In Multi-Set, measures the new target `name` at `at` once in each face and opens its store page.
void measureTargetInSets(ScreenDriver& ui, SimulatedTotalStation& station, const QString& name, Coord3 at)
{
    ui.expectTitle("Multi-Set");
    ui.type("Target", name);
    ui.tap("Add");
    for (int face = 0; face < 2; ++face) {
        ui.tap("Measure");
        station.sight(at, 1.8);
        ui.tap("Measure");
        ui.expectTitle("Multi-Set");
    }
    ui.tap("Results");
    ui.expectTitle("Multi-Set Results");
    ui.tap("Store");
    ui.expectTitle("Store Point");
}

// A traverse measured in sets: from 1 the foresight 10 at N 5050 is stored as a traverse station; set up on
// 10 looking back at 1, the next foresight 11 at N 5050 E 1050 is offered as a traverse station too, and both
// are journalled as traverse shots.
TEST_F(Journey, MultiSetTraverseKeepsStoringForesightsAsTraverseStations)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    setUpOnOneLookingAtTwo(ui, station, [this](const QStringList& captions) { menu(captions); });

    menu(QStringList{"Measure Modes", "Multi-Set"});
    ui.answer("current setup", "Yes");
    measureTargetInSets(ui, station, u"10"_s, {5050, 1000, 100});
    EXPECT_EQ(ui.value("Store as"), "Sideshot") << "a first foresight is a side shot until chosen";
    ui.choose("Store as", "Traverse");
    ui.tap("Store");
    ui.expectTitle("Multi-Set");
    ui.tap("Cancel");

    station.standAt({5050, 1000, 100}, 1.5, 0);
    menu(QStringList{"Measure Modes", "Station Setup", "Occupy Point"});
    EXPECT_EQ(ui.value("Occupied point"), "10");
    EXPECT_EQ(ui.value("Point"), "1");
    setUpOnPoints(ui, station, u"10"_s, u"1"_s, {5000, 1000, 100}, 1.5, 1.8);

    menu(QStringList{"Measure Modes", "Multi-Set"});
    ui.answer("current setup", "Yes");
    measureTargetInSets(ui, station, u"11"_s, {5050, 1050, 100});
    EXPECT_EQ(ui.value("Store as"), "Traverse");
    ui.tap("Store");
    ui.expectTitle("Multi-Set");
    ui.tap("Cancel");
    EXPECT_THAT(CSvPnts::instance().GetPointCoords(u"11"_s), Optional(IsAt(5050, 1050)));

    const QString raw = QString::fromUtf8(projectFile(".raw"));
    EXPECT_EQ(raw.count(u"\nTR,OP1,FP10,"_s), 1);
    EXPECT_EQ(raw.count(u"\nTR,OP10,FP11,"_s), 1);
}

} // namespace
