/*
 * Presents one instrument driver to the rest of the program and hands most of the work to the
 * parts held in `m_parts`, which also hold the shared state: profiles, loaded model row, targets,
 * reported instrument state and last failure. What stays here is the logic that needs several
 * parts at once, such as choosing a profile or model, reducing a shot and checking tolerances. The
 * model is known in two places: `GetModelCode` reads it from the current profile, while `model()`
 * is the row loaded by the connection. Code that changes the profile or its model must therefore
 * load the row too, as the Select methods do. Profile edits stay in memory until `CommitProfiles`.
 */
#include "instrument/ts/T2.h"

#include "instrument/ts/COrientate.h"
#include "instrument/ts/TsErrorTexts.h"
#include "instrument/ts/TsMenus.h"
#include "instrument/ts/TsParts.h"
#include "instrument/ts/TsSearch.h"
#include "instrument/ts/texts.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseApp.h"
#include "services/ProgramSettings.h"
#include "services/TraverseCtrlBase.h"
#include "ui/dialogs/CProgressWnd.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/settings/CSettingsXML.h"
#include "ui/texts.h"
#include "ui/units/CSurveyUtility.h"

#include <QMetaMethod>

namespace {

/// Where a setup stands and how it is turned: what a point reduced with it depends on.
std::optional<std::pair<Coord3, double>> stationOf(const COrientate& setup)
{
    // A setup without an occupied point gives no value. Two results are equal when both
    // coordinates and correction match, or when both are empty; `GetLastReducedPoint` relies on
    // that comparison.
    const std::optional<Pnt> station = setup.GetOccupiedPnt();
    if (!station)
        return std::nullopt;
    return std::pair(station->coords(), setup.GetOrientationCorrection());
}

constexpr int kProgressSteps = 4;
// Converts a tolerance for display: 18 arc seconds become 18 / 3600 = 0.005 degrees.
constexpr double kSecondsPerDegree = 3600.0;

// Read afresh on each call, so a change of instrument type in the settings takes effect at once.
InstrumentType instrumentType()
{
    return ProgramSettings::instance().instrumentType;
}

} // namespace

// The parts receive a reference to this driver while its constructor is still running; the base
// classes are complete by then, `m_parts` is not yet set.
T2::T2() : m_parts(std::make_unique<TsParts>(*this))
{
    // `isSignalConnected` is protected in QObject, so the channel cannot ask for itself and is
    // given this function. It is evaluated at each call, so a listener connected later counts as
    // well.
    m_parts->channel.hasHandheldListener = [this] {
        return isSignalConnected(QMetaMethod::fromSignal(&T2::handheldDistanceRead));
    };
    m_parts->sections.attach();
}

// Defined here because the unique_ptr needs the complete `TsParts` to destroy it. The progress
// windows have no parent, so they are deleted by hand; a window that was not created or is already
// gone is a null pointer, which delete ignores.
T2::~T2()
{
    for (const auto& window : m_parts->progressWindows)
        delete window;
}

// Profiles

InstrumentProfiles& T2::profiles()
{
    return m_parts->profiles;
}

// Const here covers the driver object, not the parts behind its pointer, so callers may edit the
// working copy through this reference.
CProfileT2& T2::GetTsProfile() const
{
    return m_parts->profiles.ts;
}

CProfileDisto& T2::GetDistoProfile() const
{
    return m_parts->profiles.disto;
}

CProfileBase& T2::GetCurrentProfile() const
{
    // The instrument type alone is not enough: without a valid distance meter profile the total
    // station's is used, and `GetModelCode` and `GetPortSetting` follow that choice.
    if (instrumentType() == InstrumentType::Disto && GetDistoProfile().IsValid())
        return GetDistoProfile();
    return GetTsProfile();
}

COMSetting T2::GetPortSetting(LinkIndex link) const
{
    return GetCurrentProfile().GetPortSetting(link);
}

void T2::SetPortSetting(LinkIndex link, const COMSetting& setting)
{
    if (instrumentType() != InstrumentType::Disto)
        profiles().keepForcedLink();
    // Writes into the working copy through the returned reference; the settings file gets it with
    // `CommitProfiles`.
    GetCurrentProfile().GetPortSetting(link) = setting;
}

