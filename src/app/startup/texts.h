/*
 * Names the titles of the language chooser and its file browser.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId LanguageTitle{16356, "Select Language"};
inline constexpr TextId LanguageFileTitle{28194, "Language File"};
} // namespace Text
