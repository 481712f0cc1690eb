#include "gnssui/measure/CGPSMeasureDlg.h"

#include "coord/CGPSPosition.h"
#include "coord/localisation/CTransform.h"
#include "gnss/G2.h"
#include "gnss/profiles/G2LevelCtrl.h"
#include "gnssui/profiles/GnssPages.h"
#include "gnssui/texts.h"
#include "measure/averaging/CCoordAv_CollectionManager.h"
#include "measure/averaging/texts.h"
#include "measure/checks/CDlgCheckShot.h"
#include "measure/checks/CheckModes.h"
#include "measure/offsets/COffsets.h"
#include "measure/setup/TraverseCtrl.h"
#include "model/dialogs/store/CDlgEditPnts.h"
#include "model/points/CgPointsTY.h"
#include "platform/base/CPntNames.h"
#include "platform/base/Clock.h"
#include "platform/base/NumberText.h"
#include "services/CTYBaseApp.h"
#include "services/FeatureCodesBase.h"
#include "services/FiguresBase.h"
#include "services/JournalBase.h"
#include "services/KRVUpdateLock.h"
#include "services/ObservationStripBase.h"
#include "services/PointAveragingBase.h"
#include "services/PointStoreBase.h"
#include "services/ProgramSettings.h"
#include "services/StkManagerBase.h"
#include "services/TraverseCtrlBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/Form.h"
#include "ui/icons.h"
#include "ui/texts.h"
#include "ui/units/CSurveyUtility.h"

namespace {

constexpr auto kStreamCheck = 1s;

QString distance(double metres)
{
    return CSurveyUtility::find() ? CSurveyUtility::instance().formatMetres(metres) : formatFixed(metres, 3);
}

/// hhmmss.ssss as one number, as the journal keeps the time of day.
double timeOfDay(const QDateTime& time)
{
    const QTime t = time.toUTC().time();
    return t.hour() * 10000.0 + t.minute() * 100.0 + t.second() + t.msec() / 1000.0;
}

/// The journal's solution mode of a class.
/// The code a measured point gets: the active code group's, else the topography strip's.
QString currentCode()
{
    if (const FeatureCodesBase* groups = FeatureCodesBase::find())
        if (std::optional<QString> code = groups->GetCurrentCode())
            return *code;
    const CTYBaseApp* app = CTYBaseApp::find();
    return app ? app->GetTopoCode() : QString();
}

void advanceGroupCode()
{
    if (FeatureCodesBase* groups = FeatureCodesBase::find())
        groups->AdvanceCode();
    if (CTYBaseApp* app = CTYBaseApp::find())
        app->refreshTopoStrip();
}

/// The solution-mode code of the journal's epoch and baseline records: one code for each class that every
/// receiver has, the model's own code (3, 4 or 6) for each class that the model names, 0 for any other.
int journalSolutionMode(int solution, const G2ModelRow& model)
{
    switch (solution) {
    case Solution::Autonomous:
    case Solution::OldCorrections: return 2;
    case Solution::RtkFloat: return 3;
    case Solution::RtkFixed: return 4;
    case Solution::Dgps: return 6;
    case Solution::Sbas: return 7;
    default: break;
    }
    constexpr std::array<std::array<int, 3>, 3> kOwnClasses{
        {{256, 512, 1024}, {4096, 8192, 16384}, {65536, 131072, 262144}}};
    for (std::size_t group = 0; group < kOwnClasses.size(); ++group)
        for (std::size_t index = 0; index < kOwnClasses[group].size(); ++index)
            if (kOwnClasses[group][index] == solution)
                return static_cast<int>(model.solutionNames[group].classes[index]);
    return 0;
}

} // namespace

