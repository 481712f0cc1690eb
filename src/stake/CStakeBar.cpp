#include "stake/CStakeBar.h"

#include "gnss/G2.h"
#include "instrument/ts/COrientate.h"
#include "instrument/ts/T2.h"
#include "measure/setup/TraverseCtrl.h"
#include "model/points/CSvPnts.h"
#include "model/project/ProjectModel.h"
#include "model/staking/StakingListTY.h"
#include "model/surfaces/ProjectSurfaces.h"
#include "platform/geometry/Angles.h"
#include "platform/geometry/Cogo.h"
#include "platform/scene/CadPalette.h"
#include "raw/journal/CTDSRaw.h"
#include "roads/AlignmentTY.h"
#include "roads/drawing/PlanDrawing.h"
#include "roads/drawing/RoadMap.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/GnssBase.h"
#include "services/KRVUpdateLock.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "services/ObservationStripBase.h"
#include "stake/CAlignSectionView.h"
#include "stake/CAlignStakeRefDlg.h"
#include "stake/CStakeInfoDlg.h"
#include "stake/CStakeViewDlg.h"
#include "stake/StkManager.h"
#include "stake/icons.h"
#include "stake/texts.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CComboEx.h"
#include "ui/controls/CStaticEx.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/dialogs/CTextDlg.h"
#include "ui/menus/CMenu1Dlg.h"
#include "ui/theme/Theme.h"
#include "ui/units/CSurveyUtility.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QScopedValueRollback>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// How often the strip looks whether positions still arrive.
constexpr int kStaleCheckMilliseconds = 1000;
// An offset smaller than this is on the centre line.
constexpr double kCentreLineOffset = 0.001;
// A design offset up to this is staked as on the centre line: moving off it is always "in".
constexpr double kNearCentreLine = 0.05;
const QString kSketch = QStringLiteral("staking");
const QString kRoadSketch = QStringLiteral("stakeline");
// A reference point nearer the design than this gives no usable direction.
constexpr double kNearestReferenceMetres = 5.0;
// The map turns with the reference direction only when that has turned by more than this.
constexpr double kMapTurnDegrees = 5.0;

InstrumentType instrumentType()
{
    return ProgramSettings::instance().instrumentType;
}

bool isTotalStation()
{
    return IsTotalStation(instrumentType());
}

StkManager& manager()
{
    return StkManager::instance();
}

QString length(double value)
{
    return GetUtility().FormatLength(value);
}

std::optional<Pnt> occupiedPoint()
{
    TraverseCtrlBase* traverse = TraverseCtrlBase::find();
    return traverse ? traverse->GetSetup().GetOccupiedPnt() : std::nullopt;
}

enum class NextChoice { NextInList, NearestInList, NextPoint, NearestPoint, FromDatabase, PickOnMap };

/// The project's surface under a position; undefined off it or without one.
double surfaceElevation(Coord3 position)
{
    ProjectSurfaces* surfaces = ProjectSurfaces::find();
    SurfaceTY* surface = surfaces ? surfaces->GetSurface() : nullptr;
    const TinSurface* tin = surface ? surface->tin() : nullptr;
    const std::optional<double> z = tin && position.IsDefined() ? tin->elevationAt(position) : std::nullopt;
    return z.value_or(kUndefined);
}

/// The north arrow's caption while the map turns with a reference direction.
QString mapCaption(StakeReference method)
{
    switch (method) {
    // North up needs no words beside the north arrow.
    case StakeReference::GridNorth:
    case StakeReference::GridNorthAhead: return {};
    case StakeReference::TowardsInstrument: return CLoadStr(Text::StakeMapTowards);
    case StakeReference::AwayFromInstrument: return CLoadStr(Text::StakeMapAway);
    case StakeReference::TowardsPoint: return CLoadStr(Text::StakeMapPoint);
    case StakeReference::AlongAlignment:
    case StakeReference::ParallelToLine: return CLoadStr(Text::StakeMapAlong);
    }
    return {};
}

} // namespace

CStakeBar::CStakeBar()
{
    m_title = new CStaticEx({}, Theme::FontRole::Bold);
    // A caption that says where on a line the point lies is read whole, over two lines where it must.
    m_title->setWordWrap(true);
    rows().addWidget(m_title);

    auto* show = new QHBoxLayout;
    m_showLabel = new CStaticEx(Text::StakeShowLabel);
    m_show = new CComboEx;
    show->addWidget(m_showLabel);
    show->addWidget(m_show, 1);
    rows().addLayout(show);
    connect(m_show, &CComboEx::chosen, this,
            [this] { setDeltaOption(m_show->GetSelItemData<DeltaOption>()); });

    auto* cells = new QGridLayout;
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        m_captions[row] = new CStaticEx({}, Theme::FontRole::Readout);
        m_values[row] = new CStaticEx({}, Theme::FontRole::Readout);
        m_values[row]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        cells->addWidget(m_captions[row], int(row), 0);
        cells->addWidget(m_values[row], int(row), 1);
    }
    m_distance = new CStaticEx;
    m_turn = new CStaticEx;
    cells->addWidget(m_distance, 0, 2);
    cells->addWidget(m_turn, 1, 2);
    cells->setColumnStretch(1, 1);
    cells->setColumnStretch(2, 1);
    rows().addLayout(cells);

    ButtonRow& buttons = addButtonRow();
    m_store = buttons.add(Text::Store, Icon::StakeStore, [this] { StoreCurrentPosition(); });
    // The instrument strip stores: its Measure takes the shot in the staking mode.
    m_store->setVisible(false);
    m_next = buttons.add(Text::StakeNextPoint, Icon::StakeNext, [this] { OnNextPointMenu(); });
    m_next->SetTooltipText(Text::StakeNextPointTip);
    m_report = buttons.add(Text::StakeReport, Icon::StakeReport, [this] { OnStakeReport(); });
    m_zoom = buttons.addIcon(Text::StakeZoom, Icon::StakeZoomIn, [this] { OnZoomToTarget(); });
    m_section = buttons.addIcon(Text::StakeSectionView, Icon::StakeSectionView,
                                [this] { ShowSectionView(!m_sectionView || !m_sectionView->isVisible()); });
    m_guide = buttons.add(Text::StakeGuidance, Icon::StakeGuidance, [this] { OnMethodMenu(); });
    m_guide->SetTooltipText(Text::StakeMethodTip);
    m_settings = buttons.add(Text::StakeSettings, Icon::StakeSettings, [this] { OnStakeSettings(); });
    m_exit = buttons.add(Text::StakeExit, Icon::StakeExit, [this] { OnCancel(); });
    m_exit->setCommitsField(false);

    m_staleTimer = new QTimer(this);
    m_staleTimer->setInterval(kStaleCheckMilliseconds);
    connect(m_staleTimer, &QTimer::timeout, this, &CStakeBar::checkStale);
    connectPositions();
}

CStakeBar::~CStakeBar() = default;

void CStakeBar::connectPositions()
{
    if (MapViewBase* map = MapViewBase::find())
        connect(map, &MapViewBase::positionMoved, this, &CStakeBar::onTsPosition);
    if (G2* gnss = G2::find())
        connect(gnss, &G2::epochArrived, this, &CStakeBar::onEpoch);
    // The circle reading as the instrument turns, for the turn-angle rows.
    if (T2* driver = T2::find())
        connect(driver, &T2::shotPublished, this, [this](const LiveShot& shot) {
            if (!m_staking || !isTotalStation())
                return;
            m_lastShot = shot.current;
            if (m_deltaOption == DeltaOption::TurnAngle) {
                formatRows();
                RefreshDisplay();
            }
            updateGuidance(0.0, kUndefined);
        });
}

bool CStakeBar::StakePoint(const Pnt& target)
{
    if (!target.IsDefined())
        return false;
    start(target, Kind::Point);
    if (isTotalStation() && !TurnToTarget()) {
        ExitStaking(true);
        return false;
    }
    // The position the instrument already has counts at once.
    if (const std::optional<Pnt> here = manager().GetCurrentPosition())
        UpdateStakePosition(here->coords());
    else
        UpdateStakePosition({});
    return true;
}

bool CStakeBar::StakeLine(const AlignmentTY& alignment, const std::optional<Pnt>& point, double station,
                          double offset, CAlignStakeRefDlg* refLine)
{
    m_alignment = &alignment;
    m_station = point ? station : kUndefined;
    m_offset = point ? offset : kUndefined;
    if (point) {
        const QString side = CLoadStr(offset > 0   ? Text::StakeRightOf
                                      : offset < 0 ? Text::StakeLeftOf
                                                   : Text::StakeCentreLine);
        Pnt target = *point;
        target.desc = CLoadStr(Text::StakeLineCaption)
                          .arg(GetUtility().formatStation(alignment.InternalToDisplayStation(station)), side,
                               length(std::abs(offset)));
        // Against a reference line the station and offset are the line's, as the surveyor typed them.
        if (refLine) {
            const RefLineStake& logic = refLine->logic();
            const QString at = GetUtility().formatStation(alignment.InternalToDisplayStation(logic.station));
            target.desc = logic.offset == 0.0
                              ? CLoadStr(Text::StakeRefLineOnCaption).arg(at)
                              : CLoadStr(Text::StakeRefLineCaption)
                                    .arg(at, length(std::abs(logic.offset)),
                                         CLoadStr(logic.offset > 0 ? Text::StakeRightOf : Text::StakeLeftOf));
        }
        start(target, Kind::PointOnLine);
        m_refLine = refLine;
        if (isTotalStation() && !TurnToTarget()) {
            ExitStaking(true);
            return false;
        }
    } else {
        start(Pnt{.desc = CLoadStr(Text::StakeLineWholeCaption)}, Kind::Line);
    }
    if (const std::optional<Pnt> here = manager().GetCurrentPosition())
        UpdateStakePosition(here->coords());
    else
        UpdateStakePosition({});
    return true;
}

