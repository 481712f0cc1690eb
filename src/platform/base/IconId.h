#pragma once

#include <string_view>

/// An icon, named by the stem of its SVG file in resources/icons or in bootstrap-icons.
/// Define each once, in the `icons.h` of the lowest folder that shows it: the build collects them from there.
struct IconId {
    std::string_view stem; ///< empty for "no icon"

    constexpr bool isNull() const { return stem.empty(); }
    friend constexpr bool operator==(const IconId&, const IconId&) = default;
};
