/*
 * Gives each picture in the GNSS profile pages a constant that wraps the name of its drawing, so
 * pages refer to an icon by its role and a drawing can be swapped here alone.
 */
#pragma once

#include "platform/base/IconId.h"

namespace Icon {
inline constexpr IconId Close{"x-lg"};
inline constexpr IconId Connect{"plug"};
inline constexpr IconId Disconnect{"plug-fill"};
inline constexpr IconId BluetoothDevices{"bluetooth"};
inline constexpr IconId GnssReceiver{"cpu"};
inline constexpr IconId ToleranceMode1{"1-circle"};
inline constexpr IconId ToleranceMode2{"2-circle"};
inline constexpr IconId ToleranceMode3{"3-circle"};
inline constexpr IconId ToleranceChoice{"list-check"};
// Filled against the hollow circle of OtherMode, so the chosen entry stands out in a list without
// relying on its text.
inline constexpr IconId ChosenMode{"check-circle-fill"};
inline constexpr IconId OtherMode{"circle"};
inline constexpr IconId ReferenceCriteria{"bullseye"};
inline constexpr IconId Antenna{"broadcast-pin"};
inline constexpr IconId AutoRecord{"record-circle"};
inline constexpr IconId TiltSensor{"compass"};
inline constexpr IconId CorrectionLink{"router"};
inline constexpr IconId StartLink{"play-circle"};
inline constexpr IconId StopLink{"stop-circle"};
inline constexpr IconId Accept{"check-lg"};
inline constexpr IconId NewServer{"plus-lg"};
inline constexpr IconId EditServer{"pencil"};
inline constexpr IconId DeleteServer{"trash3"};
} // namespace Icon
