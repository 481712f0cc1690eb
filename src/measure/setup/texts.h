/*
 * Holds the wording of the station setup: messages, dialog labels, journal notes and the quick
 * setup of a distance meter. Each entry pairs a catalogue number with an English text, and inline
 * constexpr lets many sources include the header yet share one object per entry. The numbers are
 * distinct but don't run in order, so a new one has to be compared with the whole file, not just
 * with its neighbours. Several texts are fragments to be joined with a value or another text,
 * which makes their blanks, colons and %1 markers part of the content.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// Storing shots
inline constexpr TextId SetupPointOutOfRange{
    25986, "The next point id %1 lies outside the automatic range %2 to %3. Set the point id or the range."};
// The same wording may stand under several numbers, as "Station Setup" does under 25954 and 25989,
// so a change to one entry leaves its twin as it was.
inline constexpr TextId SetupRangeButton{25987, "OK"};
inline constexpr TextId SetupShotNotReduced{25984,
                                            "The shot gives no point: the station is not set up or the shot "
                                            "has no distance. Set up the station and measure again."};
inline constexpr TextId SetupManualDistanceNote{25985, "Distance entered by hand"};

// Completing a setup
inline constexpr TextId SetupTitle{25954, "Station Setup"};
// Kept apart from the title above so that the two kinds of instrument can be named differently.
inline constexpr TextId SetupDistoTitle{15763, "Distance Meter Setup"};
inline constexpr TextId SetupMeasureBacksight{25953, "Sight the backsight and tap Measure."};
inline constexpr TextId SetupCircleNotSet{
    25955, "The horizontal circle could not be set. Check the instrument and accept the setup again."};
inline constexpr TextId SetupInstrumentMoved{
    25956, "The instrument has been turned off the backsight. Sight the backsight again and measure it."};
inline constexpr TextId SetupAnglesFailed{
    25957, "The instrument sent no angles. Check the link and accept the setup again."};
// A yes/no question; structSetupRec::storeBacksightOffer marks the setups that call for it.
inline constexpr TextId SetupStoreBacksight{26009, "Store the backsight as a new point?"};
inline constexpr TextId SetupBacksightPointTitle{25958, "Store Backsight Point"};
inline constexpr TextId SetupNewStationNote{15101, "New station setup"};
inline constexpr TextId SetupReciprocalNote{15102, "Station re-stored by reciprocal heighting"};

// The backsight summary in the journal
inline constexpr TextId SetupSummaryHeading{25959, "Backsight summary"};
inline constexpr TextId SetupSummaryObservation{25965, "Backsight observation:"};
// The blanks on both sides of these five labels belong to the text. A value put straight after "
// HA " stays clear of it, and the next label " ZA " stays clear of that value; trimming them would
// run the line together.
inline constexpr TextId SetupSummaryCircle{25960, " HA "};
inline constexpr TextId SetupSummaryZenith{25961, " ZA "};
inline constexpr TextId SetupSummarySlope{25962, " SD "};
inline constexpr TextId SetupSummaryHorizontal{25963, " HD "};
inline constexpr TextId SetupSummaryTarget{25964, " HR "};
// Ends in a colon and a blank because one of the three lower-case texts below completes it, for
// example "Backsight kind: azimuth".
inline constexpr TextId SetupSummaryKind{25969, "Backsight kind: "};
inline constexpr TextId SetupSummaryStoredPoint{25966, "point stored from the backsight shot"};
inline constexpr TextId SetupSummaryAzimuth{25967, "azimuth"};
inline constexpr TextId SetupSummaryPoint{25968, "point"};
// This label and the three after it end in a blank but no colon, so a value can follow directly.
inline constexpr TextId SetupSummaryInverse{25970, "Computed horizontal distance "};
inline constexpr TextId SetupSummaryDistanceError{25971, "Horizontal distance difference "};
inline constexpr TextId SetupSummaryElevation{25972, "Measured backsight elevation "};
inline constexpr TextId SetupSummaryElevationError{25973, "Elevation difference "};

// Staking without a setup
inline constexpr TextId SetupNeededTitle{25989, "Station Setup"};
// Worded as a question to be answered yes or no, whereas the next text is a plain instruction.
inline constexpr TextId SetupNeededOffer{25990, "The instrument is not set up. Set up the station now?"};
inline constexpr TextId SetupNeeded{25991, "Set up the station before staking."};
} // namespace Text

namespace Text {
// The setup dialog
inline constexpr TextId SetupDlgTitle{28712, "Occupy Point"};
inline constexpr TextId SetupDlgMultiSetOk{28714, "Observe"};
// %1 takes the name of the point that was not found. The message and the one for the backsight end
// in a question, so they need a yes/no prompt rather than a plain notice.
inline constexpr TextId SetupDlgNoSuchOccupied{
    28715, "The occupied point %1 is not in the project. Would you like to key in its coordinates?"};
inline constexpr TextId SetupDlgNoSuchBacksight{
    28716, "The backsight point %1 is not in the project. Would you like to key in its coordinates?"};
inline constexpr TextId SetupDlgOccupiedMissing{28717, "Enter the occupied point."};
inline constexpr TextId SetupDlgBacksightMissing{
    28718, "Enter the backsight point, or choose a backsight by azimuth."};
// The number lies outside the 287xx run of the entries around it.
inline constexpr TextId SetupDlgSamePoint{
    26159, "The occupied point and the backsight point must be different points."};
inline constexpr TextId SetupDlgStation{28731, "Station"};
inline constexpr TextId SetupDlgOccupied{28732, "Occupied point"};
inline constexpr TextId SetupDlgInstrumentHeight{28733, "Instrument height"};
inline constexpr TextId SetupDlgBacksight{28734, "Backsight"};
inline constexpr TextId SetupDlgByPoint{28735, "Backsight point"};
inline constexpr TextId SetupDlgByAzimuth{28736, "Backsight azimuth"};
// Azimuth and bearing wordings come in pairs, here and for the field label below. A change to one
// of a pair usually needs the same change in the other.
inline constexpr TextId SetupDlgByBearing{28796, "Backsight bearing"};
inline constexpr TextId SetupDlgBacksightPoint{28737, "Point"};
inline constexpr TextId SetupDlgAzimuth{28738, "Azimuth"};
inline constexpr TextId SetupDlgBearing{28795, "Bearing"};
inline constexpr TextId SetupDlgDistance{28739, "Distance"};
inline constexpr TextId SetupDlgTargetHeight{28740, "Target height"};
inline constexpr TextId SetupDlgTarget{28741, "Target"};

// The setup result dialog
inline constexpr TextId ResultDlgTitle{28719, "Backsight Summary"};
inline constexpr TextId ResultDlgAccept{28720, "Accept"};
inline constexpr TextId ResultDlgMeasureAgain{28721, "Measure Again"};
// These three choices follow CircleSetting in order: 0 to the backsight azimuth, 1 to zero, 2 as
// read. Keep them in step if a setting is added.
inline constexpr TextId ResultCircleToAzimuth{28722, "To backsight azimuth"};
inline constexpr TextId ResultCircleToZero{28723, "To zero"};
inline constexpr TextId ResultCircleAsRead{28724, "As read"};
inline constexpr TextId ResultHorizontalAngle{28725, "HA: "};
// The two leading blanks make this the second half of a line that "HA: " begins. SD with HD and HI
// with HR are built the same way, as in "SD: 50.000  HD: 49.980".
inline constexpr TextId ResultZenith{28726, "  ZA: "};
inline constexpr TextId ResultSlope{28727, "SD: "};
inline constexpr TextId ResultHorizontal{28728, "  HD: "};
inline constexpr TextId ResultInstrumentHeight{28729, "HI: "};
inline constexpr TextId ResultTargetHeight{28730, "  HR: "};
inline constexpr TextId ResultNotAvailable{28742, "N/A"};
inline constexpr TextId ResultObservation{28743, "Observation"};
inline constexpr TextId ResultComputedDistance{28744, "Computed distance"};
inline constexpr TextId ResultDistanceError{28745, "Distance difference"};
inline constexpr TextId ResultComputedElevation{28746, "Computed BS elevation"};
inline constexpr TextId ResultElevationError{28747, "Elevation difference"};
inline constexpr TextId ResultCircle{28748, "Circle"};
inline constexpr TextId ResultCircleValue{28749, "Circle reading"};
// Number 28713 falls between the title and the button of the setup dialog, although the text
// belongs to the result dialog.
inline constexpr TextId ResultReciprocal{28713, "Reciprocal observation"};
} // namespace Text

namespace Text {
// The quick setup of a distance meter
inline constexpr TextId QuickSetupTitle{16554, "Quick Setup"};
inline constexpr TextId QuickSetupOk{15051, "Set Up"};
inline constexpr TextId QuickSetupStation{16584, "Station"};
inline constexpr TextId QuickSetupOccupied{16001, "Occupied point"};
inline constexpr TextId QuickSetupAzimuth{16585, "Backsight azimuth"};
inline constexpr TextId QuickSetupBearing{16599, "Backsight bearing"};
inline constexpr TextId QuickSetupHeight{16586, "Instrument height"};
inline constexpr TextId QuickSetupAgain{16591, "The station is set up. Set it up again?"};
inline constexpr TextId QuickSetupNoStation{16673, "Enter the occupied point."};
// The four quarter directions run clockwise from north in steps of 90. The degree sign is not
// ASCII, so the file has to be saved and compiled in an encoding that keeps it.
inline constexpr TextId QuickSetupNorth{16587, "0°"};
inline constexpr TextId QuickSetupEast{16588, "90°"};
inline constexpr TextId QuickSetupSouth{16589, "180°"};
inline constexpr TextId QuickSetupWest{16590, "270°"};
} // namespace Text
