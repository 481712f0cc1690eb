#pragma once

#include <array>

/// Constellation bits of satellites and masks.
namespace Constellation {
inline constexpr int All = 1; ///< in a query: any constellation
inline constexpr int Unknown = 2;
inline constexpr int Gps = 4;
inline constexpr int Glonass = 8;
inline constexpr int Galileo = 16;
inline constexpr int BeiDou = 32;
inline constexpr int Sbas = 64;
inline constexpr int Qzss = 256;
} // namespace Constellation

/// One satellite in view.
struct G2DataSatellite {
    int prn = 0;
    int elevation = 0;           ///< whole degrees above the horizon
    int azimuth = 0;             ///< whole degrees clockwise from north
    std::array<double, 6> snr{}; ///< dB-Hz by signal; 0 = not tracked
    bool used = false;
    int constellation = Constellation::Unknown;
    bool stale = false; ///< not confirmed since the list was last marked

    [[nodiscard]] bool matches(int otherPrn, int otherConstellation) const
    {
        return prn == otherPrn && constellation == otherConstellation;
    }
};
