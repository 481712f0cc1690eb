/*
 * Pairs catalogue numbers with the English wording of the messages on localisation files, fitting
 * and point adjustment; where a text has %1 or %2, its user must supply them in that numbering.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId NotALocalisationFile{42060, "\"%1\" is not a valid localisation file."};
inline constexpr TextId LocalisationSetAside{
    42061, "%1\nThe file was kept as \"%2\". Check the localisation before you measure with GNSS."};
inline constexpr TextId LocalisationPairsRejected{
    42062, "%1 control point(s) of \"%2\" could not be read and were left out."};
inline constexpr TextId LocalisationNotFitted{
    42063, "The localisation could not be calculated and is not in use.\n%1"};
inline constexpr TextId AdjustGnssPointsNote{23034, "GNSS points adjusted to the current transformation"};
} // namespace Text
