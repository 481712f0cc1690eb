#pragma once

#include "instrument/protocols/InstrumentState.h"
#include "platform/geometry/Angles.h"

#include <QByteArray>
#include <QList>

#include <optional>

inline constexpr double kDegreesPerMil = 0.05625;
inline constexpr double kReplyMetresPerFoot = 0.3048;
inline constexpr double kReplyMetresPerSurveyFoot = 1200.0 / 3937.0;

/// A plain decimal number: digits, a point and a sign. Blanks, exponents and anything else are refused, so
/// that a garbled reply gives no value at all.
[[nodiscard]] std::optional<double> fieldNumber(QByteArrayView text);
/// The number in the bytes `from` to `to`, both included; none when the text is shorter.
[[nodiscard]] std::optional<double> GetNumAt(QByteArrayView text, qsizetype from, qsizetype to);
/// The byte at `index`, or NUL beyond the end.
[[nodiscard]] char byteAt(QByteArrayView text, qsizetype index);
/// The text without leading line ends, cut at the next one.
[[nodiscard]] QByteArray firstLine(const QByteArray& text);

/// A reply split at a separator. Fields count from 0; a missing one is empty and is no number.
class ReplyFields {
public:
    explicit ReplyFields(const QByteArray& text, char separator = ',');

    [[nodiscard]] qsizetype count() const { return m_fields.size(); }
    [[nodiscard]] QByteArray bytes(qsizetype index) const { return m_fields.value(index); }
    [[nodiscard]] QString text(qsizetype index) const { return QString::fromLatin1(bytes(index)); }
    [[nodiscard]] char letter(qsizetype index) const { return byteAt(bytes(index), 0); }
    [[nodiscard]] std::optional<double> number(qsizetype index) const { return fieldNumber(bytes(index)); }
    /// The number truncated; none when it does not fit an int.
    [[nodiscard]] std::optional<int> integer(qsizetype index) const;
    /// A ddd.mmss field in degrees.
    [[nodiscard]] std::optional<double> packedAngle(qsizetype index) const;
    /// A dddmmss field, with the point left out, in degrees.
    [[nodiscard]] std::optional<double> pointlessAngle(qsizetype index) const;

private:
    QList<QByteArray> m_fields;
};

[[nodiscard]] std::optional<double> scaled(std::optional<double> value, double factor);
/// A tilt in degrees wrapped into half a circle either way; undefined when it was not read.
[[nodiscard]] double signedTilt(std::optional<double> angle);

/// Overwrites `target` only with a value that was read.
template <typename Target, typename Value>
bool takeIfRead(Target& target, const std::optional<Value>& value)
{
    if (value)
        target = static_cast<Target>(*value);
    return value.has_value();
}

/// Stores both angles, or neither when one is missing.
bool takeAngles(TsReading& reading, std::optional<double> hz, std::optional<double> zenith);
/// Stores all three values, or none when one is missing.
bool takeReading(TsReading& reading, std::optional<double> hz, std::optional<double> zenith,
                 std::optional<double> distance);
