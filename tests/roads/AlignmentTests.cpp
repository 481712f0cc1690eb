/*
 * Checks road alignments made of lines, spirals, curves and point chains: station and offset to
 * coordinates and back, station equations, editing, and reading and writing as XML. Coordinates
 * are given north first, then east, and a positive offset lies to the right of the direction of
 * travel. Several tests share one spiral road with known values, so a change made by saving,
 * moving or turning shows up as a shifted point. The XML tests feed text to the readers, look at
 * the resulting objects and often write them out again to compare the text.
 */
#include "RoadFixtures.h"
#include "model/landxml/LXDocTY.h"
#include "model/landxml/LandXML.h"
#include "platform/geometry/Cogo.h"
#include "roads/horizontal/ChainTY.h"
#include "ui/units/CSurveyUtility.h"

#include <QTemporaryDir>

#include <numbers>

using std::numbers::pi;
using testing::DoubleEq;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Optional;
using testing::SizeIs;

namespace {

// Expected coordinates are rounded to three decimals, so a tighter tolerance would fail on the
// rounding alone.
constexpr double kMillimetre = 0.001;

// Holds the reference values of the shared road: a 100 line north from station 1000, a 60 spiral,
// an 80 curve of radius 200 and a 60 spiral out. Joints are therefore at 1100, 1160 and 1240, and
// the end is at 1300.
void expectSpiralRoad(const AlignmentTY& road)
{
    EXPECT_THAT(road.getPntAtStationOffset(1160, 0), Optional(IsAt(159.865, 2.995, kMillimetre)));
    EXPECT_THAT(road.getPntAtStationOffset(1240, 0), Optional(IsAt(234.515, 30.245, kMillimetre)));
    EXPECT_THAT(road.getPntAtStationOffset(1300, 0), Optional(IsAt(282.232, 66.520, kMillimetre)));
    EXPECT_NEAR(road.endStation(), 1300, 1e-9);
    // The azimuth is that of the offset to the right, so 90 is taken off to get the road's own
    // direction. Each spiral turns 60 / (2 * 200) = 0.15 radians and the curve 80 / 200 = 0.4,
    // together 0.7 radians or 40°06'25", checked here to half a second.
    EXPECT_NEAR(road.GetOffsetAzimuthAtStation(1300) - 90, ddms2d(40.0625), 0.5 / 3600);
    const Coord3 stake = road.getPntAtStationOffset(1200, 5).value();
    EXPECT_THAT(stake, IsAt(196.843, 17.572, kMillimetre));
    EXPECT_THAT(road.getStationOffsetAtPnt(stake), Optional(IsStationOffset(1200, 5)));
}

TEST(Alignment, SpiralCurveSpiralHoldsItsValuesAcrossSaving)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath(u"road.xml"_s);
    const CSurveyUtility units;
    LXDocTY document;
    *document.roads.AttachToGroup(u"Roads"_s, u"Main"_s) = spiralRoad();
    // Attaching refuses a name that another group already uses, so a lookup by name alone stays
    // unambiguous. Reading a file is more lenient and lets two groups each hold the same name.
    EXPECT_FALSE(document.roads.AttachToGroup(u"Other"_s, u"Main"_s));
    expectSpiralRoad(*document.FindAlignment(u"Main"_s));

    ASSERT_TRUE(succeeded(document.Save(path, LandXmlContent::design())));
    const QByteArray file = runProgram(u"xmllint"_s, {path});
    // The raw text is checked as well as the reload, because a mistake made alike in writing and
    // reading would cancel out on reopening.
    EXPECT_TRUE(file.contains(R"(radiusEnd="200" radiusStart="INF" rot="cw" spiType="clothoid")"));

    LXDocTY reopened;
    ASSERT_TRUE(succeeded(LandXML::Load(path, reopened)));
    // The lookup result is dereferenced next, so the test has to stop here if the alignment did
    // not come back.
    ASSERT_TRUE(reopened.FindAlignment(u"Main"_s));
    expectSpiralRoad(*reopened.FindAlignment(u"Main"_s));
}

