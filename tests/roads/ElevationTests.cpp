/*
 * Checks elevations along a road and across it: vertical profiles read from small XML fragments,
 * cross sections built from a template on a profile, and the zones and stored sections behind
 * them. Profile tests parse their elements through one helper and query the result directly.
 * Template tests start from a fresh design, change it in place through references and build the
 * section again, so each result shows the change just made. Expected values are worked by hand
 * from grades, curve lengths and widths.
 */
#include "RoadFixtures.h"

using testing::AllOf;
using testing::Contains;
using testing::DoubleNear;
using testing::ElementsAre;
using testing::Optional;
using testing::SizeIs;

namespace {

// Fails on an empty result as well as on a wrong value, so callers need no separate check that an
// elevation exists.
auto IsElevation(double expected, double tolerance = 1e-9)
{
    return Optional(DoubleNear(expected, tolerance));
}

MATCHER_P3(IsKeyPoint, station, elevation, isHigh, "")
{
    *result_listener << arg.station << " / " << arg.elevation << " / " << arg.isHigh;
    // The tolerances fit expected values rounded to three decimals, such as 209.997; the high or
    // low flag must match exactly.
    return std::abs(arg.station - station) < 0.001 && std::abs(arg.elevation - elevation) < 0.0005 &&
           arg.isHigh == isHigh;
}

MATCHER_P2(IsVertex, offset, elevation, "")
{
    *result_listener << arg.position << " / " << arg.elevation;
    return std::abs(arg.position - offset) < 1e-9 && std::abs(arg.elevation - elevation) < 1e-9;
}

ProfAlignTY profileOf(const QByteArray& elements)
{
    return ProfAlignTY::read(parseXml("<ProfAlign>" + elements + "</ProfAlign>"));
}

// With a middle point of 200 106 the grades are 6 / 200 = +3 % in and -4 / 200 = -2 % out, a
// change of 5 % on which the curve figures below rest.
ProfAlignTY crestWith(const QByteArray& curve)
{
    return profileOf("<PVI>0 100</PVI>" + curve + "<PVI>400 102</PVI>");
}

PntList2D sectionAt(RoadDesign& design, double station)
{
    // Passing false builds the section without storing it, so repeated calls leave the road's own
    // sections as they were.
    return design.BuildCrossSection(standardTemplate(design), station, false)
        .value()
        .surfaces.at(0)
        .lines.at(0);
}

TEST(VerticalAlignment, Parabola)
{
    const ProfAlignTY profile = crestWith("<ParaCurve length='100'>200 106</ParaCurve>");
    EXPECT_THAT(profile.getElevAtStation(150), IsElevation(104.5));
    // The curve runs from 150 to 250 and lies below the PVI by length x grade change / 8 = 100 x
    // 0.05 / 8 = 0.625.
    EXPECT_THAT(profile.getElevAtStation(200), IsElevation(105.375));
    EXPECT_THAT(profile.getElevAtStation(230), IsElevation(105.3));
    // The top lies where the grade reaches zero: 150 + 100 x 0.03 / 0.05 = 210, at 104.5 + 1.8 -
    // 0.9 = 105.4.
    EXPECT_THAT(profile.keyPoints(), ElementsAre(IsKeyPoint(0, 100, false), IsKeyPoint(210, 105.4, true),
                                                 IsKeyPoint(400, 102, false)));
    // A station slightly past the end is still answered, on the last grade carried on: 102 - 0.02
    // x 0.005. At 0.02 outside either end there is no elevation.
    EXPECT_THAT(profile.getElevAtStation(400.005), IsElevation(101.9999));
    EXPECT_FALSE(profile.getElevAtStation(400.02));
    EXPECT_FALSE(profile.getElevAtStation(-0.02));
}

TEST(VerticalAlignment, AsymmetricParabolaTurnsInEitherHalf)
{
    const ProfAlignTY longOut =
        crestWith("<UnsymParaCurve lengthIn='60' lengthOut='120'>200 106</UnsymParaCurve>");
    // The drop at the PVI is 60 x 120 x 0.05 / (2 x 180) = 1. It shrinks with the square of the
    // distance from the curve's end, so halfway along either part it is 0.25.
    EXPECT_THAT(longOut.getElevAtStation(200), IsElevation(105));
    EXPECT_THAT(longOut.getElevAtStation(170), IsElevation(104.85));
    EXPECT_THAT(longOut.getElevAtStation(260), IsElevation(104.55));
    // The grade at the PVI is 3 % - 2 x 1 / 60, already negative, so the top falls in the first
    // part, 54 after the start at 140.
    EXPECT_THAT(longOut.keyPoints().at(1), IsKeyPoint(194, 105.01, true));

    const ProfAlignTY longIn =
        crestWith("<UnsymParaCurve lengthIn='120' lengthOut='60'>200 106</UnsymParaCurve>");
    // Here the grade at the PVI is still +1.33 %, so the top falls in the second part, 36 before
    // the end at 260.
    EXPECT_THAT(longIn.keyPoints().at(1), IsKeyPoint(224, 105.16, true));
}

TEST(VerticalAlignment, CircleOfEitherSignAsCrestOrSag)
{
    const ProfAlignTY crest = crestWith("<CircCurve radius='-2000'>200 106</CircCurve>");
    // Lengths are horizontal. The tangent of 49.999 projects to 49.976 on the 3 % side but to
    // 49.989 on the 2 % side, so the two parts differ slightly.
    EXPECT_NEAR(crest.curveAt(1).lengthIn(), 49.976, 0.0005);
    EXPECT_THAT(crest.getElevAtStation(200), IsElevation(105.375, 0.0005));
    // Just inside the end the arc must meet the outgoing grade: 106 - 0.02 x 49.989 = 105.00022.
    EXPECT_THAT(crest.getElevAtStation(crest.curveAt(1).endStation() - 1e-6), IsElevation(105.00022, 1e-5));
    EXPECT_THAT(crest.keyPoints().at(1), IsKeyPoint(209.997, 105.4, true));

    const ProfAlignTY sag =
        profileOf("<PVI>0 100</PVI><CircCurve radius='2000'>200 94</CircCurve><PVI>400 98</PVI>");
    EXPECT_THAT(sag.keyPoints().at(1), IsKeyPoint(209.997, 94.6, false));
    // Both grades are 0.5 % here, so the circle has no length to round and the elevation stays on
    // the grade: 101 + 0.005 x 10.
    EXPECT_THAT(crestWith("<CircCurve radius='2000'>200 101</CircCurve>").getElevAtStation(210),
                IsElevation(101.05));
}

TEST(VerticalAlignment, GradeBreaksAndCurveEndsAreKeyPoints)
{
    // Each break is high where it lies above the one before. The parabola at 500 climbs throughout (4 % to
    // 1 %), so its end counts: 550 at 50 + 0.01 x 50. Beside a neighbour of its own height a break counts
    // not.
    const ProfAlignTY climbing =
        profileOf("<PVI>400 46</PVI><ParaCurve length='100'>500 50</ParaCurve><PVI>600 51</PVI>"
                  "<PVI>700 55</PVI><PVI>750 55</PVI><PVI>800 54</PVI><PVI>900 52</PVI>");
    EXPECT_THAT(climbing.keyPoints(), ElementsAre(IsKeyPoint(400, 46, false), IsKeyPoint(550, 50.5, true),
                                                  IsKeyPoint(600, 51, true), IsKeyPoint(800, 54, false),
                                                  IsKeyPoint(900, 52, false)));
    // A circle that falls throughout (sag, -2 % to -1 %, R 2000) counts at its end: length out
    // 2000 x (0.02 - 0.01) / 2 = 10 nearly, so 210 at 98 - 0.1.
    const ProfAlignTY falling =
        profileOf("<PVI>0 102</PVI><CircCurve radius='2000'>200 98</CircCurve><PVI>400 96</PVI>");
    ASSERT_THAT(falling.keyPoints(), SizeIs(3));
    EXPECT_THAT(falling.keyPoints()[1], IsKeyPoint(falling.curveAt(1).endStation(), 97.9, false));
    EXPECT_NEAR(falling.curveAt(1).endStation(), 210, 0.01);
    // The extents take the PVI itself, 106, and not the curve's top at 105.4.
    EXPECT_EQ(crestWith("<ParaCurve length='100'>200 106</ParaCurve>").ComputeExtents().value().maxElevation,
              106);
}

TEST(VerticalAlignment, FaultyProfilesGiveNoElevation)
{
    EXPECT_FALSE(profileOf("<PVI>0 1</PVI>").getElevAtStation(0));
    EXPECT_FALSE(profileOf("<PVI>0 1</PVI><PVI>0 2</PVI>").getElevAtStation(0));
    // A curve as the last element has no outgoing grade, so even a station just before it gets no
    // elevation.
    EXPECT_FALSE(profileOf("<PVI>0 1</PVI><ParaCurve length='20'>100 2</ParaCurve>").getElevAtStation(95));
    EXPECT_FALSE(crestWith("<PVI>200</PVI>").getElevAtStation(100));
}

TEST(VerticalAlignment, CheckNamesTheFirstFaultyElement)
{
    // A station running back at the last element is reported there, but of two equal stations the
    // earlier is named. Curves overlapping by 0.0002 (ends at 20.0002, next starts at 20) still
    // pass. In the last case the circle reaches about 255 to either side, far beyond the PVI only
    // 10 before it, and it is that PVI, index 1, that is named.
    const std::pair<const char*, std::optional<std::size_t>> cases[] = {
        {"<PVI>0 1</PVI><PVI>10 2</PVI>", std::nullopt},
        {"<PVI>10 1</PVI><PVI>0 2</PVI>", 1},
        {"<PVI/><PVI>10 2</PVI>", 0},
        {"<PVI>0 1</PVI><PVI>10 2</PVI><PVI>20 1</PVI><PVI>20 3</PVI>", 2},
        {"<PVI>0 1</PVI><ParaCurve length='20.0004'>10 2</ParaCurve><ParaCurve length='20'>30 1</ParaCurve>"
         "<PVI>40 3</PVI>",
         std::nullopt},
        {"<PVI>0 1</PVI><PVI>90 2</PVI><CircCurve radius='5000'>100 1</CircCurve><PVI>900 3</PVI>", 1},
    };
    for (const auto& [elements, invalid] : cases)
        EXPECT_EQ(profileOf(elements).FindInvalidElement(), invalid) << elements;
}

TEST(Template, SectionKeepsItsElevationsWhenTheStartStationChanges)
{
    RoadDesign design = templateDesign();
    AlignmentTY& road = *design.FindAlignment(u"Main"_s);
    // The lane falls 3.5 x 0.02 = 0.07 from the crest's 105.375, and the shoulder a further 1.5 x
    // 0.04 = 0.06.
    const auto atCrest = ElementsAre(IsVertex(-5, 105.245), IsVertex(-3.5, 105.305), IsVertex(0, 105.375),
                                     IsVertex(3.5, 105.305), IsVertex(5, 105.245));
    EXPECT_THAT(sectionAt(design, 200), atCrest);

    // The template's zones must move along with the road: their range of 0 to 500 would otherwise
    // miss station 1200.
    ASSERT_TRUE(design.MoveStart(road, 1000, {0, 0}));
    EXPECT_THAT(sectionAt(design, 1200), atCrest);
    // The template's 3 % reaches the section as run over rise, 100 / 3, on either side; a left shoulder
    // of 50 % and 25 % gives the left side 2 and 4, and leaves the right side its own.
    const auto slopesAt = [&](double station, double side) {
        return design.BuildCrossSection(standardTemplate(design), station, false)
            .value()
            .surfaces[0]
            .slopesOn(side);
    };
    EXPECT_DOUBLE_EQ(slopesAt(1200, -1).fill, 100.0 / 3.0);
    EXPECT_DOUBLE_EQ(slopesAt(1200, 1).fill, 100.0 / 3.0);
    // The cut and fill row ended at 300, now 1300, so 1350 has no slope.
    EXPECT_EQ(slopesAt(1350, 1).fill, kUndefined);
    ZoneCutFill& leftShoulder = standardTemplate(design).zoneSets[0].zones[0].zonecutfill[0];
    leftShoulder.cutSlope = 50;
    leftShoulder.fillSlope = 25;
    EXPECT_DOUBLE_EQ(slopesAt(1200, -1).cut, 2.0);
    EXPECT_DOUBLE_EQ(slopesAt(1200, -1).fill, 4.0);
    // The right side keeps its 2 % cut, which is 100 / 2 = 50 as run over rise.
    EXPECT_DOUBLE_EQ(slopesAt(1200, 1).cut, 50.0);
    EXPECT_DOUBLE_EQ(slopesAt(1200, 1).fill, 100.0 / 3.0);
    // Surveyed section, ground line and superelevation stations all move by 1000, while the
    // superelevation rate of 5 stays.
    const QString saved = writtenXml(road);
    for (const QString& shifted :
         {u"<CrossSect sta='1123.4567'>"_s, u"<PntList2D>1000 99 1400 101</PntList2D>"_s,
          u"staStart='1100' staEnd='1180'><FullSuperSta>1140</FullSuperSta><FullSuperelev>5<"_s})
        EXPECT_TRUE(saved.contains(shifted)) << shifted.toStdString();
}

TEST(Template, DesignPointsBeyondTheProfile)
{
    RoadDesign design = templateDesign();
    AlignmentTY& road = *design.FindAlignment(u"Main"_s);
    // The profile runs from 50 at 100 to 400 at 102: the road runs on level before and after it.
    road.profiles.begin()->second.profAligns.begin()->second.PVIElements.front().station = 50;
    EXPECT_THAT(road.GetDesignPoint(20, 0), Optional(AllOf(IsAt(20, 0), HasElevation(100))));
    EXPECT_THAT(sectionAt(design, 20), Contains(IsVertex(0, 100)));
    EXPECT_THAT(road.GetDesignPoint(450, -2), Optional(AllOf(IsAt(450, -2), HasElevation(102))));
    // Only the profile is carried on level; past the end of the geometry at 500 there is no point
    // at all.
    EXPECT_FALSE(road.GetDesignPoint(500.002, 0));

    // Without a chosen profile a design point still exists, at elevation 0, whereas the plain
    // elevation query gives nothing.
    road.choices.ProfileName.clear();
    EXPECT_THAT(road.GetDesignPoint(20, 0), Optional(HasElevation(0)));
    EXPECT_FALSE(road.getElevAtDistance(200));
}

TEST(Template, OnlyTheLeftSideGivesTheCentreLineAndAKerbFaceKeepsItsOrder)
{
    // A right side alone starts at its innermost zone's outer edge; a left side alone ends at the centre
    // line.
    RoadDesign design = templateDesign();
    auto& sets = standardTemplate(design).zoneSets;
    sets.erase(sets.begin());
    // A kerb face of no width rises 0.15 at the lane's outer edge: 100 - 0.07 = 99.93, then
    // 100.08. It gives no station range and still applies at station 0.
    sets[0].zones[0] = Zone::read(parseXml(
        "<Zone priority='2000' startWidth='0' startVertValue='0.15' startVertType='vertical distance'/>"));
    EXPECT_THAT(sectionAt(design, 0), ElementsAre(IsVertex(3.5, 99.93), IsVertex(3.5, 100.08)));
    // Vertices run from left to right, so on the left the kerb's top comes first. The two share an
    // offset, and sorting by offset alone could not keep them in order.
    sets[0].side = SideOfRoad::Left;
    EXPECT_THAT(sectionAt(design, 0),
                ElementsAre(IsVertex(-3.5, 100.08), IsVertex(-3.5, 99.93), IsVertex(0, 100)));
    // An empty left side still gives it, to the right side's zones.
    sets.push_back(sets[0]);
    sets[0].zones.clear();
    sets[1].side = SideOfRoad::Right;
    EXPECT_THAT(sectionAt(design, 0),
                ElementsAre(IsVertex(0, 100), IsVertex(3.5, 99.93), IsVertex(3.5, 100.08)));
}

TEST(Template, BuildingLeavesStoredSectionsAlone)
{
    RoadDesign design = templateDesign();
    const auto& sections = design.FindAlignment(u"Main"_s)->crossSects.sections;
    // Station 123.4567 already holds the surveyed section and gains no surface even when storing
    // is asked for; storing twice at 60 leaves one section with one surface.
    for (const auto& [station, add] :
         {std::pair{123.4567, false}, {123.4567, true}, {50, false}, {60, true}, {60, true}})
        EXPECT_TRUE(design.BuildCrossSection(standardTemplate(design), station, add));
    ASSERT_THAT(sections, SizeIs(2));
    EXPECT_THAT(sections[0].surfaces, SizeIs(1));
    EXPECT_THAT(sections[1].surfaces, SizeIs(1));

    // A template whose alignment cannot be found builds nothing.
    standardTemplate(design).alignmentRef = u"Gone"_s;
    EXPECT_FALSE(design.BuildCrossSection(standardTemplate(design), 50, false));
}

TEST(Zone, ValuesRunLinearlyAndRowsHoldWithinTheirRange)
{
    const Zone zone = Zone::read(parseXml(R"(<Zone staStart='100' staEnd='200' startWidth='2' endWidth='4'
        startVertValue='-2' startVertType='slope' endVertValue='2' endVertType='slope'>
        <ZoneWidth staStart='160' staEnd='180' startWidth='10' endWidth='0'/>
        <ZoneSlope startVertValue='9' startVertType='slope'/>
        <ZoneSlope staStart='170' staEnd='190' startVertValue='0.5' startVertType='vertical distance'/></Zone>)"));
    // At 165 the width row gives 10 x 0.75 = 7.5, while the slope is still the zone's own, -2 + 4
    // x 0.65 = 0.6, as the slope row without stations has no effect. At 170 a rise of 0.5 over a
    // width of 5 makes 10 %. At 180 the width is zero and the slope comes out as 0.
    const struct {
        double station, width, slope;
    } cases[] = {{99, 0, 0},   {100, 2, -2}, {125, 2.5, -1}, {165, 7.5, 0.6},
                 {170, 5, 10}, {180, 0, 0},  {201, 0, 0}};
    for (const auto& [station, width, slope] : cases) {
        EXPECT_NEAR(zone.getWidthAtSta(station), width, 1e-9) << station;
        EXPECT_NEAR(zone.getSlopeAtSta(station), slope, 1e-9) << station;
    }
}

TEST(CrossSections, AreListedFoundAndPlacedOnTheRoad)
{
    RoadDesign design = templateDesign();
    design.BuildCrossSection(standardTemplate(design), 60, true);
    const AlignmentTY& road = *design.FindAlignment(u"Main"_s);
    const CrossSectsTY& sections = road.crossSects;
    EXPECT_THAT(sections.CollectCrossSectSurfNames(), ElementsAre(u"Ground (2024)"_s, u"Standard"_s));
    EXPECT_THAT(sections.choices({}), SizeIs(2));
    // Both searches are strict: a section at the given station itself is not returned, so nothing
    // precedes 60.
    EXPECT_EQ(sections.FindNextAfter(0)->sta, 60);
    EXPECT_EQ(sections.FindPreviousBefore(500)->sta, 123.4567);
    EXPECT_FALSE(sections.FindPreviousBefore(60));

    const auto ground = sections.choices(u"Ground (2024)"_s);
    ASSERT_THAT(ground, SizeIs(1));
    const auto [section, surface] = ground[0];
    // The extra 0.5 moves the left vertex outward, from -4 to -4.5, and keeps its elevation of
    // 100.
    EXPECT_THAT(road.GetOffsetElevAtStation(section->sta, surface->getOffsetElevAt(0).value(), 0.5),
                Optional(AllOf(IsAt(123.4567, -4.5), HasElevation(100))));
    EXPECT_FALSE(surface->getOffsetElevAt(3));
    // Between vertices the elevation is interpolated, 101 + 2 x 1 / 4. The outermost vertices
    // count as inside, and nothing is extended beyond them.
    EXPECT_THAT(surface->elevationAt(1), IsElevation(101.5));
    EXPECT_THAT(surface->elevationAt(-4), IsElevation(100));
    EXPECT_FALSE(surface->elevationAt(4.01));
}

} // namespace