void T2::SelectTsProfile(int index)
{
    // A refused index ends here, before targets or model are touched.
    if (!profiles().selectTs(index))
        return;
    m_parts->targets.takeFromProfile();
    // A row already loaded for this model stays, and with it whatever the connected instrument has
    // confirmed.
    if (GetTsProfile().Model != model().code())
        m_parts->connection.LoadModelRow(GetTsProfile().Model);
}

void T2::SelectDistoProfile(int index)
{
    // Unlike a total station profile, this one brings no targets with it.
    if (profiles().selectDisto(index) && GetDistoProfile().Model != model().code())
        m_parts->connection.LoadModelRow(GetDistoProfile().Model);
}

bool T2::AddTsProfile(const QString& name)
{
    const auto index = profiles().addTs(name);
    if (index)
        SelectTsProfile(*index);
    return index.has_value();
}

void T2::AddDistoProfile(const QString& name)
{
    SelectDistoProfile(profiles().addDisto(name));
}

void T2::DeleteTsProfile(int index)
{
    // `removeTs` yields the index to select next; without one the selection stays as it is.
    if (const auto first = profiles().removeTs(index))
        SelectTsProfile(*first);
}

void T2::DeleteDistoProfile(int index)
{
    if (profiles().removeDisto(index))
        SelectDistoProfile(0);
}

void T2::SyncCurrentProfile()
{
    profiles().commit();
}

bool T2::CommitProfiles()
{
    // Must come before the save, which would otherwise write the lists without the latest edits.
    SyncCurrentProfile();
    return CSettingsXML::instance().Save();
}

// The model

bool T2::SelectModel(ModelCode code, bool resetProfile)
{
    // An unknown code is recognised by its empty name, before anything has been changed.
    if (TsModelTable::modelName(code).isEmpty())
        return false;
    m_parts->connection.LoadModelRow(code);
    // A distance meter ends here, so `resetProfile` has no effect on it.
    if (IsDistoClassCode(code)) {
        GetDistoProfile().Model = code;
        return true;
    }
    CProfileT2& profile = GetTsProfile();
    // The demo is chosen by the instrument type; it never becomes the model of a real profile.
    if (IsDemoModelCode(code) && !IsDemoModelCode(profile.Model)) {
        // Switches to the demo's own profile and leaves the model of the real one untouched. A
        // demo profile that is already selected skips this branch and takes the new code below.
        SelectTsProfile(profiles().selectedDemo());
        return true;
    }
    profiles().keepForcedLink();
    // Set before the reset, because `ApplyModelPortDefaults` is passed no code and has to find the
    // model in the profile.
    profile.Model = code;
    if (resetProfile) {
        profile.ApplyModelPortDefaults();
        profile.guideLightLevel = CProfileT2::kBrightestGuideLight;
        profile.search.Mode = TsModelTable::defaultSearchMode(code);
        m_parts->modes.resetEdmIndex();
    }
    return true;
}

void T2::forceModelAndPort(ModelCode code, const COMSetting& link)
{
    profiles().forceLink(code, link);
    m_parts->connection.LoadModelRow(code);
}

const ModelRow& T2::model() const
{
    return m_parts->row;
}

TargetFamily T2::GetTargetFamily() const
{
    // Outside the total station type the family is reported as Generic, with one exception: a Gsi
    // model keeps its family under any instrument type.
    const TargetFamily family = TsModelTable::targetFamily(GetModelCode());
    return instrumentType() == InstrumentType::TotalStation || family == TargetFamily::Gsi
               ? family
               : TargetFamily::Generic;
}

bool T2::HasGuideLight() const
{
    return model().hasAny(
        {Slot::GuideLightOff, Slot::GuideLightLow, Slot::GuideLightMedium, Slot::GuideLightHigh});
}

