/*
 * Holds the wording of the code library list and of the style dialog opened from it. The dialogs
 * fill the markers with a file name or a code, and CDlgAutomapAttr::Validate picks among the texts
 * that refuse a style.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {

// The list of codes
inline constexpr TextId CodeListTitle{21036, "Code Library: %1"};
// Takes the place of the file name in CodeListTitle, giving "Code Library: None" when there is no
// project or no file name.
inline constexpr TextId CodeListNoFile{45200, "None"};
inline constexpr TextId CodeListEmpty{45201, "No codes"};
inline constexpr TextId CodeListUsedOnly{45202, "Used only"};
inline constexpr TextId CodeListNew{45203, "New"};
inline constexpr TextId CodeColumnCode{21044, "Code"};
inline constexpr TextId CodeColumnDescription{21040, "Description"};
inline constexpr TextId CodeColumnLayer{21042, "Layer"};
inline constexpr TextId FeatureCodeEnterNew{21030, "Enter the new code."};
inline constexpr TextId FeatureCodeRefused{21031,
                                           "A code cannot be empty or contain a comma or a double quote."};
inline constexpr TextId FeatureCodeExists{21032, "That code is already in the library."};
inline constexpr TextId FeatureCodeDeleteQuestion{15023, "Delete %1?"};
inline constexpr TextId FeatureCodeAddTitle{21037, "New Code"};
// Begins with a space because AcceptTypedCode puts the code directly in front, as in "TREE is not
// in the code library." Without it the code and the sentence would run together.
inline constexpr TextId FeatureCodeAddQuestion{21038, " is not in the code library. Add it?"};
inline constexpr TextId CodeListTyped{45204, "Code"};
inline constexpr TextId CodeListEdit{45205, "Edit"};
inline constexpr TextId CodeListDelete{45206, "Delete"};
inline constexpr TextId CodeStyleDescription{45214, "Description"};
inline constexpr TextId CodeStyleLayer{45215, "Line layer"};

// The style of a code
inline constexpr TextId CodeStyleTitle{20940, "Code Style: %1"};
inline constexpr TextId CodeStyleSymbol{20942, "Symbol"};
inline constexpr TextId CodeStyleSymbolColour{20943, "Symbol Colour"};
inline constexpr TextId CodeStyleLineColour{20944, "Line Colour"};
inline constexpr TextId CodeStyleSize{45210, "Symbol size"};
inline constexpr TextId CodeStyleConnect{45211, "Join the points with a line"};
inline constexpr TextId CodeStyleExcluded{45212, "Leave out of the surface"};
inline constexpr TextId CodeStyleRefusedTitle{16234, "Invalid Style"};
// States the limit in figures, while Validate compares with AutomapObjectTY::kLargestMarkerSize;
// the two have to be changed together.
inline constexpr TextId CodeStyleBadSize{16230, "The symbol size must lie between 0 and 9.99."};
inline constexpr TextId CodeStyleBadSymbol{16231, "Choose a symbol from the list."};
inline constexpr TextId CodeStyleBadSymbolColour{16232, "Choose a symbol colour from the list."};
inline constexpr TextId CodeStyleBadLineColour{16233, "Choose a line colour from the list."};
// One text for two fields, since Validate tests both in a single condition.
inline constexpr TextId CodeStyleComma{45213, "The description and the layer cannot contain a comma."};

} // namespace Text
