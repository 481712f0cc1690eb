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
inline constexpr TextId LayoutBasicHeader{21327, "Name, N, E, Z, Code, with a header line"};
inline constexpr TextId PointsImported{22006, "%1 points stored."};
inline constexpr TextId ImportLineNotStored{
    25110, "Line %1: the point was not stored. Is there a point of that name "
           "already? Go on with the next line?"};
inline constexpr TextId ImportLineTitle{25111, "Import"};
inline constexpr TextId ImportLineInvalid{25112, "Line %1 is not a point: it needs a name, a northing and an "
                                                 "easting. Go on with the next line?"};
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

// DXF export
inline constexpr TextId DxfExportTitle{21295, "Export DXF"};
inline constexpr TextId DxfExportButton{15025, "Export"};
inline constexpr TextId DxfExportFailed{21297, "The drawing was not exported."};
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
inline constexpr TextId FormatNameBadCharacter{46442, "A format name cannot hold any of %1"};
inline constexpr TextId FormatNameInUse{46443, "There is a format \"%1\" already."};
} // namespace Text
