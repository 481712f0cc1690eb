#pragma once

#include <cmath>

/// "No value", as files and settings store it. Never compute with it: null in, null out.
inline constexpr double kUndefined = -99999999.0;

/// Whether `value` is a real number: not kUndefined, infinite or NaN.
[[nodiscard]] inline bool defined(double value)
{
    return value != kUndefined && std::isfinite(value);
}

/// Whether all the values are.
template <class... More>
[[nodiscard]] bool defined(double first, double second, More... more)
{
    return defined(first) && defined(second, more...);
}
