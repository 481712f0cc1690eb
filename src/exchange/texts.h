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
inline constexpr TextId LayoutBasic{21328, "Name, N, E, Z, Code"};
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
} // namespace Text
