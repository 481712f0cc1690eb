/*
 * Turns text into the bytes of a file and back. decodeFile picks the encoding with detectEncoding,
 * skips as many bytes as its mark has and hands the rest to decodeText, which falls back to
 * decodeWindows1252 for unmarked bytes that are not UTF-8.
 */
#include "platform/base/Encoding.h"

#include "platform/base/Strings.h"

#include <QStringConverter>
#include <QStringList>

QString decodeWindows1252(QByteArrayView bytes)
{
    // It differs from Latin-1 only in 0x80 to 0x9F.
    constexpr QStringView kFrom0x80 = u"€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ";
    // Latin-1 gives each byte the character of the same number, so 0x85 arrives as U+0085, has
    // index 5 and becomes "…".
    QString text = QString::fromLatin1(bytes);
    for (QChar& c : text) {
        if (const int index = c.unicode() - 0x80; index >= 0 && index < kFrom0x80.size())
            c = kFrom0x80[index];
    }
    return text;
}

QByteArray byteOrderMark(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8: return "\xEF\xBB\xBF"_ba;
    case Encoding::Utf16LE: return "\xFF\xFE"_ba;
    case Encoding::Plain: break;
    }
    return {};
}

Encoding detectEncoding(QByteArrayView start)
{
    // Plain is not tried here: its empty mark would match any start.
    for (const Encoding encoding : {Encoding::Utf8, Encoding::Utf16LE}) {
        if (start.startsWith(byteOrderMark(encoding)))
            return encoding;
    }
    return Encoding::Plain;
}

QByteArray encodeText(QStringView text, Encoding encoding)
{
    if (encoding == Encoding::Utf16LE)
        return QStringEncoder(QStringEncoder::Utf16LE).encode(text);
    return text.toUtf8();
}

QString decodeText(QByteArrayView bytes, Encoding encoding)
{
    if (encoding == Encoding::Utf16LE)
        return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes);
    // Unmarked bytes have to pass as UTF-8 in full: a lone 0xE9 does not, and is read as "é"
    // below.
    if (encoding == Encoding::Utf8 || bytes.isValidUtf8())
        return QString::fromUtf8(bytes);
    return decodeWindows1252(bytes);
}

QString decodeFile(QByteArrayView bytes)
{
    const Encoding encoding = detectEncoding(bytes);
    return decodeText(bytes.sliced(byteOrderMark(encoding).size()), encoding);
}

QByteArray utf8Within(QStringView text, qsizetype limit)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.size() > limit) {
        // bytes[limit] is the first byte to go. While it continues a character, the cut moves
        // back: "aé" is 61 C3 A9, so a limit of 2 becomes 1 and leaves "a".
        while (limit > 0 && (bytes[limit] & 0xC0) == 0x80)
            --limit;
        bytes.truncate(limit);
    }
    return bytes;
}

QStringList splitLines(QStringView text)
{
    QStringList lines;
    const char16_t* const end = text.utf16() + text.size();
    for (const char16_t* start = text.utf16(); start != end;) {
        const char16_t* stop = start;
        while (stop != end && *stop != u'\n' && *stop != u'\r')
            ++stop;
        lines.append(QStringView(start, stop).toString());
        // Steps over one line end, with CR LF taken as one: "a", CR LF, LF, "b" gives "a", "" and
        // "b".
        if (stop != end && *stop++ == u'\r' && stop != end && *stop == u'\n')
            ++stop;
        start = stop;
    }
    return lines;
}
