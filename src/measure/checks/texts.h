/*
 * Pairs catalogue numbers with the English wording for the two check dialogs, their journal notes
 * and the prompts of their modes. Several entries are fragments that the code joins to a value or
 * to each other, so their leading and trailing spaces are part of the layout. Entries with the
 * same wording have separate numbers where they serve different places.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// Check backsight
inline constexpr TextId CheckBsTitle{21154, "Check Backsight"};
inline constexpr TextId CheckBsReset{21162, "Reset Backsight"};
// Replaces the caption of the reset button once the reset is done and the button is disabled.
inline constexpr TextId CheckBsWasReset{21155, "Backsight Reset"};
// This and the next three fragments form one line with the values between them, as in "HA 10  ZA
// 90  SD 50  HR 1.5"; the double spaces separate the pairs.
inline constexpr TextId CheckBsCircle{21156, "HA "};
inline constexpr TextId CheckBsZenith{21157, "  ZA "};
inline constexpr TextId CheckBsSlope{21158, "  SD "};
inline constexpr TextId CheckBsTarget{21159, "  HR "};
// Stands in for a comparison that could not be made, both on screen and in the notes.
inline constexpr TextId CheckBsNone{21160, "none"};
// Completes the "Backsight: " note when the setup's shot was left alone; the next entry completes
// it after a reset.
inline constexpr TextId CheckBsKept{21163, "kept"};
inline constexpr TextId CheckBsResetNote{21164, "reset to the check shot"};
inline constexpr TextId CheckBsHeading{21165, "Check backsight"};
inline constexpr TextId CheckBsObservation{21166, "Check observation: "};
inline constexpr TextId CheckBsBacksight{21167, "Backsight: "};
// The code adds "Hz " and the angle after this and the next two labels, so a note reads "Setup Hz
// " and then the value.
inline constexpr TextId CheckBsSetupCircle{21168, "Setup "};
inline constexpr TextId CheckBsCheckCircle{21169, "Check "};
inline constexpr TextId CheckBsCircleDifference{21170, "Difference "};
// The computed distance comes from the coordinates of the two stored points, the measured one from
// the check shot.
inline constexpr TextId CheckBsInverse{21171, "Computed HD "};
inline constexpr TextId CheckBsMeasured{21172, "Measured HD "};
inline constexpr TextId CheckBsDistanceDifference{21173, "HD difference "};
inline constexpr TextId CheckBsObservationLabel{21174, "Observation"};
inline constexpr TextId CheckBsSetupLabel{21175, "Setup"};
inline constexpr TextId CheckBsCheckLabel{21176, "Check"};
inline constexpr TextId CheckBsDifferenceLabel{21177, "Difference"};
inline constexpr TextId CheckBsVerticalDifference{21178, "Vertical difference"};
// Serves as the title of the turn and search questions too, not just of the message about a
// missing setup.
inline constexpr TextId CheckBsNotSetUp{25997, "Check Backsight"};
inline constexpr TextId CheckBsSetUpFirst{25998, "Set up the station before checking its backsight."};
// Asked when the instrument can both turn and search and the backsight target is not
// reflectorless; the next entry is for turning alone.
inline constexpr TextId CheckBsTurnAndSearch{15103, "Turn to the backsight and search for its prism?"};
inline constexpr TextId CheckBsTurn{16675, "Turn to the backsight?"};
inline constexpr TextId SetupSightBacksight{25999, "Sight the backsight and measure."};

// Check shot
inline constexpr TextId CheckShotTitle{21196, "Check Shot"};
inline constexpr TextId CheckShotStore{21197, "Store"};
// Put directly before a coordinate label, so a label "N" would read "dN".
inline constexpr TextId CheckShotDifference{21202, "d"};
inline constexpr TextId CheckShotCircle{21206, "HA "};
inline constexpr TextId CheckShotZenith{21207, "  ZA "};
inline constexpr TextId CheckShotSlope{21208, "  SD "};
inline constexpr TextId CheckShotTarget{21209, "  HR "};
inline constexpr TextId CheckShotHeading{21210, "Check shot"};
inline constexpr TextId CheckShotKnown{21211, "Known point: "};
// Followed by the coordinate label, a space and the value; the measured coordinates are noted in
// the same way.
inline constexpr TextId CheckShotDifferenceNote{21212, "Difference "};
inline constexpr TextId CheckShotDistance{21215, "Horizontal distance: "};
inline constexpr TextId CheckShotObservation{21216, "Observation: "};
inline constexpr TextId CheckShotMeasuredNote{21217, "Measured "};
inline constexpr TextId CheckShotKnownLabel{21218, "Known point"};
inline constexpr TextId CheckShotDescription{21219, "Code"};
inline constexpr TextId CheckShotDistanceLabel{21220, "Horizontal distance"};
inline constexpr TextId CheckShotMeasuredGroup{21221, "Measured"};
// States the sign of the differences, which must agree with the subtraction in compareCheckShot.
inline constexpr TextId CheckShotDifferencesGroup{21222, "Known minus measured"};
// Shown in place of a result when the shot could not be reduced; the Store button is disabled at
// the same time.
inline constexpr TextId CheckShotNotReduced{
    21223, "The shot gives no position: check the station setup. It cannot be stored."};
inline constexpr TextId CheckShotPickPoint{25995, "Pick the point to check."};
// The code replaces %1 with the name of the picked point, so a translation has to keep the marker.
inline constexpr TextId CheckShotSightPoint{25982, "Sight %1 and measure."};
// Shown when the pick is the station itself, after which the prompt for a point starts again.
inline constexpr TextId CheckShotOnStation{15497, "That is the occupied point. Pick another point."};
inline constexpr TextId CheckShotOnStationTitle{26084, "Check Shot"};
} // namespace Text

namespace Text {
// This and the next two entries head the groups of the backsight dialog; the rows under them reuse
// the short setup, check and difference labels.
inline constexpr TextId CheckBsHorizontal{21179, "Horizontal angle"};
inline constexpr TextId CheckBsVertical{21180, "Zenith angle"};
inline constexpr TextId CheckBsDistance{21181, "Horizontal distance"};
// Labels the distance between the stored points, with the measured distance in the row below it.
inline constexpr TextId CheckBsComputed{21182, "Computed"};
inline constexpr TextId CheckBsMeasuredLabel{21183, "Measured"};
} // namespace Text