CGPSMeasureDlg::CGPSMeasureDlg(G2& manager, GnssCommand mode)
    : CZVDialog(Text::GnssMeasureTitle, "gps_measurement.htm"), m_manager(manager), m_mode(mode)
{
    form().setTwoColumns();
    m_solution = form().addReadout(Text::GnssSolution);
    m_pdop = form().addReadout(Text::GnssPdop);
    m_satellites = form().addReadout(Text::GnssSatellites);
    m_realTimeStatus = form().addReadout(Text::GnssRealTimeStatus);
    m_horizontal = form().addReadout(Text::GnssPrecisionHorizontal);
    m_vertical = form().addReadout(Text::GnssPrecisionVertical);
    m_postStatus = form().addReadout(Text::GnssPostProcessStatus);
    m_postTime = form().addReadout(Text::GnssOccupationTime);
    for (CStaticEx* value : {m_solution, m_pdop, m_satellites, m_realTimeStatus, m_horizontal, m_vertical,
                             m_postStatus, m_postTime})
        value->SetBold(true);
    m_warning = form().addNote(Text::GnssOutsideTolerance);
    m_warning->SetTextColor(kFail);
    m_warning->hide();
    m_start = form().addButtons()->add(Text::GnssStartOccupation, Icon::Ok, [this] {
        m_manualStart = true;
        m_start->setEnabled(false);
    });
    m_tilt = addContent<G2LevelCtrl>();
    m_tilt->hide();
    m_streamWatch.setInterval(kStreamCheck);
    connect(&m_streamWatch, &QTimer::timeout, this, &CGPSMeasureDlg::checkStream);
    connect(&manager, &G2::epochArrived, this, &CGPSMeasureDlg::onEpoch);
}

DialogResult CGPSMeasureDlg::ShowModal()
{
    m_profile = m_manager.config().current;
    const KRVUpdateLock noRedraws;
    return DoModal();
}

bool CGPSMeasureDlg::storeUnattended(const G2DataStatistics& occupation, const QDateTime& time)
{
    if (!PointStoreBase::find()) {
        showMessage(Text::GnssStoreNeedsProject);
        return false;
    }
    m_profile = m_manager.config().current;
    m_statistics = occupation;
    m_startTime = m_endTime = time;
    m_latest.position.time = time;
    return store() == StoreOutcome::Counted;
}

const structToleranceG2& CGPSMeasureDlg::tolerance() const
{
    return m_occupation.tolerance();
}

bool CGPSMeasureDlg::isPointMode() const
{
    switch (m_mode) {
    case GnssCommand::Point:
    case GnssCommand::Stake:
    case GnssCommand::Topo:
    case GnssCommand::Continuous:
    case GnssCommand::Shake:
    case GnssCommand::AutoStorePoint: return true;
    default: return false;
    }
}

void CGPSMeasureDlg::OnInitDialog()
{
    SetOkButton(isPointMode() ? Caption(Text::GnssStorePoint) : Caption(Text::Accept));
    const auto activeMode = [this] {
        return m_profile.Tolerances.Modes[size_t(std::clamp(m_profile.Tolerances.Selected_Tolerance, 0, 2))];
    };
    structToleranceG2 mode = activeMode();
    if (m_mode == GnssCommand::Stake && !mode.RealTime) {
        // Staking needs the real-time checks: the user fixes the profile, and staking goes on with it.
        showMessage(Text::GnssStakeNeedsRealTime);
        GnssProfilePages::EditProfile();
        m_profile = m_manager.config().current;
        mode = activeMode();
    }
    if (!m_manager.config().model().postProcessing)
        mode.PostProcess = false;
    m_occupation.StartOccupation(mode, m_profile.Reference.ID, m_profile.Mode == ProfileKind::Reference);
    m_statistics.Reset();

    okButton().setEnabled(mode.Override);
    for (CStaticEx* value : {m_realTimeStatus, m_horizontal, m_vertical})
        value->setEnabled(mode.RealTime);
    for (CStaticEx* value : {m_postStatus, m_postTime})
        value->setEnabled(mode.PostProcess);
    m_start->setVisible(mode.PostProcess && PPUsage(mode.PPUsage) == PPUsage::ManualStart);
    m_realTimeStatus->setText(CLoadStr(Text::GnssWaiting));
    G2Base* receiver = m_manager.driver();
    m_tiltShown = m_tilt->Configure(m_profile, receiver && receiver->HasTiltSensor(),
                                    receiver && receiver->HasElectronicBubble());

    if (G2Base* driver = m_manager.driver())
        driver->SetDynamics(false, true);
    if (const auto current = m_manager.currentEpoch())
        m_startTime = current->position.time;
    if (m_mode == GnssCommand::Shake) {
        m_realTimeStatus->setText(CLoadStr(Text::GnssShake));
        if (G2Base* driver = m_manager.driver())
            driver->SpecialModeOn();
    }
    m_complete = m_completeHandled = m_overrideUsed = m_manualStart = false;
    m_loggingStarted = m_occupationMarked = m_nameFixedAtMark = false;
    m_point = Pnt();
    m_listening = true;
    m_streamWatch.start();
}

