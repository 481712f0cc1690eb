/*
 * Builds the choice lists for units, precisions and direction formats, and repairs stored
 * precisions after a unit has changed. Families and forms are matched through the base units of
 * SurveyUnits, so a caller may pass any form where a family is asked for. The precision lists and
 * fitPrecisions() draw on the same SurveyUnits limits, which keeps a fitted value among the
 * entries offered for its unit.
 */
#include "ui/units/UnitChoices.h"

#include "platform/base/Strings.h"
#include "ui/units/SurveyUnits.h"
#include "ui/units/texts.h"

FormChoices<UnitLength> UnitChoices::lengthFamilies()
{
    return {{Text::UnitMetres, UnitLength::Metre},
            {Text::UnitFeet, UnitLength::Foot},
            {Text::UnitUsFeet, UnitLength::UsFoot}};
}

FormChoices<UnitLength> UnitChoices::lengthForms(UnitLength family)
{
    switch (SurveyUnits::GetUnitLenBase(family)) {
    case UnitLength::Foot:
        return {{Text::UnitDecimalFeet, UnitLength::Foot}, {Text::UnitFeetInches, UnitLength::FootInch}};
    case UnitLength::UsFoot:
        return {{Text::UnitDecimalFeet, UnitLength::UsFoot}, {Text::UnitFeetInches, UnitLength::UsFootInch}};
    default: return {};
    }
}

FormChoices<int> UnitChoices::lengthPrecisions(UnitLength unit)
{
    // The single entry carries the same value that fitPrecisions() stores for these units, so the
    // stored setting finds its entry.
    if (SurveyUnits::isFeetInches(unit))
        return {{u"1/16"_s, SurveyUnits::kSixteenths}};
    FormChoices<int> decimals;
    for (int count = 0; count <= SurveyUnits::kMostLengthDecimals; ++count)
        decimals.push_back({QString::number(count), count});
    return decimals;
}

FormChoices<UnitAngle> UnitChoices::angleFamilies()
{
    return {{Text::UnitDegrees, UnitAngle::DegMinSec},
            {Text::UnitGon, UnitAngle::Gon},
            {Text::UnitRadians, UnitAngle::Radian}};
}

UnitAngle UnitChoices::angleFamily(UnitAngle unit)
{
    // Decimal degrees are their own base in SurveyUnits, so without this case they would match no
    // entry of angleFamilies().
    return unit == UnitAngle::Degrees ? UnitAngle::DegMinSec : SurveyUnits::GetUnitAngBase(unit);
}

FormChoices<UnitAngle> UnitChoices::angleForms(UnitAngle family)
{
    // The family is looked up first, so any form of degrees, DegMin for one, gets the full list.
    if (angleFamily(family) != UnitAngle::DegMinSec)
        return {};
    return {{u"DDD°MM'SS.s\""_s, UnitAngle::DegMinSec},
            {u"DDD°MM.m'"_s, UnitAngle::DegMin},
            {u"DDD.d°"_s, UnitAngle::Degrees}};
}

FormChoices<int> UnitChoices::anglePrecisions(UnitAngle unit)
{
    FormChoices<int> precisions;
    for (const SurveyUnits::Precision& precision : SurveyUnits::GetPrecAngList(unit))
        precisions.push_back({precision.text, precision.decimals});
    return precisions;
}

FormChoices<DirectionFormat> UnitChoices::directions()
{
    return {{Text::DirectionNorthAzimuth, DirectionFormat::NorthAzimuth},
            {Text::DirectionSouthAzimuth, DirectionFormat::SouthAzimuth},
            {Text::DirectionBearing, DirectionFormat::Bearing}};
}

// Call it after the units are set, since it reads them. After a change from feet and inches to
// metres the stored 16 exceeds the 6 decimals on offer and becomes the starting precision; the
// change back sets 16 again.
void UnitChoices::fitPrecisions(UnitSettings& units)
{
    units.lengthPrecision = SurveyUnits::isFeetInches(units.length)
                                ? SurveyUnits::kSixteenths
                                : SurveyUnits::ClampLengthPrecision(units.lengthPrecision, units.length);
    units.anglePrecision = SurveyUnits::MakePrecAngValid(units.anglePrecision, units.angle);
}
