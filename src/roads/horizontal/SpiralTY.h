#pragma once

#include "platform/geometry/Clothoid.h"
#include "roads/horizontal/CoordGeomType.h"

/// What decides a spiral's shape. Either radius may be `kInfiniteRadius`.
struct SpiralParameters {
    double length = kUndefined;
    double radiusStart = kInfiniteRadius;
    double radiusEnd = kInfiniteRadius;
    Turn turn = Turn::Clockwise;
};

/// A transition spiral. It is always computed as a clothoid, whatever type the file names.
class SpiralTY final : public CoordGeomType {
public:
    [[nodiscard]] static SpiralTY read(const XmlElement& element);

    QString spiType = QStringLiteral("clothoid"); ///< Kept for saving.
    [[nodiscard]] bool isClothoid() const;

    [[nodiscard]] const SpiralParameters& parameters() const { return m_parameters; }
    /// Nothing while the element's values define no spiral.
    [[nodiscard]] const std::optional<Clothoid>& shape() const { return m_shape; }

    /// Makes this the spiral that leaves `start` along `direction`; false, and unchanged, when there is none.
    bool CalcSpiral(Coord2 start, double direction, const SpiralParameters& parameters);

    GeometryKind kind() const override { return GeometryKind::Spiral; }
    std::unique_ptr<CoordGeomType> clone() const override { return std::make_unique<SpiralTY>(*this); }
    double getLength() const override;
    double getDirStart() const override;
    double getDirEnd() const override;
    std::optional<Coord3> getPntAtDistanceOffset(double distance, double offset) const override;
    std::optional<StationOffset> getDistanceOffsetAtPnt(Coord2 position) const override;
    std::vector<Coord2> getIntersect(Coord2 point, double azimuth) const override;
    void UpdateStart(const PointType& start, double rotation) override;
    void resolvePoints(const PointLookup& findPoint) override;
    void toXml(XmlWriter& out) const override;

private:
    void Validate();
    void updateBox();
    [[nodiscard]] double directionFromPoints() const;

    SpiralParameters m_parameters;
    PointType m_pi;
    std::optional<Clothoid> m_shape;
};