void CGPSMeasureDlg::onEpoch(const G2Data& data, bool newPosition)
{
    if (m_listening && m_tiltShown)
        m_tilt->SetData(data);
    if (!m_listening || !newPosition)
        return;
    G2Data epoch = data;
    m_latest = data;
    m_haveEpoch = true;
    if (m_occupation.UpdateOccupation(epoch, m_statistics, m_manualStart, m_mode == GnssCommand::Shake))
        m_complete = true;
    const structToleranceG2& mode = tolerance();
    updateStoreButton();
    epoch.ApplyCorrectionAgeLimit(mode.Solution, mode.CorrectionAge);
    showQuality(epoch);
    if (mode.RealTime)
        showRealTime(epoch);
    if (mode.PostProcess && m_listening)
        showPostProcessing();
    // Declining to name the point at the occupation mark has ended the measurement.
    if (!m_listening)
        return;
    if (m_complete && !m_completeHandled)
        onCompleted();
}

void CGPSMeasureDlg::showQuality(const G2Data& epoch)
{
    const structToleranceG2& mode = tolerance();
    const G2DataPosition& p = epoch.position;
    const double pdop = epoch.satellites.pdop > 0 ? epoch.satellites.pdop : p.pdop;
    m_solution->setText(m_manager.GetSolutionText(p.solution, true));
    m_pdop->setText(formatFixed(pdop, 2));
    m_satellites->setText(QString::number(p.satellites));
    if (!mode.RealTime) {
        for (CStaticEx* value : {m_solution, m_pdop, m_satellites})
            value->SetTextColor(Qt::black);
        return;
    }
    const bool solutionOk = p.solution >= mode.Solution;
    const bool pdopOk = pdop <= mode.PDOP;
    const bool satellitesOk = p.satellites >= mode.SVComputed;
    m_solution->SetTextColor(solutionOk ? kPass : kFail);
    m_pdop->SetTextColor(pdopOk ? kPass : kFail);
    m_satellites->SetTextColor(satellitesOk ? kPass : kFail);
    m_warning->setVisible(!(solutionOk && pdopOk && satellitesOk));
}

void CGPSMeasureDlg::showRealTime(const G2Data& epoch)
{
    const structToleranceG2& mode = tolerance();
    double horizontal = m_statistics.position.stdDevHorizontal();
    double vertical = m_statistics.position.stdDevVertical;
    if (horizontal == 0 || vertical == 0) {
        horizontal = epoch.position.geodetic.stdDevHorizontal();
        vertical = epoch.position.geodetic.stdDevVertical;
    }
    // The limits hold north and east apart; the screen warns on their root sum of squares.
    if (horizontal > mode.StdDevHorz || vertical > mode.StdDevVert)
        m_warning->show();
    G2Base* driver = m_manager.driver();
    if (!m_loggingStarted && m_mode != GnssCommand::TiltObservation && driver && driver->IsRawLogging() &&
        !MarkOccupationStart())
        return;
    m_realTimeStatus->setText(m_statistics.realTimeStatus);
    m_horizontal->setText(distance(horizontal));
    m_vertical->setText(distance(vertical));
    if (m_statistics.realTimeDone) {
        m_realTimeStatus->SetTextColor(kPass);
        m_warning->hide();
    } else {
        m_realTimeStatus->SetTextColor(Qt::black);
    }
}

void CGPSMeasureDlg::showPostProcessing()
{
    G2Base* driver = m_manager.driver();
    if (m_statistics.postProcessRunning && !m_loggingStarted && driver && driver->IsRawLogging()) {
        if (!MarkOccupationStart())
            return;
        m_startTime = m_latest.position.time;
        m_loggingStarted = true;
    }
    m_postStatus->setText(m_statistics.postProcessStatus);
    const double seconds = double(m_statistics.postProcessElapsedMs) * 0.001;
    m_postTime->setText(seconds < 60.0 ? u"%1 sec"_s.arg(formatFixed(seconds, 0))
                                       : u"%1 min"_s.arg(formatFixed(seconds / 60.0, 0)));
    m_postStatus->SetTextColor(m_statistics.postProcessDone ? kPass : Qt::black);
}

