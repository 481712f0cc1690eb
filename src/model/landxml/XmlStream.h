#pragma once

#include "platform/base/Status.h"

#include <QString>

#include <functional>

class QIODevice;
class XmlAttributes;

/// What a streaming XML parser reports. Element names come without a namespace prefix.
class XmlHandler {
public:
    virtual ~XmlHandler() = default;

    virtual void StartElement(const QString& name, const XmlAttributes& attributes) = 0;
    virtual void CharacterData(QByteArrayView utf8) = 0;
    virtual void EndElement(const QString& name) = 0;
};

/// Parses the rest of `file` with Expat; without a handler it only checks that the text is well formed.
/// External entities are never loaded. `progress` gets the number of bytes after each piece that was parsed.
/// A failure names the fault and its line.
Status parseXmlStream(QIODevice& file, XmlHandler* handler, const std::function<void(qint64)>& progress);
