/*
 * Takes positions from WGS84 to the job's grid and back. On the way to the grid a position passes
 * the Helmert parameters, then either a network's RTCM transformation or the job's own projection
 * and geoid. The opened system and geoid are kept between calls together with the settings they
 * were opened for, and grid() and geoid() reopen them when those settings change. A quick path
 * without messages serves the usual case; when it yields nothing, the same steps run again in a
 * form that reports why.
 */
#include "coord/CGPSPosition.h"

#include "coord/engine/CGeoCoordSys.h"
#include "coord/localisation/CTransform.h"
#include "coord/rtcm/CRTCMTransformaitonMessages.h"
#include "coord/texts.h"
#include "services/GnssBase.h"

namespace {

/// The localisation whose Helmert parameters apply to GNSS positions; null while there is none.
const CTransform* helmert()
{
    const CTransform* transform = CTransform::find();
    return transform && transform->current().method == Localisation::Method::Helmert ? transform : nullptr;
}

// Without Helmert parameters the position comes back unchanged, in either direction.
GeoPos throughHelmert(const GeoPos& position, CTransHelmert::Direction direction)
{
    const CTransform* transform = helmert();
    return transform ? transform->ApplyHelmert(position, direction) : position;
}

Status failure(TextId text)
{
    return Status::failure(CLoadStr(text));
}

/// Whether two strings are one text in memory, as a copy is until either of them changes: then they are equal
/// without comparing a character.
bool sameText(const QString& a, const QString& b)
{
    // False does not mean that the texts differ, so callers must then compare characters or take
    // the slower path. The size counts too, because strings over one raw buffer may start together
    // and end apart.
    return a.data_ptr().data() == b.data_ptr().data() && a.size() == b.size();
}

// An elevation is measured from the geoid, but the inverse needs a height above the ellipsoid, and
// the undulation between them can only be looked up at a known position. The first inverse finds
// that position roughly, the second uses the full height: elevation 100 with undulation 45 is
// converted at 145.
Result<GeoPos> toWgs84(const Result<GridConversion>& grid, const Result<GeoidModel>& geoid, Coord3 position)
{
    if (!grid || !geoid)
        return grid ? geoid.status() : grid.status();
    const double elevation = defined(position.elev) ? position.elev : 0;
    const Result<GeoPos> roughly = grid->inverse(position, elevation);
    if (!roughly)
        return roughly;
    const Result<double> undulation = geoid->undulation(*roughly);
    if (!undulation)
        return undulation.status();
    // A datum shift moves a position sideways by an amount that depends on its height.
    return grid->inverse(position, elevation + *undulation);
}

} // namespace

Status CGPSPosition::InitCoordSysEngine()
{
    // Only the WGS84 entry is looked up; it stands for the whole catalogue.
    return CGeoCoordSys(kWgs84SystemName).Exists() ? Status::ok() : failure(Text::CoordEngineMissing);
}

QString CGPSPosition::jobCoordSysName()
{
    const ProgramSettings& settings = ProgramSettings::instance();
    // opened() and grid() repeat this choice, and the three must agree, or positions would be
    // converted by a system other than the one named here.
    return settings.jobCoordSys.isEmpty() ? settings.datumHorz : settings.jobCoordSys;
}

GeoidChoice CGPSPosition::jobGeoid()
{
    const ProgramSettings& settings = ProgramSettings::instance();
    return {settings.jobGeoidKind, settings.jobGeoidName};
}

Status CGPSPosition::LoadJobCoordSys()
{
    // Emptying both forces them to be opened again even under unchanged names. m_opened has to
    // fall with them, since onGrid() dereferences both on its word. If the system fails, its
    // message is returned and the geoid is not opened.
    m_grid.reset();
    m_geoid.reset();
    m_opened = false;
    return grid() ? geoid().status() : grid().status();
}

Result<Coord3> CGPSPosition::ConvertToGrid(const GeoPos& position)
{
    // Most positions go in one straight run: no Helmert parameters, no receiver to ask about a network's
    // transformation, and the job's system and geoid the ones opened.
    if (!helmert() && !GnssBase::find() && opened()) {
        if (const std::optional<Coord3> grid = onGrid(position))
            return *grid;
        // An empty result carries no reason, so the steps are repeated to obtain the message.
        return explained(position);
    }
    return converted(position);
}

