/*
 * Checks how a measured traverse is closed on a known point and then adjusted, using 100 m squares
 * built by hand so that the errors can be worked out on paper. The tests fill a TraverseState as
 * if its stations had been measured and pass it to ComputeClosure; the adjustments then take that
 * same state together with the closure computed from it. ComputeClosure also rewrites the closing
 * records of the state, so a case that needs untouched records starts from a new traverse. Angles
 * are decimal degrees and lengths metres.
 */
#include "measure/traverse/TraverseClosure.h"
#include "platform/base/Strings.h"
#include "platform/geometry/Angles.h"
#include "platform/geometry/Cogo.h"
#include "support/Near.h"

#include <gtest/gtest.h>

namespace {

using Kind = TraverseRecord::Kind;
using testing::ElementsAre;

// One arc second in decimal degrees, the unit of the azimuths here.
constexpr double kArcSecond = 1.0 / 3600.0;

// Takes east before north, while IsAt in the expectations below takes north first. A point named
// without a height gets kUndefined, not zero.
Pnt named(const char* name, double east, double north, double elev = kUndefined)
{
    return {.north = north, .east = east, .elev = elev, .name = QString::fromLatin1(name)};
}

/// A loop round a 100 m square from 1 back near to 1, as the journal leaves it; then one more foresight.
TraverseState squareLoop()
{
    TraverseState traverse;
    traverse.StartTraverse(named("1", 1000, 5000, 100), Pnt{});
    for (const Pnt& station : {named("2", 1100, 5000, 100.5), named("3", 1100, 5100, 101),
                               named("4", 1000, 5100, 100.5), named("5", 1000.03, 5000.04, 99.98)})
        traverse.records.push_back({.point = station, .kind = Kind::Station});
    // The records are pushed directly, so the occupied station has to be set to match the last of
    // them.
    traverse.station = traverse.records.back().point;
    // Point 6 lies due east of point 5, an azimuth of 90, the same as from 1 to 2. The loop
    // therefore misses its position and height but has no angular misclosure.
    traverse.foresight = named("6", 1100.03, 5000.04, 100.4);
    traverse.closingPoint = named("1", 1000, 5000, 100);
    traverse.closingReference = named("2", 1100, 5000, 100.5);
    traverse.closingAzimuth = azm(traverse.closingPoint, traverse.closingReference);
    return traverse;
}

} // namespace

// Legs 100, 100, 100 and 99.96; misclosure (0.03, 0.04) east and north: 0.050 at 36 deg 52' 12", 1:7999;
// vertically 99.98 - 100 = -0.020, 1:19998: every difference measured less known, as in plan.
TEST(TraverseClosure, LoopShowsItsMisclosuresAndPrecision)
{
    TraverseState traverse = squareLoop();
    const TraverseClosure closure = ComputeClosure(traverse, ClosureKind::Station);
    EXPECT_NEAR(closure.length, 399.960, 1e-3);
    EXPECT_EQ(closure.legCount, 4);
    ASSERT_TRUE(closure.linear && closure.angular && closure.vertical);
    EXPECT_NEAR(closure.misclosure, 0.050, 1e-9);
    // The differences form a 3-4-5 triangle: atan2(0.03, 0.04) is 36.8699 degrees, or 36 deg 52'
    // 11.63", held here to a hundredth of a second.
    EXPECT_NEAR(closure.misclosureAzimuth, 36 + 52 / 60.0 + 11.63 / 3600, 0.01 * kArcSecond);
    EXPECT_NEAR(closure.northDifference, 0.04, 1e-9);
    EXPECT_NEAR(closure.eastDifference, 0.03, 1e-9);
    // 399.96 / 0.05 is 7999.2, shown without decimals.
    EXPECT_EQ(u"1:%1"_s.arg(closure.horizontalRatio(), 0, 'f', 0), u"1:7999"_s);
    EXPECT_NEAR(closure.verticalMisclosure, -0.020, 1e-9) << "the end lies below the known point";
    EXPECT_EQ(u"1:%1"_s.arg(closure.verticalRatio(), 0, 'f', 0), u"1:19998"_s);
    EXPECT_EQ(closure.angularMisclosure, 0.0);

    // Closing again replaces the closing records rather than adding more.
    const auto kinds = [&] {
        std::vector<Kind> all;
        for (const auto& record : traverse.records)
            all.push_back(record.kind);
        return all;
    };
    const auto once = kinds();
    // The start and four stations went in as five records. The last station has become the Closing
    // record and the observation to the reference follows it, which makes six.
    EXPECT_THAT(once, ElementsAre(Kind::StartStation, Kind::Station, Kind::Station, Kind::Station,
                                  Kind::Closing, Kind::ClosingObservation));
    (void)ComputeClosure(traverse, ClosureKind::Station);
    EXPECT_EQ(kinds(), once);
    // The same state is closed again in the other way, so the closing observation from before must
    // give way to a closing leg.
    const TraverseClosure byLeg = ComputeClosure(traverse, ClosureKind::Foresight);
    EXPECT_EQ(byLeg.legCount, 5) << "the closing reference leg counts";
    EXPECT_EQ(traverse.records.back().kind, Kind::ClosingLeg);
}