bool T2::HasSearchCapabilities(SearchMode mode) const
{
    // The row keeps its search modes as a bit mask; `searchModes` turns the one mode into the bits
    // to test.
    return (model().values().searchModes & searchModes({mode})) != 0;
}

bool T2::HasReflectorlessMode() const
{
    for (int index = 0; index < ModelRow::kEdmModeCount; ++index) {
        // The flag alone does not count: a mode without a command is not offered by the model.
        if (model().edmMode(index).reflectorless && model().edmMode(index).command.isPresent())
            return true;
    }
    return false;
}

bool T2::IsHandheldLaser(bool ignoreEncoder) const
{
    // The 3D Disto is judged by the profile's model, the other two cases by the loaded row.
    // `ignoreEncoder` drops the TruAngle case only.
    return Is3DDistoSelected() || model().entry().handheldLaser ||
           (!ignoreEncoder && model().code() == TsModel::TruAngle);
}

bool T2::SupportsAutoLocation(bool only3D) const
{
    const ModelCode code = GetModelCode();
    // Tps1100 is excluded although it may count as a GeoCom robot. With `only3D` the robots drop
    // out and just Disto3D remains, which is how `IsAutoLocationOn` asks.
    const bool robot = (isGeoComRobot(code) && code != TsModel::Tps1100) ||
                       isModelOneOf(code, TsModel::PellamPR1, TsModel::PellamPR2);
    const bool inUse =
        instrumentType() == InstrumentType::TotalStation || instrumentType() == InstrumentType::Disto;
    return inUse && (code == TsModel::Disto3D || (robot && !only3D));
}

bool T2::IsPowerSearch() const
{
    const SearchMode mode = GetTsProfile().search.Mode;
    return mode == SearchMode::PowerRight || mode == SearchMode::PowerLeft;
}

// The link

bool T2::Connect(CProgressWnd* progress)
{
    return m_parts->connection.Connect(progress);
}

void T2::Disconnect()
{
    m_parts->connection.Disconnect();
}

bool T2::CheckLink() const
{
    return m_parts->connection.isAlive();
}

bool T2::WakeInstrument(CProgressWnd* progress)
{
    return m_parts->connection.WakeInstrument(progress);
}

CGPSSerial& T2::GetPort() const
{
    return m_parts->channel.port(LinkIndex::Primary);
}

const InstrumentState& T2::state() const
{
    return m_parts->state;
}

// Measuring

std::optional<Shot> T2::Measure(MeasureKind kind, CProgressWnd* progress, bool fineAdjust)
{
    return m_parts->measurer.Measure(kind, progress, fineAdjust);
}

std::optional<Pnt> T2::ReduceShot(const Shot& shot, bool keep, const COrientate* setup)
{
    auto* traverse = TraverseCtrlBase::find();
    std::optional<Pnt> point;
    // A setup passed in takes precedence over the traverse's and is used exactly as given.
    if (setup) {
        point = setup->reduce(shot);
    } else if (traverse) {
        // The setup in force is used while it is still being made, with the height last entered.
        COrientate current = traverse->GetSetup();
        // `current` is a copy, so neither these flags nor the height below reach the traverse's
        // own setup.
        current.occupiedSet = current.backsightSet = current.orientationSet = true;
        // The height is kept in metres but the setup works in the project's unit: 1.6 m becomes
        // about 5.249 in a project in international feet.
        current.instrumentHeight = GetUtility().fromMetres(GetTargetHeight(TargetSource::InstrumentHeight));
        point = current.reduce(shot);
    }
    if (point) {
        m_parts->lastReducedPoint = point;
        // Without a `setup` argument a point can only have come from the traverse branch, so
        // `traverse` is not null here.
        m_parts->lastReducedFrom = stationOf(setup ? *setup : traverse->GetSetup());
    }
    // A shot that could not be reduced is not kept, even when `keep` is set.
    if (point && keep && traverse)
        traverse->GetTscStat().lastShot = shot;
    return point;
}

