/*
 * Builds the text of instrument commands: formatted numbers, checksums, frames and angles. The
 * angle functions reduce degrees to whole seconds before splitting them, so rounding cannot leave
 * 60 in the minutes or seconds.
 */
#include "instrument/protocols/CommandText.h"

#include "instrument/link/Ascii.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <numeric>

namespace {

constexpr long kCircleSeconds = 360L * 3600;

QByteArray dmsOfSeconds(long seconds, int degreeDigits)
{
    // For example, 45296 seconds give "12.3456", which is 12° 34' 56".
    return formatCommand("%0*ld.%02ld%02ld", degreeDigits, seconds / 3600, seconds / 60 % 60, seconds % 60);
}

unsigned byteSum(const QByteArray& text)
{
    return std::accumulate(text.begin(), text.end(), 0U,
                           [](unsigned sum, char byte) { return sum + static_cast<unsigned char>(byte); });
}

} // namespace

QByteArray formatCommand(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const QString text = QString::vasprintf(format, arguments);
    va_end(arguments);
    return text.toUtf8();
}

QByteArray geoComRequest(int number, const QByteArray& parameters)
{
    // The parameters are appended unformatted, so a percent sign in them is harmless.
    return formatCommand("%%R1Q,%d,%d:", number, number) + parameters + "\r\n";
}

QByteArray AppendXor(const QByteArray& text)
{
    return text + formatCommand("%03d", std::accumulate(text.begin(), text.end(), 0, std::bit_xor())) +
           Ascii::Etx;
}

QByteArray AppendSum100(const QByteArray& text)
{
    // "AB" sums to 131, which gives "31".
    return text + formatCommand("%02u", byteSum(text) % 256 % 100) + Ascii::Etx;
}

QByteArray ctFrame(const QByteArray& body)
{
    const QByteArray checked = QByteArray("CT") + Ascii::Stx + body + Ascii::Etx;
    // The sum runs from "CT" through ETX, without SOH. The result lies between 32 and 95, so the
    // check character is printable.
    return Ascii::Soh + checked + static_cast<char>(byteSum(checked) % 64 + ' ') + Ascii::Eot + "\r\n";
}

QByteArray dmsDigits(double angle)
{
    return dmsPacked(angle, 3).replace('.', "");
}

QByteArray dmsPacked(double angle, int degreeDigits)
{
    // The second remainder brings negative angles into range: -0.5° is -1800 seconds, then
    // 1294200, written "359.3000".
    const long seconds = (std::lround(angle * 3600) % kCircleSeconds + kCircleSeconds) % kCircleSeconds;
    return dmsOfSeconds(seconds, degreeDigits);
}

QByteArray dmsExtent(double angle)
{
    return dmsOfSeconds(std::lround(std::clamp(angle, 0.0, 360.0) * 3600), 1);
}
