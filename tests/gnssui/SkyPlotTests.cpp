/*
 * Checks the sky plot at three levels: the pixel geometry of SkyPlot by itself, the plot and list
 * pages fed by a streaming simulated receiver, and the page that switches satellite systems. The
 * geometry tests need no application. The page test connects through G2 and waits until the
 * satellites have arrived before it opens the dialog. The systems test hands the dialog a scripted
 * driver directly, so that it can make the receiver refuse or stay silent and can see what was
 * sent.
 */
#include "gnss/G2.h"
#include "gnssui/satellites/CGPSDlgSkyPlot.h"
#include "gnssui/satellites/SkyPlot.h"
#include "services/ProgramSettings.h"
#include "support/app/AppTest.h"
#include "support/simulators/SimulatedReceiver.h"
#include "support/simulators/StillEpochs.h"
#include "ui/controls/CGridCtrl.h"

#include <QTimer>

namespace {

// The arguments are centre, radius, elevation and azimuth. The distance from the centre grows
// evenly as the elevation falls, so with a radius of 90 one degree is one pixel.
TEST(SkyPlot, ZenithIsTheCentreAndAzimuthRunsClockwiseFromNorth)
{
    const QPoint centre(200, 150);
    // At the zenith the distance is 0, so the azimuth, here an arbitrary 123, must not matter.
    EXPECT_EQ(SkyPlot::skyPoint(centre, 90, 90, 123), centre);
    EXPECT_EQ(SkyPlot::skyPoint(centre, 90, 0, 90), QPoint(290, 150)) << "east on the right rim";
    // Screen y grows downwards, so south adds to y and north subtracts from it.
    EXPECT_EQ(SkyPlot::skyPoint(centre, 90, 0, 180), QPoint(200, 240)) << "south below";
    EXPECT_EQ(SkyPlot::skyPoint(centre, 90, 0, 0), QPoint(200, 60));
    // Halfway up is 45 pixels out, 200 - 45 = 155; a projection by cosine would give about 64.
    EXPECT_EQ(SkyPlot::skyPoint(centre, 90, 45, 270), QPoint(155, 150));
    // Whole pixels are taken of the position, not of its offset from the centre: 200 - 63.64 and 150 + 63.64.
    EXPECT_EQ(SkyPlot::skyPoint(centre, 90, 0, 225), QPoint(136, 213));
    // 263.64 and 86.36 lose their fractions. Cutting the offset to 63 first would give 87 for y.
    EXPECT_EQ(SkyPlot::skyPoint(centre, 90, 0, 45), QPoint(263, 86));
    // The radius is 0.4 of the shorter side, here 300.
    EXPECT_EQ(SkyPlot::skyRadius({400, 300}), 120);
    EXPECT_EQ(SkyPlot::skyRadius({301, 555}), 120) << "0.4 of 301 is 120.4";
}

TEST(SkyPlot, ANumberStaysInsideTheHorizonAndOffTheCompassLetters)
{
    const QPoint centre(200, 150);
    constexpr int radius = 120, dot = 5;
    const QSize size(20, 14);
    // Compares squares, which keeps the test in whole numbers; a corner exactly on the rim counts
    // as inside.
    const auto inside = [&](QPoint corner) {
        const QPoint d = corner - centre;
        return d.x() * d.x() + d.y() * d.y() <= radius * radius;
    };
    // At elevation 0 the dot sits on the rim, where a number placed up and to the right would
    // often leave the circle and has to be moved.
    for (const int azimuth : {0, 45, 90, 135, 180, 225, 270, 315}) {
        const QPoint at = SkyPlot::skyPoint(centre, radius, 0, azimuth);
        const QRect box = SkyPlot::labelBox(centre, radius, at, dot, size);
        for (const QPoint corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
            EXPECT_TRUE(inside(corner)) << "azimuth " << azimuth;
        EXPECT_FALSE(box.intersects(QRect(at - QPoint(dot, dot), QSize(2 * dot, 2 * dot))))
            << "the number beside its dot, azimuth " << azimuth;
    }
    // Elevation 60 is 40 pixels out, which at azimuth 45 gives (228, 121); the box then starts at
    // (233, 102).
    const QPoint high = SkyPlot::skyPoint(centre, radius, 60, 45);
    EXPECT_EQ(SkyPlot::labelBox(centre, radius, high, dot, size),
              QRect(QPoint(high.x() + dot, high.y() - dot - size.height()), size))
        << "up and to the right where there is room";
}

using ScreenSkyPlot = AppTest;

TEST_F(ScreenSkyPlot, PlotAndList)
{
    SimulatedReceiver receiver(7);
    bootWithProject();
    G2& gnss = G2::instance();
    ProgramSettings::instance().instrumentType = InstrumentType::GnssRover;
    // Selecting a profile decides what current holds, so the port is set after it and stored last.
    gnss.config().SelectProfileOfKind(int(InstrumentType::GnssRover));
    gnss.config().current.Port = {.Port = 7, .Baud = 115200};
    gnss.config().StoreCurrentProfile();
    QTimer stream;
    int second = 0;
    QObject::connect(&stream, &QTimer::timeout, [&] { receiver.epoch(stillEpochAt(second++)); });
    // Epochs flow before Connect is called, so the receiver is already talking when the driver
    // looks for it.
    stream.start(100);
    ASSERT_TRUE(gnss.Connect(false));
    // NMEA sends the satellites in view and those used in separate sentences, so the count alone
    // could be right before the used flag is set.
    ui.waitUntil(
        [&] {
            G2Data data;
            return gnss.GetData(data) && data.satellites.count() == 6 &&
                   data.satellites.find(15, Constellation::Gps)->used;
        },
        u"the satellites"_s);
    CGPSDlgSkyPlot dialog;
    ui.run([&] { dialog.DoModal(); });
    ui.expectTitle("Sky Plot");
    ui.checkScreen(u"plot"_s);
    ui.tap("List");
    ui.expectTitle("Satellites");
    CGridCtrl& grid = ui.grid();
    // The satellites fill the last six rows; counting from the end skips the heading rows above
    // them.
    const int first = grid.GetRowCount() - 6;
    EXPECT_EQ(grid.GetItemText(first, 0), u"2"_s);
    EXPECT_EQ(grid.GetItemText(first, 1), u"GPS"_s);
    EXPECT_EQ(grid.GetItemText(first, 2), u"60°"_s);
    EXPECT_EQ(grid.GetItemText(first, 4), u"40.0 dB-Hz"_s);
    EXPECT_EQ(grid.GetColumnCount(), 5) << "one signal: one column headed SNR";
    ui.checkScreen(u"list"_s);
    ui.tap("Close");
    stream.stop();
}

/// A receiver whose satellite systems the user may choose.
class SystemsReceiver : public G2Base {
public:
    // The supported systems decide which boxes the page offers, while GPS and GLONASS start
    // switched on whatever is supported.
    explicit SystemsReceiver(int supported) : G2Base(G2ReceiverSettings{})
    {
        m_supportedConstellations = supported;
        m_constellations = Constellation::Gps | Constellation::Glonass;
    }
    bool ParseMessage(const QByteArray&, CommandResult&) override { return false; }
    // An empty result stands for a receiver that does not report its systems, which differs from
    // one reporting none.
    std::optional<int> GetConstellations() override
    {
        return reports ? std::optional(m_constellations) : std::nullopt;
    }
    // Records each request, even one it refuses, but changes its state only when it accepts.
    bool SetConstellations(int systems) override
    {
        sent.push_back(systems);
        if (takes)
            m_constellations = systems;
        return takes;
    }

    bool reports = true;
    bool takes = true;
    std::vector<int> sent;
};

using ScreenSatelliteSystems = AppTest;

TEST_F(ScreenSatelliteSystems, TheReceiversSystemsAreChosenOnTheirOwnPage)
{
    boot();
    SystemsReceiver fixed(0);
    {
        CGPSDlgSkyPlot dialog(&fixed);
        ui.run([&] { dialog.DoModal(); });
        EXPECT_FALSE(ui.shows(u"Satellite Systems"_s)) << "a receiver without a choice offers none";
        ui.tap("Close");
    }

    constexpr int kGps = Constellation::Gps, kGlonass = Constellation::Glonass,
                  kGalileo = Constellation::Galileo;
    // Galileo can be switched but starts off, so its box is shown unchecked.
    SystemsReceiver receiver(kGps | kGlonass | kGalileo);
    CGPSDlgSkyPlot dialog(&receiver);
    ui.run([&] { dialog.DoModal(); });
    ui.tap("List");
    ui.tap("Satellite Systems");
    ui.expectTitle("Satellite Systems");
    EXPECT_TRUE(ui.isChecked(u"GPS"_s));
    EXPECT_TRUE(ui.isChecked(u"GLONASS"_s));
    EXPECT_FALSE(ui.isChecked(u"Galileo"_s));
    EXPECT_FALSE(ui.shows(u"BDS"_s)) << "only the systems the receiver can switch";
    ui.checkScreen(u"systems"_s);
    ui.tap("OK");
    EXPECT_TRUE(receiver.sent.empty()) << "an unchanged choice is not sent";
    ui.expectTitle("Satellites");

    ui.tap("Satellite Systems");
    ui.setChecked(u"Galileo"_s, true);
    ui.setChecked(u"GLONASS"_s, false);
    ui.tap("OK");
    // The whole new set is sent, not the changes, and a single entry shows that the earlier OK
    // sent nothing.
    EXPECT_EQ(receiver.sent, std::vector<int>{kGps | kGalileo});
    ui.expectTitle("Satellites"); // the page it came from

    // The request now reaches the driver and is refused; the user is told and lands back on the
    // list.
    receiver.takes = false;
    ui.tap("Satellite Systems");
    ui.setChecked(u"GPS"_s, false);
    ui.tap("OK");
    ui.answer("did not take the satellite systems");
    ui.expectTitle("Satellites");

    // Without a report there is nothing to fill the boxes from, so the message comes in place of
    // the page.
    receiver.reports = false;
    ui.tap("Satellite Systems");
    ui.answer("did not report which satellite systems");
    ui.expectTitle("Satellites"); // unchanged
    ui.tap("Close");
}

} // namespace
