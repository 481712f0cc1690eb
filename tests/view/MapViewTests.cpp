#include "MapFixture.h"
#include "platform/base/Strings.h"
#include "services/KRVUpdateLock.h"
#include "view/CKRVControl.h"
#include "view/overlays/MapHud.h"

namespace {

struct MapView : MapTest {
    void drawSite()
    {
        model.InsertMarkerAtPnt(drawing, {5418000, 652000, 100});
        model.InsertMarkerAtPnt(drawing, {5418020, 652100, 100});
        view.ZoomExtents();
    }
    static double apart(QPointF a, QPointF b) { return QLineF(a, b).length(); }
};

struct PaintCounter : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        count += event->type() == QEvent::Paint;
        return false;
    }
    int take()
    {
        QApplication::processEvents();
        return std::exchange(count, 0);
    }
};

/// Whether a pixel within `radius` of `at` is of that kind: lines and symbols are smoothed at their edges.
template <typename Kind>
bool near(const QImage& image, QPoint at, int radius, Kind kind)
{
    for (int y = at.y() - radius; y <= at.y() + radius; ++y)
        for (int x = at.x() - radius; x <= at.x() + radius; ++x)
            if (image.valid(x, y) && kind(image.pixelColor(x, y)))
                return true;
    return false;
}
bool blue(const QColor& colour)
{
    return colour.blue() > 200 && colour.red() < 160 && colour.green() < 160;
}
bool black(const QColor& colour)
{
    return colour.value() < 100;
}

} // namespace

TEST(MapScaleBar, TakesTheNextRoundLength)
{
    const std::tuple<double, double, int> cases[] = {{0.35, 0.4, 1}, {0.95, 1, 0}, {0.012, 0.02, 2},
                                                     {3.5, 4, 0},    {35, 40, 0},  {123, 150, 0},
                                                     {350, 350, 0}};
    for (const auto& [wanted, length, decimals] : cases) {
        EXPECT_DOUBLE_EQ(ScaleBarLength::atLeast(wanted).length, length);
        EXPECT_EQ(ScaleBarLength::atLeast(wanted).decimals, decimals) << wanted;
    }
}

TEST(MapScaleBar, EndsAtAFixedShareOfTheWindow)
{
    // Window x 0.95 and y -0.95 of a window that runs from -1 to 1 each way, y upwards.
    EXPECT_EQ(MapHud::scaleBarEnd({0, 0, 800, 480}), QPointF(780, 468));
    EXPECT_EQ(MapHud::scaleBarEnd({0, 0, 480, 800}), QPointF(468, 780));
    EXPECT_EQ(MapHud::scaleBarEnd({0, 0, 960, 600}), QPointF(936, 585));
}

TEST(MapScaleBar, ItsLabelStaysWholeInTheWindowAndOffTheTicks)
{
    // A map 360 wide in portrait; the bar from 276 to 351, its ticks rising to 660; edges of 5, padding 1.5.
    const QRectF window(0, 0, 360, 680);
    const QRectF narrow = MapHud::scaleLabelArea(window, 5, 1.5, 276, 351, 660, 30);
    EXPECT_DOUBLE_EQ(narrow.center().x(), (276 + 351) / 2.0) << "a short label is centred over the bar";
    EXPECT_DOUBLE_EQ(narrow.bottom(), 658.5);
    // "2000000'" is wider than the bar: it ends inside the edge and the patch's padding, 353.5.
    const QRectF wide = MapHud::scaleLabelArea(window, 5, 1.5, 276, 351, 660, 95);
    EXPECT_DOUBLE_EQ(wide.right(), 353.5);
    EXPECT_DOUBLE_EQ(wide.bottom(), 658.5);
}

