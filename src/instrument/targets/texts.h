/*
 * Pairs each message about a target's name with its catalogue number; %1 takes the length limit in
 * one message and the name in another.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId TargetNameTooLong{15870, "A target name can have at most %1 characters."};
inline constexpr TextId TargetNameInUse{28857, "There is already a target named \"%1\"."};
inline constexpr TextId TargetNameEmpty{28865, "Enter a name for the target."};
inline constexpr TextId TargetNameForbidden{28866,
                                            "A target name cannot contain any of  , . * ? \\ / : \" ' < > |"};
} // namespace Text
