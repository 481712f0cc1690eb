/*
 * Names the texts of the pattern editor and the pattern strip with their catalogue numbers; some,
 * such as PatternEditorTitle, serve both. Values go into the markers lowest number first, so
 * swapping two markers swaps what they show.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// Point patterns
inline constexpr TextId PatternEditorTitle{15043, "Point Pattern"};
inline constexpr TextId PatternOpen{15044, "Open"};
inline constexpr TextId PatternSaveAs{15045, "Save As"};
inline constexpr TextId PatternUnsaved{15046,
                                       "The pattern has changes that are not saved. Close it all the same?"};
inline constexpr TextId PatternPickBase{15047, "Tap or type the base point of the pattern."};
inline constexpr TextId PatternPointCode{15048, "PATTERN"};
inline constexpr TextId PatternBasePoint{15049, "Base point"};
inline constexpr TextId PatternRotation{47950, "Rotation"};
inline constexpr TextId PatternCreate{47952, "Create points"};
inline constexpr TextId PatternOpenFile{47953, "Open"};
inline constexpr TextId PatternEdit{47954, "Edit"};
inline constexpr TextId PatternClose{47955, "Close"};
inline constexpr TextId PatternDeleteRow{47956, "Delete row"};
// %1 is the number of points stored, %2 and %3 the first and last names, which are equal for a
// single point.
inline constexpr TextId PatternCreated{47957, "%1 points were created, %2 to %3."};
// %1 names the first point that failed, %2 counts those stored and %3 the pattern's offsets.
inline constexpr TextId PatternStoreFailed{47958,
                                           "Point %1 could not be stored, so %2 of %3 points were created."};
inline constexpr TextId PatternSaveFailed{47959, "The pattern cannot be saved to %1: %2"};
inline constexpr TextId PatternSaveTitle{20945, "Save Pattern"};
inline constexpr TextId PatternOpenTitle{20946, "Open Pattern"};
} // namespace Text
