#pragma once

#include <QByteArray>

#include <optional>

// Decoders for the angle and distance fields that several families share. Angles come out in degrees and
// distances in metres; a malformed field gives no value.

/// Degrees, minutes and seconds given as three numbers; a minus before the degrees counts for all.
[[nodiscard]] std::optional<double> angleFromParts(const QByteArray& degrees, const QByteArray& minutes,
                                                   const QByteArray& seconds);

/// A value after a label whose third letter is the unit: D (ddd.mm.ss or ddd.mm.sss, in tenths),
/// C (degrees), G (gon) or M (mil).
[[nodiscard]] std::optional<double> DecodeAngleText(const QByteArray& label, const QByteArray& value);

/// Seven or eight digits; `unit` is 'd' (dddmmss, an eighth digit being tenths of a second) or 'g' (gon
/// with three whole digits).
[[nodiscard]] std::optional<double> DecodeFixedAngle(QByteArrayView digits, char unit);

/// Digits of which five are whole; `unit` is 'm' or 'f'.
[[nodiscard]] std::optional<double> DecodeFixedDistance(QByteArrayView digits, char unit);

/// A circle reading with its sign: '-' means that it is counted the other way round.
[[nodiscard]] std::optional<double> signedCircle(char sign, std::optional<double> hz);
