/*
 * Keeps the latest transformation record for each message number and takes positions through them
 * in separate steps: datum shift, ellipsoidal residuals, projection, plane residuals. The caller
 * chains the steps, each working on the result of the one before. The projection also needs a
 * datum record, since its ellipsoid is the datum's target. Residual steps correct the plan only;
 * heights are asked for through the undulation methods. The text methods describe what has been
 * received, and tell a message still awaited from one that is not used.
 */
#include "coord/rtcm/RtcmTransformation.h"

#include "coord/engine/Proj.h"
#include "coord/rtcm/texts.h"
#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"
#include "platform/geometry/Angles.h"

#include <proj.h>

#include <algorithm>

namespace {

constexpr double kSecondsPerDegree = 3600;

// Message 1023 states its grid in arc-seconds, latitude first: 47.5 degrees become 171,000.
Coord2 inArcSeconds(const GeoPos& position)
{
    return Coord2{position.latitude, position.longitude} * kSecondsPerDegree;
}

template <class Record>
void keep(std::map<int, Record>& received, const Record& record)
{
    // An invalid record is ignored unless its number is already held; then it replaces the old
    // one, so a definition that has been superseded is no longer applied.
    if (record.isValid() || received.contains(record.number))
        received[record.number] = record;
}

/// The record that positions go through; null when there is none or it is invalid.
template <class Record>
const Record* deciding(const std::map<int, Record>& received)
{
    // The map is ordered by number, so 1021 goes before 1022. An invalid 1021 yields null even if
    // a valid 1022 is held.
    return !received.empty() && received.begin()->second.isValid() ? &received.begin()->second : nullptr;
}

// Unlike deciding, this passes over invalid records: with an invalid 1021 and a valid 1022 it
// returns the 1022. The texts and the utilisation flags rest on it.
template <class Record>
const Record* firstValid(const std::map<int, Record>& received)
{
    const auto found =
        std::ranges::find_if(received, [](const auto& entry) { return entry.second.isValid(); });
    return found != received.end() ? &found->second : nullptr;
}

Ecef shifted(const RtcmDatum& datum, const Ecef& position)
{
    switch (datum.method) {
    case RtcmDatum::Method::HelmertStrict: return datum.shift.applyStrict(position);
    // Molodensky's formulae are a series for this translation between the two ellipsoids.
    case RtcmDatum::Method::Molodensky:
        // Only the translation is handed on, so rotation, scale and pivot from the message have no
        // effect with this method.
        return DatumShift{.translation = datum.shift.translation}.applyLinear(position);
    default: return datum.shift.applyLinear(position);
    }
}

QString term(QStringView name, double value)
{
    return u" +%1=%2"_s.arg(name, formatExact(value));
}

// Gives just the part that depends on the type; ApplyProjection appends the origin latitude, scale
// and ellipsoid axes. With one parallel, the origin latitude also serves as lat_1.
QString definitionOf(const RtcmProjection& p)
{
    switch (p.type) {
    case RtcmProjection::Type::TransverseMercator: return u"+proj=tmerc"_s + term(u"lon_0", p.longitude);
    case RtcmProjection::Type::LambertOneParallel:
        return u"+proj=lcc"_s + term(u"lon_0", p.longitude) + term(u"lat_1", p.latitude);
    case RtcmProjection::Type::LambertTwoParallels:
        return u"+proj=lcc"_s + term(u"lon_0", p.longitude) + term(u"lat_1", p.firstParallel) +
               term(u"lat_2", p.secondParallel);
    case RtcmProjection::Type::ObliqueMercator:
        return u"+proj=omerc"_s + term(u"lonc", p.longitude) + term(u"alpha", difazm(0, p.azimuth));
    }
    return {};
}

TextId nameOf(RtcmDatum::Method method)
{
    // Indexed by the enumeration's value, so the order must stay 0 to 3 as declared. The at call
    // throws for anything else, hence only a valid record's method may be passed.
    return std::array{Text::RtcmHelmertLinear, Text::RtcmHelmertStrict, Text::RtcmMolodensky,
                      Text::RtcmMolodenskyBadekas}
        .at(int(method));
}

TextId nameOf(RtcmProjection::Type type)
{
    switch (type) {
    case RtcmProjection::Type::LambertOneParallel: return Text::RtcmLambertOneParallel;
    case RtcmProjection::Type::LambertTwoParallels: return Text::RtcmLambertTwoParallels;
    case RtcmProjection::Type::ObliqueMercator: return Text::RtcmObliqueMercator;
    default: return Text::RtcmTransverseMercator;
    }
}

QString withNumber(TextId text, int number)
{
    return u"%1 (%2)"_s.arg(CLoadStr(text)).arg(number);
}

} // namespace

