/*
 * Holds the captions and messages of the cut sheet dialog and the CSV viewer, each a catalogue
 * number paired with its English text; being inline constexpr, they can be included in many source
 * files without clashing.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {

// Cut sheets
inline constexpr TextId CutSheetTitle{20932, "Cut Sheets"};
inline constexpr TextId CutSheetCreate{20933, "Create"};
inline constexpr TextId CutSheetView{20934, "View"};
inline constexpr TextId CutSheetNotWritten{20937, "The cut sheet could not be written."};
inline constexpr TextId CutSheetOpenTitle{20938, "View Cut Sheet"};
inline constexpr TextId CutSheetSaveTitle{20941, "Save Cut Sheet"};
// From here to the reference line entry, each text describes one kind of cut sheet by what it
// reports.
inline constexpr TextId CutSheetPoints{46740, "Staked points: design and staked point, cut or fill, deltas"};
inline constexpr TextId CutSheetDeltas{46741, "Staked points with their northing and easting deltas"};
inline constexpr TextId CutSheetStationOffset{46742, "Station and offset of staked points"};
inline constexpr TextId CutSheetAlignment{46743, "Alignment stations, offsets and cut or fill"};
inline constexpr TextId CutSheetSlopes{46744, "Slope stakes: hinge, catch point and slopes"};
inline constexpr TextId CutSheetPerDay{46745, "Staked points, day by day"};
inline constexpr TextId CutSheetSurface{46746, "Surface staking: cut or fill to the surface"};
inline constexpr TextId CutSheetReferenceLine{46747, "Reference line staking"};

// The CSV viewer
inline constexpr TextId CsvViewerTitle{20829, "View %1"};
inline constexpr TextId CsvViewerNotOpenedTitle{20826, "View File"};
// The %1 is a place for a value filled in at run time, so a reworded text must keep it.
inline constexpr TextId CsvViewerNotOpened{20827, "This file could not be read: '%1'"};

} // namespace Text