void CGPSMeasureDlg::onCompleted()
{
    m_completeHandled = true;
    if (CTYBaseApp* app = CTYBaseApp::find())
        app->PlayAppSound(AppSound::Measured);
    updateStoreButton();
    okButton().SetIcon(Icon::Ok);
    if (tolerance().AutoStatistics)
        OnOK();
}

void CGPSMeasureDlg::checkStream()
{
    if (m_manager.currentEpoch())
        return;
    // A silent receiver: what is on the screen is old, and no old position may be stored.
    m_realTimeStatus->setText(CLoadStr(Text::GnssStreamStoppedStatus));
    m_realTimeStatus->SetTextColor(kFail);
    m_warning->show();
    updateStoreButton();
}

void CGPSMeasureDlg::updateStoreButton()
{
    // Override allows a store before the tolerance is met, but never of a position the receiver no longer
    // confirms.
    okButton().setEnabled(m_complete || (tolerance().Override && m_manager.currentEpoch().has_value()));
}

bool CGPSMeasureDlg::MarkOccupationStart()
{
    G2Base* driver = m_manager.driver();
    if (m_occupationMarked || !driver || !driver->IsRawLogging())
        return true;
    if (driver->MarksWithPointName()) {
        PointStoreBase* points = PointStoreBase::find();
        m_listening = false;
        const bool named =
            points && points->EditStorePoint(m_point, StoreFlag::NoCoordinates | StoreFlag::FixedCoordinates |
                                                          StoreFlag::NoExtras);
        m_listening = true;
        if (!named) {
            // Declining the name ends the measurement as Cancel does, without its question and mark.
            m_listening = false;
            m_streamWatch.stop();
            restoreReceiver();
            CZVDialog::OnCancel();
            return false;
        }
        driver->MarkOccupation(OccupationMark::Start, m_point.name.toUtf8(), m_point.desc.toUtf8());
        m_nameFixedAtMark = true;
    } else {
        driver->MarkOccupation(OccupationMark::Start, {}, {});
    }
    m_occupationMarked = true;
    return true;
}

void CGPSMeasureDlg::markOccupationEnd(OccupationMark mark)
{
    G2Base* driver = m_manager.driver();
    if (m_occupationMarked && driver)
        driver->MarkOccupation(mark, m_point.name.toUtf8(), m_point.desc.toUtf8());
}

void CGPSMeasureDlg::restoreReceiver()
{
    if (G2Base* driver = m_manager.driver()) {
        if (m_mode == GnssCommand::Shake)
            driver->SpecialModeOff();
        driver->SetDynamics(true, true);
    }
}

bool CGPSMeasureDlg::takeCurrentEpochIfNoneAccepted()
{
    if (m_statistics.observations > 0)
        return true;
    // Storing before any accepted epoch: only a current position of the receiver will do.
    const auto current = m_manager.currentEpoch();
    if (!current || !current->position.hasPosition() || !current->position.grid) {
        showMessage(Text::GnssNoCurrentPosition);
        return false;
    }
    G2DataStatistics& s = m_statistics;
    const G2DataPosition& p = current->position;
    // What the post-processing part timed stays: the journal reports it for the raw data logged meanwhile.
    const G2DataStatistics postProcessed = s;
    s.Reset();
    s.postProcessStatus = postProcessed.postProcessStatus;
    s.postProcessRunning = postProcessed.postProcessRunning;
    s.postProcessDone = postProcessed.postProcessDone;
    s.postProcessElapsedMs = postProcessed.postProcessElapsedMs;
    s.postProcessMinSatellites = postProcessed.postProcessMinSatellites;
    s.observations = 1;
    s.position = p.geodetic;
    s.grid = *p.grid;
    s.solution = p.solution;
    s.minSatellites = p.satellites;
    s.maxPdop = current->satellites.pdop;
    s.maxHdop = current->satellites.hdop;
    s.maxVdop = current->satellites.vdop;
    s.correction = current->correction;
    s.realTimeDone = true;
    return true;
}

