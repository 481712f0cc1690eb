#pragma once

#include "roads/horizontal/SegmentElement.h"

/// A straight element.
class LineTY final : public SegmentElement {
public:
    LineTY() = default;
    LineTY(Coord3 start, Coord3 end) { SetStartEnd(start, end); }
    [[nodiscard]] static LineTY read(const XmlElement& element);

    void SetStartEnd(Coord3 start, Coord3 end);
    /// Moves the end to a length along an azimuth from the start.
    void UpdateEnd(double direction, double length);
    /// Puts the end on a point, which may name a project point.
    void SetEndPoint(const PointType& end);

    GeometryKind kind() const override { return GeometryKind::Line; }
    std::unique_ptr<CoordGeomType> clone() const override { return std::make_unique<LineTY>(*this); }
    void UpdateStart(const PointType& start, double rotation) override;
    void resolvePoints(const PointLookup& findPoint) override;
    void toXml(XmlWriter& out) const override;

private:
    void Validate();
};
