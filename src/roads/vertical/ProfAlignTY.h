#pragma once

#include "platform/landxml/NamedElement.h"
#include "roads/vertical/VerticalCurve.h"

#include <optional>
#include <vector>

/// An end of a vertical alignment, or a place where it turns.
struct ProfileKeyPoint {
    double station;
    double elevation;
    bool isHigh;
};

struct ProfileExtents {
    double minStation;
    double maxStation;
    double minElevation;
    double maxElevation;
};

/// A vertical alignment: the design elevation along a road, by internal station.
struct ProfAlignTY : NamedElement {
    std::vector<PviElement> PVIElements; ///< In order along the road.

    /// Rise over run; undefined when a value is missing or the two lie at one station.
    [[nodiscard]] static double GradeBetween(const PviElement& a, const PviElement& b);
    /// The curve at an element, between the grades to its neighbours.
    [[nodiscard]] VerticalCurve curveAt(std::size_t index) const;

    /// Nothing more than 0.01 outside the first and last PVI, on a curve at either of those, or where a grade
    /// is undefined.
    [[nodiscard]] std::optional<double> getElevAtStation(double station) const;

    /// The two ends, and the high and low points between them, in order.
    [[nodiscard]] std::vector<ProfileKeyPoint> keyPoints() const;
    /// The box around all PVIs; nothing without any.
    [[nodiscard]] std::optional<ProfileExtents> ComputeExtents() const;

    /// The first element that lacks its station or elevation, is out of order, or whose curve overlaps a
    /// neighbour's. Curves may touch.
    [[nodiscard]] std::optional<std::size_t> FindInvalidElement() const;

    [[nodiscard]] static ProfAlignTY read(const XmlElement& element);
    void toXml(XmlWriter& out) const;
};
