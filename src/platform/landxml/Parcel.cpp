/*
 * Reads a parcel's attributes and writes its start tag and centre from one table of inherited and
 * own members. The caller then writes the boundary and calls the inherited `writeEnd`.
 */
#include "platform/landxml/Parcel.h"

#include "platform/landxml/Attribute.h"

namespace {

constexpr std::tuple kAttributes{
    Attribute{"name", &Parcel::name},
    Attribute{"oID", &Parcel::oID},
    Attribute{"area", &Parcel::area},
    Attribute{"desc", &Parcel::desc},
    Attribute{"dirClosure", &Parcel::dirClosure},
    Attribute{"distClosure", &Parcel::distClosure},
    Attribute{"owner", &Parcel::owner},
    Attribute{"parcelType", &Parcel::parcelType},
    Attribute{"setbackFront", &Parcel::setbackFront},
    Attribute{"setbackRear", &Parcel::setbackRear},
    Attribute{"setbackSide", &Parcel::setbackSide},
    Attribute{"state", &Parcel::state},
    Attribute{"taxId", &Parcel::taxId},
    Attribute{"class", &Parcel::parcelClass},
};

} // namespace

void Parcel::OnStartElement(const XmlAttributes& attributes)
{
    readAttributes(attributes, *this, kAttributes);
}

void Parcel::writeStart(XmlWriter& out) const
{
    startElement(out, "Parcel", *this, kAttributes);
    // Writes no "Center" when the centre has neither a position nor a reference.
    center.toXml(out, "Center");
}
