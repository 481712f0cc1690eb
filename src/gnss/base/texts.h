#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// The stages of a receiver's correction link, radio and modem on the task's wait box.
inline constexpr TextId LinkStagePoweringRadio{48430, "Powering radio"};
inline constexpr TextId LinkStageReadingRadio{48431, "Reading the radio settings"};
inline constexpr TextId LinkStageProgrammingRadio{48432, "Programming the radio"};
inline constexpr TextId LinkStageModem{48433, "Setting up the receiver's modem"};
inline constexpr TextId LinkStagePoweringGsm{48434, "Powering GSM"};
inline constexpr TextId LinkStageWaitingSignal{48435, "Waiting for signal"};
inline constexpr TextId LinkStageTestingInternet{48436, "Testing internet connection"};
inline constexpr TextId LinkStageInitializingNtripServer{47275, "Initializing NTRIPServer"};
inline constexpr TextId LinkStageStartingLink{48437, "Starting the correction link"};
// What the wait box of a receiver's task says before its first stage.
inline constexpr TextId TaskStoppingLink{48450, "Stopping the correction link..."};
inline constexpr TextId TaskReadingSourceTable{48451, "Reading the caster's list of mount points..."};
inline constexpr TextId TaskConnectingMountpoint{48452, "Connecting to the mount point..."};
inline constexpr TextId TaskFormattingMemory{48453, "Formatting the receiver's memory..."};
inline constexpr TextId TaskSendingLBand{48454, "Sending the L-band settings to the receiver..."};
inline constexpr TextId TaskReadingLBand{48455, "Reading the L-band settings of the receiver..."};
// Radios behind a receiver's port.
inline constexpr TextId ExternalRadioSilent{49801, "The radio does not answer."};
inline constexpr TextId ExternalRadioUnknownKind{
    49802, "The settings of this radio cannot be read or changed here."};
inline constexpr TextId ExternalRadioBadFrequency{49803, "The radio does not offer the frequency %1 MHz."};
inline constexpr TextId ExternalRadioBadPower{49804, "The radio does not offer this power."};
inline constexpr TextId ExternalRadioRefused{49805, "The radio refused the setting %1."};
} // namespace Text
