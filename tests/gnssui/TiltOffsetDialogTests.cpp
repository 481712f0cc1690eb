#include "gnss/G2.h"
#include "gnss/drivers/G2Nmea.h"
#include "gnss/profiles/structProfileG2.h"
#include "gnssui/offsets/CGPSDlgTiltOffset.h"
#include "services/PointStoreBase.h"
#include "support/app/AppTest.h"
#include "support/app/RoverConnection.h"
#include "support/simulators/StillEpochs.h"

namespace {

constexpr int kReceiverPort = 7;

/// An NMEA receiver whose tilt sensor reports the pole leaning 30 degrees.
class LeaningReceiver : public G2Nmea {
public:
    using G2Nmea::G2Nmea;
    bool HasTiltSensor() override { return true; }
    bool ParseMessage(const QByteArray& message, CommandResult& result) override
    {
        m_working.position.tilt = {.tiltY = 30.0, .tiltValid = true};
        return G2Nmea::ParseMessage(message, result);
    }
};

class TiltOffset : public AppTest {
protected:
    /// An occupation with the pole tilted 30 degrees at the antenna position given, its elevation reduced by
    /// the vertical pole length.
    void observe(CGPSDlgTiltOffset& dialog, int index, double east, double north)
    {
        G2DataStatistics statistics;
        statistics.observations = 5;
        statistics.tiltActive = true;
        statistics.tiltAngle = 30;
        statistics.stored = {.north = north, .east = east, .elevation = 49.732};
        dialog.setCurrent(index);
        dialog.SetObservation(statistics, 2.0);
    }

    Pnt lastPoint() const
    {
        const auto points = PointStoreBase::instance().points();
        return points.empty() ? Pnt{} : points.back()->getPnt();
    }

