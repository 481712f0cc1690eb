/*
 * Pairs each message of the DXF reading with a number and its English wording. The numbers follow
 * no order, but none occurs twice here, and a new entry has to keep it so. Markers such as %1
 * stand where a value is filled in, so a changed wording must keep them.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// %1 is the drawing and %2 the line at which reading stopped.
inline constexpr TextId DxfNotReadable{15238, "\"%1\" is not a readable DXF drawing: line %2 is not what the "
                                              "format holds there. The other layers are unchanged."};
inline constexpr TextId DxfCannotOpen{15239, "Cannot open the drawing \"%1\": %2."};
inline constexpr TextId DxfNoFile{16171, "No drawing was chosen."};
inline constexpr TextId DxfFileMissing{16174, "The drawing \"%1\" does not exist."};
inline constexpr TextId DxfEndsEarly{16172, "The drawing \"%1\" ends before its last section is complete."};
inline constexpr TextId DxfCancelled{16173, "Reading \"%1\" was cancelled. The other layers are unchanged."};
inline constexpr TextId DxfSkippedHeader{16297, "These objects of the drawing are not shown:"};
// One line of the list under DxfSkippedHeader: "HATCH" and 12 give "HATCH: 12".
inline constexpr TextId DxfSkippedLine{16298, "%1: %2"};
// %1 takes a unit name from the entries below, which are lower-case plurals because they land in
// mid-sentence.
inline constexpr TextId DxfOtherUnits{43136,
                                      "The drawing gives its lengths in %1. It is drawn as it stands, one "
                                      "drawing unit to one unit of the project, so it does not lie "
                                      "where its units would put it: scale it in the CAD program."};
inline constexpr TextId DxfUnitInches{43137, "inches"};
inline constexpr TextId DxfUnitFeet{43138, "feet"};
inline constexpr TextId DxfUnitMiles{43139, "miles"};
inline constexpr TextId DxfUnitMillimetres{43148, "millimetres"};
inline constexpr TextId DxfUnitCentimetres{43149, "centimetres"};
inline constexpr TextId DxfUnitMetres{43143, "metres"};
inline constexpr TextId DxfUnitKilometres{43144, "kilometres"};
inline constexpr TextId DxfUnitYards{43145, "yards"};
inline constexpr TextId DxfUnitUsFeet{43146, "US survey feet"};
// Serves a unit that has no name above: code 14 reads "the units of code 14".
inline constexpr TextId DxfUnitCode{43147, "the units of code %1"};
inline constexpr TextId DxfReading{28193, "Reading Drawing"};
// Worded as a noun phrase, so a count can follow it after a colon.
inline constexpr TextId DxfMissingBlock{43130, "Inserts of the block %1, which the drawing does not define"};
inline constexpr TextId DxfBlockCycle{43131, "Inserts of blocks in each other (%1)"};
inline constexpr TextId DxfBinary{43132, "\"%1\" is a binary DXF drawing, and binary drawings are not read. "
                                         "Save it as an ASCII DXF drawing in the CAD program."};
inline constexpr TextId DxfPolygonMesh{43133, "POLYLINE polygon meshes"};
inline constexpr TextId DxfTooManyCopies{43134, "Inserts of more than %1 copies"};
// %1 is the kind of object, as in "LINE in paper space".
inline constexpr TextId DxfPaperSpace{43135, "%1 in paper space"};
inline constexpr TextId DxfPointName{27820, "DXF Point"};
inline constexpr TextId DxfLayerInfo{27826, "Drawing layer"};
inline constexpr TextId DxfLayerInfoName{27827, ": "};
} // namespace Text
