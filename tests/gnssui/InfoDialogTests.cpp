#include "coord/localisation/CTransform.h"
#include "gnss/G2.h"
#include "gnssui/info/CGPSDlgDatumInfo.h"
#include "gnssui/info/CGPSDlgInfo.h"
#include "platform/base/Defined.h"
#include "support/app/AppTest.h"
#include "support/app/RoverConnection.h"
#include "support/simulators/SimulatedReceiver.h"
#include "support/simulators/StillEpochs.h"
#include "ui/controls/CGridCtrl.h"

#include <QTimer>

namespace {

class PositionInfo : public AppTest {
protected:
    /// The value beside `label` in the screen's list.
    QString row(const QString& label)
    {
        CGridCtrl& grid = ui.grid();
        for (int r = 0; r < grid.GetRowCount(); ++r)
            if (grid.GetItemText(r, 0) == label)
                return grid.GetItemText(r, 1);
        ADD_FAILURE() << "no row " << label.toStdString();
        return {};
    }
};
using ScreenPositionInfo = AppTest;

constexpr int kReceiverPort = 7;

/// Opens the position window from the GNSS tasks while `send` streams an epoch every 100 ms, and waits for
/// the epoch's time.
void openPositionWhileStreaming(ScreenDriver& ui, QTimer& stream, const std::function<void()>& send)
{
    QObject::connect(&stream, &QTimer::timeout, send);
    stream.start(100);
    ui.run([] { G2::instance().ShowTaskMenu(); });
    ui.tap(u"Position"_s);
    ui.expectTitle(u"Position"_s);
}

G2Data fixedAt49North()
{
    G2Data data;
    G2DataPosition& p = data.position;
    p.time = QDateTime(QDate(2026, 6, 15), QTime(16, 0, 5), Qt::UTC);
    p.geodetic = {.latitude = 49.0,
                  .longitude = -117.0,
                  .height = 580.0,
                  .stdDevNorth = 0.03,
                  .stdDevEast = 0.04,
                  .stdDevVertical = 0.02};
    p.solution = Solution::RtkFixed;
    p.satellites = 12;
    p.grid = G2DataPosGrid{5427455.781, 500000.0, 597.2};
    data.satellites.pdop = 1.25;
    return data;
}

TEST_F(PositionInfo, ShowsThePositionOrSaysThereIsNone)
{
    boot();
    CGPSDlgDatumInfo dialog;
    ui.run([&] { dialog.DoModal(); });
    dialog.Refresh(fixedAt49North());
    EXPECT_EQ(row("Solution"), u"Fixed"_s);
    EXPECT_EQ(row("Horizontal precision"), u"0.050m"_s) << "the root sum of squares";
    EXPECT_EQ(row("PDOP"), u"1.25"_s);
    EXPECT_EQ(row("Baseline"), u"Unknown"_s);
    EXPECT_EQ(row("Date"), u"2026-06-15 UTC"_s);
    EXPECT_EQ(row("Time"), u"16:00:05 UTC"_s);
    EXPECT_THAT(row("Northing").toStdString(), testing::HasSubstr("5427455.781"));

    // To five decimals of a second (a third of a millimetre), not to the whole second (30 m).
    G2Data offTheSecond = fixedAt49North();
    offTheSecond.position.geodetic.latitude = 49.0 + 0.161652 / 3600;
    offTheSecond.position.geodetic.longitude = -(116.0 + 59.0 / 60 + 58.274824 / 3600);
    dialog.Refresh(offTheSecond);
    EXPECT_THAT(row("Latitude").toStdString(), testing::HasSubstr("49°00'00.16165"));
    EXPECT_THAT(row("Longitude").toStdString(), testing::HasSubstr("116°59'58.27482"));

    // A receiver that did not tell its geoid's separation, and a job without a geoid.
    G2Data noHeight = fixedAt49North();
    noHeight.position.geodetic.height = kUndefined;
    noHeight.position.grid->elevation = kUndefined;
    dialog.Refresh(noHeight);
    EXPECT_EQ(row("Ellipsoid height"), u"No geoid separation"_s);

    G2Data none = fixedAt49North();
    none.SetNoSolution();
    dialog.Refresh(none);
    EXPECT_EQ(row("Latitude"), u"No position"_s);
    EXPECT_EQ(row("Satellites"), u"No position"_s);
    EXPECT_EQ(row("Coordinate system"), u"UTM83-11"_s);
    EXPECT_EQ(row("Time"), u"16:00:05 UTC"_s);
    ui.tap("OK");
}

// Localised on R1 (N 1000, E 2000, Z 100) where the rover stands: the window shows the site's coordinates, as
// the map and the stored points have them, not those of the projection under it.
TEST_F(PositionInfo, OnALocalisedSiteShowsTheSiteCoordinates)
{
    SimulatedReceiver receiver{kReceiverPort};
    bootWithProject();
    connectRoverWhileStreaming(receiver, kReceiverPort, {}, stillEpochAt);
    Pnt local = Pnt::at({1000.0, 2000.0, 100.0});
    local.name = u"R1"_s;
    ASSERT_TRUE(CTransform::instance().LocaliseOnSinglePoint(local, {49.0, -117.0, 600.0}, {}));
    QTimer stream;
    int second = 0;
    openPositionWhileStreaming(ui, stream, [&] { receiver.epoch(stillEpochAt(++second)); });
    ui.waitUntil([&] { return row(u"Time"_s).size() > 1; }, u"an epoch"_s);
    EXPECT_EQ(row(u"Coordinate system"_s), u"Localised"_s);
    EXPECT_EQ(row(u"Northing"_s), u"1000.000m"_s);
    EXPECT_EQ(row(u"Easting"_s), u"2000.000m"_s);
    EXPECT_EQ(row(u"Elevation"_s), u"100.000m"_s);
    ui.tap("OK");
    stream.stop();
    ui.run([] { G2::instance().Disconnect(); });
}

TEST_F(ScreenPositionInfo, PositionAndReceiver)
{
    boot();
    CGPSDlgDatumInfo position;
    ui.run([&] { position.DoModal(); });
    position.Refresh(fixedAt49North());
    ui.checkScreen(u"position"_s);
    G2Data noHeight = fixedAt49North();
    noHeight.position.geodetic.height = kUndefined;
    position.Refresh(noHeight);
    ui.checkScreen(u"position without height"_s);
    ui.tap("OK");
    CGPSDlgInfo receiver;
    ui.run([&] { receiver.DoModal(); });
    ui.answer("No receiver is connected");
    ui.checkScreen(u"receiver"_s);
}

} // namespace
