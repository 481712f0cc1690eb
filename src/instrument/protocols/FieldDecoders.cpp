/*
 * Turns the digit texts of the instruments into degrees and metres. A text is first cut into its
 * parts or given its decimal point, then read by fieldNumber() and scaled to the common unit. A
 * part that cannot be read leaves the result empty, so callers can pass it on and test once at the
 * end. The functions keep no state, and signedCircle() is applied after decoding, to an angle
 * already in degrees.
 */
#include "instrument/protocols/FieldDecoders.h"

#include "instrument/protocols/ReplyFields.h"

#include <cmath>

namespace {

constexpr qsizetype kWholeSecondsLength = 7;
constexpr qsizetype kTenthsLength = 8;
// Fixed fields carry no decimal point; these counts say after which digit it belongs.
constexpr int kWholeGonDigits = 3;
constexpr int kWholeDistanceDigits = 5;

/// Two digits are whole seconds, three are tenths.
QByteArray withTenthsPoint(QByteArray seconds)
{
    // "305" becomes "30.5"; texts of other lengths stay as they are.
    return seconds.size() == 3 ? seconds.insert(2, '.') : seconds;
}

std::optional<double> withWholeDigits(QByteArrayView digits, int wholeDigits)
{
    // More digits only add decimals: "12345678" with three whole digits is multiplied by 10^-5 and
    // gives 123.45678.
    return scaled(fieldNumber(digits), std::pow(10.0, static_cast<double>(wholeDigits - digits.size())));
}

} // namespace

std::optional<double> angleFromParts(const QByteArray& degrees, const QByteArray& minutes,
                                     const QByteArray& seconds)
{
    const auto d = fieldNumber(degrees);
    const auto m = fieldNumber(minutes);
    const auto s = fieldNumber(seconds);
    if (!d || !m || !s)
        return std::nullopt;
    const double size = std::abs(*d) + *m / 60 + *s / 3600;
    // The sign is taken from the text, because the number for "-0" compares equal to zero: "-0",
    // "30", "0" gives -0.5.
    return degrees.startsWith('-') ? -size : size;
}

std::optional<double> DecodeAngleText(const QByteArray& label, const QByteArray& value)
{
    const QByteArray text = value.trimmed();
    switch (byteAt(label, 2)) {
    case 'D': {
        const ReplyFields parts(text, '.');
        return angleFromParts(parts.bytes(0), parts.bytes(1), withTenthsPoint(parts.bytes(2)));
    }
    case 'C': return fieldNumber(text);
    case 'G': {
        // Only the first point is a decimal point, later ones merely group digits: "123.45.67" is
        // read as 123.4567 gon. Without a point `decimals` is 0 and the whole text is kept.
        const qsizetype decimals = text.indexOf('.') + 1;
        return scaled(fieldNumber(text.left(decimals) + text.mid(decimals).replace('.', "")), kDegreesPerGon);
    }
    case 'M': return scaled(fieldNumber(text), kDegreesPerMil);
    default: return std::nullopt;
    }
}

std::optional<double> DecodeFixedAngle(QByteArrayView digits, char unit)
{
    // The cuts below rely on these two lengths, and an empty field is refused here as well.
    if (digits.size() != kWholeSecondsLength && digits.size() != kTenthsLength)
        return std::nullopt;
    if (unit == 'g')
        return scaled(withWholeDigits(digits, kWholeGonDigits), kDegreesPerGon);
    if (unit != 'd')
        return std::nullopt;
    const QByteArray text = digits.toByteArray();
    return angleFromParts(text.left(3), text.mid(3, 2), withTenthsPoint(text.mid(5)));
}

std::optional<double> DecodeFixedDistance(QByteArrayView digits, char unit)
{
    if (unit != 'm' && unit != 'f')
        return std::nullopt;
    return scaled(withWholeDigits(digits, kWholeDistanceDigits), unit == 'f' ? kReplyMetresPerFoot : 1);
}

std::optional<double> signedCircle(char sign, std::optional<double> hz)
{
    if (!hz || (sign != '+' && sign != '-'))
        return std::nullopt;
    // A minus turns 90 into 270, but 0 stays 0 instead of becoming a full circle.
    return sign == '-' && *hz != 0 ? kFullCircle - *hz : *hz;
}
