#include "model/points/CSvPnts.h"
#include "platform/base/Strings.h"
#include "support/Near.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"

#include <QFile>

namespace {

using Journey = AppTest;

const CgPoint& point(const QString& name)
{
    const CgPoint* found = CSvPnts::instance().GetPoint(name);
    EXPECT_TRUE(found) << name.toStdString();
    static const CgPoint none;
    return found ? *found : none;
}

TEST_F(Journey, Cogo)
{
    bootWithProject(u"Lot"_s);
    // The lot N0 E0, N0 E100, N80 E100, N80 E0, keyed in.
    menu({u"Survey Tools"_s, u"Key In Points"_s});
    const double corners[][2] = {{0, 0}, {0, 100}, {80, 100}, {80, 0}};
    int name = 1;
    for (const auto& c : corners) {
        ui.type(u"Point"_s, QString::number(name++));
        ui.type(u"Northing"_s, QString::number(c[0]));
        ui.type(u"Easting"_s, QString::number(c[1]));
        ui.tap(u"Store"_s);
    }
    ui.tap(u"Cancel"_s);
    ui.tap(u"Back"_s);

    // Inverse between two points: due east, 100.
    menu({u"Calculations"_s, u"Inverse"_s});
    ui.type(u"From"_s, u"1\n"_s);
    ui.type(u"To"_s, u"2\n"_s);
    ui.expectText(u"1-2: 100.000m at 90°00'00\""_s);
    // A new start taken from the point list: from N80 E0 to N0 E100, sqrt(80² + 100²) at 180° - atan(100 /
    // 80).
    ui.tap(u"Field tools"_s);
    ui.tap(u"Point list"_s);
    ui.tap(u"4"_s);
    ui.tap(u"Select"_s);
    EXPECT_EQ(ui.value(u"From"_s), u"4"_s);
    ui.type(u"To"_s, u"2\n"_s);
    ui.expectText(u"4-2: 128.062m at 128°39'35\""_s);
    // And one tapped on the map: 3 (N80 E100) to 2 (N0 E100) runs due south, 80.
    ui.tap(u"Field tools"_s);
    ui.tap(u"Pick on map"_s);
    tapPointOnMap(u"3"_s);
    ui.tap(u"OK"_s);
    EXPECT_EQ(ui.value(u"From"_s), u"3"_s);
    ui.type(u"To"_s, u"2\n"_s);
    ui.expectText(u"3-2: 80.000m at 180°00'00\""_s);
    ui.tap(u"Close"_s);

    // An intersection stored: 60 from 1 and 80 from 2 meet at E36, N±48; the first solution is kept.
    ui.tap(u"Traverse/Intersect"_s);
    ui.choose(u"Computation"_s, u"Intersect: two distances"_s);
    ui.type(u"A"_s, u"1\n"_s);
    ui.type(u"Distance from A"_s, u"60"_s);
    ui.type(u"B"_s, u"2\n"_s);
    ui.type(u"Distance from B"_s, u"80\n"_s);
    ui.tap(u"Store"_s);
    ui.answer(u"Which point is it?"_s, u"Solution 1"_s);
    ui.type(u"Point"_s, u"10"_s);
    ui.tap(u"Store"_s);
    EXPECT_THAT(point(u"10"_s).coords(), IsAt(point(u"10"_s).north > 0 ? 48 : -48, 36));
    ui.tap(u"Close"_s);

    // The area of the lot: 8000 m², 360 round.
    ui.tap(u"Area"_s);
    ui.tap(u"Pick"_s);
    for (const char* corner : {"1", "2", "3", "4"})
        ui.type(u"Point"_s, QString::fromLatin1(corner) + u'\n');
    ui.tap(u"Done"_s);
    ui.expectText(u"8000.000m²"_s);
    ui.expectText(u"360.000m"_s);
    ui.tap(u"Cancel"_s);

    // A triangle, with side a from the calculator: 3.5 x 2 = 7; b 10, A 30: c 13.559 or 3.761.
    ui.tap(u"Triangle Solutions"_s);
    ui.choose(u"Known parts"_s, u"Two sides, opposite angle (SSA)"_s);
    ui.tap(u"Field tools"_s);
    ui.tap(u"Calculator"_s);
    for (const char* key : {"3", ".", "5", "Enter", "2", "×", "OK"})
        ui.tap(QString::fromUtf8(key));
    EXPECT_EQ(ui.value(u"Side a"_s), u"7.000m"_s);
    // Side b through the keypad's calculator key: 4 + 6 comes back as 10, and the calculator's Cancel closes
    // the keypad without touching the field.
    ui.type(u"Side b"_s, u"4"_s);
    ui.tap(u"Keypad"_s);
    for (const char* key : {"Calc", "6", "+", "OK"})
        ui.tap(QString::fromUtf8(key));
    EXPECT_EQ(ui.value(u"Side b"_s), u"10.000m"_s);
    ui.tap(u"Keypad"_s);
    for (const char* key : {"Calc", "7", "Shift", "Cancel"})
        ui.tap(QString::fromUtf8(key));
    ui.expectTitle(u"Triangle Solutions"_s);
    EXPECT_EQ(ui.value(u"Side b"_s), u"10.000m"_s);
    ui.type(u"Angle A"_s, u"30"_s);
    ui.tap(u"Solve"_s);
    ui.expectText(u"Side c: 13.559m"_s);
    ui.expectText(u"Side c: 3.761m"_s);
    ui.tap(u"Close"_s);
    ui.tap(u"Cancel"_s);
    ui.tap(u"Back"_s);

    // A pattern of points at corner 3, turned 90 degrees: X 1 falls 1 south, Y 1 one east.
    QFile file(projectFolder() + u"pair.pattern"_s);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Point pattern version=1\n1,0\n0,1\n");
    file.close();
    menu({u"Survey Tools"_s, u"Point Patterns"_s});
    ui.tap(u"Open"_s);
    openProjectFile(ui, u"Lot"_s, u"pair.pattern"_s);
    ui.type(u"Base point"_s, u"3\n"_s);
    ui.type(u"Rotation"_s, u"90\n"_s);
    ui.tap(u"Create points"_s);
    ui.answer(u"2 points were created, 11 to 12"_s);
    EXPECT_THAT(point(u"11"_s).coords(), IsAt(79, 100));
    EXPECT_THAT(point(u"12"_s).coords(), IsAt(80, 101));
    ui.tap(u"Close"_s);
    ui.tap(u"Back"_s);

    // A rotation undone: corner 3 turned 90 degrees about corner 1 lies at N-100 E80, and comes back.
    rotateByEnteredValues(ui, u"1"_s, u"90"_s, u"3"_s);
    ui.answer(u"1 point was moved."_s);
    EXPECT_THAT(point(u"3"_s).coords(), IsAt(-100, 80));
    menu({u"Calculations"_s, u"Rotate/Translate"_s, u"Undo Last Transformation"_s});
    ui.answer(u"Put the points of the last run back"_s, u"Yes"_s);
    ui.answer(u"1 point was put back."_s);
    EXPECT_THAT(point(u"3"_s).coords(), IsAt(80, 100));
    const QByteArray raw = projectFile(u".raw"_s);
    EXPECT_TRUE(raw.contains("AP,PN3,N -100.0000,E 80.0000")) << raw.toStdString();
    EXPECT_TRUE(raw.contains("SP,PN10,")) << raw.toStdString();
}

} // namespace
