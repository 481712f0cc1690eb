#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
// What the receiver's modem reports while it reaches the caster.
inline constexpr TextId ChcModemInitializingGsm{48400, "Initializing GSM"};
inline constexpr TextId ChcModemConnectingCaster{48401, "Connecting to NTRIP caster"};
inline constexpr TextId ChcModemInitializingTcp{48402, "Initializing TCP connection"};
inline constexpr TextId ChcModemConnectedCaster{48403, "Connected to NTRIP caster"};
inline constexpr TextId ChcModemInitializingPpp{48404, "Initializing PPP connection"};
inline constexpr TextId ChcModemInitializingSim{48405, "Initializing SIM card"};
inline constexpr TextId ChcModemWaitingSignal{48406, "Waiting for signal"};
inline constexpr TextId ChcUnsafeCredentials{48407, "The caster's address, mount point, user or password "
                                                    "holds a character that the receiver cannot take."};
inline constexpr TextId ChcCasterAddress{48408, "The receiver's modem needs the caster's numeric address."};
inline constexpr TextId ChcNoBasePosition{48409, "The base has no position yet."};
} // namespace Text