void CGPSMeasureDlg::OnOK()
{
    m_listening = false;
    if (const auto current = m_manager.currentEpoch())
        m_endTime = current->position.time;
    if (!m_complete && !m_manager.currentEpoch() && m_statistics.observations == 0) {
        showMessage(Text::GnssNoCurrentPosition);
        m_listening = true;
        return;
    }
    if (!takeCurrentEpochIfNoneAccepted()) {
        m_listening = true;
        return;
    }
    if (tolerance().Override && !m_completeHandled) {
        m_overrideUsed = true;
        // Only ever set: a current position taken as the one epoch is a real-time result in any mode.
        if (tolerance().RealTime)
            m_statistics.realTimeDone = true;
        if (tolerance().PostProcess && m_loggingStarted)
            m_statistics.postProcessDone = true;
    }
    const StoreOutcome outcome = store();
    if (outcome == StoreOutcome::KeepMeasuring) {
        m_listening = true;
        return;
    }
    if (outcome == StoreOutcome::Counted)
        markOccupationEnd(OccupationMark::Stored);
    m_streamWatch.stop();
    restoreReceiver();
    CZVDialog::OnOK();
}

void CGPSMeasureDlg::OnCancel()
{
    m_listening = false;
    if (!askYesNo(Text::GnssCancelMeasurement)) {
        m_listening = true;
        return;
    }
    markOccupationEnd(OccupationMark::Cancelled);
    m_streamWatch.stop();
    restoreReceiver();
    CZVDialog::OnCancel();
}

namespace {

Result<Coord3> gridInProjectUnit(const GeoPos& position)
{
    const Result<Coord3> grid = CGPSPosition::instance().ConvertToGrid(position);
    return grid ? Result<Coord3>(inProjectUnit(*grid)) : grid;
}

} // namespace

CGPSMeasureDlg::StoreOutcome CGPSMeasureDlg::store()
{
    const G2DataPosGeod& at = m_statistics.position;
    // A position only, and an offset's occupation, store nothing here: the raw log gets no closing mark.
    if (m_mode == GnssCommand::PositionOnly) {
        m_manager.setMeasuredPosition(at);
        return StoreOutcome::NotCounted;
    }
    // A control point of the localisation stays on the coordinate system's grid: the localisation is fitted
    // to it, not applied to it.
    const GeoPos measured{at.latitude, at.longitude, at.height};
    const Result<Coord3> project = m_mode != GnssCommand::ControlPoint
                                       ? CTransform::instance().toProject(measured)
                                       : gridInProjectUnit(measured);
    if (!project) {
        showMessage(CLoadStr(Text::GnssNoGridPosition).arg(project.message()));
        return StoreOutcome::KeepMeasuring;
    }
    const Coord3 local = *project;
    m_statistics.stored = {local.north, local.east, local.elev};
    Pnt point = Pnt::at(local);
    applyCodeGroupOffset(point);
    if (m_mode == GnssCommand::ControlPoint)
        return storeControlPoint(point);
    if (m_mode == GnssCommand::CheckShot)
        return storeCheckShot(point);
    if (!isPointMode()) {
        m_manager.setMeasuredPosition(at);
        // The reference point is measured once: the strip goes back to the mode it was in before.
        if (m_mode == GnssCommand::ControlPosition)
            if (ObservationStripBase* strip = ObservationStripBase::find())
                strip->RestoreMeasureMode();
        return m_mode == GnssCommand::Offset ? StoreOutcome::NotCounted : StoreOutcome::Counted;
    }
    return storePoint(point);
}

