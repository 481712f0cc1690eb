/*
 * Gives texts on the receiver's modem and its settings their numbers and English wording. Two of
 * the messages hold placeholders, and the lower-case phrases further down are worded to fill the
 * first of them.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// The modems the receiver's module reports, by their kind.
inline constexpr TextId QuenbyModem1{48760, "GSM/GPRS"};
inline constexpr TextId QuenbyModem2{48761, "EDGE"};
inline constexpr TextId QuenbyModem3{48762, "UMTS/HSPA"};
inline constexpr TextId QuenbyModem4{48763, "CDMA"};
inline constexpr TextId QuenbyModem5{48764, "LTE"};
inline constexpr TextId QuenbyModemUnknown{48765, "Unknown"};
inline constexpr TextId QuenbyTiltOverLimit{48766, "The pole is tilted beyond the limit."};
// %1 stands for the refused field and %2 for the number of bytes it may have, so a changed wording
// must keep both.
inline constexpr TextId QuenbyTextTooLong{48767,
                                          "The %1 is longer than the receiver's module can hold (%2 bytes)."};
inline constexpr TextId QuenbyUnsafeText{48768,
                                         "The %1 holds a character that the receiver's module cannot take."};
// These phrases begin in lower case and without an article because they continue a sentence, as in
// "The access point name is longer than...".
inline constexpr TextId QuenbyFieldApn{48769, "access point name"};
inline constexpr TextId QuenbyFieldLogin{48770, "caster's user name and password"};
inline constexpr TextId QuenbyFieldMountpoint{48771, "mount point"};
inline constexpr TextId QuenbyFieldAddress{48772, "caster's address"};
inline constexpr TextId QuenbyFieldModemLogin{48773, "modem's user name or password"};
inline constexpr TextId QuenbyFieldUserId{48774, "network service's user or station id"};
inline constexpr TextId QuenbyModemNotConnected{48775, "The receiver's modem did not reach the network."};
inline constexpr TextId QuenbyConfiguringGprs{48776, "Configuring GPRS connection"};
} // namespace Text
