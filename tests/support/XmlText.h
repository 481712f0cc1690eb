#pragma once

// XML as text, for tests of what is read from and written to LandXML.

#include "platform/landxml/XmlElement.h"
#include "platform/landxml/XmlWriter.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

/// The tree of a well-formed text, read by Qt's parser.
inline XmlElement parseXml(const QByteArray& text)
{
    QXmlStreamReader reader(text);
    reader.setNamespaceProcessing(false);
    XmlTreeBuilder builder;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            std::vector<XmlAttributes::Entry> entries;
            for (const QXmlStreamAttribute& each : reader.attributes())
                entries.emplace_back(each.qualifiedName().toString(), each.value().toString());
            builder.startElement(reader.qualifiedName().toString(), XmlAttributes(std::move(entries)));
        } else if (reader.isCharacters()) {
            builder.characters(reader.text().toString());
        } else if (auto root = reader.isEndElement() ? builder.endElement() : std::nullopt) {
            return *root;
        }
    }
    ADD_FAILURE() << reader.errorString().toStdString() << " in " << text.toStdString();
    return {};
}

/// What the writer holds, without its line breaks and indentation, and with ' for " to spare the tests'
/// escapes.
inline QString compactXml(const XmlWriter& out)
{
    return QString::fromUtf8(out.data())
        .remove(QRegularExpression(QStringLiteral("\n *")))
        .replace(u'"', u'\'');
}

/// What an element's `toXml` writes, in that form.
QString writtenXml(const auto& element)
{
    XmlWriter out;
    element.toXml(out);
    return compactXml(out);
}
