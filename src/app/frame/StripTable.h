#pragma once

#include "services/ToolbarMode.h"

#include <optional>
#include <span>

class CZVToolbar;

enum class StripPlace {
    Bottom,      ///< a tool's strip, shown in its mode
    Top,         ///< the same, above the map
    Instrument,  ///< at the side, in the measuring modes
    ViewControl, ///< along the top
    Observation, ///< under the view controls, while the read-out is switched on
};

/// One strip of the main window. It is made with the window, before any project is open, and kept.
struct StripRow {
    CZVToolbar* (*create)();
    std::optional<ToolbarMode> mode;
    StripPlace place = StripPlace::Bottom;
};

[[nodiscard]] std::span<const StripRow> stripTable();
