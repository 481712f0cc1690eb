#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId ZarnModemText{48470,
                                      "The access point, user, password, caster or mount point holds a "
                                      "character that the receiver cannot take, or is too long for it."};
inline constexpr TextId ZarnModemNoSignal{48471, "The receiver's modem found no signal."};
inline constexpr TextId ZarnRadioUnknown{48472, "The receiver reported a radio that cannot be set up here."};
inline constexpr TextId ZarnTwoBatteries{48473, "This receiver holds two batteries: the receiver information "
                                                "shows the voltage of each."};
} // namespace Text
