#include "cogo/inverse/CInverseToolbar.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "support/TempHome.h"
#include "support/app/AppTest.h"
#include "ui/units/CSurveyUtility.h"

namespace {

class InverseTool : public AppTest {
protected:
    /// A lot of 100 x 80 with elevations at two corners.
    void bootWithLot()
    {
        bootWithProject();
        const double corners[][3] = {{0, 0, 10}, {0, 100, 20}, {80, 100, kUndefined}, {80, 0, kUndefined}};
        int name = 1;
        for (const auto& c : corners)
            ASSERT_TRUE(CSvPnts::instance().StorePoint(
                Pnt{.north = c[0], .east = c[1], .elev = c[2], .name = QString::number(name++)}));
    }

    CInverseToolbar& strip()
    {
        auto* strip =
            qobject_cast<CInverseToolbar*>(CTYBaseMainFrame::instance().OpenStrip(ToolbarMode::Inverse));
        EXPECT_TRUE(strip);
        return *strip;
    }

    QByteArray history() const { return TempHome::read(projectFolder() + u"CogoCalcs.txt"_s); }
};

TEST_F(InverseTool, ChainAroundALotReportsItsAreaAndWritesEachLegOnce)
{
    bootWithLot();
    menu({u"Calculations"_s, u"Inverse"_s});
    EXPECT_FALSE(ui.isEnabled(u"Report"_s));
    ui.type(u"From"_s, u"1\n"_s);
    ui.type(u"To"_s, u"2\n"_s);
    // 1 to 2: due east 100, 10 up: SD sqrt(10100) = 100.499, grade 10 %.
    ui.expectText(u"1-2: 100.000m at 90°00'00\""_s);
    // The report shows the whole leg: dN 0, dE 100, dZ 10.
    ui.tap(u"Report"_s);
    ui.expectText(u"SD: 100.499m"_s);
    ui.expectText(u"Grade: 10.00%"_s);
    ui.tap(u"Close"_s);
    ui.expectText(u"1-2: 100.000m at 90°00'00\""_s);
    EXPECT_TRUE(strip().reportText().contains(u"SD: 100.499m"_s)) << strip().reportText().toStdString();
    EXPECT_TRUE(strip().reportText().contains(u"Grade: 10.00%"_s));
    // The next leg starts where the last one ended; 3 has no elevation, so no slope values.
    ui.type(u"To"_s, u"3\n"_s);
    ui.expectText(u"2-3: 80.000m at 0°00'00\""_s);
    EXPECT_FALSE(strip().reportText().contains(u"SD:"_s));
    // At 2 the back direction is 270: turning to north passes 90 degrees.
    EXPECT_TRUE(strip().reportText().contains(u"Angle turned: 90°00'00\""_s));
    ui.type(u"To"_s, u"4\n"_s);
    ui.type(u"To"_s, u"1\n"_s);
    // 100 x 80 = 8000 m² = 0.8 ha, around 360 m.
    EXPECT_TRUE(strip().reportText().contains(u"Area: 8000.000m²"_s)) << strip().reportText().toStdString();
    EXPECT_TRUE(strip().reportText().contains(u"Area: 0.800"_s));
    EXPECT_TRUE(strip().reportText().contains(u"Perimeter: 360.000m"_s));
    EXPECT_TRUE(strip().reportText().contains(u"Total length: 360.000m"_s));

    // Four legs, each in the history once.
    EXPECT_EQ(history().count("Inverse"), 4) << history().toStdString();
    EXPECT_EQ(history().count("1-2 (grid)"), 1) << history().toStdString();
    ui.tap(u"Close"_s);
    ui.expectTitle(u"Calculations"_s);
}

TEST_F(InverseTool, RadialLegsReplaceEachOtherAndSouthAzimuthsTurnTheDirection)
{
    bootWithLot();
    GetUtility().project.direction = DirectionFormat::SouthAzimuth;
    menu({u"Calculations"_s, u"Inverse"_s});
    ui.choose(u"Mode"_s, u"Radial"_s);
    ui.type(u"From"_s, u"1\n"_s);
    ui.type(u"To"_s, u"2\n"_s);
    // East is 270 from south.
    ui.expectText(u"1-2: 100.000m at 270°00'00\""_s);
    ui.type(u"To"_s, u"3\n"_s);
    // From 1 again: atan(100 / 80) = 51.3402 from north, 231.3402 from south; sqrt(16400) = 128.062.
    ui.expectText(u"1-3: 128.062m at 231°20'25\""_s);
    // Each radial leg is a first leg: its angle turned reads as its direction.
    EXPECT_TRUE(strip().reportText().contains(u"Angle turned: 231°20'25\""_s))
        << strip().reportText().toStdString();
    EXPECT_TRUE(strip().reportText().contains(u"Total length: 128.062m"_s));
    // Each radial leg reaches the history once: 1-4 again is no new leg.
    ui.type(u"To"_s, u"4\n"_s);
    ui.type(u"To"_s, u"4\n"_s);
    EXPECT_EQ(history().count("Inverse"), 3) << history().toStdString();
    for (const char* leg : {"1-2 (grid)", "1-3 (grid)", "1-4 (grid)"})
        EXPECT_EQ(history().count(leg), 1) << leg;
    ui.type(u"From"_s, u"9\n"_s);
    ui.answer(u"no point \"9\""_s);
    ui.tap(u"Close"_s);
}

TEST_F(InverseTool, TheGroundLengthsAreTheGridLengthsOverTheScaleFactorAndTheHeightDifferenceStays)
{
    bootWithLot();
    GetUtility().project.scaleFactor = 0.9996;
    menu({u"Calculations"_s, u"Inverse"_s});
    ui.type(u"From"_s, u"1\n"_s);
    ui.type(u"To"_s, u"2\n"_s);
    // 100 m east and 10 m up on the grid; on the ground HD = 100 / 0.9996 = 100.040, SD = sqrt(100.040² +
    // 10²) = 100.539, zenith 90° - atan(10 / 100.040) = 84°17'30", grade 9.996 %; the height difference
    // stays 10.000.
    const QString report = strip().reportText();
    const QString ground = report.mid(report.indexOf(u"on the ground"_s));
    for (const QString& line : {u"HD: 100.040m"_s, u"SD: 100.539m"_s, u"Zenith: 84°17'30\""_s,
                                u"VD: 10.000m"_s, u"Grade: 10.00%"_s, u"dE: 100.040m"_s, u"dZ: 10.000m"_s})
        EXPECT_TRUE(ground.contains(line)) << line.toStdString() << "\n" << report.toStdString();
    EXPECT_TRUE(report.left(report.indexOf(u"on the ground"_s)).contains(u"Zenith: 84°17'22\""_s));
    ui.tap(u"Close"_s);
}

// 1 to 2 runs 100 east and 0 north: the report gives the differences in the project's order of the axes.
TEST_F(InverseTool, TheReportGivesTheDifferencesInTheProjectsAxisOrder)
{
    bootWithLot();
    menu({u"Calculations"_s});
    for (const CoordinateOrder order : {CoordinateOrder::EastNorth, CoordinateOrder::NorthEast}) {
        GetUtility().project.coordinateOrder = order;
        ui.tap(u"Inverse"_s);
        ui.type(u"From"_s, u"1\n"_s);
        ui.type(u"To"_s, u"2\n"_s);
        const QString report = strip().reportText();
        const qsizetype east = report.indexOf(u"dE: 100.000m"_s);
        const qsizetype north = report.indexOf(u"dN: 0.000m"_s);
        ASSERT_TRUE(east >= 0 && north >= 0) << report.toStdString();
        EXPECT_EQ(east < north, order == CoordinateOrder::EastNorth) << report.toStdString();
        ui.tap(u"Close"_s);
    }
}

TEST_F(InverseTool, GoingBackAlongTheLastLegTurnsNothingInGons)
{
    bootWithLot();
    ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{.north = 1.7, .east = 39.1, .name = u"5"_s}));
    GetUtility().project = {.angle = UnitAngle::Gon, .anglePrecision = 4};
    menu({u"Calculations"_s, u"Inverse"_s});
    // 1 to 5 and straight back to 1: the back direction at 5 is the way to 1, a hair short of a full circle
    // as computed.
    for (const char* name : {"1", "5", "1"})
        ui.type(ui.value(u"From"_s).isEmpty() ? u"From"_s : u"To"_s, QString::fromLatin1(name) + u'\n');
    EXPECT_TRUE(strip().reportText().contains(u"Angle turned: 0.0000gon"_s))
        << strip().reportText().toStdString();
    ui.tap(u"Close"_s);
}

