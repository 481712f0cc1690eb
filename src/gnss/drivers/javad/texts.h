/*
 * Pairs a number with its English text for each message that the Javad driver shows, as inline
 * constants that many sources can include without a second definition.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId JavadUnsafeText{
    47640, "A name, address, user, password or PIN holds a character that the receiver cannot take "
           "(a comma, semicolon, asterisk, quote, brace, percent sign or control character)."};
inline constexpr TextId JavadRadioNotHere{
    47641, "This radio cannot be read or programmed through the receiver. Use the radio's own tools."};
inline constexpr TextId JavadFileNameRefused{
    47642, "The receiver cannot take that file name: leave out slashes, commas, quotes, braces and percent "
           "signs."};
// The %1 marks the place where the port is filled in, so a new wording has to keep it.
inline constexpr TextId JavadCorrectionPortBusy{
    47643, "The controller port %1 that takes the corrections to the receiver cannot be opened. Check the "
           "internet data port of the profile."};
inline constexpr TextId JavadModemFailed{47644, "Modem initialization failed."};
// The stages of the receiver's GSM modem on the task's wait box.
inline constexpr TextId JavadStageDetectingModem{47645, "Detecting the modem"};
// The parser shows this while the modem reports a state that contains "registration".
inline constexpr TextId JavadStageRegistering{47646, "Registering with the network"};
inline constexpr TextId JavadStageConnecting{47647, "Connecting to the server"};
} // namespace Text
