#pragma once

#include "platform/geometry/CurveSolver.h"
#include "roads/horizontal/SegmentElement.h"

/// A circular curve.
class CurveTY final : public SegmentElement {
public:
    CurveTY() = default;
    CurveTY(Coord3 start, Coord2 centre, Coord3 end, Turn turn);
    /// A missing centre, end or turn is worked out from what the element does give.
    [[nodiscard]] static CurveTY read(const XmlElement& element);

    QString crvType; ///< LandXML's "arc" or "chord": which degree of curve the designer meant.

    /// Every value of the curve, as a calculator shows them; nothing without a shape.
    [[nodiscard]] std::optional<CircularCurve> values() const;
    /// Makes this the curve that `solveCurve` finds; false, and unchanged, when it finds none.
    bool CalcCurv(CurveMethod method, const CircularCurve& known);

    GeometryKind kind() const override { return GeometryKind::Curve; }
    std::unique_ptr<CoordGeomType> clone() const override { return std::make_unique<CurveTY>(*this); }
    void UpdateStart(const PointType& start, double rotation) override;
    void resolvePoints(const PointLookup& findPoint) override;
    void toXml(XmlWriter& out) const override;

private:
    void Validate();
    [[nodiscard]] Turn likelyTurn() const;
    [[nodiscard]] Coord2 centreFromRadius(Turn turn) const;

    PointType m_centre;
    // As the file gave them; they count only where the points leave the shape open.
    PointType m_pi;
    std::optional<Turn> m_turn;
    double m_radius = kUndefined;
    double m_length = kUndefined;
};
