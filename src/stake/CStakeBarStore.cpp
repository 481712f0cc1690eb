// Storing a staked point: the results the surveyor confirms, the point, its stake records in the journal
// and the design point's mark.
#include "stake/CStakeBar.h"

#include "instrument/ts/T2.h"
#include "measure/setup/TraverseCtrl.h"
#include "model/staking/StakingListTY.h"
#include "platform/geometry/Cogo.h"
#include "raw/journal/CTDSRaw.h"
#include "roads/AlignmentTY.h"
#include "services/CTYBaseApp.h"
#include "services/GnssBase.h"
#include "services/KRVUpdateLock.h"
#include "services/ObservationStripBase.h"
#include "services/PointStoreBase.h"
#include "stake/CAlignStakeRefDlg.h"
#include "stake/StakeBarSupport.h"
#include "stake/StkManager.h"
#include "stake/texts.h"
#include "ui/controls/CStaticEx.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/dialogs/CTextDlg.h"
#include "ui/units/CSurveyUtility.h"

#include <QScopeGuard>
#include <QScopedValueRollback>
using namespace StakeBarSupport;

bool CStakeBar::storeAllowed() const
{
    if (m_stale)
        return false;
    // A robot staking by itself stores only once both deltas are within the tolerance.
    if (!robotPlaces())
        return true;
    const T2* driver = T2::find();
    if (!driver || !driver->GetCurrentProfile().locator.GetAutoLoc())
        return true;
    return m_rows[0].within != false && m_rows[1].within != false;
}

