/*
 * Holds a circular curve as its start, centre, end and PI points with optional turn, radius and
 * length, and derives an arc from whatever is given. `Validate` is the one place that sets the
 * shape and its box, so every change of the points ends with a call to it. Moving the curve goes
 * through `values`, which solves the current shape, and `CalcCurv`, which writes a solution back
 * into the points.
 */
#include "roads/horizontal/CurveTY.h"

#include "platform/geometry/Arcs.h"
#include "platform/geometry/Cogo.h"
#include "platform/geometry/Intersections.h"
#include "platform/landxml/Attribute.h"

#include <cmath>
#include <numbers>

namespace {

// Used for writing. Reading takes just the turn, radius and length, and the other values follow
// from the shape.
constexpr std::tuple kValueAttributes{
    Attribute{"rot", &CircularCurve::turn},           Attribute{"radius", &CircularCurve::radius},
    Attribute{"length", &CircularCurve::length},      Attribute{"chord", &CircularCurve::chord},
    Attribute{"tangent", &CircularCurve::tangent},    Attribute{"external", &CircularCurve::external},
    Attribute{"midOrd", &CircularCurve::midOrdinate},
};

} // namespace

CurveTY::CurveTY(Coord3 start, Coord2 centre, Coord3 end, Turn turn) : m_turn(turn)
{
    m_start.SetCoords(start);
    m_end.SetCoords(end);
    place(m_centre, centre);
    Validate();
}

CurveTY CurveTY::read(const XmlElement& element)
{
    CurveTY curve;
    curve.readShared(element);
    curve.m_centre.readChild(element, "Center");
    curve.m_pi.readChild(element, "PI");
    readAttribute(element.attributes, "crvType", curve.crvType);
    readAttribute(element.attributes, "radius", curve.m_radius);
    readAttribute(element.attributes, "length", curve.m_length);
    Turn turn{};
    readAttribute(element.attributes, "rot", turn);
    // A missing turn stays unset, so that `Validate` works it out again each time, also after the
    // points are resolved.
    if (turn != Turn{})
        curve.m_turn = turn;
    curve.Validate();
    return curve;
}

std::optional<CircularCurve> CurveTY::values() const
{
    if (!m_shape)
        return std::nullopt;
    return solveCurve(CurveMethod::CentreEnd, {.start = m_shape->start(),
                                               .centre = m_shape->centre(),
                                               .end = m_shape->end(),
                                               .turn = m_shape->turn()});
}

// When the values have no solution, the curve stays as it was.
bool CurveTY::CalcCurv(CurveMethod method, const CircularCurve& known)
{
    const auto solved = solveCurve(method, known);
    if (!solved)
        return false;
    place(m_start, solved->start);
    place(m_centre, solved->centre);
    place(m_end, solved->end);
    // The old PI belongs to the old curve. Left in place, it would be written to the file instead
    // of the computed one.
    m_pi = {};
    m_turn = solved->turn;
    Validate();
    return true;
}

void CurveTY::UpdateStart(const PointType& start, double rotation)
{
    // A curve without a shape is not moved at all, not even its start.
    auto known = values();
    if (!known)
        return;
    moveStartTo(start);
    known->start = m_start.plan();
    known->dirStart += rotation;
    // Start and direction are new while radius and delta come from the old shape, so size and
    // sweep are kept. An empty `start` leaves the point alone, and the curve turns where it
    // stands.
    CalcCurv(CurveMethod::RadiusDelta, *known);
}

void CurveTY::resolvePoints(const PointLookup& findPoint)
{
    for (PointType* point : {&m_start, &m_centre, &m_end, &m_pi})
        point->resolve(findPoint);
    // Comes after all four points, as the turn may depend on the PI and the arc on the others.
    Validate();
}

Turn CurveTY::likelyTurn() const
{
    // Start, centre and end alone fit two arcs, one each way round; the PI shows on which side the
    // curve leaves its chord.
    if (m_pi.plan().IsDefined())
        return turnThrough(m_start.plan(), m_pi.plan(), m_end.plan());
    return crvdir(m_start.plan(), m_centre.plan(), m_end.plan());
}

