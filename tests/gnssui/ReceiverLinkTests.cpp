#include "gnss/G2.h"
#include "gnss/drivers/G2Nmea.h"
#include "gnss/profiles/GnssReceiverLink.h"
#include "gnssui/profiles/CPageGPSCfgAnt.h"
#include "gnssui/profiles/GnssPages.h"
#include "support/app/AppTest.h"
#include "support/app/RoverConnection.h"
#include "support/simulators/SimulatedReceiver.h"
#include "support/simulators/StillEpochs.h"

#include <QComboBox>
#include <QTimer>

#include <optional>

namespace {

constexpr int kReceiverPort = 7;

/// A receiver that reads its radio and its L-band set-up, keeps what it is programmed with and passes
/// transformation messages on over its modem.
class LinkReceiver : public G2Nmea {
public:
    using G2Nmea::G2Nmea;
    [[nodiscard]] bool HasRadioSettings() const override { return true; }
    [[nodiscard]] bool HasLBandConfig() const override { return keepsLBand; }
    [[nodiscard]] bool AllowsTransformationMessages() const override { return true; }
    bool StartRoverLink(LinkOperation operation) override
    {
        switch (operation) {
        case LinkOperation::ReadRadio:
            ++reads;
            radioConfig() = radio;
            lbandConfig() = lband;
            return readable;
        case LinkOperation::ProgramRadio:
            programmed = radioConfig();
            programmedBeam = lbandConfig();
            return true;
        default:
            if (!refusal)
                return G2Nmea::StartRoverLink(operation);
            setLastError(*refusal);
            return false;
        }
    }
    bool StopLink() override
    {
        ++stops;
        return G2Nmea::StopLink();
    }
    bool SetElevationMask() override
    {
        masks.push_back(settings().elevationMask);
        return true;
    }
    bool GetLBandConfig() override
    {
        lbandConfig() = lband;
        return true;
    }
    bool SetLBandConfig() override
    {
        sent = lbandConfig();
        return true;
    }

    G2DataRadioConfig radio;
    std::optional<QString> refusal; ///< the link does not start, for this reason
    bool readable = true;
    int reads = 0;
    int stops = 0;
    std::optional<G2DataRadioConfig> programmed;
    bool keepsLBand = true; ///< the L-band service's beam is in the L-band record, not the radio's
    G2DataLBandConfig lband;
    std::optional<G2DataLBandConfig> programmedBeam;
    std::optional<G2DataLBandConfig> sent;
    std::vector<double> masks; ///< degrees, as each was sent
};

class ReceiverLink : public AppTest {
protected:
    /// The entries of the list labelled `label`.
    QStringList choices(const QString& label)
    {
        const auto* list = qobject_cast<QComboBox*>(&ui.control(label));
        QStringList entries;
        for (int index = 0; list && index < list->count(); ++index)
            entries << list->itemText(index);
        return entries;
    }

    /// Connects a rover with the test driver, or with the plain NMEA driver whatever the model, after
    /// `adjust` set its profile.
    void connect(bool ownDriver, const std::function<void(structProfileG2&)>& adjust = {})
    {
        G2::instance().setDriverFactory(
            [this, ownDriver](const G2ReceiverSettings& settings) -> std::unique_ptr<G2Base> {
                if (!ownDriver)
                    return std::make_unique<G2Nmea>(settings);
                auto made = std::make_unique<LinkReceiver>(settings);
                driver = made.get();
                return made;
            });
        connectRoverWhileStreaming(receiver, kReceiverPort, adjust, stillEpochAt);
    }

