/*
 * Draws a curved road into a map scene and checks what can be picked, which labels and markers
 * appear, and what is left after a redraw. The fixture owns the design and draws it once before
 * each test; tests then change the road through a reference, draw again and read the scene's
 * segments back. Editor and command tests drive the screens through a driver and look at the
 * resulting scene or dialog.
 */
#include "RoadFixtures.h"
#include "roads/RoadCommands.h"
#include "roads/drawing/RoadMap.h"
#include "roads/editors/CAlignEditor.h"
#include "services/MapObject.h"
#include "services/ProgramSettings.h"
#include "support/ui/ScreenDriver.h"
#include "ui/controls/CGridCtrl.h"
#include "view/MapFixture.h"

using testing::IsEmpty;
using testing::SizeIs;

namespace {

struct RoadMap : MapTest {
    RoadMap()
    {
        // Assigns through the reference, so the road inside the design itself is replaced.
        road = spiralRoad({5'400'000, 600'000});
        // From internal station 1130 on, shown stations are 50 lower: 1150 reads 1+100.
        road.staequation.AddStaEquation({.staInternal = 1130, .staAhead = 1080});
        drawAlignments(collection, design);
    }

    QStringList textsBelow(const SceneSegment& segment)
    {
        QStringList texts;
        // A segment's own texts come before those of its children, and the label test relies on
        // this order.
        for (const SceneKey key : segment.items()) {
            if (model.scene().typeOf(key) == SceneType::Text)
                texts.append(model.scene().textOf(key).trimmed());
        }
        for (const SceneSegment& child : segment.children())
            texts += textsBelow(child);
        return texts;
    }

    RoadDesign design;
    // Refers into the design above, which must therefore be declared, and so constructed, first.
    AlignmentTY& road = *design.AttachToGroup({}, u"Main"_s);
    SceneSegment collection = drawing.child(u"alignments"_s);
};

TEST_F(RoadMap, TapOnASpiralNamesItsAlignment)
{
    view.setPickMode(PickMode::Alignments);
    view.ZoomExtents();
    // Station 1270 is the middle of the last spiral, 1240 to 1300. The view is zoomed beforehand
    // because the pixel depends on its projection.
    const QPointF pixel = pixelOf(road.getPntAtStationOffset(1270, 0).value());
    const auto hits = view.selection().hitsAt(view.projection(), pixel);
    EXPECT_EQ(view.selection().FindObjectForKey(hits.at(0)).name, u"Main"_s);
}

TEST_F(RoadMap, RedrawingReplacesTheOldDrawingAndKeepsItHidden)
{
    const SceneSegment group = roadSegment(collection, {});
    roadSegment(group, u"Main"_s).setHidden(true);
    // Three of the four elements remain, and each is drawn as one item.
    road.geometry.remove(3);
    drawAlignments(collection, design);
    EXPECT_THAT(roadSegment(group, u"Main"_s).items(), SizeIs(3));
    EXPECT_TRUE(roadSegment(group, u"Main"_s).isHidden());

    design.alignmentGroups.begin()->second.alignments.clear();
    drawAlignments(collection, design);
    EXPECT_THAT(group.children(), IsEmpty());
}

TEST_F(RoadMap, OnlyTheCurrentAlignmentCarriesLabels)
{
    ProgramSettings::instance().alignmentLabels = {.interval = 50};
    // Drawing twice must give one set of labels, not two.
    DrawInView(&road);
    DrawInView(&road);
    // 1+100 appears twice: once at internal station 1100, before the equation, and once at 1150,
    // after it.
    EXPECT_THAT(textsBelow(model.workArea()),
                testing::ElementsAre("1+000.000", "Back 1+130.000 Ahead 1+080.000", "1+050.000", "1+100.000",
                                     "1+100.000", "1+150.000", "1+200.000"));
    DrawInView(nullptr);
    EXPECT_THAT(textsBelow(model.workArea()), IsEmpty());
}

TEST_F(RoadMap, AlignmentEditorMarksTheSelectedStationEquation)
{
    // The equation at 1130 lies 30 along the first spiral (60 long to radius 200), which starts due north
    // at N 100 of the road: x = 30 - 30^5 / (40 R^2 L^2) = 29.996, y = 30^3 / (6 R L) = 0.375 to the side.
    ScreenDriver ui;
    CAlignEditor editor(road);
    ui.open(editor);
    // Reads the scene anew on each call, so it shows the state after the latest row selection.
    const auto markers = [&] {
        std::vector<ScenePoint> found;
        for (const SceneKey key : model.workArea().child(u"alignment"_s).child(u"selected"_s).items()) {
            if (model.scene().typeOf(key) == SceneType::Marker)
                found.push_back(model.scene().pointsOf(key).at(0));
        }
        return found;
    };
    // Stays at -1 if the grid has no such row, which the assertion below catches before the row is
    // selected.
    int equationRow = -1;
    for (int row = 0; row < ui.grid().GetRowCount(); ++row) {
        if (ui.grid().GetItemText(row, 0) == u"Station Equation"_s)
            equationRow = row;
    }
    ASSERT_GE(equationRow, 0);
    ui.grid().setSelectedRow(equationRow);
    ASSERT_THAT(markers(), SizeIs(1));
    // North is the scene's y: 5,400,000 + 100 + 29.996.
    EXPECT_NEAR(markers()[0].y, 5'400'129.996, 0.001);
    EXPECT_NEAR(std::abs(markers()[0].x - 600'000), 0.375, 0.001);
    ui.grid().setSelectedRow(0);
    EXPECT_THAT(markers(), IsEmpty()) << "an element is drawn, not marked";
    ui.tap(u"Cancel"_s);
}

TEST_F(RoadMap, ForcedTangencyIsReportedOnce)
{
    ProgramSettings::instance().staking.forceTangential = true;
    // Turning the road from the first spiral on breaks its tangency with the line at station 1100,
    // the place named in the report.
    road.RotateElementsFrom(1, 2);
    ScreenDriver ui;
    ui.run([&] { CheckElements(road); });
    ui.answer(u"Spiral at 1+100.000"_s);
    ui.run([&] { CheckElements(road); });
    // An empty title means that the second check opened no dialog.
    EXPECT_EQ(ui.title(), QString());
}

} // namespace