TEST(Alignment, StationsAndOffsetsConvertBackAllAlongFarFromTheOrigin)
{
    // At ten million, neighbouring doubles are about 2e-9 apart, so formulas that subtract large
    // coordinates lose digits that they would keep near the origin.
    const AlignmentTY road = spiralRoad({10'000'000, 10'000'000});
    // Steps of 5 are exact in floating point, so the loop lands on the joints 1100, 1160 and 1240
    // and on both ends, which still count as within the road.
    for (double station = 1000; station <= 1300; station += 5) {
        for (const double offset : {-25.0, 0.0, 8.0}) {
            const Coord3 position =
                road.getPntAtStationOffset(station, offset, StationReach::WithinOnly).value();
            EXPECT_THAT(road.getStationOffsetAtPnt(position, StationReach::WithinOnly),
                        Optional(IsStationOffset(station, offset)));
        }
    }
}

TEST(Alignment, OnlyALineAtAnEndTakesPointsBeyondIt)
{
    const AlignmentTY road = spiralRoad();
    // The first element is a line, so it is prolonged backwards: 5 before the start and 1 to the
    // right is N-5 E1.
    EXPECT_THAT(road.getPntAtStationOffset(995, 1), Optional(IsAt(-5, 1)));
    EXPECT_FALSE(road.getPntAtStationOffset(995, 1, StationReach::WithinOnly));
    EXPECT_FALSE(road.getPntAtStationOffset(1301, 1, StationReach::WithinOnly));
    EXPECT_THAT(road.getStationOffsetAtPnt({-5, 1}), Optional(IsStationOffset(995, 1)));
    EXPECT_FALSE(road.getStationOffsetAtPnt({-5, 1}, StationReach::WithinOnly));
    // The road ends in a spiral. A station past it still yields a point, but that point does not
    // convert back to a station, so the two directions differ beyond such an end.
    EXPECT_FALSE(road.getStationOffsetAtPnt(road.getPntAtStationOffset(1310, 0).value()));

    const AlignmentTY empty;
    EXPECT_FALSE(empty.getPntAtStationOffset(0, 0));
    EXPECT_FALSE(empty.getStationOffsetAtPnt({0, 0}));
    // An undefined station or point gives no result, so callers must test the optional before
    // using it.
    EXPECT_FALSE(road.getPntAtStationOffset(kUndefined, 0));
    EXPECT_FALSE(road.getStationOffsetAtPnt({}));
}

TEST(Alignment, NearestFootWinsUnlessTheHintHoldsToAnEarlierOne)
{
    const AlignmentTY hairpin = straightRoad({{0, 0}, {100, 0}, {100, 20}, {0, 20}}, 5000);
    // This point is 5 from the first leg and also 5 from the second, where it would be station
    // 5105. The tie goes to the earlier station.
    EXPECT_THAT(hairpin.getStationOffsetAtPnt({95, 5}), Optional(IsStationOffset(5095, 5)));
    // The first leg is 12 away and the returning leg only 8, so the latter wins: 100 + 20 + 70
    // along gives 5190. That leg runs south, so a point west of it has a positive offset.
    EXPECT_THAT(hairpin.getStationOffsetAtPnt({30, 12}), Optional(IsStationOffset(5190, 8)));
    // With a hint of 5031 the foot at 5030 is kept although the other leg is nearer. This lets a
    // caller moving along one leg avoid jumping to its neighbour.
    EXPECT_THAT(hairpin.getStationOffsetAtPnt({30, 12}, StationReach::Extended, 5031),
                Optional(IsStationOffset(5030, 12)));
}

