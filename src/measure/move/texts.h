/*
 * Titles, prompts and questions for moving the instrument to its next station, in the order in
 * which the move shows them, apart from the retry question.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId MoveTitle{26000, "Move Instrument"};
inline constexpr TextId MoveMeasureNext{26001, "Measure the point that the instrument is to be moved to."};
inline constexpr TextId MoveSightNext{26002, "Sight the next station and measure"};
inline constexpr TextId MoveNow{26003, "The next station is stored. Move the instrument to it now."};
inline constexpr TextId MoveReconnect{26004, "Set the instrument up and switch it on, then reconnect."};
// Asked after each failed connection; No ends the move, with the next station still in the
// project.
inline constexpr TextId MoveRetry{26005, "The instrument does not answer. Try to connect again?"};
inline constexpr TextId MoveSetUp{26006,
                                  "Connected. Set up on the new station, looking back at the old one."};
} // namespace Text
