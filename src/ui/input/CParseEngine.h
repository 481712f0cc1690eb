#pragma once

#include "platform/geometry/Coord.h"
#include "ui/units/CSurveyUtility.h"

#include <functional>

/// Evaluates what is typed into a distance or direction field.
///
/// A text is one term, or two joined by one of + - * /. A term is a value in any notation, a point pair
/// "A..B" (their distance or direction) or a triple "A..B..C" (both legs, or the angle at B). A text that
/// reads as one value is never split, so 45-30 is 45°30'.
class CParseEngine {
public:
    using PointLookup = std::function<std::optional<Coord2>(const QString& name)>;

    CParseEngine(const UnitSettings& project, PointLookup findPoint);

    /// The units of `input` are real ones, not `Project`.
    Result<double> ParseDistance(const QString& text, const DistanceInput& input) const;
    Result<double> ParseDirection(const QString& text, const AngleInput& input) const;

private:
    UnitSettings m_project;
    PointLookup m_findPoint;
};
