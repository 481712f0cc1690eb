/*
 * Opens the GNSS task menu with and without a connected rover and follows its entries to the pages
 * behind them. The GnssTasks fixture joins a simulated receiver, which sends one epoch per timer
 * tick, to a simulated caster that serves corrections. Tests call connectRoverThroughCaster after
 * bootWithProject, wait for the data they need, and stop the stream at the end.
 */
#include "gnss/G2.h"
#include "services/ProgramSettings.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "support/simulators/SimulatedCaster.h"
#include "support/simulators/SimulatedReceiver.h"
#include "support/simulators/StillEpochs.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/units/CSurveyUtility.h"
#include "view/KRVModel.h"
#include "view/KRVView.h"

#include <QTimer>

namespace {

constexpr int kReceiverPort = 7;

class GnssTasks : public AppTest {
protected:
    // Only wires the timer; nothing is sent until connectRoverThroughCaster starts it. Each tick
    // moves the epoch on by one second, though ticks are 100 ms apart.
    GnssTasks()
    {
        QObject::connect(&stream, &QTimer::timeout, [this] { receiver.epoch(stillEpochAt(second++)); });
    }

    void connectRoverThroughCaster()
    {
        // The length is given because the data contains a zero byte, at which a plain C string
        // would end.
        caster.addStream("RTCM3", QByteArray("\xD3\x00\x02\x01\x02\x03\x04\x05", 8));
        // Must match the user name and password put into the profile below.
        caster.setCredentials("rover", "pw");
        G2& gnss = G2::instance();
        ProgramSettings::instance().instrumentType = InstrumentType::GnssRover;
        gnss.config().SelectProfileOfKind(int(InstrumentType::GnssRover));
        structProfileG2& profile = gnss.config().current;
        profile.Port = {.Port = kReceiverPort, .Baud = 115200};
        useLoopbackCaster(profile, caster.port(), u"RTCM3"_s, u"rover"_s, u"pw"_s);
        gnss.config().StoreCurrentProfile();
        stream.start(100);
        QString error;
        // A failed ASSERT leaves only this method, not the test that called it.
        ASSERT_TRUE(gnss.Connect(false, &error)) << error.toStdString();
        ASSERT_TRUE(gnss.driver()->isLinkActive());
    }

    // Finds a value by its label in the first column. A missing label gives a text of its own, so
    // a comparison fails readably.
    QString row(const QString& label)
    {
        CGridCtrl& grid = ui.grid();
        for (int r = 0; r < grid.GetRowCount(); ++r)
            if (grid.GetItemText(r, 0) == label)
                return grid.GetItemText(r, 1);
        return u"(no row)"_s;
    }

    // The timer is declared last and so destroyed first, before the receiver and counter that its
    // slot uses.
    SimulatedCaster caster;
    SimulatedReceiver receiver{kReceiverPort};
    int second = 0;
    QTimer stream;
};

using ScreenGnssTasks = GnssTasks;

TEST_F(ScreenGnssTasks, CorrectionLinkShowsTheCasterAndTheStation)
{
    bootWithProject();
    connectRoverThroughCaster();
    ui.run([] { G2::instance().ShowTaskMenu(); });
    ui.expectTitle("GNSS");
    ui.tap("Correction link");
    ui.expectTitle("Correction Link");
    // The corrections arrive while the page is open, so the grid is read anew on each try until
    // the status changes.
    ui.waitUntil([&] { return row(u"Status"_s) == u"Receiving corrections"_s; }, u"the caster's stream"_s);
    EXPECT_EQ(row(u"Age"_s), u"1.0 s"_s);
    EXPECT_EQ(row(u"Station ID"_s), u"0042"_s);
    EXPECT_EQ(row(u"Format"_s), u"Not available"_s);
    ui.checkScreen();
    ui.tap("OK");
    stream.stop();
}

TEST_F(ScreenGnssTasks, WithoutAReceiverOnlyThePositionIsOffered)
{
    bootWithProject();
    ui.run([] { G2::instance().ShowTaskMenu(); });
    ui.expectTitle("GNSS");
    EXPECT_TRUE(ui.isEnabled("Position"));
    EXPECT_FALSE(ui.isEnabled("Satellites"));
    EXPECT_FALSE(ui.isEnabled("Output rate"));
    EXPECT_FALSE(ui.isEnabled("NTRIP mount point"));
    // These pages edit the stored profile, which exists without a connection.
    for (const char* profilePage :
         {"Receiver profile", "Antenna", "Correction link settings", "Tolerance mode"})
        EXPECT_TRUE(ui.isEnabled(profilePage)) << profilePage;
    ui.checkScreen();
    ui.tap("Tolerance mode");
    ui.expectTitle("Select Tolerance Mode");
    ui.tap("RTK Float");
    // Modes count from 0, so RTK Float is the second.
    ui.waitUntil([] { return G2::instance().config().current.Tolerances.Selected_Tolerance == 1; },
                 u"the chosen mode"_s);
}

TEST_F(GnssTasks, TheMapCentresOnTheRoverInTheProjectsUnit)
{
    bootWithProject();
    // The metric position has to be turned into feet before the map moves: E 500000 m is about
    // 1640420 ft, so a missed conversion would miss the target by far more than the tolerance of
    // 1.
    CSurveyUtility::instance().project.length = UnitLength::Foot;
    connectRoverThroughCaster();
    G2& gnss = G2::instance();
    ui.waitUntil([&] { return gnss.currentEpoch().has_value(); }, u"a position"_s);
    ASSERT_TRUE(gnss.PanMapToPosition());
    // The cast is unchecked and relies on the map view being a KRVView.
    auto& view = static_cast<KRVView&>(MapViewBase::instance());
    // 49 N 117 W is E 500000.000, N 5427455.781 m on its UTM grid.
    constexpr double kFoot = 0.3048;
    const std::optional<ScenePoint> inFeet = view.model().toScene({5427455.781 / kFoot, 500000.0 / kFoot, 0});
    ASSERT_TRUE(inFeet);
    const ScenePoint target = view.projection().camera().target;
    EXPECT_NEAR(target.x, inFeet->x, 1.0);
    EXPECT_NEAR(target.y, inFeet->y, 1.0);
    stream.stop();
}

TEST_F(GnssTasks, ARoverOnACasterChoosesItsMountPointFromTheMenu)
{
    bootWithProject();
    connectRoverThroughCaster();
    ui.run([] { G2::instance().ShowTaskMenu(); });
    ui.tap("NTRIP mount point");
    ui.expectTitle("NTRIP Mount Points");
    // The name comes from the stream that the fixture added to the caster.
    EXPECT_TRUE(ui.shows(u"RTCM3"_s)) << "the caster's stream";
    ui.closeAll();
    stream.stop();
}

} // namespace