bool CStakeBar::StakeSlope(const AlignmentTY& alignment, const Pnt& hinge, double station, double hingeOffset,
                           double centreElevation, double referenceOffset)
{
    if (!hinge.IsDefined() || !defined(hinge.elev, station, hingeOffset))
        return false;
    m_alignment = &alignment;
    m_station = station;
    m_offset = hingeOffset;
    m_centreElevation = centreElevation;
    m_referenceOffset = defined(referenceOffset) ? referenceOffset : 0.0;
    const StakingSettings& s = manager().settings();
    m_slope = slopeFromHinge(hinge.coords(), alignment.GetOffsetAzimuthAtStation(station), hingeOffset,
                             s.cutSlope, s.fillSlope);
    const QString side = CLoadStr(hingeOffset > 0   ? Text::StakeRightOf
                                  : hingeOffset < 0 ? Text::StakeLeftOf
                                                    : Text::StakeCentreLine);
    // The design point is the catch point, which the rod's position decides.
    start(Pnt{.desc = CLoadStr(Text::StakeSlopePrefix) +
                      CLoadStr(Text::StakeLineCaption)
                          .arg(GetUtility().formatStation(alignment.InternalToDisplayStation(station)), side,
                               length(std::abs(hingeOffset)))},
          Kind::Slope);
    if (const std::optional<Pnt> here = manager().GetCurrentPosition())
        UpdateStakePosition(here->coords());
    else
        UpdateStakePosition({});
    return true;
}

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
        m_cutFill = onLine ? stakeCutFill(position.elev, onLine->elev) : kUndefined;
    }
    const double azimuth = stakeMapAzimuth(reference, position.plan());
    MapViewBase* map = MapViewBase::find();
    const bool robotic = manager().IsRoboticStakeMode(StkManager::RoboticStakeMode::Project) ||
                         manager().IsRoboticStakeMode(StkManager::RoboticStakeMode::ProjectGrid);
    if (map && !robotic &&
        (!defined(m_mapAzimuth) || std::abs(difazm(m_mapAzimuth, azimuth)) > kMapTurnDegrees)) {
        m_mapAzimuth = azimuth;
        map->SetMapRotation(azimuth, mapCaption(manager().GetStakeReference()));
    }
}

void CStakeBar::followSlope(Coord3 position)
{
    const std::optional<Coord3> catchPoint =
        position.IsDefined() ? m_slope.getCalcdCatchPnt(position) : std::nullopt;
    m_target.SetCoords(catchPoint.value_or(Coord3{}));
}

void CStakeBar::StakeSurface(const QString& surfaceName)
{
    start(Pnt{.desc = CLoadStr(Text::StakeSurfaceCaption).arg(surfaceName)}, Kind::Surface);
    if (const std::optional<Pnt> here = manager().GetCurrentPosition())
        UpdateStakePosition(here->coords());
    else
        UpdateStakePosition({});
}

void CStakeBar::StakeElevation(double elevation)
{
    start(Pnt{.elev = elevation, .desc = CLoadStr(Text::StakeElevationCaption).arg(length(elevation))},
          Kind::Elevation);
    if (const std::optional<Pnt> here = manager().GetCurrentPosition())
        UpdateStakePosition(here->coords());
    else
        UpdateStakePosition({});
}

void CStakeBar::start(const Pnt& target, Kind kind)
{
    m_kind = kind;
    m_target = target;
    m_sketchWithin.reset();
    m_sketchGuides = false;
    if (kind == Kind::Point || kind == Kind::Elevation)
        m_alignment = nullptr;
    m_refLine = nullptr;
    m_current = {};
    m_lastShot = {};
    m_deltas = {};
    m_cutFill = kUndefined;
    m_mapAzimuth = kUndefined;
    m_lineDeltas = {};
    m_reference = {};
    m_stale = true;
    // Along an alignment is for staking along one only.
    const bool alongLine = kind == Kind::PointOnLine || kind == Kind::Line || kind == Kind::Slope;
    if (!alongLine && manager().GetStakeReference() == StakeReference::AlongAlignment)
        manager().SetStakeReference(StakeReference::GridNorth);
    if (kind == Kind::Point)
        manager().setLastDesignPoint(target);
    computeStakeShot();
    m_staking = true;
    if (ObservationStripBase* strip = ObservationStripBase::find())
        strip->SetMeasureMode(MeasureMode::Stakeout);
    m_epochs.force();
    m_staleTimer->start();
    UpdateTitle();
    m_next->setVisible(kind == Kind::Point);
    m_report->setVisible(kind == Kind::Point || kind == Kind::PointOnLine);
    m_guide->setVisible(kind == Kind::Point || kind == Kind::PointOnLine || kind == Kind::Slope);
    m_section->setVisible(!m_sectionLines.empty() && (kind == Kind::PointOnLine || kind == Kind::Slope));
    fillDeltaOptions();
    DrawAlignmentGeometry();
    // A way of guiding that the surveyor chose holds for the stakings that follow.
    if (m_displayMode != DisplayMode::Rows && m_guide->isVisibleTo(this))
        ShowGuidance(true);
}

std::vector<CStakeBar::DeltaOption> CStakeBar::deltaOptions() const
{
    const T2* driver = T2::find();
    // The turn angle is for an instrument turned by hand to the reading.
    const bool turnAngle = isTotalStation() && (!manager().settings().roboticMode || !driver ||
                                                !driver->HasMeasureProgramCommands());
    std::vector<DeltaOption> options;
    switch (m_kind) {
    case Kind::Point:
        if (turnAngle)
            options.push_back(DeltaOption::TurnAngle);
        options.insert(options.end(), {DeltaOption::AlongAcross, DeltaOption::DirectionDistance});
        break;
    case Kind::PointOnLine:
        if (turnAngle)
            options.push_back(DeltaOption::TurnAngle);
        options.insert(options.end(), {DeltaOption::AlongAcross, DeltaOption::DirectionDistance,
                                       DeltaOption::StationOffset, DeltaOption::Moves});
        break;
    case Kind::Slope: options = {DeltaOption::AlongAcross, DeltaOption::DirectionDistance}; break;
    case Kind::Line:
        options = {DeltaOption::AlongAcross, DeltaOption::StationOffset, DeltaOption::Moves};
        break;
    default: break; // a line, an elevation or a surface has rows of its own
    }
    return options;
}

bool CStakeBar::setDeltaOption(DeltaOption option)
{
    const std::vector<DeltaOption> offered = deltaOptions();
    if (std::ranges::find(offered, option) == offered.end())
        return false;
    m_deltaOption = option;
    m_show->SelectItemData(option);
    formatRows();
    RefreshDisplay();
    return true;
}

void CStakeBar::fillDeltaOptions()
{
    const std::vector<DeltaOption> options = deltaOptions();
    if (std::ranges::find(options, m_deltaOption) == options.end())
        m_deltaOption = DeltaOption::AlongAcross;
    m_show->clear();
    for (const DeltaOption option : options) {
        const TextId text = option == DeltaOption::TurnAngle           ? Text::StakeOptionTurn
                            : option == DeltaOption::AlongAcross       ? Text::StakeOptionAlongAcross
                            : option == DeltaOption::DirectionDistance ? Text::StakeOptionDirection
                            : option == DeltaOption::StationOffset     ? Text::StakeOptionStationOffset
                                                                       : Text::StakeOptionMoves;
        m_show->AddItem(text, option);
    }
    m_show->SelectItemData(m_deltaOption);
    // One way of showing is no choice.
    m_showLabel->setVisible(options.size() > 1);
    m_show->setVisible(options.size() > 1);
}

void CStakeBar::computeStakeShot()
{
    m_stakeShot = {};
    const T2* driver = T2::find();
    TraverseCtrlBase* traverse = TraverseCtrlBase::find();
    const std::optional<Pnt> occupied = occupiedPoint();
    if (!isTotalStation() || !driver || !traverse || !occupied || !m_target.IsDefined())
        return;
    const CSurveyUtility& units = GetUtility();
    const StationSetup station{*occupied,
                               units.fromMetres(driver->GetTargetHeight(TargetSource::InstrumentHeight))};
    const Shot aim = shotcalc_shotToPnt(station, m_target, units.fromMetres(driver->GetTargetHeight()));
    // The circle reading that points at the design: the same conversion as the instrument's turn, once.
    const double correction = traverse->GetSetup().GetOrientationCorrection();
    m_stakeShot = aim;
    m_stakeShot.horizontal = defined(aim.horizontal, correction)
                                 ? normang(units.ApplyAngleDirection(aim.horizontal) - correction)
                                 : kUndefined;
}

