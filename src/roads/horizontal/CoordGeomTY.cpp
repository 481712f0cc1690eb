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
    ShapeEpoch::bump();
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
    // The caller may change the element.
    ShapeEpoch::bump();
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
    ShapeEpoch::bump();
    m_elements.insert(m_elements.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_elements.size())),
                      std::move(element));
}

void CoordGeomTY::remove(std::size_t index)
{
    ShapeEpoch::bump();
    if (index < m_elements.size())
        m_elements.erase(m_elements.begin() + static_cast<std::ptrdiff_t>(index));
}

void CoordGeomTY::LoadFromFigure(std::span<const FigureNode> nodes)
{
    ShapeEpoch::bump();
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
    ShapeEpoch::bump();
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

const CoordGeomTY::SearchIndex* CoordGeomTY::searchIndex() const
{
    constexpr std::size_t kBlockSize = 16;
    if (m_searchEpoch == ShapeEpoch::now() && m_search.entries.size() == m_elements.size())
        return &m_search;
    if (std::ranges::any_of(m_elements, [](const auto& each) { return each->kind() == GeometryKind::Chain; }))
        return nullptr;
    m_search = {};
    m_search.entries.reserve(m_elements.size());
    double along = 0.0;
    for (const auto& each : m_elements) {
        m_search.entries.push_back({each->getLength(), each->planBox(), along});
        along += m_search.entries.back().length;
    }
    double distance = 0.0;
    for (std::size_t begin = 0; begin < m_search.entries.size(); begin += kBlockSize) {
        SearchBlock block{begin, std::min(begin + kBlockSize, m_search.entries.size()), distance,
                          std::nullopt};
        bool boxed = true;
        for (std::size_t i = block.begin; i < block.end; ++i) {
            const SearchEntry& entry = m_search.entries[i];
            distance += entry.length;
            boxed = boxed && entry.box;
            if (entry.box)
                block.box = block.box ? PlanBox::around({{block.box->minNorth, block.box->minEast},
                                                         {block.box->maxNorth, block.box->maxEast},
                                                         {entry.box->minNorth, entry.box->minEast},
                                                         {entry.box->maxNorth, entry.box->maxEast}})
                                      : *entry.box;
        }
        if (!boxed)
            block.box.reset();
        m_search.blocks.push_back(block);
    }
    m_searchEpoch = ShapeEpoch::now();
    return &m_search;
}
