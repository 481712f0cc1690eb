/*
 * Turns a list of point names into a line figure and answers geometry questions from it. `nodes`
 * looks the names up through the stored lookup, `path` makes a stationed line of those nodes, and
 * the length, direction and position queries ask `path` afresh. No figure is kept, so a moved
 * point shows at the next call, and until `resolvePoints` supplies a lookup the chain has no
 * nodes.
 */
#include "roads/horizontal/ChainTY.h"

#include "platform/geometry/FigureGeometry.h"
#include "platform/landxml/Attribute.h"
#include "platform/landxml/CgPoint.h"

#include <algorithm>

namespace {

constexpr std::tuple kAttributes{
    Attribute{"code", &ChainTY::code},
    Attribute{"pointGeometry", &ChainTY::pointGeometry},
    Attribute{"DTMAttribute", &ChainTY::dtmAttribute},
    Attribute{"timeStamp", &ChainTY::timeStamp},
    Attribute{"role", &ChainTY::role},
};

// The name goes into `pntRef`, so that an element moved here by `moveStartTo` refers to the same
// named point.
PointType referenceTo(const Pnt& point)
{
    return {.north = point.north, .east = point.east, .elev = point.elev, .pntRef = point.name};
}

} // namespace

ChainTY ChainTY::read(const XmlElement& element)
{
    ChainTY chain;
    chain.readShared(element);
    readAttributes(element.attributes, chain, kAttributes);
    // Line breaks and runs of blanks become single spaces first. Empty text gives an empty list,
    // not a list with one empty name.
    chain.pointNames = element.text.simplified().split(u' ', Qt::SkipEmptyParts);
    return chain;
}

const CgPoint* ChainTY::find(const QString& pointName) const
{
    return m_findPoint ? m_findPoint(pointName) : nullptr;
}

bool ChainTY::AllPointsExist() const
{
    return !pointNames.isEmpty() &&
           std::ranges::all_of(pointNames, [this](const QString& each) { return find(each) != nullptr; });
}

FigureNodes ChainTY::nodes() const
{
    FigureNodes found;
    for (const QString& pointName : pointNames) {
        const CgPoint* point = find(pointName);
        if (!point || !point->plan().IsDefined())
            continue;
        // The point at which an arc starts or ends is no arc point, whatever its geometry says.
        const bool onArc =
            point->pointGeometry == PointGeometry::Curve && !found.empty() && !isArcMiddle(found.back().type);
        // With points A, B, C, D and "curve" on B and C, B becomes the middle of an arc from A,
        // and C, which follows a middle, ends that arc.
        found.push_back(
            {point->getPnt(), onArc ? FigureSegmentType::ArcThroughPoint : FigureSegmentType::Straight});
    }
    // An arc middle in last place has no end point. One removal is enough, because a middle never
    // follows another middle.
    if (!found.empty() && isArcMiddle(found.back().type))
        found.pop_back();
    return found;
}

StationPath ChainTY::path() const
{
    return figurePath(nodes());
}

PointType ChainTY::getStart() const
{
    const FigureNodes found = nodes();
    return found.empty() ? PointType{} : referenceTo(found.front().point);
}

PointType ChainTY::getEnd() const
{
    const FigureNodes found = nodes();
    return found.empty() ? PointType{} : referenceTo(found.back().point);
}

double ChainTY::getLength() const
{
    return path().length();
}

double ChainTY::getDirStart() const
{
    return path().directionAt(0.0);
}

double ChainTY::getDirEnd() const
{
    const StationPath line = path();
    return line.directionAt(line.length());
}

std::optional<Coord3> ChainTY::getPntAtDistanceOffset(double distance, double offset) const
{
    const StationPath line = path();
    const Coord3 position = line.pointAt(distance, offset);
    // On a chain of length 50, a distance of 50.0005 is still answered and 50.002 is not.
    if (!position.IsDefined() || distance > line.length() + kElementEndTolerance)
        return std::nullopt;
    return position;
}

std::optional<StationOffset> ChainTY::getDistanceOffsetAtPnt(Coord2 position) const
{
    return path().project(position);
}

void ChainTY::toXml(XmlWriter& out) const
{
    writeShared(out, "Chain");
    writeAttributes(out, *this, kAttributes);
    out.text(pointNames.join(u' '));
    out.end();
}
