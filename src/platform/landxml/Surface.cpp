/*
 * Reads and writes a surface's start tag from one attribute table; the element stays open for its
 * content until the caller uses the inherited `writeEnd`.
 */
#include "platform/landxml/Surface.h"

#include "platform/landxml/Attribute.h"

namespace {

constexpr std::tuple kAttributes{
    Attribute{"name", &Surface::name},
    Attribute{"desc", &Surface::desc},
    Attribute{"OID", &Surface::oID},
    Attribute{"state", &Surface::state},
};

} // namespace

void Surface::OnStartElement(const XmlAttributes& attributes)
{
    readAttributes(attributes, *this, kAttributes);
}

void Surface::writeStart(XmlWriter& out) const
{
    startElement(out, "Surface", *this, kAttributes);
}