std::optional<Pnt> T2::GetLastReducedPoint() const
{
    const auto& point = m_parts->lastReducedPoint;
    // A point reduced from an earlier setup is where the prism stood then, not where it stands now.
    TraverseCtrlBase* traverse = TraverseCtrlBase::find();
    // Any change of the occupied coordinates or of the orientation correction makes the point
    // stale. A point reduced with another setup passed to `ReduceShot` is held back in the same
    // way.
    if (!traverse || m_parts->lastReducedFrom != stationOf(traverse->GetSetup()))
        return std::nullopt;
    return point && !point->Is2d() ? point : std::nullopt;
}

bool T2::IsStationSetUp() const
{
    auto* traverse = TraverseCtrlBase::find();
    return traverse && traverse->GetSetup().IsOriented(!Is3DDistoSelected());
}

std::optional<Pnt> T2::occupiedPoint() const
{
    auto* traverse = TraverseCtrlBase::find();
    return traverse ? traverse->GetSetup().GetOccupiedPnt() : std::nullopt;
}

int T2::GetMeasureTimeout() const
{
    return m_parts->measurer.modelTimeout();
}

bool T2::CheckShotTolerances(const Caption& title, double horizontal, double vertical, double distance) const
{
    const CProfileT2& profile = GetTsProfile();
    QString exceeded;
    // The tolerances are kept in arc seconds and shown in the project's angle unit.
    const auto angle = [](double seconds) { return GetUtility().FormatAngle(seconds / kSecondsPerDegree); };
    // The sign is ignored and a difference equal to the tolerance still passes.
    if (std::abs(horizontal) > profile.horzAngleTolerance)
        exceeded += CLoadStr(Text::TsHorizontalExceeded).arg(angle(profile.horzAngleTolerance)) + u'\n';
    if (std::abs(vertical) > profile.vertAngleTolerance)
        exceeded += CLoadStr(Text::TsVerticalExceeded).arg(angle(profile.vertAngleTolerance)) + u'\n';
    // The difference is in the project's unit and the tolerance in metres, hence the conversion:
    // 0.005 m is compared as about 0.0164 in international feet.
    if (std::abs(distance) > GetUtility().fromMetres(profile.distanceTolerance))
        exceeded +=
            CLoadStr(Text::TsDistanceExceeded).arg(GetUtility().formatMetres(profile.distanceTolerance)) +
            u'\n';
    // With nothing exceeded the user is not asked and the answer is true. Otherwise up to three
    // lines are put in a single question.
    return exceeded.isEmpty() || Prompt::yesNo(title, exceeded + CLoadStr(Text::TsAcceptAnywayQuestion));
}

bool T2::SetBasicMeasureMode(bool on)
{
    // The former setting is handed back so that a caller can restore it afterwards.
    return std::exchange(m_parts->state.basicMeasure, on);
}

bool T2::followsPrism() const
{
    return m_parts->statusCycle.followsPrism;
}

void T2::setFollowsPrism(bool follow)
{
    m_parts->statusCycle.followsPrism = follow;
}

// Failures

TsOutcome T2::GetLastStatus() const
{
    return m_parts->lastFailure;
}

void T2::SetLastStatus(TsOutcome outcome)
{
    m_parts->lastFailure = outcome;
}

std::optional<OperationError> T2::GetOperationErrorText() const
{
    return describeFailure(model().entry(), GetLastStatus());
}

bool T2::ShowOperationError(const QString& title) const
{
    const auto error = GetOperationErrorText();
    // No text means nothing to show, so neither the message nor its sound comes up.
    if (!error)
        return false;
    const TextId usual = GetModelCode() == TsModel::Disto3D ? Text::Ts3DDistoTitle : Text::TsMessageTitle;
    const AppSound sound = error->linkLostSound ? AppSound::LinkLost : AppSound::Prompt;
    CPrompt(title.isEmpty() ? CLoadStr(usual) : title, sound).ShowMessage(error->text);
    return true;
}

// Targets, heights and EDM modes

CTargetCollection& T2::targets() const
{
    return m_parts->targets.list;
}

CTarget& T2::GetCurrentTarget(TargetSide side)
{
    return m_parts->targets.current(side);
}

