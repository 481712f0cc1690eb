// The station setup workflow of the traverse control: from the setup dialog over the backsight shot and its
// result to the setup in force.

#include "instrument/ts/T2.h"
#include "instrument/ts/TsScreens.h"
#include "measure/setup/BacksightChecks.h"
#include "measure/setup/COrientateDistoSetupDlg.h"
#include "measure/setup/COrientateResultDlg.h"
#include "measure/setup/COrientateSetupDlg.h"
#include "measure/setup/OrientationLine.h"
#include "measure/setup/SetupJournal.h"
#include "measure/setup/TraverseCtrl.h"
#include "measure/setup/icons.h"
#include "measure/setup/texts.h"
#include "model/dialogs/store/CDlgEditPnts.h"
#include "platform/geometry/Angles.h"
#include "platform/geometry/Cogo.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/KRVUpdateLock.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "services/ObservationStripBase.h"
#include "services/PointStoreBase.h"
#include "services/ProgramSettings.h"
#include "ui/dialogs/CProgressWnd.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/texts.h"
#include "ui/units/CSurveyUtility.h"
#include "view/background/BackgroundLayers.h"

namespace {

/// How far the circle may differ from the backsight reading and still count as pointing at it.
constexpr double kOnBacksightDegrees = 0.02;
/// The dotted line along a backsight azimuth, and the line to a backsight point: colour index 8, grey.
constexpr int kOrientationColour = 8;
// In metres: DrawSetup converts it to project units before use.
constexpr double kOrientationLineMetres = 20;

void setStripMode(MeasureMode mode)
{
    if (ObservationStripBase* strip = ObservationStripBase::find())
        strip->SetMeasureMode(mode);
}

void restoreStripMode()
{
    if (ObservationStripBase* strip = ObservationStripBase::find())
        strip->RestoreMeasureMode();
}

void clearPositionArrow()
{
    if (MapViewBase* map = MapViewBase::find())
        map->ClearPositionArrow();
}

bool isLinked()
{
    const T2* driver = T2::find();
    return driver && driver->CheckLink();
}

double instrumentHeightInProjectUnits()
{
    const T2* driver = T2::find();
    // The driver's height is in metres. Zero stands for no driver, so a caller cannot tell that
    // from a height of zero.
    return driver ? GetUtility().fromMetres(driver->GetTargetHeight(TargetSource::InstrumentHeight)) : 0;
}

bool pointExists(const QString& name)
{
    const PointStoreBase* points = PointStoreBase::find();
    return !name.isEmpty() && points && points->GetPoint(name);
}

/// What the map shows in plan: the project's points and the visible background layers.
std::optional<PlanBox> mapContents()
{
    // Stays empty when nothing has defined coordinates, which callers must expect in a new
    // project. The first point opens a box without size and later ones widen it: east 10, north 20
    // followed by east 5, north 30 gives 5 to 10 east and 20 to 30 north.
    std::optional<PlanBox> box;
    const auto add = [&box](double east, double north) {
        if (!defined(east, north))
            return;
        if (!box)
            box = PlanBox{east, north, east, north};
        box->minEast = std::min(box->minEast, east);
        box->maxEast = std::max(box->maxEast, east);
        box->minNorth = std::min(box->minNorth, north);
        box->maxNorth = std::max(box->maxNorth, north);
    };
    if (const PointStoreBase* points = PointStoreBase::find())
        for (const CgPoint* point : points->points())
            add(point->east, point->north);
    if (const BackgroundLayers* layers = BackgroundLayers::find())
        if (const SceneBox extents = layers->extents(); !extents.isEmpty()) {
            // Scene x and y serve as east and north, and two opposite corners are enough to take
            // in the whole box.
            add(extents.min.x, extents.min.y);
            add(extents.max.x, extents.max.y);
        }
    return box;
}

} // namespace

