/*
 * Drives the strip that asks the user for a line, through its own buttons and fields, and checks
 * what it hands back. Each test opens the strip with `choose()`, whose callback stores the answer
 * in the fixture. Picks on the map are imitated by sending a `MapPick` to the main frame, and
 * points, figures and roads are read from the application's shared instances. The line itself is
 * then judged by the names, coordinates and segment types of its nodes. Changes to points, figures
 * and roads go through `ui.run`, as do the picks.
 */
#include "model/points/CSvPnts.h"
#include "model/project/ProjectModel.h"
#include "services/CTYBaseMainFrame.h"
#include "services/FiguresBase.h"
#include "services/MapViewBase.h"
#include "support/TempHome.h"
#include "support/Testing.h"
#include "support/app/AppTest.h"
#include "view/KRVView.h"
#include "view/background/BackgroundLayers.h"
#include "view/strips/CSelectLineToolbar.h"

namespace {

// Boots a project with one figure of two straight segments through the points 2, 3 and 4, and
// keeps the strip's last answer. A test that needs another figure or a road adds it before it
// calls `choose()`.
class LineChooser : public AppTest {
protected:
    void SetUp() override
    {
        bootWithProject();
        ui.run([this] {
            // A `Pnt` takes north before east, so the figure runs 10 east from 2 to 3, then 10
            // north from 3 to 4: 20 in all. Point 3 is equally far from 2 and 4, which lets it
            // serve as the centre of an arc between them.
            const Pnt points[] = {{5000, 1000, 50, u"2"_s, u"EP"_s},
                                  {5000, 1010, 50, u"3"_s, u"EP"_s},
                                  {5010, 1010, 50, u"4"_s, u"EP"_s}};
            for (const Pnt& point : points) {
                ASSERT_TRUE(CSvPnts::instance().StorePoint(point));
                // The first call passes 0 and gets the number of the new figure; the later ones
                // pass that number back, so all three points join one figure instead of starting
                // three.
                m_figure =
                    FiguresBase::instance().AddPoint(CSvPnts::instance().GetPoint(point.name)->getPnt(),
                                                     FigureLineMode::Straight, u"EP"_s, m_figure);
            }
        });
    }

    void choose()
    {
        ui.run([this] {
            // Cancel answers with an empty optional, so `m_chosen` alone could not tell a
            // cancelled choice from a strip that is still open. `m_answered` records that the
            // callback ran at all.
            CTYBaseMainFrame::instance().ShowSelectLineToolbar([this](const std::optional<MapPick>& line) {
                m_chosen = line;
                m_answered = true;
            });
        });
    }

    /// Taps the segment of the figure that leaves `node`.
    void tapFigure(int node)
    {
        // The figure is looked up afresh on each tap, so the pick carries its nodes as they stand
        // now, for instance after a Reverse. Nodes count from 0: node 0 stands for the segment
        // from 2 to 3, node 1 for the one from 3 to 4.
        const FigInfo* figure = FiguresBase::instance().FindFigure(m_figure);
        ui.run([&] {
            CTYBaseMainFrame::instance().NotifyPick({.kind = MapPick::Kind::FigureNode,
                                                     .figure = m_figure,
                                                     .node = node,
                                                     .nodes = figure->nodes});
        });
    }

    [[nodiscard]] QStringList chosenNames() const
    {
        // Reads `m_chosen` without a check, so a test must first assert that a line was handed
        // over.
        QStringList names;
        for (const FigureNode& node : m_chosen->nodes)
            names << node.point.name;
        return names;
    }

    // 0 until `SetUp` has stored the first point of the figure.
    int m_figure = 0;
    // `choose()` clears neither this nor `m_answered`: in a test that chooses more than once, they
    // keep the earlier answer until the next one overwrites it.
    std::optional<MapPick> m_chosen;
    bool m_answered = false;
};

using ScreenLineChooser = LineChooser;

} // namespace