TEST(Alignment, BearingGivesTheNearestCrossings)
{
    const AlignmentTY zigzag = straightRoad({{0, 0}, {100, 0}, {100, 20}, {0, 20}, {0, 40}, {100, 40}});
    // The row at N50 crosses the road at E0, E20 and E40. From E35 the result holds E40, 5 ahead,
    // and then E20, 15 behind; E0 is farther behind and is left out. The bearing is thus followed
    // both ways.
    EXPECT_THAT(zigzag.IntersectWithBearing({50, 35}, 90), ElementsAre(IsAt(50, 40), IsAt(50, 20)));
    EXPECT_THAT(zigzag.IntersectWithBearing({150, 35}, 90), IsEmpty());
    // The line ends and the spiral begins at N100 E0, and the shared joint is reported once, not
    // once for each element.
    EXPECT_THAT(spiralRoad().IntersectWithBearing({100, -30}, 90), ElementsAre(IsAt(100, 0)));

    // A chain is passed over: north 100 from the origin, then the chain A (N100 E0) to B (N100 E100). Due
    // north through N50 E50 would cross only the chain; due east crosses the line at N50 E0.
    const std::vector points{namedPoint("A", 100, 0), namedPoint("B", 100, 100)};
    AlignmentTY chained = straightRoad({{0, 0}, {100, 0}});
    ChainTY chain;
    chain.pointNames = {u"A"_s, u"B"_s};
    chain.resolvePoints(lookupIn(points));
    chained.geometry.append(chain);
    EXPECT_THAT(chained.IntersectWithBearing({50, 50}, 0), IsEmpty());
    EXPECT_THAT(chained.IntersectWithBearing({50, 50}, 90), ElementsAre(IsAt(50, 0)));
}

// Internal stations run on without a break from 1000 to 1300, while display stations jump at each
// equation. A jump back makes some display stations occur twice, and a jump forward leaves some
// that do not occur.
TEST(StationEquations, OverlapsGiveTwoStationsAndGapsNone)
{
    AlignmentTY road = spiralRoad();
    ASSERT_TRUE(road.staequation.AddStaEquation({.staInternal = 1100, .staAhead = 1050}));
    // Display runs from 1000 to 1100 and then again from 1050, so 1075 is met at internal 1075 and
    // at 1100 + 25 = 1125.
    EXPECT_THAT(road.FindInternalStations(1075), ElementsAre(1075, 1125));
    EXPECT_NEAR(road.InternalToDisplayStation(road.endStation()), 1250, 1e-9);
    // Exactly at an equation the station has two display values, and the side chooses between
    // them.
    EXPECT_EQ(road.InternalToDisplayStation(1100, StationSide::Back), 1100);
    EXPECT_EQ(road.InternalToDisplayStation(1100, StationSide::Ahead), 1050);
    EXPECT_THAT(road.FindInternalStations(900), ElementsAre(900));

    ASSERT_TRUE(road.staequation.AddStaEquation({.staInternal = 1200, .staAhead = 2000}));
    // The back station is derived through the equation before it: 1050 + (1200 - 1100) = 1150.
    EXPECT_EQ(road.staequation.all()[1].staBack, 1150);
    // Display now leaps from 1150 to 2000, so 1500 falls in the gap, while both edges of the gap
    // lead to internal 1200.
    EXPECT_THAT(road.FindInternalStations(1500), IsEmpty());
    EXPECT_THAT(road.FindInternalStations(1150), ElementsAre(1200));
    EXPECT_THAT(road.FindInternalStations(2000), ElementsAre(1200));
    // The last stretch goes on past the road's end: 1200 + (2500 - 2000) = 1700, although the road
    // stops at 1300. Callers must check the range themselves.
    EXPECT_THAT(road.FindInternalStations(2500), ElementsAre(1700));
    // A second equation at the same internal station is refused, and so is one without an ahead
    // station.
    EXPECT_FALSE(road.staequation.AddStaEquation({.staInternal = 1200, .staAhead = 3000}));
    EXPECT_FALSE(road.staequation.AddStaEquation({.staInternal = 1250}));

    std::vector<bool> isEquation;
    for (const StationItem& each : road.BuildStationItems())
        isEquation.push_back(std::holds_alternative<const StaEquation*>(each.item));
    // The items follow the stations: line, equation at 1100, spiral, curve, equation at 1200,
    // spiral. The equation at 1100 comes before the spiral that starts at the same place.
    EXPECT_THAT(isEquation, ElementsAre(false, true, false, false, true, false));
}

