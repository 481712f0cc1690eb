/*
 * Keeps an ordered list of horizontal elements, reads and writes it, converts it to and from
 * figures, and indexes it for searches by position. Distances along the list are sums of element
 * lengths in list order, while `rechain` and `restation` are separate steps that a caller runs
 * after an edit to close the joints and renew the stations. Edits bump the shared `ShapeEpoch`,
 * and `searchIndex` compares that counter with the one it was built at to decide whether its grid
 * still holds.
 */
#include "roads/horizontal/CoordGeomTY.h"

#include "platform/geometry/Cogo.h"
#include "platform/geometry/FigureGeometry.h"
#include "roads/horizontal/ChainTY.h"
#include "roads/horizontal/CurveTY.h"
#include "roads/horizontal/LineTY.h"
#include "roads/horizontal/SpiralTY.h"

#include <algorithm>
#include <cmath>

namespace {

/// Corners closer than this are one corner.
constexpr double kSameCorner = 0.00001;

} // namespace

// The search index is not copied: the new list starts with epoch 0, which the counter has already
// passed, and builds its own index when first asked.
CoordGeomTY::CoordGeomTY(const CoordGeomTY& other) : NamedElement(other)
{
    for (const auto& element : other.m_elements)
        m_elements.push_back(element->clone());
}

CoordGeomTY CoordGeomTY::read(const XmlElement& element)
{
    CoordGeomTY list;
    list.readCommon(element);
    list.readElements(element);
    return list;
}

void CoordGeomTY::readElements(const XmlElement& element)
{
    // The children's order in the file becomes the order along the list. Children with other names
    // are skipped.
    for (const XmlElement& child : element.children) {
        if (child.is("Line"))
            append(LineTY::read(child));
        else if (child.is("Curve"))
            append(CurveTY::read(child));
        else if (child.is("Spiral"))
            append(SpiralTY::read(child));
        else if (child.is("Chain"))
            append(ChainTY::read(child));
    }
}

void CoordGeomTY::resolvePoints(const PointLookup& findPoint)
{
    // A chain merely stores the lookup and bumps nothing itself, so the list does it.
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

// The counter is shared by all lists, so even a mere read through this overload makes every list
// rebuild its index at the next search. Read through a const list, which picks the other overload.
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
    // An index equal to the count is allowed and gives the whole length, which `getLength` relies
    // on. With lengths 10, 20 and 5, index 2 gives 30, index 3 gives 35 and index 4 is undefined.
    if (index > m_elements.size())
        return kUndefined;
    double distance = 0.0;
    for (const auto& element : std::span(m_elements).first(index))
        distance += element->getLength();
    return distance;
}

// The element must not be null, since the other methods dereference every entry unchecked. An
// index beyond the end is clamped to the end.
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
    // The new elements go behind those already in the list; nothing is cleared first.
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
        // Chains are no segments and are left out, as are segments without a shape. The next
        // element then starts away from the last node, so its start is added as a corner of its
        // own.
        if (!segment || !segment->shape())
            continue;
        const StationCalc& shape = *segment->shape();
        if (nodes.empty() || !samePosition(nodes.back().point, shape.start(), kSameCorner))
            nodes.push_back({Pnt::at(shape.start())});
        // A line from A to B followed by a curve from B to C about M gives the nodes A, B, M, C.
        // The centre node carries the direction of the turn and borrows the start's elevation.
        if (shape.isArc()) {
            nodes.push_back({Pnt::at(shape.centre(), shape.start().elev),
                             shape.turn() == Turn::Clockwise ? FigureSegmentType::ArcClockwise
                                                             : FigureSegmentType::ArcCounterClockwise});
        }
        nodes.push_back({Pnt::at(shape.end())});
    }
    return nodes;
}

