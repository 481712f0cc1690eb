/*
 * Turns total-station shots into stored points and keeps the next point id, the job record and the
 * linework in step with them. A shot is reduced from the setup in force, named, stored, and only
 * then journalled. StoreSideshot does this at once, while StoreShot goes through the store dialog
 * and JournalStoredShot. A shot averaged into another point may be settled later, in the callback
 * of a pick, and whenStoreSettled lets callers wait for that. The next id is moved to a free name
 * both before a point is named and after it is stored.
 */
#include "measure/setup/TraverseCtrl.h"

#include "instrument/ts/T2.h"
#include "instrument/ts/TsScreens.h"
#include "measure/averaging/CCoordAv_CollectionManager.h"
#include "measure/averaging/texts.h"
#include "measure/multiset/MultiSetSession.h"
#include "measure/offsets/COffsets.h"
#include "measure/setup/COrientateDistoSetupDlg.h"
#include "measure/setup/COrientateSetupDlg.h"
#include "measure/setup/SetupJournal.h"
#include "measure/setup/texts.h"
#include "model/automap/AutomapCollectionTY.h"
#include "model/dialogs/store/CDlgEditPnts.h"
#include "model/dialogs/store/texts.h"
#include "model/points/CSvPnts.h"
#include "model/points/CgPointsTY.h"
#include "services/CTYBaseApp.h"
#include "services/FeatureCodesBase.h"
#include "services/FiguresBase.h"
#include "services/MapViewBase.h"
#include "services/ObservationStripBase.h"
#include "services/ProgramSettings.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/units/CSurveyUtility.h"

namespace {

PointMarker markerOfRole(SurveyRole role)
{
    switch (role) {
    case SurveyRole::Measured: return PointMarker::Measured;
    case SurveyRole::ToStake: return PointMarker::ToStake;
    case SurveyRole::Staked: return PointMarker::Staked;
    case SurveyRole::StoredWhileStaking: return PointMarker::StoredWhileStaking;
    case SurveyRole::Calculated: return PointMarker::Calculated;
    case SurveyRole::Entered: return PointMarker::Entered;
    case SurveyRole::Control: return PointMarker::Control;
    default: return PointMarker::None;
    }
}

/// The code the next measured point gets: the active code group's, else the topography strip's.
QString currentCode()
{
    // A group that has no current code falls through to the strip, and without an application
    // object the code is empty.
    if (const FeatureCodesBase* groups = FeatureCodesBase::find())
        if (std::optional<QString> code = groups->GetCurrentCode())
            return *code;
    const CTYBaseApp* app = CTYBaseApp::find();
    return app ? app->GetTopoCode() : QString();
}

/// A code group may name a code that the code library lacks: before its line is begun, the surveyor may add
/// it, so that the line is drawn in its own style rather than the default one. Not asked when the settings
/// say that unknown codes are not to be offered to the library.
void offerGroupCodeFeature(const QString& code)
{
    const FeatureCodesBase* groups = FeatureCodesBase::find();
    AutomapCollectionTY* library = AutomapCollectionTY::find();
    if (!groups || !groups->GetCurrentCode() || !library || code.isEmpty() ||
        !ProgramSettings::instance().promptNewDesc || library->FindFeatNotDefault(code))
        return;
    if (!CPrompt().ShowYesNo(CLoadStr(Text::StoreOfferNewCode).arg(code)))
        return;
    if (AutomapObjectTY* row = library->AddFeatureCode(code)) {
        row->SetFromFeature();
        library->Save();
    }
}

void advanceGroupCode()
{
    // The storing methods come here after a point was stored under its own name. A shot that was
    // refused or averaged into another point returns earlier, so the group stays at its code for
    // the next attempt.
    if (FeatureCodesBase* groups = FeatureCodesBase::find())
        groups->AdvanceCode();
    if (CTYBaseApp* app = CTYBaseApp::find())
        app->refreshTopoStrip();
}

/// Centres the map on a stored point when a total station is in use and the map follows the prism.
void followOnMap(const Pnt& point)
{
    const T2* driver = T2::find();
    MapViewBase* map = MapViewBase::find();
    if (map && driver && driver->followsPrism() && IsTotalStation(ProgramSettings::instance().instrumentType))
        map->RecenterOnPoint(point);
}

StoreFlags storeFlagsFor(MeasureCode code)
{
    // Plain, for example, ends with Measured, KeepNameAndCode and OfferAveraging;
    // VerticalAngleOffset has FixedHeight in place of OfferAveraging; HorizontalAngleOffset and
    // MultiSet keep just the two flags set here.
    StoreFlags flags = StoreFlag::Measured | StoreFlag::KeepNameAndCode;
    // A shot measured again may be averaged into its point, whether measured plainly, with distance offsets
    // or with a distance keyed in.
    if (code == MeasureCode::Plain || code == MeasureCode::DistanceOffset ||
        code == MeasureCode::ManualDistance)
        flags |= StoreFlag::OfferAveraging;
    // A projected or angle-offset point has its height from the geometry, not from the target.
    if (code == MeasureCode::VerticalAngleOffset || code == MeasureCode::PlanarProjection)
        flags |= StoreFlag::FixedHeight;
    return flags;
}

} // namespace