void TraverseCtrl::ObserveBacksight(SetupStep step, const structSetupRec* record, const Shot* shot,
                                    const QString& occupied, const QString& backsight)
{
    // The usual path is Open, MeasureBacksight, BacksightShot, with m_working carrying the record
    // from step to step while m_setup stays in force. A null `record` means that m_working is
    // already right. A null `shot` means that none was taken: map and strip are put back, but no
    // setup is applied.
    switch (step) {
    // A receiver left by OpenSetupFor is dropped, or the OK of this ordinary setup would go to the
    // other workflow instead of asking for the backsight.
    case SetupStep::Open: m_takeRecord = {}; return openSetupDialog(occupied, backsight, false);
    case SetupStep::QuickSetup: return openSetupDialog(occupied, backsight, true);
    case SetupStep::QuickSetupMeasure:
        // The record is read before the dialog goes, because deleteSetupDialog clears the pointer.
        if (m_quickDlg)
            m_working = m_quickDlg->GetSetupRecord();
        deleteSetupDialog();
        setMapPrompt({});
        {
            KRVUpdateLock lock;
            DrawSetup(&m_working.setup);
            clearPositionArrow();
            setStripMode(MeasureMode::Sideshot);
        }
        return;
    case SetupStep::QuickSetupShot:
        deleteSetupDialog();
        {
            KRVUpdateLock lock;
            clearPositionArrow();
            restoreStripMode();
        }
        // The dialog and the strip mode have been dealt with by now, so giving up here leaves just
        // the previous setup in force.
        if (!shot)
            return;
        if (record)
            m_working = *record;
        // The shot goes into the record before the checks, which are computed from it. Unlike
        // processBacksightShot, this path applies the setup without showing a result first.
        m_working.setup.backsightShot = *shot;
        m_working.setup.backsightSet = true;
        ComputeBacksightChecks(m_working);
        (void)ApplySetup(false, 0, SetupSource::Backsight);
        return;
    case SetupStep::MeasureBacksight:
        if (record)
            m_working = *record;
        return askForBacksight();
    case SetupStep::BacksightShot:
        if (record)
            m_working = *record;
        return processBacksightShot(shot);
    case SetupStep::End: return endSetup();
    }
}

void TraverseCtrl::openSetupDialog(const QString& occupied, const QString& backsight, bool quick)
{
    // Without a link the user may choose and connect the instrument first.
    if (CTYBaseApp* app = CTYBaseApp::find(); !isLinked() && app && app->HasTool(Tool::SelectInstrument))
        (void)app->RunTool(Tool::SelectInstrument, {.totalStation = true});
    // Asked again, because the tool may have been left without connecting. Without a link no
    // dialog opens and m_working keeps its content.
    if (!isLinked())
        return;

    deleteSetupDialog();
    // The working record is reused from setup to setup, so the remains of the last one are cleared
    // here. The circle setting is not among them and carries over. The setup in force is untouched
    // until makeCurrent.
    structSetupRec& record = m_working;
    record.setup.Reset();
    record.setup.SetOccupiedPoint(occupied);
    record.setup.SetBacksightPoint(backsight);
    record.setup.instrumentHeight = 0;
    record.setup.orientationSet = record.setup.occupiedSet = true;
    record.setup.backsightAzimuth = 0;
    record.reciprocalValid = false;
    record.applyReciprocal = false;
    if (!quick)
        record.storeBacksightOffer = false;

    // When the caller names no station, the dialog starts from the setup in force, with its height
    // and azimuth. The offer to store the backsight as a point is switched on here and withdrawn
    // below as soon as a backsight point is named.
    if (record.setup.occupiedName.isEmpty() && !m_setup.occupiedName.isEmpty()) {
        record.setup.SetOccupiedPoint(m_setup.occupiedName);
        record.setup.instrumentHeight = instrumentHeightInProjectUnits();
        record.setup.backsightAzimuth = m_setup.currentBacksightAzimuth();
        record.storeBacksightOffer = true;
    }
    // The quick setup does not take over the old backsight point.
    if (!quick && record.setup.backsightName.isEmpty() && !m_setup.backsightName.isEmpty())
        record.setup.SetBacksightPoint(m_setup.backsightName);
    if (!record.setup.backsightName.isEmpty())
        record.storeBacksightOffer = false;

    // A new setup on the last traverse station moves on to its foresight and looks back at it.
    const TraverseState& traverse = GetTscStat().traverse;
    // After a traverse shot from station 1 to foresight 2, a setup opened on 1 becomes one on 2
    // with backsight 1, even if the caller passed 1 explicitly. A setup opened on 5 stays as it
    // is. Both points must still be stored, since either may have been deleted after the shot.
    if (!record.setup.occupiedName.isEmpty() && pointExists(traverse.station.name) &&
        pointExists(traverse.foresight.name) && record.setup.occupiedName == traverse.station.name) {
        record.setup.SetOccupiedPoint(traverse.foresight.name);
        record.setup.SetBacksightPoint(traverse.station.name);
        record.storeBacksightOffer = false;
    }

    clearPositionArrow();
    if (quick) {
        // The dialog is modeless, so this method returns while it is still open, and the answer
        // comes back as a later step of ObserveBacksight. The dialog works on its own copy of the
        // record.
        m_quickDlg = new COrientateDistoSetupDlg(record);
        m_quickDlg->ShowModeless();
        return;
    }
    m_setupDlg = new COrientateSetupDlg(record);
    m_setupDlg->ShowModeless();
}

