#pragma once

#include "platform/geometry/FigureNode.h"
#include "roads/horizontal/CoordGeomType.h"

#include <concepts>
#include <memory>
#include <ranges>
#include <span>
#include <vector>

/// An ordered list of lines, curves, spirals and chains: the "CoordGeom" of an alignment, a parcel or a plan
/// feature. A copy has its own elements.
class CoordGeomTY : public NamedElement {
public:
    CoordGeomTY() = default;
    CoordGeomTY(const CoordGeomTY& other);
    CoordGeomTY(CoordGeomTY&&) noexcept = default;
    CoordGeomTY& operator=(const CoordGeomTY& other) { return *this = CoordGeomTY(other); }
    CoordGeomTY& operator=(CoordGeomTY&&) noexcept = default;

    /// Call `resolvePoints` once the file's points are all there.
    [[nodiscard]] static CoordGeomTY read(const XmlElement& element);
    /// Appends the lines, curves, spirals and chains of another "CoordGeom" element.
    void readElements(const XmlElement& element);
    void resolvePoints(const PointLookup& findPoint);
    void toXml(XmlWriter& out) const;

    [[nodiscard]] std::size_t GetElementCount() const { return m_elements.size(); }
    /// Null beyond the last element.
    [[nodiscard]] CoordGeomType* GetElementAt(std::size_t index);
    [[nodiscard]] const CoordGeomType* GetElementAt(std::size_t index) const;
    /// For `for (const CoordGeomType& element : list.elements())`.
    [[nodiscard]] auto elements() const
    {
        return m_elements |
               std::views::transform([](const auto& each) -> const CoordGeomType& { return *each; });
    }

    /// The sum of the elements' lengths.
    [[nodiscard]] double getLength() const { return GetElementStartDistance(m_elements.size()); }
    /// The sum of the lengths of the elements before `index`.
    [[nodiscard]] double GetElementStartDistance(std::size_t index) const;

    template <std::derived_from<CoordGeomType> Element>
    void append(Element element)
    {
        m_elements.push_back(std::make_unique<Element>(std::move(element)));
        ShapeEpoch::bump();
    }
    /// Puts an element before the one at `index`, or at the end; the elements behind it stay where they are.
    void insert(std::size_t index, std::unique_ptr<CoordGeomType> element);
    /// The elements behind it stay where they are.
    void remove(std::size_t index);

    /// Appends a figure's lines and arcs. Splines, and arcs that their points do not define, become chords.
    void LoadFromFigure(std::span<const FigureNode> nodes);
    /// The corners of the lines and curves as a figure, with a centre node for each curve. Where an element
    /// starts at the end of the one before, that corner is given once.
    [[nodiscard]] FigureNodes toFigure() const;

    /// Moves each element from `first` on to the end of the one before (the one at `first` to `start`), and
    /// turns them all by `rotation` degrees.
    void rechain(std::size_t first, PointType start, double rotation);
    /// Sets the elements' own start stations.
    void restation(double startStation);

    /// What a search along the list needs of an element, kept until an element or the list changes.
    struct SearchEntry {
        double length;
        std::optional<PlanBox> box;
        double startDistance = 0.0; ///< Along the list.
    };
    /// The elements with a shape by the cells of a grid over their boxes: each element is listed in every
    /// cell its box touches, so that the elements near a position are found without looking at the others.
    struct SearchIndex {
        std::vector<SearchEntry> entries; ///< One for each element, in order.
        /// Elements with a shape but no box, to be tried for every position.
        std::vector<std::size_t> unboxed;
        PlanBox extent{0.0, 0.0, 0.0, 0.0}; ///< Around all the boxes.
        double cellSize = 1.0;
        std::size_t rows = 0;                  ///< Northwards.
        std::size_t columns = 0;               ///< Eastwards.
        std::vector<std::uint32_t> cellStarts; ///< Into `cellElements`, one per cell and one more.
        std::vector<std::uint32_t> cellElements;

        /// Appends the elements listed in the cells that `area` touches; an element may come more than once.
        void collect(const PlanBox& area, std::vector<std::size_t>& found) const;
        /// Whether `area` covers every cell.
        [[nodiscard]] bool coversAll(const PlanBox& area) const;
    };
    /// Null while a chain, whose points may move, is in the list.
    [[nodiscard]] const SearchIndex* searchIndex() const;

private:
    std::vector<std::unique_ptr<CoordGeomType>> m_elements;
    mutable SearchIndex m_search;
    mutable std::uint64_t m_searchEpoch = 0;
};
