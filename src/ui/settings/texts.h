/*
 * Wording for a settings file that could not be parsed; %1 and %2 are filled in later.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId MalformedXml{41920, "it is not well-formed XML (line %1)"};
inline constexpr TextId SettingsSetAside{
    41921, "%1\nThe file was kept as \"%2\", and the default targets and instrument profiles are used."};
} // namespace Text
