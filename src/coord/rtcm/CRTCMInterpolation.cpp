#include "coord/rtcm/CRTCMInterpolation.h"

#include <algorithm>

namespace {

constexpr int kSide = 4;
constexpr int kCentreCell = 1;

/// The values, and a position among them in grid steps east (u) and north (v) of the south-west point.
struct Lookup {
    const CRTCMInterpolation::Values& values;
    double u;
    double v;

    double at(int column, int row) const { return values[(kSide - 1 - row) * kSide + column]; }
    // A position between two cells belongs to the western or southern one.
    int cellColumn() const { return std::max(0, int(std::ceil(u)) - 1); }
    int cellRow() const { return std::max(0, int(std::ceil(v)) - 1); }
};

double Bilinear(const Lookup& grid)
{
    const int column = grid.cellColumn(), row = grid.cellRow();
    const auto along = [&](int r) {
        return std::lerp(grid.at(column, r), grid.at(column + 1, r), grid.u - column);
    };
    return std::lerp(along(row), along(row + 1), grid.v - row);
}

/// The parabola through f0, f1 and f2 at t = 0, 1 and 2.
double Quadratic(double t, double f0, double f1, double f2)
{
    return f0 + t * (f1 - f0) + t * (t - 1) / 2 * (f2 - 2 * f1 + f0);
}

double Biquadratic(const Lookup& grid)
{
    // The south-west point of the block of 3 by 3 that serves each cell; cell rows from the south.
    constexpr std::pair<int, int> kBlocks[3][3] = {
        {{0, 0}, {1, 0}, {1, 0}}, {{0, 1}, {1, 0}, {1, 0}}, {{0, 1}, {0, 1}, {1, 1}}};
    const auto [west, south] = kBlocks[grid.cellRow()][grid.cellColumn()];
    const auto along = [&](int row) {
        return Quadratic(grid.u - west, grid.at(west, row), grid.at(west + 1, row), grid.at(west + 2, row));
    };
    return Quadratic(grid.v - south, along(south), along(south + 1), along(south + 2));
}

/// The cubic weights, at t, of the value and of the slope at one end (0 or 1) of the unit interval.
std::pair<double, double> hermiteWeights(int end, double t)
{
    return end == 0 ? std::pair((1 + 2 * t) * (1 - t) * (1 - t), t * (1 - t) * (1 - t))
                    : std::pair(t * t * (3 - 2 * t), t * t * (t - 1));
}

double Bicubic(const Lookup& grid)
{
    const auto slope = [](int step, double f0, double f1, double f2) {
        return step * (4 * f1 - 3 * f0 - f2) / 2;
    };
    double sum = 0;
    for (const int c : {1, 2}) {
        for (const int r : {1, 2}) {
            // Slopes are taken from the corner across the cell.
            const int dc = c == 1 ? 1 : -1, dr = r == 1 ? 1 : -1;
            const double f = grid.at(c, r);
            const double fu = slope(dc, f, grid.at(c + dc, r), grid.at(c + 2 * dc, r));
            const double fv = slope(dr, f, grid.at(c, r + dr), grid.at(c, r + 2 * dr));
            const double fuv = (grid.at(c + 1, r + 1) + grid.at(c - 1, r - 1) - grid.at(c - 1, r + 1) -
                                grid.at(c + 1, r - 1)) /
                               4;
            const auto [valueU, slopeU] = hermiteWeights(c - kCentreCell, grid.u - kCentreCell);
            const auto [valueV, slopeV] = hermiteWeights(r - kCentreCell, grid.v - kCentreCell);
            sum += f * valueU * valueV + fu * slopeU * valueV + fv * valueU * slopeV + fuv * slopeU * slopeV;
        }
    }
    return sum;
}

} // namespace

std::optional<double> CRTCMInterpolation::interpolate(Method method, const Values& values,
                                                      Coord2 position) const
{
    constexpr double kLast = kSide - 1;
    const Lookup grid{values, (position.east - origin.east) / spacing.east + kLast / 2,
                      (position.north - origin.north) / spacing.north + kLast / 2};
    if (!(grid.u >= 0 && grid.u <= kLast && grid.v >= 0 && grid.v <= kLast)) // also refuses a spacing of 0
        return std::nullopt;

    if (method == Method::Bilinear)
        return Bilinear(grid);
    if (method == Method::Biquadratic)
        return Biquadratic(grid);
    if (method == Method::Bicubic && grid.cellColumn() == kCentreCell && grid.cellRow() == kCentreCell)
        return Bicubic(grid);
    return std::nullopt;
}
