/*
 * Gives names to the texts of the program settings page, pairing each with a number and its
 * English wording. Headings, row labels, choices and refusal messages stand in groups that follow
 * the page's headings. The code refers to a text by name, and the numbers jump about within a
 * group, so a free number cannot be found by counting on from the last entry. LanguageChooser
 * borrows the restart notice from here for use outside the page.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// The program settings page
inline constexpr TextId SettingsTitle{28871, "Program Settings"};
// The line break sets the notice apart from whatever replaces %1; LanguageChooser puts the text
// MenuLanguage there. Any rewording must keep the placeholder: QString::arg leaves a text without
// one unchanged, and the user would not learn which change waits for the restart.
inline constexpr TextId SettingsRestartNotice{28958,
                                              "These changes take effect when Tessaly is started again:\n%1"};

// Display
inline constexpr TextId SettingsDisplay{28872, "Display"};
inline constexpr TextId SettingsMapColour{28880, "Map background"};
inline constexpr TextId SettingsMapWhite{28881, "White"};
inline constexpr TextId SettingsMapDark{28882, "Black"};
inline constexpr TextId SettingsOrientation{15321, "Coordinates increase"};
inline constexpr TextId SettingsNorthUp{28884, "North up"};
inline constexpr TextId SettingsSouthUp{28885, "South up"};
inline constexpr TextId SettingsViewRes{28886, "Curve steps"};
inline constexpr TextId SettingsFontSize{28887, "Button text"};
inline constexpr TextId SettingsFontNormal{28888, "Normal"};
inline constexpr TextId SettingsFontLarge{28889, "Large"};
inline constexpr TextId SettingsShowDisplay{28890, "Show the map while a page is open"};

// Keypad and input
inline constexpr TextId SettingsKeypad{28891, "Keypad and Input"};
// Label and choice read together as one sentence, "Field tools open by" and "A tap", so rewording
// the label means checking the three choices after it as well.
inline constexpr TextId SettingsExtendedEdit{28896, "Field tools open by"};
inline constexpr TextId SettingsNone{28897, "None"};
inline constexpr TextId SettingsSingleTap{28898, "A tap"};
inline constexpr TextId SettingsDoubleTap{28899, "A double tap"};
inline constexpr TextId SettingsMenuShortcuts{28900, "Number keys choose menu items"};
inline constexpr TextId SettingsInstControls{28901, "Instrument strip"};
inline constexpr TextId SettingsRight{28902, "On the right"};
inline constexpr TextId SettingsLeft{28903, "On the left"};

// Point ids
inline constexpr TextId SettingsPointIds{28923, "Points"};
// The five choices settle two things at once: which coordinate comes first and which axis letter
// it carries. Northing leads in NE and XNYE, easting in the other three. X means east in XEYN but
// north in YEXN and XNYE, so the letter alone does not tell the axis. A point at northing 500,
// easting 200 reads 200, 500 under XEYN and 500, 200 under XNYE.
inline constexpr TextId SettingsCoordOrder{28965, "Coordinate order"};
inline constexpr TextId SettingsOrderNE{28966, "Northing, Easting"};
inline constexpr TextId SettingsOrderEN{28967, "Easting, Northing"};
inline constexpr TextId SettingsOrderXEYN{28968, "X (east), Y (north)"};
inline constexpr TextId SettingsOrderYEXN{28970, "Y (east), X (north)"};
inline constexpr TextId SettingsOrderXNYE{28963, "X (north), Y (east)"};
inline constexpr TextId SettingsAlphaIds{28924, "Point ids may hold letters"};
inline constexpr TextId SettingsCaseSensitive{16397, "Letter case tells ids apart"};
inline constexpr TextId SettingsRangeMin{28925, "Lowest automatic id"};
inline constexpr TextId SettingsRangeMax{28926, "Highest automatic id"};
inline constexpr TextId SettingsInterval{16291, "Id increment"};
inline constexpr TextId SettingsPrefixCode{28927, "Codes as id prefixes"};
inline constexpr TextId SettingsPromptDesc{28928, "Offer new codes to the code library"};
inline constexpr TextId SettingsTimeStamp{28964, "Time of each point in the raw file"};
inline constexpr TextId SettingsIncludeNotes{16512, "Point notes in the raw file"};
// Speaks of order rather than size, which also fits ids that hold letters.
inline constexpr TextId SettingsRangeWrong{28971, "The lowest id must come before the highest."};
// This message and the next two describe an increment from -100000 to 100000 without 0; a negative
// one counts downwards, while 0 would give the same id again and again. The limits are written
// into the wording, so a changed limit needs changed texts too.
inline constexpr TextId SettingsIntervalZero{16294, "The id increment cannot be 0."};
inline constexpr TextId SettingsIntervalLow{16292, "The id increment cannot be below -100000."};
inline constexpr TextId SettingsIntervalHigh{16293, "The id increment cannot be above 100000."};

// Map labels
inline constexpr TextId SettingsMap{28972, "Map"};
inline constexpr TextId SettingsLabelId{28973, "Label point ids"};
// Names with "Desc", here and in SettingsPromptDesc, belong to what the user reads as codes.
inline constexpr TextId SettingsLabelDesc{28974, "Label codes"};
inline constexpr TextId SettingsLabelElev{28975, "Label elevations"};
inline constexpr TextId SettingsLabelLod{28976, "Leave out labels on a crowded map"};
// The size is in typographic points, 72 to the inch, and not in pixels.
inline constexpr TextId SettingsHudFont{15289, "Map text size (pt)"};
inline constexpr TextId SettingsMapToolbar{28904, "A tap on the map opens its tools"};
inline constexpr TextId SettingsMapPointSelect{28905, "Select points on the map"};
inline constexpr TextId SettingsMapLineSelect{28906, "Select lines on the map"};
inline constexpr TextId SettingsMapDxfSelect{16348, "Select drawing lines on the map"};

// Default units
inline constexpr TextId SettingsUnits{15633, "Units of New Projects"};
// Unit and form have separate labels here, while the ini keys in UnitKeys.h take one value for
// both: Foot and FootInch share a unit and differ only in form, as Degrees, DegMin and DegMinSec
// do.
inline constexpr TextId SettingsLengthUnit{29002, "Distance"};
inline constexpr TextId SettingsLengthForm{28977, "Distance shown as"};
// Which precisions make sense depends on the unit chosen above; validatePrecisions replaces a
// stored one that does not fit.
inline constexpr TextId SettingsLengthPrec{28978, "Distance decimals"};
inline constexpr TextId SettingsAngleUnit{28979, "Angle"};
inline constexpr TextId SettingsAngleForm{28980, "Angle shown as"};
inline constexpr TextId SettingsAnglePrec{28981, "Angle precision"};
inline constexpr TextId SettingsDirection{28982, "Directions"};
inline constexpr TextId SettingsScale{29000, "Scale factor"};
inline constexpr TextId SettingsCurvature{29001, "Correct for curvature and refraction"};

// Measuring
inline constexpr TextId SettingsMeasuring{28910, "Measuring"};
// The two texts that follow finish this label: the measured point goes through the point page
// first, or is stored at once.
inline constexpr TextId SettingsMeasureMode{28911, "Measure stores"};
inline constexpr TextId SettingsThroughDialog{28912, "Through the point page"};
inline constexpr TextId SettingsAtOnce{28913, "At once"};
inline constexpr TextId SettingsQuickMeasure{28916, "Quick measure"};
inline constexpr TextId SettingsReciprocate{28917, "Reciprocal traverse shots"};
inline constexpr TextId SettingsLastSetup{15554, "Offer the last setup"};

// GNSS and raw data
inline constexpr TextId SettingsGnss{28918, "GNSS and Raw File"};
inline constexpr TextId SettingsEpRecord{28919, "North and east deviations in the raw file"};
inline constexpr TextId SettingsPozTagging{29003, "Tag points with their position"};
// The label fixes the sign: GPS time minus UTC, positive while GPS time is ahead. With 18, a GPS
// time of 12:00:18 is 12:00:00 UTC.
inline constexpr TextId SettingsLeapSeconds{16684, "Leap seconds (GPS - UTC)"};
inline constexpr TextId SettingsPromptLogging{29010, "Ask about raw logging"};
inline constexpr TextId SettingsSkipModem{28874, "Skip the modem settings"};
inline constexpr TextId SettingsRefSetup{15632, "Show the reference setup"};

// Stakeout
inline constexpr TextId SettingsStakeout{28929, "Stakeout"};
inline constexpr TextId SettingsTolerance{28930, "Tolerance"};
// Total stations and GNSS have a label each, so the two kinds of work can be told apart on the
// page.
inline constexpr TextId SettingsRefModeTS{28883, "Total station directions"};
inline constexpr TextId SettingsRefModeGS{28873, "GNSS directions"};
inline constexpr TextId SettingsRefPoint{28937, "Reference point"};
// A reference line takes two points, hence the pair of labels where SettingsRefPoint needs just
// one.
inline constexpr TextId SettingsRefLine1{29005, "Reference line from"};
inline constexpr TextId SettingsRefLine2{29006, "Reference line to"};
inline constexpr TextId SettingsCompass{27918, "Compass within"};
inline constexpr TextId SettingsAddToId{28939, "Added to staked ids"};
inline constexpr TextId SettingsLineMode{28943, "Line staking"};
inline constexpr TextId SettingsLineStation{28944, "Station and offset"};
inline constexpr TextId SettingsLineNearest{28945, "Nearest point on the line"};
inline constexpr TextId SettingsLineSegment{28946, "Along each segment"};
inline constexpr TextId SettingsRobotic{28947, "Turn the instrument to each point"};
inline constexpr TextId SettingsTurn3D{28940, "Turning"};
inline constexpr TextId SettingsTurnHorizontal{28941, "Horizontal only"};
// The text offers both movements together, not the vertical one alone as the name might suggest.
inline constexpr TextId SettingsTurnVertical{28942, "Horizontal and vertical"};
// Horizontal comes before vertical: 2:1 runs two across for one up or down and is flatter than
// 1:1. Swapping the two numbers would turn 2:1 into a steep 1:2.
inline constexpr TextId SettingsCutSlope{28948, "Cut slope (H:V)"};
inline constexpr TextId SettingsFillSlope{28949, "Fill slope (H:V)"};
inline constexpr TextId SettingsSurface{28950, "Elevations from surface"};
inline constexpr TextId SettingsFadeStaked{15322, "Fade staked points"};
inline constexpr TextId SettingsActiveSurface{43548, "Surface to stake"};
inline constexpr TextId SettingsPointLayout{15325, "Show the point layout"};
inline constexpr TextId SettingsPointResults{15323, "Show the point results"};
inline constexpr TextId SettingsStoreStaked{15326, "Store staked points"};
inline constexpr TextId SettingsShowStaked{15333, "Show staked and stored points"};
inline constexpr TextId SettingsStakeList{15336, "Use the staking list"};
inline constexpr TextId SettingsNextNearest{15505, "Go on to the nearest point"};

// Alignments
inline constexpr TextId SettingsAlignments{28952, "Roads"};
inline constexpr TextId SettingsStationFormat{28953, "Stations"};
// The three samples write the same station, 1000, with the plus sign before the last three whole
// digits, before the last two, or left out. Station 12345.5 would read 12+345.500, 123+45.500 and
// 12345.500 in these styles. Keep the samples on one station so that the choices can be compared.
inline constexpr TextId SettingsStationThousands{28954, "1+000.000"};
inline constexpr TextId SettingsStationHundreds{28955, "10+00.000"};
inline constexpr TextId SettingsStationPlain{28956, "1000.000"};
inline constexpr TextId SettingsForceTangential{28957, "Keep elements tangential"};
inline constexpr TextId SettingsDynamicHorizontal{15836, "Follow the road while staking"};
inline constexpr TextId SettingsAlignLabels{16212, "Label element ends"};
inline constexpr TextId SettingsAlignInterval{16213, "Station labels every"};
inline constexpr TextId SettingsAlignAngle{16214, "Label direction"};
inline constexpr TextId SettingsAngleAcross{16215, "Across the road"};
inline constexpr TextId SettingsAngleVertical{16216, "Upright"};
inline constexpr TextId SettingsAngleHorizontal{16217, "Level"};
inline constexpr TextId SettingsAngle45{16218, "At 45 degrees"};
// Offered in three named steps, unlike the map text size, which is given in points.
inline constexpr TextId SettingsAlignSize{16375, "Label size"};
inline constexpr TextId SettingsSizeSmall{16372, "Small"};
inline constexpr TextId SettingsSizeMedium{16373, "Medium"};
inline constexpr TextId SettingsSizeLarge{16374, "Large"};

// General
inline constexpr TextId SettingsGeneral{28907, "General"};
inline constexpr TextId SettingsToolTips{28908, "Tool tips"};
inline constexpr TextId SettingsTrace{28909, "Record instrument traffic"};
inline constexpr TextId SettingsDatumWarning{16395, "Warn about the datum"};
inline constexpr TextId SettingsKeypadText{28931, "KeyPad Text Color"};
inline constexpr TextId SettingsKeypadBackground{28932, "KeyPad Background Color"};
} // namespace Text
