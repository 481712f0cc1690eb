#pragma once

#include "platform/base/Status.h"
#include "platform/scene/ScenePoint.h"

#include <array>

/// The six numbers that place a picture's pixels in grid coordinates: pixel (column c, row r), counted from
/// the upper left, has its centre at x = a·c + b·r + c0 and y = d·c + e·r + f0.
struct WorldFile {
    double a = 1;  ///< x per pixel to the right
    double d = 0;  ///< y per pixel to the right
    double b = 0;  ///< x per pixel downwards
    double e = -1; ///< y per pixel downwards; negative with north up
    double c = 0;  ///< x of the upper-left pixel's centre
    double f = 0;  ///< y of the upper-left pixel's centre

    /// The world file beside a picture: "site.jpg" has "site.jgw", "plan.tif" "plan.tfw", in either letter
    /// case. Fails when there is none or it holds fewer than six numbers.
    static Result<WorldFile> readFor(const QString& picturePath);

    /// Where a pixel edge lies: (0, 0) is the picture's upper-left corner, (width, height) its lower right.
    [[nodiscard]] ScenePoint atEdge(double column, double row) const
    {
        return {a * (column - 0.5) + b * (row - 0.5) + c, d * (column - 0.5) + e * (row - 0.5) + f, 0.0};
    }
    /// The picture's outer corners: lower left, lower right, upper right, upper left.
    [[nodiscard]] std::array<ScenePoint, 4> corners(int width, int height) const
    {
        return {atEdge(0, height), atEdge(width, height), atEdge(width, 0), atEdge(0, 0)};
    }
};
