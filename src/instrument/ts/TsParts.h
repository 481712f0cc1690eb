#pragma once

#include "instrument/ts/CRotator.h"
#include "instrument/ts/T2.h"
#include "instrument/ts/TsAccessories.h"
#include "instrument/ts/TsConnection.h"
#include "instrument/ts/TsMeasurer.h"
#include "instrument/ts/TsModes.h"
#include "instrument/ts/TsMotion.h"
#include "instrument/ts/TsSettingsSections.h"
#include "instrument/ts/TsStatusCycle.h"
#include "instrument/ts/TsTargets.h"

#include <QPointer>

/// The inside of T2: what its parts share, and the parts. For this folder only.
struct TsParts {
    explicit TsParts(T2& face) : driver(face) {}

    /// Keeps a failure for T2::GetLastStatus. Returns whether it is a success.
    bool report(TsOutcome outcome)
    {
        if (!outcome.isOk())
            lastFailure = outcome;
        return outcome.isOk();
    }

    T2& driver;
    InstrumentProfiles profiles;
    ModelRow row;
    InstrumentState state;
    TsOutcome lastFailure;
    std::optional<Pnt> lastReducedPoint;
    /// The station and orientation that point was reduced with: it is a position of that setup only.
    std::optional<std::pair<Coord3, double>> lastReducedFrom;
    std::array<QPointer<CProgressWnd>, 2> progressWindows;
    CommandChannel channel{row, state, profiles.ts};

    TsConnection connection{*this};
    TsStatusCycle statusCycle{*this};
    TsModes modes{*this};
    TsTargets targets{*this};
    TsMeasurer measurer{*this};
    TsAccessories accessories{*this};
    TsMotion motion{*this};
    CRotator rotator{*this};
    TsSettingsSections sections{*this};
};