bool CGPSPosition::opened() const
{
    // Compares no characters. A setting rewritten with equal text gives false once; grid() and
    // geoid() then find the texts equal, keep what is open and share the new text.
    const ProgramSettings& settings = ProgramSettings::instance();
    return m_opened &&
           sameText(m_gridName, settings.jobCoordSys.isEmpty() ? settings.datumHorz : settings.jobCoordSys) &&
           m_geoidChoice.kind == settings.jobGeoidKind && sameText(m_geoidChoice.name, settings.jobGeoidName);
}

// Inline, so that a position that converts costs no call of its own.
[[gnu::always_inline]] std::optional<Coord3> CGPSPosition::onGrid(const GeoPos& shifted) const
{
    // Asked once, before the library's calls, which cannot be known not to change the position.
    const bool hasHeight = defined(shifted.height);
    // Both members are dereferenced unchecked, so opened() must have returned true just before.
    const std::optional<Coord2> plan =
        (*m_grid)->planAt(shifted.latitude, shifted.longitude, hasHeight ? shifted.height : 0);
    if (!plan)
        return std::nullopt;
    // An undefined separation ends the quick path even for a position without height, which would
    // not need the value.
    const double separation = (*m_geoid)->heightAt(shifted);
    if (!defined(separation))
        return std::nullopt;
    // Height 150 over a separation of 45 gives elevation 105; without a height the plan position
    // is kept and the elevation stays undefined.
    return withElevation(*plan, hasHeight ? shifted.height - separation : kUndefined);
}

Result<Coord3> CGPSPosition::converted(const GeoPos& position)
{
    // Most jobs have no Helmert parameters: the position goes on as it came, not copied.
    const CTransform* transform = helmert();
    return transform ? toGrid(transform->ApplyHelmert(position, CTransHelmert::Direction::Forward))
                     : toGrid(position);
}

Result<Coord3> CGPSPosition::toGrid(const GeoPos& shifted)
{
    // A network's transformation goes before the job's own system, and its failure is returned as
    // it is, with no second try by the job's system.
    if (GnssBase* gnss = GnssBase::find()) {
        if (const std::optional<RtcmTransformationUse> use = gnss->rtcmTransformation())
            return convertByNetwork(shifted, *use);
    }
    // While the job's system and geoid are the ones opened, a position that converts needs no message.
    if (opened()) {
        if (const std::optional<Coord3> grid = onGrid(shifted))
            return *grid;
    }
    return explained(shifted);
}

// Works through grid() and geoid(), which bring the opened system and geoid up to date, so the
// next position can take the quick path. A projection failure is reported before one of the geoid.
Result<Coord3> CGPSPosition::explained(const GeoPos& shifted)
{
    const Result<Coord2> plan = project(shifted);
    if (!plan)
        return plan.status();
    const Result<double> separation = undulation(shifted);
    if (!separation)
        return separation.status();
    return withElevation(*plan, defined(shifted.height) ? shifted.height - *separation : kUndefined);
}

Result<GeoPos> CGPSPosition::ConvertToGeodetic(Coord3 position)
{
    // The order in which the two arguments are evaluated does not matter: each call replaces only
    // its own member, so the other reference stays valid.
    const Result<GeoPos> geodetic = toWgs84(grid(), geoid(), position);
    return geodetic ? throughHelmert(*geodetic, CTransHelmert::Direction::Inverse) : geodetic;
}

Result<double> CGPSPosition::GetConvergence(const GeoPos& position)
{
    const auto found = distortion(position);
    return found ? Result<double>(found->convergence) : found.status();
}

Result<double> CGPSPosition::GetGridScaleFactor(const GeoPos& position)
{
    const auto found = distortion(position);
    // A point scale of 0.9996 gives about 1.0004.
    return found ? Result<double>(1 / found->scale) : found.status();
}

