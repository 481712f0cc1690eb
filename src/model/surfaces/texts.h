/*
 * Pairs the number of each surface text with its English wording; the surface code loads them
 * through CLoadStr and fills %1 and %2 with arg, so a placeholder and its call have to change
 * together.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId BuildingSurface{28117, "Building Surface"};
inline constexpr TextId ReadingSurfacePoints{28118, "Reading the surface points..."};
inline constexpr TextId AddingBreaklines{28221, "Adding the break lines of the figures..."};
inline constexpr TextId CheckingStoredTriangles{15565, "Comparing the stored triangles with the surface..."};
// %1 is the count of missing edges. The answer No returns from forceStoredFaces before the first
// edge is forced.
inline constexpr TextId ManyMissingEdgesQuestion{
    15566,
    "%1 edges of the stored triangles must be forced into the surface, which takes a while. Force them "
    "now?\nNo keeps the surface as triangulated from its points."};
inline constexpr TextId ManyMissingEdgesTitle{15567, "Preserve Stored Triangles"};
// %1 is the number of edges done so far, %2 the total.
inline constexpr TextId ForcingEdges{15568, "Forcing edge %1 of %2..."};

// GetStatsText joins the report texts directly, so each needs its own line break at the end.
inline constexpr TextId StatsName{15115, "Surface: %1\n"};
inline constexpr TextId StatsModel{15116, "Model: %1\n"};
inline constexpr TextId StatsMinNorth{15117, "Minimum northing: %1\n"};
inline constexpr TextId StatsMaxNorth{15118, "Maximum northing: %1\n"};
inline constexpr TextId StatsMinEast{15119, "Minimum easting: %1\n"};
inline constexpr TextId StatsMaxEast{15120, "Maximum easting: %1\n"};
inline constexpr TextId StatsMinElev{15121, "Lowest elevation: %1\n"};
inline constexpr TextId StatsMaxElev{15122, "Highest elevation: %1\n"};
inline constexpr TextId StatsPoints{15123, "Points: %1\n"};
inline constexpr TextId StatsTriangles{15124, "Triangles: %1\n"};
inline constexpr TextId StatsBreaklines{15125, "Break line edges: %1\n"};
inline constexpr TextId StatsMinSlope{15126, "Flattest triangle: %1\n"};
inline constexpr TextId StatsMaxSlope{15127, "Steepest triangle: %1\n"};
inline constexpr TextId StatsPlanArea{15128, "Plan area: %1\n"};
inline constexpr TextId StatsSurfaceArea{15129, "Surface area: %1\n"};
inline constexpr TextId StatsVolumeAbove{15130, "Volume above the lowest point: %1\n"};
inline constexpr TextId StatsVolumeBelow{15131, "Volume below the highest point: %1\n"};
inline constexpr TextId StatsLeftOut{15132, "Points left out: %1\n"};
inline constexpr TextId ModelTin{43510, "Triangulated (TIN)"};
// The filled text goes into %1 of StatsModel: a spacing shown as 5 gives "Model: Grid of 5".
inline constexpr TextId ModelGrid{43511, "Grid of %1"};

// %1 takes the limit from the settings of the surface's own triangles, formatted as a length. The
// reasons speak of the surface as "it", so the message around them has to name it.
inline constexpr TextId SurfaceTooFewPoints{
    43512,
    "It has fewer than three points with an elevation of at least %1, the minimum elevation of the surface "
    "settings."};
inline constexpr TextId SurfaceCollinear{
    43513, "Its points lie in one line, or every triangle is longer than the maximum side."};
inline constexpr TextId SurfaceWithoutDefinition{43514, "The LandXML file gives no points for it."};
inline constexpr TextId UserSurfaces{43515, "User Surfaces"};
inline constexpr TextId PointDatabaseSurface{43516, "Point Database"};
} // namespace Text
