/*
 * Pairs a number with an English wording for the messages that the key-path receivers' driver code
 * shows. That code turns an entry into text with CLoadStr, then hands it to setLastError when a
 * command or a recording fails, or to SetWaitText while a correction link goes through its stages.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// Why the receiver did not start recording, by its record status.
inline constexpr TextId LogFileExists{47600,
                                      "A file of that name is already on the receiver. Choose another name."};
inline constexpr TextId LogNotAllowed{35588, "The receiver does not allow data logging."};
inline constexpr TextId LogNoDynamic{35589, "The receiver does not allow dynamic data logging."};
inline constexpr TextId LogError{35590, "The receiver reported an error while logging data."};
inline constexpr TextId LogNeedsUpgrade{35591, "Logging at 10 Hz and 20 Hz needs a receiver upgrade."};
// Also serves as the reason when a recording does not start and the record status is none of those
// with a text of their own.
inline constexpr TextId LogDeviceUnavailable{35578, "The receiver could not open its logging device."};
// The characters named here mirror the rule that KeyPath::isSafeValue applies, so the two have to
// change together. An empty file name for raw logging is answered with this text too.
inline constexpr TextId KeyPathUnsafeText{
    47606, "A name, mount point, user or password holds a character that the receiver cannot take "
           "(a comma, semicolon, asterisk, quote, bar or control character)."};
inline constexpr TextId KeyPathLinkNotHere{
    47607, "This correction link cannot be set from here yet. Choose another link in the profile."};
inline constexpr TextId KeyPathBaseRefused{47608, "The receiver refused the base settings."};
inline constexpr TextId KeyPathNoBasePosition{47609, "Start the base with its position first."};
inline constexpr TextId KeyPathNoSignal{47610, "Unable to obtain signal from service provider."};
// The %1 is the place of the port and has to be filled in before the text is shown.
inline constexpr TextId KeyPathCorrectionPortBusy{
    47611, "The controller port %1 that takes the corrections to the receiver cannot be opened. Check the "
           "internet data port of the profile."};
// The stages of a correction link on the task's wait box.
inline constexpr TextId KeyPathStageExternalPort{15298, "Switching to the external port"};
inline constexpr TextId KeyPathStageInternalRadio{15156, "Switching to the internal radio"};
inline constexpr TextId KeyPathStageNetworkStatus{15296, "Waiting for the network connection"};
inline constexpr TextId KeyPathStageCaster{15297, "Connecting to the caster"};
inline constexpr TextId KeyPathStageDialling{15601, "Dialling the base"};
} // namespace Text
