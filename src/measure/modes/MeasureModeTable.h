#pragma once

#include "platform/geometry/Shot.h"
#include "services/MeasureMode.h"

#include <optional>

class TraverseCtrl;

/// What the observation strip measures for a mode.
enum class ShotKind {
    Distance, ///< angles and distance
    Angles,   ///< angles only
};

/// One measurement mode of a total station: how it begins when the surveyor chooses it, and what becomes of
/// each shot measured in it. A new mode is its own files and one row of the table.
struct MeasureModeRow {
    MeasureMode mode;
    ShotKind kind = ShotKind::Distance;
    /// Runs when the mode is chosen; false leaves the strip in the mode it was in. Null: nothing to begin.
    bool (*start)(TraverseCtrl& traverse) = nullptr;
    /// Takes a measured shot; false when nothing was stored or accepted. Null: the shot is only shown.
    bool (*shot)(TraverseCtrl& traverse, const Shot& shot) = nullptr;
    /// The station setup's own modes may run before the station is set up.
    bool needsSetup = true;
    /// For a tool that measures some shots by angles alone: what the next shot is. Null: `kind`.
    ShotKind (*nextKind)(TraverseCtrl& traverse) = nullptr;

    [[nodiscard]] ShotKind shotKind(TraverseCtrl& traverse) const
    {
        return nextKind ? nextKind(traverse) : kind;
    }
    /// A measurement in the mode gave no shot (it failed, or the surveyor cancelled it) and its message has
    /// been shown. Null: nothing more to do.
    void (*noShot)(TraverseCtrl& traverse) = nullptr;
    /// Whether the mode can take a shot now; null: whenever it is chosen.
    bool (*ready)() = nullptr;
    /// Makes the measured shot the one to the point that the mode stores, as with a distance typed for
    /// measured angles, before it is shown and handed to `shot`; none when the user cancels. Null: the shot
    /// as measured.
    std::optional<Shot> (*complete)(const Shot& measured) = nullptr;
};

/// The row of `mode`, or null for a mode that has none (yet).
[[nodiscard]] const MeasureModeRow* findMeasureMode(MeasureMode mode);
