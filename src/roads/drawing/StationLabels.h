#pragma once

#include "platform/geometry/Coord.h"

#include <QString>

#include <vector>

class AlignmentTY;
struct AlignmentLabels;

struct StationLabel {
    enum class Kind { Start, ElementEnd, Equation, Interval };

    Kind kind;
    double station; ///< Internal.
    Coord2 position;
    QString text;
    double azimuth; ///< The text runs along it.
};

/// The labels that the settings ask for: none when they ask neither for element ends nor for an interval;
/// otherwise the start and the equations are always among them.
[[nodiscard]] std::vector<StationLabel> stationLabels(const AlignmentTY& alignment,
                                                      const AlignmentLabels& settings);

/// The size of their text, in design units.
[[nodiscard]] double GetStationMarkerSize(const AlignmentLabels& settings);
