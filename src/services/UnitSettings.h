#pragma once

#include <optional>

// The numbers of these units are stored in settings files and journals.

enum class UnitLength {
    Project = 0, ///< as an argument: the open project's unit
    Metre = 1,
    Foot = 2, ///< international
    FootInch = 3,
    UsFoot = 4, ///< US survey
    UsFootInch = 5,
    Millimetre = 23,
    Centimetre = 24,
    Inch = 25,
};

enum class UnitAngle {
    Project = 0, ///< as an argument: the open project's unit
    Degrees = 6,
    DegMin = 7,
    DegMinSec = 8,
    Latitude = 9,   ///< degrees, minutes and seconds after N or S
    Longitude = 10, ///< degrees, minutes and seconds after E or W
    Radian = 11,
    Gon = 12,
    Packed = 22, ///< DDD.MMSS
    ArcSecond = 26,
};

enum class UnitArea {
    Project = 0, ///< as an argument: the square of the open project's length unit
    SquareMetre = 13,
    Hectare = 14,
    SquareFoot = 15,
    Acre = 16,
    UsSquareFoot = 17,
    UsAcre = 18,
};

enum class UnitVolume {
    Project = 0, ///< as an argument: the cube of the open project's length unit
    CubicMetre = 19,
    CubicFoot = 20,
    UsCubicFoot = 21,
};

enum class UnitTemperature { Celsius = 0, Fahrenheit = 1, Kelvin = 2 };
enum class UnitPressure { Millibar = 0, MmHg = 1, InHg = 2 };

enum class DirectionFormat { NorthAzimuth = 0, SouthAzimuth = 1, Bearing = 2 };
enum class StationFormat { Hundreds = 0, Thousands = 1, Plain = 2 };

/// Feet are stationed in hundreds (6+00.00), metres and every other unit in thousands (0+600.000).
[[nodiscard]] constexpr StationFormat stationFormFor(UnitLength unit)
{
    const bool feet = unit == UnitLength::Foot || unit == UnitLength::FootInch ||
                      unit == UnitLength::UsFoot || unit == UnitLength::UsFootInch ||
                      unit == UnitLength::Inch;
    return feet ? StationFormat::Hundreds : StationFormat::Thousands;
}

/// The order and labels in which coordinates are shown and typed.
enum class CoordinateOrder {
    NorthEast = 1, ///< Northing, Easting, Elevation
    EastNorth = 2, ///< Easting, Northing, Elevation
    XEastYNorth = 3,
    YEastXNorth = 4,
    XNorthYEast = 5,
};

/// How values are measured, shown and typed. CSurveyUtility holds one set for the open project and one as
/// the defaults for new projects.
struct UnitSettings {
    UnitLength length = UnitLength::Metre;
    int lengthPrecision = 3; ///< decimals
    UnitAngle angle = UnitAngle::DegMinSec;
    int anglePrecision = 0; ///< decimals of the last field
    DirectionFormat direction = DirectionFormat::NorthAzimuth;
    /// As the user chose it; until then stations take the form of the length unit (stationForm).
    std::optional<StationFormat> station;
    CoordinateOrder coordinateOrder = CoordinateOrder::NorthEast;
    double scaleFactor = 1.0;         ///< grid distance per ground distance
    bool curvatureRefraction = false; ///< whether shots are corrected for them

    /// The form in which stations are shown.
    [[nodiscard]] StationFormat stationForm() const { return station.value_or(stationFormFor(length)); }

    friend bool operator==(const UnitSettings&, const UnitSettings&) = default;
};
