#pragma once

#include "platform/geometry/Angles.h"
#include "platform/geometry/StationOffset.h"
#include "platform/landxml/NamedElement.h"
#include "platform/landxml/PointType.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

enum class GeometryKind { Line, Curve, Spiral, Chain };

/// A perpendicular foot this far beyond an element's end still belongs to it. The rounded coordinates of a
/// file leave slivers of about this width between elements.
inline constexpr double kElementEndTolerance = 0.001;

/// The box around an element in plan. A position further from it than some offset cannot have a perpendicular
/// foot on the element at a smaller offset.
struct PlanBox {
    double minNorth;
    double minEast;
    double maxNorth;
    double maxEast;

    /// The smallest box around these points.
    [[nodiscard]] static PlanBox around(std::initializer_list<Coord2> points);
    /// The square of the distance, 0 inside.
    [[nodiscard]] double squaredDistanceTo(Coord2 position) const
    {
        const double north = std::max(std::max(minNorth - position.north, position.north - maxNorth), 0.0);
        const double east = std::max(std::max(minEast - position.east, position.east - maxEast), 0.0);
        return north * north + east * east;
    }
};

/// Counts every change of any element's shape and of any list of elements, so that a list can keep what it
/// derives from its elements until one changes. Every copy and every assignment counts too.
class ShapeEpoch {
public:
    ShapeEpoch() { bump(); }
    ShapeEpoch(const ShapeEpoch& /*other*/) { bump(); }
    ShapeEpoch& operator=(const ShapeEpoch& /*other*/)
    {
        bump();
        return *this;
    }
    ~ShapeEpoch() { bump(); }

    static void bump() { s_now.fetch_add(1, std::memory_order_relaxed); }
    [[nodiscard]] static std::uint64_t now() { return s_now.load(std::memory_order_relaxed); }

private:
    static inline std::atomic<std::uint64_t> s_now{1};
};

/// LandXML's spelling of a turn.
[[nodiscard]] std::span<const char* const> xmlNames(Turn);

/// One element of a horizontal alignment or of a parcel's boundary.
///
/// Distances run along the element from its start, offsets are positive to the right, and nothing is scaled.
/// An element whose values define no shape has length 0 and answers no question, but is still written to the
/// file. Directions come from the coordinates and are neither read nor written: files disagree on their unit
/// and origin.
class CoordGeomType : public NamedElement {
public:
    virtual ~CoordGeomType() = default;

    /// Carried to and from the file only; stations are worked out from the lengths.
    double staStart = kUndefined;
    QString oID;

    [[nodiscard]] virtual GeometryKind kind() const = 0;
    [[nodiscard]] virtual std::unique_ptr<CoordGeomType> clone() const = 0;

    [[nodiscard]] virtual PointType getStart() const { return m_start; }
    [[nodiscard]] virtual PointType getEnd() const { return m_end; }
    [[nodiscard]] virtual double getLength() const = 0;
    /// Azimuths of the tangents at the ends; undefined without a shape.
    [[nodiscard]] virtual double getDirStart() const = 0;
    [[nodiscard]] virtual double getDirEnd() const = 0;

    /// The position at a distance and offset; distances beyond the ends continue the element. The elevation
    /// runs linearly from the start's to the end's.
    [[nodiscard]] virtual std::optional<Coord3> getPntAtDistanceOffset(double distance,
                                                                       double offset) const = 0;
    /// The perpendicular foot of a position. Its distance may lie beyond the ends.
    [[nodiscard]] virtual std::optional<StationOffset> getDistanceOffsetAtPnt(Coord2 position) const = 0;
    /// Where the infinite line through `point` along `azimuth` crosses the element.
    [[nodiscard]] virtual std::vector<Coord2> getIntersect(Coord2 point, double azimuth) const = 0;

    /// Moves the element to `start` (an empty point: it stays) and turns it by `rotation` degrees clockwise
    /// about its start. Its shape and its elevations stay, except that the start takes an elevation that is
    /// given.
    virtual void UpdateStart(const PointType& start, double rotation) = 0;

    /// Around the element's shape; nothing for an element without one, and for a chain.
    [[nodiscard]] const std::optional<PlanBox>& planBox() const { return m_box; }

    /// Looks up the points that the element refers to by name, and works out its shape.
    virtual void resolvePoints(const PointLookup& findPoint) = 0;

    virtual void toXml(XmlWriter& out) const = 0;

protected:
    /// Reads the attributes and children that all elements share.
    void readShared(const XmlElement& element);
    /// Opens the element with the shared attributes; its own attributes may follow.
    void writeShared(XmlWriter& out, const char* elementName) const;
    void moveStartTo(const PointType& start);
    /// Gives a point a newly computed plan position; it then no longer stands for a named point.
    static void place(PointType& point, Coord2 position);

    PointType m_start;
    PointType m_end;
    std::optional<PlanBox> m_box; ///< Set with the shape, which bumps the epoch.

private:
    ShapeEpoch m_epoch;
};
