// The stake strip for every reading or epoch: the deltas to the design, the rows that show them and the
// sound as the rod crosses the tolerance.
#include "stake/CStakeBar.h"

#include "gnss/G2.h"
#include "instrument/ts/T2.h"
#include "measure/readout/CObservationToolbar.h"
#include "measure/setup/TraverseCtrl.h"
#include "model/points/CSvPnts.h"
#include "model/surfaces/ProjectSurfaces.h"
#include "platform/geometry/Angles.h"
#include "platform/geometry/Cogo.h"
#include "roads/AlignmentTY.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapViewBase.h"
#include "services/ObservationStripBase.h"
#include "stake/StakeBarSupport.h"
#include "stake/StkManager.h"
#include "stake/texts.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CStaticEx.h"
#include "ui/theme/Theme.h"
#include "ui/units/CSurveyUtility.h"
using namespace StakeBarSupport;

namespace {

// A reference point nearer the design than this gives no usable direction.
constexpr double kNearestReferenceMetres = 5.0;

SurfaceTY* activeSurface()
{
    ProjectSurfaces* surfaces = ProjectSurfaces::find();
    return surfaces ? surfaces->GetSurface() : nullptr;
}

/// The project's surface under a position; undefined off it or without one.
double surfaceElevation(Coord3 position)
{
    SurfaceTY* surface = activeSurface();
    const TinSurface* tin = surface ? surface->tin() : nullptr;
    const std::optional<double> z = tin && position.IsDefined() ? tin->elevationAt(position) : std::nullopt;
    return z.value_or(kUndefined);
}

/// A pair of rows that reads a way north or south and then a way east or west.
bool northThenEast(const QString& first, const QString& second)
{
    const auto any = [](const QString& caption, TextId a, TextId b) {
        return caption == CLoadStr(a) || caption == CLoadStr(b);
    };
    return any(first, Text::StakeNorth, Text::StakeSouth) && any(second, Text::StakeEast, Text::StakeWest);
}

} // namespace

void CStakeBar::followLine(Coord3 position)
{
    m_lineDeltas = {};
    if (m_stale || !m_alignment)
        return;
    StakeReference method = manager().GetStakeReference();
    StakeFrame reference = frame(position.plan());
    // A reference that cannot be found falls back to grid north, as for a point; off the alignment there is
    // no direction along it for this position.
    const bool gridNorth = method == StakeReference::GridNorth || method == StakeReference::GridNorthAhead;
    if (!gridNorth && !reference.reference.IsDefined()) {
        if (method != StakeReference::AlongAlignment)
            manager().SetStakeReference(StakeReference::GridNorth);
        method = StakeReference::GridNorth;
        reference = {};
    }
    m_lineMethod = method;
    m_reference = method == StakeReference::GridNorth || method == StakeReference::GridNorthAhead
                      ? gridNorthReference(position.plan())
                      : reference.reference;
    m_lineDeltas = alignmentStakeDeltas(*m_alignment, method, m_reference, position.plan(),
                                        AlignmentLineMode(manager().settings().lineMode), m_station);
    if (defined(m_lineDeltas.station)) {
        // Along the line itself: where the rod is, and how far off it.
        m_station = m_lineDeltas.station;
        m_deltas = {.along = m_lineDeltas.station,
                    .across = m_lineDeltas.offset,
                    .horizontal = std::abs(m_lineDeltas.offset)};
        const auto onLine = m_alignment->getPntAtStationOffset(m_lineDeltas.station, 0.0);
        m_cutFill = ComputeCutFill(position, onLine ? onLine->elev : kUndefined);
    }
    turnMap(stakeMapAzimuth(reference, position.plan()));
}

bool CStakeBar::cutToSurface() const
{
    // Measured to the project's surface, the design elevation is the surface's under the rod; so it is for a
    // road designed on it.
    const bool roadOnSurface = m_alignment && m_alignment->choices.mode == RoadMode::UseSurface;
    return (manager().useSurface() || roadOnSurface || m_kind == Kind::Surface) && activeSurface();
}

