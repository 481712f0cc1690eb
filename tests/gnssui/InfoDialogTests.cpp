#include "gnss/G2.h"
#include "gnssui/info/CGPSDlgDatumInfo.h"
#include "gnssui/info/CGPSDlgInfo.h"
#include "measure/readout/CObservationToolbar.h"
#include "platform/base/Defined.h"
#include "services/CTYBaseMainFrame.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "support/app/RoverConnection.h"
#include "support/simulators/SimulatedReceiver.h"
#include "support/simulators/SimulatedZarn.h"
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

    /// The values beside `labels` in the position window, opened from the GNSS tasks once an epoch has come
    /// from `send`, which streams one every 100 ms; the window is then closed and the receiver disconnected.
    QStringList rowsWhileStreaming(const std::function<void()>& send, const QStringList& labels)
    {
        QTimer stream;
        QObject::connect(&stream, &QTimer::timeout, send);
        stream.start(100);
        ui.run([] { G2::instance().ShowTaskMenu(); });
        ui.tap(u"Position"_s);
        ui.expectTitle(u"Position"_s);
        ui.waitUntil([&] { return row(u"Time"_s).size() > 1; }, u"an epoch"_s);
        QStringList values;
        for (const QString& label : labels)
            values << row(label);
        ui.tap("OK");
        stream.stop();
        ui.run([] { G2::instance().Disconnect(); });
        return values;
    }
};
using ScreenPositionInfo = AppTest;

constexpr int kReceiverPort = 7;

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
    connectRoverLocalisedOnR1(receiver, kReceiverPort);
    int second = 0;
    const QStringList rows =
        rowsWhileStreaming([&] { receiver.epoch(stillEpochAt(++second)); },
                           {u"Coordinate system"_s, u"Northing"_s, u"Easting"_s, u"Elevation"_s});
    EXPECT_EQ(rows, (QStringList{u"Localised"_s, u"1000.000m"_s, u"2000.000m"_s, u"100.000m"_s}));
}

// A receiver that tells GPS time (GPS week 2400, 345600 s into it) is shown on that clock: Thursday
// 8 January 2026 at midnight, not the UTC 18 s earlier, on the day before.
TEST_F(PositionInfo, AReceiversGpsTimeIsShownAsGpsTime)
{
    SimulatedZarn receiver(kReceiverPort);
    bootWithProject();
    prepareRoverProfile(0x00020001, kReceiverPort);
    connectRoverBySelection(ui);
    const QStringList rows =
        rowsWhileStreaming([&] { receiver.send(SimulatedZarn::gsofEpoch({})); }, {u"Date"_s, u"Time"_s});
    EXPECT_EQ(rows, (QStringList{u"2026-01-08 GPS"_s, u"00:00:00 GPS"_s}));
}

// The read-out strip reads that time on the same clock.
TEST_F(PositionInfo, TheReadoutStripShowsAReceiversGpsTimeAsGpsTime)
{
    SimulatedZarn receiver(kReceiverPort);
    bootWithProject();
    prepareRoverProfile(0x00020001, kReceiverPort);
    connectRoverBySelection(ui);
    CObservationToolbar& strip = *CTYBaseMainFrame::instance().findStrip<CObservationToolbar>();
    const auto time = [&strip] {
        const std::optional<int> index = strip.pages().FindPage(PageGroup::Reading, ReadoutPage::Motion);
        return index ? strip.pages().pages()[std::size_t(*index)].values[2] : QString();
    };
    ui.waitUntil(
        [&] {
            receiver.send(SimulatedZarn::gsofEpoch({}));
            return time().contains(u"GPS"_s);
        },
        u"an epoch"_s);
    EXPECT_EQ(time(), u"00:00:00 GPS\n"_s);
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
