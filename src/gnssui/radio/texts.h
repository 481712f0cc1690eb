/*
 * Defines the captions, prompts and messages of the radio settings as compile-time constants, each
 * pairing a number with its English text. Being inline, they can be included by many source files
 * and still be one object each. Texts with %1 or %2 are patterns whose markers the caller must
 * fill before showing them.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// The correction radio's settings
inline constexpr TextId RadioDlgSettings{48201, "Settings"};
inline constexpr TextId RadioDlgModel{48202, "Model"};
// Names the unit in the label, which RadioDlgFrequency does not, so the two are not
// interchangeable beside a bare number.
inline constexpr TextId RadioDlgFrequencyMHz{48203, "Frequency (MHz)"};
inline constexpr TextId RadioDlgChannel{48204, "Channel"};
inline constexpr TextId RadioDlgChannelSpacing{48205, "Channel Spacing"};
inline constexpr TextId RadioDlgNetworkId{48206, "Network ID"};
inline constexpr TextId RadioDlgProtocol{48207, "Protocol"};
inline constexpr TextId RadioDlgModulation{48208, "Modulation"};
inline constexpr TextId RadioDlgLinkRate{48209, "Link Rate"};
inline constexpr TextId RadioDlgSensitivity{48210, "Sensitivity"};
inline constexpr TextId RadioDlgFec{48211, "FEC"};
inline constexpr TextId RadioDlgDisable{48212, "Disable"};
inline constexpr TextId RadioDlgEnable{48213, "Enable"};
inline constexpr TextId RadioDlgSquelch{48214, "Squelch"};
inline constexpr TextId RadioDlgHigh{48215, "High"};
inline constexpr TextId RadioDlgModerate{48216, "Moderate"};
inline constexpr TextId RadioDlgLow{48217, "Low"};
inline constexpr TextId RadioDlgOff{48218, "Off"};
inline constexpr TextId RadioDlgScrambling{48219, "Scrambling"};
inline constexpr TextId RadioDlgOn{48220, "On"};
inline constexpr TextId RadioDlgCallSignMessage{48221, "Call Sign Message"};
inline constexpr TextId RadioDlgCallSignInterval{48222, "Call Sign Interval"};
// The marker takes the number of minutes: 10 gives "10 min".
inline constexpr TextId RadioDlgMinutes{48223, "%1 min"};
inline constexpr TextId RadioDlgTransmitPower{48224, "Transmit Power"};
inline constexpr TextId RadioDlgAntenna{48225, "Antenna"};
inline constexpr TextId RadioDlgInternal{48226, "Internal"};
inline constexpr TextId RadioDlgExternal{48227, "External"};
inline constexpr TextId RadioDlgChannelFrequencies{48228, "Channel Frequencies"};
// The marker takes the channel number: 3 gives "Channel 3 (MHz)".
inline constexpr TextId RadioDlgChannelNumberMHz{48229, "Channel %1 (MHz)"};
inline constexpr TextId RadioDlgBandwidth{48230, "Bandwidth"};
inline constexpr TextId RadioDlgRepeater{48231, "Repeater"};
inline constexpr TextId RadioDlgFrequency{48232, "Frequency"};
inline constexpr TextId RadioDlgChannelSetup{48233, "Channel Setup"};
inline constexpr TextId RadioDlgAddChannel{48234, "Add Channel"};
inline constexpr TextId RadioDlgEditChannel{48235, "Edit Current Channel"};
inline constexpr TextId RadioDlgDeleteChannel{48236, "Delete Current Channel"};
inline constexpr TextId RadioDlgNewChannelNumber{48237, "Enter new channel number"};
// The limits are part of this text, while RadioDlgFrequencyOutOfRange takes them as arguments; a
// change of range has to be made here by hand.
inline constexpr TextId RadioDlgNewChannelFrequency{48238, "Enter new channel frequency (403 - 473 MHz)"};
inline constexpr TextId RadioDlgDeleteChannelQuestion{48239, "Delete \"%1\"?"};
// Takes the lower limit first and the upper second: 403 and 473 end the message in "(403 - 473
// MHz)".
inline constexpr TextId RadioDlgFrequencyOutOfRange{
    48240, "The entered frequency is outside the valid range (%1 - %2 MHz)."};
// Its number lies outside the run of its neighbours, which goes from 48240 to 48242, so do not
// derive numbers from the position in the list.
inline constexpr TextId RadioDlgCorrectIt{15319, "Do you want to correct it?"};
// The marker stands for the rejected input, in quotes so that stray blanks in it can be seen.
inline constexpr TextId RadioDlgNotAFrequency{48242, "\"%1\" is not a frequency in MHz."};
} // namespace Text
