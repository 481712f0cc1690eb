/*
 * Builds element trees from parser events, searches them and writes them back. The builder keeps a
 * stack of open elements: a start tag pushes, text goes to the top, and an end tag moves the top
 * into its parent or, for the outermost, hands it to the caller.
 */
#include "platform/landxml/XmlElement.h"

#include "platform/landxml/XmlWriter.h"

#include <algorithm>

namespace {

/// Deeper elements are dropped: trees are walked recursively, and a hostile file must not exhaust the stack.
constexpr std::size_t kDeepestNesting = 64;

} // namespace

bool XmlElement::is(const char* elementName) const
{
    return name.compare(QLatin1String(elementName), Qt::CaseInsensitive) == 0;
}

const XmlElement* XmlElement::child(const char* elementName) const
{
    const auto found = std::ranges::find_if(
        children, [elementName](const XmlElement& each) { return each.is(elementName); });
    // Points into `children`, so it is valid only until that vector changes.
    return found == children.end() ? nullptr : &*found;
}

void XmlElement::toXml(XmlWriter& out) const
{
    out.start(name.toUtf8());
    for (const auto& [key, value] : attributes.entries())
        out.attribute(key.toUtf8(), value);
    out.text(text.trimmed());
    for (const XmlElement& each : children)
        each.toXml(out);
    out.end();
}

void FeatureCollection::keep(const XmlElement& parent, const char* elementName)
{
    for (const XmlElement& child : parent.children) {
        if (child.is(elementName))
            elements.push_back(child);
    }
}

void FeatureCollection::toXml(XmlWriter& out) const
{
    for (const XmlElement& element : elements)
        element.toXml(out);
}

void XmlTreeBuilder::startElement(QString name, XmlAttributes attributes)
{
    // With 64 elements open, a 65th is only counted, as is everything inside it. The count lets
    // their end tags be matched without closing a kept element.
    if (m_open.size() == kDeepestNesting)
        ++m_droppedDepth;
    else
        m_open.push_back({std::move(name), std::move(attributes)});
}

void XmlTreeBuilder::characters(const QString& text)
{
    // Text is appended because a parser may deliver it in several pieces.
    if (isCollecting() && m_droppedDepth == 0)
        m_open.back().text += text;
}

std::optional<XmlElement> XmlTreeBuilder::endElement()
{
    if (m_droppedDepth > 0) {
        --m_droppedDepth;
        return std::nullopt;
    }
    // An end tag with nothing open is ignored; `back` on an empty stack would be undefined.
    if (!isCollecting())
        return std::nullopt;
    XmlElement finished = std::move(m_open.back());
    m_open.pop_back();
    if (!isCollecting())
        return finished;
    m_open.back().children.push_back(std::move(finished));
    return std::nullopt;
}
