#pragma once

// An element class holds its attributes as plain members and lists them once, in the order they are written:
//
//     constexpr std::tuple kAttributes{Attribute{"name", &Parcel::name}, Attribute{"area", &Parcel::area}};
//
// `readAttributes` and `writeAttributes` do the rest. XmlValue.h says which member types there are.

#include "platform/landxml/XmlAttributes.h"
#include "platform/landxml/XmlValue.h"
#include "platform/landxml/XmlWriter.h"

#include <tuple>

template <typename Element, typename Value>
struct Attribute {
    const char* name;
    Value Element::*member;
};

template <typename Element, typename Value>
Attribute(const char*, Value Element::*) -> Attribute<Element, Value>;

/// Sets `value` when the start tag has the attribute and its text can be read.
template <typename Value>
void readAttribute(const XmlAttributes& attributes, const char* name, Value& value)
{
    if (const auto text = attributes.xmlGetAttr(name))
        parseXmlText(*text, value);
}

/// Writes the attribute when it has a value.
template <typename Value>
void writeAttribute(XmlWriter& out, const char* name, const Value& value)
{
    if (const QString text = xmlText(value); !text.isEmpty())
        out.attribute(name, text);
}

template <typename Element, typename Table>
void readAttributes(const XmlAttributes& attributes, Element& element, const Table& table)
{
    std::apply([&](const auto&... row) { (readAttribute(attributes, row.name, element.*row.member), ...); },
               table);
}

template <typename Element, typename Table>
void writeAttributes(XmlWriter& out, const Element& element, const Table& table)
{
    std::apply([&](const auto&... row) { (writeAttribute(out, row.name, element.*row.member), ...); }, table);
}

/// Opens an element and writes its attributes.
template <typename Element, typename Table>
void startElement(XmlWriter& out, const char* name, const Element& element, const Table& table)
{
    out.start(name);
    writeAttributes(out, element, table);
}