TEST(StationEquations, AreReadWithOrWithoutTheirInternalStation)
{
    const AlignmentTY road = AlignmentTY::read(parseXml(
        "<Alignment staStart='0'><CoordGeom><Line><Start>0 0</Start><End>300 0</End></Line></CoordGeom>"
        "<StaEquation staBack='100' staAhead='1000'/><StaEquation staBack='1100' staAhead='500'/>"
        "<StaEquation staBack='550' staAhead='700' staInternal='250'/><StaEquation staAhead='5'/>"
        "</Alignment>"));
    // The fourth equation has only an ahead station, so nothing tells where it applies, and it is
    // dropped.
    ASSERT_THAT(road.staequation.all(), SizeIs(3));
    EXPECT_EQ(road.staequation.all()[0].staInternal, 100);
    // Without an internal station, the place is worked out from the preceding equation: 100 +
    // (1100 - 1000) = 200. Equations must therefore be resolved in order. Writing then states the
    // derived value.
    EXPECT_EQ(road.staequation.all()[1].staInternal, 200);
    EXPECT_EQ(road.staequation.all()[2].staInternal, 250);
    EXPECT_THAT(road.FindInternalStations(550), ElementsAre(250));
    EXPECT_NEAR(road.InternalToDisplayStation(300), 750, 1e-9);
    EXPECT_TRUE(writtenXml(road).contains(u"staAhead='500' staBack='1100' staInternal='200'"_s));
}

TEST(AlignmentEditing, MovingTheStartCarriesTheRoadAndItsEquations)
{
    AlignmentTY road = spiralRoad();
    road.staequation.AddStaEquation({.staInternal = 1100, .staAhead = 1050});
    // A start with an undefined coordinate is refused before anything changes, as the unchanged
    // reference values show.
    EXPECT_FALSE(road.MoveStart(0, {kUndefined, 5}));
    expectSpiralRoad(road);

    ASSERT_TRUE(road.MoveStart(0, {500, 700}));
    EXPECT_THAT(road.getPntAtStationOffset(200, 5), Optional(IsAt(696.843, 717.572, kMillimetre)));
    EXPECT_THAT(road.getPntAtStationOffset(300, 0), Optional(IsAt(782.232, 766.520, kMillimetre)));
    // The equation moves with the road, so its back station drops by 1000 to 100, but its ahead
    // station remains 1050.
    EXPECT_EQ(road.staequation.all()[0].staBack, 100);
    EXPECT_EQ(road.InternalToDisplayStation(100), 1050);
    EXPECT_NEAR(road.geometry.GetElementAt(3)->staStart, 240, 1e-9);
}

TEST(AlignmentEditing, ForcedTangencyUndoesAKinkButKeepsCornersBetweenLines)
{
    AlignmentTY road = spiralRoad();
    // Element 2 is the curve at 1160. Turning it and what follows by -3 degrees leaves a kink
    // there and moves the end by about 7.
    ASSERT_TRUE(road.RotateElementsFrom(2, -3));
    EXPECT_THAT(road.MakeTangential(false), IsEmpty());
    EXPECT_THAT(road.getPntAtStationOffset(1300, 0), testing::Not(Optional(IsAt(282.232, 66.520, 1))));

    const auto turned = road.MakeTangential(true);
    // Only the curve is listed, although the spiral after it is carried along too. The angle of 3
    // is the correction applied, opposite to the kink.
    ASSERT_THAT(turned, SizeIs(1));
    EXPECT_EQ(turned[0].kind, GeometryKind::Curve);
    EXPECT_NEAR(turned[0].station, 1160, 1e-9);
    EXPECT_NEAR(turned[0].angle, 3, 1e-9);
    expectSpiralRoad(road);

    // A corner between two lines is legitimate in a road, so even the forced call leaves it alone.
    EXPECT_THAT(straightRoad({{0, 0}, {10, 0}, {10, 10}}).MakeTangential(true), IsEmpty());
}

