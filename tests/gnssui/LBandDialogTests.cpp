/*
 * Drives the L-band set-up dialog for its service families against a driver that serves a prepared
 * configuration and records the one sent back. A test prepares that configuration and the profile
 * after connecting, because the driver exists only then, and before opening the dialog, which
 * fills its rows from both. OK leaves its results in two places, the driver's sent configuration
 * and the current profile in the G2 singleton, and the tests check whichever applies.
 */
#include "gnss/G2.h"
#include "gnss/drivers/G2Nmea.h"
#include "gnssui/lband/CGPSDlgLBand.h"
#include "support/app/AppTest.h"
#include "support/app/RoverConnection.h"
#include "support/simulators/SimulatedReceiver.h"
#include "support/simulators/StillEpochs.h"

#include <optional>

namespace {

constexpr int kReceiverPort = 7;

/// A receiver whose L-band service reports `lband` and keeps what it was sent.
class LBandReceiver : public G2Nmea {
public:
    using G2Nmea::G2Nmea;
    [[nodiscard]] bool HasLBandConfig() const override { return true; }
    bool GetLBandConfig() override
    {
        // Plays the receiver's answer: each read overwrites the driver's working configuration
        // with the prepared one.
        lbandConfig() = lband;
        return true;
    }
    bool SetLBandConfig() override
    {
        // A copy taken at the moment of sending, so a later read or edit does not change what the
        // test checks.
        sent = lbandConfig();
        return true;
    }

    G2DataLBandConfig lband;
    // Empty until something is sent, so a test can also prove that a refused OK sent nothing.
    std::optional<G2DataLBandConfig> sent;
};

class LBandDialog : public AppTest {
protected:
    // With false no factory is set, and the connection gets a driver that cannot handle L-band.
    // The factory has to be in place before the connection, which builds the driver.
    void connect(bool readsLBand = true)
    {
        if (readsLBand)
            G2::instance().setDriverFactory([this](const G2ReceiverSettings& settings) {
                auto made = std::make_unique<LBandReceiver>(settings);
                // Ownership leaves with the returned pointer; the fixture keeps only a view of the
                // driver, null until the rover is connected.
                driver = made.get();
                return made;
            });
        connectRoverWhileStreaming(receiver, kReceiverPort, {}, stillEpochAt);
    }

    // Refers to the live profile, so values written before a dialog opens are what it shows, and
    // values read after OK are what it stored.
    static structProfileG2& profile() { return G2::instance().config().current; }