CGPSMeasureDlg::StoreOutcome CGPSMeasureDlg::storePoint(Pnt& point)
{
    PointStoreBase* points = PointStoreBase::find();
    if (!points)
        return StoreOutcome::KeepMeasuring;
    const bool direct =
        m_mode == GnssCommand::Continuous ||
        (tolerance().AutoStore && (m_mode == GnssCommand::Topo || m_mode == GnssCommand::Shake ||
                                   m_mode == GnssCommand::AutoStorePoint));
    bool stored = false;
    if (direct) {
        TraverseCtrlBase* traverse = TraverseCtrlBase::find();
        // Nobody is asked: a name in use gives way to the next free one.
        if (traverse)
            point.name = points->NextFreePointName(traverse->GetNextPointId());
        point.desc = currentCode();
        const ProgramSettings& settings = ProgramSettings::instance();
        if (!CPntNames::IsInList(point.name, settings.pointIdRangeMin, settings.pointIdRangeMax)) {
            Prompt::message(Text::PointOutsideRangeTitle,
                            CLoadStr(Text::PointOutsideRange)
                                .arg(point.name, settings.pointIdRangeMin, settings.pointIdRangeMax));
            // Nothing in this dialog can change the next id or the range: the measurement ends unstored, so
            // that the user can.
            return StoreOutcome::NotCounted;
        }
        CTYBaseApp* app = CTYBaseApp::find();
        const FigureLineMode lineMode = app ? app->GetLineMode() : FigureLineMode::None;
        StoreOptions options{
            .role = SurveyRole::Measured, .dtm = DtmAttribute::ByFeature, .lineMode = lineMode};
        options.geodetic = measuredGeodetic();
        // A failed write has been shown by the store; the dialog stays, so the measurement is not lost.
        stored = points->StorePoint(point, options);
        if (stored) {
            if (traverse)
                traverse->SetNextPointId(point.name);
            TraverseCtrl::ExtendLinework(point, lineMode);
        }
    } else {
        m_listening = false;
        StoreFlags flags = StoreFlag::Measured;
        point.desc = currentCode();
        if (m_nameFixedAtMark) {
            // The name the receiver recorded at the mark stays the point's.
            point.name = m_point.name;
            point.desc = m_point.desc;
            flags |= StoreFlag::FixedNameAndCode | StoreFlag::KeepNameAndCode;
        }
        StkManagerBase* stakeout = m_mode == GnssCommand::Stake ? StkManagerBase::find() : nullptr;
        if (stakeout) {
            // Stakeout names the staked point and may show its results first.
            switch (stakeout->PrepareStakedPoint(point)) {
            case StkManagerBase::StakedPoint::Restake: return StoreOutcome::NotCounted;
            case StkManagerBase::StakedPoint::RecordOnly:
                // No project point, but the occupation is journalled as a staked one, its stake records
                // follow, and the design point counts as staked.
                stakeout->JournalStakeRecords(point);
                journal(point);
                stakeout->StakedPointStored(point);
                return StoreOutcome::Counted;
            case StkManagerBase::StakedPoint::Store: break;
            }
            // Stored where the rod stood while staking, as a total station's staked point is, so that it
            // is not taken for a point to stake.
            flags.setFlag(StoreFlag::Measured, false);
            flags |= StoreFlag::StoredWhileStaking | StoreFlag::KeepNameAndCode;
        }
        // A point measured again may be averaged into the stored one; not a staked point, which has a name
        // of its own.
        if (!stakeout)
            flags |= StoreFlag::OfferAveraging;
        // The store dialog offers the occupation's antenna height and reports it; not while staking, where
        // the stake results came first.
        CDlgEditPnts dialog;
        stored = dialog.EditStorePoint(point, flags, nullptr, stakeout ? nullptr : &m_statistics);
        if (stored && dialog.GetMode() == CDlgEditPnts::Mode::Average) {
            // Nothing is stored yet: the averaging journals the occupation once it is accepted.
            if (!averageIntoStoredPoint(point, dialog.GetAveragedIntoExisting()))
                return StoreOutcome::KeepMeasuring;
            m_storedName = m_point.name = point.name;
            m_point.desc = point.desc;
            spendOffsetAndGroup();
            return StoreOutcome::Counted;
        }
        if (stored)
            keepGeodetic(*points, point);
    }
    // A store dialog cancelled, or a write that failed, leaves the occupation open: it can be stored again,
    // or cancelled with its question and mark.
    if (!stored)
        return StoreOutcome::KeepMeasuring;
    m_storedName = point.name;
    m_point.name = point.name;
    m_point.desc = point.desc;
    StkManagerBase* stakeout = m_mode == GnssCommand::Stake ? StkManagerBase::find() : nullptr;
    if (stakeout)
        stakeout->JournalStakeRecords(point);
    journal(point);
    if (stakeout)
        stakeout->StakedPointStored(point);
    spendOffsetAndGroup();
    return StoreOutcome::Counted;
}

void CGPSMeasureDlg::spendOffsetAndGroup()
{
    // A code group's offset for the next point only has been used.
    if (m_offset)
        if (COffsets* offsets = COffsets::find())
            offsets->spendNextOnly();
    advanceGroupCode();
}

