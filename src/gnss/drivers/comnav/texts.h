/*
 * Gives four fixed driver messages their catalogue numbers, 47300 to 47303, as inline constants,
 * so that the sources including them share one definition of each text and no two messages here
 * share a number.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId ComNavUnsafeText{
    47300, "The access point, user name, password or address holds a character that the receiver's "
           "commands cannot carry."};
inline constexpr TextId ComNavPowerNotPresent{47301, "Not Present"};
inline constexpr TextId ComNavNoBaseOverInternet{
    47302, "This receiver's base sends its corrections over the controller's internet connection only as a "
           "caster's server."};
inline constexpr TextId ComNavRadioUnreadable{47303, "The receiver's radio did not tell its settings."};
} // namespace Text
