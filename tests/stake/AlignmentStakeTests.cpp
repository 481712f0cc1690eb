#include "roads/AlignmentTY.h"
#include "stake/AlignStakeSection.h"
#include "stake/AlignmentDeltas.h"
#include "stake/texts.h"
#include "support/Near.h"
#include "support/XmlText.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using testing::AllOf;

namespace {

constexpr double kMillimetre = 0.0005;

// A road due north from N0 E0, station 0 there, with a profile rising from 100 at 0 to 104 at 200 (101 at
// station 50) and a crowned section at station 50: 98 at 10 left, 99.5 at 5 left, 100 on the centre line,
// 99.5 at 5 right and 98 at 10 right.
AlignmentTY road()
{
    const XmlElement file = parseXml(R"(<LandXML><Alignments><Alignment name='Main' staStart='0'>
        <CoordGeom><Line><Start>0 0</Start><End>200 0</End></Line></CoordGeom>
        <Profile name='Main'><ProfAlign name='Grade'><PVI>0 100</PVI><PVI>200 104</PVI></ProfAlign></Profile>
        <CrossSects><CrossSect sta='50'><CrossSectSurf name='Finished'>
        <PntList2D>-10 98 -5 99.5 0 100 5 99.5 10 98</PntList2D></CrossSectSurf></CrossSect></CrossSects>
        </Alignment></Alignments></LandXML>)");
    AlignmentTY alignment = AlignmentTY::read(file.children.front().children.front());
    EXPECT_TRUE(alignment.SelectFirstProfAlign());
    return alignment;
}

const CrossSectSurfTY& finished(const AlignmentTY& alignment)
{
    return alignment.crossSects.sections.front().surfaces.front();
}

AlignStakeState at(double station, double side, double sectionOffset, double horizontal = 0.0,
                   double vertical = 0.0)
{
    return {.station = station,
            .side = side,
            .sectionOffset = sectionOffset,
            .horizontalOffset = horizontal,
            .stakeOffset = sectionOffset + horizontal,
            .verticalOffset = vertical};
}

} // namespace

TEST(AlignmentStaking, TakesTheDesignElevationFromTheSection)
{
    const AlignmentTY alignment = road();
    const AlignStakeSource sections{.kind = AlignElevationSource::CrossSections,
                                    .section = &finished(alignment)};

    // Halfway between the crown and 5 right: 100 - 0.5 / 2 = 99.75; 0.1 up from it, 99.85.
    AlignStakeState between = at(50, 1, 2.5, 0.0, 0.1);
    computeAlignStakePoints(alignment, sections, between);
    EXPECT_THAT(between.stakePoint, AllOf(IsAt(50, 2.5), HasElevation(99.85)));
    EXPECT_NEAR(between.baseElevation, 99.75, 1e-9);
    EXPECT_NEAR(between.sectionPoint.elev, 99.75, 1e-9);

    // The same on the left, west of the road.
    AlignStakeState left = at(50, -1, 2.5);
    computeAlignStakePoints(alignment, sections, left);
    EXPECT_THAT(left.stakePoint, AllOf(IsAt(50, -2.5), HasElevation(99.75)));

    // A picked vertex, 5 right at 99.5, and 1.5 beyond it: the stake offset is 6.5 at the vertex's grade.
    AlignStakeState vertex = at(50, 1, 0.0, 1.5);
    vertex.vertex = 3;
    computeAlignStakePoints(alignment, sections, vertex);
    EXPECT_DOUBLE_EQ(vertex.sectionOffset, 5.0);
    EXPECT_DOUBLE_EQ(vertex.stakeOffset, 6.5);
    EXPECT_THAT(vertex.stakePoint, AllOf(IsAt(50, 6.5), HasElevation(99.5)));
    EXPECT_THAT(vertex.sectionPoint, IsAt(50, 5));

    // An index beyond this section's vertices takes the outermost one on the side: 98 at 10 left.
    AlignStakeState beyond = at(50, -1, 2.0, 0.0, 0.2);
    beyond.vertex = 9;
    computeAlignStakePoints(alignment, sections, beyond);
    EXPECT_NEAR(beyond.designElevation, 98.2, 1e-9);
}

