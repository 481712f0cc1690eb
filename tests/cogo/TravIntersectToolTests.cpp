#include "cogo/traverse/CTravIntersect.h"
#include "cogo/traverse/SolutionSketch.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseMainFrame.h"
#include "support/Near.h"
#include "support/TempHome.h"
#include "support/app/AppTest.h"
#include "ui/controls/CBtn.h"
#include "ui/icons.h"
#include "ui/units/CSurveyUtility.h"
#include "view/KRVView.h"

#include <QApplication>

namespace {

const QString kModeNames[] = {u"Intersect: direction, distance"_s, u"Intersect: two directions"_s,
                              u"Intersect: two distances"_s, u"Traverse: angle, distance"_s,
                              u"Traverse: direction, distance"_s};

class TravIntersectTool : public AppTest {
protected:
    /// A at N0 E0 Z10 and B at N0 E100, then the tool.
    void openWithBaseline()
    {
        bootWithProject();
        ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{.north = 0, .east = 0, .elev = 10, .name = u"1"_s}));
        ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{.north = 0, .east = 100, .elev = 20, .name = u"2"_s}));
        menu({u"Calculations"_s, u"Traverse/Intersect"_s});
    }

    static CTravIntersect& strip() { return *CTYBaseMainFrame::instance().findStrip<CTravIntersect>(); }
    static Pnt stored(const QString& name)
    {
        const CgPoint* point = CSvPnts::instance().GetPoint(name);
        return point ? point->getPnt() : Pnt{};
    }
    static QString prompt() { return static_cast<KRVView&>(MapViewBase::instance()).promptText(); }
    QByteArray journal() const { return projectFile(u".raw"_s); }
    QByteArray history() const { return TempHome::read(projectFolder() + u"CogoCalcs.txt"_s); }
};

TEST_F(TravIntersectTool, TwoDistancesOfferBothPointsAndStoreTheChosenOne)
{
    openWithBaseline();
    ui.choose(u"Computation"_s, u"Intersect: two distances"_s);
    ui.type(u"A"_s, u"1\n"_s);
    ui.type(u"Distance from A"_s, u"60"_s);
    ui.type(u"B"_s, u"2\n"_s);
    ui.type(u"Distance from B"_s, u"80\n"_s);
    // E = (60² - 80² + 100²) / 200 = 36, N = ±sqrt(60² - 36²) = ±48; both at A's elevation.
    ASSERT_EQ(strip().solutions().size(), 2U) << ui.texts().join(u" | "_s).toStdString();
    EXPECT_THAT(strip().solutions(), testing::UnorderedElementsAre(IsAt(48, 36), IsAt(-48, 36)));
    const Pnt first = strip().solutions()[0];
    EXPECT_EQ(prompt(), u"Tap Store to keep the point. It takes the elevation of A, 10.000m."_s);
    // The report gives both: from A at atan2(36, 48) = 36°52'12" and at 180° less that, 143°07'48".
    ui.tap(u"Report"_s);
    ui.expectText(u"36°52'12\""_s);
    ui.expectText(u"143°07'48\""_s);
    ui.tap(u"Close"_s);
    ui.tap(u"Store"_s);
    // The question covers the map, so it draws the two candidates itself; neither answer reads as Cancel.
    ui.expectText(u"Which point is it?"_s);
    EXPECT_NE(ui.screen().findChild<SolutionSketch*>(), nullptr);
    for (const QString& answer : {u"Solution 1"_s, u"Solution 2"_s})
        EXPECT_NE(static_cast<CBtn&>(ui.control(answer)).iconId(), Icon::Cancel) << answer.toStdString();
    ui.answer(u"Which point is it?"_s, u"Solution 1"_s);
    ui.type(u"Point"_s, u"10"_s);
    ui.tap(u"Store"_s);
    EXPECT_THAT(stored(u"10"_s), IsAt(first.north, first.east));
    EXPECT_THAT(stored(u"10"_s), HasElevation(10));
    EXPECT_TRUE(journal().contains("SP,PN10,N " + QByteArray::number(first.north, 'f', 4)))
        << journal().toStdString();
    EXPECT_TRUE(history().contains("Intersection of two distances")) << history().toStdString();
    EXPECT_TRUE(history().contains("Stored as 10"));
    EXPECT_TRUE(history().contains("Elevation: 10.000m\r\nElevation taken from 1"))
        << history().toStdString();
    // Both known points stay for the next intersection; the distances are cleared.
    EXPECT_TRUE(strip().solutions().empty());
    EXPECT_EQ(ui.value(u"A"_s), u"1"_s);
    EXPECT_EQ(ui.value(u"B"_s), u"2"_s);
}

