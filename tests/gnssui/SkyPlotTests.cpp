#include "gnss/G2.h"
#include "gnssui/satellites/CGPSDlgSkyPlot.h"
#include "gnssui/satellites/SkyPlot.h"
#include "services/ProgramSettings.h"
#include "support/app/AppTest.h"
#include "support/simulators/SimulatedReceiver.h"
#include "ui/controls/CGridCtrl.h"

#include <QTimer>

namespace {

TEST(SkyPlot, ZenithIsTheCentreAndAzimuthRunsClockwiseFromNorth)
{
    const QPoint centre(200, 150);
    EXPECT_EQ(SkyPlot::skyPoint(centre, 90, 90, 123), centre);
    EXPECT_EQ(SkyPlot::skyPoint(centre, 90, 0, 90), QPoint(290, 150)) << "east on the right rim";
    EXPECT_EQ(SkyPlot::skyPoint(centre, 90, 0, 180), QPoint(200, 240)) << "south below";
    EXPECT_EQ(SkyPlot::skyPoint(centre, 90, 0, 0), QPoint(200, 60));
    EXPECT_EQ(SkyPlot::skyPoint(centre, 90, 45, 270), QPoint(155, 150));
}

using ScreenSkyPlot = AppTest;

TEST_F(ScreenSkyPlot, PlotAndList)
{
    SimulatedReceiver receiver(7);
    bootWithProject();
    G2& gnss = G2::instance();
    ProgramSettings::instance().instrumentType = InstrumentType::GnssRover;
    gnss.config().SelectProfileOfKind(int(InstrumentType::GnssRover));
    gnss.config().current.Port = {.Port = 7, .Baud = 115200};
    gnss.config().StoreCurrentProfile();
    QTimer stream;
    int second = 0;
    QObject::connect(&stream, &QTimer::timeout, [&] {
        SimulatedReceiver::Epoch epoch;
        epoch.time = epoch.time.addSecs(second++);
        receiver.epoch(epoch);
    });
    stream.start(100);
    ASSERT_TRUE(gnss.Connect(false));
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
    const int first = grid.GetRowCount() - 6;
    EXPECT_EQ(grid.GetItemText(first, 0), u"2"_s);
    EXPECT_EQ(grid.GetItemText(first, 1), u"GPS"_s);
    EXPECT_EQ(grid.GetItemText(first, 2), u"60°"_s);
    EXPECT_EQ(grid.GetItemText(first, 4), u"40.0"_s);
    EXPECT_EQ(grid.GetColumnCount(), 5) << "one signal: one column headed SNR";
    ui.checkScreen(u"list"_s);
    ui.tap("Close");
    stream.stop();
}

} // namespace