// Each element turns about its own start and is then joined to the already turned end before it,
// so the run from `first` on turns as one rigid piece. The geometry must be edited before this is
// called, as the joints come from the elements' current ends.
void CoordGeomTY::rechain(std::size_t first, PointType start, double rotation)
{
    ShapeEpoch::bump();
    for (std::size_t index = first; index < m_elements.size(); ++index) {
        CoordGeomType& element = *m_elements[index];
        element.UpdateStart(start, rotation);
        // An element of length 0 offers no usable end, so the element after it joins the last one
        // that has a length.
        if (element.getLength() > 0.0)
            start = element.getEnd();
    }
}

// Starting at 100 with lengths 10, 20 and 5, the elements get 100, 110 and 130. The epoch is left
// alone because stations affect neither shapes nor the index.
void CoordGeomTY::restation(double startStation)
{
    for (const auto& element : m_elements) {
        element->staStart = startStation;
        startStation += element->getLength();
    }
}

namespace {

/// The grid has at most this many cells for each element, and a few more.
constexpr std::size_t kCellsPerElement = 4;
constexpr std::size_t kSpareCells = 16;

/// The cells from `low` to `high` along one side of the grid, clamped to it.
std::pair<std::size_t, std::size_t> cellSpan(double low, double high, double origin, double size,
                                             std::size_t count)
{
    // Expects `count` to be at least 1. With origin 100, size 10 and 5 cells, 127 falls in cell 2,
    // 95 is clamped to cell 0 and 180 to cell 4. The cap of 1e15 comes before the cast, because
    // casting a double too large for the integer type is undefined.
    const auto cell = [&](double value) {
        const double at = std::floor((value - origin) / size);
        return at <= 0.0 ? std::size_t{0} : std::min(static_cast<std::size_t>(std::min(at, 1e15)), count - 1);
    };
    return {cell(low), cell(high)};
}

} // namespace

void CoordGeomTY::SearchIndex::collect(const PlanBox& area, std::vector<std::size_t>& found) const
{
    // An area wholly outside must be turned away here, since `cellSpan` would clamp it to the
    // border cells and report their elements. Zero rows means that no element has a box.
    if (rows == 0 || area.maxNorth < extent.minNorth || area.minNorth > extent.maxNorth ||
        area.maxEast < extent.minEast || area.minEast > extent.maxEast)
        return;
    const auto [row0, row1] = cellSpan(area.minNorth, area.maxNorth, extent.minNorth, cellSize, rows);
    const auto [col0, col1] = cellSpan(area.minEast, area.maxEast, extent.minEast, cellSize, columns);
    for (std::size_t row = row0; row <= row1; ++row) {
        for (std::size_t col = col0; col <= col1; ++col) {
            const std::size_t cell = row * columns + col;
            // The extra last entry of `cellStarts` lets the final cell read its end like the
            // others. Elements in `unboxed` are not reported here, so a caller has to try them
            // separately.
            for (std::uint32_t at = cellStarts[cell]; at < cellStarts[cell + 1]; ++at)
                found.push_back(cellElements[at]);
        }
    }
}

// Once this holds, `collect` over the area yields every boxed element, and widening the area
// further finds nothing new.
bool CoordGeomTY::SearchIndex::coversAll(const PlanBox& area) const
{
    return area.minNorth <= extent.minNorth && area.maxNorth >= extent.maxNorth &&
           area.minEast <= extent.minEast && area.maxEast >= extent.maxEast;
}

