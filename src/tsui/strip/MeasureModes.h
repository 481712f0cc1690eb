#pragma once

#include "instrument/targets/CTargetCollection.h"
#include "platform/base/IconId.h"
#include "platform/base/TextCatalogue.h"
#include "services/MeasureMode.h"

#include <optional>

class CT2DialogBar;
struct MeasureModeRow;

/// What the Measure command does before it hands the shot on.
enum class MeasureStep {
    None,       ///< nothing is measured: a Measure command fails
    ByMode,     ///< angles and distance, or angles only, as the mode's tool says
    Backsight,  ///< angles and distance, or angles only, as the user chose for backsights
    Chosen,     ///< angles and distance, or angles only, as the user chose for resections and multi-sets
    ManualShot, ///< the user types the shot
    StakeShot,  ///< angles and distance in the measure program of the EDM mode, kept for the staked point
};

/// The instrument strip's side of a measurement mode: its face and how it measures. Where the shot goes, and
/// what choosing the mode starts, is the mode's row in the measuring tools' table; a mode without both rows
/// cannot be chosen, and its menu items show disabled.
struct ModeRow {
    MeasureMode mode;
    TextId name;
    IconId icon;
    MeasureStep step = MeasureStep::ByMode;
    /// The mode button's choices in this mode; null opens the measurement mode menu.
    void (*options)(CT2DialogBar& strip) = nullptr;
    /// For a mode that the strip runs itself, with no row in the measuring tools' table: what choosing it
    /// does.
    void (*select)(CT2DialogBar& strip) = nullptr;
};

/// The row of the mode, or null.
[[nodiscard]] const ModeRow* findModeRow(MeasureMode mode);
/// The measuring tools' row of the mode, or null.
[[nodiscard]] const MeasureModeRow* findToolRow(MeasureMode mode);

/// The target a mode measures to; none for the GNSS modes. `lastSelected` is the side that the driver
/// selected last, which multi-set follows.
[[nodiscard]] std::optional<TargetSide> GetTargetSideForMode(MeasureMode mode, TargetSide lastSelected);

/// Whether choosing the mode ends a pending point prompt, as that of a check shot: the GNSS modes that
/// measure or set up a base, and the code groups.
[[nodiscard]] bool endsPointPrompt(MeasureMode mode);

/// A tool whose dialog, cancelled as the tool is chosen, leaves the mode that ran before in force: the angle
/// offsets, the line tools and trilateration.
[[nodiscard]] bool keepsModeWhenCancelled(MeasureMode mode);

/// One of the modes that the strip returns to when a tool ends.
[[nodiscard]] bool isPlainMode(MeasureMode mode);

/// A mode in which a tool or workflow waits for its own shot: multi-set, resection, the angle offsets, the
/// line tools, trilateration, staking, the setups, the occupied room, the benchmark, the checks and the move.
[[nodiscard]] bool IsToolMode(MeasureMode mode);
