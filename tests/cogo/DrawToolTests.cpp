#include "cogo/draw/CDrawToolbar.h"
#include "features/linework/CFigures.h"
#include "instrument/ts/T2.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Strings.h"
#include "platform/geometry/FigureGeometry.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "support/Near.h"
#include "support/ScriptedPeer.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "view/KRVView.h"

#include <QApplication>
#include <QLineEdit>

#include <numbers>

namespace {

class DrawTool : public AppTest {
protected:
    void openAt(double north, double east)
    {
        bootWithProject();
        ASSERT_TRUE(
            CSvPnts::instance().StorePoint(Pnt{.north = north, .east = east, .elev = 5, .name = u"1"_s}));
        menu({u"Survey Tools"_s, u"Draw"_s});
        ui.choose(u"Drawing"_s, u"Line"_s);
        ui.type(u"From"_s, u"1\n"_s);
    }
    static const CgPoint* point(const QString& name) { return CSvPnts::instance().GetPoint(name); }
    static std::size_t nodes()
    {
        const auto all = CFigures::instance().figures();
        return all.empty() ? 0 : all.back()->nodes.size();
    }
};

TEST_F(DrawTool, StrokesChainAndUndoTakesBackWhatTheyStored)
{
    openAt(0, 0);
    ui.type(u"Direction"_s, u"90"_s);
    ui.type(u"Distance"_s, u"10\n"_s);
    ui.tap(u"Store"_s);
    // 10 east of 1, at its elevation, joined by a line; the next stroke starts there.
    ASSERT_TRUE(point(u"2"_s));
    EXPECT_THAT(point(u"2"_s)->coords(), IsAt(0, 10));
    EXPECT_EQ(point(u"2"_s)->role, SurveyRole::Entered);
    EXPECT_EQ(nodes(), 2U);
    EXPECT_EQ(ui.value(u"From"_s), u"2"_s);
    EXPECT_TRUE(projectFile(u".raw"_s).contains("OB,OP1,FP2,")) << projectFile(u".raw"_s).toStdString();

    // A quarter turning right of radius 10 from east: the centre south of 2, the end at N-10 E20.
    ui.choose(u"Drawing"_s, u"Arc"_s);
    ui.type(u"Radius"_s, u"10"_s);
    ui.type(u"Delta"_s, u"90\n"_s);
    ui.tap(u"Store"_s);
    ASSERT_TRUE(point(u"3"_s) && point(u"4"_s));
    EXPECT_THAT(point(u"3"_s)->coords(), IsAt(-10, 10));
    EXPECT_THAT(point(u"4"_s)->coords(), IsAt(-10, 20));
    EXPECT_EQ(nodes(), 4U);
    // Leaving the arc heading south.
    EXPECT_EQ(ui.value(u"Direction"_s), u"180°00'00\""_s);

    ui.tap(u"Undo"_s);
    EXPECT_FALSE(point(u"3"_s)) << "the centre it stored goes";
    EXPECT_FALSE(point(u"4"_s));
    EXPECT_EQ(nodes(), 2U);
    EXPECT_EQ(ui.value(u"From"_s), u"2"_s);

    // The same quarter turning left: the centre north of 2, the end at N10 E20, leaving heading north. Turned
    // right again, it is the first one.
    const struct {
        const char* sense;
        Coord2 centre, end;
        const char16_t* leaving;
    } senses[] = {{"Counter-clockwise", {10, 10}, {10, 20}, u"0°00'00\""},
                  {"Clockwise", {-10, 10}, {-10, 20}, u"180°00'00\""}};
    for (const auto& sense : senses) {
        ui.tap(QString::fromLatin1(sense.sense));
        ui.type(u"Delta"_s, u"90\n"_s);
        ui.tap(u"Store"_s);
        // The arc's end is the next stroke's start; its centre was stored just before it.
        const QString end = ui.value(u"From"_s);
        const QString centre = QString::number(end.toInt() - 1);
        ASSERT_TRUE(point(centre) && point(end)) << sense.sense;
        EXPECT_THAT(point(centre)->coords(), IsAt(sense.centre.north, sense.centre.east)) << sense.sense;
        EXPECT_THAT(point(end)->coords(), IsAt(sense.end.north, sense.end.east)) << sense.sense;
        EXPECT_EQ(ui.value(u"Direction"_s), QString::fromUtf16(sense.leaving));
        ui.tap(u"Undo"_s);
    }
    ui.tap(u"Close"_s);
}

// The line's end follows the distance as it is typed, before the field is left: 10 east of 1 at E10, then
// 15 at E15; a text that does not read yet leaves it where it was.
TEST_F(DrawTool, ThePreviewFollowsAValueAsItIsTyped)
{
    openAt(0, 0);
    ui.type(u"Direction"_s, u"90"_s);
    ui.type(u"Distance"_s, u"10"_s);
    const auto end = [] {
        const CDrawToolbar* strip = CTYBaseMainFrame::instance().findStrip<CDrawToolbar>();
        return strip && strip->preview() ? std::optional(strip->preview()->end) : std::nullopt;
    };
    std::optional<Coord3> at;
    ui.run([&] { at = end(); });
    ASSERT_TRUE(at);
    EXPECT_THAT(*at, IsAt(0, 10));
    ui.type(u"15"_s);
    ui.run([&] { at = end(); });
    ASSERT_TRUE(at);
    EXPECT_THAT(*at, IsAt(0, 15));
    ui.type(u"15*"_s);
    ui.run([&] { at = end(); });
    ASSERT_TRUE(at);
    EXPECT_THAT(*at, IsAt(0, 15));
    ui.type(u"15\n"_s);
    ui.tap(u"Close"_s);
}

TEST_F(DrawTool, AnExistingPointIsTakenOverAndUndoLeavesIt)
{
    openAt(0, 0);
    ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{.north = 0, .east = 10, .elev = 5, .name = u"7"_s}));
    ui.type(u"Direction"_s, u"90"_s);
    ui.type(u"Distance"_s, u"10.0004\n"_s);
    ui.tap(u"Store"_s);
    ui.answer(u"A point lies there already"_s, u"Yes"_s);
    EXPECT_FALSE(point(u"2"_s));
    EXPECT_EQ(ui.value(u"From"_s), u"7"_s);
    EXPECT_EQ(nodes(), 2U);
    ui.tap(u"Undo"_s);
    EXPECT_TRUE(point(u"7"_s)) << "a point that the stroke only used stays";
    EXPECT_EQ(nodes(), 0U);
}

