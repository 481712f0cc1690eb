#pragma once

#include <QString>

#include <array>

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

/// What a receiver reports when its compass calibration ends: a value and five bytes in two groups, kept
/// as the receiver sent them; each group is valid once reported.
struct G2DataTiltCompass {
    struct First {
        quint16 value = 0;
        std::array<quint8, 2> bytes{};
        bool valid = false;
        bool operator==(const First&) const = default;
    };
    struct Second {
        std::array<quint8, 3> bytes{};
        bool valid = false;
        bool operator==(const Second&) const = default;
    };
    First first;
    Second second;
};