// The same tap on node 1 is made in both modes. As a whole figure it gives all three points and
// the length 10 + 10 = 20; as a segment only 3 to 4, with the length 10.
TEST_F(LineChooser, AWholeFigureOrOneSegmentIsHandedOver)
{
    choose();
    ui.choose("Line", "Whole figure");
    EXPECT_FALSE(ui.isEnabled("OK"));
    tapFigure(1);
    EXPECT_TRUE(ui.shows("from 2 to 4, length 20.000"));
    ui.tap("OK");
    ASSERT_TRUE(m_chosen);
    EXPECT_EQ(m_chosen->figure, m_figure);
    EXPECT_EQ(chosenNames(), QStringList({u"2"_s, u"3"_s, u"4"_s}));

    choose();
    ui.choose("Line", "Figure segment");
    tapFigure(1);
    EXPECT_TRUE(ui.shows("from 3 to 4, length 10.000"));
    ui.tap("OK");
    ASSERT_TRUE(m_chosen);
    EXPECT_EQ(m_chosen->figure, 0) << "a segment is no whole figure";
    EXPECT_EQ(chosenNames(), QStringList({u"3"_s, u"4"_s}));
}

// Reverse acts on the stored figure and not on a copy in the strip, which is why Cancel does not
// undo it. The figure 2, 3, 4 becomes 4, 3, 2, and the segment tapped as 2 to 3 is then shown as 3
// to 2.
TEST_F(LineChooser, ReverseTurnsTheFigureRoundEvenWhenCancelled)
{
    choose();
    ui.choose("Line", "Figure segment");
    tapFigure(0);
    ui.tap("Reverse");
    EXPECT_TRUE(ui.shows("from 3 to 2")) << "the same segment, the other way";
    ui.tap("Cancel");
    EXPECT_TRUE(m_answered);
    EXPECT_FALSE(m_chosen);
    EXPECT_EQ(FiguresBase::instance().FindFigure(m_figure)->nodes.front().point.name, "4");
}

// The centre is typed last but handed over as the middle node, between the two ends, and the type
// of that node carries the turning direction. Both directions give the same three names, so only
// the type tells them apart.
TEST_F(LineChooser, AnArcByPointsTurnsTheWayThatIsChosenAndShown)
{
    struct Case {
        const char* shape;
        FigureSegmentType middle;
    };
    for (const Case& c : {Case{"Arc turning right", FigureSegmentType::ArcClockwise},
                          Case{"Arc turning left", FigureSegmentType::ArcCounterClockwise}}) {
        choose();
        ui.choose("Line", "By points");
        ui.choose("Shape", c.shape);
        ui.type("From", "2");
        ui.type("To", "4");
        EXPECT_FALSE(ui.isEnabled("OK")) << "an arc about a centre needs its centre";
        ui.type("Centre", "3");
        ui.tap("OK");
        ASSERT_TRUE(m_chosen) << c.shape;
        EXPECT_EQ(chosenNames(), QStringList({u"2"_s, u"3"_s, u"4"_s}));
        EXPECT_EQ(m_chosen->nodes[1].type, c.middle) << c.shape;
    }

    // "Line" is not chosen again here: the step counts on the strip still standing at "By points"
    // from the rounds above. Reverse on typed points swaps the two ends, so From 2 and To 4 come
    // out as 4, 2.
    choose();
    ui.choose("Shape", "Straight line");
    ui.type("From", "2");
    ui.type("To", "4");
    ui.tap("Reverse");
    ui.tap("OK");
    ASSERT_TRUE(m_chosen);
    EXPECT_EQ(chosenNames(), QStringList({u"4"_s, u"2"_s}));
}

// The point goes after OK has been enabled, so the names have to be looked up again when OK is
// tapped. The strip then reports the missing point, keeps waiting without calling back, and still
// answers to Cancel.
TEST_F(LineChooser, APointDeletedWhileChosenIsNotHandedOver)
{
    choose();
    ui.choose("Line", "By points");
    ui.choose("Shape", "Straight line");
    ui.type("From", "2");
    ui.type("To", "3");
    ASSERT_TRUE(ui.isEnabled("OK"));
    ui.run([] { ASSERT_TRUE(CSvPnts::instance().DeletePoint(u"3"_s)); });
    ui.tap("OK");
    ui.answer("There is no point 3");
    EXPECT_FALSE(m_answered) << "OK found the line incomplete and stays";
    EXPECT_FALSE(ui.isEnabled("OK"));
    ui.tap("Cancel");
    EXPECT_TRUE(m_answered);
}

