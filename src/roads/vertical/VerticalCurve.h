#pragma once

#include "platform/base/Defined.h"

#include <QString>

/// How the grade changes at a point of vertical intersection; named after the LandXML elements.
enum class PviKind { PVI, ParaCurve, UnsymParaCurve, CircCurve };

/// A point of vertical intersection, with the curve that rounds it.
struct PviElement {
    double station = kUndefined; ///< Internal.
    double elevation = kUndefined;
    PviKind kind = PviKind::PVI;
    double length = kUndefined;    ///< Of a symmetric parabola, horizontally.
    double lengthIn = kUndefined;  ///< Of an asymmetric parabola, before the PVI...
    double lengthOut = kUndefined; ///< ...and after it.
    double radius = kUndefined; ///< Of a circular curve. Its sign is ignored: the grades tell crest from sag.
    QString desc;
};

/// The curve at a PVI between two grades (rise over run). One of no size is a sharp break. Where a grade is
/// undefined, as at the ends of a profile, a parabola still has its lengths but no elevations.
class VerticalCurve {
public:
    VerticalCurve(const PviElement& pvi, double gradeIn, double gradeOut);

    /// Horizontal distances from the curve's start to the PVI, and from the PVI to its end.
    [[nodiscard]] double lengthIn() const { return m_lengthIn; }
    [[nodiscard]] double lengthOut() const { return m_lengthOut; }
    [[nodiscard]] double startStation() const { return m_station - m_lengthIn; }
    [[nodiscard]] double endStation() const { return m_station + m_lengthOut; }
    /// True strictly between the curve's ends.
    [[nodiscard]] bool holds(double station) const;

    /// The elevation at a station between the curve's ends.
    [[nodiscard]] double elevationAt(double station) const;

    [[nodiscard]] bool isCrest() const { return m_gradeIn > m_gradeOut; }
    /// Where the road turns from climbing to falling or back; undefined when it does not do so here.
    [[nodiscard]] double turningStation() const;

private:
    [[nodiscard]] double ElevOnCircCurve(double station) const;
    [[nodiscard]] double ElevOnParaCurve(double station) const;
    /// The grade at the PVI's station, where the two halves of a parabola meet.
    [[nodiscard]] double middleGrade() const;

    double m_station;
    double m_elevation;
    double m_gradeIn;
    double m_gradeOut;
    double m_lengthIn = 0.0;
    double m_lengthOut = 0.0;
    double m_radius = 0.0; // 0 unless the curve is circular
};
