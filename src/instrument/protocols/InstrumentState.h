#pragma once

#include "platform/base/Defined.h"

#include <QString>

#include <array>
#include <optional>
#include <utility>

/// How an exchange with the instrument, or a whole operation, ended.
enum class TsStatus {
    Ok,
    Cancelled,        ///< by the user, who needs no message
    Error,            ///< no data, or an error for which the instrument's own code says more
    NoDistance,       ///< none came, or the one at hand is stale
    OutsideEdmLimits, ///< the distance is outside the profile's limits
    NoAngles,         ///< none came, or they are not accurate
    SearchFailed,     ///< no prism was found or aimed at
    TiltOutOfRange,   ///< the instrument is not level
    InstrumentBusy,
    PositioningFailed, ///< the motors did not reach the position
    TimedOut,
    TargetNotAvailable, ///< the instrument refused the prism
    WrongTarget,        ///< the prism found is not the one asked for
    NotLicensed,        ///< the instrument lacks the licence for the command
    ZeroDistance,       ///< a distance of zero was typed
};

/// A status with the code the instrument gave for it (0 when it gave none).
struct TsOutcome {
    TsStatus status = TsStatus::Ok;
    int code = 0;
    /// After a failed search: the instrument's code for refusing the lock-in tried before it; 0 when none.
    int lockRefusal = 0;

    [[nodiscard]] bool isOk() const { return status == TsStatus::Ok; }
    bool operator==(const TsOutcome&) const = default;
};

/// Angles in degrees and a slope distance in metres; each may be undefined.
struct TsReading {
    double hz = kUndefined;
    double zenith = kUndefined;
    double distance = kUndefined;

    [[nodiscard]] bool hasAngles() const { return defined(hz) && defined(zenith); }
    [[nodiscard]] bool isComplete() const { return hasAngles() && defined(distance); }
};

/// The tilt along the instrument's two axes, in degrees.
struct TiltReading {
    double first = kUndefined;
    double second = kUndefined;
    double scale = 1.0;
    bool outOfRange = false;   ///< the instrument says that it is too far off level to tell
    bool compensatorOn = true; ///< false when the instrument says that its compensator is switched off

    [[nodiscard]] bool isValid() const { return defined(first) && defined(second); }
};

enum class TrackingState { Off, Locked, Predicting };

/// The last reading of a handheld laser or distance meter.
struct HandheldReading {
    double distance = kUndefined;  ///< project unit
    double direction = kUndefined; ///< degrees
    int orientationIndex = 0;      ///< 1 to 8, clockwise from straight ahead
    QString deviceName;
};

/// The settings that some models let the program read and write. The integers are the instrument's own.
struct InstrumentSettings {
    double Temperature = 0; ///< Celsius
    double Pressure = 0;    ///< hPa
    double Ppm = 0;
    double RefractionCoeff = 0;
    int NumericSetting = 0;
    int Illumination = 0;
    int PlummetLevel = 0;
    int ExtraLevel = 0;
    int LaserPointerOff = 0;
    int AtmosMode = 0; ///< 1 by temperature and pressure, 2 by ppm
    int HzCorrection = 0;
    int Compensator = 0;
    int RefractionSelect = 0;

    bool operator==(const InstrumentSettings&) const = default;
};

enum class BatteryClass { Unknown, High, Low, Critical };

struct InstrumentBattery {
    BatteryClass level = BatteryClass::Unknown;
    double percent = kUndefined;

    bool operator==(const InstrumentBattery&) const = default;
};

/// The lines of the instrument information, in the order they are shown.
enum class InfoLine { Name, Serial, Firmware, Version, Battery, Extra1, Extra2, Extra3, Count };
using InstrumentInfo = std::array<QString, static_cast<size_t>(InfoLine::Count)>;

/// The unit in which an instrument takes its circle setting; the numbers are the instrument's.
enum class InstrumentAngleUnit { Dms = 0, Gon = 1, Mil = 2, Degrees = 3 };

/// What the driver knows about the connected instrument: filled by the reply parsers, and by the driver
/// where it switches something itself.
struct InstrumentState {
    TsOutcome outcome;    ///< of the exchange under way; its sender gets a copy when it ends
    TsReading shot;       ///< likewise
    TsReading pushed;     ///< the newest values for the live displays and continuous modes
    bool newData = false; ///< `pushed` holds a distance that the displays have not taken yet
    std::optional<qint64> pushedAtMs;
    TiltReading tilt;
    HandheldReading handheld;

    InstrumentInfo info;
    InstrumentBattery battery;
    InstrumentSettings settings;
    bool settingsRead = false;
    InstrumentAngleUnit angleUnit = InstrumentAngleUnit::Dms;
    bool optionConfirmed = false; ///< the answer to the last question about an optional feature

    TrackingState tracking = TrackingState::Off;
    TrackingState trackingBefore = TrackingState::Off;
    bool trackingRequested = false;
    bool continuous = false;   ///< the continuous measure program is on
    bool basicMeasure = false; ///< a live display wants readings
    bool atrOn = false;
    bool guideLightOn = false;
    bool laserPointerOn = false;
    bool pollingRefused = false; ///< the instrument has asked not to be polled
    std::optional<int> savedMeasureProgram;
    bool searchRunning = false;
    qint64 searchStartedMs = 0;

    [[nodiscard]] QString& infoLine(InfoLine line) { return info.at(static_cast<size_t>(line)); }
    void setTracking(TrackingState next) { trackingBefore = std::exchange(tracking, next); }
    [[nodiscard]] bool isLocked() const { return tracking == TrackingState::Locked; }
};
