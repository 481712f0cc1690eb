/*
 * Turns a chain of points into the report of its legs: one text per leg, a summary of the last
 * leg, and the last straight leg's direction and distance. The first element only sets the
 * starting point; each later one is measured from the point before it, as a straight leg or an
 * arc. A builder writes into the results and carries three things from leg to leg: the azimuth the
 * next angle is turned from, the running length, and the area figure, which adds area and
 * perimeter to the text once it is closed.
 */
#include "cogo/inverse/InverseReport.h"

#include "cogo/inverse/texts.h"
#include "platform/base/Strings.h"
#include "ui/units/CSurveyUtility.h"
#include "ui/units/SurveyUnits.h"

namespace {

// The report uses CR LF throughout, as the history heading in texts.h does, so joined texts keep
// one kind of line end.
const QString kLineEnd = u"\r\n"_s;

// An undefined value is passed on as kUndefined and not multiplied, because a scaled marker might
// no longer be recognised as undefined.
QString length(double value, double scale)
{
    return GetUtility().FormatLength(defined(value) ? value * scale : kUndefined);
}

QString direction(double azimuth)
{
    return GetUtility().formatAzimuth(azimuth);
}

QString angle(double degrees)
{
    return GetUtility().FormatAngle(degrees);
}

/// The two area units of the project's unit system: square metres and hectares, or feet and acres.
std::pair<UnitArea, UnitArea> areaUnits()
{
    switch (SurveyUnits::areaUnitOf(GetUtility().project.length)) {
    case UnitArea::SquareFoot: return {UnitArea::SquareFoot, UnitArea::Acre};
    case UnitArea::UsSquareFoot: return {UnitArea::UsSquareFoot, UnitArea::UsAcre};
    // Any unit other than the two kinds of square foot ends up with square metres and hectares.
    default: break;
    }
    return {UnitArea::SquareMetre, UnitArea::Hectare};
}

// Gives the same area twice, first in the small unit and then in the large one, followed by the
// perimeter. Each line carries its own line end, so the result can be appended to a leg's text as
// it is.
QString areaSummary(const AreaResult& area)
{
    const CSurveyUtility& u = GetUtility();
    const auto [small, large] = areaUnits();
    return CLoadStr(Text::InverseArea) + u.FormatArea(area.area, UnitArea::Project, small) + kLineEnd +
           CLoadStr(Text::InverseArea) + u.FormatArea(area.area, UnitArea::Project, large) + kLineEnd +
           CLoadStr(Text::InversePerimeter) + u.FormatLength(area.perimeter) + kLineEnd;
}

// Builds the results leg by leg. start() must come before the first leg, because both kinds of leg
// use m_area without testing it. Legs must arrive in chain order, since turned angles and totals
// depend on the leg before. The results are held by reference and have to outlive the builder.
class ChainBuilder {
public:
    // The first leg is turned from the reverse of a direction that reads 180, so its turned angle reads as
    // its direction does, from north or from south.
    explicit ChainBuilder(InverseResults& results)
        : m_results(results), m_previous(GetUtility().ApplyAngleDirection(kNoPreviousLeg))
    {
    }

    void start(const Pnt& point) { m_area.emplace(point); }

