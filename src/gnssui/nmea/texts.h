#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// The receiver's NMEA output
inline constexpr TextId NmeaOutputTitle{15886, "NMEA Output"};
inline constexpr TextId NmeaOutputUnreadable{15887, "The receiver does not report its NMEA output."};
inline constexpr TextId NmeaOutputSettings{39510, "Settings"};
inline constexpr TextId NmeaOutputVersion{16176, "NMEA version"};
inline constexpr TextId NmeaOutputBaud{15888, "Baud rate"};
inline constexpr TextId NmeaOutputMessages{15889, "Messages"};
inline constexpr TextId NmeaOutputOff{39511, "Off"};
inline constexpr TextId NmeaOutputBaudNotTold{39512, "Not reported"};
inline constexpr TextId NmeaOutputLinkPort{
    16321, "This port carries the receiver's link to the controller. Its NMEA output ends the connection, "
           "and the receiver is disconnected. Go on?"};
inline constexpr TextId NmeaOutputRefused{15890, "The receiver did not take the NMEA output."};
} // namespace Text