const CoordGeomTY::SearchIndex* CoordGeomTY::searchIndex() const
{
    if (m_searchEpoch == ShapeEpoch::now() && m_search.entries.size() == m_elements.size())
        return &m_search;
    // A chain's points can move without any bump, so an index that covered one could go stale
    // unnoticed.
    if (std::ranges::any_of(m_elements, [](const auto& each) { return each->kind() == GeometryKind::Chain; }))
        return nullptr;
    SearchIndex index;
    index.entries.reserve(m_elements.size());
    double along = 0.0;
    std::vector<std::size_t> boxed;
    double sizes = 0.0;
    for (const auto& each : m_elements) {
        // Every element gets an entry, even one without length, so that positions in `entries`
        // match positions in the list.
        index.entries.push_back({each->getLength(), each->planBox(), along});
        const SearchEntry& entry = index.entries.back();
        along += entry.length;
        // Written as a negation so that a length that is not a number is passed over too.
        if (!(entry.length > 0.0))
            continue;
        const std::size_t at = index.entries.size() - 1;
        if (!entry.box) {
            index.unboxed.push_back(at);
            continue;
        }
        const PlanBox& box = *entry.box;
        // The first box replaces the initial extent, which would otherwise pull the grid to the
        // coordinate origin.
        index.extent = boxed.empty() ? box
                                     : PlanBox{std::min(index.extent.minNorth, box.minNorth),
                                               std::min(index.extent.minEast, box.minEast),
                                               std::max(index.extent.maxNorth, box.maxNorth),
                                               std::max(index.extent.maxEast, box.maxEast)};
        sizes += std::max(box.maxNorth - box.minNorth, box.maxEast - box.minEast);
        boxed.push_back(at);
    }

    if (!boxed.empty()) {
        // Cells about as large as an element, so that a position finds few elements in its own cell; larger
        // where the elements are small and far apart, so that the grid stays small.
        const double height = index.extent.maxNorth - index.extent.minNorth;
        const double width = index.extent.maxEast - index.extent.minEast;
        // With 4 boxed elements the limit is 4 * 4 + 16 = 32 cells.
        const double mostCells = static_cast<double>(kCellsPerElement * boxed.size() + kSpareCells);
        // The last term keeps the size above zero when all boxes shrink to one point, as the size
        // is a divisor below.
        double size =
            std::max({sizes / static_cast<double>(boxed.size()), std::sqrt(height * width / mostCells),
                      std::max(height, width) / mostCells, kLinearTolerance});
        const auto count = [&size](double length) { return static_cast<std::size_t>(length / size) + 1; };
        // Rounding up each side can still exceed the limit. For 32 cells over 100 by 100 with
        // small elements, the size 17.7 gives 6 by 6 = 36 cells; one step to 26.5 gives 4 by 4.
        // `count` holds `size` by reference and so sees each new value.
        while (static_cast<double>(count(height)) * static_cast<double>(count(width)) > mostCells)
            size *= 1.5;
        index.cellSize = size;
        index.rows = count(height);
        index.columns = count(width);

        // Counts are kept one place further on, so that the running sums become start positions.
        // Cells with 2, 0 and 1 elements count as 0, 2, 0, 1 and sum to 0, 2, 2, 3: the third
        // cell's elements run from 2 up to 3.
        std::vector<std::uint32_t> counts(index.rows * index.columns + 1, 0);
        const auto forEachCell = [&index](const PlanBox& box, auto&& visit) {
            const auto [row0, row1] =
                cellSpan(box.minNorth, box.maxNorth, index.extent.minNorth, index.cellSize, index.rows);
            const auto [col0, col1] =
                cellSpan(box.minEast, box.maxEast, index.extent.minEast, index.cellSize, index.columns);
            for (std::size_t row = row0; row <= row1; ++row)
                for (std::size_t col = col0; col <= col1; ++col)
                    visit(row * index.columns + col);
        };
        for (const std::size_t at : boxed)
            forEachCell(*index.entries[at].box, [&counts](std::size_t cell) { ++counts[cell + 1]; });
        for (std::size_t cell = 1; cell < counts.size(); ++cell)
            counts[cell] += counts[cell - 1];
        // Must be copied before the fill below, which advances `counts` as each cell's next free
        // place.
        index.cellStarts = counts;
        index.cellElements.resize(counts.back());
        for (const std::size_t at : boxed)
            forEachCell(*index.entries[at].box, [&](std::size_t cell) {
                index.cellElements[counts[cell]++] = static_cast<std::uint32_t>(at);
            });
    }
    m_search = std::move(index);
    m_searchEpoch = ShapeEpoch::now();
    // Points to the member itself, whose contents are replaced at the next rebuild, so it should
    // not be held across a change.
    return &m_search;
}
