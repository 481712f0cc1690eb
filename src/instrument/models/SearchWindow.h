#pragma once

#include <initializer_list>

/// How a motorised instrument looks for its prism. The numbers are stored in profiles.
enum class SearchMode {
    None = 0,
    Window = 32,        ///< in a window around the present direction
    PowerRight = 64,    ///< power search, turning right first
    PowerLeft = 128,    ///< power search, turning left first
    PowerWindow = 256,  ///< power search in the window given by centre and ranges
    RadioOnce = 1024,   ///< led by the radio on the pole
    Remote = 2048,      ///< the "*ST" family's own search
    RadioPolled = 4096, ///< led by the radio on the pole, whose state is polled
};

/// A set of search modes as a bit mask.
[[nodiscard]] constexpr unsigned searchModes(std::initializer_list<SearchMode> modes)
{
    unsigned mask = 0;
    for (const SearchMode mode : modes)
        mask |= static_cast<unsigned>(mode);
    return mask;
}

/// A profile's search settings; angles in degrees.
struct SearchWindow {
    SearchMode Mode = SearchMode::None;
    double RangeHorz = 30.0;
    double RangeVert = 30.0;
    double CenterHorz = 0.0;
    double CenterVert = 90.0;
    bool Auto = false; ///< search before every measurement

    bool operator==(const SearchWindow&) const = default;
};