void RtcmTransformation::accept(const RtcmRecord& record)
{
    // Datums and projections pass through keep. Residuals have no validity test and always replace
    // the earlier record of their number; an unknown interpolation method shows up later as a
    // missing value.
    if (const auto* datum = std::get_if<RtcmDatum>(&record))
        keep(m_datums, *datum);
    else if (const auto* projection = std::get_if<RtcmProjection>(&record))
        keep(m_projections, *projection);
    else if (const auto* residuals = std::get_if<RtcmResiduals>(&record))
        m_residuals[residuals->number] = *residuals;
}

bool RtcmTransformation::ApplyDatumTransformation(GeoPos& position) const
{
    const RtcmDatum* datum = deciding(m_datums);
    if (!datum)
        return false;
    // The conversion overwrites the whole position, so the incoming height is saved for a datum
    // that transforms only the plan.
    const double height = position.height;
    position =
        GeocentricToGeodetic(shifted(*datum, GeodeticToGeocentric(position, datum->source)), datum->target);
    if (!datum->transformsHeight)
        position.height = height;
    return true;
}

bool RtcmTransformation::ApplyEllipsoidalResiduals(GeoPos& position) const
{
    // Without message 1023 the shift is zero and the step succeeds. It fails, leaving the position
    // alone, when a value in use cannot be interpolated there.
    const std::optional<Coord3> shift =
        residualsAt(RtcmMessage::EllipsoidalResiduals, inArcSeconds(position));
    if (shift) {
        // Residuals are arc-seconds too: 0.36 becomes 0.0001 degrees.
        position.latitude += shift->north / kSecondsPerDegree;
        position.longitude += shift->east / kSecondsPerDegree;
    }
    return shift.has_value();
}

std::optional<Coord2> RtcmTransformation::ApplyProjection(const GeoPos& position) const
{
    const RtcmProjection* projection = deciding(m_projections);
    if (!projection || m_datums.empty())
        return std::nullopt;
    // The ellipsoid comes from the lowest-numbered datum held, so without a datum there is nothing
    // to project on.
    const EarthEllipsoid& ellipsoid = m_datums.begin()->second.target;
    const Proj::Object operation = Proj::create(
        definitionOf(*projection) + term(u"lat_0", projection->latitude) + term(u"k_0", projection->scale) +
        term(u"a", ellipsoid.major) + term(u"b", ellipsoid.minor));
    if (!operation)
        return std::nullopt;
    // PROJ takes longitude before latitude, in radians, and returns east before north; Coord2
    // wants north first.
    const PJ_ENU plan =
        proj_trans(operation.get(), PJ_FWD,
                   proj_coord(toRadians(position.longitude), toRadians(position.latitude), 0, 0))
            .enu;
    // The false origin is not part of the PROJ definition, so it is added here, once the result is
    // known to be defined.
    return defined(plan.n, plan.e) ? std::optional(projection->falseOrigin + Coord2{plan.n, plan.e})
                                   : std::nullopt;
}

bool RtcmTransformation::ApplyPlaneResiduals(Coord2& position) const
{
    const std::optional<Coord3> shift = residualsAt(RtcmMessage::PlaneResiduals, position);
    // Message 1024 gives its plan residuals in metres, so they add to the grid position without
    // conversion.
    if (shift)
        position = position + shift->plan();
    return shift.has_value();
}

std::optional<double> RtcmTransformation::GetEllipsoidalUndulation(const GeoPos& position) const
{
    return undulationAt(RtcmMessage::EllipsoidalResiduals, inArcSeconds(position));
}

std::optional<double> RtcmTransformation::GetPlaneUndulation(Coord2 position) const
{
    return undulationAt(RtcmMessage::PlaneResiduals, position);
}