Pnt CStakeBar::designFor(const Pnt& staked) const
{
    Pnt design = m_target;
    if (cutToSurface())
        design.elev = surfaceElevation(staked.coords());
    return design;
}

std::optional<Pnt> CStakeBar::lineDesignAt(Coord3 point) const
{
    const auto at = m_alignment && point.IsDefined()
                        ? m_alignment->getStationOffsetAtPnt(point, StationReach::Extended, m_station)
                        : std::nullopt;
    const auto foot = at ? m_alignment->getPntAtStationOffset(at->station, 0.0) : std::nullopt;
    if (!foot)
        return std::nullopt;
    Pnt design = Pnt::at(*foot);
    design.desc = m_target.desc;
    if (cutToSurface())
        design.elev = surfaceElevation(point);
    return design;
}

double CStakeBar::ComputeCutFill(Coord3 position, double lineElevation)
{
    if (!position.IsDefined())
        return kUndefined;
    if (cutToSurface()) {
        m_target.elev = surfaceElevation(position);
        return stakeCutFill(position.elev, m_target.elev);
    }
    double cutFill = kUndefined;
    switch (m_kind) {
    case Kind::Point:
    case Kind::PointOnLine:
    case Kind::Elevation: cutFill = stakeCutFill(position.elev, m_target.elev); break;
    case Kind::Slope: {
        // The catch point lies at the rod's height: what counts is the slope under the rod.
        const std::optional<double> toSlope = m_slope.getCutFillToSlope(position);
        cutFill = toSlope ? -*toSlope : kUndefined;
        break;
    }
    case Kind::Line: cutFill = stakeCutFill(position.elev, lineElevation); break;
    case Kind::Surface: break;
    }
    // With a total station, the rod's elevation needs the station's too.
    const std::optional<Pnt> occupied = isTotalStation() ? occupiedPoint() : std::nullopt;
    return occupied && occupied->Is2d() ? kUndefined : cutFill;
}

void CStakeBar::followSlope(Coord3 position)
{
    const std::optional<Coord3> catchPoint =
        position.IsDefined() ? m_slope.getCalcdCatchPnt(position) : std::nullopt;
    m_target.SetCoords(catchPoint.value_or(Coord3{}));
}

StakeFrame CStakeBar::frame(Coord2 position) const
{
    StakeFrame frame{.method = manager().GetStakeReference()};
    if (frame.method == StakeReference::AlongAlignment) {
        const std::optional<StakeFrame> along =
            m_alignment ? alignmentFrame(*m_alignment, position, m_station) : std::nullopt;
        // Off the alignment, or before a position, there is no direction along it: none at all.
        return along.value_or(StakeFrame{.method = StakeReference::AlongAlignment});
    }
    const CSvPnts* points = CSvPnts::find();
    const auto named = [points](const QString& name) -> Coord2 {
        const CgPoint* point = points && !name.isEmpty() ? points->GetPoint(name) : nullptr;
        return point ? point->plan() : Coord2{};
    };
    const StakingSettings& s = manager().settings();
    switch (frame.method) {
    case StakeReference::TowardsInstrument:
    case StakeReference::AwayFromInstrument: frame.reference = occupiedPoint().value_or(Pnt{}).plan(); break;
    case StakeReference::TowardsPoint: frame.reference = named(s.refPnt); break;
    case StakeReference::ParallelToLine:
        frame.reference = named(s.refLine1);
        frame.lineEnd = named(s.refLine2);
        break;
    default: break;
    }
    return frame;
}

