/*
 * Holds the wording of the bubble settings and the calibration dialog as compile-time constants,
 * each pairing a number with its English text. The numbers are unique here: 39450 to 39464 for the
 * bubble and 39470 to 39483 for calibration. Some texts have numbered places that the caller fills
 * with arg(), so such a text and the code that fills it must change together.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// The electronic bubble and its settings
inline constexpr TextId BubbleTitle{39464, "Electronic Bubble"};
inline constexpr TextId BubbleSettings{39450, "Settings"};
inline constexpr TextId BubbleCalibrateTilt{39451, "Calibrate tilt"};
inline constexpr TextId BubbleCalibrateCompass{39452, "Calibrate compass"};
// Worded like BubbleSettings but with a number of its own, so the two remain separate entries.
inline constexpr TextId BubbleSettingsRoot{39453, "Settings"};
inline constexpr TextId BubbleEnable{39454, "Electronic Bubble"};
inline constexpr TextId BubbleTiltCompensated{39455, "Tilt Compensated"};
inline constexpr TextId BubbleTiltReject{39456, "Tilt Rejection"};
inline constexpr TextId BubbleTiltRejectValue{39457, "Tilt Rejection (Deg)"};
inline constexpr TextId BubbleDeclination{39458, "Magnetic Declination"};
inline constexpr TextId BubbleDeclinationComputed{39459, "Computed"};
inline constexpr TextId BubbleDeclinationUser{39460, "User Value"};
inline constexpr TextId BubbleDeclinationValue{39461, "Magnetic Declination (Deg)"};
inline constexpr TextId BubbleDeclinationHere{39462, "Declination here"};
inline constexpr TextId BubbleDeclinationUnknown{39463,
                                                 "No position, or outside the years of the magnetic model"};
} // namespace Text

namespace Text {
// Calibrating the tilt and magnetic sensors
inline constexpr TextId CalibTiltTitle{39470, "Tilt Sensor Calibration"};
inline constexpr TextId CalibCompassTitle{39471, "Magnetic Sensor Calibration"};
inline constexpr TextId CalibTiltMessage{
    39472,
    "Level the instrument with a calibrated reference and ensure the instrument remains stable.\n\nPlease "
    "note that to operate the electronic bubble, the instrument control panel must be facing the operator."};
inline constexpr TextId CalibCompassMessage{
    39473,
    "Move the instrument away from sources of magnetic disturbances and slowly rotate the instrument about "
    "each of its three axes."};
inline constexpr TextId CalibStart{39474, "Start Calibration"};
inline constexpr TextId CalibFinish{39475, "Finish Calibration"};
// %1 takes the instruction and %2 the seconds left, so the last line first reads "Calibration
// process starts in 5...". Each arg() call fills the lowest-numbered place still present, so an
// instruction that itself held such a place would take the number meant for %2.
inline constexpr TextId CalibCountdown{39476, "%1\n\nCalibration process starts in %2..."};
inline constexpr TextId CalibStarted{39477, "%1\n\nCalibration process has been started..."};
// Only %1 is a place; the percent sign after it is literal because no digit follows. A value of 40
// gives "40% Complete".
inline constexpr TextId CalibProgress{39478, "%1% Complete"};
inline constexpr TextId CalibStartFailed{
    39479, "An error occurred while trying to start the calibration process. Please try again."};
inline constexpr TextId CalibFinishFailed{
    39480, "An error occurred while trying to finish the calibration process. Please try again."};
inline constexpr TextId CalibTimedOut{
    39481, "The calbration process has timed out and is not complete. Please try again"};
inline constexpr TextId CalibDone{39482, "The calbration process has been successfully completed."};
// Shown when the dialog's own tick limit runs out, whereas CalibTimedOut is for a timeout that the
// driver reports.
inline constexpr TextId CalibFailed{
    39483, "An error has occurred during the calibration process. Please try again."};
} // namespace Text
