/*
 * Holds the wordings of the total-station driver, each paired with a number, for code that loads
 * them by name, as the status cycle and the target commands do. The entries stand in ascending
 * order of number, with gaps, and no number occurs twice; a new entry must keep it so. Wordings
 * with %1 or %2 are patterns that have to be filled in before they are shown, so a change of
 * wording must keep the markers. Those ending in three dots describe a step in progress.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId TsOptionAbsent{15002, "No"};
inline constexpr TextId TsOptionPresent{15003, "Yes"};
// The short form for the live display: the status cycle sends it along with a reading while the
// last outcome is TiltOutOfRange. TsTiltOutOfRange is the full message with advice.
inline constexpr TextId TsNotLevel{15247, "Out of level"};
inline constexpr TextId TsDistoConfiguration{15561, "Disto Configuration"};
inline constexpr TextId TsPositioningFailed{15588, "The instrument could not turn to that position."};
inline constexpr TextId TsNoInformation{15638, "The instrument did not send its information."};
inline constexpr TextId TsInstrumentBusy{15639, "The instrument is busy. Try again in a moment."};
inline constexpr TextId Ts3DDistoTitle{15641, "3D Disto"};
// For a search that finds no radio port chosen, the case that TsSearch::kNoRadioPort stands for. A
// port that is chosen but does not open has TsRadioPortFailed, and a radio that does not answer
// has TsRadioSilent.
inline constexpr TextId TsNoRadioPort{
    15764, "This search needs the radio on the pole. Choose its port as the secondary port."};
inline constexpr TextId TsSettingTargetType{15767, "Setting the target type..."};
inline constexpr TextId TsSearchingFirst{15777, "Searching for the prism..."};
inline constexpr TextId TsReadingTilt{15778, "Reading the tilt..."};
inline constexpr TextId TsReadingAngles{15779, "Reading the angles..."};
inline constexpr TextId TsMeasuringDistance{15780, "Measuring the distance..."};
inline constexpr TextId TsMeasuring{15781, "Measuring..."};
// Speaks of the constant alone; the steps that select or define a whole target have their own
// texts from TsSettingDefaultTarget on.
inline constexpr TextId TsSettingPrismConstant{15782, "Setting the prism constant..."};
inline constexpr TextId TsPreparingSearch{15783, "Preparing the search..."};
inline constexpr TextId TsSearching{15784, "Searching..."};
inline constexpr TextId TsStartingLock{15785, "Locking on to the prism..."};
inline constexpr TextId TsStoppingLock{15786, "Releasing the lock..."};
inline constexpr TextId TsAtrSwitchingOn{15787, "Switching ATR on..."};
inline constexpr TextId TsAtrSwitchingOff{15788, "Switching ATR off..."};
inline constexpr TextId TsFineAdjusting{15789, "Aiming at the prism..."};
inline constexpr TextId TsTurning{15790, "Turning..."};
inline constexpr TextId TsCommunicating{15812, "Communicating with the instrument..."};
inline constexpr TextId TsReadingInformation{15813, "Reading the instrument information..."};
inline constexpr TextId TsGuideLightLow{15814, "Setting the guide light to low..."};
inline constexpr TextId TsGuideLightMedium{15815, "Setting the guide light to medium..."};
inline constexpr TextId TsGuideLightHigh{15816, "Setting the guide light to high..."};
inline constexpr TextId TsGuideLightSwitchingOff{15817, "Switching the guide light off..."};
inline constexpr TextId TsLaserSwitchingOn{15818, "Switching the laser pointer on..."};
inline constexpr TextId TsLaserSwitchingOff{15819, "Switching the laser pointer off..."};
inline constexpr TextId TsStartingContinuous{15820, "Starting continuous measurement..."};
inline constexpr TextId TsStartingSingle{15821, "Switching to single measurement..."};
inline constexpr TextId TsDisconnecting{15833, "Disconnecting..."};
inline constexpr TextId TsSettingCircle{15835, "Setting the horizontal circle..."};
inline constexpr TextId TsUnsuitableConditions{15850,
                                               "The conditions are unsuitable for measuring a distance."};
inline constexpr TextId TsTargetTooClose{15851, "The target is too close."};
inline constexpr TextId TsTargetMismatch{15852, "The target does not match the EDM mode."};
inline constexpr TextId TsSunlightTooStrong{15853, "The sunlight is too strong."};
// For an instrument that stays silent. TsNoCommunication is the wider message, which also sends
// the user to the model, port and baud rate.
inline constexpr TextId TsNoReply{
    15854, "The instrument did not answer. Check that it is switched on and connected."};
// The marker takes a word for the state of the licence, and TsLicencePresent and TsLicenceAbsent
// are worded to fit: "Robotic Licence: Active".
inline constexpr TextId TsRoboticLabel{15864, "Robotic Licence: %1"};
inline constexpr TextId TsLicencePresent{15865, "Active"};
inline constexpr TextId TsLicenceAbsent{15866, "Not active"};
// Built like the labels for imaging and video, one for each field of InstrumentOptions.
// TsOptionPresent and TsOptionAbsent fit the marker, as in "Scanning: Yes".
inline constexpr TextId TsScanningLabel{15976, "Scanning: %1"};
inline constexpr TextId TsImagingLabel{15977, "Imaging: %1"};
inline constexpr TextId TsReadingOptions{15978, "Reading the instrument options..."};
inline constexpr TextId TsStreamingLabel{16121, "Video: %1"};
// A prism was found here, but not the right one; TsSearchFailed is for a search that found none.
inline constexpr TextId TsWrongTarget{16124, "The prism that was found is not the one selected."};
inline constexpr TextId TsNotLicensed{16125, "The instrument has no licence for this command."};
inline constexpr TextId TsBasicMeasureItem{16209, "Basic Measure"};
inline constexpr TextId TsSetPlateAngle{16210, "Set Plate Angle"};
inline constexpr TextId TsPlateAngleFailed{16211, "The instrument did not set the plate angle."};
inline constexpr TextId TsLaserWarning{16295,
                                       "The laser pointer is being switched on. Do not look into the beam."};
inline constexpr TextId TsBluetoothUnreachable{
    16358, "The Bluetooth device does not answer. Check that it is switched on and in range."};
// The numbers of the four auto pointing texts are not consecutive: the pair for the states is
// 16694 and 16695, the pair for the steps 16698 and 16699.
inline constexpr TextId TsAutoPointingOff{16694, "Auto Pointing Off"};
inline constexpr TextId TsAutoPointingOn{16695, "Auto Pointing On"};
inline constexpr TextId TsAutoPointingSwitchingOff{16698, "Switching auto pointing off..."};
inline constexpr TextId TsAutoPointingSwitchingOn{16699, "Switching auto pointing on..."};
inline constexpr TextId TsNotConnected{24888, "The instrument is not connected."};
inline constexpr TextId TsSearchFailed{25650, "The prism was not found."};
inline constexpr TextId TsSettingsMenuTitle{25677, "Instrument Settings"};
inline constexpr TextId TsGuideLightOff{25678, "Guide Light Off"};
inline constexpr TextId TsGuideLightOn{25679, "Guide Light On"};
inline constexpr TextId TsLaserPointerOff{25680, "Laser Pointer Off"};
// The number is two above that of the matching Off text, while the guide light and ATR pairs
// differ by one. Choose the On text by its name, never by adding to the number.
inline constexpr TextId TsLaserPointerOn{25682, "Laser Pointer On"};
inline constexpr TextId TsInstrumentSettingsItem{25683, "Corrections and Display"};
inline constexpr TextId TsAtrOff{25684, "ATR Off"};
inline constexpr TextId TsAtrOn{25685, "ATR On"};
// The next number, 25687, belongs to TsSetAngleItem; the matching On text is 25688.
inline constexpr TextId TsContinuousOff{25686, "Continuous Off"};
inline constexpr TextId TsSetAngleItem{25687, "Turn to Angle"};
inline constexpr TextId TsContinuousOn{25688, "Continuous On"};
inline constexpr TextId TsLevelItem{25689, "Level Instrument"};
inline constexpr TextId TsJoystickItem{25690, "Joystick"};
inline constexpr TextId TsInformationItem{25691, "Instrument Information"};
inline constexpr TextId TsDisconnectItem{25694, "Disconnect"};
// A distance of zero is a case of its own, apart from a missing distance (TsNoDistance) and one
// outside the limits (TsOutsideEdmLimits).
inline constexpr TextId TsZeroDistance{28447, "The distance must not be zero."};
inline constexpr TextId TsTiltOutOfRange{28449,
                                         "The instrument is out of level. Level it and measure again."};
inline constexpr TextId TsNoDistance{28450,
                                     "No distance was measured. Check the aim, the target and the EDM mode."};
inline constexpr TextId TsOutsideEdmLimits{
    28451, "The distance is outside the minimum and maximum of the EDM settings."};
inline constexpr TextId TsNoAngles{28452, "The instrument gave no valid angles."};
// The general message, naming no cause; the texts before it are more helpful where the cause is
// known.
inline constexpr TextId TsOperationFailed{28453, "The instrument could not carry out the command."};
inline constexpr TextId TsTargetsItem{28849, "Target Manager"};
// The three tolerance messages have the same form, with one marker in brackets for the tolerance.
// It should be filled in with its unit, since the wording names none.
inline constexpr TextId TsHorizontalExceeded{34907, "The horizontal angle exceeds its tolerance (%1)."};
inline constexpr TextId TsVerticalExceeded{34908, "The vertical angle exceeds its tolerance (%1)."};
inline constexpr TextId TsDistanceExceeded{34909, "The distance exceeds its tolerance (%1)."};
inline constexpr TextId TsBluetoothFailed{
    34911, "The Bluetooth link to the instrument could not be opened. Check the device and its PIN."};
// The marker stands for the port, between commas, so it takes a bare name and not a sentence.
inline constexpr TextId TsRadioPortFailed{34913, "The port of the radio, %1, could not be opened."};
inline constexpr TextId TsConfigurationTitle{35001, "Total Station Configuration"};
inline constexpr TextId TsRadioBluetoothFailed{35002, "The Bluetooth link to the radio could not be opened."};
inline constexpr TextId TsMakeAndModelItem{35003, "Model and Communication"};
inline constexpr TextId TsEdmSettingsItem{35004, "EDM Settings"};
inline constexpr TextId TsTolerancesItem{35005, "Tolerances"};
inline constexpr TextId TsSearchSettingsItem{35006, "Search Settings"};
inline constexpr TextId TsRadioSilent{
    35007, "The radio on the pole does not answer. Searches that need it will fail."};
inline constexpr TextId TsOpeningRadio{35363, "Connecting to the radio..."};
inline constexpr TextId TsOpeningRadioBluetooth{35364, "Opening the Bluetooth link to the radio..."};
inline constexpr TextId TsConfiguring{35380, "Setting the instrument up..."};
inline constexpr TextId TsWaking{35400, "Waking the instrument..."};
inline constexpr TextId TsChooseEdmMode{35420, "Select EDM Mode"};
inline constexpr TextId TsMessageTitle{35500, "Total Station"};
// Two markers: %1 is the port, which opens the sentence, and %2 belongs to the port table. The
// compiler joins the two literals, so the space at the end of the first one is needed to keep
// "table" and the bracket apart.
inline constexpr TextId TsPortFailed{35501, "%1 could not be opened. Check the cable and the port table "
                                            "(%2), and that no other program is using the port."};
// One sentence made of three literals; the spaces at the ends of the first two separate the words
// where they join.
inline constexpr TextId TsNoCommunication{35503,
                                          "No communication with the instrument. Check that it is switched "
                                          "on, and that the model, port and baud rate match it."};
inline constexpr TextId TsContinuousTitle{35509, "Continuous Measurement"};
// Ends in a question that offers an action, so it needs a prompt with a yes and a no, where yes
// means starting continuous measurement.
inline constexpr TextId TsStartContinuousQuestion{
    35510, "This EDM mode needs continuous measurement, which is off. Start it now?"};
// Names no reason, so it has to follow a message that does, such as one of the tolerance texts.
inline constexpr TextId TsAcceptAnywayQuestion{35511, "Accept the measurement anyway?"};
inline constexpr TextId TsSearchModeQuestion{
    35513, "The search mode does not suit this instrument. Change the search settings now?"};
inline constexpr TextId TsConnectingTitle{35515, "Connecting to Instrument"};
inline constexpr TextId TsOpeningBluetooth{35516, "Opening the Bluetooth link..."};

inline constexpr TextId TsNoModelChosen{
    47020, "This profile has no instrument model yet. Choose one under Model and Communication."};
// The double line break puts an empty line between the fault and the advice. The text belongs to
// the status TargetNotAvailable, on which TsTargets::push() gives up.
inline constexpr TextId TsTargetNotAvailable{
    47021,
    "Target not available on instrument.\r\n\r\nSelect or create a different Target in the Target Manager."};
// Shown while a ready-made prism is selected, and for Pellam with every target, since there one
// request does it all.
inline constexpr TextId TsSettingDefaultTarget{47022, "Setting Default Target..."};
// Comes second for a named GeoCOM prism, after its definition, but first for a user's prism on
// Flinta, before its constant.
inline constexpr TextId TsSelectingTarget{47023, "Selecting Target..."};
// Covers three different steps: selecting a numbered prism once it is defined, defining a named
// one, and sending the constant to Flinta.
inline constexpr TextId TsSettingUserTarget{47024, "Setting User-Defined Target..."};
// Used only for numbered user prisms of the Tps1100 family, where it is followed by
// TsSettingUserTarget.
inline constexpr TextId TsDefiningUserTarget{47025, "Defining User-Defined Target..."};
inline constexpr TextId TsSettingTargetAndEdm{47026, "Setting Target/EDM"};
inline constexpr TextId TsCheckingMeasureMode{47027, "Checking Measure Mode..."};
inline constexpr TextId TsSettingMeasureMode{47028, "Setting Measure Mode..."};
inline constexpr TextId TsInvalidLevelData{47029, "Invalid Level Data"};
inline constexpr TextId TsCompensatorOff{47030, "Compensator Off"};
inline constexpr TextId TsMustBeConnected{47031, "Must be connected to the instrument!"};
inline constexpr TextId TsInstrumentErrorTitle{47032, "Instrument Error"};
inline constexpr TextId Ts3DDistoErrorTitle{47033, "3D Disto Error"};
inline constexpr TextId TsEnableAutoLocation{47034, "Enable Auto-Location"};
inline constexpr TextId TsPlateAngleErrorTitle{47036, "Plate Angle Error"};
inline constexpr TextId TsMeasureButton{47037, "Measure"};
inline constexpr TextId TsHorizontalAngleLabel{47038, "Horizontal angle"};
inline constexpr TextId TsZenithAngleLabel{47039, "Zenith angle"};
inline constexpr TextId TsHorizontalDistanceLabel{47040, "Horizontal distance"};
inline constexpr TextId TsVerticalDistanceLabel{47041, "Vertical distance"};
inline constexpr TextId TsSlopeDistanceLabel{47042, "Slope distance"};
inline constexpr TextId TsPlateAngleLabel{47043, "Plate angle"};
// Wraps another message: %1 takes its text and %2 the instrument's code. Fill in both with one
// call of arg(), because with chained calls a %2 inside the first text would be replaced as well.
inline constexpr TextId TsErrorWithCode{47044, "%1 (instrument code %2)"};
// Puts two messages together on separate lines: %1 is the failure itself and %2 the reason why
// locking on did not work before the search. A full stop follows %2, so a reason that ends in one
// of its own would show two.
inline constexpr TextId TsLockInRefused{47090, "%1\nBefore the search the instrument did not lock on: %2."};
} // namespace Text
