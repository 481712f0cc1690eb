#pragma once

#include "platform/base/Status.h"
#include "services/Service.h"
#include "ui/units/SurveyUnits.h"

#include <array>

class QDateTime;

inline constexpr int kProjectPrecision = -1;

struct LengthFormat {
    UnitLength from = UnitLength::Project;
    UnitLength to = UnitLength::Project;
    int precision = kProjectPrecision;
};

struct AngleFormat {
    UnitAngle from = UnitAngle::Degrees;
    UnitAngle to = UnitAngle::Project;
    int precision = kProjectPrecision; ///< latitudes and longitudes then take five decimals of seconds
};

/// How typed text is read.
struct DistanceInput {
    UnitLength in = UnitLength::Project; ///< of a number without a unit marker
    UnitLength out = UnitLength::Project;
    bool pointPairs = true; ///< 1..2 recalls the distance between two points
    bool arithmetic = true; ///< without it, a "+" is station notation
};

struct AngleInput {
    UnitAngle in = UnitAngle::Project; ///< of a number without a unit marker
    UnitAngle out = UnitAngle::Degrees;
    bool pointPairs = true; ///< 1..2 recalls a direction, 1..2..3 an angle
    bool arithmetic = true;
    bool forceDirection = false; ///< never read a leading quadrant digit, even in a bearing project
};

enum class Axis { North, East, Elevation };

/// The units in force, and every number that the user sees or types in them. UI thread only.
///
/// Lengths are held in the project's length unit and angles in decimal degrees. kUndefined converts to
/// kUndefined and is shown as an empty text.
class CSurveyUtility : public Service<CSurveyUtility> {
public:
    UnitSettings project;  ///< of the open project
    UnitSettings defaults; ///< what a new project starts with

    void ResetUnitDefaults() { project = defaults = {}; }

    [[nodiscard]] double ConvertLength(double value, UnitLength from, UnitLength to) const;
    [[nodiscard]] double ConvertAngle(double value, UnitAngle from, UnitAngle to) const;
    [[nodiscard]] double ConvertArea(double value, UnitArea from, UnitArea to) const;
    [[nodiscard]] double ConvertVolume(double value, UnitVolume from, UnitVolume to) const;
    [[nodiscard]] double toMetres(double length) const;
    [[nodiscard]] double fromMetres(double metres) const;
    /// Turns between a north azimuth and the project's: by 180 degrees when it counts from south.
    [[nodiscard]] double ApplyAngleDirection(double degrees) const;

    /// With its unit: 12.500m, 41.010', 41'0 1/8".
    [[nodiscard]] QString FormatLength(double value, LengthFormat format = {}) const;
    /// A length held in metres, in the project's unit.
    [[nodiscard]] QString formatMetres(double metres, int precision = kProjectPrecision) const;
    /// 1+234.500, by the project's station format.
    [[nodiscard]] QString formatStation(double value, LengthFormat format = {}) const;
    [[nodiscard]] QString FormatAngle(double value, AngleFormat format = {}) const;
    /// Brought into the circle, and as a quadrant bearing where the project uses those. This does not
    /// ApplyAngleDirection.
    [[nodiscard]] QString formatDirection(double value, AngleFormat format = {}) const;
    /// An azimuth from north, shown as the project shows directions: from south where it counts so.
    [[nodiscard]] QString formatAzimuth(double azimuth, AngleFormat format = {}) const
    {
        return formatDirection(ApplyAngleDirection(azimuth), format);
    }
    [[nodiscard]] QString FormatArea(double value, UnitArea from = UnitArea::Project,
                                     UnitArea to = UnitArea::Project) const;
    [[nodiscard]] QString FormatVolume(double value, UnitVolume from = UnitVolume::Project,
                                       UnitVolume to = UnitVolume::Project) const;
    /// 2024-03-07; empty for an invalid date or one before GPS time began.
    [[nodiscard]] static QString FormatDate(const QDateTime& date);

    /// The axes in the order that the user chose.
    [[nodiscard]] std::array<Axis, 3> axes() const;
    enum class Label { Long, Short };
    /// The name of the coordinate at `position` (0 to 2) of that order: "Northing" or "N".
    [[nodiscard]] QString GetCoordLabel(int position, Label style = Label::Long) const;
    /// The coordinate at `position` of that order.
    [[nodiscard]] double coordAt(int position, double north, double east, double elevation) const;
    /// The text of that coordinate of anything with `north`, `east` and `elev`.
    [[nodiscard]] QString GetCoordValue(int position, const auto& point, LengthFormat format = {}) const
    {
        return FormatLength(coordAt(position, point.north, point.east, point.elev), format);
    }

    /// The plain number that the text begins with; 0 when there is none.
    [[nodiscard]] static double ParseNumber(QStringView text);
    /// Typed input with units, point recall and one operation, or the message that says why it is refused.
    /// RecallDistance and RecallDirection (ui/input/Recall.h) also show that message.
    Result<double> ParseDistance(const QString& text, DistanceInput input = {}) const;
    Result<double> ParseDirection(const QString& text, AngleInput input = {}) const;
    /// An angle, turn or circle reading: never a quadrant bearing, whatever the project shows directions as.
    Result<double> ParseAngle(const QString& text, AngleInput input = {}) const;

private:
    UnitLength resolved(UnitLength unit) const { return unit == UnitLength::Project ? project.length : unit; }
    UnitAngle resolved(UnitAngle unit) const { return unit == UnitAngle::Project ? project.angle : unit; }
    UnitArea resolved(UnitArea unit) const;
    UnitVolume resolved(UnitVolume unit) const;
    int decimalsOf(const LengthFormat& format) const;
    int decimalsOf(const AngleFormat& format) const;
};

/// The program's one CSurveyUtility.
[[nodiscard]] inline CSurveyUtility& GetUtility()
{
    return CSurveyUtility::instance();
}
