#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

/// A position or direction in the scene: x east, y north, z up, in project units.
struct ScenePoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    friend bool operator==(const ScenePoint&, const ScenePoint&) = default;
    ScenePoint operator+(const ScenePoint& o) const { return {x + o.x, y + o.y, z + o.z}; }
    ScenePoint operator-(const ScenePoint& o) const { return {x - o.x, y - o.y, z - o.z}; }
    ScenePoint operator*(double factor) const { return {x * factor, y * factor, z * factor}; }

    [[nodiscard]] double dot(const ScenePoint& o) const { return x * o.x + y * o.y + z * o.z; }
    [[nodiscard]] ScenePoint cross(const ScenePoint& o) const
    {
        return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x};
    }
    [[nodiscard]] double length() const { return std::sqrt(dot(*this)); }
    [[nodiscard]] double planLength() const { return std::hypot(x, y); }
    /// The same direction with length 1. The zero vector stays zero.
    [[nodiscard]] ScenePoint normalised() const
    {
        const double size = length();
        return size > 0.0 ? *this * (1.0 / size) : *this;
    }
    [[nodiscard]] bool isFinite() const { return std::isfinite(x) && std::isfinite(y) && std::isfinite(z); }
};

/// A box along the axes. It starts empty and grows by what is added.
struct SceneBox {
    static constexpr double kFar = std::numeric_limits<double>::infinity();

    ScenePoint min{kFar, kFar, kFar};
    ScenePoint max{-kFar, -kFar, -kFar};

    [[nodiscard]] bool isEmpty() const { return min.x > max.x; }
    [[nodiscard]] ScenePoint centre() const { return (min + max) * 0.5; }
    [[nodiscard]] ScenePoint size() const { return isEmpty() ? ScenePoint{} : max - min; }

    void add(const ScenePoint& point) { add(SceneBox{point, point}); }
    void add(const SceneBox& box)
    {
        min = {std::min(min.x, box.min.x), std::min(min.y, box.min.y), std::min(min.z, box.min.z)};
        max = {std::max(max.x, box.max.x), std::max(max.y, box.max.y), std::max(max.z, box.max.z)};
    }
};
