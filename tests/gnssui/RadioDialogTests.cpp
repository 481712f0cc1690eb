#include "gnss/G2.h"
#include "gnss/drivers/G2Nmea.h"
#include "gnssui/profiles/GnssPages.h"
#include "gnssui/radio/CGPSDlgRadio.h"
#include "support/app/AppTest.h"
#include "support/app/RoverConnection.h"
#include "support/simulators/SimulatedReceiver.h"
#include "support/simulators/StillEpochs.h"

#include <optional>

namespace {

constexpr int kReceiverPort = 7;

/// A receiver whose radio reports `radio` when read and keeps what it was programmed with.
class RadioReceiver : public G2Nmea {
public:
    using G2Nmea::G2Nmea;
    [[nodiscard]] bool HasRadioSettings() const override { return true; }
    bool StartRoverLink(LinkOperation operation) override
    {
        if (operation == LinkOperation::ReadRadio) {
            ++reads;
            radioConfig() = radio;
            return true;
        }
        if (operation == LinkOperation::ProgramRadio) {
            programmed = radioConfig();
            ++programs;
            // A radio switched to another model reports that model from then on.
            if (const int device = radioConfig().selectedDevice;
                device != radio.selectedDevice && device >= 0) {
                radio.selectedDevice = device;
                radio.SetModel(radio.modelLabel, radio.devices[size_t(device)].name);
            }
            return true;
        }
        return G2Nmea::StartRoverLink(operation);
    }

    G2DataRadioConfig radio;
    std::optional<G2DataRadioConfig> programmed;
    int reads = 0;
    int programs = 0;
};

class RadioDialog : public AppTest {
protected:
    /// Connects a receiver whose driver reads radios, or the plain NMEA driver, for radio kind `kind`.
    void connect(int kind, bool readsRadios = true)
    {
        if (readsRadios)
            G2::instance().setDriverFactory([this](const G2ReceiverSettings& settings) {
                auto made = std::make_unique<RadioReceiver>(settings);
                driver = made.get();
                return made;
            });
        connectRoverWhileStreaming(
            receiver, kReceiverPort, [kind](structProfileG2& profile) { profile.Radio.Model = kind; },
            stillEpochAt);
    }

    static G2DataRadioConfig radioWithChannels(int count)
    {
        G2DataRadioConfig radio;
        radio.SetModel(u"Model"_s, u"UR-450"_s);
        for (int number = 1; number <= count; ++number) {
            const double hz = 403125000.0 + (number - 1) * 1000000.0;
            radio.AddChannel(number, u"%1 - %2 MHz"_s.arg(number).arg(hz / 1e6, 0, 'f', 4), hz, number == 1);
        }
        return radio;
    }

