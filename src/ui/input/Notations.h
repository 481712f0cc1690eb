#pragma once

#include "services/UnitSettings.h"

#include <QString>

#include <optional>

// The ways in which surveyors type one value. Each reader takes a word without point names or arithmetic,
// reads an unmarked number in the unit `in`, answers in `out`, and gives nothing for a word it refuses.

/// 45.3012, 45 30 12, 45-30-12, 45°30'12", N45E, 45.5d, 100g, 1.5r, and the letters N, E, S and W.
[[nodiscard]] std::optional<double> ReadAngle(const QString& word, UnitAngle in, UnitAngle out);
/// Whether ReadAngle reads `word` by its letters, as a quadrant bearing or a cardinal direction: a direction
/// from north, whatever way the project counts directions.
[[nodiscard]] bool NamesGeographicDirection(const QString& word);
/// As ReadAngle, but a plain number begins with its quadrant: 245.3015 is S45°30'15"E.
[[nodiscard]] std::optional<double> ReadBearingWord(const QString& word, UnitAngle in, UnitAngle out);
/// 12.5, 150cm, 10usft, 5'6", 5 6 1/2.
[[nodiscard]] std::optional<double> ReadDistanceWord(const QString& word, UnitLength in, UnitLength out);
/// As ReadDistanceWord, and 12+345.67.
[[nodiscard]] std::optional<double> ReadStationWord(const QString& word, UnitLength in, UnitLength out);