void CStakeBar::UpdateStakePosition(Coord3 position, double speed, double heading)
{
    if (!m_staking)
        return;
    const bool first = !m_current.IsDefined();
    m_current = Pnt::at(position);
    m_stale = !position.IsDefined();
    // The first position of a staking brings the point into view, with the rod, when the map shows
    // another part of the project.
    if (first && !m_stale && !targetOnMap())
        OnZoomToTarget();
    if (heightOnly() || m_kind == Kind::Line) {
        m_deltas = {};
        m_cutFill = heightOnly() ? ComputeCutFill(position) : kUndefined;
        if (m_kind == Kind::Line)
            followLine(position);
        formatRows();
        if (m_kind == Kind::Line)
            UpdateTitle();
        RefreshDisplay();
        sound();
        if (m_kind == Kind::Line)
            DrawStakingLine(false);
        return;
    }
    if (m_kind == Kind::Slope)
        followSlope(position);
    StakeFrame reference = frame(position.plan());
    // Off the alignment it has no direction: this position goes by grid north.
    if (reference.method == StakeReference::AlongAlignment && !reference.reference.IsDefined())
        reference = {};
    // A reference that cannot be found, or lies on the design, falls back to grid north.
    const bool unusable =
        reference.method != StakeReference::GridNorth && reference.method != StakeReference::GridNorthAhead &&
        reference.method != StakeReference::AlongAlignment &&
        (!reference.reference.IsDefined() ||
         (reference.method == StakeReference::ParallelToLine && !reference.lineEnd.IsDefined()));
    const double tooClose = GetUtility().fromMetres(kNearestReferenceMetres);
    const bool nearDesign =
        reference.method == StakeReference::TowardsPoint && dist(reference.reference, m_target) <= tooClose;
    if (unusable || nearDesign) {
        // The surveyor learns why the words changed to north and east.
        if (reference.method == StakeReference::TowardsPoint)
            if (ObservationStripBase* strip = ObservationStripBase::find())
                strip->SetStatusText(
                    CLoadStr(Text::StakeReferenceStatus),
                    CLoadStr(nearDesign ? Text::StakeReferenceTooClose : Text::StakeReferenceMissing));
        manager().SetStakeReference(StakeReference::GridNorth);
        reference = {};
    }
    m_deltas = pointStakeDeltas(reference, position, m_target);
    m_cutFill = ComputeCutFill(position);
    if (m_kind == Kind::Slope || m_kind == Kind::PointOnLine)
        UpdateTitle();
    const double mapAzimuth = stakeMapAzimuth(reference, position);
    turnMap(mapAzimuth);
    formatRows();
    RefreshDisplay();
    sound();
    // The sketch is drawn again when the rod enters or leaves the tolerance; what follows the rod is only
    // painted over the map, since a redraw of a large project's map for every epoch would hold the deltas
    // back. The position arrow shows where the rod is.
    const bool within = withinTolerance(m_deltas.horizontal, manager().GetStakeTolerance());
    // A catch point moves with the rod: the sketch follows it when it moved by more than the tolerance.
    const bool moved =
        m_kind == Kind::Slope && m_target.IsDefined() &&
        (!m_sketchAt.IsDefined() || dist(m_sketchAt, m_target) > manager().GetStakeTolerance());
    // The deltas lie in the frame the map is turned to; so must the heading that the compass turns by.
    updateGuidance(speed, defined(heading) ? normang(heading - mapAzimuth) : heading);
    DrawSectionView();
    // Along an alignment the lines to it follow the rod: they are redrawn over the map for every position.
    const bool alongRoad = m_alignment && (m_kind == Kind::PointOnLine || m_kind == Kind::Slope);
    // Far from a point so is the dotted line to it, and once more when it goes.
    const bool guideLine = guidesToTarget();
    const bool guidedBefore = std::exchange(m_sketchGuides, guideLine);
    const bool follows = alongRoad || guideLine || guidedBefore;
    if (!m_sketchWithin || *m_sketchWithin != within || moved || follows) {
        m_followOnly = m_sketchWithin && *m_sketchWithin == within && !moved;
        m_sketchWithin = within;
        m_sketchAt = m_target.coords();
        DrawStakingLine(false);
    }
}

