/*
 * Pairs numeric ids with English wording for runs over the raw journal: titles, progress lines and
 * messages about points left as they were.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId ReplayTitle{25721, "Raw Journal"};
inline constexpr TextId ReplayGnss{25722, "Converting GNSS points again..."};
inline constexpr TextId ReplayEditor{25723, "Loading the raw journal..."};
inline constexpr TextId ReplayFirstPass{25724, "Reading the raw journal..."};
inline constexpr TextId ReplaySecondPass{25725, "Computing from adjusted points..."};
inline constexpr TextId ReplayProblemsTitle{25726, "Raw Journal"};
// Adjacent literals join into one text, so the space ending the first keeps "notes" and "which"
// apart.
inline constexpr TextId ReplayProblems{
    25727,
    "Some points could not be computed from the raw journal and were left as they were. The journal notes "
    "which GNSS points could not be converted."};
// The %1 must survive any rewording, or the message no longer tells which point was left.
inline constexpr TextId GnssPointNotConverted{25752,
                                              "GNSS point %1 could not be converted; it was left as it was"};
inline constexpr TextId ShotNotReduced{48010,
                                       "Shot to %1 could not be computed; the point was left as it was"};
} // namespace Text
