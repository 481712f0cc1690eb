/*
 * Gives each message of one receiver driver a fixed number and its English wording as a
 * compile-time constant, so that code refers to a message by its constant and not by its text.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId LogNameRefused{
    47620, "The receiver cannot take that name: leave out commas, semicolons, asterisks, quotes and bars."};
// The colon is refused in the caster user alone; the other characters listed are refused in all
// four fields.
inline constexpr TextId LedmoreUnsafeText{
    47621, "A mount point, address, user or password holds a character that the receiver cannot take "
           "(a comma, semicolon, asterisk, quote, bar or control character; a colon in the caster user)."};
inline constexpr TextId LedmoreNoSignal{47622, "Unable to obtain signal from service provider."};
inline constexpr TextId LedmoreNoSim{47623, "The GSM is missing a SIM card."};
inline constexpr TextId LedmorePartialTable{
    47624, "Failed to retrieve complete source table due to firmware issue, displaying partial table."};
inline constexpr TextId LedmoreBadFrequencies{15822,
                                              "The radio reported a channel frequency that cannot be read."};
// "%1" is a placeholder for the limit: with 5 the text reads "more than 5°".
inline constexpr TextId LedmoreTiltOverLimit{47626, "The pole leans more than %1°."};
inline constexpr TextId LedmoreCorrectionPortBusy{
    47627, "The controller port %1 that takes the corrections to the receiver cannot be opened. Check the "
           "internet data port of the profile."};
} // namespace Text
