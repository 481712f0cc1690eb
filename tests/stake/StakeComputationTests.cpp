#include "platform/geometry/Angles.h"
#include "platform/geometry/Shot.h"
#include "platform/geometry/SlopeStake.h"
#include "roads/AlignmentTY.h"
#include "roads/horizontal/LineTY.h"
#include "services/FigInfo.h"
#include "stake/CStkLineDlg.h"
#include "stake/RefLineStake.h"
#include "stake/StakeDeltas.h"
#include "stake/texts.h"
#include "support/Near.h"

using namespace Qt::StringLiterals;
using testing::AllOf;
using testing::DoubleNear;
using testing::Optional;

namespace {

constexpr double kMillimetre = 0.0005;

// The instrument stands on N1000 E1000 Z100; the design point is N1040 E1030 Z101, the rod at N1039.2 E1029.5
// Z101.25. From the instrument the rod lies 49.0601 out (hypot 39.2, 29.5); the design point projects onto
// that line at (40 * 39.2 + 30 * 29.5) / 49.0601 = 49.99989, so it is 0.9398 further out, and it lies
// (30 * 39.2 - 40 * 29.5) / 49.0601 = -0.0815 to the right of the line from the instrument, that is left.
const Coord2 kInstrument{1000, 1000};
const Coord3 kDesign{1040, 1030, 101};
const Coord3 kRod{1039.2, 1029.5, 101.25};

TEST(StakeDeltas, FollowEachReferenceMethodWithItsWords)
{
    struct Case {
        StakeReference method;
        double along;
        TextId alongText;
        double across;
        TextId acrossText;
    };
    const Case cases[] = {
        {StakeReference::GridNorth, 0.800, Text::StakeNorth, 0.500, Text::StakeEast},
        {StakeReference::AwayFromInstrument, 0.9398, Text::StakeOut, -0.0815, Text::StakeLeft},
        // Seen from the rod looking at the instrument, the design lies behind and to the right.
        {StakeReference::TowardsInstrument, -0.9398, Text::StakeOut, 0.0815, Text::StakeRight},
    };
    for (const Case& c : cases) {
        const StakeDeltas deltas =
            pointStakeDeltas({.method = c.method, .reference = kInstrument}, kRod, kDesign);
        EXPECT_NEAR(deltas.along, c.along, 0.0001) << int(c.method);
        EXPECT_NEAR(deltas.across, c.across, 0.0001) << int(c.method);
        EXPECT_NEAR(deltas.horizontal, std::hypot(0.8, 0.5), 1e-9);
        EXPECT_EQ(alongWord(c.method, deltas.along), c.alongText) << int(c.method);
        EXPECT_EQ(acrossWord(c.method, deltas.across), c.acrossText) << int(c.method);
    }
    EXPECT_NEAR(stakeCutFill(kRod.elev, kDesign.elev), 0.250, 1e-9);
    EXPECT_EQ(cutFillWord(0.25, 0.03), Text::StakeCut);
    EXPECT_EQ(cutFillWord(-0.25, 0.03), Text::StakeFill);
    EXPECT_EQ(cutFillWord(0.03, 0.03), Text::StakeOnGrade);
}

TEST(StakeDeltas, KeepTheirSignsWhenTheRodIsOnTheOtherSide)
{
    // Rod south-west of the design, design due east of the instrument: the same rules from the other azimuth.
    const Coord2 design{1000, 1050};
    const Coord2 rod{999, 1049};
    const StakeDeltas north = pointStakeDeltas({}, rod, design);
    EXPECT_EQ(alongWord(StakeReference::GridNorth, north.along), Text::StakeNorth);
    EXPECT_EQ(acrossWord(StakeReference::GridNorth, north.across), Text::StakeEast);
    // South up on the screen turns the words round.
    EXPECT_EQ(alongWord(StakeReference::GridNorth, north.along, 180), Text::StakeSouth);
    const StakeFrame away{.method = StakeReference::AwayFromInstrument, .reference = kInstrument};
    const StakeDeltas out = pointStakeDeltas(away, rod, design);
    // Looking from the instrument at the rod (N-1, E49 of it, 49.0102 away), the design (N0 E50) projects to
    // 50 * 49 / 49.0102 = 49.9896, 0.9794 further out, and lies (-1 * 50) / 49.0102 = -1.0202 to the right.
    EXPECT_NEAR(out.along, 0.9794, 0.0001);
    EXPECT_NEAR(out.across, -1.0202, 0.0001);
    EXPECT_EQ(alongWord(away.method, out.along), Text::StakeOut);
    EXPECT_EQ(acrossWord(away.method, out.across), Text::StakeLeft);
    // Parallel to a line running south: ahead means southwards.
    const StakeFrame line{.method = StakeReference::ParallelToLine, .reference = {0, 0}, .lineEnd = {-10, 0}};
    const StakeDeltas parallel = pointStakeDeltas(line, {5, 0}, {2, 1});
    EXPECT_NEAR(parallel.along, 3, 1e-9);
    EXPECT_NEAR(parallel.across, -1, 1e-9);
    EXPECT_EQ(alongWord(line.method, parallel.along), Text::StakeAhead);
    EXPECT_EQ(acrossWord(line.method, parallel.across), Text::StakeLeft);
}

TEST(StakeDeltas, GiveNothingForAMissingValue)
{
    EXPECT_FALSE(defined(pointStakeDeltas({}, {kUndefined, 1}, kDesign).along));
    EXPECT_FALSE(defined(pointStakeDeltas({}, kRod, Coord2{}).horizontal));
    // A design point without elevation has no cut or fill.
    EXPECT_FALSE(defined(stakeCutFill(101.25, kUndefined)));
    EXPECT_EQ(cutFillWord(kUndefined, 0.03), std::nullopt);
    EXPECT_FALSE(withinTolerance(kUndefined, 0.03));
    // Without a reference line, parallel staking has no deltas.
    EXPECT_FALSE(defined(pointStakeDeltas({.method = StakeReference::ParallelToLine}, kRod, kDesign).along));
    EXPECT_EQ(stakeReferenceOf(-1), StakeReference::GridNorth);
    EXPECT_EQ(stakeReferenceOf(5), StakeReference::GridNorth);
}

TEST(StakeDeltas, TurnTheShortWayAndAsTheRodSeesIt)
{
    EXPECT_DOUBLE_EQ(stakeTurnAngle(350, 10, StakeReference::GridNorth), -20);
    EXPECT_DOUBLE_EQ(stakeTurnAngle(350, 10, StakeReference::TowardsInstrument), 20);
    EXPECT_DOUBLE_EQ(stakeTurnAngle(190, 10, StakeReference::GridNorth), 180);
    EXPECT_DOUBLE_EQ(stakeTurnAngle(10, 10, StakeReference::GridNorth), 0);
    EXPECT_FALSE(defined(stakeTurnAngle(kUndefined, 10, StakeReference::GridNorth)));
    EXPECT_DOUBLE_EQ(
        stakeMapAzimuth({.method = StakeReference::TowardsInstrument, .reference = {0, 0}}, {0, 10}), 270);
    EXPECT_DOUBLE_EQ(stakeMapAzimuth({.method = StakeReference::GridNorth}, {0, 10}), 0);
}

TEST(StakeDeltas, AimTheInstrumentAtTheDesignPoint)
{
    // HI 1.5, target 2.0: 50 m out and 101 + 2 - 101.5 = 1.5 up, at atan(30 / 40).
    const StationSetup setup{.occupied = {1000, 1000, 100}, .instrumentHeight = 1.5};
    const Shot aim = shotcalc_shotToPnt(setup, kDesign, 2.0);
    EXPECT_NEAR(aim.horizontal, ddms2d(36.5212), 1.0 / 3600);
    EXPECT_NEAR(aim.zenith, ddms2d(88.1654), 1.0 / 3600);
    EXPECT_NEAR(aim.slope, 50.022, kMillimetre);
}

TEST(StakeDeltas, SoundEachToleranceCrossingOnce)
{
    ToleranceCrossing crossing;
    EXPECT_EQ(crossing.update(false), ToleranceCrossing::Sound::Left); // the first always sounds
    EXPECT_EQ(crossing.update(false), ToleranceCrossing::Sound::None);
    EXPECT_EQ(crossing.update(withinTolerance(0.03, 0.03)), ToleranceCrossing::Sound::Entered);
    EXPECT_EQ(crossing.update(true), ToleranceCrossing::Sound::None);
    EXPECT_EQ(crossing.update(withinTolerance(0.0301, 0.03)), ToleranceCrossing::Sound::Left);

    EpochFilter epochs;
    EXPECT_TRUE(epochs.take({10, 10, 10}));
    EXPECT_FALSE(epochs.take({10.0005, 10.0005, 10.0005}));
    epochs.force();
    EXPECT_TRUE(epochs.take({10.0005, 10.0005, 10.0005}));
    EXPECT_TRUE(epochs.take({10.0005, 10.0020, 10.0005}));
    EXPECT_TRUE(epochs.take({10.0005, 10.0020, kUndefined}));
}

TEST(StakeDeltas, NameTheStakedPointByAddingNumbers)
{
    EXPECT_EQ(stakedPointName(u"10"_s, u"1000"_s), u"1010"_s);
    EXPECT_EQ(stakedPointName(u"100"_s, u"1000"_s), u"1100"_s);
    EXPECT_EQ(stakedPointName(u"A7"_s, u"1000"_s), u"1000"_s);
    EXPECT_EQ(stakedPointName(u"12B"_s, u"1000"_s), u"1012"_s);
    EXPECT_EQ(stakedPointName(u"10"_s, QString()), std::nullopt);
    EXPECT_EQ(stakedPointName(QString(), u"1000"_s), std::nullopt);
}

TEST(SlopeStaking, FindsTheCatchPointOfACutSlope)
{
    // Hinge 5 m right of a road running north, at Z100; cut 2:1 climbs 0.5 a metre. The rod 10 m right at
    // Z103 meets the slope where 100 + 0.5 (x - 5) = 103, at 11 m; the slope under the rod is at 102.5: cut
    // 0.5.
    const double cutSlope = 2.0;
    const SlopeStake slopes{
        .hinge = {0, 5, 100}, .direction = 90, .cutRatio = 1 / cutSlope, .fillRatio = 1.0};
    const Coord3 rod{0, 10, 103};
    EXPECT_THAT(slopes.getCalcdCatchPnt(rod), Optional(IsAt(0, 11)));
    EXPECT_THAT(slopes.getCutFillToSlope(rod), Optional(DoubleNear(-0.5, 1e-9)));
    EXPECT_TRUE(slopes.getUsingCutSlope(rod));
}

// The slopes of the settings are horizontal to vertical. A road due north: positive offsets point east (90).
TEST(SlopeStaking, LeavesTheRoadOnTheHingesSide)
{
    struct Case {
        const char* what;
        double hingeOffset;
        Coord3 hinge;
        Coord3 rod;
        Coord2 catchPoint;
        double cutFill; // current minus design: positive is cut
        bool cut;
    };
    // Right, cut 2:1 (0.5 a metre): catch where 100 + 0.5 (x - 5) = 103, x = 11; slope under the rod 100 +
    // 0.5
    // * 5 = 102.5, cut 0.5. Left, hinge at E-5 Z100, fill 4:1 (0.25 a metre) falling westward: the rod at E-9
    // Z98 is 4 out, slope there 99, fill 1.0; the catch where 100 - 0.25 d = 98, d = 8, at E-13.
    const Case cases[] = {
        {"right, cut", 5, {0, 5, 100}, {0, 10, 103}, {0, 11}, 0.5, true},
        {"left, fill", -5, {0, -5, 100}, {0, -9, 98}, {0, -13}, -1.0, false},
    };
    for (const Case& c : cases) {
        const SlopeStake slope = slopeFromHinge(c.hinge, 90.0, c.hingeOffset, 2.0, 4.0);
        EXPECT_THAT(slope.getCalcdCatchPnt(c.rod), Optional(IsAt(c.catchPoint.north, c.catchPoint.east)))
            << c.what;
        EXPECT_THAT(slope.getCutFillToSlope(c.rod), Optional(DoubleNear(-c.cutFill, 1e-9))) << c.what;
        EXPECT_EQ(slope.getUsingCutSlope(c.rod), c.cut) << c.what;
    }
    // A slope of 0 would be vertical: no ratio, no catch point rather than a division by zero.
    EXPECT_EQ(slopeFromHinge({0, 5, 100}, 90.0, 5, 0.0, 1.0).getCalcdCatchPnt({0, 10, 103}), std::nullopt);
}

TEST(SlopeStaking, ReportsTheStakedSlope)
{
    // Staked at E11 Z103 from the hinge E5 Z100: 6 out, 3 up, 2.0000 as designed for the cut.
    const SlopeStake slope = slopeFromHinge({0, 5, 100}, 90.0, 5, 2.0, 4.0);
    const SlopeResults staked = slopeResults(slope, {0, 11, 103}, 2.0, 4.0);
    EXPECT_TRUE(staked.cut);
    EXPECT_DOUBLE_EQ(staked.designSlope, 2.0);
    EXPECT_NEAR(staked.hingeHorizontal, 6.0, 1e-9);
    EXPECT_NEAR(staked.hingeVertical, 3.0, 1e-9);
    EXPECT_NEAR(staked.measuredSlope, 2.0, 1e-9);
    // At the hinge's own height there is no slope to measure, and the fill slope applies (not above).
    const SlopeResults level = slopeResults(slope, {0, 9, 100}, 2.0, 4.0);
    EXPECT_FALSE(level.cut);
    EXPECT_DOUBLE_EQ(level.designSlope, 4.0);
    EXPECT_FALSE(defined(level.measuredSlope));
}

AlignmentTY dueNorth()
{
    AlignmentTY road;
    road.name = u"Main"_s;
    road.staStart = 0;
    road.geometry.append(LineTY({0, 0, kUndefined}, {200, 0, kUndefined}));
    return road;
}

TEST(ReferenceLineStaking, StakesSquareToTheReferenceLine)
{
    // The perpendicular at station 50 meets the line N0 E5 - N100 E15 halfway, at N50 E10 Z11. Two metres to
    // the right of the line (its direction 0.0995, 0.995 in east, north) is E10 + 2 * 0.995, N50 - 2 *
    // 0.0995.
    const AlignmentTY road = dueNorth();
    const std::vector<Coord3> line{{0, 5, 10}, {100, 15, 12}};
    RefLineStake stake;
    stake.station = 50;
    stake.offset = 2;
    EXPECT_THAT(stake.refLinePoint(road, line), Optional(AllOf(IsAt(50, 10), HasElevation(11))));
    const auto point = stake.stakePoint(road, line);
    ASSERT_TRUE(point);
    EXPECT_NEAR(point->north, 49.801, kMillimetre);
    EXPECT_NEAR(point->east, 11.990, kMillimetre);
    EXPECT_NEAR(point->elev, 11.000, kMillimetre);

    const auto relation = stake.relate(road, line, {50, 9});
    ASSERT_TRUE(relation);
    EXPECT_LT(relation->distance, 0); // left of the line
    EXPECT_NEAR(std::abs(relation->distance), 1 * 0.995, 0.001);

    // Past the last vertex there is no segment; before the first the first one is extended.
    QString message;
    stake.station = 150;
    EXPECT_FALSE(stake.stakePoint(road, line, &message));
    EXPECT_THAT(message.toStdString(), testing::HasSubstr("two computation points not found"));
    stake.station = -10;
    EXPECT_TRUE(stake.stakePoint(road, line));
    // A line without elevations gives a point without one, whatever the vertical offset.
    stake.station = 50;
    stake.verticalOffset = 1;
    EXPECT_FALSE(defined(stake.stakePoint(road, {{0, 5}, {100, 15}})->elev));
}

TEST(ReferenceLineStaking, StepsByWholeIntervals)
{
    struct Case {
        double from;
        double interval;
        double next;
        double previous;
    };
    const Case cases[] = {
        {25, 10, 30, 20},
        {20, 10, 30, 10},
        {-25, 10, -20, -30},
        {0.3, 0.1, 0.4, 0.2},
        {1e6, 10, 1e6 + 10, 1e6 - 10},
    };
    for (const Case& c : cases) {
        EXPECT_THAT(steppedStation(c.from, c.interval, true), Optional(DoubleNear(c.next, 1e-9))) << c.from;
        EXPECT_THAT(steppedStation(c.from, c.interval, false), Optional(DoubleNear(c.previous, 1e-9)))
            << c.from;
    }
    EXPECT_EQ(steppedStation(10, 0, true), std::nullopt);
    EXPECT_EQ(steppedStation(10, -1, true), std::nullopt);

    // The line's range stops the steps: its vertices lie at stations 0 and 100.
    const AlignmentTY road = dueNorth();
    const std::vector<Coord3> line{{0, 5, 10}, {100, 15, 12}};
    RefLineStake stake;
    stake.station = 95;
    EXPECT_TRUE(stake.NextStation(road, line));
    EXPECT_DOUBLE_EQ(stake.station, 100);
    stake.stationInterval = 0;
    EXPECT_FALSE(stake.NextStation(road, line));
    EXPECT_DOUBLE_EQ(stake.station, 100);
}

TEST(ReferenceLineStaking, WritesItsNoteInTheFixedOrder)
{
    const AlignmentTY road = dueNorth();
    const std::vector<Coord3> line{{0, 5, 10}, {100, 15, 12}};
    RefLineStake stake;
    stake.station = 50;
    const Pnt measured{.north = 50, .east = 10, .elev = 11.5, .name = u"7"_s};
    EXPECT_EQ(
        stake.BuildRefLineStakeRecord(road, line, measured, 3),
        u"RefLineStake,SS50.000,DS50.000,SO10.000,DO10.000,SH0.000,DH0.000,SV0.500,DV0.000,PN7,SY50.000,"
        "DY50.000,SX10.000,DX10.000,SZ11.500,DZ11.000,CF-0.500,DE,NMMain"_s);
    EXPECT_EQ(
        stake.BuildRefLineStakeRecord(road, {}, measured, 3),
        u"RefLineStake,"_s +
            u"Unable to find intersection point on reference line - two computation points not found"_s);
}

} // namespace

