/*
 * Names the English texts of the vertical offset tool and the baseline tool, each paired with a
 * catalogue number. The markers %1 to %4 are filled when a text is shown, so a reworded text has
 * to keep its markers and what each one stands for.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// The vertical offset point tool
inline constexpr TextId InvertClose{22521, "Close"};
inline constexpr TextId InvertStore{22523, "Store"};
inline constexpr TextId InvertSelect{22525, "Select point"};
inline constexpr TextId InvertPickPrompt{22526, "Choose the point to measure down from."};
inline constexpr TextId InvertDepth{22527, "Depth"};
// ND and ED are fixed zeros in this comma-separated line; just %1, %2 and %3 vary.
inline constexpr TextId InvertNote{22528, "OS,OP%1,FP%2,ND0.000,ED0.000,LD%3"};
inline constexpr TextId InvertTitle{63901, "Vertical Offset"};
inline constexpr TextId InvertNoElevation{
    63902, "Point %1 has no elevation, so there is no point below it. Choose a point with an elevation."};

// The baseline tool
inline constexpr TextId BaselineStore{15021, "Store Point"};
inline constexpr TextId BaselineClose{15022, "Close Baseline Tool"};
inline constexpr TextId BaselineDescription{15019, "BASELINE"};
inline constexpr TextId BaselineNote{15020, "Baseline %1-%2: station %3, offset %4"};
inline constexpr TextId BaselineStart{22529, "Start"};
inline constexpr TextId BaselineEnd{22535, "End"};
inline constexpr TextId BaselineStation{22536, "Station"};
inline constexpr TextId BaselineOffset{22537, "Offset"};
inline constexpr TextId BaselineLeft{22538, "Left"};
inline constexpr TextId BaselineRight{22539, "Right"};
} // namespace Text
