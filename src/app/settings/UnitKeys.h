/*
 * Builds the ini entries for length, angle and direction units, and brings stored precisions back
 * to ones that their units offer.
 */
#pragma once

#include "app/settings/IniKey.h"
#include "ui/units/SurveyUnits.h"

// What both settings files need to store units.

[[nodiscard]] inline IniKey lengthUnitKey(const char* name, UnitLength& unit)
{
    using enum UnitLength;
    return {name, unit, {Metre, Foot, FootInch, UsFoot, UsFootInch}};
}

[[nodiscard]] inline IniKey angleUnitKey(const char* name, UnitAngle& unit)
{
    using enum UnitAngle;
    return {name, unit, {Degrees, DegMin, DegMinSec, Radian, Gon, Packed}};
}

[[nodiscard]] inline IniKey directionKey(const char* name, DirectionFormat& format)
{
    using enum DirectionFormat;
    return {name, format, {NorthAzimuth, SouthAzimuth, Bearing}};
}

/// Replaces a precision that its unit does not offer.
inline void validatePrecisions(UnitSettings& units)
{
    // Each precision is judged against the unit held at this moment, so both units must be final
    // first; changing one later calls for another pass.
    units.lengthPrecision = SurveyUnits::ClampLengthPrecision(units.lengthPrecision, units.length);
    units.anglePrecision = SurveyUnits::MakePrecAngValid(units.anglePrecision, units.angle);
}
