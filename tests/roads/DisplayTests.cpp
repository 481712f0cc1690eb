/*
 * Checks what a road shows its user: station text read and written through station equations, the
 * element check report, station labels, and drawings in plan, from the side and in section. Most
 * tests build a road or design from the shared fixtures, change one thing and compare exact texts
 * or scene points. The drawing tests draw into a scene segment and read the items back from it.
 * The last test puts extreme numbers into a LandXML text one at a time, then queries, draws and
 * alters the road that was read.
 */
#include "RoadFixtures.h"
#include "platform/scene/Scene.h"
#include "roads/RoadTexts.h"
#include "roads/drawing/PlanDrawing.h"
#include "roads/drawing/SectionDrawing.h"
#include "roads/drawing/StationLabels.h"
#include "services/ProgramSettings.h"
#include "ui/units/CSurveyUtility.h"

#include <numeric>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

// GoogleTest builds a new fixture for each test, so a test starts with a scene that holds none of
// another test's drawings.
class RoadDisplay : public testing::Test {
protected:
    // Returns one list of points per item of the wanted type, in the order of the segment's items.
    // Other types are skipped, so an index counts within one type: lines[2] is the third polyline,
    // even if an arc was drawn before it.
    std::vector<std::vector<ScenePoint>> itemsOf(const SceneSegment& segment, SceneType type) const
    {
        std::vector<std::vector<ScenePoint>> found;
        for (const SceneKey key : segment.items()) {
            if (scene.typeOf(key) == type)
                found.push_back(scene.pointsOf(key));
        }
        return found;
    }

    static QStringList labelTexts(const AlignmentTY& road, const AlignmentLabels& settings)
    {
        QStringList texts;
        for (const StationLabel& label : stationLabels(road, settings))
            texts.append(label.text);
        return texts;
    }

    CSurveyUtility utility;
    Scene scene;
};

// Compares by distance in space, so expected values rounded to three decimals still match: half a
// thousandth off on all three axes is about 0.0009. The conversions to double let a test mix whole
// numbers and decimals, which the braces would otherwise refuse as narrowing.
MATCHER_P3(IsScenePoint, x, y, z, "")
{
    *result_listener << arg.x << ", " << arg.y << ", " << arg.z;
    return (arg - ScenePoint{double(x), double(y), double(z)}).length() < 0.001;
}

TEST_F(RoadDisplay, TypedStationGoesThroughTheEquations)
{
    AlignmentTY road = spiralRoad();
    road.staequation.AddStaEquation({.staInternal = 1100, .staAhead = 1050});
    road.staequation.AddStaEquation({.staInternal = 1250, .staAhead = 2000});
    // From internal 1100 on, the display is 50 less, so 1075 is read both at internal 1075 and at
    // 1125. This chooser checks that both are offered and takes the second.
    const auto second = [](double, std::span<const double> offered) {
        EXPECT_THAT(std::vector(offered.begin(), offered.end()), ElementsAre(1075, 1125));
        return std::optional(offered[1]);
    };
    const auto typed = [&](const QString& text) {
        const Result<double> station = DisplayTextToInternalStation(road, text, second);
        return station ? *station : kUndefined;
    };
    EXPECT_EQ(typed(u"1075"_s), 1125);
    // 1150.5 lies past the first equation: 1100 + (1150.5 - 1050) = 1200.5.
    EXPECT_EQ(typed(u"1+150.5"_s), 1200.5);
    EXPECT_EQ(typed(u"kerb"_s), kUndefined);
    EXPECT_EQ(typed({}), kUndefined);
    // Without a chooser, a station with two places is an error instead of a silent pick.
    EXPECT_EQ(DisplayTextToInternalStation(road, u"1075"_s).message(),
              u"Unclear location for station \"1075\""_s);
    // The display reaches 1200 at internal 1250 and goes on from 2000, so 1500 falls in the gap.
    EXPECT_TRUE(DisplayTextToInternalStation(road, u"1500"_s).message().contains(u"does not exist"));
}

