#pragma once

#include <QString>

#include <optional>

/// A prism constant as typed: millimetres, with an optional sign and an optional "mm" at the end, in any
/// letter case. None for any other text, such as "17,5", "17.5 mm" or "17.5m".
[[nodiscard]] std::optional<double> parsePrismConstant(const QString& text);

/// One decimal and the unit: "-34.4mm".
[[nodiscard]] QString formatPrismConstant(double millimetres);
