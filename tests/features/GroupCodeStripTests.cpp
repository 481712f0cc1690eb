#include "features/groupcodes/CGroupCodeToolbar.h"
#include "support/Testing.h"

namespace {

TEST(GroupCodeStrip, KeepsTheCurrentCodeOnTheMiddleButtonWherePossible)
{
    const struct {
        int items, current, first;
    } cases[] = {
        {5, 4, 2}, {5, 0, 0}, {5, 1, 0}, {5, 2, 1}, {5, 3, 2}, {2, 1, 0}, {1, 0, 0}, {0, -1, 0}, {12, 11, 9},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CGroupCodeToolbar::firstVisibleFor(c.items, c.current), c.first)
            << c.items << " items, current " << c.current;
}

} // namespace
