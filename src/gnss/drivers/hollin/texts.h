#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// Why the receiver did not start recording, by its record status.
inline constexpr TextId LogFileExists{47600,
                                      "A file of that name is already on the receiver. Choose another name."};
inline constexpr TextId LogNotAllowed{47601, "The receiver does not allow data logging."};
inline constexpr TextId LogNoDynamic{47602, "The receiver does not allow dynamic data logging."};
inline constexpr TextId LogError{47603, "The receiver reported an error while logging data."};
inline constexpr TextId LogNeedsUpgrade{47604, "Logging at 10 Hz and 20 Hz needs a receiver upgrade."};
inline constexpr TextId LogDeviceUnavailable{47605, "The receiver could not open its logging device."};
inline constexpr TextId KeyPathUnsafeText{
    47606, "A name, mount point, user or password holds a character that the receiver cannot take "
           "(a comma, semicolon, asterisk, quote, bar or control character)."};
inline constexpr TextId KeyPathLinkNotHere{
    47607, "This correction link cannot be set from here yet. Choose another link in the profile."};
inline constexpr TextId KeyPathBaseRefused{47608, "The receiver refused the base settings."};
inline constexpr TextId KeyPathNoBasePosition{47609, "Start the base with its position first."};
inline constexpr TextId KeyPathNoSignal{47610, "Unable to obtain signal from service provider."};
inline constexpr TextId KeyPathCorrectionPortBusy{
    47611, "The controller port %1 that takes the corrections to the receiver cannot be opened. Check the "
           "internet data port of the profile."};
} // namespace Text