// GoogleTest names a suite after the word given to `TEST_F`, so the alias puts this test in a
// suite of its own that can be filtered apart, while it shares the fixture.
TEST_F(ScreenLineChooser, LineChooser)
{
    choose();
    ui.choose("Line", "Whole figure");
    tapFigure(0);
    ui.checkScreen();
    ui.choose("Line", "By points");
    ui.choose("Shape", "Arc turning left");
    ui.checkScreen(u"points"_s);
    ui.tap("Cancel");
}

// 4 is tapped before 2, against the order in which they were stored, so the fields can only match
// if they are filled in the order of the taps.
TEST_F(LineChooser, TappedPointsFillTheFieldsInTurn)
{
    choose();
    ui.choose("Line", "By points");
    ui.choose("Shape", "Straight line");
    for (const QString& name : {u"4"_s, u"2"_s}) {
        ui.run([&name] {
            CTYBaseMainFrame::instance().NotifyPick(
                {.name = name, .point = CSvPnts::instance().GetPoint(name)->getPnt()});
        });
    }
    EXPECT_EQ(ui.value("From"), "4");
    EXPECT_EQ(ui.value("To"), "2");
    // A straight line has no third point to ask for.
    EXPECT_EQ(static_cast<KRVView&>(MapViewBase::instance()).promptText(), "Tap or type the end point.");
    ui.tap("OK");
    ASSERT_TRUE(m_chosen);
    EXPECT_EQ(chosenNames(), QStringList({u"4"_s, u"2"_s}));
}

// Point 9 is joined to the end of the figure by a spline, as node 3. The whole figure is refused
// even when its straight first segment is tapped, since the line would take in the spline; by
// segment, node 2 is the span from 4 to 9 itself.
TEST_F(LineChooser, AFigureWithASplineIsRefusedWholeAndBySegment)
{
    ui.run([this] {
        const Pnt bend{5005, 1015, 50, u"9"_s, u"EP"_s};
        ASSERT_TRUE(CSvPnts::instance().StorePoint(bend));
        FiguresBase::instance().AddPoint(CSvPnts::instance().GetPoint(u"9"_s)->getPnt(),
                                         FigureLineMode::Spline, u"EP"_s, m_figure);
    });
    choose();
    ui.choose("Line", "Whole figure");
    tapFigure(0);
    EXPECT_TRUE(ui.shows("cannot be used as a line"));
    EXPECT_FALSE(ui.isEnabled("OK"));
    ui.choose("Line", "Figure segment");
    tapFigure(2);
    EXPECT_TRUE(ui.shows("cannot be used as a line")) << "nor is its spline span, which is no chord";
    EXPECT_FALSE(ui.isEnabled("OK"));
    ui.tap("Cancel");
}

TEST_F(LineChooser, ADrawingsCircleIsHandedOverAsTheCircle)
{
    // A circle of radius 10 about N5100 E1100 as a drawing gives it: its centre, three points on it and the
    // one opposite the second. As a line: 2 pi 10 = 62.832 round from its first point.
    const auto at = [](double north, double east) { return Pnt{north, east, 0}; };
    // After the centre come the points to the north, east, south and west.
    FigureNodes circle{{.point = at(5100, 1100), .entity = FigureEntityKind::Circle},
                       {at(5110, 1100)},
                       {at(5100, 1110)},
                       {at(5090, 1100)},
                       {at(5100, 1090)}};
    choose();
    ui.choose("Line", "Whole figure");
    // The pick brings its own nodes and no figure number, since a circle of a drawing is not among
    // the stored figures.
    ui.run([&] {
        CTYBaseMainFrame::instance().NotifyPick(
            {.kind = MapPick::Kind::FigureNode, .name = u"0"_s, .nodes = circle, .fromDrawing = true});
    });
    EXPECT_TRUE(ui.shows("length 62.832"));
    ui.tap("OK");
    ASSERT_TRUE(m_chosen);
    ASSERT_EQ(m_chosen->nodes.size(), 5u);
    const FigureNodes& line = m_chosen->nodes;
    EXPECT_EQ(line.front().point.coords(), at(5110, 1100).coords());
    EXPECT_EQ(line.back().point.coords(), at(5110, 1100).coords()) << "closed";
    // Nodes 1 and 3 are the points the two arcs pass through; node 2 is where the first half ends
    // and the second begins.
    for (const std::size_t through : {1u, 3u})
        EXPECT_EQ(line[through].type, FigureSegmentType::ArcThroughPoint) << "two half circles";
    EXPECT_TRUE(std::ranges::none_of(line, [](const FigureNode& node) {
        return node.point.north == 5100 && node.point.east == 1100;
    })) << "the centre is no point of the line";
}

