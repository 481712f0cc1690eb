#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

// Numbers as files and instruments hold them: always with a decimal point, whatever the user's locale.

/// Like "%.*f". A value that rounds to zero has no minus sign.
[[nodiscard]] QString formatFixed(double value, int decimals);
/// Room for any formatFixedInto text.
using FixedDigits = std::array<char, 400>; // the largest double has 309 digits, the smallest 324 decimals
/// formatFixed without the string, for callers that place the text themselves. Returns its length.
[[nodiscard]] qsizetype formatFixedInto(FixedDigits& digits, double value, int decimals);
/// Like "%0*.*f": zeros in front, after any sign, up to `width` characters.
[[nodiscard]] QString formatZeroPadded(double value, int width, int decimals = 0);
/// The shortest text without an exponent that reads back as exactly `value`.
[[nodiscard]] QString formatExact(double value);

/// The whole text, blanks around it apart, as a finite number; a leading "+" and an exponent are allowed.
[[nodiscard]] std::optional<double> parseDouble(QStringView text);
[[nodiscard]] std::optional<double> parseDouble(QByteArrayView text);
/// The whole text as a decimal integer that fits an int.
[[nodiscard]] std::optional<int> parseInt(QStringView text);
[[nodiscard]] std::optional<int> parseInt(QByteArrayView text);

/// The number that the text begins with, like atof: "12.5m" gives 12.5, and no number gives 0.
[[nodiscard]] double leadingDouble(QStringView text);
[[nodiscard]] double leadingDouble(QByteArrayView text);
/// The integer that the text begins with, like atoi; 0 when there is none or it does not fit.
[[nodiscard]] int leadingInt(QStringView text);
[[nodiscard]] int leadingInt(QByteArrayView text);
