/*
 * Runs the GNSS side of the tool strip against a simulated receiver and checks its labels,
 * pictures, pages and messages. A timer feeds epochs to the receiver, the manager reads them over
 * the shared port, and the strip shows what the manager holds. Tests that need a solution call
 * connectReceiver first, which returns once an epoch has arrived and the strip has been set up
 * again.
 */
#include "NmeaReceiverSettings.h"
#include "gnss/G2.h"
#include "instrument/DriverTest.h"
#include "support/simulators/SimulatedReceiver.h"
#include "tsui/strip/CT2DialogBar.h"
#include "ui/controls/CBtn.h"

#include <map>
#include <set>

#include <QTimer>

#include <thread>

namespace {

// Used for both the receiver and the manager's settings, which must agree or no epoch arrives.
constexpr int kReceiverPort = 7;

class ScreenGnssFace : public DriverTest {
protected:
    ScreenGnssFace()
    {
        // The instrument type and receiver settings are in place before any test initialises the
        // strip or connects.
        app.settings.instrumentType = InstrumentType::GnssRover;
        manager.setReceiverSettings(nmeaReceiverOn(kReceiverPort));
        ui.dock(strip, Qt::RightEdge);
    }

    /// Connects while the receiver streams, as it goes on doing.
    void connectReceiver()
    {
        QObject::connect(&stream, &QTimer::timeout, [this] {
            SimulatedReceiver::Epoch epoch;
            // Each tick moves the epoch on by a whole second, though ticks are 100 ms apart, so no
            // two epochs share a time.
            epoch.time = epoch.time.addSecs(m_second++);
            receiver.epoch(epoch);
        });
        // Streaming starts before Connect, so that data is already flowing while the connection is
        // made.
        stream.start(100);
        QString error;
        ASSERT_TRUE(manager.Connect(false, &error)) << error.toStdString();
        // Later code dereferences currentEpoch() without checking it, so the helper waits until
        // there is one.
        ui.waitUntil([&] { return manager.currentEpoch().has_value(); }, "an epoch");
        ui.run([this] { strip.Initialize(); });
    }

    QTimer stream;
    int m_second = 0;

    // Members are destroyed in reverse order: the strip goes before the manager, and the manager
    // before the receiver it reads.
    SimulatedReceiver receiver{kReceiverPort};
    G2 manager;
    CT2DialogBar strip;
};

TEST_F(ScreenGnssFace, ShowsTheReceiversStateAndCyclesItsViews)
{
    ui.run([this] { strip.Initialize(); });
    EXPECT_TRUE(ui.shows("Connect")) << "no receiver yet";
    connectReceiver();
    EXPECT_EQ(strip.GetMeasureMode(), MeasureMode::GnssStandard);
    EXPECT_TRUE(ui.shows("GNSS"));
    ui.waitUntil([&] { return ui.shows("RTK Fixed") || ui.shows("Fixed"); }, "the solution");
    const QString first = ui.value("Tap for the next view of the receiver's state");
    ui.tap("Tap for the next view of the receiver's state");
    EXPECT_NE(ui.value("Tap for the next view of the receiver's state"), first);
    ui.checkScreen();

    ui.tap("Satellites in use");
    ui.expectTitle("Sky Plot");
    ui.closeAll();

    // The antenna button shows the antenna's height and opens its page.
    ui.tap("HI:\n0.000m");
    ui.expectTitle("Antenna");
    ui.closeAll();

    ui.tap("Settings");
    ui.expectTitle("GNSS"); // the receiver's task menu
    ui.closeAll();

    ui.doubleTap("Follow");
    EXPECT_TRUE(ui.isChecked("Follow")) << "a double tap keeps following";
    // Moves the clock on so that the next tap counts as a single one and not as a continuation of
    // the double tap.
    clock.advance(1s);
    ui.tap("Follow");
    EXPECT_FALSE(ui.isChecked("Follow")) << "a single tap centres once and stops";
}

} // namespace