// `keepCurrentAlignment()` is called before the strip opens and holds for one choice: the first
// leaves Main Street current, while the second, made without it, clears the current road as soon
// as "Whole figure" is chosen, before anything is tapped.
TEST_F(LineChooser, TheRoadSettingsKeepTheirRoadCurrentWhileALineIsChosen)
{
    ui.run([] {
        RoadDesign& roads = ProjectModel::instance().document.roads;
        ASSERT_TRUE(roads.AttachToGroup(u"Roads"_s, u"Main Street"_s));
        ProjectModel::instance().SetCurrentAlignment(roads.FindAlignment(u"Main Street"_s));
        CTYBaseMainFrame::instance().findStrip<CSelectLineToolbar>()->keepCurrentAlignment();
    });
    const auto current = [] {
        const AlignmentTY* road = ProjectModel::instance().GetCurrentAlignment();
        return road ? road->name : QString();
    };
    choose();
    ui.choose("Line", "Whole figure");
    tapFigure(0);
    ui.tap("OK");
    ASSERT_TRUE(m_chosen);
    EXPECT_EQ(current(), "Main Street");

    choose();
    ui.choose("Line", "Whole figure");
    EXPECT_EQ(current(), "") << "another tool's choice of a figure clears it";
    ui.tap("Cancel");
}

// The road exists only in a background file, not in the project's own roads, and the pick names it
// without any geometry. The strip must find it by name; its line from north 7000 to 7100 at one
// easting gives the length 100.
TEST_F(LineChooser, ARoadOfABackgroundFileIsChosen)
{
    const QString file = TempHome::write(u"design/far.xml"_s, R"(<?xml version="1.0"?><LandXML><Alignments>
      <Alignment name="Far Road" staStart="0"><CoordGeom><Line><Start>7000 1000</Start><End>7100 1000</End>
      </Line></CoordGeom></Alignment></Alignments></LandXML>)");
    ui.run([&] { ASSERT_TRUE(succeeded(BackgroundLayers::instance().addLandXml(file))); });
    choose();
    ui.choose("Line", "Alignment");
    ui.run([] {
        CTYBaseMainFrame::instance().NotifyPick({.kind = MapPick::Kind::Alignment, .name = u"Far Road"_s});
    });
    ui.tap("OK");
    ASSERT_TRUE(m_chosen);
    EXPECT_EQ(m_chosen->name, "Far Road");
    const AlignmentTY* current = ProjectModel::instance().GetCurrentAlignment();
    ASSERT_TRUE(current) << "found in the background file";
    EXPECT_DOUBLE_EQ(current->getCoordGeomLength(), 100.0);

    choose();
    ui.choose("Line", "Alignment");
    ui.choose("Alignment", "Far Road");
    EXPECT_TRUE(ui.isEnabled("OK")) << "the list holds it too";
    ui.tap("Cancel");
}

// Two roads are stored and the second is chosen, so a strip that simply took the first would fail.
// OK also makes the chosen road the project's current one.
TEST_F(LineChooser, AnAlignmentIsChosenFromTheList)
{
    ui.run([] {
        RoadDesign& roads = ProjectModel::instance().document.roads;
        ASSERT_TRUE(roads.AttachToGroup(u"Roads"_s, u"Main Street"_s));
        ASSERT_TRUE(roads.AttachToGroup(u"Roads"_s, u"Mill Lane"_s));
    });
    choose();
    ui.choose("Line", "Alignment");
    EXPECT_FALSE(ui.isEnabled("OK"));
    ui.choose("Alignment", "Mill Lane");
    EXPECT_FALSE(ui.isEnabled("Reverse")) << "an alignment keeps its direction";
    ui.tap("OK");
    ASSERT_TRUE(m_chosen);
    EXPECT_EQ(m_chosen->kind, MapPick::Kind::Alignment);
    EXPECT_EQ(m_chosen->name, "Mill Lane");
    EXPECT_EQ(ProjectModel::instance().GetCurrentAlignment()->name, "Mill Lane");
}
