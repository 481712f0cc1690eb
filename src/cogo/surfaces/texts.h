/*
 * Pairs the number of each text in the surface dialogs with its English wording. No number occurs
 * twice here, though a wording may: "Volume" and "Surfaces" each stand under two numbers, so a
 * button and a title can be worded apart. Placeholders such as %1 are filled in by the caller, and
 * a changed wording must keep them.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// The surface manager
inline constexpr TextId SurfaceSetsTitle{28785, "Surfaces"};
inline constexpr TextId SurfaceVolume{15634, "Volume"};
inline constexpr TextId SurfaceSettingsButton{15077, "Settings"};
inline constexpr TextId SurfaceImport{15635, "Import"};
inline constexpr TextId SurfaceExport{15636, "Export"};
inline constexpr TextId SurfaceRemove{15637, "Remove"};
inline constexpr TextId ShowContours{28786, "Contours"};
inline constexpr TextId ShowTriangleEdges{28787, "Triangle edges"};
inline constexpr TextId ShowFaces{28788, "Faces"};
inline constexpr TextId SurfaceStatisticsTitle{28789, "Surface Statistics"};
// %2 stands after the full stop, so what goes there has to read as a sentence of its own.
inline constexpr TextId SurfaceNotBuilt{28790, "The surface \"%1\" cannot be built. %2"};
inline constexpr TextId SelectedSurfaceNotBuilt{
    28791, "The selected surface is not built. Switch on its contours, edges or faces first."};
inline constexpr TextId NoSurfaceSelected{28792, "Select a surface in the list first."};
inline constexpr TextId ExportDescription{28793, "A description for the surface \"%1\" in the file:"};
inline constexpr TextId ExportTextRefused{26562, "The description may not contain a space or a hyphen."};
inline constexpr TextId ExportNameRefused{26561, "The file name may not contain a space or a hyphen."};
inline constexpr TextId ImportNameRefused{26560,
                                          "The name of a surface file may not contain a space or a hyphen."};
inline constexpr TextId ExportSurfaceTitle{43547, "Export Surface"};
inline constexpr TextId ImportSurfaceTitle{21988, "Import Surface"};

// The surface chooser
inline constexpr TextId ChooseSurfaceTitle{28781, "Select Surface"};
inline constexpr TextId ChooseSurfaceOk{28782, "Stake"};
inline constexpr TextId ChooseSurfaceManage{28783, "Surfaces"};
inline constexpr TextId NoSurfaceChosen{28784, "Choose a built surface first."};
inline constexpr TextId SurfaceLabel{43522, "Surface"};

// The surface settings
inline constexpr TextId SurfaceSettingsTitle{43523, "Surface Settings"};
inline constexpr TextId ContourInterval{43524, "Contour interval"};
inline constexpr TextId MinimumElevation{43525, "Minimum elevation"};
inline constexpr TextId GridModel{43526, "Grid model"};
inline constexpr TextId GridSize{43527, "Grid size"};
inline constexpr TextId LimitMaximumSide{43528, "Limit triangle sides"};
inline constexpr TextId MaximumSide{43529, "Maximum side"};
inline constexpr TextId ColourFaces{43530, "Colour faces by elevation"};
inline constexpr TextId PreserveTin{43531, "Keep the triangles of LandXML surfaces"};
// CSurfaceSettingDlg shows it for an interval below its smallest one, a millimetre.
inline constexpr TextId ContourIntervalRefused{43532, "Enter a contour interval above 0."};
// Filled in the order interval, limit, surface name. The numbers decide the place, so a wording
// may put them in another order.
inline constexpr TextId TooManyContours{
    43533,
    "The interval of %1 would draw more than %2 contour lines on the surface \"%3\". Enter a larger one."};

// The surface strip
inline constexpr TextId SurfaceStripDone{15078, "Done"};
inline constexpr TextId BoundaryArcTitle{15079, "Volume Area"};
inline constexpr TextId BoundaryArcSkipped{
    15080, "The line holds an arc. Its end points are used as corners of the area; the curve is not."};
inline constexpr TextId PickBoundaryPrompt{43534, "Tap the line that bounds the volume."};
// The count leaves out the repeated first point of a closed line.
inline constexpr TextId BoundaryCorners{43535, "Area: %1 corners"};

// Volumes
inline constexpr TextId VolumeTitle{26645, "Volume"};
inline constexpr TextId VolumeCompute{26646, "Compute"};
// Shown before any calculation, when fewer than three corners are stored; VolumeBoundaryFlat is
// for an area that the calculation itself turns down.
inline constexpr TextId BoundaryTooSmall{26647, "The area needs at least three corners. Define it again."};
// The lines of the report are joined without a separator, so each brings its own line end.
inline constexpr TextId VolumeReportSurface{26648, "Surface: %1\r\n"};
inline constexpr TextId VolumeReportAgainst{26649, "Compared with: %1\r\n"};
// Takes the place of VolumeReportAgainst when the request has no second surface.
inline constexpr TextId VolumeReportLevel{26650, "Compared with the elevation: %1\r\n"};
inline constexpr TextId VolumeReportCut{26651, "Cut (above): %1\r\n"};
inline constexpr TextId VolumeReportFill{26652, "Fill (below): %1\r\n"};
// A cut of 120 and a fill of 50 make a net of 70.
inline constexpr TextId VolumeReportNet{26653, "Net (cut less fill): %1\r\n"};
inline constexpr TextId VolumeReportDepth{26654, "Mean depth: %1\r\n"};
inline constexpr TextId VolumeReportArea{26655, "Plan area: %1\r\n"};
// Ends in a space because the surface's name is added right behind it, then a colon and the
// reason.
inline constexpr TextId VolumeFailed{32117, "The volume cannot be computed for the surface "};
inline constexpr TextId DefineVolumeArea{43536, "Define Volume Area"};
inline constexpr TextId FirstSurface{43537, "Surface"};
inline constexpr TextId CompareWith{43538, "Compare with"};
inline constexpr TextId CompareSurface{43539, "Another surface"};
inline constexpr TextId CompareLevel{43540, "A level elevation"};
inline constexpr TextId SecondSurface{43541, "Second surface"};
inline constexpr TextId LevelElevation{43542, "Elevation"};
inline constexpr TextId InsideBoundary{43543, "Inside an area only"};
// Begins in lower case, like the other two reasons, because it follows the colon after
// VolumeFailed and the name.
inline constexpr TextId VolumeEmptySurface{43544, "it has no triangles."};
// Stands in the first list of the volume dialog while that list is empty.
inline constexpr TextId VolumeNoBuiltSurface{43583, "Switch one on in Surfaces"};
inline constexpr TextId VolumeNoOverlap{43545, "the surfaces, or the surface and the area, do not overlap."};
inline constexpr TextId VolumeBoundaryFlat{43546, "the area has no extent."};
} // namespace Text