TEST(MapPositionArrow, AStandingArrowMovesOnceItHasCreptAPercentOfTheField)
{
    // A field of 100 units: a standing arrow counts only when it lies 1 unit or more from where it last
    // counted, so steps of 0.6 count every second time; moving, every step counts.
    PositionArrow arrow;
    const double field = 100.0;
    EXPECT_TRUE(arrow.DrawPositionArrow({0.0, 0.0, 0.0}, 0.0, 0.0, field));
    EXPECT_FALSE(arrow.DrawPositionArrow({0.6, 0.0, 0.0}, 0.0, 0.0, field));
    EXPECT_TRUE(arrow.DrawPositionArrow({1.2, 0.0, 0.0}, 0.0, 0.0, field));
    EXPECT_FALSE(arrow.DrawPositionArrow({1.2, 0.9, 0.0}, 0.05, 0.0, field));
    EXPECT_EQ(arrow.position(), (ScenePoint{1.2, 0.9, 0.0}));
    EXPECT_TRUE(arrow.DrawPositionArrow({1.2, 1.0, 0.0}, 0.5, 0.0, field));
    EXPECT_TRUE(arrow.DrawPositionArrow({1.2, 1.1, 0.0}, 0.0, 0.0, field));
}

TEST_F(MapView, ExtentsFitTheDrawingWithAMarginAndCopeWithTinyOnes)
{
    view.ZoomExtents();
    model.InsertMarkerAtPnt(drawing, {5418000, 652000, 100});
    view.UpdateDisplay();
    EXPECT_EQ(camera().target, (ScenePoint{652000, 5418000, 100}));
    view.ZoomExtents();
    EXPECT_EQ(camera().fieldWidth, SceneCamera{}.fieldWidth);

    model.InsertMarkerAtPnt(drawing, {5418001, 652001, 100});
    view.ZoomExtents();
    EXPECT_NEAR(camera().fieldHeight, 51, 1e-9);

    drawSite();
    EXPECT_NEAR(camera().fieldWidth, 110, 1e-9);
    EXPECT_NEAR(camera().fieldHeight, 55, 1e-9);
    view.SetMapRotation(90);
    view.ZoomExtents();
    // Turned, the site's 100 m run down the 400 px: a 10 % margin would leave 18 px, the least room is 32.
    EXPECT_NEAR(apart(pixelOf({5418010, 652100, 100}), {400, 32}), 0, 1e-5);
    EXPECT_EQ(view.rotationLabel(), u"East"_s);
    view.SetMapRotation(45);
    EXPECT_EQ(view.rotationLabel(), u" 45°"_s);
}

TEST_F(MapView, ExtentsKeepThePointsClearOfTheEdgesOfANarrowMap)
{
    // A portrait map 360 wide: a 10 % margin of the 100 m site would leave 16 px at each edge. The least room
    // is 16 design units, 32 px at the factor of 2: the site's 100 m take 360 - 2 x 32 = 296 px.
    map().resize(360, 640);
    drawSite();
    EXPECT_NEAR(pixelOf({5418020, 652100, 100}).x(), 360 - 32, 1e-6);
    EXPECT_NEAR(pixelOf({5418000, 652000, 100}).x(), 32, 1e-6);
    EXPECT_NEAR(camera().fieldWidth, 100.0 * 360 / 296, 1e-9);
}

TEST_F(MapView, ExtentsTakeInTheRoverOnlyNearTheData)
{
    // The site is 100 m east to west; 10 % margin: 110. A rover 300 km north, a receiver without the site's
    // coordinate system, leaves it so; one 50 m east of the site widens it to 150 m: 165.
    drawSite();
    view.UpdateTrackPosition({.point = {5418000 + 300000, 652000, 100}});
    view.ZoomExtents();
    EXPECT_NEAR(camera().fieldWidth, 110, 1e-9);
    view.UpdateTrackPosition({.point = {5418010, 652150, 100}});
    view.ZoomExtents();
    EXPECT_NEAR(camera().fieldWidth, 165, 1e-9);
}