Coord2 CurveTY::centreFromRadius(Turn turn) const
{
    const double radius = defined(m_radius) ? std::abs(m_radius) : kUndefined;
    // Circles of the curve's radius about both ends meet at the two possible centres, one on each
    // side of the chord.
    const auto centres = intersectCircles(m_start.plan(), radius, m_end.plan(), radius);
    if (!centres)
        return {};
    // The centre of a short clockwise curve lies right of its chord.
    const bool isLong = m_length > std::numbers::pi * radius;
    // Longer than half a circle puts the centre on the other side. With radius 100 the limit is
    // about 314.16: a clockwise curve of length 300 takes the first centre, one of length 400 the
    // second.
    return (turn == Turn::Clockwise) != isLong ? centres->first : centres->second;
}

void CurveTY::Validate()
{
    // The order matters: the centre may need the turn, and a missing end needs both.
    const Turn turn = m_turn.value_or(likelyTurn());
    const Coord2 centre = m_centre.plan().IsDefined() ? m_centre.plan() : centreFromRadius(turn);
    Coord3 end = m_end.coords();
    if (m_end.isEmpty()) {
        const CircularCurve known{
            .start = m_start.plan(), .centre = centre, .turn = turn, .length = m_length};
        if (const auto solved = solveCurve(CurveMethod::CentreLength, known))
            end = withElevation(solved->end, kUndefined);
        // The computed end is stored without an elevation, since the length fixes the plan
        // position alone.
        m_end.SetCoords(end);
    }
    m_shape = StationCalc::arcAboutCentre(m_start.coords(), centre, end, turn);
    // Cleared before the shape is tested, so that a curve that loses its shape does not keep an
    // old box.
    m_box.reset();
    ShapeEpoch::bump();
    if (!m_shape)
        return;
    // The ends, and each point due north, east, south or west of the centre that the arc passes.
    const Coord2 from = m_shape->start().plan();
    const Coord2 to = m_shape->end().plan();
    PlanBox box = PlanBox::around({from, to});
    const double startAzimuth = azm(m_shape->centre(), from);
    for (double cardinal = 0.0; cardinal < kFullCircle; cardinal += kRightAngle) {
        const double turned =
            m_shape->turn() == Turn::Clockwise ? cardinal - startAzimuth : startAzimuth - cardinal;
        // The angle runs from the start in the direction of travel; a full circle is added because
        // fmod keeps a negative sign. A clockwise arc from azimuth 300 with delta 90 reaches north
        // after 60 degrees and includes it, but east would take 150 and is skipped.
        if (std::fmod(turned + kFullCircle, kFullCircle) > m_shape->delta())
            continue;
        const Coord2 extreme = CCogo::Traverse2D(m_shape->centre(), cardinal, m_shape->radius());
        box = PlanBox::around({{box.minNorth, box.minEast}, {box.maxNorth, box.maxEast}, extreme});
    }
    m_box = box;
}

void CurveTY::toXml(XmlWriter& out) const
{
    // Without a shape, the turn, radius and length that were read are written back, so the file
    // loses none of them.
    const CircularCurve written = values().value_or(
        CircularCurve{.turn = m_turn.value_or(Turn{}), .radius = m_radius, .length = m_length});
    writeShared(out, "Curve");
    writeAttributes(out, written, kValueAttributes);
    writeAttribute(out, "crvType", crvType);

    // A stored point goes out as it is, with any reference it has; a computed one is written
    // without being stored.
    const auto orComputed = [](const PointType& point, Coord2 computed) {
        return point.isEmpty() ? PointType{computed.north, computed.east} : point;
    };
    m_start.toXml(out, "Start");
    orComputed(m_centre, written.centre).toXml(out, "Center");
    m_end.toXml(out, "End");
    orComputed(m_pi, written.pi).toXml(out, "PI");
    writeEnd(out);
}