// Drawing from the end of a line continues that line in the direction in which it arrives there.
TEST_F(DrawTool, ALineIsContinuedFromItsEnd)
{
    bootWithProject();
    CSvPnts& store = CSvPnts::instance();
    ASSERT_TRUE(store.StorePoint(Pnt{.north = 0, .east = 0, .elev = 5, .name = u"1"_s}));
    ASSERT_TRUE(store.StorePoint(Pnt{.north = 30, .east = 40, .elev = 5, .name = u"2"_s}));
    CFigures& figures = CFigures::instance();
    const int line =
        figures.AddPoint(store.GetPoint(u"1"_s)->getPnt(), FigureLineMode::Straight, u"FENCE"_s, 0);
    ASSERT_GT(line, 0);
    figures.AddPoint(store.GetPoint(u"2"_s)->getPnt(), FigureLineMode::Straight, u"FENCE"_s, line);
    ASSERT_TRUE(CTYBaseApp::instance().RunTool(Tool::Draw, {.point = u"2"_s, .figure = line}));
    ui.choose(u"Drawing"_s, u"Line"_s);
    EXPECT_EQ(ui.value(u"From"_s), u"2"_s);
    // 1 to 2 runs N30 E40: azimuth atan2(40, 30) = 53.130102 degrees, 53°07'48".
    EXPECT_EQ(ui.value(u"Direction"_s), u"53°07'48\""_s);
    ui.type(u"Distance"_s, u"5\n"_s);
    ui.tap(u"Store"_s);
    // 5 further along: N33 E44, the third node of the same line.
    ASSERT_TRUE(point(u"3"_s));
    EXPECT_THAT(point(u"3"_s)->coords(), IsAt(33, 44));
    const FigInfo* continued = figures.FindFigure(line);
    ASSERT_TRUE(continued);
    ASSERT_EQ(continued->nodes.size(), 3U);
    EXPECT_EQ(continued->nodes.back().point.name, u"3"_s);
    EXPECT_EQ(figures.figures().size(), 1U);
    ui.tap(u"Close"_s);
}