TEST(AlignmentStaking, GivesNoElevationWhereTheSourceHasNone)
{
    AlignmentTY alignment = road();
    // A station without a section takes the centre line's grade, 101 at 50...
    AlignStakeState noSection = at(50, 1, 2.5);
    noSection.designElevation = 99.75;
    computeAlignStakePoints(alignment, {.kind = AlignElevationSource::CrossSections}, noSection);
    EXPECT_THAT(noSection.stakePoint, AllOf(IsAt(50, 2.5), HasElevation(101.0)));
    // ... and without a profile it has none: nothing of another station stays.
    alignment.choices.ProfileName.clear();
    computeAlignStakePoints(alignment, {.kind = AlignElevationSource::CrossSections}, noSection);
    EXPECT_THAT(noSection.stakePoint, IsAt(50, 2.5));
    EXPECT_FALSE(defined(noSection.designElevation));
    EXPECT_FALSE(defined(noSection.stakePoint.elev));

    // Off the surface, nothing; on it, 90 + east / 10 under the point and 0.2 above that.
    const AlignStakeSource surface{.kind = AlignElevationSource::Surface,
                                   .surface = [](Coord2 p) -> std::optional<double> {
                                       if (p.east > 5.0)
                                           return std::nullopt;
                                       return 90.0 + p.east / 10.0;
                                   }};
    AlignStakeState on = at(50, 1, 3, 0.0, 0.2);
    computeAlignStakePoints(alignment, surface, on);
    EXPECT_NEAR(on.designElevation, 90.5, 1e-9);
    EXPECT_NEAR(on.sectionPoint.elev, 90.3, 1e-9);
    AlignStakeState off = at(50, 1, 6);
    computeAlignStakePoints(alignment, surface, off);
    EXPECT_FALSE(defined(off.designElevation));

    // An empty station field: no point at all.
    AlignStakeState none = at(kUndefined, 1, 2);
    computeAlignStakePoints(alignment, {}, none);
    EXPECT_FALSE(none.stakePoint.IsDefined());
}

TEST(AlignmentStaking, ProfileOnlyStakesTheCentreLineGrade)
{
    // 100 + 4 * 50 / 200 = 101 at station 50, 3 right; the vertical offset does not change it.
    const AlignmentTY alignment = road();
    AlignStakeState state = at(50, 1, 3, 0.0, 0.3);
    computeAlignStakePoints(alignment, {.kind = AlignElevationSource::Profile}, state);
    EXPECT_THAT(state.stakePoint, AllOf(IsAt(50, 3), HasElevation(101.0)));
}

TEST(AlignmentStaking, StepsThroughTheVerticesAndStations)
{
    const AlignmentTY alignment = road();
    const AlignStakeSource sections{.kind = AlignElevationSource::CrossSections,
                                    .section = &finished(alignment)};
    AlignStakeState state = at(50, 1, 2.5);
    // From 2.5 right outward: 5 right, then 10 right, where it stays.
    for (const double expected : {5.0, 10.0, 10.0}) {
        stepSectionVertex(alignment, sections, true, state);
        EXPECT_DOUBLE_EQ(state.side * state.sectionOffset, expected);
    }
    // Back across the crown to 5 left.
    for (int i = 0; i < 3; ++i)
        stepSectionVertex(alignment, sections, false, state);
    EXPECT_DOUBLE_EQ(state.side * state.sectionOffset, -5.0);
    EXPECT_NEAR(state.designElevation, 99.5, 1e-9);

    // Without a section only the side changes.
    AlignStakeState plain = at(50, 1, 2.5);
    stepSectionVertex(alignment, {}, false, plain);
    EXPECT_EQ(plain.side, -1.0);
    EXPECT_EQ(plain.sectionOffset, 2.5);

    EXPECT_EQ(stepStation(5, 10, false), 0.0);
    EXPECT_EQ(stepStation(5, 10, true), 15.0);
    EXPECT_EQ(stepStation(5, 0, true), std::nullopt);
}