    /// Stores the tip from the open dialog through the Store Point screen and gives the point stored.
    Pnt storeTheTip()
    {
        ui.tap(u"Store"_s);
        ui.expectTitle(u"Store Point"_s);
        ui.tap(u"Store"_s);
        ui.waitUntil([&] { return ui.result().has_value(); }, u"the tip stored"_s);
        return lastPoint();
    }
};

using ScreenTiltOffset = TiltOffset;

/// From the rover's measure modes: Tilted Measure, two occupations of the 2 m pole leaning 30 degrees, the
/// second with the antenna 1.000 m grid north of the first (1.0004 m along the meridian, scaled by 0.9996 on
/// the central meridian of UTM zone 11). The antennas at N 5427455.7812 and 5427456.7812, E 500000 (cs2cs),
/// 600 - 2 = 598 m high, give circles of radius 2 sin 30 = 1 that meet 0.5 north of the first, sqrt(0.75) =
/// 0.86603 either side: A to the east, right of the line from the first to the second. The tip lies
/// 598 + 2 - 2 cos 30 = 598.26795 high.
TEST_F(TiltOffset, OccupiedFromTheMeasureModes)
{
    bootWithProject();
    G2& gnss = G2::instance();
    gnss.setDriverFactory(
        [](const G2ReceiverSettings& settings) { return std::make_unique<LeaningReceiver>(settings); });
    SimulatedReceiver receiver{kReceiverPort};
    connectRoverWhileStreaming(
        receiver, kReceiverPort,
        [](structProfileG2& profile) {
            profile.Antenna = {.Height = 2.0};
            profile.Tolerances.Modes[2].Observations = 2;
        },
        stillEpochAt);
    receiver.epoch(stillEpochAt(0));
    ui.waitUntil([&] { return gnss.epochTime() >= stillEpochAt(0).time; }, u"epochs"_s);

    menu({u"Measure Modes"_s, u"Tilted Measure"_s});
    ui.tap(gnss.GetSolutionText(Solution::RtkFixed, true));
    ui.expectTitle(u"Tilted Measure"_s);
    int second = 0;
    const auto occupy = [&](int occupation, double metresNorth) {
        ui.tap(u"Occupy %1"_s.arg(occupation));
        ui.expectTitle(u"GNSS Measurement"_s);
        for (int epoch = 0; epoch < 3; ++epoch)
            receiver.epoch(epochWalkedNorth(++second, metresNorth));
        ui.waitUntil([&] { return ui.isEnabled(u"Accept"_s); }, u"the occupation done"_s);
        ui.tap(u"Accept"_s);
        ui.expectTitle(u"Tilted Measure"_s);
    };
    occupy(1, 0.0);
    EXPECT_TRUE(ui.value(u"Occupation 1"_s).endsWith(u" (first)"_s))
        << ui.value(u"Occupation 1"_s).toStdString();
    EXPECT_TRUE(ui.value(u"Occupation 1"_s).startsWith(u"30"_s));
    EXPECT_FALSE(ui.isEnabled(u"Store"_s));
    // Occupied again and cancelled, the occupation is gone.
    ui.tap(u"Occupy 1"_s);
    ui.tap(u"Cancel"_s);
    ui.answer(u"Nothing will be stored"_s, u"Yes"_s);
    ui.expectTitle(u"Tilted Measure"_s);
    EXPECT_EQ(ui.value(u"Occupation 1"_s), QString());
    occupy(1, 0.0);
    occupy(2, 1.0 / 0.9996);
    ui.expectText(u"Choose A or B"_s);
    ui.tap(u"A"_s);
    ui.tap(u"Store"_s);
    ui.expectTitle(u"Store Point"_s);
    ui.tap(u"Store"_s);
    ui.waitUntil([&] { return ui.title().isEmpty(); }, u"the tip stored"_s);

    const Pnt tip = lastPoint();
    EXPECT_NEAR(tip.east, 500000.86603, 0.0005);
    EXPECT_NEAR(tip.north, 5427456.28120, 0.0005);
    EXPECT_NEAR(tip.elev, 598.26795, 0.0005);
    const QByteArray journal = projectFile(u".raw"_s);
    const QByteArray name = tip.name.toUtf8();
    EXPECT_TRUE(journal.contains("Tilt Offset Measurement 1: Tilt=30.000")) << journal.toStdString();
    // Each occupation under the tip's name at its own antenna position, to the journal's tenth of a
    // millimetre.
    for (const QByteArray north : {"5427455.781", "5427456.781"})
        EXPECT_TRUE(journal.contains("GS,PN" + name + ",N " + north))
            << north.toStdString() << journal.toStdString();
    EXPECT_EQ(journal.count(",E 500000.0000,EL598.0000,"), 2);
}

/// Radius 2 sin 30 = 1 about (1001, 2000) and (1000, 2001): A (1001, 2001) right of the line between the
/// centres, B (1000, 2000); the tip 49.732 + 2 - 2 cos 30 = 49.99995 high.
TEST_F(TiltOffset, TwoOccupationsAskForACandidate)
{
    bootWithProject();
    CGPSDlgTiltOffset dialog(G2::instance());
    ui.open(dialog);
    observe(dialog, 0, 1001, 2000);
    EXPECT_FALSE(ui.isEnabled(u"Store"_s));
    observe(dialog, 1, 1000, 2001);
    ui.expectText(u"Choose A or B"_s);
    EXPECT_FALSE(ui.isEnabled(u"Store"_s)) << "not before a choice";
    ui.tap(u"A"_s);
    ASSERT_TRUE(ui.isEnabled(u"Store"_s));
    const Pnt tip = storeTheTip();
    EXPECT_NEAR(tip.east, 1001, 1e-6);
    EXPECT_NEAR(tip.north, 2001, 1e-6);
    EXPECT_NEAR(tip.elev, 50.000, 0.0005);

    const QByteArray journal = projectFile(u".raw"_s);
    const QByteArray name = tip.name.toUtf8();
    const qsizetype set = journal.indexOf("Tilt Offset Measurement Set");
    const qsizetype first = journal.indexOf("Tilt Offset Measurement 1: Tilt=30.000");
    const qsizetype second = journal.indexOf("Tilt Offset Measurement 2: Tilt=30.000");
    const qsizetype result = journal.indexOf("Tilt Offset Measurement: Result");
    EXPECT_TRUE(set >= 0 && set < first && first < second && second < result) << journal.toStdString();
    EXPECT_FALSE(journal.contains("Tilt Offset Measurement 3"));
    const qsizetype tolerance = journal.indexOf("--GNSS Profile Tolerance RT: ");
    const qsizetype firstPoint = journal.indexOf("GS,PN" + name + ",N 2000.0000,E 1001.0000,EL49.7320");
    EXPECT_TRUE(first < tolerance && tolerance < journal.indexOf("GNSS Statistics RT: ") &&
                journal.indexOf("--GNSS Profile Tolerance PP: ") > tolerance)
        << "the profile's tolerances go before the first GNSS point, as for any other\n"
        << journal.toStdString();
    EXPECT_EQ(journal.count("GNSS Profile Tolerance RT: "), 1) << "once while the profile stays as it is";
    EXPECT_GT(firstPoint, 0) << "its own position";
    EXPECT_TRUE(journal.contains("GS,PN" + name + ",N 2001.0000,E 1000.0000,EL49.7320"));
    EXPECT_GT(journal.indexOf("SP,PN" + name + ",N 2001.0000,E 1001.0000,EL49.9999"), result)
        << journal.toStdString();
}

/// The same two occupations with B chosen store the other candidate, (1000, 2000), at the same height.
TEST_F(TiltOffset, TheOtherCandidateIsB)
{
    bootWithProject();
    CGPSDlgTiltOffset dialog(G2::instance());
    ui.open(dialog);
    observe(dialog, 0, 1001, 2000);
    observe(dialog, 1, 1000, 2001);
    ui.tap(u"B"_s);
    const Pnt tip = storeTheTip();
    EXPECT_NEAR(tip.east, 1000, 1e-6);
    EXPECT_NEAR(tip.north, 2000, 1e-6);
    EXPECT_NEAR(tip.elev, 50.000, 0.0005);
}

/// A third circle about (999, 2000) touches the first and crosses the second: the radical centre
/// (1000, 2000) is the tip, with no choice to make.
TEST_F(TiltOffset, ThreeOccupationsGiveTheTipAtOnce)
{
    bootWithProject();
    CGPSDlgTiltOffset dialog(G2::instance());
    ui.open(dialog);
    ui.choose(u"Occupations"_s, u"3 occupations"_s);
    observe(dialog, 0, 1001, 2000);
    observe(dialog, 1, 1000, 2001);
    EXPECT_FALSE(ui.isEnabled(u"Store"_s)) << "the third occupation is missing";
    observe(dialog, 2, 999, 2000);
    ASSERT_TRUE(dialog.ComputeTip());
    EXPECT_EQ(dialog.ComputeTip()->candidates, 1);
    EXPECT_NEAR(dialog.ComputeTip()->first.east, 1000, 1e-6);
    EXPECT_NEAR(dialog.ComputeTip()->first.north, 2000, 1e-6);
    EXPECT_TRUE(ui.isEnabled(u"Store"_s));
    ui.choose(u"Occupations"_s, u"2 occupations"_s);
    ui.expectText(u"Choose A or B"_s);

    // Circles that do not meet: no tip, and the status says so.
    observe(dialog, 1, 1004, 2000);
    ui.expectText(u"give no tip position"_s);
    EXPECT_FALSE(ui.isEnabled(u"Store"_s));
    ui.tap(u"Cancel"_s);
    ui.answer(u"Discard the tilt occupations?"_s, u"Yes"_s);
    ui.waitUntil([&] { return ui.result().has_value(); }, u"closed"_s);
}

TEST_F(ScreenTiltOffset, TwoCandidates)
{
    bootWithProject();
    CGPSDlgTiltOffset dialog(G2::instance());
    ui.open(dialog);
    observe(dialog, 0, 1001, 2000);
    observe(dialog, 1, 1000, 2001);
    ui.checkScreen();
}

} // namespace