bool CGPSMeasureDlg::averageIntoStoredPoint(const Pnt& point, bool intoExisting)
{
    auto* averaging = dynamic_cast<CCoordAv_CollectionManager*>(PointAveragingBase::find());
    if (!averaging)
        return false;
    // The occupation's precision goes with it, so that GNSS observations can be weighted by it.
    const G2DataStatistics& s = m_statistics;
    const AveragedObservation observation{.position = point,
                                          .method = ObservationMethod::Gnss,
                                          .timeStamp = CgPointsTY::MakeTimeStamp(),
                                          .quality = {.solution = m_manager.GetSolutionText(s.solution),
                                                      .satellites = s.minSatellites,
                                                      .pdop = s.maxPdop,
                                                      .sigmaNorth = s.position.stdDevNorth,
                                                      .sigmaEast = s.position.stdDevEast,
                                                      .sigmaHeight = s.position.stdDevVertical},
                                          .geodetic = measuredGeodetic()};
    // Averaged, the occupation is journalled under the stored point's name, as measured.
    GnssPointRecord record = pointRecord(point);
    if (m_offset)
        record.offset = *m_offset;
    G2* manager = &m_manager;
    const auto average = [=](const QString& name) {
        return averaging->AverageRemeasuredPoint(name, observation, [=]() mutable {
            JournalBase* journal = JournalBase::find();
            if (!journal)
                return;
            manager->config().WriteToleranceSummary(*journal);
            record.point.name = name;
            journal->WriteGnssPoint(record);
        });
    };
    if (intoExisting)
        return average(point.name);
    // The user has yet to say which stored point this one is: the measurement is handed to the pick.
    return CCoordAv_CollectionManager::PickPointToAverage(point,
                                                          [average](const std::optional<QString>& name) {
                                                              if (name)
                                                                  (void)average(*name);
                                                          });
}

void CGPSMeasureDlg::applyCodeGroupOffset(Pnt& point)
{
    m_offset.reset();
    const FeatureCodesBase* groups = FeatureCodesBase::find();
    const COffsets* offsets = COffsets::find();
    if (!groups || !groups->GetCurrentCode() || !offsets || !offsets->HasOffsets(OffsetKind::Gnss))
        return;
    offsets->ApplyGnssOffset(point);
    GnssPointRecord::Offset offset{.keyedHorizontal = offsets->HzDist, .keyedVertical = offsets->VtDist};
    offsets->GetGnssOffsetPolar(offset.azimuth, offset.zenith, offset.slopeDistance);
    m_offset = offset;
}

CGPSMeasureDlg::StoreOutcome CGPSMeasureDlg::storeCheckShot(Pnt& point)
{
    m_manager.setMeasuredPosition(m_statistics.position);
    auto* traverse = dynamic_cast<TraverseCtrl*>(TraverseCtrlBase::find());
    const std::optional<Pnt> known = traverse ? traverse->GetPendingPoint() : std::nullopt;
    if (!known)
        return StoreOutcome::Counted;
    m_listening = false;
    CDlgCheckShot check(*known, nullptr, &point);
    StoreOutcome stored = StoreOutcome::Counted;
    if (check.DoModal() == DialogResult::Ok)
        stored = storePoint(point);
    // A store cancelled leaves the check open, against the same point; once it is done, the next check shot
    // begins with picking its point again.
    if (stored != StoreOutcome::KeepMeasuring)
        CheckModes::CancelPointPrompt(*traverse);
    return stored;
}

CGPSMeasureDlg::StoreOutcome CGPSMeasureDlg::storeControlPoint(Pnt& point)
{
    // Whatever the answer, the position goes to the localisation once the dialog has closed.
    m_manager.setMeasuredPosition(m_statistics.position);
    PointStoreBase* points = PointStoreBase::find();
    if (!points || !askYesNo(Text::GnssStoreControlPoint))
        return StoreOutcome::Counted;
    m_listening = false;
    if (points->EditStorePoint(point, StoreFlag::Measured)) {
        keepGeodetic(*points, point);
        m_storedName = point.name;
        m_point.name = point.name;
        m_point.desc = point.desc;
        journal(point);
    }
    return StoreOutcome::Counted;
}

PointGeodetic CGPSMeasureDlg::measuredGeodetic() const
{
    const G2DataPosGeod& at = m_statistics.position;
    return {at.latitude, at.longitude, at.height, at.stdDevNorth, at.stdDevEast, at.stdDevVertical};
}

