#include "gnss/G2.h"
#include "services/CTYBaseApp.h"
#include "services/GnssBase.h"
#include "services/PointStoreBase.h"
#include "services/ProgramSettings.h"
#include "services/Tool.h"
#include "support/FakeClock.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "support/simulators/SimulatedZarn.h"

#include <QtEndian>

namespace {

constexpr int kReceiverPort = 7;
constexpr quint32 kZarnModel = 0x00020001;

using Journey = AppTest;

} // namespace

/// A rover on the caret-frame controller board, connected through the instrument selection, stores a
/// fixed GSOF epoch at 49 N 117 W on the ellipsoid: the grid position GeoConvert gives for it.
TEST_F(Journey, ReceiverZarn)
{
    SimulatedZarn receiver(kReceiverPort);
    bootWithProject();
    prepareRoverProfile(kZarnModel, kReceiverPort);
    connectRoverBySelection(ui);
    EXPECT_TRUE(receiver.ids().contains(6)) << "the board's kind was asked";

    SimulatedZarn::Epoch epoch{.height = 0.0};
    storeGnssPoint(ui, [&](int second) {
        epoch.milliseconds = 345600000 + quint32(second) * 1000;
        epoch.transmission = quint8(second);
        receiver.send(SimulatedZarn::gsofEpoch(epoch));
    });
    expectThe49N117WPoint();
    // The receiver is told to stop streaming while it still listens.
    ui.run([] { G2::instance().Disconnect(); });
}

/// A rover whose profile takes its corrections from a caster through the receiver's own GSM modem: the
/// connection through the instrument selection logs the modem into the profile's network, waits for its
/// signal and connects it to the profile's caster and mount point.
TEST_F(Journey, ReceiverZarnByModem)
{
    // The receiver takes 13 s to settle on its correction input: the clock skips it.
    FakeClock clock;
    SimulatedZarn receiver(kReceiverPort);
    bootWithProject();
    G2& gnss = G2::instance();
    gnss.config().SelectProfileOfKind(int(InstrumentType::GnssRover));
    structProfileG2& profile = gnss.config().current;
    profile.Model = int(kZarnModel);
    profile.Port = {.Port = kReceiverPort, .Baud = 115200};
    profile.Correction.Mode = CorrectionLink::Modem;
    profile.Correction.Port.Port = 2;
    profile.Correction.Message = CorrectionFormat::Rtcm3;
    profile.Mobile.Mode = InternetMode::NtripClient;
    profile.Mobile.GSM.APN = u"web.net"_s;
    profile.Mobile.GSM.Username = u"ann"_s;
    profile.Mobile.GSM.Password = u"s3cret"_s;
    profile.NTRIP.IPAddress = u"10.0.0.5"_s;
    profile.NTRIP.Port = 2101;
    profile.NTRIP.CasterMountpoint = u"RTCM3"_s;
    gnss.config().StoreCurrentProfile();

    ui.run([] { CTYBaseApp::instance().RunTool(Tool::SelectInstrument); });
    ui.expectTitle("Select Instrument");
    ui.tap("GNSS rover");
    ui.tap("Connect");
    ui.waitUntil([] { return G2::instance().isConnected(); }, u"the receiver connected"_s);
    ui.waitUntil([&] { return receiver.ids().contains(56); }, u"the caster connected"_s);
    ui.closeAll();

    QHash<quint8, QByteArray> payloads;
    for (const auto& f : receiver.frames())
        payloads.insert(f.id, f.payload);
    EXPECT_EQ(payloads.value(33), QByteArray("\x03"
                                             "ann\x06"
                                             "s3cret"));
    EXPECT_EQ(payloads.value(34), QByteArray("\x07web.net"));
    EXPECT_EQ(payloads.value(56), QByteArray("\x03\x08"
                                             "10.0.0.5\x08\x35\x05"
                                             "RTCM3",
                                             18) +
                                      QByteArray(3, '\0'));
    ui.run([] { G2::instance().Disconnect(); });
}

/// Raw data recorded on the receiver carries the antenna height in force: typed as 2.5 m in the store
/// dialog over the 1.5 m the rover connected with, the recording started afterwards from the raw data logging
/// screen is told 2.5 m, which post-processing takes off.
TEST_F(Journey, ReceiverZarnRecordsWithTheHeightTypedInTheStoreDialog)
{
    SimulatedZarn receiver(kReceiverPort);
    receiver.answerWith(137, {QByteArray(1, '\0')}); // nothing being recorded
    bootWithProject();
    storeRoverProfile([](structProfileG2& profile) {
        profile.Model = int(kZarnModel);
        profile.Port = {.Port = kReceiverPort, .Baud = 115200};
        profile.Antenna = {.Model = 999, .Height = 1.5}; // no table entry: the height is to the mark
        profile.Tolerances.Selected_Tolerance = 2;
    });
    connectRoverBySelection(ui);

    ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Point); });
    ui.expectTitle(u"GNSS Measurement"_s);
    SimulatedZarn::Epoch epoch{.height = 602.0};
    for (int second = 1; second <= 8 && !ui.isEnabled(u"Store"_s); ++second) {
        epoch.milliseconds = 345600000 + quint32(second) * 1000;
        epoch.transmission = quint8(second);
        receiver.send(SimulatedZarn::gsofEpoch(epoch));
        ui.settle();
    }
    ui.waitUntil([&] { return ui.isEnabled(u"Store"_s); }, u"the tolerance met"_s);
    ui.tap(u"Store"_s);
    ui.expectTitle(u"Store Point"_s);
    EXPECT_EQ(ui.value(u"Antenna height"_s), u"1.500m"_s);
    ui.type(u"Antenna height"_s, u"2.5"_s);
    ui.tap(u"Store"_s);
    ui.waitUntil([&] { return ui.title().isEmpty(); }, u"the point stored"_s);

    receiver.clear();
    openGnssTask(ui, u"Raw data logging"_s);
    ui.type(u"File name"_s, u"ROVER"_s);
    ui.tap(u"Start"_s);
    ui.closeAll();
    QList<QByteArray> recordings;
    for (const SimulatedZarn::Frame& frame : receiver.frames())
        if (frame.id == 135)
            recordings << frame.payload;
    ASSERT_EQ(recordings.size(), 1);
    // After 1, the eight bytes of the name and 1: 2.5 as a little-endian float.
    EXPECT_EQ(recordings[0].mid(10, 4).toHex(), "00002040");
    ui.run([] { G2::instance().Disconnect(); });
}
