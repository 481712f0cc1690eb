/*
 * Cuts a text to a byte budget by adding up the UTF-8 size of each whole character.
 */
#include "gnss/profiles/Chars.h"

QString CutToUtf8Bytes(const QString& text, int bytes)
{
    int used = 0;
    int end = 0;
    while (end < text.size()) {
        // Both halves of a surrogate pair count as one four-byte character, so the cut keeps or
        // drops them together.
        const bool pair =
            text.at(end).isHighSurrogate() && end + 1 < text.size() && text.at(end + 1).isLowSurrogate();
        const char32_t code =
            pair ? QChar::surrogateToUcs4(text.at(end), text.at(end + 1)) : text.at(end).unicode();
        const int size = code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4;
        if (used + size > bytes)
            break;
        used += size;
        end += pair ? 2 : 1;
    }
    return end == text.size() ? text : text.left(end);
}
