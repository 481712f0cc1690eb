/*
 * Names symbols for the satellite views and the GNSS functions, in two blocks of one namespace, so
 * each name must be unique across both.
 */
#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId SatelliteList{"list-ul"};
inline constexpr IconId SkyPlot{"bullseye"};
// The filled circle marks a used satellite, the hollow one a satellite merely tracked.
inline constexpr IconId SatelliteUsed{"circle-fill"};
inline constexpr IconId SatelliteTracked{"circle"};
inline constexpr IconId SatelliteSystems{"globe"};
} // namespace Icon

namespace Icon {
inline constexpr IconId GnssPosition{"geo"};
inline constexpr IconId GnssReceiverInfo{"info-circle"};
inline constexpr IconId GnssLink{"broadcast"};
inline constexpr IconId GnssRate{"speedometer2"};
inline constexpr IconId GnssMountpoint{"hdd-network"};
inline constexpr IconId GnssConsole{"terminal"};
inline constexpr IconId GnssRawLogging{"record-circle"};
// The console's send button uses the same symbol.
inline constexpr IconId GnssNmeaOutput{"send"};
inline constexpr IconId GnssGlonassBias{"sliders2"};
inline constexpr IconId GnssSeed{"pin-map"};
} // namespace Icon
