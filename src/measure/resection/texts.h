#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId ResectionTooFew{
    15055, "Too few observations: measure at least two known points with distances, or four by angles."};
inline constexpr TextId ResectionSingular{15056,
                                          "The observations fix no position. Measure a point in another "
                                          "direction."};
inline constexpr TextId ResectionNoConvergence{
    15057, "The adjustment does not settle. Check the points and measure them again."};
inline constexpr TextId ResectionSolved{15058, "Standard errors N %1, E %2"};
inline constexpr TextId ResectionNoStart{
    49401, "No first position: measure a second known point with a distance, or a third point by angles."};
inline constexpr TextId ResectionDangerCircle{
    49402, "The station lies on a circle through the points, or they lie in line. Measure a point off that "
           "circle."};
inline constexpr TextId ResectionListTitle{15059, "Resection Observations"};
inline constexpr TextId ResectionColumnPoint{15060, "Point"};
inline constexpr TextId ResectionColumnReference{15061, "Backsight"};
inline constexpr TextId ResectionColumnHorizontal{15062, "H"};
inline constexpr TextId ResectionColumnVertical{15063, "V"};
inline constexpr TextId ResectionColumnDirection{15064, "dDirection"};
inline constexpr TextId ResectionColumnDistance{15065, "dDistance"};
inline constexpr TextId ResectionColumnHeight{15066, "dHeight"};
inline constexpr TextId ResectionListSolved{15067, "Solved: "};
inline constexpr TextId ResectionListFailed{15068, "Not solved: "};
inline constexpr TextId ResectionPickPrompt{15069, "Tap a known point"};
inline constexpr TextId ResectionPoint{49403, "Known point"};
inline constexpr TextId ResectionInstrumentHeight{49404, "Instrument height"};
inline constexpr TextId ResectionStore{49405, "Store"};
inline constexpr TextId ResectionList{49406, "List"};
inline constexpr TextId ResectionClose{49407, "Close"};
inline constexpr TextId ResectionNotMeasured{49408, "Name a known point and measure it."};

// The journal
inline constexpr TextId ResectionNote{24154, "Resection"};
// One of the first two, followed by one of the second two.
inline constexpr TextId ResectionHorizontalUse{24155, "Observation used horizontally"};
inline constexpr TextId ResectionVerticalOnly{24156, "Observation not used horizontally"};
inline constexpr TextId ResectionVerticalUse{24157, ", used vertically"};
inline constexpr TextId ResectionNoVerticalUse{24158, ", not vertically"};
inline constexpr TextId ResectionErrorsNote{24159, "Resection standard errors N %1, E %2"};
} // namespace Text