void TraverseCtrl::deleteSetupDialog()
{
    // Either may be ending from its own button.
    if (m_setupDlg) {
        m_setupDlg->CloseModeless();
        m_setupDlg->deleteLater();
        // The object lives on until the event loop deletes it. Clearing the pointer at once keeps
        // setupDialog and the later steps from using a dialog that is closing.
        m_setupDlg.clear();
    }
    if (m_quickDlg) {
        m_quickDlg->CloseModeless();
        m_quickDlg->deleteLater();
        m_quickDlg.clear();
    }
}

void TraverseCtrl::OpenSetupFor(std::function<void(const structSetupRec&)> takeRecord)
{
    openSetupDialog({}, {}, false);
    // The setup leads on to the sets, not to a backsight shot of its own.
    if (m_setupDlg)
        m_setupDlg->SetOkButton(Text::SetupDlgMultiSetOk);
    // Serves for one answer at most: askForBacksight takes it out, and endSetup or a new Open step
    // drops it.
    m_takeRecord = std::move(takeRecord);
}

void TraverseCtrl::askForBacksight()
{
    // Without a dialog, m_working already holds the record, either from ObserveBacksight or from a
    // result dialog that asked for the backsight to be measured again.
    if (m_setupDlg)
        m_working = m_setupDlg->GetSetupRecord();
    deleteSetupDialog();
    // The member is emptied before the call, so the receiver may open another setup with a
    // receiver of its own. Map prompt and strip mode are left alone on this path, because the
    // other workflow does the measuring.
    if (const auto take = std::exchange(m_takeRecord, {})) {
        DrawSetup(&m_working.setup);
        return take(m_working);
    }
    setMapPrompt(CLoadStr(Text::SetupMeasureBacksight));
    KRVUpdateLock lock;
    // The setup being worked on is drawn, not the one in force; endSetup puts the latter back when
    // the user gives up.
    DrawSetup(&m_working.setup);
    clearPositionArrow();
    setStripMode(MeasureMode::OccupyPoint);
}

void TraverseCtrl::processBacksightShot(const Shot* shot)
{
    KRVUpdateLock lock;
    // Undoes what askForBacksight set, before the shot is looked at, so that prompt and strip mode
    // do not linger when no shot came.
    setMapPrompt({});
    clearPositionArrow();
    restoreStripMode();
    if (!shot)
        return;

    m_working.setup.backsightShot = *shot;
    m_working.setup.backsightSet = true;
    ComputeBacksightChecks(m_working);
    COrientateResultDlg result(m_working);
    const DialogResult answer = result.DoModal();
    // Cancel ends the workflow with the old setup still in force, Ok applies the new one, and any
    // other answer measures the backsight again with the edits of the result dialog kept.
    if (answer == DialogResult::Cancel)
        return endSetup();
    m_working = result.GetSetupRecord();
    if (answer != DialogResult::Ok)
        return askForBacksight();
    (void)ApplySetup(false, 0, SetupSource::Backsight);
    deleteSetupDialog();
}

