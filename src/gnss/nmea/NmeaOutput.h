#pragma once

#include <QString>

#include <array>
#include <chrono>
#include <optional>

/// The NMEA 0183 sentences a receiver sends out of one of its ports for another device.
struct NmeaOutput {
    /// The sentences, in the order of the receiver's sentence bits (ZDA 1, GGA 2, ... GST 256).
    enum Sentence { ZDA, GGA, GSA, GSV, VTG, GLL, GNS, RMC, GST, kSentences };
    static constexpr std::array<const char*, kSentences> kNames{"ZDA", "GGA", "GSA", "GSV", "VTG",
                                                                "GLL", "GNS", "RMC", "GST"};

    int version = 0;                     ///< 1 "4.0", 2 "4.1"; 0 not told
    int port = 1;                        ///< a port bit
    int baud = 0;                        ///< a baud-rate bit; 0 not told
    std::array<int, kSentences> rates{}; ///< output rate bits; 0 off

    bool operator==(const NmeaOutput&) const = default;
};

/// An output rate: its bit and its interval.
struct NmeaRate {
    int bit;
    std::chrono::milliseconds interval;
    const char* text;
};

/// Every output rate, in the order a list offers them (shortest interval first).
inline constexpr std::array<NmeaRate, 27> kNmeaRates{{
    {1, std::chrono::milliseconds(50), "20 Hz"},    {2, std::chrono::milliseconds(100), "10 Hz"},
    {4, std::chrono::milliseconds(200), "5 Hz"},    {8, std::chrono::milliseconds(500), "2 Hz"},
    {16, std::chrono::seconds(1), "1 sec"},         {32, std::chrono::seconds(2), "2 sec"},
    {2048, std::chrono::seconds(3), "3 sec"},       {4096, std::chrono::seconds(4), "4 sec"},
    {64, std::chrono::seconds(5), "5 sec"},         {8192, std::chrono::seconds(6), "6 sec"},
    {128, std::chrono::seconds(10), "10 sec"},      {16384, std::chrono::seconds(12), "12 sec"},
    {256, std::chrono::seconds(15), "15 sec"},      {32768, std::chrono::seconds(20), "20 sec"},
    {512, std::chrono::seconds(30), "30 sec"},      {1024, std::chrono::minutes(1), "1 min"},
    {65536, std::chrono::minutes(2), "2 min"},      {131072, std::chrono::minutes(3), "3 min"},
    {262144, std::chrono::minutes(4), "4 min"},     {524288, std::chrono::minutes(5), "5 min"},
    {1048576, std::chrono::minutes(6), "6 min"},    {2097152, std::chrono::minutes(10), "10 min"},
    {4194304, std::chrono::minutes(12), "12 min"},  {8388608, std::chrono::minutes(15), "15 min"},
    {16777216, std::chrono::minutes(20), "20 min"}, {33554432, std::chrono::minutes(30), "30 min"},
    {67108864, std::chrono::hours(1), "1 hour"},
}};

/// The rate bit whose interval lies nearest to `interval` (by ratio, so that 0.9 s is 1 sec, not 500 ms).
[[nodiscard]] int nearestNmeaRate(std::chrono::milliseconds interval);
