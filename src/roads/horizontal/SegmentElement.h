#pragma once

#include "platform/geometry/StationCalc.h"
#include "roads/horizontal/CoordGeomType.h"

/// What a line and a circular curve have in common: one StationCalc answers for them.
class SegmentElement : public CoordGeomType {
public:
    /// Nothing while the element's values define no shape.
    [[nodiscard]] const std::optional<StationCalc>& shape() const { return m_shape; }

    double getLength() const override;
    double getDirStart() const override;
    double getDirEnd() const override;
    std::optional<Coord3> getPntAtDistanceOffset(double distance, double offset) const override;
    std::optional<StationOffset> getDistanceOffsetAtPnt(Coord2 position) const override;
    std::vector<Coord2> getIntersect(Coord2 point, double azimuth) const override;

protected:
    std::optional<StationCalc> m_shape;
};
