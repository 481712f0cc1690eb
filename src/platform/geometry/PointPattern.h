#pragma once
// A point pattern: plan offsets, such as the corners of a footing, placed at a base point and turned.

#include "platform/geometry/Coord.h"

#include <QByteArray>

#include <vector>

/// One offset: X east and Y north of the base point before the pattern is turned.
struct PatternOffset {
    double x = 0.0;
    double y = 0.0;
};

/// The ".pattern" file: a first line that is always passed over, then "X,Y" a line. Lines without two
/// numbers are passed over.
[[nodiscard]] std::vector<PatternOffset> readPattern(const QByteArray& file);
[[nodiscard]] QByteArray writePattern(const std::vector<PatternOffset>& offsets);

/// Where an offset lies with the pattern's Y axis along `azimuth` (degrees, clockwise from north). The
/// elevation is the base point's.
[[nodiscard]] Coord3 placeOffset(Coord3 base, const PatternOffset& offset, double azimuth);