void T2::replaceTargets(const CTargetCollection& edited)
{
    m_parts->targets.replace(edited);
    // The mode sent earlier belonged to the old list; forgetting it keeps it from standing for the
    // edited targets.
    m_parts->modes.forgetSentMode();
}

void T2::SyncCurrentTargets()
{
    m_parts->targets.SyncCurrentTargets();
}

bool T2::ApplyTargetsToInstrument()
{
    // Distance meters are turned away here as well as a missing link.
    if (!CheckLink() || !IsTotalStation(instrumentType()))
        return false;
    CProgressWnd* progress = ShowProgress(Text::TsSettingTargetAndEdm, {});
    if (auto* screens = TsScreens::find())
        screens->ApplyTargetForMode(true, progress);
    // These would lose their lock.
    if (!isModelOneOf(GetModelCode(), TsModel::PellamPR1, TsModel::PellamPR2, TsModel::VarnetVR1))
        SetEdmMode(progress);
    HideProgress();
    // True means that the sending was attempted, not that the instrument accepted it; the result
    // of `SetEdmMode` is not passed on.
    return true;
}

bool T2::SelectTarget(TargetSide side, bool send, CProgressWnd* progress)
{
    // The side changes first and stays changed even if sending the target fails, so
    // `GetPrismOffset` follows it either way.
    m_parts->targets.side = side;
    return !send || m_parts->report(m_parts->targets.push(progress));
}

TargetSide T2::targetSide() const
{
    return m_parts->targets.side;
}

TargetSource T2::targetSource() const
{
    return m_parts->targets.source;
}

void T2::SetTargetSource(TargetSource source)
{
    // Going from InstrumentHeight to Temporary remembers InstrumentHeight; setting Temporary again
    // leaves that memory alone, so a restore does not end at the temporary height.
    if (const TargetSource former = std::exchange(m_parts->targets.source, source);
        former != TargetSource::Temporary)
        m_parts->targets.previousSource = former;
}

void T2::RestoreTargetSource()
{
    // The remembered source is kept, so a second restore gives the same result.
    m_parts->targets.source = m_parts->targets.previousSource;
}

double T2::GetTargetHeight(TargetSource source) const
{
    return m_parts->targets.height(source);
}

void T2::SetTargetHeight(double metres, TargetSource source)
{
    m_parts->targets.setHeight(metres, source);
}

double T2::GetPrismOffset() const
{
    return m_parts->targets.prismOffset();
}

// Changes the profile's working copy; nothing is sent to the instrument.
void T2::SetPrismOffset(double metres, TargetSide side)
{
    (side == TargetSide::Foresight ? GetTsProfile().foresightPrismOffset
                                   : GetTsProfile().backsightPrismOffset) = metres;
}

int T2::GetEdmModeIndex() const
{
    return m_parts->modes.edmIndex();
}

QString T2::GetEdmModeShortName(int index) const
{
    return model().edmMode(index).command.isPresent() ? model().edmMode(index).shortName : QString();
}

bool T2::SetTargetType(int index, bool send, CProgressWnd* progress)
{
    return m_parts->modes.SetTargetType(index, send, progress);
}

bool T2::SetEdmMode(CProgressWnd* progress)
{
    return m_parts->report(m_parts->modes.SetEdmMode(progress));
}

bool T2::RemapTargetEdmMode()
{
    return m_parts->modes.RemapTargetEdmMode();
}

// Switches

void T2::SetTracking(bool on, CProgressWnd* progress)
{
    m_parts->modes.SetTracking(on, progress);
}

void T2::SetAtr(bool on, CProgressWnd* progress)
{
    m_parts->modes.SetAtr(on, progress);
}

bool T2::SetMeasureProgram(bool continuous, CProgressWnd* progress)
{
    return m_parts->modes.SetMeasureProgram(continuous, progress);
}

void T2::SetLaserPointer(bool on, CProgressWnd* progress)
{
    m_parts->accessories.SetLaserPointer(on, progress);
}

void T2::SetGuideLight(bool on, CProgressWnd* progress)
{
    m_parts->accessories.SetGuideLight(on, progress);
}