// The direction turns by the step, within the circle: 30 from 350 is 20 to the right and 320 to the left. A
// step may also be typed; one that does not read is 0.
TEST_F(DrawTool, TheDirectionTurnsByAStepChosenOrTyped)
{
    openAt(0, 0);
    ui.type(u"Direction"_s, u"350\n"_s);
    ui.choose(u"Turn step"_s, u"30°"_s);
    ui.tap(u"Right"_s);
    EXPECT_EQ(ui.value(u"Direction"_s), u"20°00'00\""_s);
    ui.tap(u"Left"_s);
    ui.tap(u"Left"_s);
    EXPECT_EQ(ui.value(u"Direction"_s), u"320°00'00\""_s);
    ui.type(u"Turn step"_s, u"15\n"_s);
    ui.tap(u"Right"_s);
    EXPECT_EQ(ui.value(u"Direction"_s), u"335°00'00\""_s);
    ui.type(u"Turn step"_s, u"x\n"_s);
    EXPECT_EQ(ui.value(u"Turn step"_s), u"0°00'00\""_s);
    ui.tap(u"Right"_s);
    EXPECT_EQ(ui.value(u"Direction"_s), u"335°00'00\""_s);
    ui.tap(u"Close"_s);
}

// Joining points: once the start is given the focus waits for the next point, so that points tapped one
// after another on the map are joined. An arc asks for its centre first; a centre given after the point
// joined completes the arc.
TEST_F(DrawTool, ConnectModeJoinsPointsTappedOneAfterAnother)
{
    bootWithProject();
    CSvPnts& store = CSvPnts::instance();
    for (const auto& [name, north, east] : {std::tuple{"1", 0, 0}, {"2", 0, 10}, {"3", 10, 10}})
        ASSERT_TRUE(store.StorePoint(
            Pnt{.north = double(north), .east = double(east), .elev = 5, .name = QString::fromLatin1(name)}));
    ui.run([] { CTYBaseMainFrame::instance().ZoomExtents(); });
    menu({u"Survey Tools"_s, u"Draw"_s});
    ui.choose(u"Drawing"_s, u"Connect points"_s);
    ui.control(u"From"_s).setFocus();
    for (const char* name : {"1", "2", "3"})
        tapPointOnMap(QString::fromLatin1(name));
    const auto types = [] {
        std::vector<FigureSegmentType> found;
        for (const FigInfo* figure : CFigures::instance().figures())
            for (const FigureNode& node : figure->nodes)
                found.push_back(node.type);
        return found;
    };
    using enum FigureSegmentType;
    EXPECT_THAT(types(), testing::ElementsAre(Straight, Straight, Straight));
    EXPECT_EQ(ui.value(u"From"_s), u"3"_s);

    // From 3 (N10 E10) back to 1 (N0 E0) turning left about 2 (N0 E10): a quarter of radius 10, 5 pi long.
    ui.choose(u"Join by"_s, u"Arc left (centre)"_s);
    EXPECT_EQ(QApplication::focusWidget(), &ui.control(u"Centre"_s));
    tapPointOnMap(u"2"_s);
    EXPECT_EQ(QApplication::focusWidget(), &ui.control(u"To"_s));
    tapPointOnMap(u"1"_s);
    // Typed, 1 to 3 turning right about 2: again a quarter, the point joined given before the centre.
    ui.choose(u"Join by"_s, u"Arc right (centre)"_s);
    ui.type(u"To"_s, u"3\n"_s);
    ui.type(u"Centre"_s, u"2\n"_s);
    EXPECT_THAT(types(), testing::ElementsAre(Straight, Straight, Straight, ArcCounterClockwise, Straight,
                                              ArcClockwise, Straight));
    ASSERT_EQ(CFigures::instance().figures().size(), 1U);
    const auto segments = figureSegments(CFigures::instance().figures().front()->nodes);
    ASSERT_EQ(segments.size(), 4U);
    EXPECT_NEAR(segments[2].shape.length(), 5 * std::numbers::pi, 1e-6);
    EXPECT_NEAR(segments[3].shape.length(), 5 * std::numbers::pi, 1e-6);
    EXPECT_EQ(ui.value(u"From"_s), u"3"_s);
    ui.tap(u"Close"_s);
}

// The point dialog shows the computed point as it is, and the stroke makes the only line, whatever line the
// topography strip is building.
TEST_F(DrawTool, ThePointDialogKeepsTheComputedPointAndAddsNoSecondLine)
{
    openAt(0, 0);
    CTYBaseApp::instance().SetLineMode(FigureLineMode::Straight);
    ui.type(u"Direction"_s, u"90"_s);
    ui.type(u"Distance"_s, u"10\n"_s);
    ui.tap(u"Store..."_s);
    EXPECT_TRUE(static_cast<QLineEdit&>(ui.control(u"Northing"_s)).isReadOnly())
        << "the computed coordinates are shown, not offered";
    // A name already taken is refused and asked again.
    ui.type(u"Point"_s, u"1"_s);
    ui.tap(u"Store"_s);
    ui.answer(u"could not be stored"_s);
    ui.type(u"Point"_s, u"20"_s);
    ui.tap(u"Store"_s);
    ASSERT_TRUE(point(u"20"_s));
    EXPECT_THAT(point(u"1"_s)->coords(), IsAt(0, 0));
    EXPECT_THAT(point(u"20"_s)->coords(), IsAt(0, 10));
    ASSERT_EQ(CFigures::instance().figures().size(), 1U);
    EXPECT_EQ(nodes(), 2U);
    ui.tap(u"Close"_s);
}

