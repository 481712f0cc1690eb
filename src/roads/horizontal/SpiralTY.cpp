/*
 * Computes a transition spiral as a clothoid and keeps its three points, parameters, shape and box
 * in step. There are two ways to a shape. Validate, after reading or resolving points, works out
 * the start direction from the points and fills in only those that are empty. CalcSpiral is given
 * start and direction, and places all three points itself. The queries then answer from the
 * clothoid alone, except that elevations come from the end points.
 */
#include "roads/horizontal/SpiralTY.h"

#include "platform/geometry/Arcs.h"
#include "platform/geometry/Cogo.h"
#include "platform/landxml/Attribute.h"

#include <cmath>

namespace {

constexpr std::tuple kParameterAttributes{
    Attribute{"length", &SpiralParameters::length},
    Attribute{"radiusEnd", &SpiralParameters::radiusEnd},
    Attribute{"radiusStart", &SpiralParameters::radiusStart},
    Attribute{"rot", &SpiralParameters::turn},
};

/// Some programs write a straight end as radius 0, and some sign the radius by the turn.
double plainRadius(double radius)
{
    // A radius of 0 becomes infinite and -250 becomes 250; the side is carried by the turn alone.
    return radius == 0.0 ? kInfiniteRadius : std::abs(radius);
}

std::optional<Clothoid> clothoidOf(Coord2 start, double direction, const SpiralParameters& parameters)
{
    return Clothoid::create(start, direction, parameters.length, parameters.radiusStart, parameters.radiusEnd,
                            parameters.turn);
}

} // namespace

SpiralTY SpiralTY::read(const XmlElement& element)
{
    SpiralTY spiral;
    spiral.readShared(element);
    spiral.m_pi.readChild(element, "PI");
    readAttribute(element.attributes, "spiType", spiral.spiType);

    SpiralParameters& parameters = spiral.m_parameters;
    // The turn through the three points is only a starting value. It has to be set before the
    // attributes are read, so that a "rot" attribute replaces it.
    parameters.turn = turnThrough(spiral.m_start.plan(), spiral.m_pi.plan(), spiral.m_end.plan());
    readAttributes(element.attributes, parameters, kParameterAttributes);
    // Both radii must be plain before Validate builds the shape from them.
    parameters.radiusStart = plainRadius(parameters.radiusStart);
    parameters.radiusEnd = plainRadius(parameters.radiusEnd);
    spiral.Validate();
    return spiral;
}

bool SpiralTY::isClothoid() const
{
    return spiType.isEmpty() || spiType.compare(u"clothoid", Qt::CaseInsensitive) == 0;
}

bool SpiralTY::CalcSpiral(Coord2 start, double direction, const SpiralParameters& parameters)
{
    // Built in a local first, so that a failure leaves shape, box, parameters and points as they
    // were.
    const auto shape = clothoidOf(start, direction, parameters);
    if (!shape)
        return false;
    m_shape = shape;
    updateBox();
    m_parameters = parameters;
    place(m_start, start);
    place(m_pi, shape->pi());
    place(m_end, shape->pointAt(shape->length()));
    return true;
}

double SpiralTY::getLength() const
{
    return m_shape ? m_shape->length() : 0.0;
}

double SpiralTY::getDirStart() const
{
    return m_shape ? m_shape->directionAt(0.0) : kUndefined;
}

double SpiralTY::getDirEnd() const
{
    return m_shape ? m_shape->directionAt(m_shape->length()) : kUndefined;
}

std::optional<Coord3> SpiralTY::getPntAtDistanceOffset(double distance, double offset) const
{
    if (!m_shape || !defined(distance, offset))
        return std::nullopt;
    // The elevation runs evenly with the distance along the spiral, whatever the offset: from 100
    // to 104 over a length of 60, distance 15 gives 101.
    return withElevation(m_shape->pointAt(distance, offset),
                         interpolate(m_start.elev, m_end.elev, distance / m_shape->length()));
}

std::optional<StationOffset> SpiralTY::getDistanceOffsetAtPnt(Coord2 position) const
{
    return m_shape ? m_shape->project(position, kElementEndTolerance) : std::nullopt;
}

std::vector<Coord2> SpiralTY::getIntersect(Coord2 point, double azimuth) const
{
    return m_shape ? m_shape->crossings(point, azimuth) : std::vector<Coord2>();
}

void SpiralTY::UpdateStart(const PointType& start, double rotation)
{
    if (!m_shape)
        return;
    moveStartTo(start);
    // The points have moved but the shape has not, so getDirStart still gives the old direction to
    // rotate. Length, radii and turn stay as they are, and PI and end are placed anew.
    CalcSpiral(m_start.plan(), getDirStart() + rotation, m_parameters);
}

void SpiralTY::resolvePoints(const PointLookup& findPoint)
{
    for (PointType* point : {&m_start, &m_pi, &m_end})
        point->resolve(findPoint);
    Validate();
}

double SpiralTY::directionFromPoints() const
{
    // The chord is a longer base than the way to the PI, so rounded coordinates disturb it less.
    constexpr Coord2 kOrigin{0.0, 0.0};
    // The same spiral laid out from the origin towards north. The azimuth of its end is the angle
    // between start tangent and chord, so taking it from the real chord's azimuth leaves the start
    // direction: in degrees, a chord at 50 and an angle of 4 give 46.
    const auto northward = clothoidOf(kOrigin, 0.0, m_parameters);
    const double chordDirection = azm(m_start.plan(), m_end.plan());
    if (northward && defined(chordDirection))
        return chordDirection - azimuthOf(northward->pointAt(northward->length()));
    // Without a usable chord or spiral, the start tangent is taken as the line to the PI.
    return azm(m_start.plan(), m_pi.plan());
}

void SpiralTY::Validate()
{
    m_shape = clothoidOf(m_start.plan(), directionFromPoints(), m_parameters);
    updateBox();
    // A point that was given is kept even where the computed one differs.
    if (m_shape && m_end.isEmpty())
        place(m_end, m_shape->pointAt(m_shape->length()));
    if (m_shape && m_pi.isEmpty())
        place(m_pi, m_shape->pi());
}

void SpiralTY::toXml(XmlWriter& out) const
{
    writeShared(out, "Spiral");
    writeAttributes(out, m_parameters, kParameterAttributes);
    writeAttribute(out, "spiType", spiType);
    m_start.toXml(out, "Start");
    m_pi.toXml(out, "PI");
    m_end.toXml(out, "End");
    writeEnd(out);
}

void SpiralTY::updateBox()
{
    // Clearing first means that a spiral without a shape or a defined PI has no box, not an
    // outdated one.
    m_box.reset();
    ShapeEpoch::bump();
    // Turning by less than half a circle, the spiral lies between its ends and the meeting of their tangents.
    if (m_shape && m_shape->pi().IsDefined())
        m_box = PlanBox::around({m_shape->pointAt(0.0), m_shape->pointAt(m_shape->length()), m_shape->pi()});
}