void CStakeBar::formatElevationRows(StakeRows& rows, double tolerance) const
{
    const double current = m_current.IsDefined() ? m_current.elev : kUndefined;
    rows[0] = {CLoadStr(m_kind == Kind::Surface ? Text::StakeSurfaceElevation : Text::StakeDesignElevation),
               defined(m_target.elev) ? length(m_target.elev) : CLoadStr(Text::StakeNoDesignElevation)};
    rows[1] = {CLoadStr(Text::StakeCurrentElevation), length(current), withinTolerance(m_cutFill, tolerance)};
    if (!defined(current))
        rows[1] = {CLoadStr(Text::StakeCurrentElevation), CLoadStr(Text::StakeAcrossPlaceholder)};
    // Without a design elevation the position is at fault, and there is no cut or fill to wait for.
    if (!defined(m_target.elev)) {
        rows[0].within = false;
        rows[2] = {};
    }
}

CStakeBar::StakeRows CStakeBar::FormatStakeDeltas(DeltaOption option) const
{
    StakeRows rows;
    const double tolerance = manager().GetStakeTolerance();
    const StakeReference method = manager().GetStakeReference();
    const double orientation = ProgramSettings::instance().coordinatesOriented;
    rows = {StakeRow{CLoadStr(Text::StakeAlongPlaceholder)}, StakeRow{CLoadStr(Text::StakeAcrossPlaceholder)},
            StakeRow{CLoadStr(Text::StakeHeightPlaceholder)}};
    if (defined(m_deltas.along))
        rows[0] = {CLoadStr(alongWord(method, m_deltas.along, orientation)), length(std::abs(m_deltas.along)),
                   withinTolerance(m_deltas.along, tolerance)};
    if (defined(m_deltas.across))
        rows[1] = {CLoadStr(acrossWord(method, m_deltas.across, orientation)),
                   length(std::abs(m_deltas.across)), withinTolerance(m_deltas.across, tolerance)};
    if (const std::optional<TextId> word = cutFillWord(m_cutFill, tolerance))
        rows[2] = {CLoadStr(*word) + CLoadStr(manager().useSurface() && activeSurface()
                                                  ? Text::StakeToSurface
                                                  : Text::StakeToDesign),
                   length(std::abs(m_cutFill)), withinTolerance(m_cutFill, tolerance)};
    else if (defined(m_deltas.along))
        rows[2] = {}; // a design without elevation has no cut or fill
    if (heightOnly())
        formatElevationRows(rows, tolerance);
    if (m_kind == Kind::Line)
        formatLineRows(rows, option, tolerance);
    // Along the road needs the road under the rod: past its ends there is nothing to be along or across.
    if (option == DeltaOption::AlongAcross && method == StakeReference::AlongAlignment &&
        m_kind != Kind::Line && rodOffRoad())
        rows = {StakeRow{CLoadStr(Text::StakeStationLabel), CLoadStr(Text::StakeOffAlignment)}, StakeRow{},
                StakeRow{}};
    formatOptionRows(rows, option, tolerance);
    // Against grid north the rows are a northing and an easting, in the project's coordinate order.
    if (GetUtility().axes()[0] == Axis::East && northThenEast(rows[0].caption, rows[1].caption))
        std::swap(rows[0], rows[1]);
    return rows;
}

