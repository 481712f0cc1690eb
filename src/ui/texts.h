#pragma once

#include "platform/base/TextCatalogue.h"

/// Wording that screens all over the program share.
namespace Text {
inline constexpr TextId Ok{2629, "OK"};
inline constexpr TextId Cancel{26291, "Cancel"};
inline constexpr TextId Close{26296, "Close"};
inline constexpr TextId Accept{26297, "Accept"};
inline constexpr TextId Yes{24061, "Yes"};
inline constexpr TextId No{24062, "No"};
inline constexpr TextId Continue{24064, "Continue"};
inline constexpr TextId Back{20490, "Back"};
inline constexpr TextId Store{24601, "Store"};
inline constexpr TextId CancelEdit{24735, "Cancel"};
inline constexpr TextId CancelChoice{27610, "Cancel"};
inline constexpr TextId PleaseWait{27613, "Please wait..."};
inline constexpr TextId Help{41000, "Help"};
inline constexpr TextId Add{41001, "Add"};
inline constexpr TextId Edit{41002, "Edit"};
inline constexpr TextId Delete{41003, "Delete"};
/// Goes on although something was found wrong, or with the next step.
inline constexpr TextId Proceed{15269, "Continue"};
inline constexpr TextId Channel{25569, "Channel"};
} // namespace Text
