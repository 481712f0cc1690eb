#include "platform/base/CodePages.h"

#include <iconv.h>

#include <cerrno>

namespace {

/// Converts with iconv, putting `replacement` in place of what the target cannot hold; nothing when iconv
/// knows one of the code pages by neither name.
std::optional<QByteArray> convert(const char* to, const char* from, QByteArrayView input,
                                  QByteArrayView replacement, int inputStep)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    QByteArray output;
    QByteArray buffer(4096, '\0');
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = static_cast<std::size_t>(input.size());
    while (inLeft > 0) {
        char* out = buffer.data();
        std::size_t outLeft = static_cast<std::size_t>(buffer.size());
        const std::size_t done = iconv(cd, &in, &inLeft, &out, &outLeft);
        output.append(buffer.constData(), buffer.size() - static_cast<qsizetype>(outLeft));
        if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
            // Skip what cannot be converted: one character of the input, or the rest when it is cut short.
            output.append(replacement);
            const std::size_t step = std::min<std::size_t>(inLeft, static_cast<std::size_t>(inputStep));
            in += step;
            inLeft -= step;
        }
    }
    iconv_close(cd);
    return output;
}

} // namespace

QByteArray toWindows1252(QStringView text)
{
    const QList<uint> ucs4 = text.toUcs4();
    const QByteArray utf32(reinterpret_cast<const char*>(ucs4.constData()), ucs4.size() * 4);
    return convert("WINDOWS-1252", "UTF-32LE", utf32, "?", 4).value_or(QByteArray());
}

QByteArray toCodePage932(QStringView text)
{
    const QList<uint> ucs4 = text.toUcs4();
    const QByteArray utf32(reinterpret_cast<const char*>(ucs4.constData()), ucs4.size() * 4);
    return convert("CP932", "UTF-32LE", utf32, "?", 4).value_or(QByteArray());
}

QString fromCodePage932(QByteArrayView bytes)
{
    return fromCodePage(bytes, "CP932").value_or(QString());
}

std::optional<QString> fromCodePage(QByteArrayView bytes, const char* name)
{
    const std::optional<QByteArray> utf8 = convert("UTF-8", name, bytes, "\xEF\xBF\xBD", 1);
    if (!utf8)
        return std::nullopt;
    return QString::fromUtf8(*utf8);
}
