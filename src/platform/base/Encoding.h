#pragma once

#include <QByteArray>
#include <QString>

/// How a text file is encoded. The numbers are stored in the program settings.
enum class Encoding {
    Plain = 1, ///< no byte-order mark: written as UTF-8, read as UTF-8 if valid, else as Windows-1252
    Utf8 = 2,
    Utf16LE = 3,
};

/// The mark that begins a file of this encoding; empty for Plain.
[[nodiscard]] QByteArray byteOrderMark(Encoding encoding);
/// The encoding that the first bytes of a file announce.
[[nodiscard]] Encoding detectEncoding(QByteArrayView start);

/// The text's bytes, without a mark.
[[nodiscard]] QByteArray encodeText(QStringView text, Encoding encoding);
/// The text of bytes that have no mark in front.
[[nodiscard]] QString decodeText(QByteArrayView bytes, Encoding encoding = Encoding::Plain);
/// The text of a whole file; its mark decides the encoding and is dropped.
[[nodiscard]] QString decodeFile(QByteArrayView bytes);
/// Bytes of Windows-1252, as a file without a mark that is not valid UTF-8 is read.
[[nodiscard]] QString decodeWindows1252(QByteArrayView bytes);

/// Writes a byte for each of the text's characters to `out`, and tells whether they were all ASCII: then
/// the bytes are the text in UTF-8, Windows-1252 and ASCII alike; otherwise they are not the text. Copying
/// and testing in one pass keeps the usual, plain case quick.
[[nodiscard]] inline bool copyIfAscii(QStringView text, char* out)
{
    char16_t bits = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        bits |= c;
        out[i] = static_cast<char>(c);
    }
    return bits < 0x80;
}

/// The text as UTF-8 of at most `limit` bytes, cut between characters.
[[nodiscard]] QByteArray utf8Within(QStringView text, qsizetype limit);
/// The lines of a text with LF, CR LF or CR line ends. A final line end makes no empty line.
[[nodiscard]] QStringList splitLines(QStringView text);
