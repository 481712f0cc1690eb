#pragma once

#include "gnss/profiles/G2ModelRow.h"

#include <span>

/// A make of receiver as the make list offers it.
struct G2Make {
    const char* name;
    quint32 id; ///< the high 16 bits of its model codes
};

/// Every receiver model the program can be set up for, and the makes in the order the make list shows them.
/// The rows of a make without a driver of its own carry the capabilities of a plain NMEA receiver.
namespace G2ModelTable {

[[nodiscard]] std::span<const G2ModelRow> rows();
[[nodiscard]] std::span<const G2Make> makes();

/// The profile kinds a row serves; with `nmeaForReference` the NMEA rows serve reference profiles too.
[[nodiscard]] quint32 kindsOf(const G2ModelRow& row, bool nmeaForReference);

} // namespace G2ModelTable