bool CStakeBar::TurnToTarget()
{
    T2* driver = T2::find();
    if (!driver)
        return true;
    const bool robotic = manager().settings().roboticMode && driver->CanTurn();
    bool turn = robotic;
    // Unless a robot finds the prism itself, the surveyor sees the shot first and chooses whether to turn.
    const bool ask = defined(m_stakeShot.horizontal) && !(robotic && driver->IsAutoLocationOn()) &&
                     (!manager().settings().roboticMode || !driver->HasMeasureProgramCommands());
    if (ask) {
        CStakeInfoDlg info;
        info.SetPointId(m_target.name.isEmpty() ? m_target.desc : m_target.name);
        info.setShot(m_stakeShot);
        if (info.DoModal() != DialogResult::Ok)
            return false;
        m_stakeShot = info.shot();
        turn = info.turnToTarget();
    }
    // Once the instrument turns itself, the turn angle says nothing.
    if (turn && m_deltaOption == DeltaOption::TurnAngle)
        setDeltaOption(DeltaOption::AlongAcross);
    if (!turn || !driver->canTurnToPoint())
        return true;
    // The setup follows a circle set to zero, so the point is found through it either way.
    // Without turning in 3D the telescope keeps the vertical angle it has.
    return driver->turnToPoint(m_target.coords(), !manager().settings().turn3D);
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

void CStakeBar::ShowGuidance(bool show)
{
    if (!show) {
        if (m_guidance)
            m_guidance->hide();
        return;
    }
    MapViewBase* map = MapViewBase::find();
    if (!map || !map->widget())
        return;
    if (!m_guidance)
        m_guidance = new CStakeViewDlg(map->widget());
    m_guidance->ShowView();
    updateGuidance(0.0, kUndefined);
}

double CStakeBar::guidanceTurnAngle() const
{
    // A robot that runs its own measure programs turns itself: nothing to turn by hand.
    const T2* driver = T2::find();
    if (!driver || (manager().settings().roboticMode && driver->HasMeasureProgramCommands()))
        return kUndefined;
    return stakeTurnAngle(m_stakeShot.horizontal, m_lastShot.horizontal, manager().GetStakeReference());
}

void CStakeBar::OnMethodMenu()
{
    const T2* driver = T2::find();
    const bool robot = driver && manager().settings().roboticMode && driver->HasMeasureProgramCommands();
    CMenu1Dlg menu(Text::StakeMethodTitle);
    menu.AddItem(Text::StakeMethodDeltas, int(DisplayMode::Deltas));
    if (isTotalStation() && !robot)
        menu.AddItem(Text::StakeMethodTurn, int(DisplayMode::Turn));
    if (!isTotalStation() || robot)
        menu.AddItem(Text::StakeMethodCompass, int(DisplayMode::Compass));
    menu.AddItem(Text::StakeMethodRows, int(DisplayMode::Rows));
    const std::optional<int> chosen = menu.choose();
    if (!chosen)
        return;
    SetStakeView(DisplayMode(*chosen));
    // The turn view is for this staking; the next starts with the deltas.
    manager().settings().stakeSystem = std::min(*chosen, int(DisplayMode::Deltas));
}

CStakeBar::DisplayMode CStakeBar::SetStakeView(DisplayMode mode)
{
    const DisplayMode old = m_displayMode;
    m_displayMode = mode;
    ShowGuidance(mode != DisplayMode::Rows);
    return old;
}

void CStakeBar::ShowSectionView(bool show)
{
    if (!show) {
        if (m_sectionView)
            m_sectionView->hide();
        return;
    }
    MapViewBase* map = MapViewBase::find();
    if (!map || !map->widget() || m_sectionLines.empty())
        return;
    if (!m_sectionView) {
        m_sectionView = new CAlignSectionView(map->widget());
        m_sectionView->dockToParentBottom();
    }
    m_sectionView->show();
    m_sectionView->raise();
    DrawSectionView();
}

void CStakeBar::DrawSectionView()
{
    if (!m_sectionView || !m_sectionView->isVisible() || !m_alignment)
        return;
    CAlignSectionView::Picture picture;
    picture.lines = m_sectionLines;
    const auto offsetOf = [this](Coord3 at) {
        const auto found = at.IsDefined()
                               ? m_alignment->getStationOffsetAtPnt(at, StationReach::Extended, m_station)
                               : std::nullopt;
        return found ? found->offset : kUndefined;
    };
    picture.sectionPoint = {defined(m_offset) ? m_offset : kUndefined,
                            m_kind == Kind::Slope ? m_slope.hinge.elev : m_target.elev};
    const double rod = offsetOf(m_current.coords());
    if (defined(rod, m_current.elev)) {
        picture.rod = SectionVertex{rod, m_current.elev};
        picture.rodWithin = withinTolerance(m_deltas.horizontal, manager().GetStakeTolerance());
    }
    if (m_kind == Kind::Slope && m_target.IsDefined() && defined(m_target.elev)) {
        // The slopes from the catch point, outward on its side, far beyond the picture.
        constexpr double kFar = 5000.0;
        const double at = offsetOf(m_target.coords());
        const double side = at < 0 ? -1.0 : 1.0;
        const StakingSettings& s = manager().settings();
        if (defined(at)) {
            const SectionVertex from{at, m_target.elev};
            picture.slopes = {{from, {at + s.cutSlope * side * kFar, m_target.elev + kFar}},
                              {from, {at + s.fillSlope * side * kFar, m_target.elev - kFar}}};
        }
    }
    m_sectionView->setPicture(std::move(picture), true);
}

bool CStakeBar::targetOnMap()
{
    MapViewBase* map = MapViewBase::find();
    MapModelBase* model = MapModelBase::find();
    const Coord2 target = m_kind == Kind::Line ? m_lineDeltas.nearest : m_target.plan();
    if (!map || !model || !target.IsDefined())
        return true;
    const std::optional<ScenePoint> scene = model->toScene(withElevation(target, m_target.elev));
    if (!scene)
        return true;
    const SceneProjection projection = map->projection();
    const std::optional<QPointF> pixel = projection.toPixel(*scene);
    return pixel && projection.viewport().contains(*pixel);
}

void CStakeBar::OnZoomToTarget()
{
    MapViewBase* map = MapViewBase::find();
    if (!map || !m_current.IsDefined())
        return;
    // For a whole line, the point of it that the rod is led to.
    const Coord2 target = m_kind == Kind::Line ? m_lineDeltas.nearest : m_target.plan();
    if (!target.IsDefined())
        return;
    const double tolerance = manager().GetStakeTolerance();
    const Coord3 at = withElevation(target, m_current.elev);
    if (dist(m_current.plan(), target) > tolerance)
        map->FitTwoPoints(m_current.coords(), at);
    else
        map->FitTwoPoints({at.north + tolerance, at.east, at.elev}, {at.north - tolerance, at.east, at.elev});
}

void CStakeBar::updateGuidance(double speed, double heading)
{
    if (!m_guidance || !m_guidance->isVisible())
        return;
    // Far off a receiver's rod follows the compass; a total station turns to the point until it has a shot,
    // then follows the deltas. A view the surveyor chose holds, as far as it can.
    auto type = isTotalStation() ? CStakeViewDlg::ViewType::Turn : CStakeViewDlg::ViewType::Compass;
    if (m_displayMode == DisplayMode::Deltas)
        type = CStakeViewDlg::ViewType::Deltas;
    else if (m_displayMode == DisplayMode::Turn && isTotalStation())
        type = CStakeViewDlg::ViewType::Turn;
    else if (m_displayMode == DisplayMode::Compass)
        type = CStakeViewDlg::ViewType::Compass;
    m_guidance->UpdateView(type, m_deltas.along, m_deltas.across, m_cutFill, speed, heading,
                           m_stakeShot.horizontal, guidanceTurnAngle());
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
        m_cutFill = kUndefined;
        if (m_kind == Kind::Surface)
            m_target.elev = surfaceElevation(position);
        if (heightOnly() && !m_stale)
            m_cutFill = stakeCutFill(position.elev, m_target.elev);
        if (m_kind == Kind::Line)
            followLine(position);
        formatRows();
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
    m_cutFill = position.IsDefined() ? stakeCutFill(position.elev, m_target.elev) : kUndefined;
    if (m_kind == Kind::Slope) {
        // The catch point lies at the rod's height: what counts is the slope under the rod.
        const std::optional<double> toSlope = m_slope.getCutFillToSlope(position);
        m_cutFill = toSlope ? -*toSlope : kUndefined;
        UpdateTitle();
    }
    // With a total station, cut and fill need the station's elevation too.
    if (isTotalStation() && occupiedPoint() && occupiedPoint()->Is2d())
        m_cutFill = kUndefined;
    const double azimuth = stakeMapAzimuth(reference, position);
    MapViewBase* map = MapViewBase::find();
    // A robot staking the project by itself leaves the map as it is.
    const bool robotic = manager().IsRoboticStakeMode(StkManager::RoboticStakeMode::Project) ||
                         manager().IsRoboticStakeMode(StkManager::RoboticStakeMode::ProjectGrid);
    if (map && !robotic &&
        (!defined(m_mapAzimuth) || std::abs(difazm(m_mapAzimuth, azimuth)) > kMapTurnDegrees)) {
        m_mapAzimuth = azimuth;
        map->SetMapRotation(azimuth, mapCaption(manager().GetStakeReference()));
    }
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
    updateGuidance(speed, heading);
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

void CStakeBar::formatElevationRows(double tolerance)
{
    const double current = m_current.IsDefined() ? m_current.elev : kUndefined;
    m_rows[0] = {CLoadStr(m_kind == Kind::Surface ? Text::StakeSurfaceElevation : Text::StakeDesignElevation),
                 defined(m_target.elev) ? length(m_target.elev) : CLoadStr(Text::StakeNoDesignElevation)};
    m_rows[1] = {CLoadStr(Text::StakeCurrentElevation), length(current),
                 withinTolerance(m_cutFill, tolerance)};
    if (!defined(current))
        m_rows[1] = {CLoadStr(Text::StakeCurrentElevation), CLoadStr(Text::StakeAcrossPlaceholder)};
}

void CStakeBar::formatRows()
{
    const double tolerance = manager().GetStakeTolerance();
    const StakeReference method = manager().GetStakeReference();
    const double orientation = ProgramSettings::instance().coordinatesOriented;
    m_rows = {StakeRow{CLoadStr(Text::StakeAlongPlaceholder)},
              StakeRow{CLoadStr(Text::StakeAcrossPlaceholder)},
              StakeRow{CLoadStr(Text::StakeHeightPlaceholder)}};
    if (defined(m_deltas.along))
        m_rows[0] = {CLoadStr(alongWord(method, m_deltas.along, orientation)),
                     length(std::abs(m_deltas.along)), withinTolerance(m_deltas.along, tolerance)};
    if (defined(m_deltas.across))
        m_rows[1] = {CLoadStr(acrossWord(method, m_deltas.across, orientation)),
                     length(std::abs(m_deltas.across)), withinTolerance(m_deltas.across, tolerance)};
    if (const std::optional<TextId> word = cutFillWord(m_cutFill, tolerance))
        m_rows[2] = {CLoadStr(*word) +
                         CLoadStr(manager().useSurface() ? Text::StakeToSurface : Text::StakeToDesign),
                     length(std::abs(m_cutFill)), withinTolerance(m_cutFill, tolerance)};
    else if (defined(m_deltas.along))
        m_rows[2] = {}; // a design without elevation has no cut or fill
    if (heightOnly())
        formatElevationRows(tolerance);
    if (m_kind == Kind::Line)
        formatLineRows(tolerance);
    formatOptionRows(tolerance);
}

void CStakeBar::formatOptionRows(double tolerance)
{
    const CSurveyUtility& units = GetUtility();
    // The sign of a value as it shows: one that shows as zero has no side.
    const auto shownSign = [](double value) {
        const double shown = CSurveyUtility::ParseNumber(length(std::abs(value)));
        return shown == 0.0 ? 0 : value > 0 ? 1 : -1;
    };
    switch (m_deltaOption) {
    case DeltaOption::TurnAngle: {
        m_rows = {StakeRow{CLoadStr(Text::StakeTurnAngle), units.FormatAngle(m_stakeShot.horizontal)},
                  StakeRow{CLoadStr(Text::StakeInstrumentAt)}, StakeRow{}};
        if (defined(m_lastShot.horizontal)) {
            const T2* driver = T2::find();
            const double limit = (driver ? driver->GetTsProfile().horzAngleTolerance : 30.0) / 3600.0;
            const double off = defined(m_stakeShot.horizontal)
                                   ? std::abs(difazm(m_stakeShot.horizontal, m_lastShot.horizontal))
                                   : kUndefined;
            m_rows[1].value = units.FormatAngle(m_lastShot.horizontal);
            m_rows[1].within = defined(off) ? std::optional(off <= limit) : std::nullopt;
        }
        break;
    }
    case DeltaOption::DirectionDistance:
        if (m_current.IsDefined() && m_target.IsDefined()) {
            const double distance = dist(m_current, m_target);
            m_rows[0] = {CLoadStr(Text::StakeDirection), units.formatDirection(azm(m_current, m_target))};
            m_rows[1] = {CLoadStr(Text::StakeDistance), length(distance),
                         withinTolerance(distance, tolerance)};
        }
        break;
    case DeltaOption::StationOffset:
    case DeltaOption::Moves: {
        if (!m_current.IsDefined() || !m_alignment)
            break;
        if (m_kind == Kind::Line) {
            formatWholeLineRows(tolerance);
            break;
        }
        const auto at = m_alignment->getStationOffsetAtPnt(m_current, StationReach::Extended, m_station);
        if (!at || !defined(m_station, m_offset)) {
            m_rows = {StakeRow{CLoadStr(Text::StakeStationLabel), CLoadStr(Text::StakeOffAlignment)},
                      StakeRow{}, StakeRow{}};
            break;
        }
        const double dS = m_station - at->station;
        const double dO = m_offset - at->offset;
        if (m_deltaOption == DeltaOption::StationOffset) {
            const int side = shownSign(at->offset);
            m_rows[0] = {CLoadStr(Text::StakeStationLabel),
                         units.formatStation(m_alignment->InternalToDisplayStation(at->station)),
                         withinTolerance(dS, tolerance)};
            m_rows[1] = {CLoadStr(Text::StakeOffsetLabel),
                         (side == 0
                              ? QString()
                              : CLoadStr(side > 0 ? Text::StakeSideRight : Text::StakeSideLeft) + u' ') +
                             length(std::abs(at->offset)),
                         withinTolerance(dO, tolerance)};
        } else {
            const int along = shownSign(dS);
            const int across = shownSign(dO);
            m_rows[0] = {CLoadStr(along > 0   ? Text::StakeAhead
                                  : along < 0 ? Text::StakeBack
                                              : Text::StakeMoveAlong),
                         length(std::abs(dS)), withinTolerance(dS, tolerance)};
            m_rows[1] = {CLoadStr(across > 0   ? Text::StakeRight
                                  : across < 0 ? Text::StakeLeft
                                               : Text::StakeMoveAcross),
                         length(std::abs(dO)), withinTolerance(dO, tolerance)};
        }
        break;
    }
    default: break;
    }
}

void CStakeBar::formatWholeLineRows(double tolerance)
{
    if (!defined(m_deltas.along, m_deltas.across)) {
        m_rows = {StakeRow{CLoadStr(Text::StakeStationLabel), CLoadStr(Text::StakeOffAlignment)}, StakeRow{},
                  StakeRow{}};
        return;
    }
    const QString shown = length(std::abs(m_deltas.across));
    const double displayed = CSurveyUtility::ParseNumber(shown);
    const bool right = m_deltas.across > 0;
    m_rows[0] = {CLoadStr(Text::StakeStationLabel),
                 GetUtility().formatStation(m_alignment->InternalToDisplayStation(m_deltas.along))};
    if (m_deltaOption == DeltaOption::StationOffset) {
        // Where the rod is: its side of the line.
        const QString side = displayed == 0.0
                                 ? QString()
                                 : CLoadStr(right ? Text::StakeSideRight : Text::StakeSideLeft) + u' ';
        m_rows[1] = {CLoadStr(Text::StakeOffsetLabel), side + shown,
                     withinTolerance(m_deltas.across, tolerance)};
    } else {
        // Which way to go to reach it: back across the line.
        m_rows[1] = {displayed == 0.0 ? QString() : CLoadStr(right ? Text::StakeLeft : Text::StakeRight),
                     shown, withinTolerance(m_deltas.across, tolerance)};
    }
}

void CStakeBar::formatLineRows(double tolerance)
{
    if (!defined(m_deltas.along)) {
        m_rows[0] = {CLoadStr(Text::StakeStationLabel), CLoadStr(Text::StakeOffAlignment)};
        m_rows[1] = {};
        return;
    }
    const CSurveyUtility& units = GetUtility();
    m_rows[0] = {CLoadStr(Text::StakeStationLabel),
                 units.formatStation(m_alignment->InternalToDisplayStation(m_deltas.along))};
    // The side follows the offset as it shows: none for one that shows as zero.
    const QString shown = length(std::abs(m_deltas.across));
    const double displayed = CSurveyUtility::ParseNumber(shown);
    QString side;
    if (displayed != 0.0)
        side = CLoadStr(m_deltas.across > 0 ? Text::StakeSideRight : Text::StakeSideLeft) + u' ';
    m_rows[1] = {CLoadStr(Text::StakeLineOffsetRow), side + shown,
                 withinTolerance(m_deltas.across, tolerance)};
    // Where the reference direction meets the line: which way, and how far along it.
    const std::optional<TextId> word =
        alignmentAcrossWord(m_lineMethod, m_lineDeltas, m_reference, m_current.plan());
    if (word)
        m_rows[1] = {CLoadStr(*word), length(std::abs(m_lineDeltas.nearestDistance)),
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
}

void CStakeBar::DrawStakingLine(bool clearOnly)
{
    MapModelBase* model = MapModelBase::find();
    if (!model)
        return;
    model->DeleteSketch(kSketch);
    const bool robotic = manager().IsRoboticStakeMode(StkManager::RoboticStakeMode::Project) ||
                         manager().IsRoboticStakeMode(StkManager::RoboticStakeMode::ProjectGrid);
    const double tolerance = manager().GetStakeTolerance();
    const bool alongRoad =
        m_alignment && (m_kind == Kind::PointOnLine || m_kind == Kind::Line || m_kind == Kind::Slope);
    if (clearOnly || robotic || tolerance <= 0.0 || (!alongRoad && !m_target.IsDefined()))
        return;
    const SceneSegment sketch = model->ResetSketch(kSketch);
    const Coord3 rod = m_current.coords();
    const MapViewBase* view = MapViewBase::find();
    const double reach =
        view ? view->projection().camera().fieldWidth + view->projection().camera().fieldHeight : kUndefined;
    const auto guide = [&](Coord3 to, const SketchPen& pen) {
        for (const GuidanceLinePart& part : guidanceLineParts(rod, to, reach))
            model->InsertSketchArrowLine(sketch, part.from, part.to, pen);
    };
    // Only the lines that follow the rod changed: the map is painted over, not drawn again.
    const bool overlayOnly = alongRoad || std::exchange(m_followOnly, false);
    if (alongRoad) {
        // From the rod to the centre line at its station, and along the reference direction to the road.
        const RoadGuidance guidance = roadGuidance();
        if (guidance.alignmentPnt.IsDefined()) {
            const Coord3 onRoad = withElevation(guidance.alignmentPnt, rod.elev);
            guide(onRoad, {.colour = CadColour::Blue, .pattern = LinePattern::Dotted});
            model->InsertSketchMarker(sketch, onRoad, {.contrastWidth = 1.0});
        }
        for (const Coord2 crossing : guidance.crossings)
            guide(withElevation(crossing, rod.elev),
                  {.colour = CadColour::Red, .pattern = LinePattern::Dotted, .arrow = true});
        if (!m_target.IsDefined()) {
            if (MapViewBase* map = MapViewBase::find())
                map->UpdateOverlays();
            return;
        }
    }
    const StakeFrame reference = frame();
    if (reference.method == StakeReference::TowardsPoint && reference.reference.IsDefined())
        model->InsertSketchMarker(sketch, withElevation(reference.reference, m_target.elev),
                                  {.colour = CadColour::Red, .contrastWidth = 0});
    if (reference.method == StakeReference::ParallelToLine && reference.reference.IsDefined() &&
        reference.lineEnd.IsDefined())
        model->InsertSketchArrowLine(
            sketch, withElevation(reference.reference, m_target.elev),
            withElevation(reference.lineEnd, m_target.elev),
            {.colour = CadColour::Red, .pattern = LinePattern::Dashed, .weight = 2, .arrow = true});
    // Staked against a reference line: how the point was found, from the centre line across to the line.
    if (const auto design = m_refLine ? m_refLine->designPoints() : std::nullopt) {
        const auto [centre, onLine] = *design;
        const SketchMark plain{.colour = CadColour::Red, .contrastWidth = 0};
        const SketchPen dotted{.colour = CadColour::Red, .pattern = LinePattern::Dotted};
        model->InsertSketchMarker(sketch, withElevation(centre.plan(), m_target.elev), plain);
        model->InsertSketchMarker(sketch, withElevation(onLine.plan(), m_target.elev), plain);
        model->InsertSketchArrowLine(sketch, withElevation(centre.plan(), m_target.elev),
                                     withElevation(onLine.plan(), m_target.elev), dotted);
        model->InsertSketchArrowLine(sketch, withElevation(onLine.plan(), m_target.elev), m_target.coords(),
                                     dotted);
    }
    model->InsertSketchMarker(sketch, m_target.coords());
    // Far from the point, a dotted line shows the way to it.
    if (guidesToTarget())
        guide(m_target.coords(), {.colour = CadColour::Blue, .pattern = LinePattern::Dotted});
    const bool within = withinTolerance(m_deltas.horizontal, tolerance);
    model->InsertSketchCircle(sketch, m_target.coords(), tolerance,
                              {.colour = CadColour::Blue, .pattern = LinePattern::Dashed},
                              within ? std::optional(CadColour::Green) : std::nullopt);
    if (MapViewBase* map = MapViewBase::find(); map && overlayOnly)
        map->UpdateOverlays();
    else
        redrawMap();
}

bool CStakeBar::guidesToTarget() const
{
    return m_kind == Kind::Point && !m_stale && m_current.IsDefined() && defined(m_deltas.horizontal) &&
           m_deltas.horizontal > 10.0 * manager().GetStakeTolerance();
}

CStakeBar::RoadGuidance CStakeBar::roadGuidance() const
{
    RoadGuidance guidance;
    const Coord2 rod = m_current.coords().plan();
    if (!m_alignment || m_stale || !rod.IsDefined())
        return guidance;
    if (m_kind == Kind::Line) {
        guidance.alignmentPnt = m_lineDeltas.centrePoint;
        if (m_deltaOption == DeltaOption::AlongAcross && m_lineDeltas.crossings >= 1) {
            guidance.crossings.push_back(m_lineDeltas.nearest);
            if (m_lineDeltas.crossings >= 2 && m_lineDeltas.farther.IsDefined())
                guidance.crossings.push_back(m_lineDeltas.farther);
        }
        return guidance;
    }
    if (const std::optional<StationOffset> at =
            m_alignment->getStationOffsetAtPnt(rod, StationReach::WithinOnly))
        if (const std::optional<Coord3> onRoad = m_alignment->getPntAtStationOffset(at->station, 0.0))
            guidance.alignmentPnt = onRoad->plan();
    return guidance;
}

void CStakeBar::DrawAlignmentGeometry()
{
    MapModelBase* model = MapModelBase::find();
    if (!model)
        return;
    model->DeleteSketch(kRoadSketch);
    const bool alongRoad =
        m_alignment && (m_kind == Kind::PointOnLine || m_kind == Kind::Line || m_kind == Kind::Slope);
    if (!alongRoad)
        return;
    const SceneSegment sketch = model->ResetSketch(kRoadSketch);
    DrawElements(model->CreateStyledSubSegment(sketch, {.colour = CadColour::Foreground}),
                 m_alignment->geometry, mapStyleFor(m_alignment->geometry));
    if (MapViewBase* view = MapViewBase::find())
        view->UpdateOverlays();
}

void CStakeBar::sound()
{
    static ToleranceCrossing crossing;
    if (m_stale || heightOnly() || m_kind == Kind::Line ||
        manager().IsRoboticStakeMode(StkManager::RoboticStakeMode::Project) ||
        manager().IsRoboticStakeMode(StkManager::RoboticStakeMode::ProjectGrid))
        return;
    const ToleranceCrossing::Sound sound =
        crossing.update(withinTolerance(m_deltas.horizontal, manager().GetStakeTolerance()));
    CTYBaseApp* app = CTYBaseApp::find();
    if (!app || sound == ToleranceCrossing::Sound::None)
        return;
    app->PlayAppSound(sound == ToleranceCrossing::Sound::Entered ? AppSound::InTolerance : AppSound::Click);
}

void CStakeBar::UpdateTitle()
{
    if (m_kind == Kind::Slope && m_alignment && m_current.IsDefined() && m_target.IsDefined()) {
        if (const auto at = m_alignment->getStationOffsetAtPnt(m_target, StationReach::Extended, m_station)) {
            const QString side = CLoadStr(std::abs(at->offset) < kCentreLineOffset ? Text::StakeCentreLine
                                          : at->offset > 0                         ? Text::StakeRightOf
                                                                                   : Text::StakeLeftOf);
            m_title->setText(u"Stk: CP %1 %2 %3"_s.arg(
                GetUtility().formatStation(m_alignment->InternalToDisplayStation(at->station)), side,
                QString::number(std::abs(at->offset), 'f', 3)));
            return;
        }
    }
    const QString description = m_target.desc.isEmpty() ? CLoadStr(Text::StakeNoDescription) : m_target.desc;
    const QString name = m_target.name.isEmpty() ? CLoadStr(Text::StakeNoDescription) : m_target.name;
    m_title->setText(CLoadStr(Text::StakePointCaption).arg(name, description));
}

void CStakeBar::onEpoch(const G2Data& data, bool newPosition)
{
    if (!m_staking || isTotalStation())
        return;
    const G2* gnss = G2::find();
    const std::optional<Coord3> at = newPosition && gnss ? gnss->mapPosition(data) : std::nullopt;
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

bool CStakeBar::StoreShot(const Shot& shot)
{
    T2* driver = T2::find();
    const std::optional<Pnt> reduced = driver ? driver->ReduceShot(shot) : std::nullopt;
    if (!reduced)
        return false;
    m_lastShot = shot;
    UpdateStakePosition(reduced->coords());
    if (!storeAllowed()) {
        CPrompt(Text::StakeTitle).ShowMessage(Text::StakeRoboticOutside);
        return false;
    }
    return StoreStakedPoint(*reduced, &shot);
}

bool CStakeBar::storeAllowed() const
{
    if (m_stale)
        return false;
    // A robot staking by itself stores only once both deltas are within the tolerance.
    const StkManager& stake = manager();
    if (!stake.IsRoboticStakeMode(StkManager::RoboticStakeMode::AutoPoints) &&
        !stake.IsRoboticStakeMode(StkManager::RoboticStakeMode::AutoLine))
        return true;
    const T2* driver = T2::find();
    if (!driver || !driver->GetCurrentProfile().locator.GetAutoLoc())
        return true;
    return m_rows[0].within != false && m_rows[1].within != false;
}

void CStakeBar::StoreCurrentPosition()
{
    if (isTotalStation()) {
        if (ObservationStripBase* strip = ObservationStripBase::find())
            strip->Measure();
    } else if (GnssBase* gnss = GnssBase::find()) {
        gnss->OnGNSSCommand(GnssCommand::Stake);
    }
}

CStakeBar::StoreChoice CStakeBar::BuildStakeReport(const Pnt& staked)
{
    StakingSettings& s = manager().settings();
    const double distance = dist(staked, m_target);
    // A design elevation has no position to be near.
    const bool outside = m_target.IsDefined() && !withinTolerance(distance, manager().GetStakeTolerance());
    if (!outside && !s.showPointResultsDlg)
        return s.storeStakePoint ? StoreChoice::Store : StoreChoice::RecordOnly;
    CTextDlg results;
    results.SetButtonLayout(ButtonLayout::OkExtraCancel);
    results.SetOkButton(Text::StakeResultsStore);
    results.SetExtraButton(Text::StakeResultsRestake);
    const DialogResult answer =
        results.ShowText(m_kind == Kind::Slope         ? Text::StakeSlopeTitle
                         : m_kind == Kind::PointOnLine ? Text::StakeStationResultsTitle
                         : m_kind == Kind::Line        ? Text::StakeAlignmentResultsTitle
                                                       : Text::StakeResultsTitle,
                         resultsText(staked, distance, outside), CTextDlg::Buttons::AsSet,
                         outside ? Caption() : Caption(Text::StakeResultsRemember));
    const bool remember = !outside && results.isChecked();
    if (answer == DialogResult::Ok) {
        if (remember) {
            s.showPointResultsDlg = false;
            s.storeStakePoint = true;
        }
        return StoreChoice::Store;
    }
    if (answer == DialogResult::Extra)
        return StoreChoice::Nothing;
    if (remember) {
        s.showPointResultsDlg = false;
        s.storeStakePoint = false;
    }
    return StoreChoice::RecordOnly;
}

QString CStakeBar::resultsText(const Pnt& staked, double distance, bool outside) const
{
    QStringList lines;
    if (outside) {
        lines << CLoadStr(Text::StakeOutsideTitle)
              << CLoadStr(Text::StakeOutsideDistance)
                     .arg(length(distance), length(manager().GetStakeTolerance()));
    }
    if (m_kind == Kind::Slope) {
        lines << slopeResultsText(staked);
        return lines.join(u'\n');
    }
    if (m_kind == Kind::PointOnLine || m_kind == Kind::Line) {
        lines << lineResultsText(staked);
        return lines.join(u'\n');
    }
    const auto difference = [](double a, double b) { return defined(a, b) ? a - b : kUndefined; };
    // In the robot's own staking modes the elevation is the one the robot measured on the prism it follows.
    const bool robotPlaced = manager().IsRoboticStakeMode(StkManager::RoboticStakeMode::AutoPoints) ||
                             manager().IsRoboticStakeMode(StkManager::RoboticStakeMode::AutoLine);
    lines << CLoadStr(Text::StakeResultsPoint).arg(m_target.name, m_target.desc)
          << CLoadStr(robotPlaced ? Text::StakeResultsRobotCutFill : Text::StakeResultsCutFill)
                 .arg(length(difference(m_target.elev, staked.elev)))
          << CLoadStr(Text::StakeResultsDesign).arg(length(m_target.elev))
          << CLoadStr(Text::StakeResultsStaked).arg(length(staked.elev));
    if (m_target.IsDefined())
        lines << CLoadStr(Text::StakeResultsNorth).arg(length(difference(m_target.north, staked.north)))
              << CLoadStr(Text::StakeResultsEast).arg(length(difference(m_target.east, staked.east)));
    // A point staked on its own is also placed on the road the user works on, when it lies along it.
    if (!m_alignment)
        if (const QString road = selectedAlignmentBlock(m_target); !road.isEmpty())
            lines << road;
    return lines.join(u'\n');
}

QString CStakeBar::lineResultsText(const Pnt& staked) const
{
    const CSurveyUtility& units = GetUtility();
    const auto at = m_alignment
                        ? m_alignment->getStationOffsetAtPnt(staked, StationReach::Extended, m_station)
                        : std::nullopt;
    QStringList lines;
    if (m_kind == Kind::Line) {
        lines
            << CLoadStr(Text::StakeAlignmentResultsStation)
                   .arg(at ? units.formatStation(m_alignment->InternalToDisplayStation(at->station))
                           : CLoadStr(Text::StakeOffAlignment))
            << CLoadStr(Text::StakeAlignmentResultsOffset).arg(length(at ? std::abs(at->offset) : kUndefined))
            << CLoadStr(Text::StakeResultsCutFill).arg(length(m_cutFill));
        return lines.join(u'\n');
    }
    // Both stations through the road's equations, so that they compare.
    const auto station = [&](double internal) {
        return defined(internal) ? units.formatStation(m_alignment->InternalToDisplayStation(internal))
                                 : CLoadStr(Text::StakeOffAlignment);
    };
    const TextId side = !at || std::abs(at->offset) < kCentreLineOffset ? Text::StakeResultsOnCentre
                        : at->offset > 0                                ? Text::StakeRight
                                                                        : Text::StakeLeft;
    lines << CLoadStr(Text::StakeSlopeStation) << CLoadStr(Text::StakeSlopeDesign) + station(m_station)
          << CLoadStr(Text::StakeSlopeStaked) + station(at ? at->station : kUndefined)
          << CLoadStr(Text::StakeResultsOffsetTitle)
          << CLoadStr(Text::StakeSlopeDesign) + length(defined(m_offset) ? std::abs(m_offset) : kUndefined)
          << CLoadStr(Text::StakeSlopeStaked) + length(at ? std::abs(at->offset) : kUndefined)
          << CLoadStr(Text::StakeResultsSide) + CLoadStr(side);
    // No elevation on either side: no cut or fill.
    if (defined(m_target.elev, staked.elev)) {
        const double difference = m_target.elev - staked.elev;
        lines << CLoadStr(difference < 0 ? Text::StakeResultsCutLine : Text::StakeResultsFillLine) +
                     length(std::abs(difference));
    }
    return lines.join(u'\n');
}

QString CStakeBar::reportText() const
{
    const CSurveyUtility& units = GetUtility();
    QStringList lines;
    if (m_kind == Kind::PointOnLine) {
        lines << CLoadStr(Text::StakeReportStaking) + m_target.desc << alignmentSummary() << QString();
    }
    if (m_kind != Kind::Slope && m_target.IsDefined()) {
        lines << CLoadStr(Text::StakeReportDesign);
        if (!m_target.name.isEmpty())
            lines << CLoadStr(Text::StakeReportId) + m_target.name
                  << CLoadStr(Text::StakeReportDescription) + m_target.desc;
        for (int position = 0; position < 3; ++position)
            lines << u"  "_s + units.GetCoordLabel(position) + u"  "_s +
                         units.GetCoordValue(position, m_target);
        lines << QString();
    }
    if (isTotalStation() && m_kind != Kind::PointOnLine && defined(m_stakeShot.horizontal)) {
        lines << CLoadStr(Text::StakeReportAim)
              << CLoadStr(Text::StakeReportHorizontal) + units.FormatAngle(m_stakeShot.horizontal)
              << (defined(m_target.elev)
                      ? CLoadStr(Text::StakeReportZenith) + units.FormatAngle(m_stakeShot.zenith)
                      : CLoadStr(Text::StakeReportNoZenith))
              << CLoadStr(Text::StakeReportSlope) + length(m_stakeShot.slope)
              << CLoadStr(Text::StakeReportHorizontalDistance) + length(hdist(m_stakeShot)) << QString();
    }
    if (m_kind == Kind::Line)
        lines << alignmentSummary();
    if (m_kind == Kind::Point)
        lines << selectedAlignmentBlock(m_target);
    lines.removeAll(QString());
    return lines.join(u'\n');
}

QString CStakeBar::alignmentSummary() const
{
    if (!m_alignment || !m_current.IsDefined())
        return {};
    const auto at = m_alignment->getStationOffsetAtPnt(m_current, StationReach::Extended, m_station);
    if (!at)
        return CLoadStr(Text::StakeSummaryOff);
    const TextId side = std::abs(at->offset) < kCentreLineOffset ? Text::StakeCentreLine
                        : at->offset > 0                         ? Text::StakeRightOf
                                                                 : Text::StakeLeftOf;
    QStringList lines;
    lines << CLoadStr(Text::StakeSummaryAt)
                 .arg(GetUtility().formatStation(m_alignment->InternalToDisplayStation(at->station)),
                      CLoadStr(side), length(std::abs(at->offset)));
    // A whole line has no design station or offset to go to.
    if (m_kind != Kind::PointOnLine || !defined(m_station, m_offset))
        return lines.join(u'\n');
    const double dS = m_station - at->station;
    lines << CLoadStr(Text::StakeSummaryStation) +
                 (std::abs(dS) < kCentreLineOffset ? CLoadStr(Text::StakeSummaryOnStation)
                  : dS > 0                         ? CLoadStr(Text::StakeSummaryAhead) + length(std::abs(dS))
                                                   : CLoadStr(Text::StakeSummaryBack) + length(std::abs(dS)));
    if (at->offset != 0.0) {
        // Out is away from the centre line on the design's side.
        const double dO = m_offset < 0 ? at->offset - m_offset : m_offset - at->offset;
        lines << u"        "_s + (std::abs(dO) < kCentreLineOffset ? CLoadStr(Text::StakeSummaryOnOffset)
                                  : dO > 0 && std::abs(m_offset) > kNearCentreLine
                                      ? CLoadStr(Text::StakeSummaryOut) + length(std::abs(dO))
                                      : CLoadStr(Text::StakeSummaryIn) + length(std::abs(dO)));
    }
    return lines.join(u'\n');
}

QString CStakeBar::selectedAlignmentBlock(const Pnt& point) const
{
    const ProjectModel* project = ProjectModel::find();
    const AlignmentTY* current = project ? project->GetCurrentAlignment() : nullptr;
    const auto at = current && point.IsDefined()
                        ? current->getStationOffsetAtPnt(point, StationReach::WithinOnly)
                        : std::nullopt;
    if (!at)
        return {};
    return QStringList{CLoadStr(Text::StakeSelectedAlignment),
                       CLoadStr(Text::StakeSelectedName) + current->name,
                       CLoadStr(Text::StakeSelectedStation) +
                           GetUtility().formatStation(current->InternalToDisplayStation(at->station)),
                       CLoadStr(Text::StakeSelectedOffset) + length(at->offset)}
        .join(u'\n');
}

QString CStakeBar::slopeResultsText(const Pnt& staked) const
{
    const StakingSettings& s = manager().settings();
    const SlopeResults r = slopeResults(m_slope, staked.coords(), s.cutSlope, s.fillSlope);
    const auto at = m_alignment
                        ? m_alignment->getStationOffsetAtPnt(staked, StationReach::Extended, m_station)
                        : std::nullopt;
    const CSurveyUtility& units = GetUtility();
    const QString word = CLoadStr(r.cut ? Text::StakeCut : Text::StakeFill);
    const auto slope = [](double value) {
        return defined(value) ? QString::number(value, 'f', 4) : CLoadStr(Text::StakeAcrossPlaceholder);
    };
    // Both stations with the road's equations, so that they compare.
    const auto station = [&](double internal) {
        return defined(internal) ? units.formatStation(m_alignment->InternalToDisplayStation(internal))
                                 : CLoadStr(Text::StakeOffAlignment);
    };
    const auto height = [](double a, double b) { return defined(a, b) ? std::abs(a - b) : kUndefined; };
    QStringList lines;
    lines << word + CLoadStr(Text::StakeSlopeRatio) << CLoadStr(Text::StakeSlopeDesign) + slope(r.designSlope)
          << CLoadStr(Text::StakeSlopeStaked) + slope(r.measuredSlope) << CLoadStr(Text::StakeSlopeStation)
          << CLoadStr(Text::StakeSlopeDesign) + station(m_station)
          << CLoadStr(Text::StakeSlopeStaked) + station(at ? at->station : kUndefined)
          << CLoadStr(Text::StakeSlopeFromHinge)
          << CLoadStr(Text::StakeSlopeHorizontal) + length(r.hingeHorizontal)
          << u"  "_s + word + u"        "_s +
                 length(defined(r.hingeVertical) ? std::abs(r.hingeVertical) : kUndefined)
          << CLoadStr(Text::StakeSlopeFromCentre)
          << CLoadStr(Text::StakeSlopeHorizontal) + length(at ? std::abs(at->offset) : kUndefined)
          << u"  "_s + word + u"        "_s + length(height(staked.elev, m_centreElevation));
    return lines.join(u'\n');
}

void CStakeBar::NextStakeId(Pnt& point) const
{
    const std::optional<QString> name = stakedPointName(m_target.name, manager().settings().addToId);
    const TraverseCtrlBase* traverse = TraverseCtrlBase::find();
    point.name = name ? *name : traverse ? traverse->GetNextPointId() : QString();
    if (const CTYBaseApp* app = CTYBaseApp::find())
        point.desc = app->GetTopoCode();
}

bool CStakeBar::PrepareStakedPoint(Pnt& point)
{
    if (!point.IsDefined())
        return false;
    m_current = point;
    const StoreChoice choice = BuildStakeReport(point);
    if (choice == StoreChoice::RecordOnly)
        FillStakeResults(point, std::nullopt, nullptr);
    if (choice != StoreChoice::Store)
        return false;
    NextStakeId(point);
    return true;
}

void CStakeBar::FillStakeResults(const Pnt& staked, const std::optional<Pnt>& stored, const Shot* shot)
{
    TraverseCtrlBase* traverse = TraverseCtrlBase::find();
    CTDSRaw* raw = CTDSRaw::find();
    if (!traverse || !raw)
        return;
    TscStat& stat = traverse->GetTscStat();
    stat.stake.InitStakeStat();
    stat.stake.design = m_target;
    stat.stake.staked = staked;
    stat.lastCode = MeasureCode::StakePoint;
    if (m_kind == Kind::PointOnLine)
        journalStationOffset(staked);
    else if (m_kind == Kind::Slope)
        journalSlope(staked);
    else if (m_kind != Kind::Line)
        raw->WriteModeRecords(stat, MeasureCode::StakePoint);
    if (shot) {
        stat.stakeShot = *shot;
        // Every staked shot states its heights, so that its record reads alone.
        if (const T2* driver = T2::find())
            raw->WriteLineOfSight(
                GetUtility().fromMetres(driver->GetTargetHeight(TargetSource::InstrumentHeight)),
                shot->targetHeight, true);
        raw->WriteStakeShot(occupiedPoint().value_or(Pnt{}), stored, *shot);
    }
    if (m_refLine)
        raw->WriteRefLineStakeNote(m_refLine->BuildRefLineStakeRecord(staked));
}

void CStakeBar::journalStationOffset(const Pnt& staked)
{
    TraverseCtrlBase* traverse = TraverseCtrlBase::find();
    CTDSRaw* raw = CTDSRaw::find();
    const auto at = m_alignment
                        ? m_alignment->getStationOffsetAtPnt(staked, StationReach::Extended, m_station)
                        : std::nullopt;
    if (!traverse || !raw || !at)
        return; // off the line: nothing of the last point is reused
    StakeStat& stake = traverse->GetTscStat().stake;
    // The design station keeps its sign; the offsets are magnitudes with the side of the staked one.
    stake.station = m_station;
    stake.offsetDirection = std::abs(at->offset) < kCentreLineOffset ? StakeStat::Centre
                            : at->offset > 0                         ? StakeStat::Right
                                                                     : StakeStat::Left;
    stake.offset = std::abs(at->offset);
    stake.offsetError = std::abs(at->offset) - std::abs(m_offset);
    traverse->GetTscStat().lastCode = MeasureCode::StakeStationOffset;
    raw->WriteModeRecords(traverse->GetTscStat(), MeasureCode::StakeStationOffset);
}

void CStakeBar::journalSlope(const Pnt& staked)
{
    TraverseCtrlBase* traverse = TraverseCtrlBase::find();
    CTDSRaw* raw = CTDSRaw::find();
    const auto at = m_alignment
                        ? m_alignment->getStationOffsetAtPnt(staked, StationReach::Extended, m_station)
                        : std::nullopt;
    if (!traverse || !raw || !at)
        return; // off the road: nothing of the last point is reused
    const StakingSettings& s = manager().settings();
    const SlopeResults r = slopeResults(m_slope, staked.coords(), s.cutSlope, s.fillSlope);
    StakeStat& stake = traverse->GetTscStat().stake;
    stake.station = m_station;
    stake.offsetDirection = at->offset > 0 ? StakeStat::Right : StakeStat::Left;
    stake.elevation = staked.elev;
    stake.grade = m_target.elev;
    stake.aheadOnStation = at->station - m_station;
    stake.hingeHorizontal = r.hingeHorizontal;
    stake.hingeVertical = r.hingeVertical;
    stake.centreHorizontal = std::abs(at->offset);
    stake.centreVertical =
        defined(staked.elev, m_centreElevation) ? staked.elev - m_centreElevation : kUndefined;
    stake.cutFill = r.cut ? 0 : 1;
    stake.designSlope = r.designSlope;
    stake.observedSlope = r.measuredSlope;
    // The hinge is the reference; the stake may stand beyond it.
    stake.offset = m_referenceOffset;
    traverse->GetTscStat().lastCode = MeasureCode::StakeSlope;
    raw->WriteModeRecords(traverse->GetTscStat(), MeasureCode::StakeSlope);
}

bool CStakeBar::StoreStakedPoint(Pnt position, const Shot* shot)
{
    if (m_storing || !position.IsDefined())
        return false;
    const QScopedValueRollback guard(m_storing, true);
    const KRVUpdateLock noRedraws;
    const StoreChoice choice = BuildStakeReport(position);
    if (choice == StoreChoice::Nothing)
        return false;
    if (choice == StoreChoice::RecordOnly) {
        FillStakeResults(position, std::nullopt, shot);
        AfterPointStored(position, nullptr);
        return false;
    }
    PointStoreBase* points = PointStoreBase::find();
    if (!points)
        return false;
    NextStakeId(position);
    {
        // The staked point, its stake records and the design point's mark are written together: a crash
        // leaves all of them or none.
        const PointBatch batch;
        const JournalBatch lines;
        if (!points->EditStorePoint(position, StoreFlags(StoreFlag::StoredWhileStaking) |
                                                  StoreFlag::KeepNameAndCode | StoreFlag::IgnoreShot))
            return false;
        if (TraverseCtrlBase* traverse = TraverseCtrlBase::find())
            traverse->SetNextPointId(position.name);
        FillStakeResults(position, position, shot);
        markDesignStaked();
    }
    AfterPointStored(position, nullptr);
    return true;
}

void CStakeBar::AfterPointStored(const Pnt& stored, const Shot* shot)
{
    // The GNSS measure dialog journalled the point itself; the stake records follow it.
    if (!isTotalStation() && !shot && !m_storing)
        FillStakeResults(stored, stored, nullptr);
    if (m_kind == Kind::Slope && OfferOffsetStake(stored))
        return;
    markDesignStaked();
    // An elevation, or a line as a whole, is staked again and again, until the surveyor leaves.
    if (m_kind == Kind::Point || m_kind == Kind::PointOnLine || m_kind == Kind::Slope)
        ExitStaking(false);
}

bool CStakeBar::OfferOffsetStake(const Pnt& stored)
{
    if (!m_alignment || !(m_referenceOffset > 0.0) || !stored.IsDefined())
        return false;
    const auto at = m_alignment->getStationOffsetAtPnt(stored, StationReach::Extended, m_station);
    if (!at || !CPrompt(Text::StakeOffsetStakeTitle).ShowYesNo(Text::StakeOffsetStakeAsk))
        return false;
    // Beyond the catch point by the reference offset, on its side, at the height that was staked.
    const double offset = (at->offset < 0 ? -1.0 : 1.0) * (m_referenceOffset + std::abs(at->offset));
    const auto plan = m_alignment->getPntAtStationOffset(m_station, offset);
    if (!plan)
        return false;
    Pnt point = Pnt::at({plan->north, plan->east, stored.elev});
    const QString caption = CLoadStr(Text::StakeOffsetStakeCaption) + m_title->text();
    // Staked as a point on the road: once it is stored, alignment staking comes back.
    const AlignmentTY& road = *m_alignment;
    const double station = m_station;
    if (!StakeLine(road, point, station, offset))
        return false;
    m_target.desc = caption;
    UpdateTitle();
    return true;
}

void CStakeBar::markDesignStaked()
{
    if (m_target.name.isEmpty())
        return;
    if (manager().settings().useStakeList)
        if (StakingListTY* list = StakingListTY::find())
            list->MarkStaked(m_target.name);
    PointStoreBase* points = PointStoreBase::find();
    const CgPoint* design = points ? points->GetPoint(m_target.name) : nullptr;
    if (!design)
        return;
    // Stored again as it is, coordinates and all, only with the staked role; once is enough.
    const Pnt unchanged = design->getPnt();
    if (design->IsPointStaked()) {
        m_target.SetCoords(unchanged.coords());
        return;
    }
    if (!points->StorePoint(unchanged, {.allowUpdate = true,
                                        .updateSurface = false,
                                        .role = SurveyRole::Staked,
                                        .rememberName = false,
                                        .lookup = LookupMode::Exact}))
        return;
    m_target.SetCoords(unchanged.coords());
}

void CStakeBar::ExitStaking(bool silent)
{
    if (m_exiting || !m_staking)
        return;
    const QScopedValueRollback guard(m_exiting, true);
    m_staking = false;
    m_staleTimer->stop();
    m_sketchWithin.reset();
    m_sketchGuides = false;
    ShowGuidance(false);
    ShowSectionView(false);
    m_sectionLines.clear();
    DrawStakingLine(true);
    if (MapModelBase* model = MapModelBase::find())
        model->DeleteSketch(kRoadSketch);
    if (MapViewBase* map = MapViewBase::find())
        map->SetMapRotation(0.0);
    if (ObservationStripBase* strip = ObservationStripBase::find())
        strip->RestoreMeasureMode();
    if (CTYBaseMainFrame* frame = CTYBaseMainFrame::find())
        frame->CloseStrip(ToolbarMode::Staking, silent && m_kind == Kind::Point);
    if (m_kind == Kind::Elevation)
        manager().ShowStakeElevation();
    else if (m_kind == Kind::Surface)
        manager().SetUseSurface(false);
    else if (m_refLine)
        manager().ShowAlignStakeRef(nullptr);
    else if (m_kind == Kind::PointOnLine || m_kind == Kind::Line || m_kind == Kind::Slope)
        manager().ResumeLineStaking();
    else if (!silent)
        manager().StakePoint(std::nullopt, true);
}

void CStakeBar::OnCancel()
{
    // Where the robot projects the points, no dialog stands between one point and the next: staking the next
    // one would open the strip again at once, and Exit could never leave.
    const bool projecting = manager().IsRoboticStakeMode(StkManager::RoboticStakeMode::Project) ||
                            manager().IsRoboticStakeMode(StkManager::RoboticStakeMode::ProjectGrid);
    ExitStaking(!manager().settings().showPointLayoutDlg || projecting);
}

void CStakeBar::ApplyStakeSettings()
{
    UpdateStakePosition(m_current.coords());
}

void CStakeBar::OnStakeReport()
{
    CTextDlg().ShowText(Text::StakeReport, reportText());
}

void CStakeBar::OnStakeSettings()
{
    if (CTYBaseApp* app = CTYBaseApp::find())
        app->RunTool(Tool::StakingSettings);
    ApplyStakeSettings();
}

void CStakeBar::PickNextPoint()
{
    CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    if (!frame)
        return;
    // The guidance would hide the map that the point is picked on.
    ShowGuidance(false);
    frame->ShowSelectPointToolbar(
        {.prompt = CLoadStr(Text::StakePickPrompt), .done = [this](const std::optional<QString>& name) {
             const PointStoreBase* points = PointStoreBase::find();
             const CgPoint* picked = name && points ? points->GetPoint(*name) : nullptr;
             if (picked && manager().CheckPointStakeable(picked->getPnt(), true))
                 StakePoint(picked->getPnt());
         }});
}

void CStakeBar::OnNextPointMenu()
{
    CMenu1Dlg menu(Text::StakeNextPoint);
    menu.AddItem(Text::StakeNextInList, int(NextChoice::NextInList));
    menu.AddItem(Text::StakeNearestInList, int(NextChoice::NearestInList));
    menu.AddItem(Text::StakeNextInDatabase, int(NextChoice::NextPoint));
    menu.AddItem(Text::StakeNearestInDatabase, int(NextChoice::NearestPoint));
    menu.AddItem(Text::StakeFromDatabase, int(NextChoice::FromDatabase));
    menu.AddItem(Text::StakePickOnMap, int(NextChoice::PickOnMap));
    const std::optional<int> choice = menu.choose();
    if (!choice)
        return;
    StkManager& stake = manager();
    const Pnt here = stake.GetCurrentPosition().value_or(m_current);
    std::optional<Pnt> next;
    switch (NextChoice(*choice)) {
    case NextChoice::NextInList:
    case NextChoice::NextPoint:
        next =
            stake.SelectNextPoint(m_target, m_target, {.listOnly = *choice == int(NextChoice::NextInList)});
        if (!next && *choice == int(NextChoice::NextInList))
            CPrompt(Text::StakeNextPoint).ShowMessage(Text::StakeListExhausted);
        break;
    case NextChoice::NearestInList:
    case NextChoice::NearestPoint:
        next = stake.SelectNextPoint(
            here, {}, {.nearest = true, .listOnly = *choice == int(NextChoice::NearestInList)});
        if (!next && *choice == int(NextChoice::NearestInList))
            CPrompt(Text::StakeNextPoint).ShowMessage(Text::StakeNoNearestInList);
        break;
    case NextChoice::PickOnMap: return PickNextPoint();
    case NextChoice::FromDatabase: {
        CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
        const std::optional<QString> name = frame ? frame->ShowPointDatabase() : std::nullopt;
        const PointStoreBase* points = PointStoreBase::find();
        const CgPoint* chosen = name && points ? points->GetPoint(*name) : nullptr;
        if (chosen)
            next = chosen->getPnt();
        break;
    }
    }
    if (next && stake.CheckPointStakeable(*next, true))
        StakePoint(*next);
}