TEST_F(RoadDisplay, HeadsUpTextShowsDisplayStations)
{
    AlignmentTY road = spiralRoad();
    road.staequation.AddStaEquation({.staInternal = 1100, .staAhead = 1050});
    // The road ends at internal 1300, which the equation shows as 1250. The length stays the true
    // 300, not the difference of the two stations shown.
    EXPECT_EQ(getHUDInfo(road, *road.geometry.GetElementAt(0)),
              u"Alignment: Main\nStation 1+000.000 to 1+250.000\nLength: 300.000m\nLine, 100.000m long"_s);
}

TEST_F(RoadDisplay, ReportNamesTurnedElementsAndForeignSpirals)
{
    AlignmentTY road = spiralRoad();
    EXPECT_EQ(elementCheckReport(road, road.MakeTangential(true)), QString());

    static_cast<SpiralTY*>(road.geometry.GetElementAt(1))->spiType = u"bloss"_s;
    // Breaks the joint between spiral and curve, at 1000 + 100 + 60 = 1160. Making the road
    // tangential turns the curve back by 3 degrees, and the report names that station and angle.
    road.RotateElementsFrom(2, -3);
    const QString report = elementCheckReport(road, road.MakeTangential(true));
    EXPECT_TRUE(report.contains(u"Curve at 1+160.000 [3°00'00\"]")) << report.toStdString();
    EXPECT_TRUE(report.contains(u"type bloss. They are computed as clothoids"));
}

TEST_F(RoadDisplay, IntervalLabelsStartAtTheNextRoundStation)
{
    const struct {
        double start;
        unsigned interval;
        double first;
    } cases[] = {{100, 20, 120}, {105, 20, 120}, {119.5, 20, 140}, {-15, 10, 0}};
    // Label 0 is the start itself, so label 1 is the first round one. A round station too near the
    // start is passed over: from 119.5 the label at 120 gives way to 140, and from -15 the one at
    // -10 gives way to 0.
    for (const auto& [start, interval, first] : cases)
        EXPECT_EQ(
            stationLabels(straightRoad({{0, 0}, {100, 0}}, start), {.interval = interval}).at(1).station,
            first);
}

TEST_F(RoadDisplay, LabelsFollowTheSettings)
{
    AlignmentTY road = straightRoad({{0, 0}, {60, 0}, {100, 0}});
    road.staequation.AddStaEquation({.staInternal = 70, .staAhead = 220});
    // Round stations are counted in display values: past the equation the next multiple of 25 is
    // 225, at internal 75, where internal counting would show 0+225.000 as well but for another
    // reason at other intervals.
    EXPECT_THAT(labelTexts(road, {.interval = 25}), ElementsAre("0+000.000", "Back 0+070.000 Ahead 0+220.000",
                                                                "0+025.000", "0+050.000", "0+225.000"));
    EXPECT_THAT(labelTexts(road, {.atElementEnds = true}),
                testing::UnorderedElementsAre("0+000.000", "0+060.000", "Back 0+070.000 Ahead 0+220.000",
                                              "0+250.000"));
    EXPECT_THAT(labelTexts(road, {}), IsEmpty());
    // The cast wraps to 4294967286, an interval far longer than the road, and not even the start
    // is labelled then.
    EXPECT_THAT(labelTexts(road, {.interval = static_cast<unsigned>(-10)}), IsEmpty());
    // The text runs along the azimuth: across this road, which runs north, is east; upright is north.
    for (const auto& [angle, azimuth] : {std::pair{0U, 90.0}, {1U, 0.0}, {2U, 90.0}, {3U, 45.0}})
        EXPECT_EQ(stationLabels(road, {.interval = 25, .angle = angle}).at(0).azimuth, azimuth) << angle;
}