TEST(Geometry, FigureBecomesElementsWithoutGaps)
{
    using enum FigureSegmentType;
    // In a counter-clockwise arc the marked node is the centre and the next node is the end: from
    // N0 E0 around N0 E-10 to N10 E-10. Spline nodes are joined by straight lines.
    const FigureNodes figure{{{0, 0}},
                             {{0, -10}, ArcCounterClockwise}, // a left-hand quarter
                             {{10, -10}},
                             {{20, -20}, ArcThroughPoint}, // half a circle through that point
                             {{10, -30}},
                             {{10, -34}, Spline},
                             {{13, -38}, Spline},
                             {{14, -38}, ArcThroughPoint}, // in line with its neighbours
                             {{15, -38}}};
    AlignmentTY road;
    road.geometry.LoadFromFigure(figure);
    // The parts are a quarter and a half circle of radius 10, a line of 4, a line of 5 (3 north, 4
    // west) and a straight 2, since three points in line define no circle.
    EXPECT_NEAR(road.getCoordGeomLength(), 5 * pi + 10 * pi + 4 + 5 + 2, 1e-9);
    EXPECT_THAT(road.getPntAtStationOffset(10 * pi, 0), Optional(IsAt(20, -20)));
    EXPECT_THAT(road.getPntAtStationOffset(road.endStation(), 0), Optional(IsAt(15, -38)));

    const FigureNodes back = road.geometry.toFigure();
    ASSERT_THAT(back, SizeIs(9));
    EXPECT_EQ(back[1], figure[1]);
    // The half circle went in with a point on the arc but comes back with its centre, N10 E-20.
    EXPECT_THAT(back[3].point, IsAt(10, -20));
}

TEST(Chain, FollowsItsPointsAndPassesOverMissingOnes)
{
    std::vector points{namedPoint("A", 0, 0), namedPoint("B", 10, 10, PointGeometry::Curve),
                       namedPoint("C", 0, 20, PointGeometry::Curve), namedPoint("D", -30, 20)};
    // Any run of spaces, tabs or line breaks separates names. X has no point, so the chain runs
    // straight on from A to B.
    ChainTY chain = ChainTY::read(parseXml("<Chain>\n A  X\tB\r\nC D </Chain>"));
    chain.resolvePoints(lookupIn(points));
    EXPECT_FALSE(chain.AllPointsExist());
    // A, B and C lie on a half circle of radius 10 around N0 E10, which gives 10 pi, and the
    // straight to D adds 30.
    EXPECT_NEAR(chain.getLength(), 10 * pi + 30, 1e-9);
    EXPECT_THAT(chain.getPntAtDistanceOffset(5 * pi, 1), Optional(IsAt(9, 10)));
    EXPECT_THAT(chain.getDistanceOffsetAtPnt({-4, 22}), Optional(IsStationOffset(10 * pi + 4, -2)));
    // The chain is about 61.4 long and, unlike a road ending in a line, is not prolonged past its
    // ends.
    EXPECT_FALSE(chain.getPntAtDistanceOffset(100, 0));

    points[3].north = -40;
    // The length follows the moved point without resolving again, so the chain refers to the
    // points themselves. They have to outlive it and stay in place.
    EXPECT_NEAR(chain.getLength(), 10 * pi + 40, 1e-9);
    // Writing puts single spaces between the names and keeps the missing X, so the reference can
    // still be resolved later.
    EXPECT_EQ(writtenXml(chain), u"<Chain>A X B C D</Chain>"_s);
}

TEST(Chain, LongTextIsKeptWhole)
{
    const QByteArray xml = "<Chain>" + QByteArray("P1234 ").repeated(5000) + "last</Chain>";
    // About 30,000 characters of names must come back with none cut, joined or lost.
    EXPECT_EQ(writtenXml(ChainTY::read(parseXml(xml))), QString::fromLatin1(xml));
}