bool T2::SetGuideLightLevel(int level)
{
    // The level is checked before it is stored, so the profile keeps its former one when the model
    // lacks it. Nothing is sent here.
    const bool offered = m_parts->accessories.hasGuideLightLevel(level);
    if (offered)
        GetTsProfile().guideLightLevel = level;
    return offered;
}

// The instrument itself

bool T2::SetHorizontalAngle(double angle, CProgressWnd* progress)
{
    return m_parts->accessories.SetHorizontalAngle(angle, progress);
}

std::optional<InstrumentInfo> T2::ReadInstrumentInfo()
{
    return m_parts->accessories.ReadInstrumentInfo();
}

InstrumentSettings T2::GetInstrumentSettings()
{
    return m_parts->accessories.GetInstrumentSettings();
}

void T2::SetInstrumentSettings(const InstrumentSettings& settings)
{
    m_parts->accessories.SetInstrumentSettings(settings);
}

InstrumentBattery T2::ReadBatteryLevel()
{
    return m_parts->accessories.ReadBatteryLevel();
}

bool T2::IsAngleReadReady()
{
    return m_parts->accessories.IsAngleReadReady();
}

bool T2::setLevelMode(bool on)
{
    if (on)
        return m_parts->accessories.enterLevelMode();
    // Leaving cannot fail for the caller; only entering the mode can return false.
    m_parts->accessories.leaveLevelMode();
    return true;
}

void T2::ReadTiltOnce(CProgressWnd* progress)
{
    m_parts->accessories.ReadTiltOnce(progress);
}

// Motors

bool T2::TurnToAngles(double hz, double zenith, bool precise, CProgressWnd* progress)
{
    return m_parts->motion.TurnToAngles(hz, zenith, precise, progress);
}

bool T2::TurnRelative(double hz, double zenith, bool precise, CProgressWnd* progress)
{
    return m_parts->motion.TurnRelative({hz, zenith}, precise, progress);
}

bool T2::turnToPoint(Coord3 point, bool keepVertical)
{
    return m_parts->motion.turnToPoint(point, keepVertical);
}

void T2::MoveJoystick(JoystickDirection direction, int speed)
{
    m_parts->motion.MoveJoystick(direction, speed);
}

CRotator& T2::rotator() const
{
    return m_parts->rotator;
}

bool T2::Search(SearchStart start, CProgressWnd* progress, bool reverse)
{
    // Each search gets a fresh object that lives for this one run.
    return TsSearch(*m_parts, progress, reverse).run(start);
}

// Screens

CProgressWnd* T2::ShowProgress(const Caption& title, const Caption& text, bool secondWindow)
{
    // Index 0 is the usual window, 1 the second. A window is created on first use and then reused;
    // the QPointer turns null if it is deleted elsewhere, and the next call makes a new one.
    QPointer<CProgressWnd>& window = m_parts->progressWindows[secondWindow ? 1 : 0];
    if (!window)
        window = new CProgressWnd;
    window->SetTitle(title);
    window->SetText(text);
    window->SetRange(0, kProgressSteps);
    window->SetPos(0);
    // A reused window still carries the last operation's state. Without this, an earlier Cancel
    // would count against the new operation.
    window->resetCancelled();
    window->Show();
    // The driver keeps ownership; callers hide the window through `HideProgress` and must not
    // delete it.
    return window;
}

CProgressWnd* T2::ShowProgress()
{
    return ShowProgress(Text::PleaseWait, Text::TsCommunicating);
}

void T2::HideProgress()
{
    // Hides both windows, whichever was shown, and keeps them for the next operation.
    for (const auto& window : m_parts->progressWindows) {
        if (window)
            window->Hide();
    }
}

void T2::ShowSettingsMenu()
{
    TsMenus(*m_parts).ShowSettingsMenu();
}

void T2::ShowConfiguration()
{
    TsMenus(*m_parts).ShowConfiguration();
}

void T2::ChooseEdmMode(bool prism, bool reflectorless)
{
    TsMenus(*m_parts).ChooseEdmMode(prism, reflectorless);
}
