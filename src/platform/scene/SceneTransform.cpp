/*
 * Builds, chains and applies affine maps kept as three matrix rows and a shift, where each result
 * coordinate is one row's dot product plus its shift.
 */
#include "platform/scene/SceneTransform.h"

#include <QtMath>

SceneTransform SceneTransform::scaling(double x, double y, double z)
{
    return {.rowX = {x, 0.0, 0.0}, .rowY = {0.0, y, 0.0}, .rowZ = {0.0, 0.0, z}};
}

SceneTransform SceneTransform::rotation(double degrees, const ScenePoint& axis)
{
    // The formula below holds for a unit axis only. 90 degrees about z takes (1, 0, 0) to (0, 1,
    // 0).
    const ScenePoint a = axis.normalised();
    const double c = std::cos(qDegreesToRadians(degrees));
    const double s = std::sin(qDegreesToRadians(degrees));
    const ScenePoint t = a * (1.0 - c);
    return {.rowX = t * a.x + ScenePoint{c, -a.z * s, a.y * s},
            .rowY = t * a.y + ScenePoint{a.z * s, c, -a.x * s},
            .rowZ = t * a.z + ScenePoint{-a.y * s, a.x * s, c}};
}

SceneTransform SceneTransform::then(const SceneTransform& next) const
{
    // A row of `next` times this matrix, so that this transformation acts first.
    const auto combine = [this](const ScenePoint& row) { return rowX * row.x + rowY * row.y + rowZ * row.z; };
    return {combine(next.rowX), combine(next.rowY), combine(next.rowZ), next.map(shift)};
}

SceneBox SceneTransform::mapBox(const SceneBox& box) const
{
    if (box.isEmpty())
        return box;
    const ScenePoint half = (box.max - box.min) * 0.5;
    // Absolute values keep terms from cancelling: a quarter turn about z makes half sizes (2, 1,
    // 0) into (1, 2, 0).
    const auto spread = [&half](const ScenePoint& row) {
        return std::abs(row.x) * half.x + std::abs(row.y) * half.y + std::abs(row.z) * half.z;
    };
    const ScenePoint centre = map(box.centre());
    const ScenePoint reach{spread(rowX), spread(rowY), spread(rowZ)};
    return {centre - reach, centre + reach};
}
