#pragma once

#include <QString>

/// What a receiver's tilt sensor reports with an epoch.
struct GnssTiltReading {
    double tiltX = 0.0;   ///< degrees
    double tiltY = 0.0;   ///< degrees
    double heading = 0.0; ///< of the pole, degrees
    bool tiltValid = false;
    bool headingValid = false;
    /// The epoch's position was moved to the pole tip; cleared for each new epoch.
    bool tiltApplied = false;
    bool warning = false;
    QString warningText;
    bool error = false;
    QString errorText;
};