    SimulatedReceiver receiver{kReceiverPort};
    LinkReceiver* driver = nullptr;
};

/// A spread-spectrum radio on the receiver's second port: the radio page shows what the driver read into its
/// radio record, and the user's choices go back into the record that the driver programs, a power of the
/// page's own steps included.
TEST_F(ReceiverLink, TheRadioPageReadsAndProgramsTheDriversRadioRecord)
{
    bootWithProject();
    connect(true, [](structProfileG2& profile) {
        profile.Correction.Mode = CorrectionLink::Radio;
        profile.Radio.Model = 8192;
        profile.Correction.Port.Port = 2;
    });
    G2DataRadioConfig& radio = driver->radio;
    radio.frequency = 438125000.0;
    radio.frequencyValid = true;
    radio.protocols.Add(14, u"Satel Rx"_s);
    radio.protocols.Add(1, u"Simplex Rx"_s);
    radio.protocols.Add(8, u"Trimble Tx"_s, true);
    radio.powers.Add(100, u"100 mW"_s);
    radio.powers.Add(1000, u"1 W"_s, true);
    radio.bandwidths.Add(12500, u"12.5 kHz"_s, true);
    radio.bandwidths.Add(25000, u"25 kHz"_s);
    radio.scrambling = {5, true};

    ui.run([] { GnssProfilePages::ShowRadioSettings(CorrectionLink::Radio); });
    ui.expectTitle(u"Radio"_s);
    EXPECT_EQ(driver->reads, 1);
    EXPECT_EQ(ui.value(u"Frequency (MHz)"_s), u"438.1250"_s);
    // The page's order, not the radio's.
    EXPECT_EQ(choices(u"Protocol"_s), (QStringList{u"Simplex Rx"_s, u"Trimble Tx"_s, u"Satel Rx"_s}));
    EXPECT_EQ(ui.value(u"Protocol"_s), u"Trimble Tx"_s);
    EXPECT_EQ(ui.value(u"Channel spacing"_s), u"12.5kHz"_s);
    EXPECT_EQ(ui.value(u"Scrambling code"_s), u"5"_s);
    // 100 to 1000 mW: the four fixed steps.
    EXPECT_EQ(choices(u"Power"_s), (QStringList{u"100 mW"_s, u"250 mW"_s, u"500 mW"_s, u"1 W"_s}));
    EXPECT_EQ(ui.value(u"Power"_s), u"1 W"_s);

    ui.type(u"Frequency (MHz)"_s, u"440.5"_s);
    ui.press(Qt::Key_Tab);
    ui.choose(u"Protocol"_s, u"Satel Rx"_s);
    ui.choose(u"Channel spacing"_s, u"25kHz"_s);
    ui.choose(u"Scrambling code"_s, u"Off"_s);
    ui.choose(u"Power"_s, u"250 mW"_s);
    ui.tap(u"OK"_s);
    ASSERT_TRUE(driver->programmed);
    EXPECT_DOUBLE_EQ(driver->programmed->frequency, 440500000.0);
    EXPECT_EQ(driver->programmed->protocols.GetSelected(), 14);
    EXPECT_EQ(driver->programmed->bandwidths.GetSelected(), 25000);
    EXPECT_EQ(driver->programmed->scrambling.value, 0);
    EXPECT_EQ(driver->programmed->powers.GetSelected(), 250);
    EXPECT_DOUBLE_EQ(G2::instance().config().current.Radio.Frequency, 440.5) << "MHz for link kind 4";
}

/// A channel radio: the page lists the record's channels by their texts and programs the chosen one by its
/// number.
TEST_F(ReceiverLink, TheRadioPageChoosesAChannelOfTheRecordByItsNumber)
{
    bootWithProject();
    connect(true, [](structProfileG2& profile) {
        profile.Correction.Mode = CorrectionLink::Radio;
        profile.Radio.Model = 2097152;
    });
    driver->radio.AddChannel(3, u"CH3 430.000"_s, 430e6, false);
    driver->radio.AddChannel(7, u"CH7 445.500"_s, 445.5e6, true);
    ui.run([] { GnssProfilePages::ShowRadioSettings(CorrectionLink::Radio); });
    EXPECT_EQ(ui.value(u"Channel"_s), u"CH7 445.500"_s);
    ui.choose(u"Channel"_s, u"CH3 430.000"_s);
    ui.tap(u"OK"_s);
    ASSERT_TRUE(driver->programmed);
    EXPECT_EQ(driver->programmed->selectedChannel, 3);
}

/// An L-band beam goes the same way, through the L-band record for a driver that keeps its service's set-up
/// there (the user's beam in use, as such a receiver reports it), else through the radio record: the beam and
/// rate the driver read are shown, the chosen beam is programmed in Hz.
TEST_F(ReceiverLink, TheLBandPageProgramsTheChosenBeam)
{
    bootWithProject();
    connect(true, [](structProfileG2& profile) { profile.Correction.Mode = CorrectionLink::LBand; });
    for (const bool lbandRecord : {true, false}) {
        SCOPED_TRACE(lbandRecord ? "L-band record" : "radio record");
        driver->keepsLBand = lbandRecord;
        driver->lband = {};
        driver->radio = {};
        if (lbandRecord) {
            driver->lband.currentBeam = 1.0;
            driver->lband.userFrequency = 1539952500.0;
            driver->lband.userRate = 1200;
        } else {
            driver->radio.frequency = 1539952500.0;
            driver->radio.frequencyValid = true;
            driver->radio.linkRates.Add(1200, u"1200"_s, true);
        }
        ui.run([] { GnssProfilePages::ShowRadioSettings(CorrectionLink::LBand); });
        ui.expectTitle(u"L-Band Service"_s);
        EXPECT_EQ(ui.value(u"Beam"_s), u"1539.9525 MHz (PORL)"_s);
        EXPECT_EQ(ui.value(u"Data rate (bps)"_s), u"1200"_s);
        ui.choose(u"Beam"_s, u"1539.9725 MHz (AORE)"_s);
        ui.tap(u"OK"_s);
        ASSERT_TRUE(driver->programmed && driver->programmedBeam);
        if (lbandRecord) {
            EXPECT_DOUBLE_EQ(driver->programmedBeam->currentBeam, 1539972500.0);
            EXPECT_EQ(driver->programmedBeam->currentRate, 1200);
        } else {
            EXPECT_DOUBLE_EQ(driver->programmed->frequency, 1539972500.0);
            EXPECT_EQ(driver->programmed->linkRates.GetSelected(), 1200);
        }
    }
}

/// A driver that cannot read radios, and a radio that does not answer, are each said once, and the page
/// does not open.
TEST_F(ReceiverLink, TheRadioPageSaysWhenTheDriverCannotOrTheRadioDoesNotAnswer)
{
    bootWithProject();
    const auto radio = [](structProfileG2& profile) {
        profile.Correction.Mode = CorrectionLink::Radio;
        profile.Radio.Model = 131072;
    };
    connect(true, radio);
    driver->readable = false;
    const int stops = driver->stops;
    ui.run([] { GnssProfilePages::ShowRadioSettings(CorrectionLink::Radio); });
    ui.answer(u"The radio did not answer"_s);
    EXPECT_NE(ui.title(), u"Radio"_s) << "the page closed without a second message";
    EXPECT_FALSE(driver->programmed);
    EXPECT_EQ(driver->stops, stops + 1) << "the half-started link is taken down";

    G2::instance().Disconnect();
    connect(false, radio);
    ui.run([] { GnssProfilePages::ShowRadioSettings(CorrectionLink::Radio); });
    ui.answer(u"cannot read or program its radio"_s);
    EXPECT_NE(ui.title(), u"Radio"_s);
    G2::instance().config().current.Correction.Mode = CorrectionLink::LBand;
    ui.run([] { GnssProfilePages::ShowRadioSettings(CorrectionLink::LBand); });
    ui.answer(u"cannot read or set its L-band beam"_s);
    EXPECT_NE(ui.title(), u"L-Band Service"_s);
}

/// A link that does not start is said with the driver's reason, or in general words without one; an
/// internet link names its caster as well.
TEST_F(ReceiverLink, ALinkThatDoesNotStartSaysWhy)
{
    bootWithProject();
    connect(true, [](structProfileG2& profile) { profile.Correction.Mode = CorrectionLink::ExternalDevice; });
    GnssReceiverLink link;
    driver->refusal = u"The receiver's data port is taken."_s;
    ui.run([&] { EXPECT_FALSE(link.StartLink()); });
    ui.answer(u"The receiver's data port is taken."_s);
    driver->refusal = QString();
    ui.run([&] { EXPECT_FALSE(link.StartLink()); });
    ui.answer(u"The correction link did not start. Check the link's settings"_s);

    structProfileG2& profile = G2::instance().config().current;
    profile.Correction.Mode = CorrectionLink::Internet;
    profile.Internet.Mode = InternetMode::NtripClient;
    profile.NTRIP.IPAddress = u"caster.example"_s;
    profile.NTRIP.CasterMountpoint = u"NEAR"_s;
    driver->refusal = u"The caster refused the user name or password."_s;
    ui.run([&] { EXPECT_FALSE(link.StartLink()); });
    ui.expectText(u"The correction link to caster.example/NEAR did not start"_s);
    ui.answer(u"The caster refused the user name or password."_s);
}

/// Transformation messages over the receiver's own modem are the driver's to allow.
TEST_F(ReceiverLink, TransformationMessagesOverTheModemAreTheDriversToAllow)
{
    bootWithProject();
    GnssReceiverLink link;
    EXPECT_FALSE(link.AllowsTransformationMessages()) << "no receiver";
    connect(false);
    EXPECT_FALSE(link.AllowsTransformationMessages()) << "the NMEA driver has no modem";
    G2::instance().Disconnect();
    connect(true, [](structProfileG2& profile) {
        profile.Model = 0x80080001; // a rover model with its own modem
        profile.Correction.Mode = CorrectionLink::Modem;
    });
    EXPECT_TRUE(link.AllowsTransformationMessages());
    ui.run([] { GnssProfilePages::ShowLinkPage(false); });
    ui.expectTitle(u"Correction Link"_s);
    ASSERT_EQ(G2::instance().config().current.Correction.Mode, CorrectionLink::Modem);
    EXPECT_TRUE(ui.shows(u"RTCM transformation"_s)) << "the page offers them over the modem";
    ui.closeAll();
}

/// The task menu offers the L-band service for a model whose links name one; the dialog reads the set-up
/// through the driver and sends it back on OK. The plain NMEA driver says that it cannot.
TEST_F(ReceiverLink, TheLBandServiceIsReachedFromTheTaskMenu)
{
    bootWithProject();
    const auto lbandModel = [](structProfileG2& profile) { profile.Model = 0x00040001; };
    connect(false, lbandModel);
    ui.run([] { G2::instance().ShowTaskMenu(); });
    ui.tap(u"L-band service"_s);
    ui.answer(u"cannot read or send its L-band set-up"_s);
    ui.closeAll();

    G2::instance().Disconnect();
    connect(true, lbandModel);
    driver->lband.beams.push_back({.name = u"AORE"_s, .frequency = 1539972500.0, .rate = 1200});
    ui.run([] { G2::instance().ShowTaskMenu(); });
    ui.tap(u"L-band service"_s);
    ui.expectTitle(u"L-Band Service"_s);
    ui.tap(u"OK"_s);
    ASSERT_TRUE(driver->sent) << "sent back through the driver";
    ASSERT_EQ(driver->sent->beams.size(), 1u);
    EXPECT_DOUBLE_EQ(driver->sent->beams[0].frequency, 1539972500.0);
    ui.closeAll();
}

} // namespace