TEST(TraverseClosure, CompassRuleAndElevationsBringTheEndOntoTheKnownPoint)
{
    TraverseState traverse = squareLoop();
    const TraverseClosure closure = ComputeClosure(traverse, ClosureKind::Station);
    const auto compass = AdjustTraverseCompass(traverse, closure, ClosureKind::Station);
    // The start is held fixed and not returned, so index 0 is point 2 and index 3 is the closing
    // station.
    ASSERT_EQ(compass.size(), 4u);
    // Each point moves against the misclosure in proportion to the length run so far. Point 2,
    // after 100 of 399.96 m, moves 0.0075 west and 0.0100 south; point 4, after 300 m, moves three
    // times as far.
    EXPECT_THAT(compass[0], IsAt(4999.9900, 1099.9925));
    EXPECT_THAT(compass[1], IsAt(5099.9800, 1099.9850));
    EXPECT_THAT(compass[2], IsAt(5099.9700, 999.9775));
    EXPECT_THAT(compass[3], IsAt(5000, 1000));
    EXPECT_EQ(compass[1].elev, 101) << "the compass rule keeps the heights";
    EXPECT_EQ(compass[3].name, u"5"_s);

    // 0.020 spread by length: 0.005 per 100 m leg, all of it at the end.
    const auto heights = AdjustTraverseElevation(traverse, closure, ClosureKind::Station);
    ASSERT_EQ(heights.size(), 4u);
    EXPECT_NEAR(heights[0].elev, 100.5 + 0.02 * 100 / 399.96, 1e-9);
    EXPECT_NEAR(heights[2].elev, 100.5 + 0.02 * 300 / 399.96, 1e-9);
    EXPECT_NEAR(heights[3].elev, 100.0, 1e-9);
    // The height adjustment leaves the plan position as measured; the compass rule moved this same
    // point to 4999.99.
    EXPECT_EQ(heights[0].north, 5000);
}

// A 100 m square, each of its five angles read 10" too large: the traverse returns beside its start and sees
// the backsight 50" too far round. The first angle is turned from a backsight point or from an azimuth typed
// towards it; either way five angles share the misclosure.
TEST(TraverseClosure, AngleAdjustmentRestoresTheCorners)
{
    const Pnt backsight = named("B", 1000, 4900, 99);
    const Pnt corners[] = {named("1", 1000, 5000, 100), named("2", 1100, 5000, 100),
                           named("3", 1100, 5100, 100), named("4", 1000, 5100, 100),
                           named("5", 1000, 5000, 100)};
    for (const bool byAzimuth : {false, true}) {
        TraverseState traverse;
        traverse.StartTraverse(corners[0], byAzimuth ? Pnt{} : backsight);
        // True azimuths of the four sides, then of the sight from the closing station south to the
        // backsight.
        const double azimuths[] = {90, 0, 270, 180, 180};
        Pnt from = corners[0];
        for (int leg = 0; leg < 5; ++leg) {
            // An error in one angle swings all later legs, so the excess grows from 10" on the
            // first leg to 50" on the fifth. Removing 10" from each angle must undo exactly this.
            Pnt next = dcalc_trav(from, azimuths[leg] + (leg + 1) * 10 * kArcSecond, 100);
            // The fifth leg ends at no corner, so it gets its own name instead of an index past
            // the end of the array.
            next.name = leg == 4 ? u"6"_s : corners[leg + 1].name;
            if (leg < 4)
                traverse.records.push_back({.point = next, .kind = Kind::Station});
            else
                traverse.foresight = next;
            // Running on from the displaced point, not from the true corner, carries the position
            // errors forward as in a real traverse.
            from = next;
        }
        traverse.station = traverse.records.back().point;
        traverse.closingPoint = corners[0];
        traverse.closingReference = backsight;
        traverse.closingAzimuth = 180;

        const TraverseClosure closure = ComputeClosure(traverse, ClosureKind::Station);
        ASSERT_TRUE(closure.angular);
        EXPECT_NEAR(closure.angularMisclosure, 50 * kArcSecond, 1e-9);
        const auto adjusted = AdjustTraverseAngles(traverse, closure);
        // Four stations and the foresight: the closing line is turned along with the legs.
        ASSERT_EQ(adjusted.size(), 5u);
        for (int i = 0; i < 4; ++i)
            EXPECT_THAT(adjusted[i], IsAt(corners[i + 1].north, corners[i + 1].east, 1e-9))
                << i << (byAzimuth ? " by azimuth" : " by backsight point");
        EXPECT_THAT(adjusted[4], IsAt(4900, 1000, 1e-9)) << "the closing line lies on the closing azimuth";
    }
}

