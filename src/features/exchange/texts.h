/*
 * Defines the texts that the KML export, the shapefile export and the shapefile import show, each
 * as a compile-time constant that pairs a number with its wording. The marks %1, %2 and so on are
 * filled in by the code that shows a text, so their count and meaning must stay in step with it. A
 * text that starts or ends with a space is made to be joined to another.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {

// KML export
inline constexpr TextId KmlNotWritten{45332,
                                      "The KML file %1 could not be written, and no file was left.\n%2"};
inline constexpr TextId KmlPointsLeftOut{45333,
                                         "%1 points could not be placed on the globe and are not in the file "
                                         "(%2). Check the project's coordinate system.\n%3"};
inline constexpr TextId KmlMoreLeftOut{45335, "%1 and %2 more"};

// Shapefile export
inline constexpr TextId ShapeExportTitle{21898, "Shapefile Export"};
inline constexpr TextId ShapeExported{21899, "Written: %1.\nThe shapefiles are in the folder %2."};
// A figure of one vertex counts as left out, one of two vertices does not.
inline constexpr TextId ShapeRecordsSkipped{
    45340, "%1 records were left out: they name no point or figure, or a figure of fewer than two vertices."};
// The second line takes the reason, as a full sentence.
inline constexpr TextId ShapeSetFailed{45341, "%1 was not exported, and none of its files was left.\n%2"};
inline constexpr TextId ShapeNotCreated{45342, "The shapefile could not be created."};
inline constexpr TextId ShapeNotWritten{45343, "The shapefile could not be written; the disk may be full."};
// "Its" needs a sentence before it that names the shapefile, so this text cannot stand alone.
inline constexpr TextId ShapeColumnNotExported{45344,
                                               "Its column %1 is of a kind that shapefiles cannot hold."};
inline constexpr TextId ShapeNothingWritten{45345, "No shapefile was written."};
inline constexpr TextId ShapeNoProjection{
    45352,
    "No \".prj\" was written: the project is localised or scaled to the ground, so its coordinates lie "
    "on no known coordinate system. Give the GIS the project's own system by hand."};

// Shapefile import
inline constexpr TextId ShapeImportChooserTitle{15642, "Shapefile Import"};
inline constexpr TextId ShapeImportChooserText{
    15643,
    "The file holds shapes of type %1. Which column gives the code of each shape's points and figure?"};
inline constexpr TextId ShapeImportNoField{15644, "No column"};
inline constexpr TextId ShapeFileNotOpened{15645, "The shapefile could not be opened."};
inline constexpr TextId ShapeHeaderDamaged{15646, "This is not a shapefile, or its header is damaged."};
inline constexpr TextId ShapeTypeNotImported{
    15647,
    "Shapes of type %1 cannot be imported: only points, lines, polygons and multipoints, with or without Z."};
inline constexpr TextId ShapeImportCancelled{15648, "The import was cancelled; nothing was imported."};
// The promise that nothing was imported holds only if the caller stores nothing before the last
// record has been read.
inline constexpr TextId ShapeRecordDamaged{15649, "Record %1 is damaged or cut short; nothing was imported."};
inline constexpr TextId ShapeImportStopped{15650, "Stopped before the end. "};
// The type (%3) comes before the count (%2) in the sentence, so the arguments do not follow the
// reading order. No space follows %1: what goes there must bring its own, as ShapeImportStopped
// does, or be empty.
inline constexpr TextId ShapeImportSummary{
    15651, "%1Records of type %3 imported: %2. Vertices read: %4, points stored: %5, figures: %6."};
inline constexpr TextId ShapeImportReading{15652, "Reading the shapefile..."};
inline constexpr TextId ShapeTableDamaged{45346,
                                          "The attribute table (.dbf) is damaged; nothing was imported."};
inline constexpr TextId ShapeEmptyShapesSkipped{45347, " Empty shapes skipped: %1."};
inline constexpr TextId ShapeIndexDamaged{45350, "Its index (.shx) is damaged or does not belong to it."};
inline constexpr TextId ShapeOtherTypesSkipped{45351,
                                               " Records of other types than the file's, passed over: %1."};
inline constexpr TextId ShapeImportCodeColumn{45349, "Code from"};
// Unlike the damage messages, this one tells of a partial import: if point 8 fails, the points
// stored before it remain.
inline constexpr TextId ShapeImportNotStored{
    45348, "Point %1 could not be stored; the points before it stay in the project.\n%2"};

} // namespace Text