TEST_F(RoadDisplay, ElementsAreDrawnFlatAndEverySpiralIsDrawn)
{
    AlignmentTY road = spiralRoad();
    SpiralTY betweenRadii;
    ASSERT_TRUE(betweenRadii.CalcSpiral({0, 0}, 0, {.length = 50, .radiusStart = 300, .radiusEnd = 100}));
    road.geometry.append(betweenRadii);
    road.geometry.append(LineTY({5, 5}, {5, 5}));

    DrawElements(scene.root(), road.geometry, {.height = 7, .curveSteps = 6});
    const auto lines = itemsOf(scene.root(), SceneType::Polyline);
    // Six steps give seven points for each of the three spirals, including the one between two
    // finite radii. The arc is an item of another type, and the line from a point to itself adds
    // no polyline.
    ASSERT_THAT(lines, ElementsAre(SizeIs(2), SizeIs(7), SizeIs(7), SizeIs(7)));
    EXPECT_THAT(lines[2].back(), IsScenePoint(66.520, 282.232, 7));
    EXPECT_THAT(itemsOf(scene.root(), SceneType::Arc).at(0).back(), IsScenePoint(30.245, 234.515, 7));

    const SceneSegment coarse = scene.root().child();
    // Zero steps still draw the spiral, as a single straight piece between two points.
    DrawElement(coarse, betweenRadii, {.curveSteps = 0});
    EXPECT_THAT(itemsOf(coarse, SceneType::Polyline), ElementsAre(SizeIs(2)));
}

TEST_F(RoadDisplay, ProfileIsDrawnInPlanAndFromTheSide)
{
    RoadDesign design = templateDesign();
    const AlignmentTY& road = *design.FindAlignment(u"Main"_s);
    const SceneSegment plan = scene.root().child();
    DrawProfileInPlan(plan, road, *road.CurrentProfAlign(), {.curveSteps = 4});
    // In plan a point is east, north, elevation. From the side it is station, elevation times the
    // given factor, and 0, so 105.375 becomes 1053.75 below.
    EXPECT_THAT(itemsOf(plan, SceneType::Polyline).at(1).at(2), IsScenePoint(0, 200, 105.375));
    EXPECT_THAT(itemsOf(plan, SceneType::Marker), SizeIs(4));

    const SceneSegment side = scene.root().child();
    DrawProfile(side, *road.CurrentProfAlign(), 10);
    EXPECT_THAT(itemsOf(side, SceneType::Polyline).at(1).at(24), IsScenePoint(200, 1053.75, 0));
    EXPECT_THAT(itemsOf(side.findChild(u"axis"_s), SceneType::Polyline).at(1).back(),
                IsScenePoint(0, 1060, 0));
}

TEST_F(RoadDisplay, TemplateFacesStopAtTheZonesEnd)
{
    RoadDesign design = templateDesign();
    GradeSurfaceTY& surface = standardTemplate(design);
    // This is the left shoulder, which is stored before the lane although it lies outside it. Its
    // last face is therefore cut short, from 10 to 12 in the expected points.
    surface.zoneSets[0].zones[0].staEnd = 12;
    const SceneSegment plan = scene.root().child();
    DrawZones(plan, *design.FindAlignment(u"Main"_s), surface, {}, {});
    ASSERT_THAT(plan.children(), SizeIs(4));
    const auto leftShoulder = itemsOf(plan.children()[1], SceneType::Polygon);
    ASSERT_THAT(leftShoulder, SizeIs(3));
    // The centre line is at 100.30 at station 10. The lane falls 3.5 x 0.02 = 0.07 to 100.23 and
    // the shoulder 1.5 x 0.04 = 0.06 more to 100.17.
    EXPECT_THAT(leftShoulder[2], ElementsAre(IsScenePoint(-3.5, 10, 100.23), IsScenePoint(-5, 10, 100.17),
                                             IsScenePoint(-5, 12, 100.23), IsScenePoint(-3.5, 12, 100.29)));

    const SceneSegment section = scene.root().child();
    // Station 50 is past the shoulder's end, yet the values at the start still include it, out to
    // -5. Asked for the values at the station, the extents below stop at the lane's -3.5.
    DrawSectionProfiles(section, surface, 50, ZoneValues::AtStart, 10);
    EXPECT_THAT(itemsOf(section, SceneType::Polyline).at(0),
                ElementsAre(IsScenePoint(0, 0, 0), IsScenePoint(-3.5, -0.7, 0), IsScenePoint(-5, -1.3, 0)));
    EXPECT_EQ(surface.ComputeSectionExtents(50, ZoneValues::AtStation).minOffset, -3.5);
}