void TraverseCtrl::endSetup()
{
    m_takeRecord = {};
    deleteSetupDialog();
    KRVUpdateLock lock;
    // Without an argument this draws the setup in force, which replaces the sketch of the one
    // given up.
    DrawSetup();
    setMapPrompt({});
    clearPositionArrow();
}

// The free function of the same name does the work; the `::` is needed because the member's name
// hides it. The const_cast is there just to reach GetTscStat from a const method.
void TraverseCtrl::ComputeBacksightChecks(structSetupRec& record) const
{
    ::ComputeBacksightChecks(record, record.setup.GetOccupiedPnt(), record.setup.GetBacksightPnt(),
                             const_cast<TraverseCtrl*>(this)->GetTscStat().traverse,
                             GetUtility().project.scaleFactor);
}

void TraverseCtrl::ApplyReciprocalShot(structSetupRec& record)
{
    // Rebuilds the setup of the previous station from the traverse state, reduces the reciprocal
    // shot from it as if it had been taken there, and gives the stored foresight the resulting
    // height. If the old setup cannot be oriented, or the foresight or its new height is missing,
    // it returns with nothing stored or journalled.
    const TraverseState& traverse = GetTscStat().traverse;
    COrientate previous;
    previous.SetOccupiedPoint(traverse.station.name);
    previous.SetBacksightPoint(traverse.backsight.name);
    previous.backsightAzimuth = traverse.backsightAzimuth;
    previous.UpdateBacksightAzimuth();
    previous.backsightShot = traverse.backsightShot;
    previous.instrumentHeight = traverse.instrumentHeight;
    previous.occupiedSet = previous.backsightSet = previous.orientationSet = true;
    PointStoreBase* points = PointStoreBase::find();
    if (!previous.IsOriented(true) || !points)
        return;
    const std::optional<Pnt> foresight = points->GetPointCoords(traverse.foresight.name);
    const std::optional<Pnt> reduced = reduceShot(record.reciprocalShot, previous);
    if (!foresight || !reduced || !defined(reduced->elev))
        return;

    // The mean heighting moves the station up or down only: its plan position is the stored one.
    Pnt restored = *foresight;
    restored.elev = reduced->elev;
    // Updating is allowed explicitly because the foresight is already stored under this name, and
    // here it is meant to be replaced.
    if (!points->StorePoint(restored, {.allowUpdate = true, .role = SurveyRole::Measured}))
        return;

    // The order matters to a reader of the journal: the old station's setup is written again
    // before the corrected shot, so that the shot follows the setup it belongs to. ApplySetup
    // journals the new setup afterwards.
    SetupJournal::writeNote(CLoadStr(Text::SetupReciprocalNote));
    SetupJournal::writeLineOfSight(traverse.instrumentHeight, record.reciprocalShot.targetHeight);
    SetupJournal::writeSetup(traverse.station, traverse.backsight, traverse.backsightAzimuth,
                             traverse.backsightShot);
    // False because the line of sight, with the heights of the reciprocal shot, was written just
    // above.
    SetupJournal::writeTraverseShot(previous, restored, record.reciprocalShot, false);
    // The traverse state has to follow the stored point, or a later use of it would bring the old
    // height back.
    GetTscStat().traverse.foresight = restored;
    // Moving the station to the mean height takes up half of the difference: a misclosure of 0.040
    // is left as 0.020 in the result.
    record.elevationMisclosure *= 0.5;
}

