#include "app/startup/RunningStatus.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Encoding.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "support/app/AppTest.h"
#include "view/KRVView.h"

namespace {

using Journey = AppTest;

} // namespace

TEST_F(Journey, FirstProject)
{
    // The first start in an empty home asks for the language first.
    launch();
    ui.expectTitle(u"Select Language"_s);
    ui.tap(u"English (Default)"_s);
    createProject(u"Lot7"_s);
    menu({u"Survey Tools"_s, u"Key In Points"_s});
    ui.type(u"Point"_s, u"1"_s);
    ui.type(u"Northing"_s, u"5000"_s);
    ui.type(u"Easting"_s, u"1000"_s);
    ui.type(u"Elevation"_s, u"100"_s);
    ui.tap(u"Store"_s);
    ui.tap(u"Cancel"_s);
    exitProgram();

    const QStringList settings = splitLines(QString::fromUtf8(settingsFile(u"Quillby.ini"_s)));
    for (const QString line :
         {"FirstLoadLanguage=0", "RecentProject=Lot7", "KeyPadBackGroundColor=3616560", "MeasPnt=0x0D"})
        EXPECT_TRUE(settings.contains(line)) << line.toStdString();
    // Read by another program's reader of the table.
    const QString table = runProgram(u"ogrinfo"_s, {u"-ro"_s, u"-al"_s, projectFolder() + u"Lot7.dbf"_s});
    EXPECT_TRUE(table.contains(u"Feature Count: 1"_s)) << table.toStdString();
    for (const QString field : {"NAME (String) = 1\n", "NORTH (Real) = 5000.00000000\n",
                                "EAST (Real) = 1000.00000000\n", "ELEVATION (Real) = 100.00000000\n"})
        EXPECT_TRUE(table.contains(field)) << table.toStdString();

    // The next start goes past the language and opens the project again, with the point on the map.
    launch();
    ui.expectTitle(u"Project Manager"_s);
    openProject(u"Lot7"_s);
    ui.run([] { CTYBaseMainFrame::instance().ZoomExtents(); });
    MapViewBase& view = MapViewBase::instance();
    const std::optional<QPointF> pixel =
        view.projection().toPixel(*MapModelBase::instance().toScene({5000, 1000, 100}));
    ASSERT_TRUE(pixel);
    ui.tap(*view.widget(), pixel->toPoint());
    EXPECT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::PointTool);
    EXPECT_TRUE(static_cast<KRVView&>(view).promptText().startsWith(u"Point 1"_s));

    // While it runs, a second copy of the program is refused.
    EXPECT_FALSE(SingleInstance().claim());
}

// F1 on the first start's language chooser is its OK: the program goes on to the project manager without a
// language chosen, so the next start asks again. Cancel ends the program.
TEST_F(Journey, FirstStartLanguageLeftWithF1GoesOnAndAsksAgain)
{
    launch();
    ui.expectTitle(u"Select Language"_s);
    ui.press(Qt::Key_F1);
    ui.expectTitle(u"Project Manager"_s);
    exitProgram();
    const QStringList settings = splitLines(QString::fromUtf8(settingsFile(u"Quillby.ini"_s)));
    EXPECT_TRUE(settings.contains(u"FirstLoadLanguage=1"_s));

    launch();
    ui.expectTitle(u"Select Language"_s);
    ui.tap(u"Cancel"_s);
    ui.waitUntil([this] { return !isRunning(); }, u"the program to end"_s);
}

// With the level of detail on, as it starts, two points keyed in 2 cm apart keep both their labels: the map
// shows the same as with it switched off in the options, for three points are no crowd.
TEST_F(Journey, TouchingLabelsAreKeptWhileTheMapIsNotCrowded)
{
    bootWithProject();
    menu({u"Survey Tools"_s, u"Key In Points"_s});
    for (const auto& [name, north, east] :
         {std::tuple{"1", "5000", "1000"}, {"2", "5000.02", "1000.02"}, {"3", "5010", "1010"}}) {
        ui.type(u"Point"_s, QString::fromLatin1(name));
        ui.type(u"Northing"_s, QString::fromLatin1(north));
        ui.type(u"Easting"_s, QString::fromLatin1(east));
        ui.type(u"Elevation"_s, u"100"_s);
        ui.tap(u"Store"_s);
    }
    ui.tap(u"Cancel"_s);
    ui.tap(u"Back"_s);
    ui.run([] { CTYBaseMainFrame::instance().ZoomExtents(); });
    const auto map = [] { return MapViewBase::instance().widget()->grab().toImage(); };
    const QImage limited = map();

    menu({u"Settings"_s, u"Options"_s});
    ui.tap(u"Map"_s);
    ui.setChecked(u"Leave out labels on a crowded map"_s, false);
    ui.tap(u"OK"_s);
    ui.run([] { CTYBaseMainFrame::instance().ZoomExtents(); });
    EXPECT_EQ(map(), limited);
}
