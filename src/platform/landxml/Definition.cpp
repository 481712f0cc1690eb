/*
 * Holds the points and faces of a surface as they are read and writes them back as nested
 * elements. Points sit in a list in order of arrival, with an index from id to place beside it;
 * both must change together. Ids of points and faces pass through the same conversion, so equal
 * numbers in the text give equal ids.
 */
#include "platform/landxml/Definition.h"

#include "platform/landxml/Attribute.h"
#include "platform/landxml/PointType.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

constexpr std::tuple kAttributes{
    Attribute{"surfType", &Definition::surfType},     Attribute{"area2DSurf", &Definition::area2DSurf},
    Attribute{"area3DSurf", &Definition::area3DSurf}, Attribute{"elevMax", &Definition::elevMax},
    Attribute{"elevMin", &Definition::elevMin},
};

qint64 toId(double number)
{
    constexpr double kLargestId = 9e15; // every whole number up to here is a double
    return static_cast<qint64>(std::clamp(number, -kLargestId, kLargestId));
}

void writeFace(XmlWriter& out, const LXF& face)
{
    QStringList ids;
    // Just the first count entries were filled from the text; the rest of the array holds no ids.
    for (const qint64 id : std::span(face.ids).first(static_cast<std::size_t>(face.count)))
        ids.append(QString::number(id));
    out.start("F");
    if (face.invisible)
        out.attribute("i", QStringLiteral("1"));
    out.text(ids.join(u' '));
    out.end();
}

} // namespace

void Faces::addFace(const XmlAttributes& attributes, const QString& text)
{
    const std::vector<double> numbers = parseXmlNumbers(text);
    if (numbers.size() < 3)
        return;
    LXF face{.invisible = attributes.value("i") == u"1"};
    // Numbers beyond the room in the array are ignored, while fewer than three make no face at
    // all.
    const std::size_t count = std::min(numbers.size(), face.ids.size());
    std::ranges::transform(std::span(numbers).first(count), face.ids.begin(), toId);
    face.count = static_cast<int>(count);
    faces.push_back(face);
}

void Definition::OnStartElement(const XmlAttributes& attributes)
{
    readAttributes(attributes, *this, kAttributes);
}

void Definition::addPoint(const LXP& point)
{
    // A repeated id replaces the point where it stands, so the order and the other indexes stay
    // valid.
    if (const auto index = indexOf(point.id)) {
        m_points[*index] = point;
        return;
    }
    // The size before the push is the new point's index, so this must come first.
    m_indexById.insert(point.id, m_points.size());
    m_points.push_back(point);
}

void Definition::addPoint(const XmlAttributes& attributes, const QString& text)
{
    const auto idText = attributes.xmlGetAttr("id");
    const Coord3 position = parseCoordinateText(text);
    if (!idText || !position.IsDefined())
        return;
    double id = 0.0;
    parseXmlText(*idText, id);
    addPoint({toId(id), position});
}

std::optional<std::size_t> Definition::indexOf(qint64 id) const
{
    const auto found = m_indexById.constFind(id);
    return found == m_indexById.cend() ? std::nullopt : std::optional(*found);
}

void Definition::toXml(XmlWriter& out) const
{
    startElement(out, "Definition", *this, kAttributes);
    out.start("Pnts");
    for (const LXP& point : m_points) {
        out.start("P");
        out.attribute("id", QString::number(point.id));
        out.text(coordinateText(point.position));
        out.end();
    }
    // Closes Pnts; the faces are written beside it, inside Definition.
    out.end();
    for (const Faces& set : faceSets) {
        set.writeStart(out, "Faces");
        for (const LXF& face : set.faces)
            writeFace(out, face);
        set.writeEnd(out);
    }
    out.end();
}