TEST_F(MapView, DraggingPansAndZoomsAndPreviousGoesBack)
{
    drawSite();
    const SceneCamera start = camera();
    const Coord3 point{5418020, 652100, 100};
    const std::pair<MapTool, Qt::MouseButton> pans[] = {{MapTool::Pan, Qt::LeftButton},
                                                        {MapTool::Select, Qt::LeftButton},
                                                        {MapTool::Orbit, Qt::MiddleButton}};
    for (const auto& [tool, button] : pans) {
        view.setTool(tool);
        dragMouse(map(), pixelOf(point), {100, 300}, button);
        EXPECT_NEAR(apart(pixelOf(point), {100, 300}), 0, 1e-5);
        view.restorePreviousView();
        EXPECT_EQ(camera(), start);
    }

    view.setTool(MapTool::Zoom);
    dragMouse(map(), {400, 300}, {400, 200});
    EXPECT_NEAR(camera().fieldWidth, 55, 1e-9);
    view.restorePreviousView();

    view.setTool(MapTool::ZoomWindow);
    dragMouse(map(), {300, 100}, {400, 150});
    EXPECT_EQ(camera(), start) << "an empty window";
    EXPECT_EQ(view.tool(), MapTool::ZoomWindow) << "to be dragged again";
    dragMouse(map(), pixelOf(point) - QPointF(20, 20), pixelOf(point) + QPointF(20, 20));
    EXPECT_NEAR(camera().fieldHeight, 5.5, 1e-9);
    EXPECT_NEAR(apart(pixelOf(point), {400, 200}), 0, 1e-4);
    EXPECT_EQ(view.tool(), MapTool::Select) << "after the zoom the map picks again";

    // A window round the position arrow alone zooms to it as well.
    view.restorePreviousView();
    const Coord3 rover{5418010, 652050, 100};
    view.UpdateTrackPosition({.point = rover});
    ASSERT_EQ(camera(), start);
    view.setTool(MapTool::ZoomWindow);
    dragMouse(map(), pixelOf(rover) - QPointF(20, 20), pixelOf(rover) + QPointF(20, 20));
    EXPECT_NEAR(camera().fieldHeight, 5.5, 1e-9);
    EXPECT_NEAR(apart(pixelOf(rover), {400, 200}), 0, 1e-4);
}

// A notch of the wheel steps the zoom about the place under the pointer, in by 1.25 and out by 0.75; half a
// notch waits for the other half.
TEST_F(MapView, TheWheelZoomsAboutThePlaceUnderThePointer)
{
    drawSite();
    const double width = camera().fieldWidth;
    const Coord3 point{5418020, 652100, 100};
    const auto turn = [this](QPointF at, int angle) {
        QWheelEvent wheel(at, map().mapToGlobal(at), {}, {0, angle}, Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&map(), &wheel);
    };
    const QPointF under = pixelOf(point);
    turn(under, 120);
    EXPECT_NEAR(camera().fieldWidth, width / 1.25, 1e-9);
    EXPECT_NEAR(apart(pixelOf(point), under), 0, 1e-6);
    turn(under, -60);
    EXPECT_NEAR(camera().fieldWidth, width / 1.25, 1e-9);
    turn(under, -60);
    EXPECT_NEAR(camera().fieldWidth, width / 1.25 / 0.75, 1e-9);
    EXPECT_NEAR(apart(pixelOf(point), under), 0, 1e-6);
}

TEST_F(MapView, StepsStopAtTheZoomLimitAndOnlyTenViewsAreKept)
{
    drawSite();
    view.PanBySteps(1, 0);
    EXPECT_NEAR(camera().target.x, 652050 - 11, 1e-9);
    for (int i = 0; i < 11; ++i) {
        view.camera().pushView();
        view.ZoomStep(1);
    }
    for (int i = 0; i < 12; ++i)
        view.restorePreviousView();
    EXPECT_NEAR(camera().fieldWidth, 110 / 1.25, 1e-9);
    for (int i = 0; i < 100; ++i)
        view.ZoomStep(1);
    EXPECT_GE(camera().fieldHeight, 0.04);
}

TEST_F(MapView, DegenerateTargetsChangeNothingAndAZoomToAnObjectRenewsTheScale)
{
    drawSite();
    const SceneCamera start = camera();
    EXPECT_EQ(view.scaleLabel(), u"20m"_s);
    view.ZoomToObject(drawing.items().front());
    view.ZoomToObject({});
    view.RecenterOnPoint({});
    view.camera().SetPerspectiveView({0, 0, 0}, {10, 0, 0}, {10, 0, 0}, 5);
    EXPECT_EQ(camera(), start);

    view.ZoomToObject(model.InsertLineBetweenPoints(drawing, {0, 0, 0}, {3, 4, 0}));
    EXPECT_EQ(view.scaleLabel(), u"2m"_s);
    view.FitTwoPoints({0, 0, 0}, {10, 0, 0});
    EXPECT_NEAR(camera().fieldHeight, 12, 1e-9);
}

