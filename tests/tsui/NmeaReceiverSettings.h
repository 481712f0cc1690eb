#pragma once

#include "gnss/base/G2Types.h"

/// A generic NMEA receiver on that port. Apart, since the GNSS driver table and the total-station model
/// table cannot share a file.
[[nodiscard]] G2ReceiverSettings nmeaReceiverOn(int port);
