#pragma once

#include <benchmark/benchmark.h>

#include <QStringList>

#include <algorithm>
#include <chrono>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

/// Seconds that `work` takes at best in `repeats` runs; the best run is the least disturbed one.
inline double bestSeconds(int repeats, const std::function<void()>& work)
{
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < repeats; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best =
            std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

/// The best seconds of `ours` and of `reference`, run by turns, so that a busy moment of the machine falls on
/// both alike.
inline std::pair<double, double> bestSecondsByTurns(int repeats, const std::function<void()>& ours,
                                                    const std::function<void()>& reference)
{
    std::pair<double, double> best{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    for (int i = 0; i < repeats; ++i) {
        best.first = std::min(best.first, bestSeconds(1, ours));
        best.second = std::min(best.second, bestSeconds(1, reference));
    }
    return best;
}

/// The middle of `seconds`, which must not be empty: neither a time that the machine held up nor the
/// luckiest.
inline double median(std::vector<double> seconds)
{
    const auto middle = seconds.begin() + std::ptrdiff_t(seconds.size() / 2);
    std::ranges::nth_element(seconds, middle);
    return *middle;
}

/// The seconds of `ours` and of `reference` in the round whose ratio of the two is the median of `rounds`
/// rounds (an odd number), the two timed by turns in each round. The two sides of a round run close together,
/// so that a slower or quicker spell of the machine falls on both of it alike; the median round is neither
/// the luckiest nor the unluckiest, where the best of each side may come from two rounds that the machine ran
/// at different speeds. Either side may do untimed work of its own, such as opening a project, before it
/// times.
inline std::pair<double, double> medianRoundByTurns(int rounds, const std::function<double()>& ours,
                                                    const std::function<double()>& reference)
{
    std::vector<std::pair<double, double>> times;
    for (int i = 0; i < rounds; ++i) {
        const double o = ours();
        const double r = reference();
        times.emplace_back(o, r);
    }
    const auto middle = times.begin() + rounds / 2;
    std::ranges::nth_element(
        times, middle, [](const auto& a, const auto& b) { return a.first * b.second < b.first * a.second; });
    return *middle;
}

/// Runs another program to its end; the benchmark ends unless it exits with 0.
void runOtherProgram(const QString& program, const QStringList& arguments);

/// What a benchmark reports.
struct Figure {
    double value = 0;
    double limit = 0; ///< the most that `value` may be
    double ours = 0;  ///< for a ratio, its two sides in seconds
    double reference = 0;

    static Figure ratio(double ours, double reference, double limit)
    {
        return {.value = ours / reference, .limit = limit, .ours = ours, .reference = reference};
    }
};

/// Runs `measure` once, in a fresh home folder, and hands its figure to the reporter.
void reportFigure(benchmark::State& state, Figure (*measure)());

/// Defines a benchmark: `FIGURE(to_grid) { ...; return Figure::ratio(ours, bare, 1.5); }`
#define FIGURE(name)                                                                                         \
    static Figure measure_##name();                                                                          \
    static void name(benchmark::State& state)                                                                \
    {                                                                                                        \
        reportFigure(state, measure_##name);                                                                 \
    }                                                                                                        \
    BENCHMARK(name)->Iterations(1);                                                                          \
    static Figure measure_##name()
