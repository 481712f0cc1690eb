/*
 * Names the message texts of the GNSS part as compile-time constants, each pairing a number with
 * its English wording. A caller passes the constant and fills the %1 and %2 in its wording with
 * values. The constants fall into connecting to a receiver, the internet correction link, the
 * solution classes and the occupation of a point. They hold no logic, so a change here alters only
 * what the surveyor reads, as long as the numbers and the placeholders stay the same.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// Connecting
inline constexpr TextId GnssTryingBaud{39001, "Looking for the receiver at %1 baud..."};
// %1 is the bare rate, since the unit is in the wording: 115200 gives "Switching connection to
// 115200 baud".
inline constexpr TextId GnssSwitchingBaud{39002, "Switching connection to %1 baud"};
// This one is about the port itself failing to open; GnssNoAnswer below is for a port that opened
// with a silent receiver behind it. The two give the surveyor different things to check.
inline constexpr TextId GnssPortBusy{
    39003, "Port %1 cannot be opened. Check that the cable is plugged in and that no other program uses it."};
inline constexpr TextId GnssNoAnswer{
    39004, "The receiver on %1 does not answer. Check that it is switched on, and its baud rate."};
// Here the receiver was reached but did not accept its settings, so the advice is to restart it
// and not to look at the cable or the baud rate.
inline constexpr TextId GnssConfigureFailed{39005,
                                            "The receiver on %1 refused its set-up. Switch it off and on, "
                                            "and connect again."};
inline constexpr TextId GnssConnecting{39006, "Connecting to the receiver..."};
inline constexpr TextId LBandConfigurationProblem{48250, "Configuration problem."};
inline constexpr TextId FormatMemoryFailed{35577, "The receiver's memory could not be formatted."};
inline constexpr TextId RadioNotAnswered{
    48200, "The radio did not answer. Check that it is switched on and connected."};
// The quotes round NMEA are part of the displayed text. The name has to match the make as the
// profile offers it, or the surveyor cannot find it.
inline constexpr TextId GnssNoDriver{39007,
                                     "The make of this profile has no driver in this program. Choose the "
                                     "make \"NMEA\" and set the receiver to send NMEA sentences."};
inline constexpr TextId ContinuousNeedsReceiver{49912, "Continuous storing needs a connected receiver."};
inline constexpr TextId ContinuousNeedsProject{49913,
                                               "Open a project first: continuous storing stores its points "
                                               "there."};
inline constexpr TextId GnssDemoTrackMissing{39008, "The demo track %1 cannot be read."};

// The internet link
inline constexpr TextId CasterUnreachable{39020, "The caster %1 cannot be reached: %2"};
// Has only the caster as a value, while CasterUnreachable and CasterRefused also carry a reason in
// %2.
inline constexpr TextId CasterNoAnswer{39021,
                                       "The caster %1 did not answer in time. Check the address and port."};
// %1 is the caster and %2 the mount point. Values have to be supplied in that order, or the
// sentence names them the wrong way round.
inline constexpr TextId CasterRefusedLogin{
    39022, "The caster %1 refused the user name or password for mount point %2."};
inline constexpr TextId CasterNoMountpoint{39023,
                                           "The caster %1 has no mount point %2. Choose one from its list."};
inline constexpr TextId CasterGarbage{39024, "The answer of %1 is not NTRIP. Check the address and port."};
inline constexpr TextId CasterRefused{39025, "The caster %1 refused the connection: %2"};
inline constexpr TextId CasterNoTable{39026, "The caster %1 sent no list of mount points."};
// The limit of 99 is written into the wording and is not a placeholder, so it has to be changed
// together with the check that enforces it.
inline constexpr TextId CasterBadMountpoint{
    39027, "A mount point is at most 99 characters, without spaces or control characters."};
inline constexpr TextId LinkReceiving{39030, "Receiving corrections"};
// The unit follows the placeholder, so the value is a plain number of seconds: 12 gives "No
// corrections for 12 s".
inline constexpr TextId LinkStalled{39031, "No corrections for %1 s"};
inline constexpr TextId LinkReconnecting{39032, "Connection lost; connecting again..."};
inline constexpr TextId LinkServing{39033, "Sending corrections"};
inline constexpr TextId RelayPortBusy{39034, "The correction port %1 cannot be opened."};
inline constexpr TextId GnssStartingLink{39035, "Connecting the correction link..."};
} // namespace Text

namespace Text {
// Solution classes, long and short
inline constexpr TextId SolutionNone{39050, "No position"};
// Short forms exist where the long wording is too wide for a narrow field. Manual, DGPS, SBAS,
// L-band and the numbered class have a single form that serves for both.
inline constexpr TextId SolutionNoneShort{39051, "None"};
inline constexpr TextId SolutionManual{39052, "Manual"};
inline constexpr TextId SolutionAutonomous{39053, "Autonomous"};
inline constexpr TextId SolutionAutonomousShort{39054, "Auto"};
inline constexpr TextId SolutionOld{39055, "Old corrections"};
inline constexpr TextId SolutionOldShort{39056, "Old"};
inline constexpr TextId SolutionDgps{39057, "DGPS"};
inline constexpr TextId SolutionSbas{39058, "SBAS"};
inline constexpr TextId SolutionFloat{39059, "RTK Float"};
inline constexpr TextId SolutionFloatShort{39060, "Float"};
inline constexpr TextId SolutionFixed{39061, "RTK Fixed"};
inline constexpr TextId SolutionFixedShort{39062, "Fixed"};
inline constexpr TextId SolutionLBand{39063, "L-band"};
// Shows the class by its number, as in "Receiver class 7", for a class that has no wording of its
// own here.
inline constexpr TextId SolutionModel{39064, "Receiver class %1"};
} // namespace Text

namespace Text {
// The occupation of a point
inline constexpr TextId OccupationFewSatellites{27044, "Too few satellites"};
inline constexpr TextId OccupationOldCorrections{27045, "Corrections too old"};
inline constexpr TextId OccupationOtherStation{27046, "Corrections from another reference station"};
inline constexpr TextId OccupationLowSolution{27047, "Solution below the tolerance"};
inline constexpr TextId OccupationHighPdop{27048, "PDOP too high"};
inline constexpr TextId OccupationImprecise{27049, "Precision outside the tolerance"};
inline constexpr TextId OccupationNoGrid{27051, "The position cannot be converted to the grid"};
inline constexpr TextId OccupationNoAverage{27052, "The epochs cannot be averaged"};
// Same kind of count as OccupationRemain, but with the label in front: 5 gives "Epochs to go: 5"
// here and "5 Remain" there.
inline constexpr TextId OccupationEpochsToGo{27054, "Epochs to go: %1"};
inline constexpr TextId OccupationDone{27056, "Tolerance met"};
inline constexpr TextId OccupationNotRequired{39070, "Not Required"};
inline constexpr TextId OccupationWaiting{39071, "Waiting to start"};
inline constexpr TextId OccupationRemain{39072, "%1 Remain"};
inline constexpr TextId OccupationSeconds{39073, "%1 sec"};
inline constexpr TextId OccupationMinutes{39074, "%1 min"};
// An ellipsoidal height is the height above the geoid plus the geoid separation: 100.0 m with a
// separation of 45.0 m gives 145.0 m. With neither the receiver nor a geoid supplying the
// separation, the sum cannot be formed.
inline constexpr TextId GnssHeightWithoutSeparation{
    43140,
    "No ellipsoidal height: the receiver does not send its geoid separation, and the job has no geoid. "
    "Choose a geoid for the job, or set the receiver to send the separation."};
// The job does have a geoid in this case, named by %1, but it gives no separation at the position.
inline constexpr TextId GnssHeightOutsideGeoid{
    43141, "No ellipsoidal height: the receiver does not send its geoid separation, and the position lies "
           "outside the geoid %1."};
// The brief form of the two messages above, without the cause or the remedy.
inline constexpr TextId GnssHeightUnknown{43142, "No geoid separation"};
} // namespace Text