TEST(AlignmentStaking, LeadsTheRodSquareToTheRoadAlongIt)
{
    const AlignmentTY alignment = road();
    // The rod 2 right at station 50: the frame looks north along the road from 100 ahead of the foot.
    const std::optional<StakeFrame> frame = alignmentFrame(alignment, {50, 2});
    ASSERT_TRUE(frame);
    EXPECT_THAT(frame->reference, IsAt(150, 0));
    EXPECT_DOUBLE_EQ(stakeMapAzimuth(*frame, {50, 2}), 0.0);
    // On the centre line the road still has a direction.
    EXPECT_DOUBLE_EQ(alignmentFrame(alignment, {50, 0})->direction, 0.0);

    const AlignmentStakeDeltas right = alignmentStakeDeltas(
        alignment, StakeReference::AlongAlignment, frame->reference, {50, 2}, AlignmentLineMode::Nearer);
    EXPECT_EQ(right.crossings, 0);
    EXPECT_THAT(right.nearest, IsAt(50, 0));
    EXPECT_NEAR(right.nearestDistance, 2.0, 1e-9);
    EXPECT_NEAR(right.station, 50.0, 1e-9);
    EXPECT_EQ(alignmentAcrossWord(StakeReference::AlongAlignment, right, frame->reference, {50, 2}),
              Text::StakeLeft);
    const AlignmentStakeDeltas left = alignmentStakeDeltas(alignment, StakeReference::AlongAlignment,
                                                           {150, 0}, {50, -3}, AlignmentLineMode::Nearer);
    EXPECT_EQ(alignmentAcrossWord(StakeReference::AlongAlignment, left, {150, 0}, {50, -3}),
              Text::StakeRight);
}

TEST(AlignmentStaking, MeetsTheRoadAlongTheReferenceDirection)
{
    const AlignmentTY alignment = road();
    // Grid north beside a road due north: the north line never meets it; the square one does, 2 west.
    const Coord2 rod{50, 2};
    const AlignmentStakeDeltas north = alignmentStakeDeltas(
        alignment, StakeReference::GridNorth, gridNorthReference(rod), rod, AlignmentLineMode::Nearer);
    EXPECT_EQ(north.crossings, 0);
    EXPECT_NEAR(north.nearestDistance, 2.0, 1e-9);
    EXPECT_EQ(alignmentAcrossWord(StakeReference::GridNorth, north, gridNorthReference(rod), rod),
              Text::StakeWest);
    const AlignmentStakeDeltas alongOnly = alignmentStakeDeltas(
        alignment, StakeReference::GridNorth, gridNorthReference(rod), rod, AlignmentLineMode::AlongOnly);
    EXPECT_EQ(alignmentAcrossWord(StakeReference::GridNorth, alongOnly, gridNorthReference(rod), rod),
              std::nullopt);

    // The instrument 20 west of the road: the line to the rod crosses it at N50 E0. Beyond it the rod goes
    // in, short of it out.
    const Coord2 instrument{50, -20};
    const AlignmentStakeDeltas beyond = alignmentStakeDeltas(alignment, StakeReference::TowardsInstrument,
                                                             instrument, rod, AlignmentLineMode::Nearer);
    EXPECT_EQ(beyond.crossings, 1);
    EXPECT_THAT(beyond.nearest, IsAt(50, 0));
    EXPECT_EQ(alignmentAcrossWord(StakeReference::TowardsInstrument, beyond, instrument, rod), Text::StakeIn);
    const AlignmentStakeDeltas shortOf = alignmentStakeDeltas(
        alignment, StakeReference::TowardsInstrument, instrument, {50, -5}, AlignmentLineMode::Nearer);
    EXPECT_EQ(alignmentAcrossWord(StakeReference::TowardsInstrument, shortOf, instrument, {50, -5}),
              Text::StakeOut);

    // From N0 E-20 the line to the rod (azimuth atan(22 / 50) = 23.75) meets the road 2 * 50 / 22 = 4.545
    // back, at N45.455, hypot(4.545, 2) = 4.966 away; the square line (113.75) meets it 2 / sin(113.75) =
    // 2.185 away, at N50 + 2.185 cos(23.75) ... = N50.880. The nearer wins, unless only the first counts.
    const Coord2 far{0, -20};
    const AlignmentStakeDeltas nearer = alignmentStakeDeltas(alignment, StakeReference::TowardsInstrument,
                                                             far, rod, AlignmentLineMode::Nearer);
    EXPECT_EQ(nearer.crossings, 0);
    EXPECT_THAT(nearer.nearest, IsAt(50.880, 0, kMillimetre));
    EXPECT_NEAR(nearer.nearestDistance, 2.185, kMillimetre);
    // Facing the instrument (south-south-west) the road lies to the right.
    EXPECT_EQ(alignmentAcrossWord(StakeReference::TowardsInstrument, nearer, far, rod), Text::StakeRight);
    const AlignmentStakeDeltas first = alignmentStakeDeltas(alignment, StakeReference::TowardsInstrument, far,
                                                            rod, AlignmentLineMode::AlongOnly);
    EXPECT_EQ(first.crossings, 1);
    EXPECT_THAT(first.nearest, IsAt(45.455, 0, kMillimetre));
    EXPECT_NEAR(first.nearestDistance, 4.966, kMillimetre);
}
