#pragma once

#include <algorithm>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

/// Calls `work(first, end)` for ranges that together make [0, `count`), side by side on the processor's cores
/// where each range still holds at least `leastEach`, and returns when all are done. `work` may touch only
/// what belongs to its own range; what it computes is the same whichever thread runs it.
template <class Work>
void forEachRange(std::size_t count, std::size_t leastEach, const Work& work)
{
    constexpr std::size_t kMostRanges = 8;
    const std::size_t cores = std::max(1U, std::thread::hardware_concurrency());
    const std::size_t ranges =
        std::clamp<std::size_t>(count / std::max<std::size_t>(leastEach, 1), 1, std::min(cores, kMostRanges));
    const auto bound = [&](std::size_t range) { return count * range / ranges; };
    {
        std::vector<std::jthread> others;
        others.reserve(ranges - 1);
        for (std::size_t range = 1; range < ranges; ++range) {
            const std::size_t first = bound(range);
            const std::size_t end = bound(range + 1);
            try {
                others.emplace_back([&work, first, end] { work(first, end); });
            } catch (const std::system_error&) {
                // Without another thread the range is done here.
                work(first, end);
            }
        }
        work(0, bound(1));
    } // the other threads are joined here
}

/// Runs each task once, side by side on the processor's cores, and returns when all are done. The tasks may
/// touch only what belongs to each alone, and none may throw.
template <class First, class... Rest>
void sideBySide(const First& first, const Rest&... rest)
{
    if constexpr (sizeof...(rest) == 0) {
        first();
    } else {
        std::jthread other;
        try {
            other = std::jthread([&first] { first(); });
        } catch (const std::system_error&) {
            // Without another thread the task is done here.
            first();
        }
        sideBySide(rest...);
    } // the other thread is joined here
}
