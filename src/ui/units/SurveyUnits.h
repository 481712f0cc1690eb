#pragma once

#include "services/UnitSettings.h"

#include <QList>
#include <QString>

/// What is true of the units themselves, whatever a project has chosen. kUndefined converts to kUndefined.
/// None of these takes a `Project` unit: CSurveyUtility resolves that.
namespace SurveyUnits {

/// The "precision" of feet and inches, which are shown to the sixteenth.
inline constexpr int kSixteenths = 16;
inline constexpr int kMostLengthDecimals = 6;

[[nodiscard]] double convert(double value, UnitLength from, UnitLength to);
[[nodiscard]] double convert(double value, UnitAngle from, UnitAngle to);
[[nodiscard]] double convert(double value, UnitArea from, UnitArea to);
[[nodiscard]] double convert(double value, UnitVolume from, UnitVolume to);
[[nodiscard]] double ConvertTemperature(double value, UnitTemperature from, UnitTemperature to);
[[nodiscard]] double ConvertPressure(double value, UnitPressure from, UnitPressure to);

/// The angle in [0, full circle), and in (-half, half].
[[nodiscard]] double NormalizeAngle(double value, UnitAngle unit = UnitAngle::Degrees);
[[nodiscard]] double NormalizeAngleSigned(double value, UnitAngle unit = UnitAngle::Degrees);
/// Halves round up.
[[nodiscard]] double RoundToDecimals(double value, int decimals);

/// The decimal unit of the same size: Metre, Foot or UsFoot for a project's units.
[[nodiscard]] UnitLength GetUnitLenBase(UnitLength unit);
/// DegMinSec for the units written with minutes; any other unit is its own base.
[[nodiscard]] UnitAngle GetUnitAngBase(UnitAngle unit);
[[nodiscard]] bool isFeetInches(UnitLength unit);
[[nodiscard]] UnitArea areaUnitOf(UnitLength unit);
[[nodiscard]] UnitVolume volumeUnitOf(UnitLength unit);
/// "m", "ft", "usft", ...: as typed after a number.
[[nodiscard]] QString symbol(UnitLength unit);

/// The precision that a unit starts with.
[[nodiscard]] int GetPrecLenTest(UnitLength unit);
[[nodiscard]] int GetPrecAngTest(UnitAngle unit);
/// `precision` if the unit offers it, else the one it starts with.
[[nodiscard]] int ClampLengthPrecision(int precision, UnitLength unit);
[[nodiscard]] int MakePrecAngValid(int precision, UnitAngle unit);

struct Precision {
    QString text; ///< the smallest step, such as 0.1"
    int decimals = 0;
};
[[nodiscard]] QList<Precision> GetPrecAngList(UnitAngle unit);

struct SplitAngle {
    bool negative = false;
    double degrees = 0;
    double minutes = 0;
    double seconds = 0;
};
enum class LastField { Degrees, Minutes, Seconds };
/// Rounds the last field to `decimals` (negative: not at all) and carries into those before it.
/// Degrees of 360 or more lose 360.
[[nodiscard]] SplitAngle SplitDegrees(double degrees, int decimals, LastField last = LastField::Seconds);

struct FeetInches {
    bool negative = false;
    qint64 feet = 0;
    int inches = 0;
    int numerator = 0; ///< of the reduced fraction of an inch
    int denominator = kSixteenths;
};
[[nodiscard]] FeetInches SplitFeetInches(double feet);

// Texts of a value that is already in `unit`. They are empty for kUndefined and never show a negative zero.
[[nodiscard]] QString lengthText(double value, UnitLength unit, int decimals);
[[nodiscard]] QString stationText(double value, StationFormat format, int decimals);
[[nodiscard]] QString angleText(double value, UnitAngle unit, int decimals);
/// An azimuth as a quadrant bearing: S45°30'15"E.
[[nodiscard]] QString bearingText(double value, UnitAngle unit, int decimals);
[[nodiscard]] QString areaText(double value, UnitArea unit);
[[nodiscard]] QString volumeText(double value, UnitVolume unit);

} // namespace SurveyUnits
