/*
 * Pairs numeric text ids with English wording for the demo profile, tolerance modes, correction
 * format and the failure messages of the receiver link.
 */
#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId DemoGnssRover{16542, "GNSS Rover Demo"};
inline constexpr TextId ToleranceAutonomous{26512, "Autonomous"};
inline constexpr TextId ToleranceRtkFloat{26518, "RTK Float"};
inline constexpr TextId ToleranceRtkFixed{26520, "RTK Fixed"};
inline constexpr TextId ToleranceDgps{26521, "DGPS"};
inline constexpr TextId FormatAutomatic{27169, "Automatic"};
} // namespace Text

namespace Text {
// The %1 is filled with the address, followed by a slash and the mount point if there is one, so
// any rewording must keep it.
inline constexpr TextId LinkNotStarted{15622,
                                       "The correction link to %1 did not start. Check the address, port, "
                                       "user name, password and mount point, then try again."};
inline constexpr TextId NoPositionForCaster{15620,
                                            "The caster wants the rover's position, and the receiver has "
                                            "none yet. Wait for a position, then connect again."};
// Used for links other than the internet when the driver gives no reason; it takes no argument.
inline constexpr TextId LinkNotStartedOnReceiver{
    48280, "The correction link did not start. Check the link's settings "
           "and the receiver's connection, then try again."};
// Chosen when the profile's link is L-band; for other links RadioDlgNotSupported is shown.
inline constexpr TextId LBandBeamNotSupported{
    48281, "The driver of this receiver cannot read or set its L-band beam."};
inline constexpr TextId RadioDlgNotSupported{48241,
                                             "The driver of this receiver cannot read or program its radio."};
} // namespace Text