// Stored with the point dialog, an arc whose centre falls within a millimetre of a project point asks
// whether to use that point; the end is then stored in the dialog, and undo takes back only the end.
TEST_F(DrawTool, ThePointDialogOffersAPointLyingAtTheCentre)
{
    // From 1 heading east, a quarter turning right of radius 10: the centre 10 south of 1, the end at
    // N-10 E10. Point 9 lies 0.4 mm from the centre.
    openAt(0, 0);
    ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{.north = -10.0004, .east = 0, .elev = 5, .name = u"9"_s}));
    ui.type(u"Direction"_s, u"90"_s);
    ui.choose(u"Drawing"_s, u"Arc"_s);
    ui.type(u"Radius"_s, u"10"_s);
    ui.type(u"Delta"_s, u"90\n"_s);
    ui.tap(u"Store..."_s);
    ui.answer(u"Point 9 already lies at this place. Use it instead?"_s, u"Yes"_s);
    ui.expectTitle(u"Store Point"_s);
    ui.type(u"Point"_s, u"20"_s);
    ui.tap(u"Store"_s);
    ASSERT_TRUE(point(u"20"_s));
    EXPECT_THAT(point(u"20"_s)->coords(), IsAt(-10, 10));
    EXPECT_THAT(point(u"9"_s)->coords(), IsAt(-10.0004, 0)) << "the point used as the centre is as it was";
    EXPECT_EQ(CSvPnts::instance().points().size(), 3U) << "no second point at the centre";
    EXPECT_EQ(ui.value(u"From"_s), u"20"_s);

    ui.tap(u"Undo"_s);
    EXPECT_FALSE(point(u"20"_s));
    EXPECT_TRUE(point(u"9"_s)) << "a centre that the stroke only used stays";
    ui.tap(u"Close"_s);
}

// The same arc with no point at its centre: the centre is stored in its dialog at N-10 E0, and when the end's
// dialog is cancelled the stroke is not drawn and the centre stored for it is deleted and journalled so.
TEST_F(DrawTool, AnArcWhoseEndIsCancelledTakesBackItsCentre)
{
    openAt(0, 0);
    ui.type(u"Direction"_s, u"90"_s);
    ui.choose(u"Drawing"_s, u"Arc"_s);
    ui.type(u"Radius"_s, u"10"_s);
    ui.type(u"Delta"_s, u"90\n"_s);
    ui.tap(u"Store..."_s);
    ui.expectTitle(u"Store Centre"_s);
    ui.type(u"Point"_s, u"20"_s);
    ui.tap(u"Store"_s);
    ASSERT_TRUE(point(u"20"_s));
    EXPECT_THAT(point(u"20"_s)->coords(), IsAt(-10, 0));
    ui.expectTitle(u"Store Point"_s);
    ui.tap(u"Cancel"_s);
    EXPECT_FALSE(point(u"20"_s));
    EXPECT_EQ(CSvPnts::instance().points().size(), 1U);
    EXPECT_TRUE(CFigures::instance().figures().empty()) << "no linework for a stroke not drawn";
    const QByteArray journal = projectFile(u".raw"_s);
    EXPECT_TRUE(journal.contains("DP,PN20")) << journal.toStdString();
    EXPECT_FALSE(journal.contains("OB,OP1,")) << journal.toStdString();
    EXPECT_EQ(ui.value(u"From"_s), u"1"_s);
    ui.tap(u"Close"_s);
}

