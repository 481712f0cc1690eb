#include "roads/horizontal/CoordGeomTY.h"

#include "platform/geometry/Cogo.h"
#include "platform/geometry/FigureGeometry.h"
#include "roads/horizontal/ChainTY.h"
#include "roads/horizontal/CurveTY.h"
#include "roads/horizontal/LineTY.h"
#include "roads/horizontal/SpiralTY.h"

namespace {

/// Corners closer than this are one corner.
constexpr double kSameCorner = 0.00001;

} // namespace

CoordGeomTY::CoordGeomTY(const CoordGeomTY& other) : NamedElement(other)
{
    for (const auto& element : other.m_elements)
        m_elements.push_back(element->clone());
}

CoordGeomTY CoordGeomTY::read(const XmlElement& element)
{
    CoordGeomTY list;
    list.readCommon(element);
    for (const XmlElement& child : element.children) {
        if (child.is("Line"))
            list.append(LineTY::read(child));
        else if (child.is("Curve"))
            list.append(CurveTY::read(child));
        else if (child.is("Spiral"))
            list.append(SpiralTY::read(child));
        else if (child.is("Chain"))
            list.append(ChainTY::read(child));
    }
    return list;
}

void CoordGeomTY::resolvePoints(const PointLookup& findPoint)
{
    for (const auto& element : m_elements)
        element->resolvePoints(findPoint);
}

void CoordGeomTY::toXml(XmlWriter& out) const
{
    writeStart(out, "CoordGeom");
    for (const auto& element : m_elements)
        element->toXml(out);
    writeEnd(out);
}

CoordGeomType* CoordGeomTY::GetElementAt(std::size_t index)
{
    return index < m_elements.size() ? m_elements[index].get() : nullptr;
}

const CoordGeomType* CoordGeomTY::GetElementAt(std::size_t index) const
{
    return index < m_elements.size() ? m_elements[index].get() : nullptr;
}

double CoordGeomTY::GetElementStartDistance(std::size_t index) const
{
    if (index > m_elements.size())
        return kUndefined;
    double distance = 0.0;
    for (const auto& element : std::span(m_elements).first(index))
        distance += element->getLength();
    return distance;
}

void CoordGeomTY::insert(std::size_t index, std::unique_ptr<CoordGeomType> element)
{
    m_elements.insert(m_elements.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_elements.size())),
                      std::move(element));
}

void CoordGeomTY::remove(std::size_t index)
{
    if (index < m_elements.size())
        m_elements.erase(m_elements.begin() + static_cast<std::ptrdiff_t>(index));
}

void CoordGeomTY::LoadFromFigure(std::span<const FigureNode> nodes)
{
    for (const FigureSegment& segment : figureSegments(nodes)) {
        const StationCalc& shape = segment.shape;
        if (shape.isArc())
            append(CurveTY(shape.start(), shape.centre(), shape.end(), shape.turn()));
        else
            append(LineTY(shape.start(), shape.end()));
    }
}

FigureNodes CoordGeomTY::toFigure() const
{
    FigureNodes nodes;
    for (const auto& element : m_elements) {
        const auto* segment = dynamic_cast<const SegmentElement*>(element.get());
        if (!segment || !segment->shape())
            continue;
        const StationCalc& shape = *segment->shape();
        if (nodes.empty() || !samePosition(nodes.back().point, shape.start(), kSameCorner))
            nodes.push_back({Pnt::at(shape.start())});
        if (shape.isArc()) {
            nodes.push_back({Pnt::at(shape.centre(), shape.start().elev),
                             shape.turn() == Turn::Clockwise ? FigureSegmentType::ArcClockwise
                                                             : FigureSegmentType::ArcCounterClockwise});
        }
        nodes.push_back({Pnt::at(shape.end())});
    }
    return nodes;
}

void CoordGeomTY::rechain(std::size_t first, PointType start, double rotation)
{
    for (std::size_t index = first; index < m_elements.size(); ++index) {
        CoordGeomType& element = *m_elements[index];
        element.UpdateStart(start, rotation);
        if (element.getLength() > 0.0)
            start = element.getEnd();
    }
}

void CoordGeomTY::restation(double startStation)
{
    for (const auto& element : m_elements) {
        element->staStart = startStation;
        startStation += element->getLength();
    }
}