void CGPSMeasureDlg::keepGeodetic(PointStoreBase& points, const Pnt& point) const
{
    // A point stored through the dialog is a measured one all the same: it keeps where it was measured. A
    // failed write has been shown; the point itself is stored, and is journalled.
    (void)points.SetGeodetic(point.name, measuredGeodetic());
}

void CGPSMeasureDlg::journal(const Pnt& point)
{
    JournalBase* journal = JournalBase::find();
    if (!journal)
        return;
    m_manager.config().WriteToleranceSummary(*journal);
    GnssPointRecord record = pointRecord(point);
    if (m_offset)
        record.offset = *m_offset;
    journal->WriteGnssPoint(record);
}

GnssPointRecord CGPSMeasureDlg::pointRecord(const Pnt& point) const
{
    const G2DataStatistics& s = m_statistics;
    const CSurveyUtility* units = CSurveyUtility::find();
    const auto project = [&](double metres) { return units ? units->fromMetres(metres) : metres; };
    GnssPointRecord record;
    record.point = point;
    record.staked = m_mode == GnssCommand::Stake;
    record.toleranceOverridden = m_overrideUsed;
    record.antenna.reducedHeight = project(m_manager.GetAntennaHeight(AntennaHeightKind::PhaseCentre));
    record.antenna.measuredHeight = project(m_manager.GetAntennaHeight(AntennaHeightKind::Entered));
    record.antenna.model = m_manager.config().journalAntenna();
    record.epoch = {.timeOfDay = timeOfDay(m_endTime.isValid() ? m_endTime : m_latest.position.time),
                    .latitude = s.position.latitude,
                    .longitude = s.position.longitude,
                    .height = s.position.height,
                    .sigmaNorth = s.position.stdDevNorth,
                    .sigmaEast = s.position.stdDevEast,
                    .sigmaVertical = s.position.stdDevVertical,
                    .hdop = s.maxHdop,
                    .vdop = s.maxVdop,
                    .solutionMode = journalSolutionMode(s.solution, m_manager.config().model())};
    record.satellitesMin = s.minSatellites;
    if (s.postProcessDone) {
        const G2Base* driver = m_manager.driver();
        record.postProcessing =
            GnssPointRecord::PostProcessing{.file = driver ? driver->rawLoggingFile() : QString(),
                                            .milliseconds = double(s.postProcessElapsedMs),
                                            .satellitesMin = s.postProcessMinSatellites};
    }
    // The raw log holds the occupation from its start mark to the store. With POZ tagging the occupation's
    // times are written for every point, so that it can be found in a log the receiver records by itself.
    const bool tagged = m_loggingStarted || s.postProcessDone || ProgramSettings::instance().gpsOnPozTagging;
    if (tagged && m_startTime.isValid() && m_endTime.isValid())
        record.occupation =
            GnssPointRecord::Occupation{.startWeek = G2Base::DateTimeToGpsWeek(m_startTime),
                                        .startSecond = double(G2Base::DateTimeToGpsSeconds(m_startTime)),
                                        .stopWeek = G2Base::DateTimeToGpsWeek(m_endTime),
                                        .stopSecond = double(G2Base::DateTimeToGpsSeconds(m_endTime))};
    record.baseline = s.baseline;
    // The statistics say which parts of the occupation count for the journal.
    if (s.realTimeDone) {
        GnssPointRecord::RealTime realTime{.observations = s.observations,
                                           .solution = m_manager.GetSolutionText(s.solution),
                                           .pdopMax = s.maxPdop};
        if (Solution::usesReferenceStation(s.solution))
            realTime.reference = GnssPointRecord::Reference{
                s.correction.stationId, s.correction.reference.latitude, s.correction.reference.longitude,
                s.correction.reference.height, s.correction.format};
        realTime.mountPoint = m_profile.NTRIP.CasterMountpoint;
        // How the pole's tilt was dealt with: by the receiver's own shake measurement, else by the sensor.
        realTime.tiltCompensatedByReceiver = s.tiltCompensatedByReceiver;
        if (s.tiltActive)
            realTime.tilt = GnssPointRecord::Tilt{.angle = s.tiltAngle, .compensated = s.tiltCompensated};
        record.realTime = realTime;
    }
    return record;
}