TEST(LineStaking, NamesTheFigureByItsCodeAndItsStart)
{
    using enum FigureSegmentType;
    const auto nodes = [](std::initializer_list<FigureSegmentType> types) {
        FigureNodes list;
        int name = 1;
        for (const FigureSegmentType type : types)
            list.push_back({Pnt{double(name), 0, 0, QString::number(name++)}, type});
        return list;
    };
    const FigInfo kerb{.number = 12, .code = u"KERB"_s, .codeIndex = 3};
    const FigInfo plain{.number = 12, .codeIndex = 3};
    const FigInfo curve{.number = 12, .code = u"KERB"_s, .codeIndex = 3, .kind = 6};
    const struct {
        const FigInfo* figure;
        FigureNodes nodes;
        const char* text;
    } cases[] = {
        // A figure longer than its first segment is named whole, not by that segment.
        {&kerb, nodes({Straight, Straight, Straight}), "KERB:3: 3 points from 1 to 3"},
        {&kerb, nodes({Straight, ArcThroughPoint, Straight, Straight}), "KERB:3: 4 points from 1 to 4"},
        {&kerb, nodes({Straight, Straight}), "KERB:3: line from 1 to 2"},
        {&kerb, nodes({Straight, ArcThroughPoint, Straight}), "KERB:3: arc from 1 through 2 to 3"},
        {&kerb, nodes({Straight, ArcThroughPoint}), "KERB:3: arc from 1 through 2"},
        {&kerb, nodes({Straight, ArcClockwise, Straight}), "KERB:3: arc from 1 about 2 to 3"},
        {&kerb, nodes({Straight, ArcCounterClockwise}), "KERB:3: arc from 1 about 2"},
        {&kerb, nodes({Straight}), "KERB:3: the single point 1"},
        {&plain, nodes({Straight, Spline}), "Figure 3: line from 1 to 2"},
        {&curve, nodes({Straight, ArcCounterClockwise}), "Figure 12: curve turning left"},
        {&curve, nodes({Straight, ArcClockwise}), "Figure 12: curve turning right"},
        {nullptr, nodes({Straight, Straight}), "Line: line from 1 to 2"},
        {nullptr, {{Pnt{0, 0}}, {Pnt{0, 10}, ArcThroughPoint}, {Pnt{10, 10}}}, "Line: a line of a drawing"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(describeFigure(c.figure, c.nodes), QString::fromUtf8(c.text));
}

// A map showing 100 by 60 reaches 160: a line of 150 is drawn whole; one of 300 due north from N0 E0 becomes
// two stubs of 80, N0 to N80 and back from N300 to N220, each at its own end's height.
TEST(StakeGuidanceLine, IsCutToStubsWhenLongerThanTheMapReaches)
{
    const std::vector<GuidanceLinePart> whole = guidanceLineParts({0, 0, 1}, {90, 120, 2}, 160);
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].to.east, 120);
    const std::vector<GuidanceLinePart> stubs = guidanceLineParts({0, 0, 1}, {300, 0, 2}, 160);
    ASSERT_EQ(stubs.size(), 2u);
    EXPECT_DOUBLE_EQ(stubs[0].to.north, 80);
    EXPECT_DOUBLE_EQ(stubs[0].to.elev, 1);
    EXPECT_DOUBLE_EQ(stubs[1].from.north, 300);
    EXPECT_DOUBLE_EQ(stubs[1].to.north, 220);
    EXPECT_DOUBLE_EQ(stubs[1].to.elev, 2);
    EXPECT_DOUBLE_EQ(stubs[1].to.east, 0);
}
