/*
 * Runs one GNSS offset measurement through the screens against a simulated receiver. The rover is
 * connected first and fed numbered epochs. An occupation then gives the base position, and typed
 * direction, distance and height difference turn it into a stored point. Two stores share that
 * single occupation, and each result is checked in the point store and afterwards in the project's
 * raw journal.
 */
#include "gnss/G2.h"
#include "services/GnssBase.h"
#include "services/PointStoreBase.h"
#include "support/app/AppTest.h"
#include "support/app/RoverConnection.h"
#include "support/simulators/SimulatedReceiver.h"
#include "support/simulators/StillEpochs.h"

namespace {

constexpr int kReceiverPort = 7;

using Journey = AppTest;

SimulatedReceiver::Epoch at(int second)
{
    SimulatedReceiver::Epoch epoch = stillEpochAt(second);
    // With no separation and, below, no antenna height, the elevation is the plain 600 m, so the
    // typed 0.5 gives 600.5.
    epoch.separation = 0;
    return epoch;
}

// An empty store yields a default Pnt, so a store that failed shows as wrong coordinates instead
// of calling back() on an empty list.
Pnt lastPoint()
{
    const auto points = PointStoreBase::instance().points();
    return points.empty() ? Pnt{} : points.back()->getPnt();
}

/// An offset point 5 m east of where the rover stood, then 6 m: the point and its journal block follow the
/// fields as they stand at each store.
TEST_F(Journey, GnssOffsets)
{
    bootWithProject();
    SimulatedReceiver receiver{kReceiverPort};
    connectRoverWhileStreaming(
        receiver, kReceiverPort, [](structProfileG2& profile) { profile.Antenna.Height = 0; }, at);
    receiver.epoch(at(0));
    ui.waitUntil([&] { return G2::instance().epochTime() >= at(0).time; }, u"the rover's epochs"_s);

    menu({u"Measure Modes"_s, u"Raw Data Logging"_s});
    ui.tap(G2::instance().GetSolutionText(Solution::RtkFixed, true));
    ui.expectTitle(u"GNSS Offset Point"_s);
    EXPECT_FALSE(ui.isEnabled(u"Store"_s)) << "nothing is occupied yet";
    ui.type(u"Direction"_s, u"90"_s);
    ui.type(u"Horizontal distance"_s, u"5"_s);
    ui.type(u"Height difference"_s, u"0.5"_s);
    ui.tap(u"Measure"_s);
    ui.expectTitle(u"GNSS Measurement"_s);
    for (int second = 1; second <= 6; ++second)
        receiver.epoch(at(second));
    ui.waitUntil([&] { return ui.isEnabled(u"Accept"_s); }, u"the occupation"_s);
    ui.tap(u"Accept"_s);
    ui.expectTitle(u"GNSS Offset Point"_s);
    // 49 N, 117 W in UTM zone 11, 600 m above the ellipsoid with no geoid separation.
    EXPECT_EQ(ui.value(u"Easting"_s), u"500000.000m"_s);
    EXPECT_EQ(ui.value(u"Northing"_s), u"5427455.781m"_s);

    // The first Store only opens the Store Point page; the second, on that page, confirms it, so
    // lastPoint() is read after both.
    ui.tap(u"Store"_s);
    ui.expectTitle(u"Store Point"_s);
    ui.tap(u"Store"_s);
    ui.expectTitle(u"GNSS Offset Point"_s);
    const Pnt first = lastPoint();
    EXPECT_NEAR(first.east, 500005.000, 0.0005);
    EXPECT_NEAR(first.north, 5427455.781, 0.0005);
    EXPECT_NEAR(first.elev, 600.5, 0.0005);

    // Only the distance is retyped: direction and height difference must survive the first store.
    // Measured from the first point, the easting would be 500011.
    ui.type(u"Horizontal distance"_s, u"6"_s);
    ui.tap(u"Store"_s);
    ui.expectTitle(u"Store Point"_s);
    ui.tap(u"Store"_s);
    ui.expectTitle(u"GNSS Offset Point"_s);
    const Pnt second = lastPoint();
    EXPECT_NEAR(second.east, 500006.000, 0.0005) << "from the occupied position, not from the first point";
    EXPECT_NEAR(second.elev, 600.5, 0.0005);
    ui.tap(u"Close"_s);

    // Zenith 90 - atan(0.5 / 5) = 84.28941 degrees = 84 17'21.9"; 90 - atan(0.5 / 6) = 85 14'10.9".
    const QByteArray journal = projectFile(u".raw"_s);
    // Angles are written as degrees, a point, then minutes and seconds run together: 84 17'21.9"
    // becomes 84.17219. The slope distance is sqrt(5² + 0.5²) = 5.0249.
    EXPECT_TRUE(journal.contains("GO,PN" + first.name.toUtf8() + ",AZ90.00000,ZE84.17219,SD5.0249,"))
        << journal.toStdString();
    EXPECT_TRUE(journal.contains("GO,PN" + second.name.toUtf8() + ",AZ90.00000,ZE85.14109,SD6.0208,"));
    EXPECT_TRUE(journal.contains("GS,PN" + second.name.toUtf8() + ",N 5427455.7811,E 500006.0000,"));
}

} // namespace