namespace {

/// A station set up out of view is brought into it, with its backsight point where there is one, so that the
/// surveyor sees where the next shots go rather than the area worked before.
void showSetupOnMap(const COrientate& setup)
{
    MapViewBase* map = MapViewBase::find();
    MapModelBase* model = MapModelBase::find();
    const std::optional<Pnt> station = setup.GetOccupiedPnt();
    if (!map || !model || !station)
        return;
    const std::optional<ScenePoint> at = model->toScene(station->coords());
    const SceneProjection seen = map->projection();
    // A station that has no place in the scene or on the screen gives no pixel and counts as out
    // of view.
    const std::optional<QPointF> pixel = at ? seen.toPixel(*at) : std::nullopt;
    // The station alone decides: while it is visible the map stays as the surveyor left it, even
    // if the backsight point lies outside.
    if (pixel && seen.viewport().contains(*pixel))
        return;
    if (const std::optional<Pnt> backsight = setup.GetBacksightPnt())
        map->FitTwoPoints(station->coords(), backsight->coords());
    else
        map->RecenterOnPoint(station->coords());
}

} // namespace

bool TraverseCtrl::ApplySetup(bool angleGiven, double angle, SetupSource source)
{
    // Comes before the new setup is made current, so that the corrected station height is stored
    // by the time the setup is drawn and journalled.
    if (m_working.applyReciprocal)
        ApplyReciprocalShot(m_working);
    const bool disto = ProgramSettings::instance().instrumentType == InstrumentType::Disto;
    const QString caption = CLoadStr(disto ? Text::SetupDistoTitle : Text::SetupTitle);

    // Nothing of the working setup is taken over until this has succeeded. After a failure, only
    // the clean-up at the end of the method runs.
    const bool applied = setCircle(source, angleGiven, angle, caption);
    if (applied) {
        makeCurrent();
        showSetupOnMap(m_setup);
        SetupJournal::writeNote(CLoadStr(Text::SetupNewStationNote));
        SetupJournal::writeCurrentSetup(m_setup);
        // Without a slope distance the backsight shot gives no point, so no offer is made. The
        // offer precedes the summary, which states whether the backsight was stored.
        const bool backsightStored = m_working.storeBacksightOffer && defined(m_setup.backsightShot.slope) &&
                                     offerBacksightPoint(caption);
        journalBacksightSummary(backsightStored);
        // The prism is looked for again if SuspendTracking switched tracking off or a search ran
        // during the setup. The flags are cleared first, so the next setup does not inherit them.
        if (T2* driver = T2::find(); driver && (m_trackingSuspended || m_searchRan)) {
            m_searchRan = false;
            m_trackingSuspended = false;
            (void)driver->Search(SearchStart::TryTracking, driver->ShowProgress());
        }
    }

    // From here on the steps run after a failure as well, so that the strip and the progress
    // window are not left in the state of the setup.
    setStripMode(ProgramSettings::instance().defaultMeasureMode);
    if (CTYBaseMainFrame* frame = CTYBaseMainFrame::find())
        frame->PickPoint({});
    if (T2* driver = T2::find())
        driver->HideProgress();
    return applied;
}

