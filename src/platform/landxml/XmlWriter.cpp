/*
 * Appends elements to one growing UTF-8 buffer and keeps the names of the open ones on a stack, so
 * that `end` needs no name. A start tag stays open for attributes until text, a child or `end`
 * closes it through `finishStartTag`. Attributes must therefore come before content, and each
 * `start` needs its `end`.
 */
#include "platform/landxml/XmlWriter.h"

namespace {

constexpr int kIndent = 2;

} // namespace

void XmlWriter::declaration()
{
    m_data += R"(<?xml version="1.0" encoding="UTF-8"?>)";
}

void XmlWriter::start(QByteArrayView name)
{
    finishStartTag();
    // Before the push, so the indent counts the ancestors alone: a child of the root gets 2
    // blanks.
    beginLine();
    m_data.append('<').append(name);
    m_openNames.push_back(name.toByteArray());
    m_inStartTag = true;
    m_afterChild = false;
}

void XmlWriter::attribute(QByteArrayView name, const QString& value)
{
    Q_ASSERT(m_inStartTag);
    m_data.append(' ').append(name).append("=\"");
    appendEscaped(value);
    m_data += '"';
}

void XmlWriter::text(const QString& content)
{
    finishStartTag();
    appendEscaped(content);
}

void XmlWriter::end()
{
    Q_ASSERT(!m_openNames.empty());
    finishStartTag();
    const QByteArray name = std::move(m_openNames.back());
    m_openNames.pop_back();
    // An element that holds just text gets its end tag right behind it, as a line break here would
    // become part of the text.
    if (m_afterChild)
        beginLine();
    m_data.append("</").append(name).append('>');
    m_afterChild = true;
}

void XmlWriter::textElement(QByteArrayView name, const QString& content)
{
    start(name);
    text(content);
    end();
}

void XmlWriter::finishStartTag()
{
    if (m_inStartTag)
        m_data += '>';
    m_inStartTag = false;
}

void XmlWriter::beginLine()
{
    if (!m_data.isEmpty())
        m_data.append('\n').append(static_cast<qsizetype>(m_openNames.size()) * kIndent, ' ');
}

void XmlWriter::appendEscaped(const QString& content)
{
    // XML has no way to hold these two, nor the control characters other than tab and the line ends.
    QString permitted = content;
    permitted.remove(QChar(0xFFFE)).remove(QChar(0xFFFF));
    for (const char byte : permitted.toUtf8()) {
        switch (byte) {
        case '&': m_data += "&amp;"; break;
        case '<': m_data += "&lt;"; break;
        case '>': m_data += "&gt;"; break;
        case '"': m_data += "&quot;"; break;
        // A reader turns these into blanks where they stand bare in an attribute.
        case '\t': m_data += m_inStartTag ? "&#9;" : "\t"; break;
        case '\n': m_data += m_inStartTag ? "&#10;" : "\n"; break;
        case '\r': m_data += "&#13;"; break;
        default:
            // The bytes of characters beyond ASCII are 0x80 or more; as signed `char` they would
            // be negative and be dropped.
            if (static_cast<unsigned char>(byte) >= ' ')
                m_data += byte;
        }
    }
}
