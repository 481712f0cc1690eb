#pragma once

#include "platform/base/TextCatalogue.h"

namespace Text {
inline constexpr TextId ReconnectTitle{15892, "Reconnect"};
inline constexpr TextId ReconnectCarryOn{15893, "Continue Without Connecting"};
inline constexpr TextId ReconnectChooseOther{15894, "Select Instrument"};
inline constexpr TextId ReconnectAutomatically{55020, "Reconnect without asking"};
inline constexpr TextId ReconnectCheckingLink{15811, "Checking the link to the instrument..."};

inline constexpr TextId SelectInstrument{28680, "Select Instrument"};
inline constexpr TextId InstrumentConnect{28682, "Connect"};
inline constexpr TextId InstrumentDisconnect{28683, "Disconnect"};
inline constexpr TextId ProfileNameMissing{28684, "Type a name for the new profile."};
inline constexpr TextId OnlyProfileKept{28685, "The only profile cannot be deleted."};
inline constexpr TextId DeleteProfileQuestion{28686, "Delete the profile \"%1\"?"};
inline constexpr TextId NewProfileTitle{28687, "New Profile"};
inline constexpr TextId NewProfileQuestion{28688, "Name of the new profile:"};
inline constexpr TextId NewProfileDefaultName{28689, "My Instrument"};
inline constexpr TextId ProfileNameTaken{15337, "A profile of that name exists already. Type another name."};
inline constexpr TextId InstrumentKindTitle{28690, "Instrument"};
inline constexpr TextId KindTotalStation{28691, "Total station"};
inline constexpr TextId KindGnssReference{28692, "GNSS reference"};
inline constexpr TextId KindGnssRover{28693, "GNSS rover"};
inline constexpr TextId KindDisto{28694, "Handheld laser"};
inline constexpr TextId KindDemo{28695, "Demo"};
inline constexpr TextId KindNone{28696, "None"};
inline constexpr TextId ProfileLabel{28697, "Profile"};
inline constexpr TextId ProfileNew{28698, "New"};
inline constexpr TextId ProfileDelete{28699, "Delete"};
inline constexpr TextId ProfileConfigure{28700, "Configure"};
inline constexpr TextId NoGnssProfiles{28701, "GNSS profiles are not available in this program."};

inline constexpr TextId InstrumentMenuConnect{21842, "Connect"};
inline constexpr TextId InstrumentMenuDisconnect{21843, "Disconnect"};
inline constexpr TextId InstrumentMenuSettings{21845, "Instrument Settings"};
inline constexpr TextId InstrumentMenuLevel{21846, "Level"};
inline constexpr TextId InstrumentMenuJoystick{21847, "Joystick"};
inline constexpr TextId InstrumentMenuClose{21848, "Close Menu"};
inline constexpr TextId InstrumentMenuTracking{21849, "Tracking"};
inline constexpr TextId InstrumentMenuSearch{21854, "Search"};
inline constexpr TextId InstrumentMenuReconnect{21855, "Reconnect"};
inline constexpr TextId InstrumentMenuTarget{15030, " - Change Target"};
} // namespace Text