namespace {

/// A receiver of plain NMEA, as the demo plays, gives positions at its antenna, which the controller takes
/// down to the mark: it has no antenna to be told, and the antenna page does not say that it refused one.
TEST_F(ReceiverLink, APlainNmeaReceiverTakesTheAntennaAsTheControllerApplies)
{
    bootWithProject();
    connect(false);
    CPageGPSCfgAnt page;
    ui.open(page);
    ui.type(u"Antenna height"_s, u"2"_s);
    ui.tap(u"OK"_s);
    EXPECT_FALSE(ui.shows(u"did not take the antenna"_s));
    EXPECT_EQ(ui.result(), DialogResult::Ok);
    EXPECT_NEAR(G2::instance().GetAntennaHeight(AntennaHeightKind::Entered), 2.0, 1e-12);
}

/// The tolerance mode chosen from the task menu gives the connected receiver that mode's elevation mask.
TEST_F(ReceiverLink, ChoosingAToleranceModeGivesTheReceiverItsElevationMask)
{
    bootWithProject();
    connect(true, [](structProfileG2& profile) {
        profile.Tolerances.Modes[1].SVElevation = 15;
        profile.Tolerances.Modes[2].SVElevation = 10;
    });
    driver->masks.clear();
    ui.run([] { G2::instance().ShowTaskMenu(); });
    ui.tap(u"Tolerance mode"_s);
    ui.expectTitle(u"Select Tolerance Mode"_s);
    ui.tap(G2::instance().config().current.Tolerances.Modes[1].Description);
    ui.waitUntil([&] { return !driver->masks.empty(); }, u"the mask sent"_s);
    EXPECT_EQ(driver->masks, std::vector<double>{15.0});
    EXPECT_EQ(G2::instance().config().current.Tolerances.Selected_Tolerance, 1);
    ui.closeAll();
}

/// The receiver page's first button disconnects a connected receiver and stays; pressed again it connects
/// and closes. The data bits alone leave a connection standing.
TEST_F(ReceiverLink, TheReceiverPageDisconnectsAndConnectsAgain)
{
    bootWithProject();
    connect(true);
    int second = 0;
    QTimer stream;
    QObject::connect(&stream, &QTimer::timeout, [&] { receiver.epoch(stillEpochAt(second++)); });
    stream.start(100);
    G2& gnss = G2::instance();
    ui.run([] { GnssProfilePages::ShowSensorPage(); });
    const QString title = ui.title();
    EXPECT_TRUE(ui.shows(u"Connected"_s));
    ui.choose(u"Data bits"_s, u"7"_s);
    EXPECT_TRUE(gnss.isConnected());
    ui.choose(u"Data bits"_s, u"8"_s);
    ui.tap(u"Disconnect"_s);
    EXPECT_FALSE(gnss.isConnected());
    EXPECT_EQ(ui.title(), title) << "the page stays";
    EXPECT_TRUE(ui.shows(u"Not connected"_s));
    ui.tap(u"Connect"_s);
    ui.waitUntil([&] { return ui.title() != title; }, u"the page closed"_s);
    EXPECT_TRUE(gnss.isConnected());
    stream.stop();
}

/// A receiver's own solution classes are listed among the others in the tolerance page, by the name that
/// its model row gives them, or by their number where it gives none. The GS16 reports autonomous, DGPS,
/// its own class 16384 and RTK fixed.
TEST_F(ReceiverLink, TheToleranceModeListsTheReceiversOwnSolutionClasses)
{
    bootWithProject();
    constexpr int kGs16 = 0x00100800;
    CGPSConfig& config = G2::instance().config();
    config.SelectProfileOfKind(int(InstrumentType::GnssRover));
    config.current.Model = config.SelectModel(kGs16, int(InstrumentType::GnssRover));
    const auto solutions = [this] {
        ui.run([] { GnssProfilePages::ShowTolerancePage(0); });
        ui.expectTitle(u"Tolerance Mode 1"_s);
        const QStringList entries = entriesOf(ui, u"Solution"_s);
        ui.closeAll();
        return entries;
    };
    EXPECT_EQ(solutions(),
              QStringList({u"Autonomous"_s, u"DGPS"_s, u"Receiver class 16384"_s, u"RTK Fixed"_s}));
    auto& row = const_cast<G2ModelRow&>(config.model());
    row.solutionNames[1].names = {"Float A", "Float B", "Fixed narrow"};
    EXPECT_EQ(solutions(), QStringList({u"Autonomous"_s, u"DGPS"_s, u"Fixed narrow"_s, u"RTK Fixed"_s}));
}

} // namespace
