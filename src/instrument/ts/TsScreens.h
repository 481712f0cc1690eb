#pragma once

#include "instrument/targets/CTargetCollection.h"
#include "instrument/ts/TsTypes.h"
#include "services/Service.h"

#include <optional>

class CProgressWnd;

enum class TsDialog {
    MakeAndModel,
    Targets,
    Edm,
    Tolerances,
    Search,
    SetAngle,
    Joystick,
    Level,
    InstrumentSettings
};

/// The instrument strip and dialogs as the driver sees them; they live in higher folders. While there are
/// none (`find()` is null) the driver works on without, and the menu items that need them are disabled.
class TsScreens : public Service<TsScreens> {
public:
    virtual ~TsScreens() = default;

    /// Whether the program has the dialog; menu items for the others show disabled.
    [[nodiscard]] virtual bool hasDialog(TsDialog dialog) const = 0;
    /// Runs the dialog modally. True when it was confirmed.
    virtual bool runDialog(TsDialog dialog) = 0;
    /// The demo instrument's measurement: the user types the shot, its distance in the project's unit. None
    /// when cancelled. `offered` is shown in place of the values entered last.
    [[nodiscard]] virtual std::optional<Shot> enterManualShot(MeasureKind kind,
                                                              const std::optional<Shot>& offered = {}) = 0;

    /// Binds the strip to the instrument anew and chooses its start mode.
    virtual void Initialize() = 0;
    /// The target that the strip's current measurement mode aims at.
    [[nodiscard]] virtual TargetSide targetSideOfMode() const = 0;
    /// Hands that target to the driver and, with `select`, on to the instrument.
    virtual void ApplyTargetForMode(bool select, CProgressWnd* progress) = 0;
    /// Measures once and shows the shot without storing it, whatever the strip's mode.
    virtual void measureOnly() = 0;
};