TraverseCtrl::TraverseCtrl()
{
    SetDefaults();
}

TraverseCtrl::~TraverseCtrl()
{
    // Both are QPointers: a dialog that Qt has already destroyed reads as null here, and deleting
    // null does nothing.
    delete m_setupDlg.data();
    delete m_quickDlg.data();
}

void TraverseCtrl::SetDefaults()
{
    // The setup in force and a pending averaging pick are not touched. The next id is left empty,
    // without a signal, until SetNextPointId fills it.
    m_newOccupiedPoint = false;
    m_nextPointId.clear();
    m_working.circle = CircleSetting::ToZero;
    m_searchRan = false;
    m_trackingSuspended = false;
}

void TraverseCtrl::ResetSetup()
{
    // Neither the map nor the strip is told, unlike in dropSetup, so a caller that needs them to
    // follow has to see to it.
    GetTscStat().InitStatus();
    m_setup.Reset();
}

void TraverseCtrl::dropSetup()
{
    // The reset comes first because DrawSetup without an argument draws m_setup, which must
    // already be empty for the old marks to go.
    m_setup.Reset();
    DrawSetup();
    if (ObservationStripBase* strip = ObservationStripBase::find())
        strip->SetMeasureMode(MeasureMode::NotSetUp);
}

void TraverseCtrl::SetNextPointId(const QString& proposed)
{
    // An empty or invalid proposal keeps the present id, and the lowest id of the range serves
    // when there is none. Whatever was chosen is then moved on to a free name, so callers can
    // simply pass the name they have just stored.
    if (!proposed.isEmpty() && CSvPnts::ValidatePointName(proposed))
        m_nextPointId = proposed;
    else if (m_nextPointId.isEmpty())
        m_nextPointId = ProgramSettings::instance().pointIdRangeMin;
    if (const PointStoreBase* points = PointStoreBase::find())
        m_nextPointId = points->NextFreePointName(m_nextPointId);
    // Emitted even when the id came out unchanged.
    emit nextPointIdChanged(m_nextPointId);
}

void TraverseCtrl::ResetNextPointId()
{
    // With the id emptied first, the empty proposal falls through to the start of the id range
    // instead of keeping the old id.
    m_nextPointId.clear();
    SetNextPointId({});
}

PointMarker TraverseCtrl::GetPointMarker(const CgPoint* point) const
{
    if (!point)
        return PointMarker::None;
    // The order decides for a point with several parts: occupied wins over backsight, and both win
    // over the stored role. Without an oriented setup, the role alone counts.
    if (m_setup.IsOriented() && point->name == m_setup.occupiedName)
        return PointMarker::Occupied;
    if (m_setup.IsOriented() && point->name == m_setup.backsightName)
        return PointMarker::Backsight;
    return markerOfRole(point->role);
}