TEST_F(InverseTool, ArcLegsSweepTheirWayAndFeedAFieldThatAsked)
{
    bootWithProject();
    // About 1 at the origin, radius 50: from 2 (east) round to 3 (north).
    const double points[][2] = {{0, 0}, {0, 50}, {50, 0}, {-50, 0}};
    int name = 1;
    for (const auto& p : points)
        ASSERT_TRUE(CSvPnts::instance().StorePoint(
            Pnt{.north = p[0], .east = p[1], .name = QString::number(name++)}));
    QString answered;
    double value = 0;
    ASSERT_TRUE(CTYBaseApp::instance().RunTool(Tool::Inverse, {.wanted = ToolRequest::Wanted::Distance,
                                                               .answer = [&](const QString& text, double v) {
                                                                   answered = text;
                                                                   value = v;
                                                               }}));
    ui.choose(u"Leg"_s, u"Arc right (centre)"_s);
    ui.type(u"Start"_s, u"2\n"_s);
    ui.type(u"Centre"_s, u"1\n"_s);
    ui.type(u"End"_s, u"3\n"_s);
    // Clockwise from east to north is 270 degrees: 50 * 3 pi / 2 = 235.619.
    ui.expectText(u"2-3: arc 235.619m"_s);
    EXPECT_TRUE(strip().reportText().contains(u"Central angle: 270°00'00\""_s))
        << strip().reportText().toStdString();
    ui.choose(u"Leg"_s, u"Arc through a point"_s);
    ui.type(u"On arc"_s, u"2\n"_s);
    ui.type(u"End"_s, u"4\n"_s);
    // From north through east to south: the half circle clockwise, 50 pi = 157.080.
    ui.expectText(u"3-4: arc 157.080m"_s);
    ui.choose(u"Leg"_s, u"Line"_s);
    ui.type(u"To"_s, u"2\n"_s);
    // South to east of the centre: 50 sqrt 2 = 70.711.
    ui.tap(u"Close"_s);
    EXPECT_EQ(answered, u"70.711m"_s);
    EXPECT_NEAR(value, 70.710678, 1e-6);
}

