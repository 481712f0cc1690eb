/*
 * Pairs each button caption and menu line of the view controls and the topography strips with a
 * number and an English text, so that the strips refer to a name and do not repeat the wording.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {

// The view controls
inline constexpr TextId ViewMoreButtons{26269, "More"};
// The numbers do not follow the order of the lines, and none occurs twice here; search the list
// before giving a new text a number.
inline constexpr TextId ViewAllPoints{26252, "Extents"};
inline constexpr TextId ViewZoomTool{26253, "Zoom"};
inline constexpr TextId ViewZoomWindowTool{26254, "Window"};
inline constexpr TextId ViewPanTool{26255, "Pan"};
inline constexpr TextId ViewPrevious{26270, "Previous"};
inline constexpr TextId ViewDimDrawing{26256, "Dim"};
inline constexpr TextId View3DControls{26258, "3D"};
inline constexpr TextId ViewDisplayOptions{26271, "Display"};
inline constexpr TextId ViewHelpMenu{26272, "Help"};
inline constexpr TextId ViewObservations{26283, "Read-out"};
// This and the next two are the lines of the help menu, in the order in which helpTopics() adds
// them.
inline constexpr TextId ViewHelpOnControls{26275, "View controls"};
inline constexpr TextId ViewHelpOnInstrument{26276, "Instrument strip"};
inline constexpr TextId ViewHelpOnTool{26277, "Current tool"};
inline constexpr TextId ViewHelpCancel{26278, "Cancel"};

// The topography strips
inline constexpr TextId TopoMenuButton{24404, "Menu"};
inline constexpr TextId TopoStraightLine{24395, "Line"};
inline constexpr TextId TopoSpline{24396, "Spline"};
inline constexpr TextId TopoArc{24397, "Arc"};
inline constexpr TextId TopoFigureButton{24398, "Figure"};
inline constexpr TextId TopoCodeButton{24399, "Code"};
inline constexpr TextId TopoUserButton{24400, "User button"};
inline constexpr TextId TopoMiniStrip{24402, "Mini strip"};
inline constexpr TextId TopoNoLine{24394, "<No line>"};
inline constexpr TextId TopoNewLine{24405, "<New line>"};
inline constexpr TextId TopoNextId{55000, "Next ID"};
inline constexpr TextId MiniFullStrip{24390, "Full"};
inline constexpr TextId MiniViewControls{24391, "View"};
inline constexpr TextId MiniInstrument{24392, "Instrument"};
// The leading space is part of the text: it is appended directly to the product name, and without
// it the two words would run together.
inline constexpr TextId MiniMenuSuffix{24393, " Menu"};

} // namespace Text