    SimulatedReceiver receiver{kReceiverPort};
    RadioReceiver* driver = nullptr;
};

using ScreenRadioDialog = RadioDialog;

/// One channel shows its number and the frequency with it; the range is checked on OK, and the frequency
/// the text begins with is what the radio gets. FEC follows the protocol.
TEST_F(ScreenRadioDialog, ASingleChannelRadioTakesTheFrequencyItsTextBeginsWith)
{
    bootWithProject();
    connect(0x4000000);
    G2DataRadioConfig radio = radioWithChannels(1);
    radio.frequency = 403125000.0;
    radio.frequencyMinimum = 403000000.0;
    radio.frequencyMaximum = 473000000.0;
    radio.rangeValid = true;
    radio.protocols.Add(20, u"Trimtalk"_s, true);
    radio.protocols.Add(1, u"Transparent"_s);
    radio.fec = {1, true};
    radio.powers.Add(500, u"0.5 W"_s);
    radio.powers.Add(1000, u"1 W"_s, true);
    driver->radio = radio;

    CGPSDlgRadio dialog(G2::instance());
    ui.open(dialog);
    ui.expectTitle(u"Radio Setup"_s);
    EXPECT_EQ(ui.value(u"Model"_s), u"UR-450"_s);
    EXPECT_EQ(ui.value(u"Channel"_s), u"1"_s);
    EXPECT_EQ(ui.value(u"Frequency"_s), u"403.1250MHz (CH 1)"_s);
    EXPECT_EQ(ui.value(u"Transmit Power"_s), u"1 W"_s) << "a rover still sets the power of this kind";
    EXPECT_FALSE(ui.shows(u"FEC"_s)) << "protocol 20 has no FEC";
    EXPECT_FALSE(ui.shows(u"Channel Setup"_s));
    ui.choose(u"Protocol"_s, u"Transparent"_s);
    EXPECT_TRUE(ui.shows(u"FEC"_s));
    ui.checkScreen();

    ui.type(u"Frequency"_s, u"480.5"_s);
    ui.tap(u"OK"_s);
    ui.answer(u"outside the valid range (403.0000 - 473.0000 MHz)"_s, u"Yes"_s);
    EXPECT_EQ(driver->programs, 0);
    EXPECT_FALSE(ui.result());
    ui.type(u"Frequency"_s, u"MHz"_s);
    ui.tap(u"OK"_s);
    ui.answer(u"is not a frequency"_s);
    EXPECT_EQ(driver->programs, 0) << "an unreadable frequency goes nowhere";

    ui.type(u"Frequency"_s, u"404"_s);
    ui.tap(u"OK"_s);
    EXPECT_EQ(ui.result(), DialogResult::Ok);
    ASSERT_TRUE(driver->programmed);
    EXPECT_DOUBLE_EQ(driver->programmed->frequency, 404000000.0);
    EXPECT_EQ(driver->programmed->protocols.GetSelected(), 1);
    EXPECT_EQ(driver->programmed->powers.GetSelected(), 1000);
    EXPECT_EQ(driver->programmed->fec.value, 1);
}

/// The full layout of a reference radio with a channel list: the call sign, the power, and the channel
/// set-up, which refuses a frequency it cannot read instead of adding a channel of 0 MHz.
TEST_F(ScreenRadioDialog, ChannelSetupAddsAndDeletesChannelsAndRefusesAnUnreadableFrequency)
{
    bootWithProject();
    connect(0x8000000);
    G2::instance().config().current.Mode = ProfileKind::Reference;
    G2DataRadioConfig radio = radioWithChannels(1);
    radio.SetVersion(u"Firmware"_s, u"2.31"_s);
    radio.devices = {{u"UR-450"_s, true}, {u"Service"_s, false}, {u"UR-460"_s, true}};
    radio.selectedDevice = 0;
    radio.bandwidths.Add(12500, u"12.5 kHz"_s, true);
    radio.bandwidths.Add(25000, u"25 kHz"_s);
    radio.squelch = {3, true};
    radio.callSignValid = true;
    radio.callSignMaximum = 3;
    radio.SetCallSign(u"BASE1"_s, 2);
    radio.powers.Add(2000, u"2 W"_s, true);
    driver->radio = radio;

    CGPSDlgRadio dialog(G2::instance());
    ui.open(dialog);
    EXPECT_EQ(ui.value(u"Firmware"_s), u"2.31"_s);
    EXPECT_EQ(ui.value(u"Model"_s), u"UR-450"_s);
    EXPECT_EQ(ui.value(u"Squelch"_s), u"Off"_s) << "Off is 3";
    EXPECT_EQ(ui.value(u"Call Sign Message"_s), u"BASE1"_s);
    EXPECT_EQ(ui.value(u"Call Sign Interval"_s), u"2 min"_s);
    EXPECT_EQ(ui.value(u"Transmit Power"_s), u"2 W"_s);
    ui.checkScreen();

    ui.tap(u"Channel Setup"_s);
    EXPECT_FALSE(ui.shows(u"Delete Current Channel"_s)) << "the only channel stays";
    ui.tap(u"Add Channel"_s);
    ui.expectText(u"Enter new channel number"_s);
    ui.type(u"5"_s);
    ui.tap(u"OK"_s);
    ui.expectText(u"Enter new channel frequency"_s);
    ui.type(u"four hundred"_s);
    ui.tap(u"OK"_s);
    ui.answer(u"is not a frequency"_s);
    EXPECT_EQ(G2::instance().driver()->radioConfig().channels.size(), 1u);

    ui.tap(u"Channel Setup"_s);
    ui.tap(u"Add Channel"_s);
    ui.expectText(u"Enter new channel number"_s);
    ui.type(u"5"_s);
    ui.tap(u"OK"_s);
    ui.expectText(u"Enter new channel frequency"_s);
    ui.type(u"410.5"_s);
    ui.tap(u"OK"_s);
    EXPECT_EQ(ui.value(u"Channel"_s), u"5 - 410.5000 MHz"_s);
    ui.checkScreen(u"added"_s);

    // The current channel's frequency is offered for editing, and its text follows the new one.
    ui.tap(u"Channel Setup"_s);
    ui.tap(u"Edit Current Channel"_s);
    ui.expectText(u"Enter new channel frequency"_s);
    ui.type(u"411.25"_s);
    ui.tap(u"OK"_s);
    EXPECT_EQ(ui.value(u"Channel"_s), u"5 - 411.2500 MHz"_s);

    ui.tap(u"Channel Setup"_s);
    ui.tap(u"Delete Current Channel"_s);
    ui.answer(u"Delete \"5 - 411.2500 MHz\"?"_s, u"Yes"_s);
    EXPECT_EQ(ui.value(u"Channel"_s), u"1 - 403.1250 MHz"_s);

    ui.choose(u"Call Sign Interval"_s, u"3 min"_s);
    ui.tap(u"OK"_s);
    ASSERT_TRUE(driver->programmed);
    EXPECT_EQ(driver->programmed->channels.size(), 1u);
    EXPECT_EQ(driver->programmed->callSignInterval, 3);
    EXPECT_EQ(driver->programmed->squelch.value, 3);
}

/// A new model is programmed at once and read back; the tree then shows what the radio reports.
TEST_F(RadioDialog, AChangedModelIsProgrammedAndReadBack)
{
    bootWithProject();
    connect(0x8000000);
    G2DataRadioConfig radio = radioWithChannels(1);
    radio.SetModel(u"Radio"_s, u"UR-450"_s);
    radio.devices = {{u"UR-450"_s, true}, {u"UR-460"_s, true}};
    radio.selectedDevice = 0;
    driver->radio = radio;
    CGPSDlgRadio dialog(G2::instance());
    ui.open(dialog);
    EXPECT_FALSE(ui.shows(u"Channel Setup"_s)) << "no bandwidths";
    ui.choose(u"Model"_s, u"UR-460"_s);
    ui.waitUntil([&] { return driver->reads == 2; }, u"the radio read back"_s);
    EXPECT_EQ(driver->programs, 1);
    ui.waitUntil([&] { return ui.value(u"Radio"_s) == u"UR-460"_s; }, u"the tree rebuilt"_s);
    EXPECT_EQ(ui.value(u"Model"_s), u"UR-460"_s);
    ui.tap(u"Cancel"_s);
}

/// Eight channel rows of which only the radio's three are written back.
TEST_F(RadioDialog, TheChannelTableChangesOnlyTheChannelsThatExist)
{
    bootWithProject();
    connect(0x80000);
    G2DataRadioConfig radio = radioWithChannels(3);
    radio.channelTable = true;
    driver->radio = radio;

    CGPSDlgRadio dialog(G2::instance());
    ui.open(dialog);
    EXPECT_EQ(ui.value(u"Channel 2 (MHz)"_s), u"404.125"_s);
    EXPECT_EQ(ui.value(u"Channel 8 (MHz)"_s), u""_s);
    ui.type(u"Channel 2 (MHz)"_s, u"412"_s);
    ui.type(u"Channel 6 (MHz)"_s, u"450"_s);
    ui.tap(u"OK"_s);
    ASSERT_TRUE(driver->programmed);
    ASSERT_EQ(driver->programmed->channels.size(), 3u);
    EXPECT_DOUBLE_EQ(driver->programmed->channels[1].frequency, 412000000.0);
    EXPECT_DOUBLE_EQ(driver->programmed->channels[2].frequency, 405125000.0);
}

/// A rover never sees the call sign; a radio with neither channels nor a frequency shows no frequency row.
TEST_F(RadioDialog, ARoverSeesNoCallSignAndNoFrequencyWithoutOne)
{
    bootWithProject();
    connect(1);
    G2DataRadioConfig radio;
    radio.callSignValid = true;
    radio.callSign = u"BASE1"_s;
    radio.protocols.Add(1, u"Transparent"_s, true);
    radio.powers.Add(2000, u"2 W"_s, true);
    driver->radio = radio;

    CGPSDlgRadio dialog(G2::instance());
    ui.open(dialog);
    EXPECT_EQ(ui.value(u"Protocol"_s), u"Transparent"_s);
    for (const QString& absent :
         {u"Call Sign Message"_s, u"Transmit Power"_s, u"Frequency (MHz)"_s, u"Channel"_s})
        EXPECT_FALSE(ui.shows(absent)) << absent.toStdString();
    ui.tap(u"Cancel"_s);
    EXPECT_EQ(driver->programs, 0);
}

/// The link page's device settings open this dialog for the receiver's own radios; the choice reaches the
/// receiver.
TEST_F(RadioDialog, TheLinkPagesDeviceSettingsOpenItForTheReceiversRadio)
{
    bootWithProject();
    connect(0x4000000);
    G2DataRadioConfig radio = radioWithChannels(1);
    radio.frequency = 403125000.0;
    driver->radio = radio;
    ui.run([] { GnssProfilePages::ShowRadioSettings(CorrectionLink::Radio); });
    ui.expectTitle(u"Radio Setup"_s);
    ui.type(u"Frequency"_s, u"404"_s);
    ui.tap(u"OK"_s);
    ASSERT_TRUE(driver->programmed);
    EXPECT_DOUBLE_EQ(driver->programmed->frequency, 404000000.0);
    EXPECT_EQ(driver->reads, 1);
}

/// Each radio kind has its layout of rows; one radio record that has every value, on a rover, shows these.
/// The channel list's channels tell their frequency with five decimals after the channel's own text; FEC
/// shows there while the protocol is 12 or 13; the repeater lists channels only when there are two or more;
/// the transmit power shows on a rover too, in both. The channel number layout holds the first channel's
/// number alone.
TEST_F(RadioDialog, EachRadioKindShowsTheRowsOfItsLayout)
{
    struct Case {
        int kind;
        std::vector<std::pair<QString, QString>> shown; ///< row and value
        QStringList absent;
    };
    const Case cases[] = {
        {.kind = 0x800,
         .shown = {{u"Model"_s, u"UR-450"_s},
                   {u"Channel"_s, u"1 - 403.1250 MHz - 403.12500 MHz"_s},
                   {u"Channel Spacing"_s, u"12.5 kHz"_s},
                   {u"Protocol"_s, u"Satel"_s},
                   {u"Scrambling"_s, u"1"_s},
                   {u"FEC"_s, u"Enable"_s},
                   {u"Transmit Power"_s, u"2 W"_s}},
         .absent = {u"Firmware"_s, u"Bandwidth"_s, u"Link Rate"_s, u"Repeater"_s, u"Squelch"_s}},
        {.kind = 2,
         .shown = {{u"Model"_s, u"UR-450"_s},
                   {u"Firmware"_s, u"2.31"_s},
                   {u"Channel"_s, u"1 - 403.1250 MHz"_s},
                   {u"Bandwidth"_s, u"12.5 kHz"_s},
                   {u"Protocol"_s, u"Satel"_s},
                   {u"Link Rate"_s, u"9600"_s},
                   {u"Repeater"_s, u"On"_s},
                   {u"Squelch"_s, u"Low"_s},
                   {u"Scrambling"_s, u"On"_s},
                   {u"FEC"_s, u"Enable"_s},
                   {u"Transmit Power"_s, u"2 W"_s}},
         .absent = {u"Channel Spacing"_s, u"Network ID"_s}},
        {.kind = 4,
         .shown = {{u"Model"_s, u"UR-450"_s}, {u"Channel"_s, u"1 - 403.1250 MHz"_s}},
         .absent = {u"Firmware"_s, u"Protocol"_s, u"Transmit Power"_s}},
        {.kind = 0x80,
         .shown = {{u"Channel"_s, u"1"_s}},
         .absent = {u"Model"_s, u"Protocol"_s, u"Transmit Power"_s}},
    };
    bootWithProject();
    connect(1);
    G2DataRadioConfig radio = radioWithChannels(2);
    radio.SetVersion(u"Firmware"_s, u"2.31"_s);
    radio.bandwidths.Add(12500, u"12.5 kHz"_s, true);
    radio.protocols.Add(1, u"Transparent"_s);
    radio.protocols.Add(12, u"Satel"_s, true);
    radio.linkRates.Add(9600, u"9600"_s, true);
    radio.powers.Add(2000, u"2 W"_s, true);
    radio.fec = {1, true};
    radio.squelch = {2, true};
    radio.scrambling = {1, true};
    radio.repeater = {1, true};
    driver->radio = radio;
    // The profile's receiver is one whose radio, of any kind, is set in this dialog.
    G2::instance().config().current.Model = 0x00200001;
    for (const Case& row : cases) {
        SCOPED_TRACE(row.kind);
        G2::instance().config().current.Radio.Model = row.kind;
        ui.run([] { GnssProfilePages::ShowRadioSettings(CorrectionLink::Radio); });
        ui.expectTitle(u"Radio Setup"_s);
        for (const auto& [label, value] : row.shown) {
            EXPECT_TRUE(ui.shows(label)) << label.toStdString();
            EXPECT_EQ(ui.value(label), value) << label.toStdString();
        }
        for (const QString& label : row.absent)
            EXPECT_FALSE(ui.shows(label)) << label.toStdString();
        ui.tap(u"Cancel"_s);
    }
}

/// Without a receiver, or with a driver that cannot read radios, the dialog says so and closes.
TEST_F(RadioDialog, SaysWhenThereIsNoReceiverOrItsDriverCannotReadRadios)
{
    bootWithProject();
    ui.run([] { CGPSDlgRadio(G2::instance()).DoModal(); });
    ui.answer(u"No receiver is connected"_s);
    connect(1, false);
    ui.run([] { CGPSDlgRadio(G2::instance()).DoModal(); });
    ui.answer(u"cannot read or program its radio"_s);
}

} // namespace
