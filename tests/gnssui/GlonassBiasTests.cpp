/*
 * Drives the GLONASS bias dialog against a simulated rover, once with a driver that can read and
 * set the bias and once with the plain NMEA driver. The driver factory goes into the G2 singleton
 * before the connection is made, because connecting is what builds the driver.
 */
#include "gnss/G2.h"
#include "gnss/drivers/G2Nmea.h"
#include "gnssui/glonass/CGPSDlgGlonassBias.h"
#include "support/app/AppTest.h"
#include "support/app/RoverConnection.h"
#include "support/simulators/SimulatedReceiver.h"
#include "support/simulators/StillEpochs.h"

namespace {

constexpr int kReceiverPort = 7;

/// A rover that reports its bias setting as off, and takes a new one.
class BiasReceiver : public G2Nmea {
public:
    using G2Nmea::G2Nmea;
    bool GetThirdPartyGlonass(GlonassBias& bias) override
    {
        // The default bias counts as off, so the dialog opens with the make row hidden.
        bias = {};
        return true;
    }
    bool SetThirdPartyGlonass(const GlonassBias& bias) override
    {
        sent = bias;
        return true;
    }
    // Stays empty until the dialog sends, which tells nothing sent from a default bias sent.
    std::optional<GlonassBias> sent;
};

class GlonassBias : public AppTest {
protected:
    void connect(bool reports)
    {
        G2::instance().setDriverFactory(
            [this, reports](const G2ReceiverSettings& settings) -> std::unique_ptr<G2Base> {
                if (!reports)
                    return std::make_unique<G2Nmea>(settings);
                auto made = std::make_unique<BiasReceiver>(settings);
                // The caller owns the driver; this pointer only lets a test look at it while the
                // connection lives.
                driver = made.get();
                return made;
            });
        connectRoverWhileStreaming(receiver, kReceiverPort, {}, stillEpochAt);
    }

    SimulatedReceiver receiver{kReceiverPort};
    BiasReceiver* driver = nullptr;
};

TEST_F(GlonassBias, TheRowsFollowTheModeAndTheMake)
{
    bootWithProject();
    connect(true);
    CGPSDlgGlonassBias dialog(G2::instance());
    ui.open(dialog);
    EXPECT_FALSE(ui.shows(u"Reference receiver"_s)) << "off hides the make";
    ui.choose(u"Inter-frequency bias"_s, u"On"_s);
    ASSERT_TRUE(ui.shows(u"Reference receiver"_s));
    // On alone is not enough: the value row waits for the make Manual.
    EXPECT_FALSE(ui.shows(u"Bias value"_s));
    ui.choose(u"Reference receiver"_s, u"Manual"_s);
    ui.type(u"Bias value"_s, u"1.5"_s);
    // Return commits the edit, and the text comes back with four decimals.
    ui.press(Qt::Key_Return);
    EXPECT_EQ(ui.value(u"Bias value"_s), u"1.5000"_s);
    ui.tap(u"OK"_s);
    ASSERT_TRUE(driver->sent);
    EXPECT_EQ(*driver->sent, (G2Base::GlonassBias{.mode = 1, .make = 1, .value = 1.5}));
}

/// The plain NMEA driver lacks the operation: the dialog says so and closes.
TEST_F(GlonassBias, AReceiverThatCannotTellSaysSo)
{
    bootWithProject();
    connect(false);
    CGPSDlgGlonassBias dialog(G2::instance());
    ui.open(dialog);
    ui.answer(u"does not report how it treats the GLONASS bias"_s);
    ui.waitUntil([&] { return ui.result() == DialogResult::Cancel; }, u"closed"_s);
}

} // namespace