std::optional<Pnt> TraverseCtrl::reduceShot(const Shot& shot, const COrientate& setup)
{
    // The setup is passed explicitly because it need not be the one in force: ApplyReciprocalShot
    // reduces from a rebuilt earlier station. Without a driver the setup does the reduction
    // itself.
    if (T2* driver = T2::find())
        return driver->ReduceShot(shot, true, &setup);
    return setup.reduce(shot);
}

QStringList TraverseCtrl::offsetLines() const
{
    const COffsets* offsets = COffsets::find();
    if (!offsets || !offsets->HasOffsets(OffsetKind::TotalStation))
        return {};
    // The result is either empty or four lines: label 0 without a set width, then labels 1 to 3
    // with this one.
    constexpr int kLabelWidth = 21;
    QStringList lines{offsets->GetOffsetLabel(OffsetKind::TotalStation, 0, true, -1)};
    for (int which = 1; which <= 3; ++which)
        lines << offsets->GetOffsetLabel(OffsetKind::TotalStation, which, true, kLabelWidth);
    return lines;
}

bool TraverseCtrl::StoreSideshot(const Shot& shot)
{
    PointStoreBase* points = PointStoreBase::find();
    std::optional<Pnt> point = reduceShot(shot, m_setup);
    if (!points || !point) {
        CPrompt().ShowMessage(Text::SetupShotNotReduced);
        return false;
    }
    // The id may have been taken since it was proposed, by a point keyed in or imported: a shot never
    // replaces a stored point.
    SetNextPointId(m_nextPointId);
    point->name = m_nextPointId;

    const ProgramSettings& settings = ProgramSettings::instance();
    // Whatever its name suggests, this check serves here as the test of the id against the
    // surveyor's range, which is why the message quotes both limits. It comes before StorePoint,
    // so a refused id leaves no point behind.
    if (!CSvPnts::IsPointInList(point->name)) {
        CPrompt().ShowInfo(CLoadStr(Text::SetupPointOutOfRange)
                               .arg(point->name, settings.pointIdRangeMin, settings.pointIdRangeMax),
                           {}, Text::SetupRangeButton);
        return false;
    }
    point->desc = currentCode();

    // Read once, before storing, because ExtendLinework may switch the mode from an arc to a
    // straight line. The stored point and the figure thus get the same mode.
    const FigureLineMode lineMode =
        CTYBaseApp::find() ? CTYBaseApp::find()->GetLineMode() : FigureLineMode::None;
    if (!points->StorePoint(
            *point, {.role = SurveyRole::Measured, .dtm = DtmAttribute::ByFeature, .lineMode = lineMode}))
        return false;
    // The name just used is taken now, so passing it in moves the proposal on to the next free
    // one.
    SetNextPointId(point->name);

    ExtendLinework(*point, lineMode);

    // The job record is filled before the journal is written, because the records of the code
    // group's offsets are made from it. Those records precede the sideshot that they belong to, as
    // in JournalStoredShot.
    GetTscStat().lastCode = MeasureCode::Plain;
    GetTscStat().lastShot = shot;
    journalCodeGroupOffsets();
    SetupJournal::writeSideshot(m_setup, *point, shot);
    advanceGroupCode();
    followOnMap(*point);
    return true;
}

void TraverseCtrl::ExtendLinework(const Pnt& point, FigureLineMode lineMode)
{
    if (lineMode == FigureLineMode::None)
        return;
    offerGroupCodeFeature(point.desc);
    if (FiguresBase* figures = FiguresBase::find()) {
        figures->extendActiveFigure(point, lineMode, point.desc);
        if (TraverseCtrlBase* traverse = TraverseCtrlBase::find())
            if (const FigInfo* active = figures->activeFigure())
                traverse->GetTscStat().currentFigure = active->number;
    }
    if (lineMode == FigureLineMode::ArcThroughPoint)
        if (CTYBaseApp* app = CTYBaseApp::find())
            app->SetLineMode(FigureLineMode::Straight);
}

