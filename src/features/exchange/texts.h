#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {

// KML export
inline constexpr TextId KmlExportTitle{45330, "KML File Export"};
inline constexpr TextId KmlIdsRenumbered{
    45331, "Point ID must be numerical for KML format. Point ID has been converted to numbers only."};
inline constexpr TextId KmlNotWritten{45332,
                                      "The KML file %1 could not be written, and no file was left.\n%2"};
inline constexpr TextId KmlPointsLeftOut{45333,
                                         "%1 points could not be placed on the globe and are not in the file "
                                         "(%2). Check the project's coordinate system.\n%3"};

// Shapefile export
inline constexpr TextId ShapeExportTitle{21898, "Shapefile Export"};
inline constexpr TextId ShapeExported{21899, "Written: %1.\nThe shapefiles are in the folder %2."};
inline constexpr TextId ShapeRecordsSkipped{
    45340, "%1 records were left out: they name no point or figure, or a figure of fewer than two vertices."};
inline constexpr TextId ShapeSetFailed{45341, "%1 was not exported, and none of its files was left.\n%2"};
inline constexpr TextId ShapeNotCreated{45342, "The shapefile could not be created."};
inline constexpr TextId ShapeNotWritten{45343, "The shapefile could not be written; the disk may be full."};
inline constexpr TextId ShapeColumnNotExported{45344,
                                               "Its column %1 is of a kind that shapefiles cannot hold."};
inline constexpr TextId ShapeNothingWritten{45345, "No shapefile was written."};

} // namespace Text