TEST_F(DrawTool, EachFieldSaysOverTheMapWhatItWants)
{
    openAt(0, 0);
    const auto promptFor = [&](const QString& label) {
        ui.run([&] { ui.control(label).setFocus(Qt::MouseFocusReason); });
        return static_cast<KRVView&>(MapViewBase::instance()).promptText();
    };
    EXPECT_EQ(promptFor(u"Distance"_s), u"Type the distance from the start point to the new point."_s);
    EXPECT_EQ(promptFor(u"Direction"_s),
              u"Type the direction of the stroke, or turn it with Left and Right."_s);
    EXPECT_EQ(promptFor(u"From"_s), u"Tap or type the point to draw from."_s);

    ui.choose(u"Drawing"_s, u"Arc"_s);
    EXPECT_EQ(promptFor(u"Direction"_s), u"Type the direction in which the arc leaves the start point."_s);
    EXPECT_EQ(promptFor(u"Radius"_s), u"Type the radius of the arc."_s);
    EXPECT_EQ(promptFor(u"Delta"_s), u"Type the angle through which the arc turns."_s);
    ui.choose(u"Arc value"_s, u"Chord"_s);
    EXPECT_EQ(promptFor(u"Chord"_s), u"Type the chord of the arc."_s);

    // The point fields of the connect group ask for what the join needs.
    ui.choose(u"Drawing"_s, u"Connect points"_s);
    const struct {
        const char* join;
        const char* field;
        const char* prompt;
    } joins[] = {
        {"Straight", "To", "Tap or type the point to join."},
        {"Spline", "To", "Tap or type the next point of the spline."},
        {"Arc right (centre)", "Centre", "Tap or type the centre of the arc."},
        {"Arc left (centre)", "Centre", "Tap or type the centre of the arc."},
        {"Arc through a point", "On arc", "Tap or type a point that the arc passes through."},
    };
    for (const auto& row : joins) {
        ui.choose(u"Join by"_s, QString::fromUtf8(row.join));
        EXPECT_EQ(promptFor(QString::fromUtf8(row.field)), QString::fromUtf8(row.prompt)) << row.join;
    }

    // Leaving a point field for another field ends its pick: a later tap on the map fills nothing.
    ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{.north = 0, .east = 10, .elev = 5, .name = u"7"_s}));
    ui.choose(u"Join by"_s, u"Straight"_s);
    promptFor(u"To"_s);
    EXPECT_EQ(promptFor(u"Join by"_s), u"Choose how the points are joined."_s);
    const MapPick pick{
        .kind = MapPick::Kind::Point, .name = u"7"_s, .point = Pnt{.east = 10, .link = u"7"_s}};
    ui.run([&] { CTYBaseMainFrame::instance().NotifyPick(pick); });
    EXPECT_EQ(nodes(), 0U);
    EXPECT_TRUE(ui.value(u"To"_s).isEmpty());
    ui.tap(u"Close"_s);
}

// A handheld laser on a port of its own: each distance it sends is a stroke along its direction.
TEST_F(DrawTool, AHandheldLaserDrawsAsItMeasures)
{
    openAt(0, 0);
    ScriptedPeer laser;
    ASSERT_TRUE(connectHandheldLaser(ui, laser, 6));
    // Reopened with the laser up, the strip listens to it.
    ui.tap(u"Close"_s);
    ui.tap(u"Draw"_s);
    ui.choose(u"Drawing"_s, u"Line"_s);
    ui.type(u"From"_s, u"1\n"_s);

    // 10 m at 90 degrees: point 2 east of 1; the next 20 m at 180 degrees goes on from 2.
    laser.send("$PLTIT,HV,10,M,90,D,0.0,D,10,M*00\r\n");
    ui.waitUntil([] { return point(u"2"_s) != nullptr; }, u"the first laser stroke"_s);
    EXPECT_THAT(point(u"2"_s)->coords(), IsAt(0, 10));
    laser.send("$PLTIT,HV,20,M,180,D,0.0,D,20,M*00\r\n");
    ui.waitUntil([] { return point(u"3"_s) != nullptr; }, u"the second laser stroke"_s);
    EXPECT_THAT(point(u"3"_s)->coords(), IsAt(-20, 10));
    EXPECT_EQ(nodes(), 3U);

    // Closed, the strip stores nothing more.
    ui.tap(u"Close"_s);
    laser.send("$PLTIT,HV,5,M,0,D,0.0,D,5,M*00\r\n");
    ui.settle();
    EXPECT_FALSE(point(u"4"_s));
    T2::instance().Disconnect();
}

using ScreenDraw = DrawTool;

TEST_F(ScreenDraw, LineAndArc)
{
    openAt(0, 0);
    ui.type(u"Direction"_s, u"45"_s);
    ui.type(u"Distance"_s, u"20\n"_s);
    ui.checkScreen(u"line"_s);
    ui.choose(u"Drawing"_s, u"Arc"_s);
    ui.checkScreen(u"arc"_s);
}

} // namespace