TEST(TraverseClosure, UnknownEndsLeaveTheirClosureUnavailable)
{
    // The closing azimuth of 90 is still set here, but without the points it gives no angular
    // closure.
    TraverseState noPoints = squareLoop();
    noPoints.closingPoint = {};
    noPoints.closingReference = {};
    const TraverseClosure none = ComputeClosure(noPoints, ClosureKind::Station);
    EXPECT_FALSE(none.linear || none.angular || none.vertical);
    EXPECT_EQ(none.legCount, 5) << "without a closing point the foresight ends the last leg";
    // The four legs of 399.96 m plus the 100 m from 5 to 6.
    EXPECT_NEAR(none.length, 499.96, 1e-3);
    EXPECT_TRUE(AdjustTraverseCompass(noPoints, none, ClosureKind::Station).empty());

    TraverseState flat = squareLoop();
    flat.closingPoint.elev = kUndefined;
    const TraverseClosure plan = ComputeClosure(flat, ClosureKind::Station);
    EXPECT_TRUE(plan.linear);
    EXPECT_FALSE(plan.vertical) << "no height, no vertical closure";
    EXPECT_TRUE(AdjustTraverseElevation(flat, plan, ClosureKind::Station).empty());

    TraverseState exact = squareLoop();
    // The last record and the occupied station are separate copies of the point, so both are moved
    // exactly onto point 1.
    exact.records.back().point = named("5", 1000, 5000, 100);
    exact.station = exact.records.back().point;
    const TraverseClosure closed = ComputeClosure(exact, ClosureKind::Station);
    // With a misclosure of zero there is nothing to divide the length by, so the ratio is
    // undefined rather than infinite.
    EXPECT_FALSE(defined(closed.horizontalRatio()));
    EXPECT_FALSE(defined(closed.verticalRatio()));

    // Half a second of angular misclosure counts as none, while 0.75" is reported in full and not
    // rounded to a whole second.
    TraverseState small = squareLoop();
    small.foresight = dcalc_trav(small.station, 90 + 0.5 * kArcSecond, 100);
    EXPECT_EQ(ComputeClosure(small, ClosureKind::Station).angularMisclosure, 0.0);
    small.foresight = dcalc_trav(small.station, 90 + 0.75 * kArcSecond, 100);
    EXPECT_NEAR(ComputeClosure(small, ClosureKind::Station).angularMisclosure, 0.75 * kArcSecond, 1e-12);

    // A start with no station after it: the closure must cope with zero legs.
    TraverseState noLeg;
    noLeg.StartTraverse(named("1", 1000, 5000, 100), named("B", 1000, 4900));
    noLeg.closingPoint = named("1", 1000, 5000, 100);
    const TraverseClosure empty = ComputeClosure(noLeg, ClosureKind::Station);
    EXPECT_EQ(empty.legCount, 0);
    EXPECT_EQ(noLeg.records.size(), 2u) << "the start station stays";
}
