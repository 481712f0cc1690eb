/*
 * Pairs catalogue numbers with English texts for the GLONASS bias form and its two failure
 * messages.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// The GLONASS inter-frequency bias
inline constexpr TextId GlonassBiasTitle{26508, "GLONASS Bias"};
// Shown when a receiver is connected but reading the setting fails; the dialog then closes.
inline constexpr TextId GlonassBiasUnreadable{26509,
                                              "The receiver does not report how it treats the GLONASS bias."};
inline constexpr TextId GlonassBiasRefused{26510, "The receiver did not take the GLONASS bias setting."};
inline constexpr TextId GlonassBiasMode{39520, "Inter-frequency bias"};
// In the form On stands for 1, Auto for 2 and Off for 0.
inline constexpr TextId GlonassBiasOn{39521, "On"};
inline constexpr TextId GlonassBiasAuto{39522, "Auto"};
inline constexpr TextId GlonassBiasOff{39523, "Off"};
inline constexpr TextId GlonassBiasMake{39524, "Reference receiver"};
inline constexpr TextId GlonassBiasUnknown{39525, "Unknown"};
inline constexpr TextId GlonassBiasManual{39526, "Manual"};
inline constexpr TextId GlonassBiasValue{39527, "Bias value"};
} // namespace Text