TEST_F(TravIntersectTool, DirectionsMeetOnTheSameSideUnderSouthAzimuths)
{
    // 45 and 315 from north, 225 and 135 from south: both meet at N50 E50, and parallel ones nowhere.
    struct Case {
        DirectionFormat format;
        const char* fromA;
        const char* fromB;
    };
    const Case cases[] = {{DirectionFormat::NorthAzimuth, "45", "315"},
                          {DirectionFormat::SouthAzimuth, "225", "135"}};
    openWithBaseline();
    ui.choose(u"Computation"_s, u"Intersect: two directions"_s);
    // Tab commits each field: Enter would store the point of the case before.
    const auto enter = [this](const QString& label, const char* text) {
        ui.type(label, QString::fromLatin1(text));
        ui.press(Qt::Key_Tab);
    };
    for (const Case& c : cases) {
        GetUtility().project.direction = c.format;
        enter(u"A"_s, "1");
        enter(u"Direction from A"_s, c.fromA);
        enter(u"B"_s, "2");
        enter(u"Direction from B"_s, c.fromB);
        ASSERT_EQ(strip().solutions().size(), 1U) << c.fromA;
        EXPECT_THAT(strip().solutions()[0], IsAt(50, 50)) << c.fromA;
    }
    ui.type(u"Direction from B"_s, u"45\n"_s);
    EXPECT_TRUE(strip().solutions().empty());
    ui.expectText(u"No point"_s);
}

TEST_F(TravIntersectTool, AnglesTurnFromTheBacksightWhateverTheDirectionSetting)
{
    openWithBaseline();
    GetUtility().project.direction = DirectionFormat::SouthAzimuth;
    ui.choose(u"Computation"_s, u"Traverse: angle, distance"_s);
    ui.type(u"From"_s, u"1\n"_s);
    ui.type(u"Backsight"_s, u"2\n"_s);
    ui.type(u"Angle right"_s, u"90"_s);
    ui.type(u"Distance"_s, u"50\n"_s);
    // The backsight runs east; 90 degrees clockwise from it is south, 50 from 1.
    ASSERT_EQ(strip().solutions().size(), 1U);
    EXPECT_THAT(strip().solutions()[0], IsAt(-50, 0));
    ui.tap(u"Store"_s);
    ui.type(u"Point"_s, u"20"_s);
    ui.tap(u"Store"_s);
    EXPECT_THAT(stored(u"20"_s), IsAt(-50, 0));
    // The next angle is turned at the new point from the one before.
    EXPECT_EQ(ui.value(u"From"_s), u"20"_s);
    EXPECT_EQ(ui.value(u"Backsight"_s), u"1"_s);
    ui.tap(u"Close"_s);
    ui.expectTitle(u"Calculations"_s);
}

