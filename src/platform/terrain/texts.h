/*
 * Reasons why a surface file is refused, worded as clauses to follow other text; %1 takes the
 * format number.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId NotASurfaceFile{43500, "it is not a Tessaly surface file"};
inline constexpr TextId SurfaceFileTooNew{43501, "it was written by a newer version of Tessaly (format %1)"};
inline constexpr TextId SurfaceFileDamaged{43502, "it is damaged or incomplete"};
} // namespace Text