    // Reports a straight leg from p to q, and also stands in for an arc that can't be formed. This
    // is the one place that sets the direction and distance values, so after a real arc they still
    // describe the last straight leg.
    void line(const Pnt& p, const Pnt& q)
    {
        const LineLeg leg = inverseLine(p, q, m_previous);
        // Summed once, before the two passes, so that grid and ground show the same total at
        // different scales; m_total itself moves on in finish().
        const double total = m_total + leg.horizontal;
        QString text;
        for (const auto& [scale, grid] : passes()) {
            // The pass already holds scaled lengths, so they are formatted below with a factor of
            // 1.0. The running total is not part of it and gets the scale itself.
            const LineLeg pass = atScale(leg, scale);
            text += heading(p, q, grid);
            text += CLoadStr(Text::InverseLineDirection).arg(direction(pass.azimuth)) + kLineEnd;
            text += CLoadStr(Text::InverseLineHd).arg(length(pass.horizontal, 1.0)) + kLineEnd;
            // Without a height difference the slope distance, zenith, vertical distance, grade and
            // dZ lines are left out. Zenith and grade are tested again on their own, as either can
            // be undefined even then.
            if (defined(pass.heightDiff)) {
                text += CLoadStr(Text::InverseLineSd).arg(length(pass.slope, 1.0)) + kLineEnd;
                if (defined(pass.zenith))
                    text += CLoadStr(Text::InverseLineZenith).arg(angle(pass.zenith)) + kLineEnd;
                text += CLoadStr(Text::InverseLineVd).arg(length(pass.heightDiff, 1.0)) + kLineEnd;
                if (defined(pass.gradePercent))
                    text += CLoadStr(Text::InverseLineGrade).arg(pass.gradePercent, 0, 'f', 2) + kLineEnd;
            }
            // The plane differences in the project's order of the axes.
            const QString dNorth = CLoadStr(Text::InverseLineDNorth).arg(length(pass.dNorth, 1.0)) + kLineEnd;
            const QString dEast = CLoadStr(Text::InverseLineDEast).arg(length(pass.dEast, 1.0)) + kLineEnd;
            text += GetUtility().axes()[0] == Axis::East ? dEast + dNorth : dNorth + dEast;
            if (defined(pass.heightDiff))
                text += CLoadStr(Text::InverseLineDElev).arg(length(pass.heightDiff, 1.0)) + kLineEnd;
            // Taken from the unscaled leg: a change of scale leaves angles as they are.
            text += CLoadStr(Text::InverseLineTurned).arg(angle(leg.turned)) + kLineEnd;
            text += CLoadStr(Text::InverseLineTotal).arg(length(total, scale)) + kLineEnd;
            // The leg enters the area in the grid pass alone; adding it in both would count it
            // twice. The area is therefore a grid area and appears under the grid heading only.
            if (grid) {
                m_area->addLine(q);
                if (m_area->isClosed())
                    text += areaSummary(m_area->closeArea());
            }
        }
        const CSurveyUtility& u = GetUtility();
        // The values kept for other uses are grid lengths, without the ground scale.
        m_results.distanceText = u.FormatLength(leg.horizontal);
        m_results.directionText = direction(leg.azimuth);
        m_results.direction = u.ApplyAngleDirection(leg.azimuth);
        m_results.distance = leg.horizontal;
        // One arg() call with all four strings replaces the markers in a single pass, so a point
        // name that contains "%3" is not filled in by mistake.
        m_results.summary = CLoadStr(Text::InverseSummary)
                                .arg(p.name, q.name, m_results.distanceText, m_results.directionText);
        finish(text, leg.azimuth, total);
    }

