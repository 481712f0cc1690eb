#pragma once

#include "platform/base/IconId.h"
#include "platform/base/TextCatalogue.h"
#include "services/InstrumentType.h"
#include "services/MeasureMode.h"
#include "services/MenuAppBase.h"
#include "services/Tool.h"

#include <optional>
#include <span>
#include <vector>

/// The facts that decide which form of a page, and which of its items, are shown.
struct MenuState {
    InstrumentType instrument = InstrumentType::None;

    bool stationSetUp = false;
    bool disto3D = false;
    bool canTurn = false;
    bool autoLocation = false;

    bool rawLogging = false; ///< the receiver is recording already
    bool tilt = false;
    bool tiltOffset = false;
    bool gnssAdvanced = false;

    bool similarityControl = false; ///< the localisation is a similarity fit with control points to edit
    bool adjustable = false;        ///< GNSS points can be adjusted to the localisation
    bool transformedPoints = false; ///< the rotate and translate tool holds points
};

using MenuCondition = bool (*)(const MenuState&);

/// What becomes of the menu when an item starts its tool.
enum class After {
    Stay,           ///< the page is shown again
    ClearOnSuccess, ///< the menu closes when the tool completed its task
    Clear,          ///< the menu closes first
    Release,        ///< the menu leaves the screen and comes back when the tool resumes it
    Hold,           ///< as Release, and nothing brings it back until the tool clears the hold
};

/// One button of a page. It opens a page, selects a measurement mode (which closes the menu) or starts a
/// tool.
struct MenuItem {
    TextId text;
    IconId icon;
    std::optional<MenuPage> page;
    std::optional<MeasureMode> mode;
    Tool tool = Tool::None;
    After then = After::Stay;
    MenuCondition when = nullptr; ///< null: always shown
};

enum class MenuButtons {
    MapAndExit, ///< the main page
    Back,
    MapOnly,
};

struct MenuPageSpec {
    MenuPage page;
    MenuCondition when = nullptr; ///< for a page with several forms; the first that holds is shown
    TextId title;
    const char* help = "";
    MenuButtons buttons = MenuButtons::Back;
    bool columnOrder = false;     ///< fill the left column first
    bool shortcuts = true;        ///< the digit keys may choose items
    bool needsInstrument = false; ///< a connected instrument, and for a total station a setup
    Tool onMap = Tool::None;      ///< started after the map button has closed the menu
    std::span<const MenuItem> items;

    [[nodiscard]] std::vector<MenuItem> shownItems(const MenuState& state) const;
};

/// The form of `page` that fits `state`.
[[nodiscard]] const MenuPageSpec& menuPageSpec(MenuPage page, const MenuState& state);
