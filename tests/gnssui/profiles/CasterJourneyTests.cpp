/*
 * Runs a GNSS rover against a simulated NMEA receiver and a simulated NTRIP caster. The fixture
 * gives the caster three streams and a login, points the rover profile at it and keeps epochs
 * flowing from a timer. The test then connects the link, opens the mount point list and follows
 * the chosen stream's bytes from the caster to the receiver.
 */
#include "gnss/G2.h"
#include "gnss/profiles/GnssReceiverLink.h"
#include "gnssui/profiles/CGPSDlgNTRIP.h"
#include "support/FakeShell.h"
#include "support/Testing.h"
#include "support/app/JourneySteps.h"
#include "support/simulators/SimulatedCaster.h"
#include "support/simulators/SimulatedReceiver.h"
#include "support/simulators/StillEpochs.h"
#include "support/ui/ScreenDriver.h"
#include "ui/bluetooth/CBTDeviceCollection.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/settings/CSettingsXML.h"
#include "ui/units/CSurveyUtility.h"

#include <QTimer>

namespace {

constexpr int kReceiverPort = 7;

/// A rover on a simulated NMEA receiver whose corrections come from a simulated caster, set up through
/// its profile as the pages leave it.
class CasterJourney : public testing::Test {
protected:
    CasterJourney()
    {
        app.settings.instrumentType = InstrumentType::GnssRover;
        caster.addStream("NEAR", "near-bytes");
        caster.addStream("FAR", "far-bytes", "CMR+");
        caster.addStream("NET", "net-bytes", "RTCM 3.3", 1);
        caster.setCredentials("rover", "s3cret");
        CGPSConfig& config = gnss.config();
        config.SelectProfileOfKind(ProfileKind::Rover);
        structProfileG2& p = config.current;
        p.Port = {.Port = kReceiverPort, .Baud = 115200};
        useLoopbackCaster(p, caster.port(), {}, u"rover"_s, u"s3cret"_s);
        config.StoreCurrentProfile();
        // nextEpoch raises m_second before using it, so the first tick sends stillEpochAt(1) and
        // each later one the next index.
        QObject::connect(&stream, &QTimer::timeout, [this] { simulated.epoch(nextEpoch()); });
        stream.start(100);
    }

    SimulatedReceiver::Epoch nextEpoch() { return stillEpochAt(++m_second); }

    FakeApp app;
    CSurveyUtility utility;
    CSettingsXML file;
    CBTDeviceCollection devices;
    SimulatedReceiver simulated{kReceiverPort};
    SimulatedCaster caster;
    G2 gnss;
    GnssReceiverLink link;
    // Declared after the receiver it feeds, so it is destroyed first and no tick reaches a dead
    // receiver.
    QTimer stream;
    ScreenDriver ui;

private:
    int m_second = 0;
};

using ScreenGnssCaster = CasterJourney;

} // namespace

TEST_F(ScreenGnssCaster, TheChosenStreamReachesTheReceiverAndAWrongPasswordLeavesTheChoiceOpen)
{
    bool connected = false;
    ui.run([&] { connected = link.Connect(nullptr); });
    ASSERT_TRUE(connected);

    // Changed only after connecting, so the refusal below belongs to the mount point request and
    // not to the receiver's connection.
    gnss.config().current.NTRIP.Password = u"wrong"_s;
    CGPSDlgNTRIP dialog;
    bool chosen = false;
    ui.run([&] { chosen = dialog.Run(); });
    ui.expectTitle("NTRIP Mount Points");
    // One row for each stream the fixture added, listed even with the wrong password.
    EXPECT_EQ(ui.grid().GetRowCount(), 3);
    ui.checkScreen();
    ui.doubleTap("NEAR");
    ui.tap("Select");
    ui.expectText("did not start");
    ui.tap("OK");
    ui.expectTitle("NTRIP Mount Points");
    EXPECT_FALSE(chosen);

    gnss.config().current.NTRIP.Password = u"s3cret"_s;
    // NEAR is still the chosen row, so Select alone asks again, now with the right password.
    ui.tap("Select");
    EXPECT_TRUE(chosen);
    EXPECT_TRUE(simulated.waitFor("near-bytes"));
    EXPECT_EQ(gnss.config().current.NTRIP.CasterMountpoint.text(), "NEAR");
}