bool RtcmTransformation::IsMessageUtilized(int number) const
{
    const RtcmDatum* datum = firstValid(m_datums);
    // Bit 0 stands for 1023, so 1025 tests bit 2. The number must not be below 1023, as the shift
    // count would be negative.
    return datum && (datum->utilized >> (number - RtcmMessage::EllipsoidalResiduals) & 1);
}

QString RtcmTransformation::GetDatumMessageText() const
{
    const RtcmDatum* datum = firstValid(m_datums);
    return datum ? withNumber(nameOf(datum->method), datum->number) : CLoadStr(Text::RtcmNotReceived);
}

QString RtcmTransformation::GetHorizontalGridMessageText() const
{
    return gridText(&RtcmResiduals::shiftsPlan);
}

QString RtcmTransformation::GetVerticalGridMessageText() const
{
    return gridText(&RtcmResiduals::givesUndulation);
}

QString RtcmTransformation::GetProjectionMessageText() const
{
    if (const RtcmProjection* projection = firstValid(m_projections))
        return withNumber(nameOf(projection->type), projection->number);
    return absentText(
        {RtcmMessage::Projection, RtcmMessage::LambertProjection, RtcmMessage::ObliqueProjection});
}

QString RtcmTransformation::GetTargetSystemName() const
{
    const RtcmDatum* datum = firstValid(m_datums);
    return datum ? datum->targetName : CLoadStr(Text::RtcmNotReceived);
}

std::optional<Coord3> RtcmTransformation::residualsAt(int number, Coord2 position) const
{
    const auto found = m_residuals.find(number);
    // A message that was not received counts as no shift, not as a failure.
    if (found == m_residuals.end())
        return Coord3{0, 0, 0};
    const RtcmResiduals& r = found->second;
    const auto valueOf = [&](bool inUse, auto method, const auto& values,
                             double mean) -> std::optional<double> {
        // A component not in use is 0 without a look at the grid, so it cannot fail outside it.
        if (!inUse)
            return 0.0;
        const std::optional<double> residual = r.grid.interpolate(method, values, position);
        // The grid holds departures from the mean: a mean of 0.25 and an interpolated 0.012 give
        // 0.262.
        return residual ? std::optional(mean + *residual) : std::nullopt;
    };
    const auto north = valueOf(r.shiftsPlan, r.planMethod, r.north, r.mean.north);
    const auto east = valueOf(r.shiftsPlan, r.planMethod, r.east, r.mean.east);
    const auto height = valueOf(r.givesUndulation, r.heightMethod, r.height, r.mean.elev);
    // All or nothing: if the height is in use and cannot be interpolated, the plan shift is
    // withheld as well.
    return north && east && height ? std::optional(Coord3{*north, *east, *height}) : std::nullopt;
}

std::optional<double> RtcmTransformation::undulationAt(int number, Coord2 position) const
{
    // Here a missing message means no value, where residualsAt would answer 0 and pass for a real
    // undulation.
    if (!m_residuals.contains(number) || !m_residuals.at(number).givesUndulation)
        return std::nullopt;
    const std::optional<Coord3> residuals = residualsAt(number, position);
    return residuals ? std::optional(residuals->elev) : std::nullopt;
}

QString RtcmTransformation::gridText(bool RtcmResiduals::*inUse) const
{
    if (m_residuals.empty())
        return absentText({RtcmMessage::EllipsoidalResiduals, RtcmMessage::PlaneResiduals});
    // The member pointer chooses which flag of the first residual record decides the text, so plan
    // and height share this code.
    const RtcmResiduals& residuals = m_residuals.begin()->second;
    return residuals.*inUse ? withNumber(Text::RtcmResidualsInUse, residuals.number)
                            : CLoadStr(Text::RtcmNotUsed);
}

QString RtcmTransformation::absentText(std::initializer_list<int> numbers) const
{
    // Until a valid datum arrives nothing is known of the other messages, so they count as
    // awaited. After that its flags decide: with only bit 0 set, an absent projection is reported
    // as not used; with bit 2 set as well, as not received.
    const bool awaited = !firstValid(m_datums) || std::ranges::any_of(numbers, [this](int number) {
        return IsMessageUtilized(number);
    });
    return CLoadStr(awaited ? Text::RtcmNotReceived : Text::RtcmNotUsed);
}
