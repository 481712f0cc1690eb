#include "instrument/ts/T2.h"
#include "measure/setup/TraverseCtrl.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Paths.h"
#include "services/ObservationStripBase.h"
#include "support/FakeClock.h"
#include "support/Near.h"
#include "support/app/AppTest.h"
#include "support/app/StoredPoints.h"
#include "support/simulators/SimulatedTotalStation.h"
#include "ui/units/CSurveyUtility.h"

#include <QDir>

namespace {

using testing::Optional;

using Journey = AppTest;

/// The simulator's world is metres on the ground; the project may count in US survey feet on a scaled grid.
/// Grid coordinates are those of the first station plus the scaled ground offsets from it.
struct Units {
    double perMetre = 1; ///< project units in a metre
    double scale = 1;
    Coord3 origin; ///< the first station, in the world

    [[nodiscard]] Coord3 grid(Coord3 world) const
    {
        return {origin.north * perMetre + (world.north - origin.north) * perMetre * scale,
                origin.east * perMetre + (world.east - origin.east) * perMetre * scale,
                world.elev * perMetre};
    }
    [[nodiscard]] QString length(double metres) const { return QString::number(metres * perMetre, 'f', 5); }
};

/// Keys in a point on the open key-in screen.
void keyIn(ScreenDriver& ui, const QString& name, Coord3 at)
{
    ui.type("Point", name);
    ui.type("Northing", QString::number(at.north, 'f', 5));
    ui.type("Easting", QString::number(at.east, 'f', 5));
    ui.type("Elevation", QString::number(at.elev, 'f', 5));
    ui.tap("Store");
}

MATCHER_P(IsWhere, expected, "")
{
    *result_listener << testing::PrintToString(arg);
    return arg && std::abs(arg->north - expected.north) <= kTenthOfMillimetre &&
           std::abs(arg->east - expected.east) <= kTenthOfMillimetre &&
           std::abs(arg->elev - expected.elev) <= kTenthOfMillimetre;
}

/// New project, control keyed in, set up, backsight, side shots, a traverse station, a check shot and the
/// reopened project: every stored coordinate is where the simulator's world has it.
/// What the job needs of the running program beyond the screen.
struct Program {
    std::function<void(const QStringList&)> menu;
    std::function<void()> restart;
    std::function<QByteArray(const QString&)> projectFile;
    std::function<void()> exit;
};

void runTotalStationJob(const Program& test, ScreenDriver& ui, SimulatedTotalStation& station,
                        const Units& units)
{
    const auto zero = [&](const QString& shown) {
        return shown.startsWith(u"0.000") || shown.startsWith(u"-0.000");
    };
    ASSERT_TRUE(T2::instance().CheckLink());
    ui.run([] {
        T2::instance().SetTargetHeight(1.8, TargetSource::Foresight);
        T2::instance().SetTargetHeight(1.8, TargetSource::Backsight);
    });

    // Control: the station and a backsight due north of it.
    const Coord3 control = units.origin;
    const Coord3 north{control.north + 100, control.east, control.elev};
    test.menu(QStringList{"Survey Tools", "Key In Points"});
    keyIn(ui, "1", units.grid(control));
    keyIn(ui, "2", units.grid(north));
    ui.tap("Cancel");
    ui.tap("Back");
    ASSERT_THAT(stored("2"), IsWhere(units.grid(north)));

    // Set up on 1, backsight 2, the circle set to zero.
    station.standAt(control, 1.5, 30);
    test.menu(QStringList{"Measure Modes", "Occupy Point"});
    ui.type("Occupied point", "1");
    ui.press(Qt::Key_Return);
    ui.type("Instrument height", units.length(1.5));
    ui.type("Point", "2");
    ui.press(Qt::Key_Return);
    ui.tap("OK");
    station.sight(north, 1.8);
    ui.tap("Measure");
    ui.expectTitle("Backsight Summary");
    EXPECT_TRUE(zero(ui.value("Distance difference"))) << "a perfect backsight checks to zero on any grid";
    ui.tap("Accept");
    ASSERT_TRUE(TraverseCtrl::instance().GetSetup().IsOriented());

    // Side shots: 45 degrees, zenith 88, 50 m, as the world has it.
    const Coord3 sideshot{control.north + 35.3338, control.east + 35.3338, control.elev + 1.4450};
    station.sight(sideshot, 1.8);
    EXPECT_NEAR(station.reading().horizontal, 45, 1e-4);
    ui.tap("Measure");
    ui.expectTitle("Store Point");
    EXPECT_EQ(ui.value("Point"), "3");
    ui.tap("Store");
    EXPECT_THAT(stored("3"), IsWhere(units.grid(sideshot)));

    // Traverse to a new station, 80 m at 120 degrees.
    const Coord3 newStation{control.north - 40, control.east + 69.2820323, control.elev - 1.5};
    station.sight(newStation, 1.8);
    ui.tap("Measure");
    ui.choose("Store as", "Traverse");
    ui.tap("Store");
    EXPECT_THAT(stored("4"), IsWhere(units.grid(newStation)));

    // Set up on the new station: it proposes the last foresight, looking back at the old station.
    station.standAt(newStation, 1.6, 200);
    test.menu(QStringList{"Measure Modes", "Station Setup", "Occupy Point"});
    EXPECT_EQ(ui.value("Occupied point"), "4");
    EXPECT_EQ(ui.value("Point"), "1");
    ui.type("Instrument height", units.length(1.6));
    ui.tap("OK");
    station.sight(control, 1.8);
    ui.tap("Measure");
    ui.expectTitle("Backsight Summary");
    EXPECT_TRUE(zero(ui.value("Distance difference"))) << ui.value("Distance difference").toStdString();
    EXPECT_TRUE(zero(ui.value("Elevation difference"))) << ui.value("Elevation difference").toStdString();
    ui.tap("Accept");
    ASSERT_EQ(TraverseCtrl::instance().GetSetup().occupiedName, "4");

    // The prism stands higher than the strip says: typed into the store page, the height moves the point at
    // once, before it is stored.
    const Coord3 second{control.north - 10, control.east + 100, control.elev - 3};
    station.sight(second, 2.1);
    ui.tap("Measure");
    ui.expectTitle("Store Point");
    ui.type("Target height", units.length(2.1));
    EXPECT_EQ(ui.value("Elevation"), GetUtility().FormatLength(units.grid(second).elev));
    ui.tap("Store");
    EXPECT_THAT(stored("5"), IsWhere(units.grid(second)));

    // A check shot to the first side shot, 3 mm off to the north.
    test.menu(QStringList{"Measure Modes", "Station Setup", "Check Point"});
    ui.type("Point", "3");
    ui.tap("OK");
    station.sight({sideshot.north + 0.003, sideshot.east, sideshot.elev}, 1.8);
    ui.tap("Measure");
    ui.expectTitle("Check Shot");
    EXPECT_EQ(ui.value("dNorthing"), GetUtility().FormatLength(-0.003 * units.perMetre * units.scale));
    EXPECT_TRUE(zero(ui.value("dEasting")));
    ui.tap("Cancel");
    EXPECT_FALSE(stored("6")) << "a cancelled check shot stores nothing";

    // Everything is there after the project is opened again, journalled once.
    test.restart();
    EXPECT_THAT(stored("3"), IsWhere(units.grid(sideshot)));
    EXPECT_THAT(stored("4"), IsWhere(units.grid(newStation)));
    EXPECT_THAT(stored("5"), IsWhere(units.grid(second)));
    const QString raw = QString::fromUtf8(test.projectFile(".raw"));
    EXPECT_EQ(raw.count(u"\nSS,OP1,FP3,"_s), 1);
    EXPECT_EQ(raw.count(u"\nTR,OP1,FP4,"_s), 1);
    EXPECT_EQ(raw.count(u"\nSS,OP4,FP5,"_s), 1);
    EXPECT_TRUE(raw.contains(u"--Check shot"_s));
    test.exit();
}

TEST_F(Journey, TotalStationJob)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    const Program program{[this](const QStringList& captions) { menu(captions); }, [this] { restart(); },
                          [this](const QString& ending) { return projectFile(ending); },
                          [this] { exitProgram(); }};
    bootWithProject();
    runTotalStationJob(program, ui, station, {.origin = {2000, 1000, 50}});
}

TEST_F(Journey, TotalStationJobInUsSurveyFeetOnAScaledGrid)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    TempHome::write(QDir(TempHome::path()).relativeFilePath(Paths::settingsFile(u"Quillby.ini"_s)),
                    "[DEFAULTS]\nDefaultLengthUnit=4\nDefaultScale=0.9996\n");
    bootWithProject();
    ASSERT_EQ(GetUtility().project.length, UnitLength::UsFoot);
    ASSERT_EQ(GetUtility().project.scaleFactor, 0.9996);
    const Program program{[this](const QStringList& captions) { menu(captions); }, [this] { restart(); },
                          [this](const QString& ending) { return projectFile(ending); },
                          [this] { exitProgram(); }};
    runTotalStationJob(program, ui, station,
                       {.perMetre = 3937.0 / 1200.0, .scale = 0.9996, .origin = {2000, 1000, 50}});
}

} // namespace
