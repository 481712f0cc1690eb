#include "instrument/ts/COrientate.h"
#include "instrument/ts/T2.h"
#include "measure/setup/TraverseCtrl.h"
#include "model/points/CSvPnts.h"
#include "support/FakeClock.h"
#include "support/Near.h"
#include "support/app/AppTest.h"
#include "support/simulators/SimulatedTotalStation.h"

using testing::AllOf;
using testing::Optional;

namespace {

constexpr Coord3 kStation{5000, 1000, 100};
constexpr double kHeight = 1.5;

/// The simulated instrument stands on point 1 at N 5000, E 1000, Z 100, 1.5 high, its circle reading
/// azimuths; the prism is 1.5 high, so that every shot reaches the ground point it sights.
void standOnPointOne(ScreenDriver& ui, SimulatedTotalStation& station)
{
    ASSERT_TRUE(T2::instance().CheckLink());
    station.standAt(kStation, kHeight);
    ui.run([] {
        ASSERT_TRUE(CSvPnts::instance().StorePoint(
            {.north = kStation.north, .east = kStation.east, .elev = kStation.elev, .name = u"1"_s}));
        T2::instance().SetTargetHeight(kHeight, TargetSource::Foresight);
        T2::instance().SetTargetHeight(kHeight, TargetSource::InstrumentHeight);
        COrientate& setup = TraverseCtrl::instance().GetSetup();
        setup.SetOccupiedPoint(u"1"_s);
        setup.instrumentHeight = kHeight;
        setup.backsightShot = {.horizontal = 0, .zenith = 90};
        setup.occupiedSet = setup.backsightSet = setup.orientationSet = true;
    });
}

std::optional<Pnt> stored(const QString& name)
{
    return CSvPnts::instance().GetPointCoords(name);
}

using Journey = AppTest;

} // namespace

TEST_F(Journey, PerpendicularPointFromTwoMeasuredPointsAndANamedOne)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    standOnPointOne(ui, station);
    ui.run(
        [] { ASSERT_TRUE(CSvPnts::instance().StorePoint({.north = 5015, .east = 1009, .name = u"50"_s})); });
    menu({"Measure Modes", "Lines and Planes", "Perpendicular Point"});
    ui.expectTitle("Perpendicular Point");
    EXPECT_FALSE(ui.isEnabled("Store"));

    // A wall 10 m north of the station, rising from 100 to 101 over 20 m.
    for (const Coord3 end : {Coord3{5010, 1000, 100}, Coord3{5010, 1020, 101}}) {
        ui.tap("Measure");
        station.sight(end, kHeight);
        ui.tap("Measure");
        ui.expectTitle("Perpendicular Point");
    }
    ui.type("Point to project", "50");
    ui.press(Qt::Key_Return);
    ASSERT_TRUE(ui.isEnabled("Store")) << "a named point stands for the third row";
    ui.tap("Store");
    ui.expectTitle("Store Point");
    const QString name = ui.value("Point");
    ui.tap("Store");
    ui.expectTitle("Perpendicular Point");
    EXPECT_THAT(stored(name), Optional(AllOf(IsAt(5010, 1009), HasElevation(100.45))));
    EXPECT_FALSE(ui.isEnabled("Store")) << "the rows are empty for the next point";
    ui.tap("Cancel");

    const QString raw = QString::fromUtf8(projectFile(".raw"));
    EXPECT_TRUE(raw.contains(u"\n--Perpendicular Point\n"_s));
    EXPECT_TRUE(raw.contains(u",--Pnt 1 of Line\n"_s));
    EXPECT_TRUE(raw.contains(u"\n--SP,PN50,N 5015.0000,E 1009.0000,EL"_s)) << raw.toStdString();
    EXPECT_TRUE(raw.contains(u"\nSP,PN"_s + name + u",N 5010.0000,E 1009.0000,EL100.4500"_s));
}

TEST_F(Journey, RemoteHeightOfAWireAboveAPrism)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    standOnPointOne(ui, station);
    ui.run([] { T2::instance().SetTargetHeight(1.8, TargetSource::Foresight); });

    menu({"Measure Modes", "Offsets", "Vertical Offset"});
    ui.expectTitle("Remote Height");
    EXPECT_FALSE(ui.isEnabled("Store"));
    // The wire is sighted in face two; the prism, 1.8 m high, level and 40 m due east.
    ui.tap("Sight Point");
    station.sight(270, 285, 0);
    ui.tap("Measure");
    ui.expectTitle("Remote Height");
    ui.tap("Measure Prism");
    station.sight({kStation.north, kStation.east + 40, kStation.elev + kHeight - 1.8}, 1.8);
    ui.tap("Measure");
    ui.expectTitle("Remote Height");
    EXPECT_TRUE(ui.shows(u"Point above prism: 12.518m"_s)) << ui.texts().join(u'|').toStdString();
    ui.tap("Store");
    ui.expectTitle("Store Point");
    const QString name = ui.value("Point");
    ui.tap("Store");
    ui.expectTitle("Remote Height");
    EXPECT_FALSE(ui.isEnabled("Store")) << "both shots are cleared for the next point";
    ui.tap("Cancel");

    // 40 m at zenith 75 rises 10.718 m above the instrument's axis at 101.5.
    EXPECT_THAT(stored(name), Optional(AllOf(IsAt(5000, 1040), HasElevation(112.217968))));
    const QString raw = QString::fromUtf8(projectFile(".raw"));
    EXPECT_TRUE(raw.contains(u"--Vert Angle Offset"_s)) << raw.toStdString();
}

TEST_F(Journey, DistanceOffsetsFromAPrismSeenFromEitherSide)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    standOnPointOne(ui, station);
    menu({"Measure Modes", "Offsets", "Distance Offset"});

    // A prism level and 20 m due north. The point is 2 m beyond it, 1 m to the right and 0.5 m up.
    station.sight({5020, 1000, 100}, kHeight);
    ui.tap("Measure");
    ui.expectTitle("Distance Offsets");
    ui.type("Along the sight", "2");
    ui.type("Across the sight", "-1");
    ui.type("Height", "0.5");
    EXPECT_EQ(ui.value("Across the sight"), "1.000m") << "only the buttons give signs";
    ui.tap("Store");
    ui.expectTitle("Store Point");
    const QString first = ui.value("Point");
    ui.tap("Store");
    EXPECT_THAT(stored(first), Optional(AllOf(IsAt(5022, 1001), HasElevation(100.5))));

    // Seen from the prism, back is away from the instrument and right is the instrument's left.
    ui.tap("Measure");
    ui.expectTitle("Distance Offsets");
    EXPECT_EQ(ui.value("Along the sight"), "0.000m") << "the sizes start at zero";
    ui.tap("Forward");
    ui.tap("Seen from the prism");
    ui.type("Along the sight", "2");
    ui.type("Across the sight", "1");
    ui.tap("Store");
    ui.expectTitle("Store Point");
    const QString second = ui.value("Point");
    ui.tap("Store");
    EXPECT_THAT(stored(second), Optional(AllOf(IsAt(5022, 999), HasElevation(100))));
    EXPECT_FALSE(T2::instance().GetTsProfile().userAtInstrument)
        << "the viewpoint is kept with the instrument";

    const QString raw = QString::fromUtf8(projectFile(".raw"));
    EXPECT_TRUE(raw.contains(u"\nOF,HD2.0000,--Horizontal Distance Offset\nOF,LR1.0000"_s))
        << raw.toStdString();
    EXPECT_TRUE(raw.contains(u"\nOF,HD2.0000,--Horizontal Distance Offset\nOF,LR-1.0000"_s));
}
