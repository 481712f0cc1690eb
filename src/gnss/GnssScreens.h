#pragma once

#include "services/GnssBase.h"
#include "services/Service.h"

/// The GNSS dialogs as the manager sees them; they live in a higher folder. While there are none the
/// measuring commands do nothing.
class GnssScreens : public Service<GnssScreens> {
public:
    virtual ~GnssScreens() = default;

    /// Runs the measurement dialog of `command`. True when a point was stored (or, for
    /// GnssCommand::PositionOnly, measured into `position`).
    virtual bool runMeasurement(GnssCommand command, G2DataPosGeod& position) = 0;
    /// Stores `occupation`, one accepted epoch taken at `time`, as a new point under the next free point id
    /// without asking, as an automatic store does. False when nothing was stored; the user has been told why.
    virtual bool storeContinuousPoint(const G2DataStatistics& occupation, const QDateTime& time) = 0;
    /// The GNSS task menu.
    virtual void showTaskMenu() = 0;
    /// Asks, after a receiver has connected, whether to record raw data, and on yes opens the logging
    /// dialog.
    virtual void offerRawLogging() = 0;
};
