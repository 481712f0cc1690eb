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
inline constexpr TextId LinkStageStartingLink{48437, "Starting the correction link"};
} // namespace Text