void CStakeBar::formatOptionRows(StakeRows& rows, DeltaOption option, double tolerance) const
{
    const CSurveyUtility& units = GetUtility();
    // The sign of a value as it shows: one that shows as zero has no side.
    const auto shownSign = [](double value) {
        const double shown = CSurveyUtility::ParseNumber(length(std::abs(value)));
        return shown == 0.0 ? 0 : value > 0 ? 1 : -1;
    };
    switch (option) {
    case DeltaOption::TurnAngle: {
        rows = {StakeRow{CLoadStr(Text::StakeTurnAngle), units.FormatAngle(m_stakeShot.horizontal)},
                StakeRow{CLoadStr(Text::StakeInstrumentAt)}, StakeRow{}};
        if (defined(m_lastShot.horizontal)) {
            const T2* driver = T2::find();
            const double limit = (driver ? driver->GetTsProfile().horzAngleTolerance : 30.0) / 3600.0;
            const double off = defined(m_stakeShot.horizontal)
                                   ? std::abs(difazm(m_stakeShot.horizontal, m_lastShot.horizontal))
                                   : kUndefined;
            rows[1].value = units.FormatAngle(m_lastShot.horizontal);
            rows[1].within = defined(off) ? std::optional(off <= limit) : std::nullopt;
        }
        break;
    }
    case DeltaOption::DirectionDistance:
        if (m_current.IsDefined() && m_target.IsDefined()) {
            const double distance = dist(m_current, m_target);
            rows[0] = {CLoadStr(Text::StakeDirection), units.formatAzimuth(azm(m_current, m_target))};
            rows[1] = {CLoadStr(Text::StakeDistance), length(distance), withinTolerance(distance, tolerance)};
        }
        break;
    case DeltaOption::StationOffset:
    case DeltaOption::Moves: {
        if (!m_current.IsDefined() || !m_alignment)
            break;
        if (m_kind == Kind::Line) {
            formatWholeLineRows(rows, option, tolerance);
            break;
        }
        const auto at = rodOnRoad(m_current);
        // Slope staking leads to the catch point, which moves with the rod.
        double designStation = m_station;
        double designOffset = m_offset;
        if (m_kind == Kind::Slope) {
            const auto catchAt = m_target.IsDefined() ? alongAlignment(m_target) : std::nullopt;
            designStation = catchAt ? catchAt->station : kUndefined;
            designOffset = catchAt ? catchAt->offset : kUndefined;
        }
        if (!at || !defined(designStation, designOffset)) {
            rows = {StakeRow{CLoadStr(Text::StakeStationLabel), CLoadStr(Text::StakeOffAlignment)},
                    StakeRow{}, StakeRow{}};
            break;
        }
        const double dS = designStation - at->station;
        const double dO = designOffset - at->offset;
        if (option == DeltaOption::StationOffset) {
            const int side = shownSign(at->offset);
            rows[0] = {CLoadStr(Text::StakeStationLabel),
                       units.formatStation(m_alignment->InternalToDisplayStation(at->station)),
                       withinTolerance(dS, tolerance)};
            rows[1] = {CLoadStr(Text::StakeOffsetLabel),
                       (side == 0 ? QString()
                                  : CLoadStr(side > 0 ? Text::StakeSideRight : Text::StakeSideLeft) + u' ') +
                           length(std::abs(at->offset)),
                       withinTolerance(dO, tolerance)};
        } else {
            const int along = shownSign(dS);
            const int across = shownSign(dO);
            rows[0] = {CLoadStr(along > 0   ? Text::StakeAhead
                                : along < 0 ? Text::StakeBack
                                            : Text::StakeMoveAlong),
                       length(std::abs(dS)), withinTolerance(dS, tolerance)};
            rows[1] = {CLoadStr(across > 0   ? Text::StakeRight
                                : across < 0 ? Text::StakeLeft
                                             : Text::StakeMoveAcross),
                       length(std::abs(dO)), withinTolerance(dO, tolerance)};
        }
        break;
    }
    default: break;
    }
}

void CStakeBar::formatWholeLineRows(StakeRows& rows, DeltaOption option, double tolerance) const
{
    if (!defined(m_deltas.along, m_deltas.across)) {
        rows = {StakeRow{CLoadStr(Text::StakeStationLabel), CLoadStr(Text::StakeOffAlignment)}, StakeRow{},
                StakeRow{}};
        return;
    }
    const QString shown = length(std::abs(m_deltas.across));
    const double displayed = CSurveyUtility::ParseNumber(shown);
    const bool right = m_deltas.across > 0;
    rows[0] = {CLoadStr(Text::StakeStationLabel),
               GetUtility().formatStation(m_alignment->InternalToDisplayStation(m_deltas.along)),
               stationOnRoad(m_deltas.along)};
    if (option == DeltaOption::StationOffset) {
        // Where the rod is: its side of the line.
        const QString side = displayed == 0.0
                                 ? QString()
                                 : CLoadStr(right ? Text::StakeSideRight : Text::StakeSideLeft) + u' ';
        rows[1] = {CLoadStr(Text::StakeOffsetLabel), side + shown,
                   withinTolerance(m_deltas.across, tolerance)};
    } else {
        // Which way to go to reach it: back across the line.
        rows[1] = {displayed == 0.0 ? QString() : CLoadStr(right ? Text::StakeLeft : Text::StakeRight), shown,
                   withinTolerance(m_deltas.across, tolerance)};
    }
}

