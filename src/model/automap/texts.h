/*
 * Wording for the automap file's messages and for the entries that mean "no code".
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId AutomapFileTitle{27445, "Automap File"};
inline constexpr TextId AutomapNotSaved{27446, "The feature codes could not be saved."};
inline constexpr TextId AutomapNotCsv{44010, "\"%1\" is not an automap file: its name must end in .csv."};
inline constexpr TextId AutomapNotLoaded{
    44011, "The project's automap file could not be read, so it is left as it is. Open the project again."};
// Also the description of the default feature. AutomapCollectionTY::isNoCodeText recognises this
// text and the next by exact comparison.
inline constexpr TextId DefaultFeatureName{22087, "No Code"};
inline constexpr TextId NoCodePlaceholder{22088, "<No Code>"};
} // namespace Text
