#pragma once

#include "platform/geometry/Shot.h"
#include "services/MeasureMode.h"
#include "services/Service.h"

#include <optional>

/// Which raw records go with a stored shot. The numbers are those of the journal's mode records.
enum class StoreCode {
    Shot = 120, ///< an ordinary shot: no extra record
    MultiSetDirection = 2005,
    HorizontalAngleOffset = 2006,
    VerticalAngleOffset = 2007,
    DistanceOffsets = 2008,
    VerticalPlane = 2009,
    ManualDistance = 2015,
};

enum class StoreOutcome {
    NotStored, ///< cancelled or failed; the user has been told why
    Stored,    ///< stored and journalled
    Deferred,  ///< a re-measured point went to averaging, which stores and journals it when it ends
};

/// The steps of the station setup workflow that the instrument strip starts, and the shots it hands to it.
enum class BacksightStep {
    Start = 0,               ///< opens the setup dialog
    StartMultiBacksight = 1, ///< opens the multi-backsight list
    TakeBacksight = 5,       ///< the backsight shot of the setup dialog
    TakeMultiBacksight = 6,  ///< the next shot of the multi-backsight list
    Abort = 8,
    StartQuickSetup = 9, ///< opens the distance meter's quick setup
    TakeQuickSetupShot = 11,
};

/// Where the instrument strip hands a good total-station shot, by measurement mode: the traverse control's
/// store paths and setup workflow. UI thread only. While there is none (`find()` is null) the strip offers
/// only the modes that store nothing.
class TraverseShotsBase : public Service<TraverseShotsBase> {
public:
    virtual ~TraverseShotsBase() = default;

    /// Modes 1 and 45: reduces the shot with the setup in force, names it with the next point id and the
    /// current code, stores it without a dialog and journals it. False when nothing was stored.
    virtual bool StoreSideshot(const Shot& shot) = 0;

    /// Reduces the shot, lets the user confirm the point in the store dialog, stores it and journals it with
    /// the records of `code`. An empty `pointId` means the next point id. With `deferredFor` a point stored
    /// under an existing name may go to averaging; the mode says what follows its store. `stored` receives
    /// the point when it was stored now.
    virtual StoreOutcome StoreShot(const Shot& shot, StoreCode code,
                                   std::optional<MeasureMode> deferredFor = std::nullopt,
                                   const QString& pointId = {}, Pnt* stored = nullptr) = 0;

    /// Runs a step of the station setup workflow; the Take steps come with the shot.
    virtual void ObserveBacksight(BacksightStep step, const Shot* shot = nullptr) = 0;

    /// Switches the instrument's tracking off for a backsight shot, and remembers to switch it on again.
    virtual void SuspendTracking() = 0;
};