void CStakeBar::formatLineRows(StakeRows& rows, DeltaOption option, double tolerance) const
{
    if (!defined(m_deltas.along)) {
        rows[0] = {CLoadStr(Text::StakeStationLabel), CLoadStr(Text::StakeOffAlignment)};
        rows[1] = {};
        return;
    }
    // Against grid north the choice reads "North and east": the way to the line's point at the rod's
    // station, north and east, as a point's deltas are and as its stake is journalled. Past the line's ends
    // there is no such point.
    if (option == DeltaOption::AlongAcross && manager().GetStakeReference() == StakeReference::GridNorth) {
        const Coord2 foot = m_lineDeltas.centrePoint;
        if (rodOffRoad() || !foot.IsDefined() || !m_current.IsDefined()) {
            rows[0] = {CLoadStr(Text::StakeStationLabel), CLoadStr(Text::StakeOffAlignment)};
            rows[1] = {};
            return;
        }
        const double orientation = ProgramSettings::instance().coordinatesOriented;
        const double north = foot.north - m_current.north;
        const double east = foot.east - m_current.east;
        rows[0] = {CLoadStr(alongWord(StakeReference::GridNorth, north, orientation)),
                   length(std::abs(north)), withinTolerance(north, tolerance)};
        rows[1] = {CLoadStr(acrossWord(StakeReference::GridNorth, east, orientation)), length(std::abs(east)),
                   withinTolerance(east, tolerance)};
        return;
    }
    const CSurveyUtility& units = GetUtility();
    rows[0] = {CLoadStr(Text::StakeStationLabel),
               units.formatStation(m_alignment->InternalToDisplayStation(m_deltas.along)),
               stationOnRoad(m_deltas.along)};
    // The side follows the offset as it shows: none for one that shows as zero.
    const QString shown = length(std::abs(m_deltas.across));
    const double displayed = CSurveyUtility::ParseNumber(shown);
    QString side;
    if (displayed != 0.0)
        side = CLoadStr(m_deltas.across > 0 ? Text::StakeSideRight : Text::StakeSideLeft) + u' ';
    rows[1] = {CLoadStr(Text::StakeLineOffsetRow), side + shown, withinTolerance(m_deltas.across, tolerance)};
    // Where the reference direction meets the line: which way, and how far along it.
    const std::optional<TextId> word =
        alignmentAcrossWord(m_lineMethod, m_lineDeltas, m_reference, m_current.plan());
    if (word)
        rows[1] = {CLoadStr(*word), length(std::abs(m_lineDeltas.nearestDistance)),
                   withinTolerance(m_deltas.across, tolerance)};
}

void CStakeBar::RefreshDisplay()
{
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        const StakeRow& shown = m_rows[row];
        m_captions[row]->setText(shown.caption);
        m_values[row]->setText(shown.value);
        QColor colour = Theme::kInk;
        if (shown.within)
            colour = *shown.within ? Theme::kGood : Theme::kBad;
        m_values[row]->SetTextColor(colour);
    }
    const double tolerance = manager().GetStakeTolerance();
    m_distance->setVisible(m_stale || m_kind == Kind::Point || m_kind == Kind::PointOnLine ||
                           m_kind == Kind::Slope);
    m_distance->setText(m_stale ? CLoadStr(Text::StakeStale)
                                : CLoadStr(Text::StakeDistance) + u' ' + length(m_deltas.horizontal));
    m_distance->SetTextColor(m_stale                                           ? Theme::kWarning
                             : withinTolerance(m_deltas.horizontal, tolerance) ? Theme::kGood
                                                                               : Theme::kBad);
    const bool turn = defined(m_stakeShot.horizontal);
    m_turn->setVisible(turn);
    if (turn)
        m_turn->setText(CLoadStr(Text::StakeTurnAngle) + u' ' +
                        GetUtility().FormatAngle(m_stakeShot.horizontal));
    m_store->setEnabled(storeAllowed());
    pushObservationRows();
}