/// Asks a road everything, and adds up the answers so that a single NaN shows.
double sumOfAnswers(RoadDesign& design, const SceneSegment& segment)
{
    AlignmentTY& road = *design.allAlignments().at(0);
    road.SelectFirstProfAlign();
    std::vector<double> answers{road.endStation(), road.GetOffsetAzimuthAtStation(130)};
    // The stations lie before the start, on the line, in the spiral, in the curve and past the end
    // of the unchanged file's road. A query may refuse one: value_or then puts in zeros, which
    // count as a good answer.
    for (const double station : {-10.0, 50.0, 130.0, 200.0, 270.0}) {
        const Coord3 point = road.getPntAtStationOffset(station, 2).value_or(Coord3{});
        const StationOffset foot = road.getStationOffsetAtPnt({station, 9}).value_or(StationOffset{});
        answers.insert(answers.end(), {point.north, point.east, point.elev, foot.station, foot.offset,
                                       road.getElevAtDistance(station).value_or(0)});
        if (const auto section = design.BuildCrossSection(standardTemplate(design), station, false)) {
            for (const SectionVertex& vertex : section->surfaces[0].lines[0])
                answers.insert(answers.end(), {vertex.position, vertex.elevation});
        }
    }
    for (const ProfileKeyPoint& point : road.CurrentProfAlign()->keyPoints())
        answers.insert(answers.end(), {point.station, point.elevation});
    answers.push_back(double(road.IntersectWithBearing({130, 50}, 90).size()));
    DrawElements(segment, road.geometry, {.curveSteps = 2});
    DrawProfileInPlan(segment, road, *road.CurrentProfAlign(), {.curveSteps = 1});
    // These calls change the road, so they come after the queries and drawings, and the end
    // station is asked for again.
    road.MakeTangential(true);
    road.MoveStart(5, {1, 1});
    answers.push_back(road.endStation());
    // A finite answer times 0 adds 0, while NaN or infinity times 0 gives NaN, which stays in the
    // sum and equals nothing. Adding the plain answers could overflow on large but finite values.
    return std::accumulate(answers.begin(), answers.end(), 0.0,
                           [](double sum, double each) { return sum + each * 0; });
}

TEST_F(RoadDisplay, AbsurdNumberAnywhereInAFileGivesNoNaN)
{
    const QString file = uR"(<LandXML><Alignments><Alignment name='Main' staStart='0'><CoordGeom>
        <Line><Start>0 0 1</Start><End>100 0 2</End></Line>
        <Spiral length='60' radiusEnd='200' rot='cw'><Start>100 0</Start><End>159.865 2.995</End></Spiral>
        <Curve rot='cw'><Start>159.865 2.995</Start><Center>129.978 200.749</Center><End>234.515 30.245</End></Curve>
        </CoordGeom><StaEquation staInternal='50' staAhead='70'/><Profile><ProfAlign><PVI>0 100</PVI>
        <CircCurve radius='900'>50 102</CircCurve><UnsymParaCurve lengthIn='20' lengthOut='30'>190 99</UnsymParaCurve>
        <PVI>260 101</PVI></ProfAlign></Profile></Alignment></Alignments>
        <GradeModel><GradeSurface name='Standard' alignmentRef='Main'><Zones side='left'>
        <Zone staStart='0' staEnd='240' startWidth='3' startVertValue='2'/></Zones></GradeSurface></GradeModel>
        </LandXML>)"_s;
    // Each number is replaced on its own in a fresh copy, because the match positions hold for the
    // unchanged text only. Among the replacements, 1e300 is finite but overflows to infinity when
    // squared.
    for (const QRegularExpressionMatch& number : QRegularExpression(u"[0-9.]+"_s).globalMatch(file)) {
        for (const QString& absurd : {u"0"_s, u"-99999999"_s, u"1e300"_s, u"INF"_s}) {
            const QString changed =
                QString(file).replace(number.capturedStart(), number.capturedLength(), absurd);
            RoadDesign design = readDesign(changed.toUtf8());
            EXPECT_EQ(sumOfAnswers(design, scene.root()), 0)
                << absurd.toStdString() << " in " << file.mid(number.capturedStart() - 20, 40).toStdString();
        }
    }
}

} // namespace
