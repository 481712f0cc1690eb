#include "platform/geometry/DrawStroke.h"
#include "support/Near.h"

namespace {

TEST(DrawStroke, LinesAndArcsOfEachKind)
{
    // 10 east of N0 E0.
    const auto line = lineStroke({0, 0, 5}, 90, 10);
    ASSERT_TRUE(line);
    EXPECT_THAT(line->end, IsAt(0, 10));
    EXPECT_EQ(line->endDirection, 90);
    EXPECT_FALSE(lineStroke({0, 0}, 90, 0));

    // North, radius 10, turning right: the centre lies east at N0 E10. A quarter ends at N10 E10 heading
    // east; the same by its length 5 pi and by its chord 10 sqrt 2.
    for (const auto& [kind, value] :
         {std::pair{ArcValue::Delta, 90.0}, std::pair{ArcValue::Length, 15.707963},
          std::pair{ArcValue::Chord, 14.142136}}) {
        const auto arc = arcStroke({0, 0, 5}, 0, 10, kind, value, Turn::Clockwise);
        ASSERT_TRUE(arc);
        EXPECT_THAT(arc->centre, IsAt(0, 10));
        EXPECT_THAT(arc->end, IsAt(10, 10));
        EXPECT_NEAR(arc->endDirection, 90, 1e-4);
        EXPECT_EQ(arc->end.elev, 5);
    }
    // 270 degrees to the left of north: the centre lies west at N0 E-10; from east of it, counter-clockwise
    // through north and west, the arc ends south of it at N-10 E-10, heading 0 - 270 = 90.
    const auto longArc = arcStroke({0, 0}, 0, 10, ArcValue::Delta, 270, Turn::CounterClockwise);
    ASSERT_TRUE(longArc);
    EXPECT_THAT(longArc->end, IsAt(-10, -10));
    EXPECT_NEAR(longArc->endDirection, 90, 1e-9);
    EXPECT_FALSE(arcStroke({0, 0}, 0, 0, ArcValue::Delta, 90, Turn::Clockwise));
    EXPECT_FALSE(arcStroke({0, 0}, 0, 10, ArcValue::Chord, 25, Turn::Clockwise));
}

} // namespace
