#include "tsui/scan/ScanGrid.h"

#include <cmath>

namespace {

// Steps are counted, not added up, so that rounding cannot drop the last row or column.
constexpr double kEdgeTolerance = 0.01; ///< of a step

int stepsWithin(double span, double step)
{
    return static_cast<int>(std::floor(span / step + kEdgeTolerance));
}

} // namespace

std::optional<ScanSize> scanSize(const ScanWindow& window)
{
    if (!(window.step > 0) || window.vTop > window.vBottom)
        return std::nullopt;
    // The window runs clockwise from its start to its end, a full turn when they are a turn apart.
    const double span = window.hzEnd - window.hzStart + (window.hzEnd < window.hzStart ? 360.0 : 0.0);
    return ScanSize{stepsWithin(span, window.step) + 1,
                    stepsWithin(window.vBottom - window.vTop, window.step) + 1};
}

std::vector<ScanDirection> scanDirections(const ScanWindow& window)
{
    const std::optional<ScanSize> size = scanSize(window);
    if (!size)
        return {};
    std::vector<ScanDirection> directions;
    directions.reserve(static_cast<size_t>(size->points()));
    for (int column = 0; column < size->columns; ++column) {
        const double horizontal = window.hzStart + column * window.step;
        for (int row = 0; row < size->rows; ++row) {
            const int down = column % 2 == 0 ? row : size->rows - 1 - row;
            directions.push_back({horizontal, window.vTop + down * window.step});
        }
    }
    return directions;
}
