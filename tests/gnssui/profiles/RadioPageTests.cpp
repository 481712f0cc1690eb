/*
 * Checks the radio page that a GNSS profile opens for its correction link, and the list of
 * transmit powers it offers. The page tests set a radio model in the profile, or a state in the
 * fake receiver's radio, and open the page with ShowForLink inside ui.run. They then work its rows
 * and compare what ended up in the profile or in the receiver. Models 16 and 64 are edited with no
 * receiver connected, while model 8192 is refused until one is.
 */
#include "GnssPageTest.h"

#include "gnssui/profiles/CPageGPSCfgRad.h"

TEST(GnssRadioPower, ChoicesFollowThePowerRange)
{
    const auto values = [](int minimum, int maximum) {
        std::vector<int> list;
        for (const auto& [text, value] : CPageGPSCfgRad::PowerChoices(minimum, maximum))
            list.push_back(value);
        return list;
    };
    // The minimum of the range is not always an entry: 30 and 320 are left out, and those lists
    // start at 100 and 500.
    EXPECT_THAT(values(30, 1000), testing::ElementsAre(100, 250, 500, 1000));
    EXPECT_THAT(values(100, 2000), testing::ElementsAre(100, 250, 500, 1000, 2000));
    EXPECT_THAT(values(320, 35000), testing::ElementsAre(500, 1000, 5000, 10000, 15000, 20000, 35000));
    EXPECT_THAT(values(10, 1000), testing::ElementsAre(10, 20, 50, 100, 200, 500, 1000));
    EXPECT_THAT(values(1000, 10000), testing::ElementsAre(1000, 2000, 5000, 10000));
    // From 50 the entries climb by 190, a fifth of the 950 between the limits, and the last step
    // goes from 620 straight to 1000.
    EXPECT_THAT(values(50, 1000), testing::ElementsAre(50, 240, 430, 620, 1000));
    EXPECT_EQ(CPageGPSCfgRad::PowerChoices(10, 1000).back().first, "1 W");
}

using ScreenGnssRadio = GnssPageTest;

TEST_F(ScreenGnssRadio, ARadioOfTheProfileIsEditedWithoutAReceiver)
{
    profile().Radio.Model = 16;
    CPageGPSCfgRad page;
    bool shown = false;
    ui.run([&] { shown = page.ShowForLink(CorrectionLink::Radio); });
    EXPECT_FALSE(ui.shows("Channel"));
    ui.type("Frequency (MHz)", "438.125");
    // The profile is compared while the page is still open, so leaving the field has to store the
    // number.
    ui.press(Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(profile().Radio.Frequency, 438.125);
    ui.checkScreen();
    ui.tap("Close");

    profile().Radio.Model = 64;
    profile().Radio.Channel = -3;
    CPageGPSCfgRad channels;
    ui.run([&] { channels.ShowForLink(CorrectionLink::Radio); });
    EXPECT_EQ(ui.value("Channel"), "-3");
    ui.choose("Channel", "80");
    EXPECT_EQ(profile().Radio.Channel, 80);
    ui.tap("Close");
}

TEST_F(ScreenGnssRadio, AReportedRadioIsReadThenProgrammed)
{
    profile().Radio.Model = 8192;
    CPageGPSCfgRad missing;
    ui.run([&] { EXPECT_FALSE(missing.ShowForLink(CorrectionLink::Radio)); });
    ui.expectText("No receiver is connected.");
    ui.tap("OK");

    receiver.connected = true;
    receiver.radio.frequency = 450.5e6;
    receiver.radio.protocolCount = 2;
    receiver.radio.protocols[0] = 7;
    receiver.radio.protocols[1] = 14;
    receiver.radio.powerMinimum = 100;
    receiver.radio.powerMaximum = 2000;
    // 900 is no entry of the list for 100 to 2000; the row shows the closest one, 1000, as 1 W.
    receiver.radio.power = 900;
    CPageGPSCfgRad page;
    bool programmed = false;
    ui.run([&] { programmed = page.ShowForLink(CorrectionLink::Radio); });
    EXPECT_EQ(ui.value("Frequency (MHz)"), "450.5000");
    EXPECT_EQ(ui.value("Power"), "1 W");
    ui.choose("Protocol", "Satel Rx");
    ui.choose("Scrambling code", "Off");
    ui.checkScreen();
    ui.tap("OK");
    EXPECT_TRUE(programmed);
    EXPECT_EQ(receiver.calls.last(), "program radio");
    EXPECT_EQ(receiver.radio.protocol, 14);
}

TEST_F(ScreenGnssRadio, LBandOffersTheBeamsAndTheServicesOfTheModel)
{
    receiver.connected = true;
    receiver.radio.frequency = 1539952500;
    CPageGPSCfgRad page;
    ui.run([&] { page.ShowForLink(CorrectionLink::LBand); });
    ui.expectTitle("L-Band Service");
    EXPECT_EQ(ui.value("Beam"), "1539.9525 MHz (PORL)");
    ui.choose("Beam", "1535.1250 MHz (PORH)");
    // The L-band page stores the frequency in hertz, whereas the radio page above left 438.125, in
    // megahertz, in the same field.
    EXPECT_EQ(profile().Radio.Frequency, 1535125000.0);
    EXPECT_FALSE(ui.shows("VBS service"));
    ui.checkScreen();
    ui.tap("OK");
}

TEST_F(ScreenGnssRadio, AValueThatNoEntryHoldsSelectsNothing)
{
    profile().Radio.Model = 64;
    profile().Radio.Channel = 81; // the channels run from -80 to 80
    CPageGPSCfgRad channels;
    ui.run([&] { channels.ShowForLink(CorrectionLink::Radio); });
    EXPECT_EQ(ui.value("Channel"), "");
    ui.tap("Close");
    EXPECT_EQ(profile().Radio.Channel, 81);

    receiver.connected = true;
    profile().Radio.Model = 8192;
    receiver.radio.protocolCount = 2;
    receiver.radio.protocols[0] = 7;
    receiver.radio.protocols[1] = 14;
    receiver.radio.protocol = 1; // Simplex Rx, which this radio does not list
    receiver.radio.spacing = 7000;
    CPageGPSCfgRad radio;
    ui.run([&] { radio.ShowForLink(CorrectionLink::Radio); });
    EXPECT_EQ(ui.value("Protocol"), "");
    EXPECT_EQ(ui.value("Channel spacing"), "");
    EXPECT_EQ(ui.value("Scrambling code"), "Off");
    // OK with blank rows must not replace the receiver's 1 and 7000 by some entry of the lists.
    ui.tap("OK");
    EXPECT_EQ(receiver.radio.protocol, 1);
    EXPECT_EQ(receiver.radio.spacing, 7000);

    receiver.radio.frequency = 1545000000; // between the listed beams
    CPageGPSCfgRad beams;
    ui.run([&] { beams.ShowForLink(CorrectionLink::LBand); });
    EXPECT_EQ(ui.value("Beam"), "");
    ui.tap("OK");
}
