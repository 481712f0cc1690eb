#pragma once

#include <optional>
#include <vector>

/// The grid of directions of a point scan. Angles in degrees; the horizontal window runs clockwise from
/// `hzStart` to `hzEnd`, across north when the end is the smaller and all round from 0 to 360, and the zenith
/// window from `vTop` (highest sight) down to `vBottom`.
struct ScanWindow {
    double hzStart = 0;
    double hzEnd = 30;
    double vTop = 60;
    double vBottom = 120;
    double step = 1;
};

struct ScanDirection {
    double horizontal; ///< may exceed 360 past north
    double zenith;
};

/// The grid's columns and rows; none for a step that is not positive or a window whose top lies below its
/// bottom.
struct ScanSize {
    int columns;
    int rows;

    [[nodiscard]] int points() const { return columns * rows; }
};
[[nodiscard]] std::optional<ScanSize> scanSize(const ScanWindow& window);

/// Every direction, column by column from the start, down the first column and up the next. The last row
/// and column are those within a hundredth of a step of the window's edge.
[[nodiscard]] std::vector<ScanDirection> scanDirections(const ScanWindow& window);