bool TraverseCtrl::setCircle(SetupSource source, bool angleGiven, double angle, const QString& caption)
{
    T2* driver = T2::find();
    const InstrumentType type = ProgramSettings::instance().instrumentType;
    const bool settable = driver && driver->CanSetHorizontalAngle() &&
                          m_working.circle != CircleSetting::AsRead &&
                          (type == InstrumentType::TotalStation || type == InstrumentType::Disto);
    // Not a failure: when the circle cannot or must not be turned, the setup holds with the
    // backsight reading as it was measured.
    if (!settable)
        return true;

    // A reference into the working record: the readings corrected below are the ones that
    // makeCurrent copies into the setup in force.
    Shot& backsight = m_working.setup.backsightShot;
    CProgressWnd* progress = driver->ShowProgress(caption, Text::PleaseWait);
    const auto fail = [&](TextId why) {
        driver->HideProgress();
        CPrompt(caption).ShowMessage(why);
        return false;
    };
    // The present reading is needed on every path below: as the base of a given correction, to
    // check the pointing, and to find how far the instrument has turned since.
    const std::optional<Shot> now = driver->Measure(MeasureKind::Angles, progress);
    if (!now)
        return fail(Text::SetupAnglesFailed);

    // The correction is added to the present reading, not to the backsight's: a reading of 350
    // degrees with a correction of 20 is set as 10.
    if (angleGiven) {
        if (!driver->SetHorizontalAngle(normang(now->horizontal + angle), progress))
            return fail(Text::SetupInstrumentMoved);
        return true;
    }
    // An observed backsight must still be in the telescope, because the new value is given to that
    // direction. With a backsight reading of 90.000 degrees, a present 90.010 passes and 90.030 is
    // refused.
    if (source == SetupSource::Backsight &&
        std::abs(difazm(backsight.horizontal, now->horizontal)) >= kOnBacksightDegrees)
        return fail(Text::SetupInstrumentMoved);

    // A computed orientation holds for where the instrument points now, not for the backsight reading.
    const double turned = source == SetupSource::Computed ? now->horizontal - backsight.horizontal : 0;
    // Suppose a computed setup has an orientation reading of 30 degrees and the instrument now
    // reads 75, so it has turned by 45. ToZero then sets the circle to 45, and ToBacksightAzimuth
    // with an azimuth of 120 sets it to 165. The backsight direction reads 0 or 120 afterwards.
    // For an observed backsight the turn is 0.
    const double value = normang((m_working.circle == CircleSetting::ToBacksightAzimuth
                                      ? m_working.setup.currentBacksightAzimuth()
                                      : 0) +
                                 turned);
    if (driver->SetHorizontalAngle(value, progress)) {
        // The stored backsight reading is moved to the new circle. Left at its old value, it would
        // turn later shots by the angle through which the circle was set.
        backsight.horizontal = normang(value - turned);
        m_working.setup.backsightSet = true;
        return true;
    }
    // Some instruments set the circle but do not confirm it.
    const std::optional<Shot> again = driver->Measure(MeasureKind::Angles, progress);
    // A second reading within the tolerance of the wanted value counts as set. The circle's actual
    // reading is then kept rather than the wanted one: 45.005 read for 45 leaves the backsight at
    // 0.005 when the turn was 45.
    if (!again || std::abs(difazm(value, again->horizontal)) >= kOnBacksightDegrees)
        return fail(Text::SetupCircleNotSet);
    backsight.horizontal = normang(again->horizontal - turned);
    m_working.setup.backsightSet = true;
    return true;
}

void TraverseCtrl::makeCurrent()
{
    // The setup holds the height in project units, the driver in metres. JournalStoredShot reads
    // it back from the driver, so the two must agree.
    if (T2* driver = T2::find())
        driver->SetTargetHeight(GetUtility().toMetres(m_working.setup.instrumentHeight),
                                TargetSource::InstrumentHeight);
    GetTscStat().lastShot = m_working.setup.backsightShot;
    // A copy: m_working stays valid for the check values that journalBacksightSummary prints.
    m_setup = m_working.setup;
    // Set here as well, because setCircle may have returned without marking the backsight, as it
    // does when the circle cannot be set.
    m_setup.occupiedSet = m_setup.backsightSet = m_setup.orientationSet = true;
}

bool TraverseCtrl::offerBacksightPoint(const QString& caption)
{
    if (!CPrompt(caption).ShowYesNo(Text::SetupStoreBacksight))
        return false;
    m_newOccupiedPoint = false;
    // Reduces from m_setup, so makeCurrent must have run before.
    std::optional<Pnt> point = reduceShot(m_setup.backsightShot, m_setup);
    if (!point || !PointStoreBase::find())
        return false;
    SetNextPointId(m_nextPointId);
    point->name = m_nextPointId;
    // A copy that the dialog may change, for example in its target height. The setup takes it over
    // below once the point is stored, and a cancelled dialog leaves the setup's own shot alone.
    Shot shot = m_setup.backsightShot;
    CDlgEditPnts dialog;
    if (!dialog.EditStorePoint(*point,
                               StoreFlag::Measured | StoreFlag::KeepNameAndCode | StoreFlag::SideshotOnly,
                               &shot, nullptr, Text::SetupBacksightPointTitle))
        return false;
    // Both records need the name: the map is drawn from m_working, the journal is written from
    // m_setup, and an open question later may read either.
    m_working.setup.SetBacksightPoint(point->name);
    m_setup.SetBacksightPoint(point->name);
    m_setup.backsightShot = shot;
    m_setup.backsightSet = true;
    DrawSetup(&m_working.setup);
    SetupJournal::writeSideshot(m_setup, *point, shot);
    // ApplySetup has already journalled this setup, but without a backsight point. It is written
    // again now that it has one.
    SetupJournal::writeCurrentSetup(m_setup);
    SetNextPointId(point->name);
    return true;
}