TEST_F(TravIntersectTool, NothingIsSaidOfTheResultUntilEveryValueIsThere)
{
    openWithBaseline();
    for (const QString& mode : kModeNames) {
        ui.choose(u"Computation"_s, mode);
        EXPECT_FALSE(prompt().contains(u"give no point"_s)) << mode.toStdString();
        EXPECT_FALSE(ui.shows(u"No point"_s)) << mode.toStdString();
    }
    // Two parallel directions, once both are typed, do give no point.
    ui.choose(u"Computation"_s, u"Intersect: two directions"_s);
    ui.type(u"A"_s, u"1\n"_s);
    ui.type(u"Direction from A"_s, u"45"_s);
    ui.type(u"B"_s, u"2\n"_s);
    EXPECT_FALSE(prompt().contains(u"give no point"_s));
    ui.type(u"Direction from B"_s, u"45\n"_s);
    EXPECT_TRUE(prompt().contains(u"give no point"_s)) << prompt().toStdString();
    ui.expectText(u"No point"_s);
    // Another kind starts empty again, and the result's message goes with the values.
    ui.choose(u"Computation"_s, u"Intersect: two distances"_s);
    EXPECT_FALSE(prompt().contains(u"give no point"_s)) << prompt().toStdString();
    EXPECT_FALSE(ui.shows(u"No point"_s));
}

// An angle is turned between two stations, so both are named before it; the other kinds give each point
// with its own value.
TEST_F(TravIntersectTool, TabGoesThroughTheFieldsInTheOrderOfTheComputation)
{
    openWithBaseline();
    struct Case {
        QString mode;
        QStringList order;
    };
    const Case cases[] = {
        {u"Traverse: angle, distance"_s, {u"From"_s, u"Backsight"_s, u"Angle right"_s, u"Distance"_s}},
        {u"Intersect: two distances"_s, {u"A"_s, u"Distance from A"_s, u"B"_s, u"Distance from B"_s}},
        {u"Traverse: direction, distance"_s, {u"From"_s, u"Direction"_s, u"Distance"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode.toStdString());
        ui.choose(u"Computation"_s, c.mode);
        ui.control(c.order.front()).setFocus();
        for (qsizetype i = 1; i < c.order.size(); ++i) {
            ui.press(Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), &ui.control(c.order[i])) << c.order[i].toStdString();
        }
    }
}

// Enter commits the last value, which computes the point, and the next Enter stores it, as Store does.
TEST_F(TravIntersectTool, EnterStoresThePointOnceItIsComputed)
{
    openWithBaseline();
    ui.choose(u"Computation"_s, u"Traverse: direction, distance"_s);
    ui.type(u"From"_s, u"1\n"_s);
    ui.type(u"Direction"_s, u"45\n"_s);
    ui.type(u"Distance"_s, u"100\n"_s);
    ui.expectTitle(QString());
    ui.press(Qt::Key_Return);
    ui.expectTitle(u"Store Point"_s);
    ui.type(u"Point"_s, u"20"_s);
    ui.tap(u"Store"_s);
    // 100 at 45° from N 0 E 0: 100 / sqrt 2 = 70.7107 north and east.
    EXPECT_THAT(stored(u"20"_s), IsAt(70.7107, 70.7107));
    ui.tap(u"Close"_s);
}

// A point tapped on the map fills the field that asked for it, and the focus moves on to the next field.
TEST_F(TravIntersectTool, APointTappedOnTheMapMovesOnToItsValue)
{
    openWithBaseline();
    ui.run([] { CTYBaseMainFrame::instance().ZoomExtents(); });
    ui.choose(u"Computation"_s, u"Intersect: two distances"_s);
    ui.control(u"A"_s).setFocus();
    tapPointOnMap(u"1"_s);
    EXPECT_EQ(ui.value(u"A"_s), u"1"_s);
    EXPECT_EQ(QApplication::focusWidget(), &ui.control(u"Distance from A"_s));
    ui.type(u"60"_s);
    ui.control(u"B"_s).setFocus();
    tapPointOnMap(u"2"_s);
    EXPECT_EQ(ui.value(u"B"_s), u"2"_s);
    EXPECT_EQ(QApplication::focusWidget(), &ui.control(u"Distance from B"_s));
    ui.tap(u"Close"_s);
}