void CStakeBar::pushObservationRows() const
{
    CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    CObservationToolbar* strip = frame ? frame->findStrip<CObservationToolbar>() : nullptr;
    if (!strip)
        return;
    std::vector<DeltaOption> shown;
    if (m_observationRows == 0)
        shown.push_back(m_deltaOption);
    for (const DeltaOption option : {DeltaOption::AlongAcross, DeltaOption::DirectionDistance,
                                     DeltaOption::TurnAngle, DeltaOption::StationOffset, DeltaOption::Moves})
        if ((m_observationRows & int(option)) != 0)
            shown.push_back(option);
    for (std::size_t row = 0; row < shown.size(); ++row) {
        const StakeRows rows = shown[row] == m_deltaOption ? m_rows : FormatStakeDeltas(shown[row]);
        ObservationPages::Texts labels;
        ObservationPages::Texts values;
        ObservationPages::Colours colours{Theme::kInk, Theme::kInk, Theme::kInk};
        for (std::size_t column = 0; column < rows.size(); ++column) {
            // A row that waits for its value shows the placeholder where the value comes.
            const bool waiting =
                rows[column].value.isEmpty() && rows[column].caption == CLoadStr(Text::StakeAlongPlaceholder);
            labels[column] = waiting ? QString() : rows[column].caption;
            values[column] = waiting ? rows[column].caption : rows[column].value;
            if (rows[column].within)
                colours[column] = *rows[column].within ? Theme::kGood : Theme::kBad;
        }
        strip->SetStakeRow(int(row), labels, values, colours);
    }
}

void CStakeBar::sound()
{
    static ToleranceCrossing crossing;
    // A whole line sounds as the rod comes onto it and leaves it.
    if (m_stale || heightOnly() || robotProjects())
        return;
    const ToleranceCrossing::Sound sound =
        crossing.update(withinTolerance(m_deltas.horizontal, manager().GetStakeTolerance()));
    if (sound == ToleranceCrossing::Sound::None)
        return;
    m_lastSound = sound == ToleranceCrossing::Sound::Entered ? AppSound::InTolerance : AppSound::Click;
    if (CTYBaseApp* app = CTYBaseApp::find())
        app->PlayAppSound(*m_lastSound);
}

void CStakeBar::onEpoch(const G2Data& data, bool newPosition)
{
    // An epoch of satellites or status alone leaves the last position standing; a receiver that went quiet
    // is found by the stale check.
    if (!m_staking || isTotalStation() || !newPosition)
        return;
    const G2* gnss = G2::find();
    const std::optional<Coord3> at = gnss ? gnss->mapPosition(data) : std::nullopt;
    if (!at) {
        if (!m_stale)
            UpdateStakePosition({});
        return;
    }
    if (m_epochs.take(*at) || m_stale)
        UpdateStakePosition(*at, data.position.speed.value_or(0.0), data.position.course.value_or(0.0));
}

void CStakeBar::onTsPosition(const MapPosition& position)
{
    if (m_staking && isTotalStation())
        UpdateStakePosition(position.point, position.speed, position.heading);
}

void CStakeBar::checkStale()
{
    if (!m_staking || m_stale)
        return;
    bool alive = true;
    if (isTotalStation()) {
        const T2* driver = T2::find();
        alive = driver && driver->CheckLink();
    } else {
        const G2* gnss = G2::find();
        alive = gnss && gnss->currentEpoch();
    }
    if (!alive)
        UpdateStakePosition({});
}