    SimulatedReceiver receiver{kReceiverPort};
    LBandReceiver* driver = nullptr;
};

using ScreenLBandDialog = LBandDialog;

/// A default profile is confirmed while the channel is chosen automatically; a user-defined channel needs a
/// satellite id within 320..680 and a frequency within 1525..1560 MHz.
TEST_F(ScreenLBandDialog, BrightwaveChecksTheUserSatelliteOnlyWhenItIsChosen)
{
    bootWithProject();
    connect();
    // 1 reads as Available; the backup caster keeps its default and reads Not Available.
    driver->lband.primaryCaster = 1;
    {
        // The block destroys the first dialog before the second one opens on the same receiver.
        CGPSDlgLBand dialog(G2::instance(), CGPSDlgLBand::Brightwave);
        ui.open(dialog);
        ui.expectTitle(u"Brightwave Setup"_s);
        EXPECT_EQ(ui.value(u"Primary Caster"_s), u"Available"_s);
        EXPECT_EQ(ui.value(u"Backup Caster"_s), u"Not Available"_s);
        EXPECT_FALSE(ui.shows(u"User Satellite ID"_s));
        ui.checkScreen();
        ui.choose(u"Source"_s, u"Brightwave Over IP"_s);
        EXPECT_FALSE(ui.shows(u"Auto connect to BWX-IP"_s));
        ui.tap(u"OK"_s);
        // An id of 0 is outside 320..680, so this OK passes only because the range is not checked
        // for an automatic channel.
        EXPECT_EQ(ui.result(), DialogResult::Ok) << "the default profile, UserDefSatID 0, is confirmed";
        ASSERT_TRUE(driver->sent);
        EXPECT_EQ(driver->sent->source, 1);
    }
    // Forgets what the first dialog sent, so that the check for nothing sent below speaks of the
    // second dialog alone.
    driver->sent.reset();
    CGPSDlgLBand dialog(G2::instance(), CGPSDlgLBand::Brightwave);
    ui.open(dialog);
    ui.choose(u"Channel"_s, u"User Defined"_s);
    ui.checkScreen(u"user channel"_s);
    // Each refused OK leaves the dialog open with its values. The id is still 0 here and is
    // refused; then 400 passes but 1500 MHz lies below 1525; 1545.25 finally satisfies both
    // ranges.
    ui.tap(u"OK"_s);
    ui.answer(u"must lie between 320 and 680"_s);
    ui.type(u"User Satellite ID"_s, u"400"_s);
    ui.type(u"User Satellite Frequency (MHz)"_s, u"1500"_s);
    ui.tap(u"OK"_s);
    ui.answer(u"between 1525.0 and 1560.0 MHz"_s);
    EXPECT_FALSE(driver->sent);
    ui.type(u"User Satellite Frequency (MHz)"_s, u"1545.25"_s);
    ui.tap(u"OK"_s);
    EXPECT_EQ(ui.result(), DialogResult::Ok);
    EXPECT_EQ(profile().LBand.ChannelSelection, 1);
    EXPECT_EQ(profile().LBand.UserDefSatID, 400);
    EXPECT_DOUBLE_EQ(profile().LBand.UserDefSatFreq, 1545.25);
}

/// User parameters are shown in thousandths where the profile keeps metres and arc seconds, and stored
/// back so; a built-in set is shown read-only and never reaches the profile.
TEST_F(ScreenLBandDialog, BrightwaveDatumShowsUserParametersScaledAndBuiltInSetsOnly)
{
    bootWithProject();
    connect();
    // A reference into the profile, so the checks after each dialog see what that dialog stored.
    structProfileG2::LBandBlock& lband = profile().LBand;
    // Shifts are kept in metres and rotations in arc seconds, so 0.0123 shows as 12.3 mm and 0.004
    // as 4 mas. The rotation rate is scaled likewise, 0.002 to 2 mas a year, but the scale and the
    // shift rate are shown as they are kept.
    lband.DatumTransX = 0.0123;
    lband.DatumTransRx = 0.004;
    lband.DatumTransScale = 1.5;
    lband.DatumTransXRate = 0.5;
    lband.DatumTransRxRate = 0.002;
    lband.DatumRefYear = 2010;
    {
        CGPSDlgLBand dialog(G2::instance(), CGPSDlgLBand::Brightwave);
        ui.open(dialog);
        EXPECT_FALSE(ui.shows(u"X Shift (mm)"_s)) << "no transformation";
        ui.choose(u"Datum"_s, u"User Defined"_s);
        EXPECT_EQ(ui.value(u"X Shift (mm)"_s), u"12.3000"_s);
        EXPECT_EQ(ui.value(u"X Rotation (mas)"_s), u"4.0000"_s);
        EXPECT_EQ(ui.value(u"Scale (ppb)"_s), u"1.5000"_s);
        EXPECT_EQ(ui.value(u"X Shift Rate (mm/year)"_s), u"0.5000"_s) << "shift rates as stored";
        EXPECT_EQ(ui.value(u"X Rotation Rate (mas/year)"_s), u"2.0000"_s);
        EXPECT_EQ(ui.value(u"Reference Year"_s), u"2010"_s);
        ui.checkScreen(u"user datum"_s);
        ui.type(u"X Shift (mm)"_s, u"20"_s);
        ui.tap(u"OK"_s);
    }
    EXPECT_EQ(lband.DatumTransMode, 2);
    // The 20 mm typed are divided by 1000 on the way back, while the shift rate, shown unscaled,
    // must return unscaled.
    EXPECT_DOUBLE_EQ(lband.DatumTransX, 0.02);
    EXPECT_DOUBLE_EQ(lband.DatumTransXRate, 0.5);

    CGPSDlgLBand dialog(G2::instance(), CGPSDlgLBand::Brightwave);
    ui.open(dialog);
    ui.choose(u"Datum"_s, u"NAD83"_s);
    // The rows now show the built-in set and not the profile, whose shift of 0.02 m would read 20
    // mm. OK then changes only the mode, from 2 to 3, and the user's shift and year 2010 survive
    // for a later return to User Defined.
    EXPECT_EQ(ui.value(u"X Shift (mm)"_s), u"995.6000"_s);
    EXPECT_EQ(ui.value(u"Reference Year"_s), u"1997"_s);
    EXPECT_FALSE(ui.isEnabled(u"X Shift (mm)"_s));
    ui.tap(u"OK"_s);
    EXPECT_EQ(lband.DatumTransMode, 3);
    EXPECT_DOUBLE_EQ(lband.DatumTransX, 0.02) << "the built-in set is not stored";
    EXPECT_EQ(lband.DatumRefYear, 2010);
}

/// A beam carries its rate in its item data; choosing it sets the beam and the rate.
TEST_F(ScreenLBandDialog, OmniBeamsCarryTheirRateAndAUserBeamIsTyped)
{
    bootWithProject();
    connect();
    // The model decides which Omni rows exist: this one offers the HP switch and the station
    // masks, which the model of the next test does not.
    profile().Model = 0x00800008;
    // Beam frequencies are in hertz, and the list shows them in MHz with the name: 1539952500
    // becomes 1539.9525 (AM-SAT). The two rates differ so that a rate not carried along with its
    // beam would show.
    driver->lband.beams = {{u"AM-SAT"_s, 1539952500.0, 1200, u"B1"_s}, {u"EU-SAT"_s, 1546.0e6, 600, u"B2"_s}};
    driver->lband.currentBeam = 1546.0e6;
    driver->lband.currentRate = 600;
    driver->lband.texts[0] = u"12345"_s;
    // Masks count from zero and stations from one, so index 1 is Station 2. A mask left at its
    // default shows as blank.
    profile().OmniSTAR.HPReferenceMask[1] = 7;
    CGPSDlgLBand dialog(G2::instance(), CGPSDlgLBand::Omni);
    ui.open(dialog);
    EXPECT_EQ(ui.value(u"Frequency (MHz)"_s), u"1546.0000 (EU-SAT)"_s);
    EXPECT_EQ(ui.value(u"Station 2"_s), u"7"_s);
    EXPECT_EQ(ui.value(u"Station 1"_s), u""_s);
    EXPECT_FALSE(ui.shows(u"User Frequency (MHz)"_s));
    ui.choose(u"Frequency (MHz)"_s, u"User Defined"_s);
    EXPECT_TRUE(ui.shows(u"User Frequency (MHz)"_s));
    ui.checkScreen();
    ui.choose(u"Frequency (MHz)"_s, u"1539.9525 (AM-SAT)"_s);
    ui.setChecked(u"HP"_s, true);
    ui.tap(u"OK"_s);
    ASSERT_TRUE(driver->sent);
    EXPECT_DOUBLE_EQ(driver->sent->currentBeam, 1539952500.0);
    EXPECT_EQ(driver->sent->currentRate, 1200);
    // Mode is a set of bits in which HP has the value 4; masking keeps the other switches out of
    // the check.
    EXPECT_EQ(profile().OmniSTAR.Mode & 4, 4);
}

/// Another receiver of that family tunes its beam only: the frequency it reported is the user's, and a typed
/// one goes back; the service's own switches and masks are not offered.
TEST_F(ScreenLBandDialog, OmniOnAnotherModelTunesItsBeam)
{
    bootWithProject();
    connect();
    profile().Model = 0x00040001;
    // Here 1 is no frequency but stands for the user's own beam, whose frequency and rate travel
    // in the two fields below. It must come back unchanged while those two take the typed values.
    driver->lband.currentBeam = 1.0;
    driver->lband.userFrequency = 1557845000.0;
    driver->lband.userRate = 1200;
    CGPSDlgLBand dialog(G2::instance(), CGPSDlgLBand::Omni);
    ui.open(dialog);
    EXPECT_EQ(ui.value(u"Frequency (MHz)"_s), u"User Defined"_s);
    EXPECT_EQ(ui.value(u"User Frequency (MHz)"_s), u"1557.8450"_s);
    EXPECT_EQ(ui.value(u"Data Rate"_s), u"1200"_s);
    for (const QString& absent : {u"VBS"_s, u"HP"_s, u"Station 1"_s, u"OmniSTAR ID"_s})
        EXPECT_FALSE(ui.shows(absent)) << absent.toStdString();
    ui.checkScreen();
    ui.type(u"User Frequency (MHz)"_s, u"1545.5"_s);
    ui.choose(u"Data Rate"_s, u"600"_s);
    ui.tap(u"OK"_s);
    ASSERT_TRUE(driver->sent);
    EXPECT_DOUBLE_EQ(driver->sent->currentBeam, 1.0);
    EXPECT_DOUBLE_EQ(driver->sent->userFrequency, 1545.5e6);
    EXPECT_EQ(driver->sent->userRate, 600);
}

/// A receiver whose row names the beam link and the satellite service is set up by the service's switch.
TEST_F(ScreenLBandDialog, AServiceSwitchModelWithABeamLinkIsSetUpByItsSwitch)
{
    constexpr quint32 kPk7 = 0x80400040;
    // The model matters only when both service bits are set; with 0x20 alone even this model stays
    // with the beam.
    EXPECT_EQ(CGPSDlgLBand::familyOf(0x20 | 0x40, kPk7), CGPSDlgLBand::Artk);
    EXPECT_EQ(CGPSDlgLBand::familyOf(0x20 | 0x40, 0x00040001), CGPSDlgLBand::Omni)
        << "another model of both keeps the beam";
    EXPECT_EQ(CGPSDlgLBand::familyOf(0x20, kPk7), CGPSDlgLBand::Omni);
    bootWithProject();
    connect();
    // The top bit is set, so the int is negative, but it keeps the same bits. The model has to be
    // set before the dialog opens, as it decides the family there.
    profile().Model = int(kPk7);
    driver->lband.serviceSwitch = 1;
    CGPSDlgLBand dialog(G2::instance(), 0x20 | 0x40);
    ui.open(dialog);
    EXPECT_EQ(ui.value(u"Service"_s), u"On"_s);
    EXPECT_FALSE(ui.shows(u"Frequency (MHz)"_s));
    ui.checkScreen();
    ui.choose(u"Service"_s, u"Off"_s);
    ui.tap(u"OK"_s);
    ASSERT_TRUE(driver->sent);
    EXPECT_EQ(driver->sent->serviceSwitch, 0);
}

/// A typed user beam comes back formatted, and goes to every beam of that identifier; the access code is
/// upper case however it is typed.
TEST_F(ScreenLBandDialog, PppUserBeamsAreFormattedAgainAndSent)
{
    bootWithProject();
    connect();
    driver->lband.beams = {{u"Pacific"_s, 1545.53e6, 1200, u"Predefined-3"_s},
                           {u"User1"_s, 0.0, 1200, u"User1"_s},
                           {u"User2"_s, 1550.0e6, 1200, u"User2"_s}};
    // For this family the current beam is an index into the list, so 2 is User2, and choosing
    // Pacific must send 0.
    driver->lband.currentBeam = 2;
    CGPSDlgLBand dialog(G2::instance(), CGPSDlgLBand::Ppp);
    ui.open(dialog);
    EXPECT_EQ(ui.value(u"Beam"_s), u"User2"_s);
    // A user beam with a frequency of 0 is not set yet and shows as blank, not as 0.0000 MHz.
    EXPECT_EQ(ui.value(u"Band - User1"_s), u""_s);
    EXPECT_EQ(ui.value(u"Band - User2"_s), u"1550.0000 MHz"_s);
    ui.checkScreen();
    ui.choose(u"Beam"_s, u"1545.5300 MHz (Pacific)"_s);
    ui.type(u"Band - User1"_s, u"1545.5"_s);
    ui.press(Qt::Key_Return);
    ui.waitUntil([&] { return ui.value(u"Band - User1"_s) == u"1545.5000 MHz"_s; }, u"the beam formatted"_s);
    ui.type(u"Access Code"_s, u"ab12cD"_s);
    EXPECT_EQ(ui.value(u"Access Code"_s), u"AB12CD"_s);
    ui.tap(u"OK"_s);
    ASSERT_TRUE(driver->sent);
    EXPECT_EQ(driver->sent->texts[1], u"AB12CD"_s);
    // Index 1 is the beam called User1; the 1545.5 MHz typed go back in hertz.
    EXPECT_DOUBLE_EQ(driver->sent->beams[1].frequency, 1545.5e6);
    EXPECT_DOUBLE_EQ(driver->sent->currentBeam, 0);
}

/// No service closes at once; without a receiver, or with a driver that cannot, the dialog says so.
TEST_F(LBandDialog, ClosesWithoutAServiceAReceiverOrADriverThatCan)
{
    bootWithProject();
    // The case without a receiver has to come first, since nothing later in this test disconnects.
    ui.run([] { CGPSDlgLBand(G2::instance(), CGPSDlgLBand::Brightwave).DoModal(); });
    ui.answer(u"No receiver is connected"_s);
    connect(false);
    ui.run([] { CGPSDlgLBand(G2::instance(), CGPSDlgLBand::Brightwave).DoModal(); });
    ui.answer(u"cannot read or send its L-band set-up"_s);
    // 0x500 names no service the dialog knows, so it ends itself as cancelled.
    CGPSDlgLBand dialog(G2::instance(), 0x500);
    ui.open(dialog);
    EXPECT_EQ(ui.result(), DialogResult::Cancel);
}

} // namespace
