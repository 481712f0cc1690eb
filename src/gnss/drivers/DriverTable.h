#pragma once

#include "gnss/base/G2Types.h"

#include <memory>

class G2Base;

/// The make of a model code: its high 16 bits.
[[nodiscard]] constexpr quint32 makeOf(quint32 model)
{
    return model & 0xFFFF0000u;
}

namespace GnssModel {
inline constexpr quint32 NmeaMake = 0x00400000;
/// The generic NMEA receiver, the default and the demo's.
inline constexpr quint32 NmeaBasic = 0x00400001;
inline constexpr quint32 HemisphereMake = 0x00040000;
/// The make's first-generation board.
inline constexpr quint32 Hemisphere = 0x00040001;
inline constexpr quint32 ChcMake = 0x80080000;
/// The make's controller with a GSOF or a binary-log board behind it.
inline constexpr quint32 Chc = 0x80080001;
inline constexpr quint32 ZarnMake = 0x00020000;
} // namespace GnssModel

/// A new driver for the settings' model, or null when its make has no driver here.
[[nodiscard]] std::unique_ptr<G2Base> CreateDriver(const G2ReceiverSettings& settings);
[[nodiscard]] bool hasDriver(quint32 model);