// A template that another program wrote without a name is listed by its model's name, or else as a numbered
// template, so that two of them stay apart and are written back under those names.
TEST(RoadXml, TemplatesWithoutANameTakeTheirModelsNameOrANumberedOne)
{
    const RoadDesign design = readDesign(R"(<LandXML>
        <GradeModel><GradeSurface alignmentRef='A'/><GradeSurface alignmentRef='A'/></GradeModel>
        <GradeModel name='M'><GradeSurface alignmentRef='A'/></GradeModel></LandXML>)");
    ASSERT_EQ(design.gradeModels.size(), 2U);
    const auto names = [](const GradeModelTY& model) {
        QStringList found;
        for (const auto& [name, surface] : model.surfaces)
            found << surface.name;
        return found;
    };
    EXPECT_EQ(names(design.gradeModels.front()), (QStringList{u"Template 1"_s, u"Template 2"_s}));
    EXPECT_EQ(names(design.gradeModels.back()), QStringList{u"M"_s});
    EXPECT_TRUE(compactXml(savedDesign(design)).contains("name='Template 2'"));
}

// Tag and attribute names match here whatever their case, and elements are placed by their
// coordinates. Point references can only be filled in once the points are known, hence the
// separate resolving step.
TEST(RoadXml, ForeignFileIsReadFromItsCoordinatesAndReferences)
{
    // Directions in radians from east, rounded coordinates, a curve without a centre, points listed last.
    RoadDesign design = readDesign(R"(<LandXML><alignments><alignment NAME='Main' staStart='1000'><CoordGeom>
        <Line dir='1.5708'><Start pntRef='1'/><End pntRef='2'/></Line>
        <Spiral length='60' radiusStart='0' radiusEnd='200' rot='cw' spiType='bloss' dirStart='1.5708'>
          <Start>100 0</Start><PI>140.047 0</PI><End>159.865 2.995</End></Spiral>
        <Curve rot='cw' radius='200'><Start>159.865 2.995</Start><End>234.515 30.245</End></Curve>
        <Line><Start pntRef='lost'/><End>1 1</End></Line>
        </CoordGeom></alignment></alignments></LandXML>)");
    const std::vector points{namedPoint("1", 0, 0), namedPoint("2", 100, 0)};
    design.resolvePoints(lookupIn(points));

    const AlignmentTY& road = *design.FindAlignment(u"Main"_s);
    // The line whose start point is unknown adds no length: 100 + 60 + 80 puts the end at 1240.
    EXPECT_NEAR(road.endStation(), 1240, kMillimetre);
    EXPECT_THAT(road.getPntAtStationOffset(1200, 5), Optional(IsAt(196.843, 17.572, 2 * kMillimetre)));
    // Rounded coordinates can leave a slight bend at a joint. On its outer side the perpendiculars
    // spread apart, so a point just past the joint could miss both elements; it must still get a
    // station.
    for (const double joint : {1100.0, 1160.0})
        EXPECT_TRUE(road.getStationOffsetAtPnt(road.getPntAtStationOffset(joint + 1e-5, -20).value()));

    const QString saved = writtenXml(road);
    // What could not be resolved or was only carried along is written back, so saving does not
    // lose another program's data.
    for (const QString& kept :
         {u"spiType='bloss'"_s, u"<Start pntRef='1'>0 0</Start>"_s, u"<Start pntRef='lost'>"_s})
        EXPECT_TRUE(saved.contains(kept)) << kept.toStdString();
}

TEST(RoadXml, LongCurveWithoutACentreKeepsItsLength)
{
    const CurveTY curve = CurveTY::read(
        parseXml("<Curve rot='ccw' radius='10' length='47.124'><Start>10 0</Start><End>0 10</End></Curve>"));
    // Two circles of radius 10 pass through both ends, centred at N0 E0 and N10 E10.
    // Counter-clockwise they give 15 pi and 5 pi, and the stated length of 47.124 picks the first.
    EXPECT_THAT(curve.shape().value().centre(), IsAt(0, 0));
    // The length is computed from the shape, so it is the exact 15 pi and not the rounded figure
    // from the file.
    EXPECT_THAT(curve.getLength(), DoubleEq(15 * pi));
}

