/*
 * Binds the wording of the project dialogs to compile-time constants, each built from a number and
 * an English text. Some texts hold %1, or %1 and %2, which the code that shows them must fill, in
 * the manner of QString::arg. Others end in a line break or in a colon and a blank, so that more
 * text can follow directly. The numbers do not run in order, but none occurs twice here, so a new
 * one has to be compared with the whole list.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// Shares its wording with the start of FilesNewTitle, which adds a colon and a blank, so a change
// to one calls for a look at the other.
inline constexpr TextId ProjectNotCreated{22109, "New Project"};
inline constexpr TextId ProjectSettingsTitle{22111, "Project Settings"};
// SummaryGridUnit quotes this caption and UnitsTitle repeats it under another number, so the three
// have to be reworded together.
inline constexpr TextId MenuUnitsAndScale{20402, "Units and Scale"};
inline constexpr TextId MenuCoordinateSystem{20483, "Coordinate System"};

// The new project
inline constexpr TextId NewProjectName{15921, "Project Name"};
inline constexpr TextId NewProjectFiles{15922, "Project Files"};
inline constexpr TextId ProjectNameEmpty{21537, "Type a name for the project."};
inline constexpr TextId ProjectNameNotAscii{
    21538, "A project name can hold only plain letters, digits and signs (no accents)."};
// Ends in a blank so that the refused characters can be appended directly.
inline constexpr TextId ProjectNameBadCharacters{21531, "A project name cannot hold these characters: "};
inline constexpr TextId ProjectNameEndsInBlank{21540,
                                               "The project name provided ends with a space character. "
                                               "Please remove space character(s) from end of project name."};
// %1 stands inside the quotation marks: the name Field gives: There is already a project or file
// named "Field".
inline constexpr TextId ProjectNameTaken{
    15923, "There is already a project or file named \"%1\". Choose another name."};
inline constexpr TextId NewProjectFolderMissing{21539, "The projects folder does not exist:"};
inline constexpr TextId TemplateMissingTitle{16192, "Code Library"};
// The closing line break puts whatever is appended, such as a path or the question in
// TemplateMissingChoose, on a line of its own.
inline constexpr TextId TemplateMissing{16193, "The code library that new projects start from is missing:\n"};
inline constexpr TextId TemplateMissingChoose{16194, "Choose another one now?"};
// The complete summary lines, from here to SummaryEncryption, bring their own line break, so they
// can be joined without a separator. The unit names and the two encipherment words among them have
// none, because they are fragments for the middle of a line.
inline constexpr TextId SummaryMetres{15924, "Distances in metres\n"};
inline constexpr TextId SummaryFeet{15925, "Distances in international feet\n"};
inline constexpr TextId SummaryUsFeet{15926, "Distances in US survey feet\n"};
inline constexpr TextId SummaryScale{15927, "Scale factor %1\n"};
inline constexpr TextId SummaryDegrees{64802, "Angles in degrees\n"};
inline constexpr TextId SummaryGons{64803, "Angles in gons\n"};
inline constexpr TextId SummaryRadians{64804, "Angles in radians\n"};
inline constexpr TextId SummaryNorthAzimuth{15928, "North azimuths\n"};
inline constexpr TextId SummarySouthAzimuth{15929, "South azimuths\n"};
inline constexpr TextId SummaryBearing{15930, "Quadrant bearings\n"};
inline constexpr TextId SummaryCoordSys{15959, "Coordinate system %1\n"};
// Takes two values in this order: the coordinate system, then the grid's unit. With US survey feet
// as the second, the line says that the grid counts in US survey feet.
inline constexpr TextId SummaryGridUnit{
    16510,
    "The grid of %1 counts in %2; the project keeps the distances above (Units and Scale changes them)\n"};
inline constexpr TextId SummaryGridMetres{16511, "metres"};
inline constexpr TextId SummaryGridFeet{16513, "international feet"};
inline constexpr TextId SummaryGridUsFeet{16517, "US survey feet"};
inline constexpr TextId SummaryGeoid{15960, "Geoid %1\n"};
inline constexpr TextId SummaryAutomap{15961, "Code library %1\n"};
inline constexpr TextId SummaryFeatures{15962, "Feature library %1\n"};
// SummaryEncryption has the same wording under another number: this one reads as a file name, that
// one as a state, and a language may need to word them differently.
inline constexpr TextId SummaryRawFile{15963, "Raw file %1\n"};
inline constexpr TextId SummaryCopyRaw{16505, "Starts from the raw file %1\n"};
inline constexpr TextId SummaryTemplate{16506, "Codes copied from %1\n"};
inline constexpr TextId SummaryEncryption{16507, "Raw file %1\n"};
// Lower case and without a line break, as it fits the %1 of SummaryEncryption: "Raw file
// enciphered".
inline constexpr TextId SummaryEnciphered{16508, "enciphered"};
inline constexpr TextId SummaryPlain{16509, "plain text"};

// Job information
inline constexpr TextId JobTitle{23386, "Job Information"};
// The entries with %1 join a caption to its value, as in "Crew: Smith"; the Label entries further
// down hold the bare caption. A renamed caption has to change in both.
inline constexpr TextId JobCrew{21991, "Crew: %1"};
inline constexpr TextId JobInstrument{21992, "Instrument: %1"};
inline constexpr TextId JobSerial{21993, "Serial number: %1"};
inline constexpr TextId JobTemperature{21994, "Temperature: %1"};
inline constexpr TextId JobPressure{21995, "Pressure: %1"};
inline constexpr TextId JobPpm{21996, "PPM: %1"};
inline constexpr TextId JobNote1{21997, "Note 1: %1"};
inline constexpr TextId JobNote2{21998, "Note 2: %1"};
inline constexpr TextId JobCrewLabel{21999, "Crew"};
inline constexpr TextId JobInstrumentLabel{22000, "Instrument"};
inline constexpr TextId JobSerialLabel{22001, "Serial number"};
inline constexpr TextId JobTemperatureLabel{22002, "Temperature"};
inline constexpr TextId JobPressureLabel{22003, "Pressure"};
inline constexpr TextId JobPpmLabel{22004, "PPM"};
inline constexpr TextId JobNote1Label{22005, "Note 1"};
inline constexpr TextId JobNote2Label{22007, "Note 2"};

// Units and scale
inline constexpr TextId UnitsTitle{23588, "Units and Scale"};
inline constexpr TextId UnitsSaveDefault{23599, "Save as Default"};
inline constexpr TextId UnitsSavedTitle{23597, "Default Units"};
inline constexpr TextId UnitsSaved{23598, "New projects start with these units."};
inline constexpr TextId UnitsLength{23605, "Distance"};
inline constexpr TextId UnitsLengthForm{23606, "Distance shown as"};
inline constexpr TextId UnitsLengthPrecision{23607, "Distance decimals"};
inline constexpr TextId UnitsAngle{23608, "Angle"};
inline constexpr TextId UnitsAngleForm{23609, "Angle shown as"};
inline constexpr TextId UnitsAnglePrecision{23610, "Angle precision"};
inline constexpr TextId UnitsDirection{23611, "Directions"};
inline constexpr TextId UnitsScale{23612, "Scale factor"};
inline constexpr TextId UnitsCurvature{23613, "Correct for curvature and refraction"};
// The wording excludes zero as well as negative factors.
inline constexpr TextId UnitsScaleNotPositive{23614, "The scale factor must be greater than 0."};

// Project files
inline constexpr TextId FilesNewTitle{15966, "New Project: "};
inline constexpr TextId FilesTitle{15967, "Project Files: "};
inline constexpr TextId FilesNoName{15968, "(no name yet)"};
inline constexpr TextId FilesDatedRaw{15969, "Dated Name"};
inline constexpr TextId FilesChooseRaw{15970, "Choose Raw File"};
inline constexpr TextId FilesChooseTemplate{15971, "Choose Library"};
inline constexpr TextId FilesChooseFeatures{15972, "Choose Features"};
inline constexpr TextId FilesCopyTitle{15973, "Copy Raw File"};
inline constexpr TextId FilesCopyMissing{15974, "The raw file to copy no longer exists."};
inline constexpr TextId FilesOk{23994, "Accept"};
inline constexpr TextId FilesCancel{23993, "Cancel"};
inline constexpr TextId FilesRawTitle{24027, "Raw File to Copy"};
inline constexpr TextId FilesTemplateTitle{24018, "Code Library"};
inline constexpr TextId FilesFeatureTitle{24019, "Feature Library"};
inline constexpr TextId FilesEncryptQuestion{
    24012, "Encipher the raw file? It can then be read only with this program's key."};
// This and the next question belong together: replacing points of the same name matters only when
// points are computed again.
inline constexpr TextId FilesRecompute{24029, "Compute the points again from the copied raw file?"};
inline constexpr TextId FilesOverwrite{24030, "Let the computed points replace points of the same name?"};
inline constexpr TextId FilesAutomapExists{
    15920, "The project's code library exists. Replace it with the chosen one?"};
inline constexpr TextId FilesFeatureMissing{24008,
                                            "The feature library %1 does not exist. Go on without one?"};
// Quotes the caption in FilesCopy word for word, as FilesCopyIsEnciphered does; if that caption
// changes, both messages would point to a box the user cannot find.
inline constexpr TextId FilesCopyIsPlain{
    24037,
    "The project goes on in its copy of %1, which is not enciphered. To encipher the project's raw file, "
    "untick Start from a copy of, or choose an enciphered raw file."};
inline constexpr TextId FilesCopyIsEnciphered{
    24038,
    "The project goes on in its copy of %1, which is enciphered. For a plain raw file, untick Start from "
    "a copy of, or choose a plain raw file."};
inline constexpr TextId FilesRawName{24031, "Raw file"};
inline constexpr TextId FilesEncrypt{24032, "Encipher"};
// Reads on into the name of the chosen file, so it has neither a colon nor a full stop.
inline constexpr TextId FilesCopy{24033, "Start from a copy of"};
inline constexpr TextId FilesAutomap{24034, "Code library"};
inline constexpr TextId FilesUseTemplate{24035, "Copy the codes from"};
inline constexpr TextId FilesFeatures{24036, "Feature library"};
} // namespace Text