TEST_F(InverseTool, AnArcsEndWithoutItsCentreAsksForTheCentre)
{
    bootWithLot();
    menu({u"Calculations"_s, u"Inverse"_s});
    ui.choose(u"Leg"_s, u"Arc right (centre)"_s);
    ui.type(u"Start"_s, u"2\n"_s);
    ui.type(u"End"_s, u"3\n"_s);
    EXPECT_EQ(QApplication::focusWidget(), &ui.control(u"Centre"_s)) << "no leg without a centre";
    EXPECT_TRUE(strip().reportText().isEmpty());
    // A centre 40 m west of the middle of 2 (N 0, E 100) and 3 (N 80, E 100): radius 40 sqrt 2 = 56.569.
    ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{.north = 40, .east = 60, .name = u"5"_s}));
    ui.type(u"Centre"_s, u"5\n"_s);
    EXPECT_TRUE(strip().reportText().contains(u"Radius: 56.569m"_s)) << strip().reportText().toStdString();
    ui.tap(u"Close"_s);
}

// Points that give no arc are said once, when that leg comes; the later legs of the chain go on quietly.
TEST_F(InverseTool, AnArcWithoutARadiusIsSaidOnce)
{
    bootWithLot();
    menu({u"Calculations"_s, u"Inverse"_s});
    ui.choose(u"Leg"_s, u"Arc right (centre)"_s);
    ui.type(u"Start"_s, u"1\n"_s);
    ui.type(u"Centre"_s, u"1\n"_s);
    ui.type(u"End"_s, u"2\n"_s);
    ui.answer(u"These points give no arc"_s);
    ui.choose(u"Leg"_s, u"Line"_s);
    ui.type(u"To"_s, u"3\n"_s);
    EXPECT_FALSE(ui.shows(u"give no arc"_s));
    ui.expectText(u"2-3: 80.000m at 0°00'00\""_s);
    ui.tap(u"Close"_s);
}

TEST_F(InverseTool, StartsFromAPointTappedOnTheMap)
{
    bootWithLot();
    ui.run([] { CTYBaseMainFrame::instance().ZoomExtents(); });
    tapPointOnMap(u"2"_s);
    ui.tap(u"Inverse"_s);
    ui.type(u"To"_s, u"3\n"_s);
    ui.expectText(u"2-3: 80.000m at 0°00'00\""_s);
    // A point tapped while the next field waits continues the chain: 3 to 4 is 100 m due west.
    ui.tap(ui.control(u"To"_s));
    tapPointOnMap(u"4"_s);
    ui.expectText(u"3-4: 100.000m at 270°00'00\""_s);
}

using ScreenInverse = InverseTool;

TEST_F(ScreenInverse, ArcLeg)
{
    bootWithLot();
    menu({u"Calculations"_s, u"Inverse"_s});
    ui.type(u"From"_s, u"1\n"_s);
    ui.type(u"To"_s, u"2\n"_s);
    ui.choose(u"Leg"_s, u"Arc through a point"_s);
    ui.checkScreen();
}

} // namespace