TEST_F(MapView, OrbitingASurfaceShowsItsNearSideStillPicksAndExtentsRestoreThePlan)
{
    // A ridge running east: red slopes to the south, green to the north.
    const SceneKey ridge = model.InsertShell(
        drawing, {.points = {{0, 0, 0}, {100, 0, 0}, {0, 20, 30}, {100, 20, 30}, {0, 40, 0}, {100, 40, 0}},
                  .faces = {{0, 1, 3}, {0, 3, 2}, {2, 3, 5}, {2, 5, 4}},
                  .faceColours = {1, 1, 3, 3}});
    const Coord3 onSouthSlope{10, 30, 15};
    const SceneKey point = model.InsertMarkerAtPnt(drawing, {10, 70, 15});
    view.ZoomExtents();
    const QImage plan = shot();

    view.setTool(MapTool::Orbit);
    dragMouse(map(), {400, 260}, {400, 150});
    EXPECT_LT(camera().axes().forward.z, 0);
    EXPECT_GT(camera().axes().forward.y, 0.9);
    EXPECT_EQ(shot().pixelColor(pixelOf(onSouthSlope).toPoint()), Qt::red);
    EXPECT_EQ(view.scaleLabel(), QString());
    const auto hits = view.selection().hitsAt(view.projection(), pixelOf({10, 70, 15}));
    ASSERT_EQ(hits.size(), 2U);
    EXPECT_EQ(hits[0].key, point);
    EXPECT_EQ(hits[1].key, ridge);

    view.OrbitBySteps(36, 0);
    EXPECT_EQ(shot().pixelColor(pixelOf(onSouthSlope).toPoint()), Qt::green);

    view.ZoomExtents();
    EXPECT_EQ(view.tool(), MapTool::Select);
    EXPECT_EQ(view.scaleLabel(), u"20m"_s);
    EXPECT_EQ(shot(), plan);
}

TEST_F(MapView, PointsAMillimetreApartAreDrawnApartAndPickedExactly)
{
    const Coord3 points[] = {{5418000, 652000, 100}, {5418000, 652000.001, 100}};
    drawing.setMarkerSymbol(MarkerSymbol::FilledSquare);
    for (const Coord3& point : points)
        model.InsertMarkerAtPnt(drawing, point);
    view.ZoomExtents();
    while (!view.camera().IsZoomLimitReached())
        view.ZoomStep(1);
    map().resize(1600, 800);

    const QImage image = shot();
    EXPECT_EQ(image.pixelColor(((pixelOf(points[0]) + pixelOf(points[1])) / 2).toPoint()), Qt::white);
    for (const Coord3& point : points) {
        EXPECT_EQ(image.pixelColor(pixelOf(point).toPoint()), Qt::black);
        EXPECT_EQ(view.selection().hitsAt(view.projection(), pixelOf(point)).at(0).position,
                  *model.toScene(point));
    }
}

TEST_F(MapView, TheGuardHoldsBackRequestsButNotExposureOrEmbeddedViews)
{
    CKRVControl preview;
    PaintCounter paints;
    for (QWidget* widget : {&map(), static_cast<QWidget*>(&preview)}) {
        widget->show();
        widget->installEventFilter(&paints);
    }
    paints.take();
    paints.take();
    {
        const KRVUpdateLock outer;
        {
            const KRVUpdateLock inner;
            view.UpdateDisplay();
            view.SetPromptText(u"Tap"_s);
        }
        EXPECT_EQ(paints.take(), 0);
        preview.Redraw();
        EXPECT_EQ(paints.take(), 1);
        map().update();
        EXPECT_EQ(paints.take(), 1);
    }
    EXPECT_EQ(paints.take(), 1);
    KRVUpdateLock().skipRedraw();
    EXPECT_EQ(paints.take(), 0);
}

// What passes over a map that a change holds back (a progress bar, say) uncovers the picture from before the
// change, without painting the drawing again; the change shows once it is complete.
TEST_F(MapView, WhileHeldBackTheMapShowsThePictureFromBefore)
{
    drawSite();
    const Coord3 added{5418010, 652050, 100};
    const QPoint at = pixelOf(added).toPoint();
    ASSERT_EQ(shot().pixelColor(at), Qt::white);
    const int paints = view.picture().paintCount();
    {
        const KRVUpdateLock held;
        model.InsertMarkerAtPnt(drawing, added);
        view.ZoomStep(1);
        EXPECT_EQ(shot().pixelColor(at), Qt::white);
        EXPECT_EQ(view.picture().paintCount(), paints);
    }
    EXPECT_EQ(shot().pixelColor(pixelOf(added).toPoint()), Qt::black);
}

