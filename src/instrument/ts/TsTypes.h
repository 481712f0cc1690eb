#pragma once

#include "platform/geometry/Shot.h"

#include <QString>

// The small values of the total-station driver's interface.

enum class MeasureKind {
    Default,  ///< with a distance
    Distance, ///< angles and distance
    Angles,
};

/// Whose height a shot takes, or which height is meant.
enum class TargetSource { Foresight, Backsight, Temporary, InstrumentHeight };

enum class SearchStart {
    Plain,
    TryTracking, ///< first see whether the prism is in the field of view
    SkipLockIn,  ///< GeoCOM: search at once
};

enum class JoystickDirection { None, Left, Up, Right, Down };

/// The optional features of a scanning instrument.
struct InstrumentOptions {
    bool scanning = false;
    bool imaging = false;
    bool streaming = false;
};

/// A reading that arrived without a measurement being asked for.
struct LiveShot {
    Shot current;     ///< the newest angles, as received
    Shot display;     ///< the last reading that had a new distance, corrected and in the project's unit
    QString tiltText; ///< set while the instrument is out of level
    QString note;     ///< to stand before each value; marks stale data
};

/// What to tell the user about a failed operation.
struct OperationError {
    QString text;
    bool linkLostSound = false; ///< sound the alarm instead of the usual prompt sound
};
