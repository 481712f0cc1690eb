/*
 * Gives the texts of the coordinate import and of the DXF and ASCII exports as compile-time
 * constants, each pairing a number with its English wording. Markers such as %1 are filled in by
 * the caller, so a text and the calls that use it have to agree on how many there are and what
 * each one stands for. The constants are inline, so the header can be included in many source
 * files and still define each of them once. Namespace Text is also opened by the header of the
 * code library dialogs, so the names here share one scope with the names there.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// Coordinate import
inline constexpr TextId ImportCoordinates{21401, "Import Coordinates"};
inline constexpr TextId ImportButton{21409, "Import"};
inline constexpr TextId DelimiterComma{21323, "Comma"};
inline constexpr TextId DelimiterSpace{21324, "Space"};
inline constexpr TextId LayoutExtendedHeader{21325, "Extended, with a header line"};
inline constexpr TextId LayoutExtended{21326, "Extended"};
// The label states the order of the columns. A line P1,1000,2000,50,TREE has northing 1000 and
// easting 2000 under this one, but easting 1000 and northing 2000 under
// LayoutBasicHeaderEastFirst.
inline constexpr TextId LayoutBasicHeader{21327, "Name, N, E, Z, Code, with a header line"};
inline constexpr TextId PointsImported{22006, "%1 points stored."};
// %1 is the line number and %2 the point name. The text quotes the caption of ImportOverwrite word
// for word, so a change to that caption has to be made here too, or the user is sent to look for a
// box that does not exist.
inline constexpr TextId ImportLineNotStored{
    25110, "Line %1 of the file: point %2 already exists and was not stored, since \"Overwrite existing "
           "points\" is off. Go on with the next line?"};
// Ends in a question, like the texts for the other two line errors, so it has to be shown where
// the user can answer yes or no.
inline constexpr TextId ImportLineStoreFailed{
    46408, "Line %1 of the file: point %2 could not be stored. Go on with the next line?"};
inline constexpr TextId ImportLineTitle{25111, "Import"};
// Takes only the line number, since a line without a name has no point to report. Elevation and
// code are not among the parts it asks for.
inline constexpr TextId ImportLineInvalid{25112, "Line %1 of the file is not a point: it needs a name, a "
                                                 "northing and an easting. Go on with the next line?"};
// The prefix is spelled out inside the sentence, so this wording has to follow if the generated
// names ever begin differently.
inline constexpr TextId NamesReplaced{16302, "Point names with characters beyond ASCII were replaced by "
                                             "names beginning \"TY_Auto_\"."};
inline constexpr TextId NamesReplacedTitle{16303, "Point Names"};
inline constexpr TextId ImportFileLabel{46400, "File"};
inline constexpr TextId ImportLayoutLabel{46401, "Layout"};
inline constexpr TextId ImportDelimiterLabel{46402, "Delimiter"};
inline constexpr TextId ImportRoleLabel{46403, "Role"};
inline constexpr TextId ImportOverwrite{46404, "Overwrite existing points"};
inline constexpr TextId ImportJournal{46405, "Write points to the raw file"};
inline constexpr TextId ImportBrowse{46406, "Browse"};
inline constexpr TextId ImportNoProject{46407, "Open a project before importing points."};
inline constexpr TextId ImportOrderLabel{46409, "Coordinate order"};
// Numbers do not run in order within a group: 46427 stands between 46409 and 46437. A new text
// needs a number that is free, not merely one above its neighbour.
inline constexpr TextId ImportOrderNorthEast{46427, "Northing, then easting"};
inline constexpr TextId ImportOrderEastNorth{46437, "Easting, then northing"};
inline constexpr TextId LayoutBasicHeaderEastFirst{46435, "Name, E, N, Z, Code, with a header line"};
inline constexpr TextId LayoutBasicEastFirst{46436, "Name, E, N, Z, Code"};

// DXF export
inline constexpr TextId DxfExportTitle{21295, "Export DXF"};
inline constexpr TextId DxfExportButton{15025, "Export"};
inline constexpr TextId DxfExportFailed{21297, "The drawing was not exported."};
inline constexpr TextId DxfExportProgressTitle{28191, "Writing Drawing"};
inline constexpr TextId DxfExportingPoints{28192, "Writing the points..."};
inline constexpr TextId DxfExportingLines{28195, "Writing the linework..."};
inline constexpr TextId DxfExportingContours{28196, "Writing the contours..."};
inline constexpr TextId DxfExportPoints{46410, "Points"};
inline constexpr TextId DxfExportLines{46411, "Linework"};
inline constexpr TextId DxfExportContours{46412, "Contours"};
inline constexpr TextId DxfExportIds{46413, "Label point ids"};
inline constexpr TextId DxfExportDescs{46414, "Label descriptions"};
inline constexpr TextId DxfExportNotes{46415, "Label notes"};
inline constexpr TextId DxfExportElevs{46416, "Label elevations"};
inline constexpr TextId DxfExportIdLayer{46417, "Id layer"};
inline constexpr TextId DxfExportDescLayer{46430, "Description layer"};
inline constexpr TextId DxfExportNoteLayer{46431, "Note layer"};
inline constexpr TextId DxfExportElevLayer{46432, "Elevation layer"};
inline constexpr TextId DxfExportTextHeight{46418, "Text height"};
inline constexpr TextId DxfExportAsDwg{46419, "Write a DWG drawing"};

// ASCII export formats
inline constexpr TextId FormatNameEmpty{46440, "Enter a name for the format."};
inline constexpr TextId FormatNameTooLong{46441, "A format name has at most %1 characters."};
// The sentence ends on the marker with no full stop, because a stop after the list would read as
// one more refused character.
inline constexpr TextId FormatNameBadCharacter{46442, "A format name cannot hold any of %1"};
inline constexpr TextId FormatNameInUse{46443, "There is a format \"%1\" already."};

// ASCII export columns
inline constexpr TextId FieldPointId{46450, "Point ID"};
inline constexpr TextId FieldCode{46451, "Code"};
inline constexpr TextId FieldNote{46452, "Note"};
inline constexpr TextId FieldLatitude{46453, "Latitude"};
inline constexpr TextId FieldLongitude{46454, "Longitude"};
// Named apart from an elevation: a height above the ellipsoid differs from one above sea level by
// the geoid separation, often tens of metres.
inline constexpr TextId FieldHeight{46455, "Ellipsoid Height"};
inline constexpr TextId FieldPrecisionN{46456, "North Precision"};
inline constexpr TextId FieldPrecisionE{46457, "East Precision"};
inline constexpr TextId FieldPrecisionV{46458, "Vertical Precision"};
inline constexpr TextId FieldObservations{46459, "Observations"};
inline constexpr TextId FieldSolution{46460, "Solution"};
inline constexpr TextId FieldPdopLimit{46461, "PDOP Limit"};
inline constexpr TextId FieldSatelliteMin{46462, "Satellite Minimum"};
inline constexpr TextId FieldStdDevH{46463, "Horizontal Std Dev"};
inline constexpr TextId FieldStdDevV{46464, "Vertical Std Dev"};
inline constexpr TextId FieldReferenceId{46465, "Reference ID"};
inline constexpr TextId FieldReferenceLat{46466, "Reference Latitude"};
inline constexpr TextId FieldReferenceLon{46467, "Reference Longitude"};
inline constexpr TextId FieldReferenceHgt{46468, "Reference Height"};
inline constexpr TextId FieldReferenceFmt{46469, "Reference Format"};
inline constexpr TextId FieldAntenna{46470, "Antenna"};
inline constexpr TextId FieldAntennaTrue{46471, "Antenna True Height"};
inline constexpr TextId FieldAntennaMeas{46472, "Antenna Measured Height"};
inline constexpr TextId FieldArpVertical{46473, "ARP Vertical"};
inline constexpr TextId FieldArpHorizontal{46474, "ARP Horizontal"};
inline constexpr TextId FieldCalibrationId{46475, "Calibration ID"};
inline constexpr TextId FieldCalibrationL1{46476, "Calibration L1"};
inline constexpr TextId FieldCalibrationL2{46477, "Calibration L2"};
inline constexpr TextId FieldEpochTime{46478, "Time"};
inline constexpr TextId FieldDate{46479, "Date"};
inline constexpr TextId FieldPpStart{46480, "PP Start Week"};
inline constexpr TextId FieldPpStartTime{46481, "PP Start Time"};
inline constexpr TextId FieldPpStop{46482, "PP Stop Week"};
inline constexpr TextId FieldPpStopTime{46483, "PP Stop Time"};
inline constexpr TextId FieldMeasurementType{46484, "Measurement Type"};
inline constexpr TextId FieldMountPoint{46485, "Mount Point"};
inline constexpr TextId FieldLoggingRate{46486, "Logging Rate"};
inline constexpr TextId ExportAscii{46500, "Export ASCII"};
// %1 is the number of points and %2 the file. QString::arg fills the lowest marker first, so the
// count has to be passed before the file.
inline constexpr TextId ExportAsciiRows{46501, "%1 points written to %2."};
// Promises that nothing was written, so it fits only a cancel that leaves no partial file behind.
inline constexpr TextId ExportAsciiCancelled{46502, "The export was cancelled; no file was written."};
inline constexpr TextId ExportAsciiNoFormat{46503, "The format \"%1\" does not exist."};
inline constexpr TextId ExportAsciiReading{46504, "Reading the raw file"};
inline constexpr TextId AvgNorthCaption{46505, "Northing (Final Averaged)"};
inline constexpr TextId AvgEastCaption{46506, "Easting (Final Averaged)"};
inline constexpr TextId AvgElevCaption{46507, "Elevation (Final Averaged)"};
inline constexpr TextId ExportRange{46510, "Points"};
inline constexpr TextId ExportFormat{46511, "Format"};
inline constexpr TextId ExportNewFormat{46512, "New"};
inline constexpr TextId ExportEditFormat{46513, "Edit"};
inline constexpr TextId ExportDeleteFormat{46514, "Delete"};
inline constexpr TextId ExportDecimals{46515, "Decimals"};
inline constexpr TextId ExportAngles{46516, "Latitude and longitude"};
inline constexpr TextId ExportDecimalDegrees{46517, "Decimal degrees"};
inline constexpr TextId ExportPackedDegrees{46518, "DDD.MMSSsssss"};
inline constexpr TextId ExportEncoding{46519, "Text encoding"};
inline constexpr TextId ExportPlainText{46520, "Plain text"};
inline constexpr TextId ExportUnicode{46521, "Unicode"};
inline constexpr TextId ExportHeader{46522, "Header line"};
inline constexpr TextId ExportAveraged{46523, "Averaged measurements"};
inline constexpr TextId ExportNewFormatTitle{46524, "New Format"};
inline constexpr TextId ExportEditFormatTitle{46525, "Edit Format"};
inline constexpr TextId ExportFormatName{46526, "Name"};
inline constexpr TextId ExportSortOptions{46527, "Order and Times"};
inline constexpr TextId ExportColumn{46528, "Column %1"};
inline constexpr TextId ExportEmptyColumn{46560, "Empty column"};
inline constexpr TextId ExportNoColumn{46561, "No column"};
inline constexpr TextId ExportOptions{46529, "Options"};
inline constexpr TextId ExportSortBy{46530, "Order"};
inline constexpr TextId SortDefault{46531, "Default"};
inline constexpr TextId SortPointId{46532, "Point ID"};
inline constexpr TextId SortMeasurementType{46533, "Measurement Type"};
inline constexpr TextId ExportTimes{46534, "Times"};
inline constexpr TextId TimeGps{46535, "GPS Time"};
// GPS time has no leap seconds and UTC has, so the two captions name different values: with 18
// leap seconds between them, 12:00:18 GPS is 12:00:00 UTC.
inline constexpr TextId TimeUtc{46536, "UTC Time"};
// A short name in a namespace that several headers add to; a second Text::Save in a header
// included together with this one would not compile.
inline constexpr TextId Save{46537, "Save"};
} // namespace Text
