#pragma once

/// The kind of instrument the program works with. The numbers are those stored in "Settings.xml".
enum class InstrumentType {
    NotChosen = 1,
    TotalStation = 2,
    TotalStationDemo = 3,
    GnssRover = 4,
    GnssReference = 16,
    GnssRoverDemo = 32,
    None = 64,
    Disto = 256, ///< handheld distance meter
};

/// The kinds that the total-station driver serves: total station, its demo and the distance meter.
[[nodiscard]] constexpr bool IsTotalStation(InstrumentType type)
{
    return type == InstrumentType::TotalStation || type == InstrumentType::TotalStationDemo ||
           type == InstrumentType::Disto;
}

/// A GNSS rover, real or demo.
[[nodiscard]] constexpr bool IsRover(InstrumentType type)
{
    return type == InstrumentType::GnssRover || type == InstrumentType::GnssRoverDemo;
}

/// The kinds that the GNSS manager serves: rover, rover demo and reference.
[[nodiscard]] constexpr bool IsGnss(InstrumentType type)
{
    return IsRover(type) || type == InstrumentType::GnssReference;
}

[[nodiscard]] constexpr bool IsInstrument(InstrumentType type)
{
    return IsTotalStation(type) || IsGnss(type);
}
