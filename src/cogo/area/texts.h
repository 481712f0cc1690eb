/*
 * Holds the wording of the area dialog and its picking strip, pairing each text's number with its
 * English form. The code refers to texts by constant; where it needs a string it passes the
 * constant to CLoadStr and fills in placeholders with arg().
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// The area calculation
inline constexpr TextId AreaTitle{20516, "Area"};
inline constexpr TextId AreaPick{20517, "Pick"};
inline constexpr TextId AreaMapView{20518, "Map"};
inline constexpr TextId AreaPage{20522, "Area"};
inline constexpr TextId AreaSubdividePage{20523, "Subdivide"};
inline constexpr TextId AreaCalculate{20524, "Calculate"};
inline constexpr TextId AreaStoreHinge{20525, "Store point"};
inline constexpr TextId AreaStoreFirst{20526, "Store point 1"};
inline constexpr TextId AreaStoreSecond{20527, "Store point 2"};
inline constexpr TextId AreaUnitUsAcres{20528, "US acres"};
inline constexpr TextId AreaUnitUsSquareFeet{20529, "US sq ft"};
inline constexpr TextId AreaUnitHectares{20530, "Hectares"};
inline constexpr TextId AreaUnitSquareMetres{20531, "Square metres"};
inline constexpr TextId AreaUnitAcres{20532, "Acres"};
inline constexpr TextId AreaUnitSquareFeet{20533, "Square feet"};
// Stands in the first area readout while there is no result; the second readout is hidden then.
inline constexpr TextId AreaNotComputed{20534, "Pick the corners, three or more."};
inline constexpr TextId AreaNoPerimeter{20535, "-"};
// The %1 here and in the next text takes the point's name, so a first point named 12 reads "First
// point 12 fixed".
inline constexpr TextId AreaFixFirst{20536, "First point %1 fixed"};
inline constexpr TextId AreaFixLast{20537, "Last point %1 fixed"};
inline constexpr TextId AreaStartLabel{20538, "Start"};
inline constexpr TextId AreaEndLabel{20539, "End"};
// This and the next two label markers on the map: the hinge method marks one point, the bearing
// method two.
inline constexpr TextId AreaHingeLabel{20540, "New"};
inline constexpr TextId AreaFirstLabel{20541, "1"};
inline constexpr TextId AreaSecondLabel{20542, "2"};
// Yes empties the outline before picking starts; the code relies on No keeping it, as the text
// says.
inline constexpr TextId AreaClearOutline{20543, "Start a new outline? No adds to the one picked."};
inline constexpr TextId AreaHingeFailed{20544, "No line through the fixed point leaves that area."};
inline constexpr TextId AreaHingeDone{20545, "The new point is found. Store it to keep it."};
inline constexpr TextId AreaBearingFailed{20546, "No line of that direction leaves that area."};
inline constexpr TextId AreaBearingDone{20547, "The division points are found. Store them to keep them."};
inline constexpr TextId AreaHinge{20548, "Hinge"};
inline constexpr TextId AreaBearing{20549, "Bearing"};
inline constexpr TextId AreaTarget{20550, "Area wanted"};
inline constexpr TextId AreaUnit{20551, "Unit"};
inline constexpr TextId AreaFixedEnd{20552, "Fixed end"};
inline constexpr TextId AreaDirection{20553, "Direction"};
inline constexpr TextId AreaPerimeter{20554, "Perimeter"};
// Labels both area readouts, which differ only in the unit shown.
inline constexpr TextId AreaResult{20555, "Area"};
inline constexpr TextId AreaStripDone{20570, "Done"};
inline constexpr TextId AreaRemove{20572, "Remove"};
inline constexpr TextId AreaLineKind{20573, "Line"};
inline constexpr TextId AreaThreePointKind{20574, "Arc 3 pt"};
inline constexpr TextId AreaCentreKind{20575, "Arc centre"};
inline constexpr TextId AreaReverse{20576, "Reverse"};
inline constexpr TextId AreaPointName{20577, "Point"};
inline constexpr TextId AreaPendingLabel{20578, "Arc"};
// Shown on the mode button while lines are being picked; the next text is shown while points are.
inline constexpr TextId AreaPickPoints{20579, "Points"};
inline constexpr TextId AreaPickLines{20580, "Lines"};
inline constexpr TextId AreaPickPrompt{62000,
                                       "Tap the points or lines that bound the area, or type point names."};
} // namespace Text