TEST_F(MapView, TheArrowPromptsAndSketchesDoNotRepaintTheDrawing)
{
    drawSite();
    int labelled = 0;
    int moves = 0;
    QObject::connect(&view, &KRVView::paintingLabels, [&] { ++labelled; });
    QObject::connect(&view, &KRVView::positionMoved, [&] { ++moves; });
    shot();

    const Coord3 rover{5418010, 652050, 100};
    const QPoint eastOfRover = pixelOf(rover).toPoint() + QPoint(8, 0);
    view.UpdatePositionArrow({rover, 1.0, 90.0});
    view.UpdatePositionArrow({{rover.north + 0.0005, rover.east, 100}, 1.0, 0.0});
    view.SetPromptText(u"Walk"_s);
    model.InsertSketchMarker(model.ResetSketch(u"a"_s), {5418000, 652000, 100});
    EXPECT_EQ(shot().pixelColor(eastOfRover), Qt::blue);
    EXPECT_EQ(std::tuple(view.picture().paintCount(), labelled, moves), std::tuple(1, 1, 1));

    view.UpdateDisplay();
    EXPECT_TRUE(view.ClearPositionArrow());
    EXPECT_EQ(shot().pixelColor(eastOfRover), Qt::white);
    EXPECT_EQ(std::tuple(view.picture().paintCount(), labelled), std::tuple(1, 2));
}

TEST_F(MapView, ACameraToolBorrowsThePromptLine)
{
    view.SetPromptText(u"Choose a point"_s);
    view.setTool(MapTool::Pan);
    EXPECT_EQ(view.promptText(), u"Drag to move the map"_s);
    view.setTool(MapTool::Select);
    EXPECT_EQ(view.promptText(), u"Choose a point"_s);
    view.SetPromptText({}, PromptMode::Temporary);
    EXPECT_EQ(view.promptText(), QString());
}

TEST_F(MapView, AnEmbeddedViewPansUnderTheFingerUnlessToldNotTo)
{
    CKRVControl profile;
    profile.resize(300, 200);
    profile.SetViewExtents(200, 100, 50, 80, 0.1, true);
    const ScenePoint touched = profile.projection().toWorld({100, 100});
    EXPECT_NEAR(touched.x, 130, 1e-9);
    dragMouse(profile, {100, 100}, {120, 60});
    profile.setPanEnabled(false);
    dragMouse(profile, {100, 100}, {200, 200});
    EXPECT_NEAR(apart(*profile.projection().toPixel(touched), {120, 60}), 0, 1e-9);
}

// Between press and release the map shows what the tool will do: the window being drawn (with a cross at its
// middle for the zoom window), the drawing's box while orbiting, and nothing of its own while panning. Once
// the finger is lifted that is gone.
TEST_F(MapView, WhileAFingerDragsTheMapShowsWhatTheToolWillDo)
{
    drawSite();
    const QPointF from{300, 100};
    const QPointF to{500, 300};
    enum class Shows { Window, WindowAndCross, Box, Nothing };
    const struct {
        MapTool tool;
        PickMode pick;
        Shows shows;
    } tools[] = {{MapTool::ZoomWindow, PickMode::Nothing, Shows::WindowAndCross},
                 {MapTool::Select, PickMode::AreaPoints, Shows::Window},
                 {MapTool::Orbit, PickMode::Nothing, Shows::Box},
                 {MapTool::Pan, PickMode::Nothing, Shows::Nothing}};
    for (const auto& row : tools) {
        SCOPED_TRACE(static_cast<int>(row.tool));
        view.setPickMode(row.pick);
        view.setTool(row.tool);
        sendMouse(map(), QEvent::MouseButtonPress, from);
        sendMouse(map(), QEvent::MouseMove, (from + to) / 2);
        sendMouse(map(), QEvent::MouseMove, to);
        const QImage dragging = shot();
        // The box of the two points is flat: its southern edge runs between them at their elevation.
        const QPoint southEdge = pixelOf({5418000, 652050, 100}).toPoint();
        sendMouse(map(), QEvent::MouseButtonRelease, to);
        const QImage after = shot();
        switch (row.shows) {
        case Shows::WindowAndCross:
        case Shows::Window:
            EXPECT_EQ(dragging.pixelColor(400, 100), Qt::blue) << "the window's top edge";
            EXPECT_EQ(dragging.pixelColor(500, 250), Qt::blue) << "its right edge";
            EXPECT_EQ(near(dragging, {400, 200}, 2, black), row.shows == Shows::WindowAndCross)
                << "the cross at its middle";
            EXPECT_NE(dragging.pixelColor(350, 150), Qt::white) << "the window is tinted";
            EXPECT_EQ(after.pixelColor(350, 150), Qt::white);
            break;
        case Shows::Box:
            EXPECT_TRUE(near(dragging, southEdge, 1, blue));
            EXPECT_FALSE(near(after, southEdge, 1, blue));
            break;
        case Shows::Nothing: EXPECT_EQ(dragging, after); break;
        }
        view.ZoomExtents();
    }
}