TEST(RoadXml, OneNameInAGroupIsOneAlignment)
{
    const RoadDesign design = readDesign(
        "<LandXML><Alignments name='G'><Alignment name='CL' staStart='5'><CoordGeom><Line><Start>0 0</Start>"
        "<End>10 0</End></Line></CoordGeom></Alignment><Alignment name='CL' desc='again'><CoordGeom>"
        "</CoordGeom></Alignment></Alignments><Alignments name='H'><Alignment name='CL'></Alignment>"
        "</Alignments></LandXML>");
    ASSERT_EQ(design.alignmentGroups.at(u"G"_s).alignments.size(), 1u);
    const AlignmentTY& line = design.alignmentGroups.at(u"G"_s).alignments.at(u"CL"_s);
    // The repeated name updates the first alignment: the later description replaces the earlier
    // one, while the start station and geometry, which the repeat does not give, stay.
    EXPECT_EQ(line.desc, "again");
    EXPECT_EQ(line.staStart, 5);
    EXPECT_DOUBLE_EQ(line.getCoordGeomLength(), 10);
    EXPECT_EQ(design.alignmentGroups.at(u"H"_s).alignments.size(), 1u) << "each group has its own names";
}

TEST(RoadXml, EveryElementHasItsOwnAttributeOrderAndNothingIsDropped)
{
    const QByteArray written =
        "<LandXML><Alignments desc='d' name='G' state='existing'>"
        "<Alignment name='A' length='10' staStart='5' desc='d' oID='o' state='proposed'><Start>0 0</Start>"
        "<CoordGeom><Line length='10'><Start>0 0</Start><End>10 0</End></Line></CoordGeom>"
        "<StaEquation staAhead='20' staBack='8' staInternal='8' desc='e'></StaEquation>"
        "<Profile desc='d' name='P' staStart='5' state='existing'>"
        "<ProfSurf name='S'><PntList2D>5 1 15 2</PntList2D></ProfSurf><ProfAlign name='V'><PVI>5 1</PVI>"
        "<UnsymParaCurve lengthIn='1' lengthOut='2'>9 3</UnsymParaCurve><PVI>15 2</PVI></ProfAlign>"
        "<Feature code='f'><Property label='l' value='v'></Property></Feature></Profile>"
        "<CrossSects desc='d' name='X' curveCorrection='false' swellFactor='1.1'>"
        "<CrossSect sta='6' areaCut='2' desc='d' name='n' volumeFill='3'><CrossSectSurf name='S'>"
        "<PntList2D>-1 1 1 1</PntList2D></CrossSectSurf></CrossSect></CrossSects>"
        "<Superelevation "
        "staStart='6'><FullSuperelev>4</FullSuperelev></Superelevation><Feature></Feature></Alignment>"
        "<Alignment name='A' length='0'><CoordGeom></CoordGeom></Alignment></Alignments>"
        "<Roadways><Roadway name='R' alignmentRefs='A'></Roadway></Roadways>"
        "<GradeModel desc='d' name='M'><GradeSurface alignmentRef='A' stationAlignmentRef='A' "
        "surfaceType='subgrade' "
        "name='T' desc='d'><Zones side='left'><Zone name='Z' priority='1000' staStart='5' startWidth='3'>"
        "<ZoneWidth staStart='6' staEnd='7' startWidth='3' endWidth='4'></ZoneWidth>"
        "<ZoneSlope staStart='6' startVertValue='0.1' startVertType='vertical distance'></ZoneSlope>"
        "<ZoneCutFill staEnd='9' cutSlope='2' "
        "fillSlope='3'></ZoneCutFill></Zone></Zones></GradeSurface></GradeModel>"
        "</LandXML>";
    // A second alignment of one name in a group is the same alignment: its geometry follows the first's.
    QByteArray merged = written;
    // The expected text is made from the input, so what is not part of the merge must return
    // unchanged, down to attribute order, empty elements and the unfinished-looking features. The
    // repeat's zero length does not replace the first's 10.
    merged.replace("<Alignment name='A' length='0'><CoordGeom></CoordGeom></Alignment>", "");
    merged.replace("</Line></CoordGeom>", "</Line></CoordGeom><CoordGeom></CoordGeom>");
    EXPECT_EQ(compactXml(savedDesign(readDesign(written))),
              "<?xml version='1.0' encoding='UTF-8'?>" + merged);
}

} // namespace