    // Reports an arc leg from p to q. The element's third point is a point on the arc for
    // ArcThrough and the centre otherwise, where the kind also fixes the sense of turning.
    void arc(const Pnt& p, const Pnt& q, const InverseElement& element)
    {
        const bool through = element.kind == InverseKind::ArcThrough;
        const std::optional<ArcLeg> leg =
            through ? inverseArcThrough(p, element.third, q, m_previous)
                    : inverseArcAbout(p, element.third, q,
                                      element.kind == InverseKind::ArcRight ? Turn::Clockwise
                                                                            : Turn::CounterClockwise,
                                      m_previous);
        if (!leg) {
            // The size before this leg's text is added is the leg's index from 0: with one leg
            // reported, a refused second leg gives 1. A later refusal overwrites it. The leg then
            // goes through line(), so texts and legs stay in step.
            m_results.refusedArc = int(m_results.legTexts.size());
            return line(p, q);
        }
        const double total = m_total + leg->length;
        QString text;
        for (const auto& [scale, grid] : passes()) {
            text += heading(p, q, grid);
            text += CLoadStr(Text::InverseArcStart) + p.name + kLineEnd;
            text +=
                CLoadStr(Text::InverseArcSense) +
                CLoadStr(leg->turn == Turn::Clockwise ? Text::InverseTurnsRight : Text::InverseTurnsLeft) +
                kLineEnd;
            text += CLoadStr(Text::InverseArcChordDirection) + direction(leg->chordAzimuth) + kLineEnd;
            text += CLoadStr(Text::InverseArcChord) + length(leg->chord, scale) + kLineEnd;
            text += CLoadStr(Text::InverseArcRadius) + length(leg->radius, scale) + kLineEnd;
            text += CLoadStr(Text::InverseArcLength) + length(leg->length, scale) + kLineEnd;
            text += CLoadStr(Text::InverseArcDelta) + angle(leg->sweep) + kLineEnd;
            text += through ? CLoadStr(Text::InverseArcOnArc) + element.third.name + kLineEnd
                            : CLoadStr(Text::InverseArcCentre) + element.third.name + kLineEnd;
            text += CLoadStr(Text::InverseArcEnd) + q.name + kLineEnd;
            text += CLoadStr(Text::InverseArcTurned) + angle(leg->turned) + kLineEnd;
            text += CLoadStr(Text::InverseArcTotal) + length(total, scale) + kLineEnd;
            if (grid) {
                m_area->addArc(leg->centre, q, leg->turn);
                if (m_area->isClosed())
                    text += areaSummary(m_area->closeArea());
            }
        }
        m_results.summary = CLoadStr(Text::InverseArcSummary).arg(p.name, q.name, length(leg->length, 1.0));
        // The next angle is turned from the chord's azimuth, while the total grows by the length
        // along the arc.
        finish(text, leg->chordAzimuth, total);
    }

private:
    /// Lengths as computed from the coordinates, then on the ground: the scale factor is grid distance per
    /// ground distance, as the reduction of shots uses it, so the ground length is the grid length divided by
    /// it.
    static std::array<std::pair<double, bool>, 2> passes()
    {
        const double scale = GetUtility().project.scaleFactor;
        // With a scale factor of 0.9996 the ground pass multiplies by about 1.0004, so 100 m on
        // the grid reads 100.04 m. A factor of zero or less gives 1.0, and the second pass then
        // repeats the grid lengths.
        return {{{1.0, true}, {scale > 0 ? 1.0 / scale : 1.0, false}}};
    }

    static QString heading(const Pnt& p, const Pnt& q, bool grid)
    {
        return CLoadStr(grid ? Text::InverseGridHeading : Text::InverseScaledHeading).arg(p.name, q.name) +
               kLineEnd;
    }

    // Closes a leg of either kind. It must run last, because the leg's own figures are worked out
    // from the old m_previous and m_total.
    void finish(const QString& text, double azimuth, double total)
    {
        m_results.legTexts << text;
        m_previous = azimuth;
        m_total = total;
    }

    InverseResults& m_results;
    // Empty until start(), as the area can't be set up without its first point.
    std::optional<AreaCalc> m_area;
    double m_previous;
    // Grid length of the legs so far, straight legs by their horizontal distance.
    double m_total = 0.0;
};

} // namespace

InverseResults buildInverseResults(const std::vector<InverseElement>& chain)
{
    // An empty chain or a single point returns these defaults: no leg texts, undefined values and
    // refusedArc at -1.
    InverseResults results;
    ChainBuilder builder(results);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const InverseElement& element = chain[i];
        // The first element is taken as the start by its place in the chain, whatever its kind
        // says.
        if (i == 0)
            builder.start(element.point);
        else if (element.kind == InverseKind::Line)
            builder.line(chain[i - 1].point, element.point);
        else
            builder.arc(chain[i - 1].point, element.point, element);
    }
    return results;
}
