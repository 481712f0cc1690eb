/*
 * Moves a point between its XML element and its members, and answers whether it is staked or can
 * be. Reading takes the attributes first and the text after; a point that has only a reference
 * gets its coordinates later, through `resolve`. The two free functions at the end convert between
 * a position and its text.
 */
#include "platform/landxml/PointType.h"

#include "platform/landxml/Attribute.h"
#include "platform/landxml/CgPoint.h"
#include "platform/landxml/XmlElement.h"

namespace {

constexpr std::tuple kAttributes{
    Attribute{"name", &PointType::name},
    Attribute{"desc", &PointType::desc},
    Attribute{"code", &PointType::code},
    Attribute{"state", &PointType::state},
    Attribute{"pntRef", &PointType::pntRef},
    Attribute{"pointGeometry", &PointType::pointGeometry},
    Attribute{"DTMAttribute", &PointType::dtmAttribute},
    Attribute{"timeStamp", &PointType::timeStamp},
    Attribute{"role", &PointType::role},
};

} // namespace

void PointType::SetCoords(Coord3 position)
{
    north = position.north;
    east = position.east;
    elev = position.elev;
}

void PointType::resolve(const PointLookup& findPoint)
{
    // The element's own coordinates win over the reference. `pntRef` stays set after resolving, so
    // both are written afterwards.
    if (pntRef.isEmpty() || plan().IsDefined() || !findPoint)
        return;
    if (const CgPoint* target = findPoint(pntRef))
        SetCoords(target->coords());
}

bool PointType::IsPointStaked() const
{
    return role == SurveyRole::Staked || role == SurveyRole::StoredWhileStaking;
}

bool PointType::IsPointStakable(bool listedOnly) const
{
    // Without `listedOnly`, a point of any role but the two staked ones qualifies, even one with
    // no role.
    return plan().IsDefined() && (listedOnly ? role == SurveyRole::ToStake : !IsPointStaked());
}

void PointType::OnStartElement(const XmlAttributes& attributes)
{
    readAttributes(attributes, *this, kAttributes);
}

void PointType::OnEndElement(const QString& text)
{
    // A new position replaces all three values, so a text of two numbers also clears an earlier
    // elevation.
    if (const Coord3 position = parseCoordinateText(text); position.IsDefined())
        SetCoords(position);
}

void PointType::readChild(const XmlElement& parent, const char* elementName)
{
    if (const XmlElement* element = parent.child(elementName)) {
        OnStartElement(element->attributes);
        OnEndElement(element->text);
    }
}

void PointType::toXml(XmlWriter& out, const char* elementName) const
{
    if (isEmpty())
        return;
    startElement(out, elementName, *this, kAttributes);
    out.text(coordinateText(coords()));
    out.end();
}

void PointType::writePointAttributes(XmlWriter& out) const
{
    writeAttributes(out, *this, kAttributes);
}

QString coordinateText(Coord3 position)
{
    if (!position.IsDefined())
        return {};
    const double values[] = {position.north, position.east, position.elev};
    // A 2D position must be cut to two values here, because the list form of `xmlText` writes a
    // missing value too.
    return xmlText(std::span(values, position.Is2d() ? 2 : 3));
}

Coord3 parseCoordinateText(const QString& text)
{
    const std::vector<double> numbers = parseXmlNumbers(text);
    if (numbers.size() < 2)
        return {};
    // "10 20" gives an undefined elevation; from "10 20 30 40" the fourth number is ignored.
    return {numbers[0], numbers[1], numbers.size() > 2 ? numbers[2] : kUndefined};
}
