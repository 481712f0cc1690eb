#pragma once

#include "services/ToolbarMode.h"

#include <map>
#include <optional>

/// What a mode does to the picks on the map.
enum class ModePicks {
    Untouched,
    Own,   ///< the strip sets them; closing brings back the default picks and clears the prompt
    Off,   ///< as Own, and nothing can be picked to begin with
    Lines, ///< as Own, and lines can be picked to begin with
};

/// What entering and leaving one mode does to the rest of the window.
struct ModeRule {
    ToolbarMode mode;
    const char* help = "";
    bool withInstrument = false;          ///< the instrument strip shows beside the mode's own
    std::optional<ToolbarMode> returnsTo; ///< instead of the mode from which it was opened
    ModePicks picks = ModePicks::Untouched;
    bool dimsMap = false;
    bool resumesMenu = false;
};

[[nodiscard]] const ModeRule& modeRule(ToolbarMode mode);

/// The current mode and, for each tool, the mode from which it was opened.
class ModeMemory {
public:
    [[nodiscard]] ToolbarMode current() const { return m_current; }

    /// False when the mode cannot be entered from the current one.
    bool open(ToolbarMode mode);
    /// Returns to where `mode` was opened from, whatever was opened and closed in between.
    void close(ToolbarMode mode);

private:
    ToolbarMode m_current = ToolbarMode::Topo;
    std::map<ToolbarMode, ToolbarMode> m_openedFrom;
};
