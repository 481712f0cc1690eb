#pragma once

#include "platform/geometry/FigureNode.h"
#include "platform/geometry/StationPath.h"
#include "roads/horizontal/CoordGeomType.h"

#include <QStringList>

/// A line through named points, which follows them when they move. A point whose geometry is "curve" makes an
/// arc from the point before it to the point after it. Names that are not found are passed over.
class ChainTY final : public CoordGeomType {
public:
    [[nodiscard]] static ChainTY read(const XmlElement& element);

    QStringList pointNames;
    QString code;
    QString timeStamp;
    PointGeometry pointGeometry = PointGeometry::None;
    DtmAttribute dtmAttribute = DtmAttribute::None;
    SurveyRole role = SurveyRole::None;

    /// True when there are names and every one is found.
    [[nodiscard]] bool AllPointsExist() const;
    /// The points that are found, as a line figure.
    [[nodiscard]] FigureNodes nodes() const;
    [[nodiscard]] StationPath path() const;

    GeometryKind kind() const override { return GeometryKind::Chain; }
    std::unique_ptr<CoordGeomType> clone() const override { return std::make_unique<ChainTY>(*this); }
    PointType getStart() const override;
    PointType getEnd() const override;
    double getLength() const override;
    double getDirStart() const override;
    double getDirEnd() const override;
    /// Unlike the other elements, a chain does not continue beyond its end.
    std::optional<Coord3> getPntAtDistanceOffset(double distance, double offset) const override;
    std::optional<StationOffset> getDistanceOffsetAtPnt(Coord2 position) const override;
    /// Chains take no part in intersections.
    std::vector<Coord2> getIntersect(Coord2, double) const override { return {}; }
    /// A chain stays on its points.
    void UpdateStart(const PointType&, double) override {}
    /// The chain keeps the lookup, and asks it at every use.
    void resolvePoints(const PointLookup& findPoint) override { m_findPoint = findPoint; }
    /// Where the chain finds its points: its own file's lookup; empty until one is given.
    [[nodiscard]] const PointLookup& pointLookup() const { return m_findPoint; }
    void toXml(XmlWriter& out) const override;

private:
    [[nodiscard]] const CgPoint* find(const QString& pointName) const;

    PointLookup m_findPoint;
};