void TraverseCtrl::journalBacksightSummary(bool backsightStored)
{
    const CSurveyUtility& units = GetUtility();
    const Shot& shot = m_setup.backsightShot;
    const auto note = [](const QString& text) { SetupJournal::writeNote(text); };
    note(CLoadStr(Text::SetupSummaryHeading));

    QString observation = CLoadStr(Text::SetupSummaryObservation) + CLoadStr(Text::SetupSummaryCircle) +
                          units.FormatAngle(shot.horizontal) + CLoadStr(Text::SetupSummaryZenith) +
                          units.FormatAngle(shot.zenith);
    // A backsight observed by angles alone has no slope distance, and both distances are then left
    // out of the note.
    if (defined(shot.slope))
        observation += CLoadStr(Text::SetupSummarySlope) + units.FormatLength(shot.slope) +
                       CLoadStr(Text::SetupSummaryHorizontal) + units.FormatLength(hdist(shot));
    note(observation + CLoadStr(Text::SetupSummaryTarget) + units.FormatLength(shot.targetHeight));

    // The stored case is tested first, because offerBacksightPoint has by now given the setup a
    // backsight name, and the last case would otherwise claim it.
    const TextId kind = backsightStored                   ? Text::SetupSummaryStoredPoint
                        : m_setup.backsightName.isEmpty() ? Text::SetupSummaryAzimuth
                                                          : Text::SetupSummaryPoint;
    note(CLoadStr(Text::SetupSummaryKind) + CLoadStr(kind));
    // The check values come from the working record, and each pair is written just when its
    // leading value is defined; a backsight by azimuth alone has no inverse distance to compare
    // with.
    if (defined(m_working.inverseDistance)) {
        note(CLoadStr(Text::SetupSummaryInverse) + units.FormatLength(m_working.inverseDistance));
        note(CLoadStr(Text::SetupSummaryDistanceError) + units.FormatLength(m_working.distanceMisclosure));
    }
    if (defined(m_working.measuredBacksightElev)) {
        note(CLoadStr(Text::SetupSummaryElevation) + units.FormatLength(m_working.measuredBacksightElev));
        note(CLoadStr(Text::SetupSummaryElevationError) + units.FormatLength(m_working.elevationMisclosure));
    }
}

TraverseCtrl::SetupResult TraverseCtrl::ShowSetupResult(const structSetupRec& record, const Shot& orientation)
{
    m_working = record;
    // The orientation shot takes the place of a backsight shot, so that the checks, the circle and
    // the summary can treat a computed setup like an observed one.
    m_working.setup.backsightShot = orientation;
    m_working.setup.backsightSet = true;
    ComputeBacksightChecks(m_working);
    COrientateResultDlg result(m_working);
    const DialogResult answer = result.DoModal();
    // Returns before the prompt, the arrow and the strip mode are reset, so a caller that gets
    // Closed finds them as they were. The working record has been replaced all the same.
    if (answer != DialogResult::Ok && answer != DialogResult::Cancel)
        return SetupResult::Closed;
    SetupResult outcome = SetupResult::Cancelled;
    if (answer == DialogResult::Ok) {
        m_working = result.GetSetupRecord();
        // Computed tells setCircle that the instrument may have been turned since the orientation
        // shot, so it allows for the turn instead of refusing.
        outcome = ApplySetup(false, 0, SetupSource::Computed) ? SetupResult::Applied : SetupResult::Failed;
        // Shows m_setup, which is the new setup after success and the previous one after a
        // failure.
        DrawSetup();
    }
    setMapPrompt({});
    clearPositionArrow();
    restoreStripMode();
    return outcome;
}

