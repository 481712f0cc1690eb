/*
 * Feeds a device to an Expat parser piece by piece and passes what Expat reports to an XmlHandler
 * through plain callbacks. The handler travels as Expat's user data, and element names lose their
 * prefix on the way. Events go out while the text is still being parsed, so a handler may already
 * have received the elements before a fault when the failure is returned.
 */
#include "model/landxml/XmlStream.h"

#include "model/landxml/texts.h"
#include "platform/base/Encoding.h"
#include "platform/landxml/XmlAttributes.h"

#include <QIODevice>

#include <expat.h>

#include <array>
#include <cstring>
#include <memory>

namespace {

constexpr int kPieceSize = 64 * 1024;

XmlHandler& handlerOf(void* userData)
{
    return *static_cast<XmlHandler*>(userData);
}

// "a:Point" gives "Point"; a name without a colon stays whole.
QString localName(const char* name)
{
    const char* colon = std::strrchr(name, ':');
    return QString::fromUtf8(colon ? colon + 1 : name);
}

/// Expat knows only Unicode and Latin-1, but many design programs declare Windows-1252.
int describeEncoding(void*, const char* name, XML_Encoding* encoding)
{
    if (qstricmp(name, "windows-1252") != 0)
        return XML_STATUS_ERROR;
    // The map has one entry for each of the 256 byte values. `byte` goes up after each use, so
    // entry 65 gets the character of byte 65.
    for (int byte = 0; int& character : encoding->map)
        character = decodeText(QByteArray(1, static_cast<char>(byte++))).front().unicode();
    return XML_STATUS_OK;
}

void connectHandler(XML_Parser parser, XmlHandler& handler)
{
    XML_SetUserData(parser, &handler);
    XML_SetElementHandler(
        parser,
        [](void* user, const char* name, const char** attributes) {
            handlerOf(user).StartElement(localName(name), XmlAttributes(attributes));
        },
        [](void* user, const char* name) { handlerOf(user).EndElement(localName(name)); });
    // Expat may hand over one element's text in several calls, for instance where a piece ends
    // within it, so a handler has to join them.
    XML_SetCharacterDataHandler(parser, [](void* user, const char* text, int size) {
        handlerOf(user).CharacterData({text, size});
    });
}

} // namespace

Status parseXmlStream(QIODevice& file, XmlHandler* handler, const std::function<void(qint64)>& progress)
{
    const std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser(XML_ParserCreate(nullptr),
                                                                              XML_ParserFree);
    XML_SetUnknownEncodingHandler(parser.get(), describeEncoding, nullptr);
    if (handler)
        connectHandler(parser.get(), *handler);

    std::array<char, kPieceSize> piece;
    for (bool isLast = false; !isLast;) {
        const qint64 size = file.read(piece.data(), kPieceSize);
        if (size < 0)
            return Status::failure(file.errorString());
        // The empty read is still given to Expat as the last piece: only then does it report
        // elements left open, or a file without any.
        isLast = size == 0;
        if (XML_Parse(parser.get(), piece.data(), static_cast<int>(size), isLast) != XML_STATUS_OK) {
            return Status::failure(
                CLoadStr(Text::LandXmlMalformed)
                    .arg(QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(parser.get()))))
                    .arg(XML_GetCurrentLineNumber(parser.get())));
        }
        // The size is this piece's, not a running total, and the last call gives 0. `progress`
        // must hold a function, as calling an empty one throws.
        progress(size);
    }
    return Status::ok();
}