// Store reads one way until a point is computed and the other way after, and the two ways are swapped
// between a landscape and a portrait screen; values that give no point say so in either.
TEST_F(TravIntersectTool, StoreSaysWhenAPointIsComputedOnEitherScreen)
{
    openWithBaseline();
    struct Screen {
        QSize size;
        QString opening;
        QString computed;
    };
    for (const Screen& screen : {Screen{{800, 480}, u"Store Point"_s, u"Store"_s},
                                 Screen{{480, 800}, u"Store"_s, u"Store Point"_s}}) {
        SCOPED_TRACE(screen.size.width());
        ui.resize(screen.size);
        const auto store = [this] {
            for (const QString& caption : {u"Store"_s, u"Store Point"_s, u"No point"_s})
                if (ui.texts().contains(caption))
                    return caption;
            return QString();
        };
        ui.choose(u"Computation"_s, u"Intersect: two directions"_s);
        EXPECT_EQ(store(), screen.opening);
        ui.type(u"A"_s, u"1\n"_s);
        ui.type(u"Direction from A"_s, u"45"_s);
        ui.type(u"B"_s, u"2\n"_s);
        ui.type(u"Direction from B"_s, u"315\n"_s);
        // 45° from 0/0 and 315° from 0/100 meet at N 50, E 50.
        ASSERT_EQ(strip().solutions().size(), 1U);
        EXPECT_THAT(strip().solutions().front(), IsAt(50, 50));
        EXPECT_EQ(store(), screen.computed);
        ui.resize(screen.size.transposed());
        EXPECT_EQ(store(), screen.opening) << "the other screen's wording of a computed point";
        ui.resize(screen.size);
        ui.type(u"Direction from B"_s, u"45\n"_s);
        EXPECT_EQ(store(), u"No point"_s);
    }
}

using ScreenTravIntersect = TravIntersectTool;

TEST_F(ScreenTravIntersect, DirectionAndDistance)
{
    openWithBaseline();
    ui.choose(u"Computation"_s, u"Intersect: direction, distance"_s);
    ui.type(u"A"_s, u"1\n"_s);
    ui.type(u"Direction from A"_s, u"70"_s);
    ui.type(u"B"_s, u"2\n"_s);
    ui.type(u"Distance from B"_s, u"50\n"_s);
    ui.checkScreen();
    ui.tap(u"Store"_s);
    ui.expectText(u"Which point is it?"_s);
    ui.checkScreen(u"choice"_s);
    ui.tap(u"Solution 2"_s);
    ui.tap(u"Cancel"_s);
}

} // namespace

namespace {

using TravIntersectPrompts = TravIntersectTool;

} // namespace

// The first point is the one a traverse starts from, and point A of an intersection, on opening and after
// another computation is chosen.
TEST_F(TravIntersectPrompts, TheFirstPointsPromptFollowsTheComputation)
{
    openWithBaseline();
    EXPECT_EQ(prompt(), u"Tap or type the point to start from."_s) << "it opens on a traverse";
    const struct {
        QString mode;
        QString field;
        QString prompt;
    } cases[] = {
        {u"Intersect: two distances"_s, u"A"_s, u"Tap or type point A."_s},
        {u"Traverse: angle, distance"_s, u"From"_s, u"Tap or type the point to start from."_s},
        {u"Intersect: two directions"_s, u"A"_s, u"Tap or type point A."_s},
        {u"Traverse: direction, distance"_s, u"From"_s, u"Tap or type the point to start from."_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode.toStdString());
        ui.choose(u"Computation"_s, c.mode);
        ui.control(c.field).setFocus();
        ui.settle();
        EXPECT_EQ(prompt(), c.prompt);
    }
    ui.type(u"From"_s, u"1\n"_s);
    ui.type(u"Direction"_s, u"45"_s);
    ui.type(u"Distance"_s, u"50\n"_s);
    ui.tap(u"Store"_s);
    ui.type(u"Point"_s, u"30"_s);
    ui.tap(u"Store"_s);
    ui.settle();
    EXPECT_FALSE(prompt().contains(u"point A"_s)) << prompt().toStdString();
    ui.control(u"From"_s).setFocus();
    ui.settle();
    EXPECT_EQ(prompt(), u"Tap or type the point to start from."_s);
}