Result<Coord3> CGPSPosition::ConvertBetweenSystems(const System& from, Coord3 position, const System& to)
{
    // Both systems are opened anew on each call, and WGS84 is the link between them. The job's
    // settings, Helmert parameters and network transformation play no part.
    const Result<GeoPos> geodetic =
        toWgs84(GridConversion::open(from.name), GeoidModel::open(from.geoid), position);
    if (!geodetic)
        return geodetic.status();
    const Result<GridConversion> grid = GridConversion::open(to.name);
    const Result<GeoidModel> geoid = GeoidModel::open(to.geoid);
    const Result<Coord2> plan = grid ? grid->forward(*geodetic) : grid.status();
    const Result<double> separation = geoid ? geoid->undulation(*geodetic) : geoid.status();
    if (!plan || !separation)
        return plan ? separation.status() : plan.status();
    // Elevation 100 with undulation 45 in the first system is height 145, and with undulation 40
    // in the second becomes 105, if no datum shift alters the height. An undefined elevation was
    // counted as 0 on the way and must not come out as a number.
    return withElevation(*plan, defined(position.elev) ? geodetic->height - *separation : kUndefined);
}

const Result<GridConversion>& CGPSPosition::grid()
{
    const ProgramSettings& settings = ProgramSettings::instance();
    const QString& name = settings.jobCoordSys.isEmpty() ? settings.datumHorz : settings.jobCoordSys;
    if (m_grid && sameText(m_gridName, name))
        return *m_grid;
    // A failed opening is kept like a successful one, so it is not tried again until the name
    // changes or LoadJobCoordSys() empties it.
    if (!m_grid || m_gridName != name)
        m_grid.emplace(GridConversion::open(name));
    // Shares the setting's text, so that the next position sees at a glance that it is the same.
    m_gridName = name;
    // Has to be worked out again after each possible change; geoid() does the same from its side.
    m_opened = *m_grid && m_geoid && *m_geoid;
    return *m_grid;
}

const Result<GeoidModel>& CGPSPosition::geoid()
{
    const ProgramSettings& settings = ProgramSettings::instance();
    if (m_geoid && m_geoidChoice.kind == settings.jobGeoidKind &&
        sameText(m_geoidChoice.name, settings.jobGeoidName))
        return *m_geoid;
    if (!m_geoid || m_geoidChoice != jobGeoid())
        m_geoid.emplace(GeoidModel::open(jobGeoid()));
    // The copy shares the text of the setting, which is what sameText() looks for next time.
    m_geoidChoice = jobGeoid();
    m_opened = m_grid && *m_grid && *m_geoid;
    return *m_geoid;
}

Result<Coord2> CGPSPosition::project(const GeoPos& position)
{
    const Result<GridConversion>& conversion = grid();
    return conversion ? conversion->forward(position) : conversion.status();
}

Result<double> CGPSPosition::undulation(const GeoPos& position)
{
    const Result<GeoidModel>& model = geoid();
    return model ? model->undulation(position) : model.status();
}

Result<Coord3> CGPSPosition::convertByNetwork(GeoPos position, const RtcmTransformationUse& use)
{
    // One snapshot serves all the steps, so they cannot mix different states of the messages.
    const RtcmTransformation network = use.messages->snapshot();
    // The datum steps change the position in place, which is why it is taken by value; projection
    // and undulation below use the shifted one.
    if (use.datum && !network.ApplyDatumTransformation(position))
        return failure(Text::RtcmDatumFailed);
    if (use.datum && !network.ApplyEllipsoidalResiduals(position))
        return failure(Text::RtcmShiftFailed);

    // Starts as the failure, which remains if the network is to project but cannot.
    Result<Coord2> plan = failure(Text::RtcmProjectionFailed);
    if (!use.projection)
        plan = project(position);
    else if (const std::optional<Coord2> projected = network.ApplyProjection(position))
        plan = *projected;
    if (!plan)
        return plan.status();
    if (use.datum && !network.ApplyPlaneResiduals(*plan))
        return failure(Text::RtcmShiftFailed);

    // Same pattern: the undulation by latitude and longitude is tried first, then the one by plan
    // position, and the failure remains if neither gives a value.
    Result<double> separation = failure(Text::RtcmUndulationFailed);
    if (!use.geoid)
        separation = undulation(position);
    else if (const std::optional<double> onEllipsoid = network.GetEllipsoidalUndulation(position))
        separation = *onEllipsoid;
    else if (const std::optional<double> inPlane = network.GetPlaneUndulation(*plan))
        separation = *inPlane;
    if (!separation)
        return separation.status();
    return withElevation(*plan, position.height - *separation);
}

Result<GridConversion::Distortion> CGPSPosition::distortion(const GeoPos& position)
{
    // Evaluated at the position as given, with no Helmert or network step before it.
    return grid() ? grid()->distortionAt(position) : grid().status();
}
