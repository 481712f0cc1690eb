// The stake strip: its rows and buttons, how a staking starts and ends, and what comes next.
#include "stake/CStakeBar.h"

#include "gnss/G2.h"
#include "instrument/ts/T2.h"
#include "measure/readout/CObservationToolbar.h"
#include "measure/setup/TraverseCtrl.h"
#include "platform/geometry/Angles.h"
#include "roads/AlignmentTY.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "services/ObservationStripBase.h"
#include "services/PointStoreBase.h"
#include "stake/CAlignSectionView.h"
#include "stake/CAlignStakeRefDlg.h"
#include "stake/CStakeInfoDlg.h"
#include "stake/StakeBarSupport.h"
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

#include <bit>

using namespace Qt::StringLiterals;
using namespace StakeBarSupport;

namespace {

// How often the strip looks whether positions still arrive.
constexpr int kStaleCheckMilliseconds = 1000;

enum class NextChoice { NextInList, NearestInList, NextPoint, NearestPoint, FromDatabase, PickOnMap };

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

void CStakeBar::takeCurrentPosition()
{
    // The position the instrument already has counts at once.
    if (const std::optional<Pnt> here = manager().GetCurrentPosition())
        UpdateStakePosition(here->coords());
    else
        UpdateStakePosition({});
}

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

bool CStakeBar::StakePoint(const Pnt& target, const QString& offsetFrom)
{
    if (!target.IsDefined())
        return false;
    m_offsetFrom = offsetFrom;
    start(target, Kind::Point);
    if (isTotalStation() && !TurnToTarget()) {
        ExitStaking(true);
        return false;
    }
    takeCurrentPosition();
    return true;
}

namespace {

/// What a point at a station and offset of a road or line is called on the strip and in the journal.
QString stationOffsetCaption(const AlignmentTY& alignment, double station, double offset)
{
    const QString at = GetUtility().formatStation(alignment.InternalToDisplayStation(station));
    // The side as the offset shows: an offset that shows as zero is on the centre line, with no figure.
    const QString shown = length(std::abs(offset));
    if (CSurveyUtility::ParseNumber(shown) == 0.0)
        return CLoadStr(Text::StakeLineCentreCaption).arg(at);
    return CLoadStr(Text::StakeLineCaption)
        .arg(at, CLoadStr(offset > 0 ? Text::StakeRightOf : Text::StakeLeftOf), shown);
}

} // namespace

bool CStakeBar::StakeLine(const AlignmentTY& alignment, const std::optional<Pnt>& point, double station,
                          double offset, CAlignStakeRefDlg* refLine)
{
    m_alignment = &alignment;
    m_station = point ? station : kUndefined;
    m_offset = point ? offset : kUndefined;
    if (point) {
        Pnt target = *point;
        target.desc = stationOffsetCaption(alignment, station, offset);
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
    takeCurrentPosition();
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
    // The design point is the catch point, which the rod's position decides.
    start(
        Pnt{.desc = CLoadStr(Text::StakeSlopePrefix) + stationOffsetCaption(alignment, station, hingeOffset)},
        Kind::Slope);
    // The catch point and its cut or fill follow the rod at this station: a total station's last shot was
    // taken elsewhere, before it was chosen, and says nothing of them. A receiver's position is the rod's
    // now.
    if (isTotalStation())
        UpdateStakePosition({});
    else
        takeCurrentPosition();
    return true;
}

void CStakeBar::StakeSurface(const QString& surfaceName)
{
    start(Pnt{.desc = CLoadStr(Text::StakeSurfaceCaption).arg(surfaceName)}, Kind::Surface);
    takeCurrentPosition();
}

void CStakeBar::StakeElevation(double elevation)
{
    start(Pnt{.elev = elevation, .desc = CLoadStr(Text::StakeElevationCaption).arg(length(elevation))},
          Kind::Elevation);
    takeCurrentPosition();
}

void CStakeBar::start(const Pnt& target, Kind kind)
{
    if (kind != Kind::Point)
        m_offsetFrom.clear();
    m_kind = kind;
    m_target = target;
    m_sketchWithin.reset();
    m_sketchGuides = false;
    // Only a staking along a road keeps the road it was given; that of an earlier staking may be gone.
    if (kind == Kind::Point || kind == Kind::Elevation || kind == Kind::Surface)
        m_alignment = nullptr;
    m_refLine = nullptr;
    m_current = {};
    m_lastShot = {};
    // A shot of the staking before is no staked point of this one.
    if (TraverseCtrlBase* traverse = TraverseCtrlBase::find())
        traverse->GetTscStat().stakeShot = {};
    // Staking by hand, or with the continuous program running, the program that a staking shot switched
    // to is left again once the point is stored.
    const T2* driver = T2::find();
    m_restoreProgram = isTotalStation() && driver && driver->HasMeasureProgramCommands() &&
                       (!manager().settings().roboticMode || driver->state().continuous);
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
    // Every staking has its report but that of a bare elevation, and the robot's projection, which stakes
    // no point.
    m_report->setVisible(kind != Kind::Elevation && kind != Kind::Surface);
    m_report->setEnabled(!manager().IsRoboticStakeMode(StkManager::RoboticStakeMode::ProjectGrid));
    // A surface or an elevation has no point to zoom to.
    m_zoom->setVisible(!heightOnly());
    m_guide->setVisible(kind == Kind::Point || kind == Kind::PointOnLine || kind == Kind::Slope);
    m_section->setVisible(!m_sectionLines.empty() && (kind == Kind::PointOnLine || kind == Kind::Slope));
    fillDeltaOptions();
    DrawAlignmentGeometry();
    m_displayModeSet = false;
    if (kind == Kind::Point) {
        SetStakeView(startDisplayMode());
        return;
    }
    // Along a line the read-out shows the chosen deltas; a way of guiding that the surveyor chose holds for
    // the stakings that follow.
    m_observationRows = 0;
    showObservationRows(true, 1);
    if (m_displayMode != DisplayMode::Rows && m_guide->isVisibleTo(this))
        ShowGuidance(true);
}

CStakeBar::DisplayMode CStakeBar::startDisplayMode() const
{
    // A prism that is found by itself leaves the map free; an instrument turned by hand is led by the turn.
    if (robotLocates())
        return DisplayMode::Rows;
    const InstrumentType type = ProgramSettings::instance().instrumentType;
    if ((type == InstrumentType::TotalStation || type == InstrumentType::Disto) && turnedByHand())
        return DisplayMode::Turn;
    return DisplayMode(std::clamp(manager().settings().stakeSystem, 0, int(DisplayMode::Deltas)));
}

bool CStakeBar::turnedByHand()
{
    const T2* driver = T2::find();
    return !manager().settings().roboticMode || !driver || !driver->HasMeasureProgramCommands();
}

bool CStakeBar::robotLocates()
{
    const T2* driver = T2::find();
    return isTotalStation() && driver && driver->IsAutoLocationOn();
}

void CStakeBar::showObservationRows(bool on, int count)
{
    CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    CObservationToolbar* strip = frame ? frame->findStrip<CObservationToolbar>() : nullptr;
    if (strip)
        strip->ShowStakeRows(on, count);
    // The rows are read where the read-out shows them; the strip keeps the map its room.
    const bool inReadout = on && strip;
    for (std::size_t row = 0; row < m_rows.size(); ++row) {
        m_captions[row]->setVisible(!inReadout);
        m_values[row]->setVisible(!inReadout);
    }
}

std::vector<CStakeBar::DeltaOption> CStakeBar::deltaOptions() const
{
    // The turn angle is for an instrument turned by hand to the reading.
    const bool turnAngle = isTotalStation() && turnedByHand();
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
    case Kind::Slope:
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
    nameAlongAcross();
    m_show->SelectItemData(m_deltaOption);
    // One way of showing is no choice; a point on its own shows its options by the staking method, and the
    // robot's own modes need none.
    const bool offered = options.size() > 1 && m_kind != Kind::Point && !manager().IsRoboticStaking();
    m_showLabel->setVisible(offered);
    m_show->setVisible(offered);
}

void CStakeBar::nameAlongAcross()
{
    // Against grid north the two deltas are north and east, and the choice says so in the project's order.
    const int index = m_show->findData(static_cast<qlonglong>(DeltaOption::AlongAcross));
    const TextId northEast =
        GetUtility().axes()[0] == Axis::East ? Text::StakeOptionEastNorth : Text::StakeOptionNorthEast;
    const TextId text =
        manager().GetStakeReference() == StakeReference::GridNorth ? northEast : Text::StakeOptionAlongAcross;
    if (index >= 0 && m_show->itemText(index) != CLoadStr(text))
        m_show->setItemText(index, CLoadStr(text));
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
    // The instrument measures on the ground, which is grid / scale factor, as the shot's reduction has it.
    const double scale = units.project.scaleFactor;
    m_stakeShot = defined(aim.slope) && scale > 0 ? withDistances(aim, hdist(aim) / scale, vdist(aim)) : aim;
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
        info.SetPointId(targetLabel().isEmpty() ? m_target.desc : targetLabel());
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
    // The turn starts from the instrument's next reading.
    if (DisplayMode(*chosen) == DisplayMode::Turn)
        m_current = {};
    SetStakeView(DisplayMode(*chosen));
    // The turn view is for this staking; the next starts with the deltas.
    manager().settings().stakeSystem = std::min(*chosen, int(DisplayMode::Deltas));
}

CStakeBar::DisplayMode CStakeBar::SetStakeView(DisplayMode mode)
{
    const DisplayMode old = m_displayMode;
    m_displayMode = mode;
    if (m_displayModeSet && old == mode)
        return old;
    m_displayModeSet = true;
    if (mode == DisplayMode::Rows) {
        // The read-out shows along and across, direction and distance, and by hand the angle to turn.
        m_observationRows = int(DeltaOption::AlongAcross) | int(DeltaOption::DirectionDistance);
        if (isTotalStation() && turnedByHand())
            m_observationRows |= int(DeltaOption::TurnAngle);
        ShowGuidance(false);
        showObservationRows(true, std::popcount(unsigned(m_observationRows)));
    } else {
        m_observationRows = 0;
        ShowGuidance(true);
        showObservationRows(false, 1);
    }
    if (m_staking && m_current.IsDefined())
        UpdateStakePosition(m_current.coords());
    else
        RefreshDisplay();
    return old;
}

QString CStakeBar::titleText() const
{
    return m_title->text();
}

void CStakeBar::UpdateTitle()
{
    QString title;
    const std::optional<StationOffset> catchAt =
        m_kind == Kind::Slope && m_alignment && m_current.IsDefined() && m_target.IsDefined()
            ? alongAlignment(m_target)
            : std::nullopt;
    if (catchAt) {
        const QString side = CLoadStr(std::abs(catchAt->offset) < kCentreLineOffset ? Text::StakeCentreLine
                                      : catchAt->offset > 0                         ? Text::StakeRightOf
                                                                                    : Text::StakeLeftOf);
        title = u"Stk: CP %1 %2 %3"_s.arg(
            GetUtility().formatStation(m_alignment->InternalToDisplayStation(catchAt->station)), side,
            QString::number(std::abs(catchAt->offset), 'f', 3));
    } else if (m_kind != Kind::Point) {
        // Every other kind carries its whole caption: a station and offset, a surface or an elevation.
        title = m_target.desc;
    } else {
        const QString description =
            m_target.desc.isEmpty() ? CLoadStr(Text::StakeNoDescription) : m_target.desc;
        const QString name = targetLabel().isEmpty() ? CLoadStr(Text::StakeNoDescription) : targetLabel();
        title = CLoadStr(Text::StakePointCaption).arg(name, description);
    }
    // Whatever the rows show, the surveyor learns that the rod has left the road.
    if (rodOffRoad())
        title += (title.isEmpty() ? QString() : u" - "_s) + CLoadStr(Text::StakeOffAlignment);
    m_title->setText(title);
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
    showObservationRows(false, 1);
    m_observationRows = 0;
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
    // Where the robot projects the points, or the instrument locates the prism itself, no dialog stands
    // between one point and the next: staking the next one would open the strip again at once, and Exit could
    // never leave.
    ExitStaking(!manager().settings().showPointLayoutDlg || robotProjects() || robotLocates());
}

void CStakeBar::ApplyStakeSettings()
{
    // Slopes changed in the settings: the catch point follows the new ones from the same hinge.
    if (m_kind == Kind::Slope && m_alignment) {
        const StakingSettings& s = manager().settings();
        m_slope = slopeFromHinge(m_slope.hinge, m_alignment->GetOffsetAzimuthAtStation(m_station), m_offset,
                                 s.cutSlope, s.fillSlope);
    }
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
