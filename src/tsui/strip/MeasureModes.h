#pragma once

#include "instrument/targets/CTargetCollection.h"
#include "platform/base/IconId.h"
#include "platform/base/TextCatalogue.h"
#include "platform/geometry/Shot.h"
#include "services/MeasureMode.h"

#include <optional>

class CT2DialogBar;

/// What the Measure command does before it hands the shot on.
enum class MeasureStep {
    None,       ///< nothing is measured: a Measure command fails
    Distance,   ///< angles and distance
    Angles,     ///< the foresight target selected first, then angles only
    ByShotKind, ///< angles and distance, or angles only, as the mode's shot kind says
    ManualShot, ///< the user types the shot
};

/// Whether a shot of the mode is angles and distance or angles only; the user chooses in the mode options.
enum class ShotKind { AnglesAndDistance = 23, AnglesOnly = 16 };

/// One measurement mode of the instrument strip: its face, how it measures and where a good shot goes. A mode
/// without a row cannot be chosen, and its menu items show disabled.
struct ModeRow {
    MeasureMode mode;
    TextId name;
    IconId icon;
    bool needsSetup = true; ///< Measure is enabled only on an oriented station
    MeasureStep step = MeasureStep::Distance;
    /// The mode measures the backsight target.
    bool backsight = false;
    /// Whether the program has what the mode needs; a null function means always.
    bool (*available)() = nullptr;
    /// Runs when the user chooses the mode; null only sets it.
    void (*select)(CT2DialogBar& strip) = nullptr;
    /// Takes a good shot; null shows it only.
    void (*takeShot)(CT2DialogBar& strip, const Shot& shot) = nullptr;
    /// The mode button's choices in this mode; null opens the measurement mode menu.
    void (*options)(CT2DialogBar& strip) = nullptr;
};

/// The row of the mode, or null.
[[nodiscard]] const ModeRow* findModeRow(MeasureMode mode);

/// The target a mode measures to; none for the GNSS modes. `lastSelected` is the side that the driver
/// selected last, which multi-set follows.
[[nodiscard]] std::optional<TargetSide> targetSideForMode(MeasureMode mode, TargetSide lastSelected);

/// A mode in which a tool waits for the shot; most key commands are then ignored.
[[nodiscard]] bool IsToolMode(MeasureMode mode);

/// One of the modes that the strip returns to when a tool ends.
[[nodiscard]] bool isPlainMode(MeasureMode mode);