bool TraverseCtrl::StoreShot(Shot shot, MeasureCode code, const QString& id, Pnt* stored)
{
    // Cleared before anything can fail, so that averagedInto does not go on reporting the point of
    // an earlier shot.
    m_averagedInto.reset();
    std::optional<Pnt> point = reduceShot(shot, m_setup);
    if (!PointStoreBase::find() || !point) {
        CPrompt().ShowMessage(Text::SetupShotNotReduced);
        return false;
    }
    // The dialog gets the address of `shot` and may change its target height. JournalStoredShot
    // compares with this value to see whether the driver has to be told.
    const double targetHeightBefore = shot.targetHeight;
    point->desc = currentCode();
    SetNextPointId(m_nextPointId);
    // A given `id` is used as it is, even if a point of that name exists; the search for a free
    // name above applies to the proposed id alone.
    point->name = id.isEmpty() ? m_nextPointId : id;

    CDlgEditPnts dialog;
    // A traverse measured in sets stores each station's foresight as the last one was stored.
    const bool multiSet = code == MeasureCode::MultiSet;
    if (multiSet)
        dialog.SetInitialMode(m_multiSetAsTraverse ? CDlgEditPnts::Mode::Traverse
                                                   : CDlgEditPnts::Mode::Point);
    const bool confirmed = dialog.EditStorePoint(*point, storeFlagsFor(code), &shot);
    // Done before the answer is looked at, so the strip is refreshed after a cancelled dialog too.
    if (CTYBaseApp* app = CTYBaseApp::find())
        app->refreshTopoStrip();
    if (!confirmed)
        return false;
    // An answer of Average says nothing about point or traverse, so it leaves the remembered
    // choice for the next set alone.
    if (multiSet && dialog.GetMode() != CDlgEditPnts::Mode::Average)
        m_multiSetAsTraverse = dialog.GetMode() == CDlgEditPnts::Mode::Traverse;
    // False from here need not mean failure: it is also returned while the user still has to pick
    // the point. Callers learn the outcome through whenStoreSettled and averagedInto. The next id
    // and the code group are not advanced, since the shot used up neither.
    if (dialog.GetMode() == CDlgEditPnts::Mode::Average) {
        const bool averaged =
            averageIntoStoredPoint(*point, dialog.GetAveragedIntoExisting(), shot, code, targetHeightBefore);
        if (averaged && stored)
            *stored = *point;
        return averaged;
    }
    if (stored)
        *stored = *point;
    JournalStoredShot(code, shot, targetHeightBefore, *point,
                      dialog.GetMode() != CDlgEditPnts::Mode::Traverse);
    SetNextPointId(point->name);
    advanceGroupCode();
    return true;
}

void TraverseCtrl::journalCodeGroupOffsets()
{
    ShotOffsets& offsets = GetTscStat().offsets;
    // The flag is cleared as it is read, so the offsets are journalled with one shot and not again
    // with the next, which may have been taken without them.
    if (!std::exchange(offsets.pendingForStore, false))
        return;
    SetupJournal::writeModeRecords(GetTscStat(), MeasureCode::DistanceOffset);
    if (COffsets* settings = COffsets::find())
        settings->spendNextOnly();
}

bool TraverseCtrl::averageIntoStoredPoint(const Pnt& point, bool intoExisting, const Shot& shot,
                                          MeasureCode code, double targetHeightBefore)
{
    // Null when there is no averaging service, or when it is of another class; the shot then stays
    // unstored.
    auto* averaging = dynamic_cast<CCoordAv_CollectionManager*>(PointAveragingBase::find());
    if (!averaging)
        return false;
    const AveragedObservation observation{.position = point,
                                          .method = ObservationMethod::TotalStation,
                                          .timeStamp = CgPointsTY::MakeTimeStamp()};
    // Averaged, the shot is journalled as a side shot to the stored point. The offsets that corrected it
    // are journalled with it, also when that is only after the user has picked the point.
    const ShotOffsets offsets = GetTscStat().offsets;
    // The captures are copies, including the shot and the point that came in by reference, because
    // the lambda may run from the pick, long after StoreShot and its locals have gone.
    const auto average = [=, this](const QString& name) {
        Pnt into = point;
        into.name = name;
        // Journalling is handed over as a callback, so that it belongs to the averaging itself. It
        // puts back the offsets saved above, since another shot may have changed the job record
        // while the user was picking.
        const bool averaged = averaging->AverageRemeasuredPoint(name, observation, [=, this] {
            GetTscStat().offsets = offsets;
            JournalStoredShot(code, shot, targetHeightBefore, into, true);
        });
        if (averaged)
            m_averagedInto = name;
        return averaged;
    };
    if (intoExisting)
        return average(point.name);
    // The user has yet to say which stored point this one is.
    m_averagePickPending = true;
    // The pending flag is set before this call, so an answer that arrives during the call can
    // still clear it.
    const bool asked = CCoordAv_CollectionManager::PickPointToAverage(
        point, [this, average](const std::optional<QString>& name) {
            if (name)
                (void)average(*name);
            // The flag is cleared and the continuation moved out of the member before it runs, so
            // the continuation may itself store a shot or register a new one. This happens whether
            // or not a point was picked.
            m_averagePickPending = false;
            if (auto then = std::exchange(m_afterAveragePick, {}))
                then();
        });
    // When the question could not be put, no answer will come to clear the flag, and
    // whenStoreSettled would hold its callback back.
    if (!asked)
        m_averagePickPending = false;
    return false;
}

