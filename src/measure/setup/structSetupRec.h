#pragma once

#include "instrument/ts/COrientate.h"
#include "platform/base/Defined.h"

/// How the horizontal circle is set when a setup is accepted.
enum class CircleSetting {
    ToBacksightAzimuth = 0,
    ToZero = 1,
    AsRead = 2,
};

/// A station setup while it is prepared, checked and shown, before it becomes the setup in force. Copied
/// whole between the setup dialogs and the traverse control. Lengths in the project unit.
struct structSetupRec {
    /// The setup re-uses the station in force and has no backsight point: after a backsight shot with a
    /// distance, the completion offers to store the backsight as a new point.
    bool storeBacksightOffer = false;
    COrientate setup;
    CircleSetting circle = CircleSetting::AsRead;

    // The checks of the backsight shot against the known points; kUndefined when they cannot be made.
    double inverseDistance = kUndefined; ///< grid distance from the occupied to the backsight point
    double distanceMisclosure = 0;       ///< measured minus inverse distance, both on the grid
    double measuredBacksightElev = kUndefined;
    double elevationMisclosure = kUndefined; ///< measured minus stored backsight elevation
    double heightDifference = kUndefined;    ///< ground to ground, occupied to backsight, by the shot

    /// The backsight is the station of the last traverse shot, and `reciprocalShot` is valid.
    bool reciprocalValid = false;
    /// Set by the result dialog: re-store the station with the mean of forward and backward heighting.
    bool applyReciprocal = false;
    /// The last traverse foresight to this station, its vertical component replaced by the mean one.
    Shot reciprocalShot;
};
