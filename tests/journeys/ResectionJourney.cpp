#include "instrument/ts/T2.h"
#include "measure/setup/TraverseCtrl.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Paths.h"
#include "support/FakeClock.h"
#include "support/Near.h"
#include "support/TempHome.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "support/app/StoredPoints.h"
#include "support/simulators/SimulatedTotalStation.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/units/CSurveyUtility.h"

#include <QDir>

namespace {

using testing::Optional;

using Journey = AppTest;

// The instrument stands 1.5 high on E 1000, N 2000, Z 50, its circle reading zero at azimuth 20, and
// sights three known points with a 1.8 m prism. The resection finds the station; storing it sets the
// instrument up there, and the next shot lands where the world has it.
TEST_F(Journey, Resection)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    ASSERT_TRUE(T2::instance().CheckLink());
    const Coord3 known[] = {{2040, 1030, 52}, {1940, 1080, 48}, {1975, 940, 50.5}};
    ui.run([&] {
        T2::instance().SetTargetHeight(1.8, TargetSource::Foresight);
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(CSvPnts::instance().StorePoint(
                {known[i].north, known[i].east, known[i].elev, QString::number(i + 1)},
                {.role = SurveyRole::Control}));
    });
    const Coord3 ground{2000, 1000, 50};
    station.standAt(ground, 1.5, 20);

    menu(QStringList{"Measure Modes", "Resection"});
    ui.type("Instrument height", "1.5");
    for (int i = 0; i < 3; ++i) {
        ui.type("Known point", QString::number(i + 1));
        station.sight(known[i], 1.8);
        ui.tap("Measure");
    }
    ASSERT_TRUE(ui.shows("Standard errors N")) << "solved";
    const QString name = storeUnderProposedId(ui);
    ASSERT_THAT(stored(name), Optional(IsAt(2000, 1000))) << name.toStdString();
    EXPECT_NEAR(stored(name)->elev, 50, kTenthOfMillimetre);
    ui.expectTitle("Backsight Summary");
    ui.tap("Accept");

    const COrientate& setup = TraverseCtrl::instance().GetSetup();
    ASSERT_TRUE(setup.IsOriented());
    EXPECT_EQ(setup.occupiedName, name);
    EXPECT_EQ(setup.backsightName, "1");
    EXPECT_NEAR(T2::instance().GetTargetHeight(TargetSource::InstrumentHeight), 1.5, 1e-9);

    // A side shot from the new station.
    const Coord3 sideshot{2035.3338, 1035.3338, 51.445};
    menu(QStringList{"Measure Modes", "Sideshot"});
    station.sight(sideshot, 1.8);
    ui.tap("Measure");
    ui.expectTitle("Store Point");
    const QString shot = ui.value("Point");
    ui.tap("Store");
    ASSERT_THAT(stored(shot), Optional(IsAt(sideshot.north, sideshot.east)));
    EXPECT_NEAR(stored(shot)->elev, sideshot.elev, kTenthOfMillimetre);
    const QString raw = QString::fromUtf8(projectFile(".raw"));
    EXPECT_EQ(raw.count(u"\nRS,PN"_s), 3);
}

} // namespace

namespace {

// The same station on a grid of scale factor 0.9996, the world being the ground: the prism on point 1 stands
// 3 mm beyond it. An independent least squares of the three shots (numpy: east, north and the circle's
// orientation unknown; 0.03 m and 1' a priori) puts the station at E 999.99941, N 1999.99934 with standard
// errors N 0.000675, E 0.000682, and point 1 measured 0.002113 longer than computed. The observation list and
// the backsight summary on point 1 give that difference with the same sign. The instrument reads to its
// resolution, which may move the station by some hundredths of a millimetre.
TEST_F(Journey, ResectionResidualsAndErrorsOnAScaledGrid)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    TempHome::write(QDir(TempHome::path()).relativeFilePath(Paths::settingsFile(u"Quillby.ini"_s)),
                    "[DEFAULTS]\nDefaultScale=0.9996\n");
    bootWithProject();
    ASSERT_EQ(GetUtility().project.scaleFactor, 0.9996);
    ASSERT_TRUE(T2::instance().CheckLink());
    const Coord3 known[] = {{2040, 1030, 52}, {1940, 1080, 48}, {1975, 940, 50.5}};
    const Coord3 world[] = {
        {2040.018406, 1030.013805, 52}, {1939.975990, 1080.032013, 48}, {1974.989996, 939.975990, 50.5}};
    ui.run([&] {
        T2::instance().SetTargetHeight(1.8, TargetSource::Foresight);
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(CSvPnts::instance().StorePoint(
                {known[i].north, known[i].east, known[i].elev, QString::number(i + 1)},
                {.role = SurveyRole::Control}));
    });
    station.standAt({2000, 1000, 50}, 1.5, 20);

    menu(QStringList{"Measure Modes", "Resection"});
    ui.type("Instrument height", "1.5");
    for (int i = 0; i < 3; ++i) {
        ui.type("Known point", QString::number(i + 1));
        station.sight(world[i], 1.8);
        ui.tap("Measure");
    }
    EXPECT_TRUE(ui.shows(u"Standard errors N 0.0007m, E 0.0007m"_s)) << ui.texts().join(u'|').toStdString();
    ui.tap("List");
    ui.expectTitle("Resection Observations");
    const auto cell = [&](int row, int column) {
        return ui.grid().model()->index(row, column).data().toString();
    };
    EXPECT_EQ(cell(0, 5), "0.002m") << "measured longer than computed";
    ui.tap("Close");
    const QString name = storeUnderProposedId(ui);
    ASSERT_THAT(stored(name), Optional(IsAt(1999.99934, 999.99941)));
    ui.expectTitle("Backsight Summary");
    EXPECT_EQ(ui.value("Distance difference"), "0.002m");
    ui.tap("Accept");
    EXPECT_TRUE(projectFile(".raw").contains("--Resection standard errors N 0.0007m, E 0.0007m"));
}

} // namespace
