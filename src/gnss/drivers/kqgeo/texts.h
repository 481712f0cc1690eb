/*
 * Holds the driver's messages as compile-time pairs of a numeric id and an English wording. The
 * ids run from 48900 to 48918 without a gap or a repeat, so a new text takes the next free number.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId KqgeoGsmClosed{48900, "GSM closed"};
inline constexpr TextId KqgeoGsmOpen{48901, "GSM open"};
inline constexpr TextId KqgeoGsmInitializing{48902, "Initializing GSM"};
inline constexpr TextId KqgeoSimMissing{48903, "SIM card not present"};
inline constexpr TextId KqgeoSimUsedUp{48904, "SIM card data is used up"};
inline constexpr TextId KqgeoGprsInitializing{48905, "Initializing GPRS"};
inline constexpr TextId KqgeoInternetConnected{48906, "Connected to internet"};
inline constexpr TextId KqgeoGsmUnknown{48907, "Unknown GSM state"};
inline constexpr TextId KqgeoUnsafeText{
    48908, "The access point, address, mount point, user name or password holds a character that the "
           "receiver cannot take."};
// The wording has two places to fill: %1 stands after "The" in mid-sentence and %2 is a count, as
// in "The user name is longer than the receiver takes (32 characters at most)."
inline constexpr TextId KqgeoTextTooLong{48909,
                                         "The %1 is longer than the receiver takes (%2 characters at most)."};
inline constexpr TextId KqgeoNoBaseOverInternet{
    48910, "This receiver cannot send its corrections over the controller's internet connection."};
inline constexpr TextId KqgeoRefused{48911, "The receiver did not take the correction link's settings."};
inline constexpr TextId KqgeoBaseFormat{48912, "The receiver cannot send its corrections in this format."};
// The field names are lower-case nouns without an article, which lets them stand inside a
// sentence.
inline constexpr TextId KqgeoFieldApn{48913, "access point name"};
inline constexpr TextId KqgeoFieldAddress{48914, "address"};
inline constexpr TextId KqgeoFieldMountpoint{48915, "mount point"};
inline constexpr TextId KqgeoFieldUser{48916, "user name"};
inline constexpr TextId KqgeoFieldPassword{48917, "password"};
inline constexpr TextId KqgeoFieldBaseId{48918, "base id"};
} // namespace Text
