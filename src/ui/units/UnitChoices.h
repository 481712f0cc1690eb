#pragma once

#include "services/UnitSettings.h"
#include "ui/form/FieldBindings.h"

/// The lists from which a project's units are chosen, as the settings and the units page offer them.
/// A unit comes as a family (metres, international or US feet; degrees, gon, radians) and, in a family with
/// more than one form, as one of its forms.
namespace UnitChoices {

[[nodiscard]] FormChoices<UnitLength> lengthFamilies();
/// Empty for a family of one form (metres).
[[nodiscard]] FormChoices<UnitLength> lengthForms(UnitLength family);
/// "0" to "6" decimals, or only "1/16" for feet and inches.
[[nodiscard]] FormChoices<int> lengthPrecisions(UnitLength unit);
[[nodiscard]] FormChoices<UnitAngle> angleFamilies();
/// The entry of angleFamilies() under which `unit` is listed: every form of degrees under degrees.
[[nodiscard]] UnitAngle angleFamily(UnitAngle unit);
/// Empty for gon and radians.
[[nodiscard]] FormChoices<UnitAngle> angleForms(UnitAngle family);
[[nodiscard]] FormChoices<int> anglePrecisions(UnitAngle unit);
[[nodiscard]] FormChoices<DirectionFormat> directions();

/// Makes the precisions fit the units: a precision that the unit lacks becomes the unit's own.
void fitPrecisions(UnitSettings& units);

} // namespace UnitChoices
