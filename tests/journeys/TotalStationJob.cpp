#include "instrument/ts/T2.h"
#include "measure/setup/TraverseCtrl.h"
#include "model/points/CSvPnts.h"
#include "services/ObservationStripBase.h"
#include "support/FakeClock.h"
#include "support/Near.h"
#include "support/app/AppTest.h"
#include "support/simulators/SimulatedTotalStation.h"

namespace {

using testing::Optional;

using Journey = AppTest;

/// Keys in a point on the open key-in screen.
void keyIn(ScreenDriver& ui, const QString& name, Coord3 at)
{
    ui.type("Point", name);
    ui.type("Northing", QString::number(at.north, 'f', 4));
    ui.type("Easting", QString::number(at.east, 'f', 4));
    ui.type("Elevation", QString::number(at.elev, 'f', 4));
    ui.tap("Store");
}

std::optional<Pnt> stored(const QString& name)
{
    return CSvPnts::instance().GetPointCoords(name);
}

TEST_F(Journey, TotalStationJob)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    ASSERT_TRUE(T2::instance().CheckLink());
    ui.run([] {
        T2::instance().SetTargetHeight(1.8, TargetSource::Foresight);
        T2::instance().SetTargetHeight(1.8, TargetSource::Backsight);
    });

    // Control: the station and a backsight due north of it.
    const Coord3 control{2000, 1000, 50};
    const Coord3 north{2100, 1000, 50};
    menu({"Survey Tools", "Key In Points"});
    keyIn(ui, "1", control);
    keyIn(ui, "2", north);
    ui.tap("Cancel");
    ui.tap("Back");
    ASSERT_THAT(stored("2"), Optional(IsAt(2100, 1000)));

    // Set up on 1, backsight 2, the circle set to zero.
    station.standAt(control, 1.5, 30);
    menu({"Measure Modes", "Occupy Point"});
    ui.type("Occupied point", "1");
    ui.press(Qt::Key_Return);
    ui.type("Instrument height", "1.5");
    ui.type("Point", "2");
    ui.press(Qt::Key_Return);
    ui.tap("OK");
    station.sight(north, 1.8);
    ui.tap("Measure");
    ui.expectTitle("Backsight Summary");
    ui.tap("Accept");
    ASSERT_TRUE(TraverseCtrl::instance().GetSetup().IsOriented());

    // Side shots: 45 degrees, zenith 88, 50 m, as the world has it.
    const Coord3 sideshot{2035.3338, 1035.3338, 51.4450};
    station.sight(sideshot, 1.8);
    EXPECT_NEAR(station.reading().horizontal, 45, 1e-6);
    ui.tap("Measure");
    ui.expectTitle("Store Point");
    EXPECT_EQ(ui.value("Point"), "3");
    ui.tap("Store");
    EXPECT_THAT(stored("3"), Optional(IsAt(sideshot.north, sideshot.east)));
    EXPECT_THAT(stored("3"), Optional(HasElevation(sideshot.elev)));

    // Traverse to a new station, 80 m at 120 degrees.
    const Coord3 newStation{2000 - 40, 1000 + 69.2820323, 48.5};
    station.sight(newStation, 1.8);
    ui.tap("Measure");
    ui.choose("Store as", "Traverse");
    ui.tap("Store");
    EXPECT_THAT(stored("4"), Optional(IsAt(newStation.north, newStation.east)));

    // Set up on the new station: it proposes the last foresight, looking back at the old station.
    station.standAt(newStation, 1.6, 200);
    menu({"Measure Modes", "Station Setup", "Occupy Point"});
    EXPECT_EQ(ui.value("Occupied point"), "4");
    EXPECT_EQ(ui.value("Point"), "1");
    ui.type("Instrument height", "1.6");
    ui.tap("OK");
    station.sight(control, 1.8);
    ui.tap("Measure");
    ui.expectTitle("Backsight Summary");
    EXPECT_EQ(ui.value("Distance difference"), "0.000m");
    EXPECT_EQ(ui.value("Elevation difference"), "0.000m");
    ui.tap("Accept");
    ASSERT_EQ(TraverseCtrl::instance().GetSetup().occupiedName, "4");

    const Coord3 second{1990, 1100, 47};
    station.sight(second, 1.8);
    ui.tap("Measure");
    ui.tap("Store");
    EXPECT_THAT(stored("5"), Optional(IsAt(second.north, second.east)));
    EXPECT_THAT(stored("5"), Optional(HasElevation(second.elev)));

    // A check shot to the first side shot.
    menu({"Measure Modes", "Station Setup", "Check Point"});
    ui.type("Point", "3");
    ui.tap("OK");
    station.sight({sideshot.north + 0.003, sideshot.east, sideshot.elev}, 1.8);
    ui.tap("Measure");
    ui.expectTitle("Check Shot");
    EXPECT_EQ(ui.value("dNorthing"), "-0.003m");
    EXPECT_EQ(ui.value("dEasting"), "0.000m");
    ui.tap("Cancel");
    EXPECT_FALSE(stored("6")) << "a cancelled check shot stores nothing";

    // Everything is there after the project is opened again, journalled once.
    restart();
    EXPECT_THAT(stored("3"), Optional(IsAt(sideshot.north, sideshot.east)));
    EXPECT_THAT(stored("3"), Optional(HasElevation(sideshot.elev)));
    EXPECT_THAT(stored("5"), Optional(IsAt(second.north, second.east)));
    const QString raw = QString::fromUtf8(projectFile(".raw"));
    EXPECT_EQ(raw.count(u"\nSS,OP1,FP3,"_s), 1);
    EXPECT_EQ(raw.count(u"\nTR,OP1,FP4,"_s), 1);
    EXPECT_EQ(raw.count(u"\nSS,OP4,FP5,"_s), 1);
    EXPECT_TRUE(raw.contains(u"--Check shot"_s));
    exitProgram();
}

} // namespace
