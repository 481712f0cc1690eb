/*
 * Declares, as compile-time constants, the texts for the pages that configure a surveying
 * instrument: distance measurement, tolerances, target search, corrections and lights, the
 * connection and the radio. An entry pairs a number with its English wording, and callers pass the
 * entry itself, for example to CLoadStr or to a form field. The numbers identify the entries, so
 * no two entries here share one, even where their wordings are equal. Being inline, a constant is
 * one and the same object in all the sources that include it.
 */
#pragma once

#include "platform/base/TextCatalogue.h"
#include "ui/texts.h"

namespace Text {
// EDM settings
inline constexpr TextId EdmTitle{25471, "EDM Settings"};
inline constexpr TextId EdmGuideLight{25472, "Guide light"};
inline constexpr TextId EdmGuideLightLow{25473, "Low"};
inline constexpr TextId EdmGuideLightMedium{25474, "Medium"};
inline constexpr TextId EdmGuideLightHigh{25475, "High"};
inline constexpr TextId EdmTimeout{25476, "Time-out"};
// The numbers do not follow the order of the lines: 25481 stands here between 25476 and 25477.
// Look through the whole group before giving a new entry a number.
inline constexpr TextId EdmSeconds{25481, "s"};
inline constexpr TextId EdmModelTimeout{25477, "Use the instrument's time-out"};
inline constexpr TextId EdmMinimum{25478, "Shortest distance"};
inline constexpr TextId EdmMaximum{25479, "Longest distance"};
inline constexpr TextId EdmStdDev{25480, "Distance standard deviation"};

// Tolerances
inline constexpr TextId TolerancesTitle{25626, "Measurement Tolerances"};
inline constexpr TextId ToleranceHorizontal{25627, "Horizontal angle"};
inline constexpr TextId ToleranceVertical{25628, "Vertical angle"};
inline constexpr TextId ToleranceDistance{25629, "Distance"};

// Search window
inline constexpr TextId SearchWindowTitle{25585, "Search Settings"};
inline constexpr TextId SearchFromInstrument{25586, "Take the corners from the instrument"};
inline constexpr TextId SearchCentreFromInstrument{25587, "Take the centre from the instrument"};
// The numbers of the search modes have gaps and run out of order (25591 to 25594, 25596, 25611,
// 25610, 25597), so the text for a mode has to be looked up by name and cannot be worked out by
// adding to the first.
inline constexpr TextId SearchModeWindow{25591, "Search in a window"};
inline constexpr TextId SearchModePowerRight{25592, "Power search, right first"};
inline constexpr TextId SearchModePowerLeft{25593, "Power search, left first"};
inline constexpr TextId SearchModePowerWindow{25594, "Power search in the window"};
inline constexpr TextId SearchModeRadioOnce{25596, "Search led by the pole's radio"};
inline constexpr TextId SearchModeRadioPolled{25611, "Search led by the pole's radio, watched"};
inline constexpr TextId SearchModeRemote{25610, "The instrument's own search"};
inline constexpr TextId SearchModeNone{25597, "No search"};
inline constexpr TextId SearchMode{25601, "Search mode"};
inline constexpr TextId SearchRangeHorizontal{25603, "Horizontal range"};
inline constexpr TextId SearchRangeVertical{25604, "Vertical range"};
inline constexpr TextId SearchCentreHorizontal{25605, "Centre direction"};
inline constexpr TextId SearchCentreZenith{25607, "Centre zenith angle"};
inline constexpr TextId SearchAuto{25608, "Search before each measurement"};
// Upper right here and lower left in SearchSecondCorner are diagonally opposite, so the two aimed
// directions are enough to fix the window. The wording names the corner and the Yes button, so it
// must agree with the step that asks and with the box's buttons.
inline constexpr TextId SearchFirstCorner{
    25598, "Aim at the upper right corner of the search window, then tap Yes."};
inline constexpr TextId SearchTitleBox{25599, "Search Window"};
inline constexpr TextId SearchSecondCorner{
    25600, "Aim at the lower left corner of the search window, then tap Yes."};
// The wording promises that nothing was changed, so it suits only a path that leaves the earlier
// window as it was.
inline constexpr TextId SearchNoAngles{25602, "The instrument sent no angles. Nothing was changed."};
inline constexpr TextId SearchCentreQuestion{25606, "Aim at the centre of the search window, then tap Yes."};

// Instrument settings
inline constexpr TextId InstrumentSettingsTitle{15248, "Corrections and Display"};
inline constexpr TextId SettingsAtmosphere{15308, "Atmosphere"};
inline constexpr TextId SettingsInstrument{15368, "Instrument"};
// The degree sign is not ASCII, so this file must keep its encoding when it is edited or the unit
// shows garbled.
inline constexpr TextId SettingsCelsius{15244, "°C"};
inline constexpr TextId SettingsFahrenheit{15339, "°F"};
inline constexpr TextId SettingsHectopascal{15364, "hPa"};
inline constexpr TextId SettingsMmHg{15365, "mmHg"};
inline constexpr TextId SettingsInHg{15366, "inHg"};
inline constexpr TextId SettingsAtmosInput{15000, "Atmospheric correction"};
// Three entries read "Off": this one, SettingsOff and SettingsCompensatorOff. They keep separate
// numbers, so a translation can word each by its context; merging them would lose that.
inline constexpr TextId SettingsAtmosOff{44320, "Off"};
inline constexpr TextId SettingsAtmosByWeather{15240, "From temperature and pressure"};
inline constexpr TextId SettingsPpm{15241, "PPM"};
inline constexpr TextId SettingsOnInstrument{15222, "Set on the instrument"};
inline constexpr TextId SettingsTemperature{15242, "Temperature"};
inline constexpr TextId SettingsTemperatureUnit{15243, "Temperature unit"};
inline constexpr TextId SettingsPressure{15362, "Pressure"};
inline constexpr TextId SettingsPressureUnit{15363, "Pressure unit"};
inline constexpr TextId SettingsRefraction{15367, "Refraction"};
inline constexpr TextId SettingsOff{15310, "Off"};
inline constexpr TextId SettingsOn{15309, "On"};
// %1 is the place for the number that QString::arg fills in, so 2 gives "Level 2". A translation
// has to keep the marker.
inline constexpr TextId SettingsLevel{15370, "Level %1"};
inline constexpr TextId SettingsPlummet{15369, "Laser plummet"};
inline constexpr TextId SettingsCompensator{15380, "Compensator"};
inline constexpr TextId SettingsCompensatorOff{15381, "Off"};
inline constexpr TextId SettingsSingleAxis{15382, "Single axis"};
inline constexpr TextId SettingsDualAxis{15383, "Dual axis"};
// The wording speaks of the smallest reading, which the constant's name does not tell.
inline constexpr TextId SettingsNumeric{15384, "Minimum reading"};
inline constexpr TextId SettingsCompensatorOn{15385, "On"};
// Differs from SettingsCompensatorOn in that the angles are corrected too, so the two are separate
// choices and not two wordings of one.
inline constexpr TextId SettingsCompensatorCorrecting{15386, "On, correcting angles"};
inline constexpr TextId SettingsIllumination{15387, "Display illumination"};
inline constexpr TextId SettingsReticle{15388, "Reticle illumination"};
inline constexpr TextId SettingsRefractionCoeff{15073, "Refraction coefficient"};
inline constexpr TextId SettingsHzCorrection{15074, "Horizontal angle correction"};

// Model and communication
inline constexpr TextId CommTitle{25521, "Model and Communication"};
inline constexpr TextId CommRadio{25523, "Radio"};
inline constexpr TextId CommRemote{25544, "Remote"};
inline constexpr TextId CommMake{25560, "Make"};
inline constexpr TextId CommModel{25561, "Model"};
inline constexpr TextId CommPort{25581, "Port"};
// The XX is plain text and not a marker: QString::arg would leave it as it stands.
inline constexpr TextId CommOtherPort{25548, "COMXX"};
inline constexpr TextId CommPortNumber{25549, "Port number"};
inline constexpr TextId CommBluetoothDevice{25550, "Bluetooth device"};
inline constexpr TextId CommFindDevice{25551, "Find or add a Bluetooth device"};
inline constexpr TextId CommBaud{25552, "Baud rate"};
inline constexpr TextId CommParity{25553, "Parity"};
inline constexpr TextId CommDataBits{25554, "Data bits"};
inline constexpr TextId CommStopBits{25555, "Stop bits"};
inline constexpr TextId CommSecondPort{25556, "Second port"};
inline constexpr TextId CommSecondDevice{25557, "Second Bluetooth device"};
inline constexpr TextId CommStatus{25558, "Status"};
inline constexpr TextId CommNoPort{25559, "None"};
// Reads the same as CommNoPort but speaks of parity. In languages where "none" agrees with its
// noun the two need different words.
inline constexpr TextId CommParityNone{25535, "None"};
inline constexpr TextId CommParityOdd{25536, "Odd"};
inline constexpr TextId CommParityEven{25537, "Even"};

// Radio
inline constexpr TextId RobotRadioTitle{25562, "Radio Settings"};
inline constexpr TextId RobotRadioCable{25563, "Cable"};
inline constexpr TextId RobotRadioInstrument{25564, "The instrument's radio"};
inline constexpr TextId RobotRadioRemoteUnit{25565, "Remote control unit"};
inline constexpr TextId RobotRadioModem{25576, "Radio modem"};
inline constexpr TextId RobotRadioRemoteSearch{16702, "Remote search"};
// An alias without a number or wording of its own: a change to Channel shows here too.
inline constexpr TextId RobotRadioChannel = Channel;
inline constexpr TextId RobotRadioStationAddress{25570, "Instrument address"};
inline constexpr TextId RobotRadioRemoteAddress{25571, "Controller address"};
} // namespace Text
