/*
 * Names the icons that the language chooser shows beside its entries.
 */
#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId Language{"translate"};
inline constexpr IconId LanguageFile{"folder2-open"};
} // namespace Icon
