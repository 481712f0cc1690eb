/*
 * Keeps station equations sorted by internal station and converts between internal and display
 * stations. The last equation passed sets the correction that is added to an internal station;
 * before the first it is 0. The walks here rely on the sorted order. Back stations are derived, so
 * adding, removing and shifting each end by recomputing them.
 */
#include "roads/horizontal/StaEquationCollection.h"

#include "platform/geometry/Tolerance.h"
#include "platform/landxml/Attribute.h"
#include "platform/landxml/XmlElement.h"

#include <algorithm>

namespace {

constexpr std::tuple kAttributes{
    Attribute{"staAhead", &StaEquation::staAhead},
    Attribute{"staBack", &StaEquation::staBack},
    Attribute{"staInternal", &StaEquation::staInternal},
    Attribute{"desc", &StaEquation::desc},
};

double correctionAfter(const StaEquation& equation)
{
    // An equation at internal 500 with ahead 800 gives +300, so internal 520 is displayed as 820.
    return equation.staAhead - equation.staInternal;
}

} // namespace

bool StaEquationCollection::AddStaEquation(const StaEquation& equation)
{
    const auto samePlace = [&](const StaEquation& other) {
        return DblEqual(other.staInternal, equation.staInternal);
    };
    // Places are compared with a tolerance, so a near duplicate is refused too.
    if (!defined(equation.staInternal, equation.staAhead) || std::ranges::any_of(m_equations, samePlace))
        return false;
    m_equations.insert(
        std::ranges::upper_bound(m_equations, equation.staInternal, {}, &StaEquation::staInternal), equation);
    updateBackStations();
    return true;
}

void StaEquationCollection::remove(std::size_t index)
{
    if (index >= m_equations.size())
        return;
    m_equations.erase(m_equations.begin() + static_cast<std::ptrdiff_t>(index));
    updateBackStations();
}

void StaEquationCollection::shift(double delta)
{
    // Moving all by the same amount keeps them sorted. As the ahead station stays, the correction
    // shrinks by delta: 500 with ahead 800, shifted by 100, goes from +300 to +200.
    for (StaEquation& equation : m_equations)
        equation.staInternal += delta;
    updateBackStations();
}

void StaEquationCollection::updateBackStations()
{
    double correction = 0.0;
    for (StaEquation& equation : m_equations) {
        // Uses the correction of the equation before, so this line must come before the next one.
        // After a correction of +300, an equation at 900 has back station 1200. A back station
        // that the caller supplied is overwritten.
        equation.staBack = equation.staInternal + correction;
        correction = correctionAfter(equation);
    }
}

double StaEquationCollection::toDisplay(double internal, StationSide side) const
{
    if (!defined(internal))
        return kUndefined;
    double correction = 0.0;
    for (const StaEquation& equation : m_equations) {
        // The sides differ only at the equation itself: at 500 with ahead 800, Back gives 500 and
        // Ahead gives 800.
        const bool passed = side == StationSide::Back ? DblLess(equation.staInternal, internal)
                                                      : DblLessEqual(equation.staInternal, internal);
        if (passed)
            correction = correctionAfter(equation);
    }
    return internal + correction;
}

std::vector<EquationSegment> StaEquationCollection::segments(double start, double end) const
{
    std::vector<EquationSegment> result{{start, end, 0.0}};
    for (const StaEquation& equation : m_equations) {
        // Each equation cuts the last stretch short and opens a new one that runs to the end.
        result.back().end = equation.staInternal;
        result.push_back({equation.staInternal, end, correctionAfter(equation)});
    }
    return result;
}

std::vector<double> StaEquationCollection::toInternal(double display, double start, double end) const
{
    std::vector<double> found;
    if (!defined(display))
        return found;
    const auto add = [&found](double internal) {
        // Where an equation makes no jump, the stretches on both sides yield the same station; it
        // is reported once.
        if (std::ranges::none_of(found, [internal](double other) { return DblEqual(other, internal); }))
            found.push_back(internal);
    };

    // Before the start the correction is 0, so the display station is the internal one.
    if (DblLess(display, start))
        add(display);
    const auto stretches = segments(start, end);
    for (const EquationSegment& stretch : stretches) {
        const double internal = display - stretch.correction;
        const bool isLast = &stretch == &stretches.back();
        // Each stretch is tried with its own correction. With an equation at 500, ahead 800,
        // display 600 gives 600 and 300, both outside their stretches: a gap. With ahead 400,
        // display 450 gives 450 and 550, both inside: an overlap. The last stretch has no upper
        // limit.
        if (DblGreaterEqual(internal, stretch.start) && (isLast || DblLessEqual(internal, stretch.end)))
            add(internal);
    }
    return found;
}

void StaEquationCollection::read(const XmlElement& element)
{
    StaEquation equation;
    readAttributes(element.attributes, equation, kAttributes);
    // Many files place an equation by its back station alone. Files list equations along the road, so the
    // stationing it arrives with is that of the equation before it.
    if (!defined(equation.staInternal) && defined(equation.staBack))
        equation.staInternal =
            equation.staBack - (m_equations.empty() ? 0.0 : correctionAfter(m_equations.back()));
    // An equation that still lacks a station, or falls on one already held, is left out.
    AddStaEquation(equation);
}

void StaEquationCollection::toXml(XmlWriter& out) const
{
    for (const StaEquation& equation : m_equations) {
        startElement(out, "StaEquation", equation, kAttributes);
        out.end();
    }
}
