/*
 * Converts between Qt strings and the way DXF spells special characters, by plain replacement and
 * without kept state. The functions for reading turn codes into characters; those for writing
 * escape characters or swap out the ones a name may not hold. Escapes stand for single UTF-16
 * units, so a character beyond the basic plane travels as two of them in a row.
 */
#include "view/dxf/DxfTexts.h"

#include "platform/base/Strings.h"

#include <array>

namespace Dxf {

namespace {

struct ControlCode {
    QChar letter;
    const char16_t* replacement;
};

constexpr std::array kControlCodes{
    ControlCode{u'd', u"\u00B0"}, ControlCode{u'c', u"\u00D8"}, ControlCode{u'p', u"\u00B1"},
    ControlCode{u'o', u""},       ControlCode{u'u', u""},
};

constexpr int kEscapeDigits = 4;

/// Two hexadecimal digits as a byte; anything else, a sign or a blank among them, counts 0.
int hexPair(QStringView digits)
{
    int value = 0;
    for (const QChar c : digits) {
        const char16_t u = c.unicode();
        const int digit = u >= u'0' && u <= u'9'   ? u - u'0'
                          : u >= u'a' && u <= u'f' ? u - u'a' + 10
                          : u >= u'A' && u <= u'F' ? u - u'A' + 10
                                                   : -1;
        if (digit < 0)
            return 0;
        // Built up from the left: "B0" gives 11, then 11 * 16 + 0 = 176.
        value = value * 16 + digit;
    }
    return value;
}

} // namespace

QString TranslateControlCodes(QString text)
{
    for (const ControlCode& code : kControlCodes) {
        const QString replacement = QString::fromUtf16(code.replacement);
        text.replace(u"%%"_s + code.letter, replacement, Qt::CaseSensitive);
        text.replace(u"%%"_s + code.letter.toUpper(), replacement, Qt::CaseSensitive);
    }
    return text;
}

QString DecodeUnicodeEscapes(QStringView name)
{
    QString result;
    result.reserve(name.size());
    qsizetype at = 0;
    while (at < name.size()) {
        const qsizetype escape = name.indexOf(u"\\U+", at, Qt::CaseInsensitive);
        if (escape < 0) {
            result += name.sliced(at);
            break;
        }
        result += name.sliced(at, escape - at);
        // Up to four characters are taken, whatever they are, and they are used up even when
        // hexPair rejects them. "\U+00B0C" gives the code 0xB0 and leaves the C as text.
        const QStringView digits = name.sliced(escape + 3).left(kEscapeDigits);
        // Pairs from the right: the last is the low byte, the one before it the high byte.
        int unit = 0;
        if (digits.size() >= 2)
            unit = hexPair(digits.last(2));
        if (digits.size() >= 4)
            unit |= hexPair(digits.sliced(digits.size() - 4, 2)) << 8;
        if (unit != 0)
            result += QChar(static_cast<char16_t>(unit));
        at = escape + 3 + digits.size();
    }
    return result;
}

QString EscapeSegmentName(QString name)
{
    return name.replace(u'*', u"_star_"_s).replace(u'?', u"_what_"_s);
}

// The zero padding fills the four digits that DecodeUnicodeEscapes takes: the degree sign, 0xB0,
// becomes "\U+00B0" and reads back unchanged.
QString EscapeText(QStringView text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            result += c;
        else
            result +=
                u"\\U+"_s + QString::number(c.unicode(), 16).rightJustified(kEscapeDigits, u'0').toUpper();
    }
    return result;
}

// The length stays the same, but different names can meet: "a/b" and "a:b" both become "a_b".
QString EscapeName(QString name)
{
    for (const QChar c : QStringView(u"<>/\\\":;?*|,='"))
        name.replace(c, u'_');
    return name;
}

} // namespace Dxf