bool TraverseCtrl::CheckSetupBeforeStake(bool messageOnly)
{
    if (IsGnss(ProgramSettings::instance().instrumentType))
        return true;
    const T2* driver = T2::find();
    if (driver && driver->IsStationSetUp())
        return true;
    CPrompt prompt(Text::SetupNeededTitle);
    if (messageOnly) {
        prompt.ShowMessage(Text::SetupNeeded);
        return false;
    }
    // The setup dialog is modeless, so this returns before the station is set up. The check below
    // then normally still says no, and the caller has to ask again after the setup.
    if (prompt.ShowYesNo(Text::SetupNeededOffer))
        ObserveBacksight(SetupStep::Open);
    return driver && driver->IsStationSetUp();
}

void TraverseCtrl::NoteSetupOffered(bool offered)
{
    ProgramSettings& settings = ProgramSettings::instance();
    // With the assistant off the setting keeps its value, for taking it back as well as for noting
    // it.
    if (settings.useAssistantOnOpen)
        settings.setupAsked = offered;
}

void TraverseCtrl::ClosePointTool()
{
    if (CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
        frame && frame->GetToolbarMode() == ToolbarMode::PointTool)
        frame->CloseStrip(ToolbarMode::PointTool, false);
}

void TraverseCtrl::SuspendTracking()
{
    // Cleared first, so that a setup which does not switch tracking off does not cause a search at
    // its end, unless one ran in between.
    m_trackingSuspended = false;
    T2* driver = T2::find();
    // Through a remote-control unit this robot keeps its lock on the prism by itself.
    if (driver && driver->GetModelCode() == TsModel::VarnetVR1 &&
        driver->GetTsProfile().radio.GetConnection() == RadioKind::RemoteControl)
        return;
    // Remembered just when tracking was really on; ApplySetup would otherwise start a search that
    // the surveyor had not been using.
    if (driver && driver->GetTrackingMode() != TrackingState::Off) {
        m_trackingSuspended = true;
        driver->SetTracking(false);
    }
}

void TraverseCtrl::DrawSetup(const COrientate* setup)
{
    MapModelBase* model = MapModelBase::find();
    if (!model)
        return;
    // The old marks are dropped before anything is decided, so a lost link or a missing station
    // leaves the map without setup marks rather than with outdated ones.
    const SceneSegment marks = model->ResetSketch(QStringLiteral("orientation"));
    // During the workflow callers pass the working setup as a preview; null stands for the setup
    // in force.
    const COrientate& shown = setup ? *setup : m_setup;
    const std::optional<Pnt> station = shown.GetOccupiedPnt();
    if (isLinked() && station) {
        model->InsertPointImage(marks, *station, Icon::SetupStation);
        if (const std::optional<Pnt> backsight = shown.GetBacksightPnt()) {
            model->InsertPointImage(marks, *backsight, Icon::SetupBacksight);
            model->InsertStyledLine(marks, *station, *backsight, kOrientationColour,
                                    ConstructionStyle::Dotted);
        } else {
            // Without a backsight point the direction is all there is to show, so the line runs
            // from the station along the azimuth. Its length depends on what the map contains,
            // with the 20 metres passed in project units.
            const double azimuth = GetUtility().ApplyAngleDirection(shown.backsightAzimuth);
            const double length = orientationLineLength(*station, azimuth, mapContents(),
                                                        GetUtility().fromMetres(kOrientationLineMetres));
            const Pnt end = dcalc_trav(*station, azimuth, length);
            // The end takes the station's height, which keeps the line level, since an azimuth
            // says nothing about height.
            model->InsertStyledLine(marks, *station, Coord3{end.north, end.east, station->elev},
                                    kOrientationColour, ConstructionStyle::Dotted);
        }
    }
    // Runs even when no mark was drawn, so that marks just removed vanish from the screen.
    if (MapViewBase* map = MapViewBase::find())
        map->UpdateDisplay();
}
