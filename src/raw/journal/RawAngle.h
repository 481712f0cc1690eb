#pragma once

#include "services/UnitSettings.h"

#include <QString>
#include <QStringView>

#include <optional>

// Angles as journal fields hold them. Every degree unit of a project is written as degrees, minutes and
// seconds run together ("123.45060" is 123°45'06.0"); radians take six decimals and gons five.

/// The text of `degrees` in the journal form of `unit`; `secondsDecimals` only counts for the degree form.
/// Empty for an undefined angle.
[[nodiscard]] QString rawAngleText(double degrees, UnitAngle unit, int secondsDecimals = 1);
/// Decimal degrees of a field written in the journal form of `unit`; none for text that is not a number.
[[nodiscard]] std::optional<double> parseRawAngle(QStringView text, UnitAngle unit);
/// Whether journal angles of `unit` are written in the degree form.
[[nodiscard]] bool isDegreeForm(UnitAngle unit);