// With shift a window or a tap only marks what it takes in, and a further one marks more; one without shift
// first clears the marks.
TEST_F(MapView, ShiftMarksWhatAWindowTakesInUntilAWindowWithoutShift)
{
    drawSite();
    const Coord3 line[] = {{5418005, 652040, 100}, {5418015, 652060, 100}};
    const SceneKey kerb = model.InsertPolyline(drawing, line);
    const auto keyAt = [this](Coord3 point) {
        return view.selection().hitsAt(view.projection(), pixelOf(point)).at(0).key;
    };
    const Coord3 west{5418000, 652000, 100};
    const Coord3 east{5418020, 652100, 100};
    const SceneKey westKey = keyAt(west);
    const QPoint westPixel = pixelOf(west).toPoint();
    const QPoint kerbMiddle = pixelOf({5418010, 652050, 100}).toPoint();
    const auto window = [this](Coord3 a, Coord3 b, Qt::KeyboardModifiers modifiers) {
        dragMouse(map(), pixelOf(a), pixelOf(b), Qt::LeftButton, modifiers);
    };
    view.setPickMode(PickMode::AreaPointsAndLines);
    // A point's mark is a blue ring round it, a line's a blue line over it.
    constexpr int kRing = 8;
    ASSERT_FALSE(near(shot(), westPixel, kRing, blue));

    window({5417995, 651995, 100}, {5418005, 652005, 100}, Qt::ShiftModifier);
    EXPECT_TRUE(view.selection().isHighlighted(westKey));
    EXPECT_TRUE(near(shot(), westPixel, kRing, blue));
    EXPECT_FALSE(near(shot(), kerbMiddle, 1, blue));

    window({5418000, 652035, 100}, {5418020, 652065, 100}, Qt::ShiftModifier);
    EXPECT_TRUE(view.selection().isHighlighted(kerb));
    EXPECT_TRUE(view.selection().isHighlighted(westKey)) << "added to";
    EXPECT_TRUE(near(shot(), kerbMiddle, 1, blue));

    window({5418015, 652095, 100}, {5418025, 652105, 100}, {});
    EXPECT_FALSE(view.selection().isHighlighted(westKey));
    EXPECT_FALSE(view.selection().isHighlighted(kerb));
    EXPECT_FALSE(view.selection().isHighlighted(keyAt(east))) << "taken, not marked";
    EXPECT_FALSE(near(shot(), westPixel, kRing, blue));
    EXPECT_FALSE(near(shot(), kerbMiddle, 1, blue));
}

// The read-out of free memory that the settings switch on stands in the map's bottom left corner.
TEST_F(MapView, TheMemoryReadOutShowsInTheBottomLeftCornerWhenSwitchedOn)
{
    drawSite();
    const QImage without = shot();
    app.settings.memoryStatusCheck = 1;
    const QImage with = shot();
    int changed = 0;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) == without.pixel(x, y))
                continue;
            ++changed;
            ASSERT_LT(x, 200) << y;
            ASSERT_GT(y, 350) << x;
        }
    }
    EXPECT_GT(changed, 50);
    app.settings.memoryStatusCheck = 0;
    EXPECT_EQ(shot(), without);
}
