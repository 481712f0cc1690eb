/*
 * Pairs catalogue numbers with the English wording for the benchmark dialog and its measuring
 * mode. The code refers to the constants, so a wording can change here without touching the
 * callers.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId BenchmarkTitle{21678, "Benchmark"};
inline constexpr TextId BenchmarkApply{21679, "Apply"};
inline constexpr TextId BenchmarkPick{21680, "Pick"};
// Asked before the stored elevation is overwritten; a No leaves the dialog open.
inline constexpr TextId BenchmarkConfirm{21681, "Replace the elevation of the occupied point?"};
inline constexpr TextId BenchmarkPickPrompt{25994, "Tap the benchmark"};
inline constexpr TextId BenchmarkSight{25993, "Sight the benchmark and measure."};
inline constexpr TextId BenchmarkTyped{49491, "Type the benchmark elevation"};
inline constexpr TextId BenchmarkFromPoint{49492, "Take it from a point"};
// Labels the point name field; it reads like the title but has its own number, so the two can be
// worded separately.
inline constexpr TextId BenchmarkPoint{49493, "Benchmark"};
inline constexpr TextId BenchmarkElevation{49494, "Benchmark elevation"};
inline constexpr TextId BenchmarkTargetHeight{49495, "Target height"};
inline constexpr TextId BenchmarkInstrumentHeight{49496, "Instrument height"};
inline constexpr TextId BenchmarkStation{49497, "Station elevation"};
inline constexpr TextId BenchmarkCurrent{49498, "Current elevation"};
inline constexpr TextId BenchmarkDifference{49499, "Difference"};
} // namespace Text
