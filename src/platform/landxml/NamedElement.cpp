/*
 * Reads and writes what LandXML elements share, using one table for both directions, with the kept
 * features written last before the end tag.
 */
#include "platform/landxml/NamedElement.h"

#include "platform/landxml/Attribute.h"

namespace {

constexpr std::tuple kAttributes{
    Attribute{"desc", &NamedElement::desc},
    Attribute{"name", &NamedElement::name},
    Attribute{"state", &NamedElement::state},
};

} // namespace

void NamedElement::OnStartElement(const XmlAttributes& attributes)
{
    readAttributes(attributes, *this, kAttributes);
}

void NamedElement::readCommon(const XmlElement& element)
{
    // This call is not virtual: on a derived type it still reads just desc, name and state.
    OnStartElement(element.attributes);
    features.keep(element);
}

void NamedElement::writeStart(XmlWriter& out, const char* elementName) const
{
    startElement(out, elementName, *this, kAttributes);
}

void NamedElement::writeEnd(XmlWriter& out) const
{
    features.toXml(out);
    out.end();
}