namespace {

// Every GNSS mode has its name on the mode button.
TEST_F(ScreenGnssFace, EachModeNamesItselfOnTheModeButton)
{
    connectReceiver();
    for (const MeasureMode mode :
         {MeasureMode::CheckPoint, MeasureMode::GnssStandard, MeasureMode::GnssAutoRecord,
          MeasureMode::GnssRawLogging, MeasureMode::GnssTilt, MeasureMode::GnssTiltOffset,
          MeasureMode::GnssLocalise, MeasureMode::GnssReferencePoint, MeasureMode::BaseKnownPosition,
          MeasureMode::BaseAveragedPosition, MeasureMode::BaseLocalPoint, MeasureMode::GroupCode}) {
        // The strip falls back to "No Setup" when it has no name to show, so its absence is
        // checked for each mode.
        strip.SetMeasureMode(mode);
        EXPECT_FALSE(ui.shows("No Setup")) << static_cast<int>(mode);
    }
    strip.SetMeasureMode(MeasureMode::GnssReferencePoint);
    EXPECT_TRUE(ui.shows("Reference Point"));
    ui.checkScreen(u"reference-point"_s);
    // The mode button opens the measurement modes.
    ui.tap("Reference Point");
    EXPECT_THAT(app.toolsRun, testing::ElementsAre(Tool::MeasureModes));
}

// The measure button, which reads the solution, shows the mode's own picture: the two tilt modes share one,
// and so do the control point and the reference point; every other mode has its own.
TEST_F(ScreenGnssFace, TheMeasureButtonShowsEachModesPicture)
{
    connectReceiver();
    const auto measureIcon = [this] {
        // The button is found by its text, which is the current solution. The epoch is therefore
        // read at each call, as the stream keeps replacing it.
        const G2Data epoch = *manager.currentEpoch();
        // A cast to a reference throws if the control is not a CBtn, so a wrong match ends the
        // test there.
        auto& button =
            dynamic_cast<CBtn&>(ui.control(manager.GetSolutionText(epoch.position.solution, true)));
        return std::string(button.iconId().stem);
    };
    std::map<MeasureMode, std::string> icons;
    for (const MeasureMode mode :
         {MeasureMode::Stakeout, MeasureMode::CheckPoint, MeasureMode::GnssStandard,
          MeasureMode::GnssAutoRecord, MeasureMode::GnssRawLogging, MeasureMode::GnssTilt,
          MeasureMode::GnssTiltOffset, MeasureMode::GnssLocalise, MeasureMode::GnssReferencePoint,
          MeasureMode::BaseKnownPosition, MeasureMode::BaseAveragedPosition, MeasureMode::BaseLocalPoint,
          MeasureMode::GroupCode}) {
        strip.SetMeasureMode(mode);
        ui.settle();
        icons[mode] = measureIcon();
        EXPECT_FALSE(icons[mode].empty()) << static_cast<int>(mode);
    }
    EXPECT_EQ(icons[MeasureMode::GnssTilt], icons[MeasureMode::GnssTiltOffset]);
    EXPECT_EQ(icons[MeasureMode::GnssLocalise], icons[MeasureMode::GnssReferencePoint]);
    std::set<std::string> distinct;
    for (const auto& [mode, icon] : icons)
        distinct.insert(icon);
    // Thirteen modes with two shared pairs leave 11 pictures. A third pair sharing by mistake
    // would make it 10.
    EXPECT_EQ(distinct.size(), icons.size() - 2) << "only the two pairs share";
}

} // namespace

namespace {

TEST_F(ScreenGnssFace, AMessageFromAnotherThreadShowsOnceWithTheLatestText)
{
    std::thread driverThread([this] {
        strip.SetStatusText(u"Receiver"_s, u"First"_s);
        strip.SetStatusText(u"Receiver"_s, u"The base moved"_s);
    });
    // The test's thread handles no events while it waits here, so both texts are set before a
    // message can open. SetStatusText must therefore return without waiting for the UI.
    driverThread.join();
    ui.answer("The base moved", "OK");
    // Lets a second message appear if one was queued, which the checks below would then find.
    ui.settle();
    EXPECT_FALSE(ui.shows("First"));
    EXPECT_FALSE(ui.shows("The base moved"));
}

} // namespace