void CStakeBar::StoreCurrentPosition()
{
    if (!isTotalStation()) {
        if (GnssBase* gnss = GnssBase::find())
            gnss->OnGNSSCommand(GnssCommand::Stake);
        return;
    }
    // The staked point is where the last staking shot found the prism, as its Measure showed it; before a
    // shot of this staking there is nothing to store.
    TraverseCtrlBase* traverse = TraverseCtrlBase::find();
    T2* driver = T2::find();
    const Shot shot = traverse ? traverse->GetTscStat().stakeShot : Shot{};
    const std::optional<Pnt> reduced = driver && shot.IsDefined() ? driver->ReduceShot(shot) : std::nullopt;
    if (!reduced)
        return;
    m_lastShot = shot;
    UpdateStakePosition(reduced->coords());
    if (!storeAllowed()) {
        CPrompt(Text::StakeTitle).ShowMessage(Text::StakeRoboticOutside);
        return;
    }
    (void)StoreStakedPoint(*reduced, &shot);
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

void CStakeBar::NextStakeId(Pnt& point) const
{
    const std::optional<QString> name = stakedPointName(m_target.name, manager().settings().addToId);
    const TraverseCtrlBase* traverse = TraverseCtrlBase::find();
    point.name = name ? *name : traverse ? traverse->GetNextPointId() : QString();
    // A staked design point is the same feature: its code goes with it. Any other staking, or a design point
    // without a code, takes the current one.
    if (m_kind == Kind::Point && !m_target.desc.isEmpty())
        point.desc = m_target.desc;
    else if (const CTYBaseApp* app = CTYBaseApp::find())
        point.desc = app->GetTopoCode();
}

StkManagerBase::StakedPoint CStakeBar::PrepareStakedPoint(Pnt& point)
{
    using StakedPoint = StkManagerBase::StakedPoint;
    if (!point.IsDefined())
        return StakedPoint::Restake;
    m_current = point;
    // A point recorded only is journalled by the measure dialog, and its stake records follow it there.
    switch (BuildStakeReport(point)) {
    case StoreChoice::Store: NextStakeId(point); return StakedPoint::Store;
    case StoreChoice::RecordOnly: return StakedPoint::RecordOnly;
    case StoreChoice::Nothing: break;
    }
    return StakedPoint::Restake;
}

void CStakeBar::FillStakeResults(const Pnt& staked, const std::optional<Pnt>& stored, const Shot* shot)
{
    TraverseCtrlBase* traverse = TraverseCtrlBase::find();
    CTDSRaw* raw = CTDSRaw::find();
    if (!traverse || !raw)
        return;
    TscStat& stat = traverse->GetTscStat();
    stat.stake.InitStakeStat();
    stat.stake.design = designFor(staked);
    stat.stake.staked = staked;
    stat.lastCode = MeasureCode::StakePoint;
    if (m_kind == Kind::PointOnLine)
        journalStationOffset(staked);
    else if (m_kind == Kind::Slope)
        journalSlope(staked);
    else if (m_kind == Kind::Line)
        journalWholeLine(staked);
    else {
        // The design record of a point off its design point has no name: the note names both.
        if (m_kind == Kind::Point && m_target.name.isEmpty() && !m_offsetFrom.isEmpty())
            raw->WriteNote(CLoadStr(Text::StakeOffsetNote).arg(m_offsetFrom));
        raw->WriteModeRecords(stat, MeasureCode::StakePoint);
    }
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

std::optional<StationOffset> CStakeBar::alongAlignment(const Pnt& point) const
{
    return m_alignment ? m_alignment->getStationOffsetAtPnt(point, StationReach::Extended, m_station)
                       : std::nullopt;
}

std::optional<StationOffset> CStakeBar::rodOnRoad(const Pnt& rod) const
{
    return m_alignment ? m_alignment->getStationOffsetAtPnt(rod, StationReach::WithinOnly, m_station)
                       : std::nullopt;
}

bool CStakeBar::rodOffRoad() const
{
    const bool alongRoad = m_kind == Kind::PointOnLine || m_kind == Kind::Slope || m_kind == Kind::Line;
    return alongRoad && m_alignment && !m_stale && m_current.IsDefined() && !rodOnRoad(m_current);
}

bool CStakeBar::stationOnRoad(double station) const
{
    return m_alignment && defined(station) && DblGreaterEqual(station, m_alignment->startStation()) &&
           DblLessEqual(station, m_alignment->startStation() + m_alignment->getCoordGeomLength());
}

void CStakeBar::journalStationOffset(const Pnt& staked)
{
    TraverseCtrlBase* traverse = TraverseCtrlBase::find();
    CTDSRaw* raw = CTDSRaw::find();
    const std::optional<StationOffset> at = alongAlignment(staked);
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
    stake.stationError = at->station - m_station;
    traverse->GetTscStat().lastCode = MeasureCode::StakeStationOffset;
    raw->WriteModeRecords(traverse->GetTscStat(), MeasureCode::StakeStationOffset);
}

void CStakeBar::journalWholeLine(const Pnt& staked)
{
    TraverseCtrlBase* traverse = TraverseCtrlBase::find();
    CTDSRaw* raw = CTDSRaw::find();
    const std::optional<StationOffset> at = alongAlignment(staked);
    const std::optional<Pnt> design = lineDesignAt(staked.coords());
    if (!traverse || !raw || !at || !design)
        return; // off the line: nothing of the last point is reused
    // A whole line is staked wherever the rod stands along it: the design is the line itself at the staked
    // station, so the stake is off its design only by its offset from the line.
    StakeStat& stake = traverse->GetTscStat().stake;
    stake.design = *design;
    stake.station = at->station;
    stake.offsetDirection = std::abs(at->offset) < kCentreLineOffset ? StakeStat::Centre
                            : at->offset > 0                         ? StakeStat::Right
                                                                     : StakeStat::Left;
    stake.offset = std::abs(at->offset);
    stake.offsetError = std::abs(at->offset);
    stake.stationError = 0.0;
    traverse->GetTscStat().lastCode = MeasureCode::StakeStationOffset;
    raw->WriteModeRecords(traverse->GetTscStat(), MeasureCode::StakeStationOffset);
}

void CStakeBar::journalSlope(const Pnt& staked)
{
    TraverseCtrlBase* traverse = TraverseCtrlBase::find();
    CTDSRaw* raw = CTDSRaw::find();
    const std::optional<StationOffset> at = alongAlignment(staked);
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
    const auto restoreProgram = qScopeGuard([this] {
        if (T2* driver = m_restoreProgram ? T2::find() : nullptr)
            driver->SetMeasureProgram(true);
    });
    const StoreChoice choice = BuildStakeReport(position);
    if (choice == StoreChoice::Nothing)
        return false;
    if (choice == StoreChoice::RecordOnly) {
        FillStakeResults(position, std::nullopt, shot);
        AfterPointStored(position);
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
    AfterPointStored(position);
    return true;
}

void CStakeBar::JournalStakeRecords(const Pnt& staked)
{
    // The GNSS measure dialog journals the point itself, right after these.
    if (!m_storing)
        FillStakeResults(staked, staked, nullptr);
}

void CStakeBar::AfterPointStored(const Pnt& stored)
{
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
    const auto at = alongAlignment(stored);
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
    // Stored again as it is, coordinates, attributes and all, only with the staked role; once is enough. A
    // control point stays one: its survey type, DTM attribute, geometry and zone are its own.
    const Pnt unchanged = design->getPnt();
    if (design->IsPointStaked()) {
        m_target.SetCoords(unchanged.coords());
        return;
    }
    if (!points->StorePoint(unchanged, {.allowUpdate = true,
                                        .updateSurface = false,
                                        .role = SurveyRole::Staked,
                                        .dtm = design->dtmAttribute,
                                        .surveyType = design->pntSurv,
                                        .zone = design->zoneNumber,
                                        .rememberName = false,
                                        .lookup = LookupMode::Exact,
                                        .geometry = design->pointGeometry}))
        return;
    m_target.SetCoords(unchanged.coords());
}