void TraverseCtrl::whenStoreSettled(std::function<void()> then)
{
    // One continuation is kept: a second call during the same pick replaces the first. An empty
    // function is accepted and ignored.
    if (m_averagePickPending)
        m_afterAveragePick = std::move(then);
    else if (then)
        then();
}

void TraverseCtrl::JournalStoredShot(MeasureCode code, const Shot& shot, double previousTargetHeight,
                                     const Pnt& point, bool sideshot)
{
    TscStat& stat = GetTscStat();
    // Set before the switch, because writeModeRecords takes the shot from this record. The journal
    // then gets the mode's records, the code group's offsets and last the shot itself.
    stat.lastCode = code;
    stat.lastShot = shot;
    switch (code) {
    case MeasureCode::HorizontalAngleOffset:
    case MeasureCode::VerticalAngleOffset:
    case MeasureCode::PlanarProjection:
    case MeasureCode::DistanceOffset: SetupJournal::writeModeRecords(stat, code); break;
    case MeasureCode::ManualDistance: SetupJournal::writeNote(CLoadStr(Text::SetupManualDistanceNote)); break;
    case MeasureCode::MultiSet: MultiSetSession::instance().WriteRawRecords(point); break;
    default: break;
    }
    journalCodeGroupOffsets();

    if (sideshot) {
        SetupJournal::writeSideshot(m_setup, point, shot);
    } else {
        SetupJournal::writeTraverseShot(m_setup, point, shot, true);
        // A snapshot of the station just left. openSetupDialog uses it to move on to the
        // foresight, and ApplyReciprocalShot rebuilds the old setup from it after m_setup has been
        // replaced. A setup by azimuth alone leaves the backsight as an unnamed default point.
        TraverseState& traverse = stat.traverse;
        const T2* driver = T2::find();
        // The driver keeps heights in metres, the traverse state in project units. Without a
        // driver the height noted in the setup serves.
        traverse.instrumentHeight =
            driver ? GetUtility().fromMetres(driver->GetTargetHeight(TargetSource::InstrumentHeight))
                   : m_setup.instrumentHeight;
        traverse.backsightAzimuth = m_setup.currentBacksightAzimuth();
        traverse.backsightShot = m_setup.backsightShot;
        traverse.backsight = m_setup.GetBacksightPnt().value_or(Pnt{});
        traverse.station = m_setup.GetOccupiedPnt().value_or(Pnt{});
        traverse.foresight = point;
        traverse.foresightShot = shot;
        // Closing data kept from an earlier leg does not hold for this foresight.
        traverse.closingPoint = {};
        traverse.closingReference = {};
    }

    // The store dialog may have changed the target height: it is the one in use from now on.
    if (T2* driver = T2::find(); driver && previousTargetHeight != shot.targetHeight)
        driver->SetTargetHeight(GetUtility().toMetres(shot.targetHeight), driver->targetSource());
    followOnMap(point);
}

COrientateSetupDlg* TraverseCtrl::setupDialog() const
{
    return m_setupDlg.data();
}
