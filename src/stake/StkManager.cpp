/*
 * Decides what is staked next and hands the work to the stake strip, which does the staking
 * itself. A request for a point passes the instrument and setup checks, then the given point is
 * tested or a next one is searched for, and the result goes to the points dialog or straight to
 * the strip. Lines, alignments, slopes, surfaces and elevations have their own start methods,
 * which also end at the strip. The last design point is where the next search begins, the robotic
 * mode decides whether a search or a dialog takes place, and a flag remembers which dialog a line
 * staking returns to. The dialogs are made on first use and then kept, so what they hold lasts
 * from one staking to the next.
 */
#include "stake/StkManager.h"

#include "gnss/G2.h"
#include "instrument/ts/COrientate.h"
#include "instrument/ts/T2.h"
#include "instrument/ts/TsScreens.h"
#include "measure/setup/TraverseCtrl.h"
#include "model/points/CSvPnts.h"
#include "model/project/ProjectModel.h"
#include "model/staking/StakingListTY.h"
#include "model/surfaces/ProjectSurfaces.h"
#include "roads/AlignmentTY.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/FiguresBase.h"
#include "services/GnssBase.h"
#include "stake/CAlignStakeDlg.h"
#include "stake/CAlignStakeRefDlg.h"
#include "stake/CStakeBar.h"
#include "stake/CStakeHgtDlg.h"
#include "stake/CStakeListDlg.h"
#include "stake/CStkLineDlg.h"
#include "stake/CStkPntDlg.h"
#include "stake/CTapeDlg.h"
#include "stake/texts.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/menus/CMenu1Dlg.h"
#include "ui/units/CSurveyUtility.h"
#include "view/background/BackgroundRoads.h"

using namespace Qt::StringLiterals;

namespace {

// The numbers here are what SetStakeReference stores in refModeTS. The two choices relative to the
// instrument exist only in this table, while the GNSS table has the one parallel to a line
// instead.
constexpr StakeReferenceChoice kTotalStationChoices[] = {
    {Text::StakeReferenceNorth, int(StakeReference::GridNorth)},
    {Text::StakeReferenceNorthAhead, int(StakeReference::GridNorthAhead)},
    {Text::StakeReferenceTowards, int(StakeReference::TowardsInstrument)},
    {Text::StakeReferenceAway, int(StakeReference::AwayFromInstrument)},
    {Text::StakeReferencePoint, int(StakeReference::TowardsPoint)},
    {Text::StakeReferenceAlignment, int(StakeReference::AlongAlignment)},
};

constexpr StakeReferenceChoice kGnssChoices[] = {
    {Text::StakeReferenceNorth, int(StakeReference::GridNorth)},
    {Text::StakeReferenceNorthAhead, int(StakeReference::GridNorthAhead)},
    {Text::StakeReferencePoint, int(StakeReference::TowardsPoint)},
    {Text::StakeReferenceLine, int(StakeReference::ParallelToLine)},
    {Text::StakeReferenceAlignment, int(StakeReference::AlongAlignment)},
};

// Read from the settings on each call and not cached, so that a change of instrument takes effect
// at the next question.
InstrumentType instrumentType()
{
    return ProgramSettings::instance().instrumentType;
}

// True only when there is a driver, the instrument in use is a total station and the driver
// reports automatic location. A true result therefore also proves that T2::find() gives a driver,
// which StakeTappedLine relies on.
bool autoLocationOn()
{
    const T2* driver = T2::find();
    return driver && IsTotalStation(instrumentType()) && driver->IsAutoLocationOn();
}

/// Points that are never design points: control and staked ones.
bool skippedRole(SurveyRole role)
{
    return role == SurveyRole::Staked || role == SurveyRole::StoredWhileStaking;
}

// Without a traverse controller no point counts as occupied.
bool isOccupied(const QString& name)
{
    const TraverseCtrlBase* traverse = TraverseCtrlBase::find();
    return traverse && traverse->IsOccupiedPoint(name);
}

// Empty unless a total station is in use: the setup's point is no starting place for a search made
// with a GNSS receiver.
std::optional<Pnt> occupiedPoint()
{
    TraverseCtrlBase* traverse = TraverseCtrlBase::find();
    if (!traverse || !IsTotalStation(instrumentType()))
        return std::nullopt;
    return traverse->GetSetup().GetOccupiedPnt();
}

/// The stake strip, opened unless it is open already; null in a program without it.
CStakeBar* openStakeBar()
{
    CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    if (!frame)
        return nullptr;
    return frame->GetToolbarMode() == ToolbarMode::Staking
               ? frame->findStrip<CStakeBar>()
               : frame->openStrip<CStakeBar>(ToolbarMode::Staking);
}

} // namespace

// The span refers to constant tables that live as long as the program, so a caller may keep it.
std::span<const StakeReferenceChoice> stakeReferenceChoices(bool gnss)
{
    if (gnss)
        return kGnssChoices;
    return kTotalStationChoices;
}

const CgPoint* FindNextStakePoint(const CSvPnts& points, const QString& current, bool listOnly,
                                  bool backwards)
{
    // The staking list keeps its own order, so this branch uses neither the storage order nor the
    // filter below.
    if (listOnly) {
        const StakingListTY* list = StakingListTY::find();
        if (!list)
            return nullptr;
        return backwards ? list->GetPrevToStake(current) : list->GetNextToStake(current);
    }
    // A signed count is needed because the index arithmetic below subtracts.
    const std::span<const CgPoint* const> all = points.points();
    const auto count = std::ssize(all);
    if (count == 0)
        return nullptr;
    const auto acceptable = [](const CgPoint& point) {
        return point.IsPointStakable(false) && !skippedRole(point.role) && !isOccupied(point.name);
    };
    // From the point after the current one round to the current one itself: one walk through storage order.
    const CgPoint* here = current.isEmpty() ? nullptr : points.GetPoint(current);
    const auto at = here ? std::ranges::find(all, here) : all.end();
    const std::ptrdiff_t step = backwards ? -1 : 1;
    // Starts one step past the current point, or at the end the walk begins from when the current
    // point is empty or unknown. With 5 points and the current one at index 3, forwards starts at
    // (3 + 1 + 5) % 5 = 4. From index 0, backwards starts at (0 - 1 + 5) % 5 = 4.
    const std::ptrdiff_t first =
        at == all.end() ? (backwards ? count - 1 : 0) : (at - all.begin() + step + count) % count;
    for (std::ptrdiff_t i = 0; i < count; ++i) {
        // Adding count keeps the dividend positive, since % in C++ gives a negative result for a
        // negative dividend. Going backwards from 0 with 5 points, the last step is (0 - 4 + 5) %
        // 5 = 1. With a known current point that last step lands on the point itself, so it is
        // returned only if it is still acceptable and no other is.
        const CgPoint* point = all[std::size_t((first + step * i + count) % count)];
        if (acceptable(*point))
            return point;
    }
    return nullptr;
}

StkManager::StkManager() = default;

StkManager::~StkManager() = default;

StakingSettings& StkManager::settings() const
{
    return ProgramSettings::instance().staking;
}

// The setting is held in metres and converted on each call, so the result follows the project
// unit.
double StkManager::GetStakeTolerance() const
{
    return GetUtility().fromMetres(settings().tolerance);
}

double StkManager::GetCompassThreshold() const
{
    return GetUtility().fromMetres(settings().compassThreshold);
}

// Total station and GNSS keep separate settings, so changing the instrument brings back the method
// last chosen for that kind.
StakeReference StkManager::GetStakeReference() const
{
    const InstrumentType type = instrumentType();
    if (IsTotalStation(type))
        return stakeReferenceOf(settings().refModeTS);
    if (IsGnss(type))
        return stakeReferenceOf(settings().refModeGS);
    return StakeReference::GridNorth;
}

// With neither a total station nor a GNSS receiver in use the choice is dropped, which matches
// GetStakeReference giving grid north then.
void StkManager::SetStakeReference(StakeReference method)
{
    const InstrumentType type = instrumentType();
    if (IsTotalStation(type))
        settings().refModeTS = int(method);
    else if (IsGnss(type))
        settings().refModeGS = int(method);
}

// A slope of exactly zero is replaced by 1.0, so the stored ratio is never zero through this
// method. Other values, such as 2.0, are stored as they come.
void StkManager::SetCutSlope(double slope)
{
    settings().cutSlope = slope == 0.0 ? 1.0 : slope;
}

void StkManager::SetFillSlope(double slope)
{
    settings().fillSlope = slope == 0.0 ? 1.0 : slope;
}

// Relies on the order of the enumerators: AutoPoints (2) to ProjectGrid (5) count as robotic,
// NotChosen (0) and Ordinary (1) do not. A new mode must be numbered on the right side of
// AutoPoints.
bool StkManager::IsRoboticStaking() const
{
    return m_roboticStakeMode >= RoboticStakeMode::AutoPoints;
}

void StkManager::SetRoboticStakeMode(RoboticStakeMode mode)
{
    // Stored before the screens are initialised below, so that anything asking for the mode during
    // that call sees the new one.
    m_roboticStakeMode = mode;
    // Ordinary staking with an instrument that locates the prism, or the robot's own modes with one that
    // does not: the instrument strip is laid out anew for the way the instrument now measures. The driver
    // keeps the locating its model has (a 3D distance meter always locates), so there is nothing to switch
    // on the instrument itself.
    const bool robotsOwn = mode >= RoboticStakeMode::AutoPoints;
    const bool locating = autoLocationOn();
    if ((mode == RoboticStakeMode::Ordinary && locating) || (robotsOwn && !locating))
        if (TsScreens* screens = TsScreens::find())
            screens->Initialize();
}

// Returns false only when the user leaves the menu without choosing, and the mode then stays as it
// was. Without automatic location there is nothing to choose: Ordinary is set and staking goes on.
bool StkManager::ShowStakingMenu()
{
    if (!autoLocationOn()) {
        SetRoboticStakeMode(RoboticStakeMode::Ordinary);
        return true;
    }
    CMenu1Dlg menu(Text::StakeRoboticMenu);
    menu.SetHelpPage(u"staking_menu.htm"_s);
    menu.AddItem(Text::StakeRoboticOrdinary, int(RoboticStakeMode::Ordinary));
    menu.AddItem(Text::StakeRoboticProject, int(RoboticStakeMode::Project));
    menu.AddItem(Text::StakeRoboticProjectGrid, int(RoboticStakeMode::ProjectGrid));
    menu.AddItem(Text::StakeRoboticPoints, int(RoboticStakeMode::AutoPoints));
    menu.AddItem(Text::StakeRoboticLine, int(RoboticStakeMode::AutoLine));
    const std::optional<int> chosen = menu.choose();
    if (!chosen)
        return false;
    SetRoboticStakeMode(RoboticStakeMode(*chosen));
    return true;
}

bool StkManager::CheckInstrumentConnected() const
{
    const InstrumentType type = instrumentType();
    // A lambda because the same test runs twice: once before the user is bothered, and again after
    // the instrument selection was offered. The second answer is the method's result.
    const auto connected = [type] {
        if (IsTotalStation(type)) {
            const T2* driver = T2::find();
            return driver && driver->CheckLink();
        }
        const GnssBase* gnss = GnssBase::find();
        // An instrument that is not a total station must be a rover with an active receiver. A
        // GNSS type that IsRover rejects counts as not connected.
        return IsRover(type) && gnss && gnss->IsReceiverActive();
    };
    if (connected())
        return true;
    CPrompt(Text::StakeNoInstrumentTitle).ShowMessage(Text::TsNotConnected);
    if (CTYBaseApp* app = CTYBaseApp::find())
        app->RunTool(Tool::SelectInstrument);
    return connected();
}

// With ask off this is a silent test that refuses a staked point outright. With ask on the user
// sees the reason, and for a staked point decides. The occupied and staked tests go by name, so a
// defined point without a name passes both.
bool StkManager::CheckPointStakeable(const Pnt& point, bool ask)
{
    if (!point.IsDefined()) {
        if (ask)
            CPrompt(Text::StakeTitle).ShowMessage(Text::StakeUndefinedPoint);
        return false;
    }
    if (!point.name.isEmpty() && isOccupied(point.name)) {
        if (ask)
            CPrompt(Text::StakeTitle).ShowMessage(Text::StakeOccupiedPoint);
        return false;
    }
    const CSvPnts* points = CSvPnts::find();
    const CgPoint* stored = points && !point.name.isEmpty() ? points->GetPoint(point.name) : nullptr;
    if (stored && stored->IsPointStaked()) {
        if (!ask)
            return false;
        // The answer is kept in the public field as well as returned, so that it can still be read
        // while the points dialog is open. StartPointStaking resets it.
        restakeConfirmed = CPrompt(Text::StakeTitle).ShowYesNo(CLoadStr(Text::StakeRestake).arg(point.name));
        return restakeConfirmed;
    }
    return true;
}

// The search goes one of four ways: nearest in the staking list, next in the staking list, nearest
// in the project, or next in storage order. Though const, it can reorder the staking list.
std::optional<Pnt> StkManager::SelectNextPoint(const Pnt& start, const Pnt& current,
                                               const NextPointSearch& search) const
{
    // The robotic projection mode stakes no point of the project.
    if (m_roboticStakeMode == RoboticStakeMode::ProjectGrid)
        return std::nullopt;
    const CSvPnts* points = CSvPnts::find();
    if (!points)
        return std::nullopt;
    // The caller's position comes first, and the occupied point stands in when that is undefined.
    // If both fail, `from` stays undefined and the nearest searches cannot run.
    Pnt from = start;
    if (!from.IsDefined())
        from = occupiedPoint().value_or(Pnt{});
    const CgPoint* found = nullptr;
    if (search.listOnly) {
        const StakingListTY* list = StakingListTY::find();
        if (list && search.nearest && from.IsDefined()) {
            found = list->FindNearestToStake(from);
            if (found && settings().sortStakeListByPath) {
                // Ordering the list by path changes the list that gave `found`. The name is copied
                // first and the point looked up again by it, so the result does not depend on the
                // old pointer.
                const QString name = found->name;
                StakingListTY::instance().OrderByPathFromPoint(name);
                found = points->GetPoint(name);
            }
        } else if (list) {
            found = list->GetNextToStake(current.name);
        }
    } else if (search.nearest || (current.name.isEmpty() && from.name.isEmpty())) {
        if (!from.IsDefined())
            return std::nullopt;
        // The starting point's own name is skipped, as otherwise an occupied project point would
        // be found as its own nearest neighbour at distance zero.
        found = points->FindNearestPoint(from, {.skipName = from.name, .skipStaked = true});
    } else {
        // After a staking the walk goes on from that point, and before the first one from the
        // start. With no current name and a start named 12, the search begins at the point stored
        // after 12.
        found = FindNextStakePoint(*points, current.name.isEmpty() ? from.name : current.name, false);
    }
    if (!found)
        return std::nullopt;
    return found->getPnt();
}

// With a total station the strip's current point is preferred, and the driver's last reduced point
// serves only while the link is up. Otherwise the result needs a receiver, a current epoch and a
// map position for it, and is empty as soon as one is missing.
std::optional<Pnt> StkManager::GetCurrentPosition() const
{
    const InstrumentType type = instrumentType();
    if (IsTotalStation(type)) {
        if (const CStakeBar* bar = stakeBar(); bar && bar->currentPnt().IsDefined())
            return bar->currentPnt();
        const T2* driver = T2::find();
        return driver && driver->CheckLink() ? driver->GetLastReducedPoint() : std::nullopt;
    }
    const G2* gnss = G2::find();
    const std::optional<G2Data> epoch = gnss ? gnss->currentEpoch() : std::nullopt;
    const std::optional<Coord3> at = epoch ? gnss->mapPosition(*epoch) : std::nullopt;
    return at ? std::optional(Pnt::at(*at)) : std::nullopt;
}

// Empty when there is no main frame, when no name comes back from the database, or when no stored
// point has that name.
std::optional<Pnt> StkManager::chooseFromDatabase() const
{
    CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    const std::optional<QString> name = frame ? frame->ShowPointDatabase() : std::nullopt;
    const CSvPnts* points = CSvPnts::find();
    const CgPoint* chosen = name && points ? points->GetPoint(*name) : nullptr;
    return chosen ? std::optional(chosen->getPnt()) : std::nullopt;
}

// Tries the least intrusive source first: the repeated point, then the automatic search, then
// questions to the user. After a staking (`continuing`) it stops before the questions.
std::optional<Pnt> StkManager::nextWhenNoneGiven(bool continuing)
{
    StakingSettings& s = settings();
    const CSvPnts* points = CSvPnts::find();
    // The point is read again from the project by name, so a change to its coordinates since the
    // last staking is picked up. If it no longer exists the normal search takes over.
    if (repeatPoint && !m_lastDesign.name.isEmpty() && points) {
        if (const CgPoint* again = points->GetPoint(m_lastDesign.name))
            return again->getPnt();
    }
    const Pnt here = GetCurrentPosition().value_or(Pnt{});
    // Reads the settings when it is called, not when it is made. The second call below therefore
    // searches the whole project once useStakeList has been turned off.
    const auto select = [&] {
        return SelectNextPoint(here, m_lastDesign,
                               {.nearest = s.findNextNearest, .listOnly = s.useStakeList});
    };
    if (std::optional<Pnt> next = select())
        return next;
    if (continuing)
        return std::nullopt;
    if (s.useStakeList) {
        CPrompt prompt(Text::StakeNoPointTitle);
        prompt.ShowMessage(Text::StakeListEmpty, Text::StakeListTurnOff);
        // Box not ticked: the list is opened for the user to fill and this request ends. Box
        // ticked: the setting itself is turned off, which also holds for later searches, and the
        // search is tried once more.
        if (!prompt.isChecked()) {
            ShowStakeList();
            return std::nullopt;
        }
        s.useStakeList = false;
        if (std::optional<Pnt> next = select())
            return next;
    }
    // Without a position the nearest point is not known, which is not to say that none is left.
    const bool byNearest = s.findNextNearest || m_lastDesign.name.isEmpty();
    const bool unplaced = byNearest && !s.useStakeList && !here.IsDefined() && !occupiedPoint();
    CPrompt(Text::StakeNoPointTitle)
        .ShowMessage(unplaced ? Text::StakeNoPositionForNearest : Text::StakeNoPoint);
    return chooseFromDatabase();
}

// The setup is checked only once the instrument is connected, so the user is not asked about a
// setup for an instrument that is missing. Without a traverse controller there is no setup to
// check.
bool StkManager::CheckReadyToStake() const
{
    TraverseCtrl* traverse = dynamic_cast<TraverseCtrl*>(TraverseCtrlBase::find());
    return CheckInstrumentConnected() && (!traverse || traverse->CheckSetupBeforeStake(false));
}

bool StkManager::StakePoint(std::optional<Pnt> point, bool continuing)
{
    if (!CheckReadyToStake())
        return false;
    // Only a point given by the caller is tested here. One found by nextWhenNoneGiven is not, so
    // repeatPoint can bring back a staked point without the question.
    if (point && !CheckPointStakeable(*point, true))
        return false;
    if (!point) {
        point = nextWhenNoneGiven(continuing);
        // Going on after a staking: the dialog keeps its point.
        if (!point && !continuing)
            return false;
    }
    // The two project modes and an instrument that locates the prism skip the dialog and go
    // straight to the strip.
    const bool skipDialog =
        IsRoboticStakeMode(RoboticStakeMode::Project) || IsRoboticStakeMode(RoboticStakeMode::ProjectGrid);
    if (settings().showPointLayoutDlg && !skipDialog && !autoLocationOn()) {
        CStkPntDlg& dialog = pointDialog();
        dialog.ShowModeless(true);
        dialog.InitForPoint(point);
        return true;
    }
    // Reached without a point only when continuing with the dialog left out. The false result then
    // tells the caller that nothing more was started.
    return point && StartPointStaking(*point);
}

// A name that is not stored does nothing and shows no message.
void StkManager::StakePoint(const QString& name)
{
    const CSvPnts* points = CSvPnts::find();
    const CgPoint* stored = points ? points->GetPoint(name) : nullptr;
    if (stored)
        StakePoint(stored->getPnt(), false);
}

void StkManager::StakePosition(const Pnt& position)
{
    if (!position.IsDefined()) {
        CPrompt(Text::StakeTitle).ShowMessage(Text::StakeUndefinedPoint);
        return;
    }
    StakePoint(std::optional(position), false);
}

// An undefined point is refused before the strip opens, so the screen stays as it was.
bool StkManager::StartPointStaking(const Pnt& point, const QString& offsetFrom)
{
    if (!point.IsDefined()) {
        CPrompt(Text::StakeTitle).ShowMessage(Text::StakeUndefinedPoint);
        return false;
    }
    CStakeBar* bar = openStakeBar();
    if (!bar)
        return false;
    restakeConfirmed = false;
    // Recorded once the strip is there but before it accepts the point. Even if the strip refuses,
    // the next search goes on from this point and not from the one before.
    m_lastDesign = point;
    return bar->StakePoint(point, offsetFrom);
}

QString StkManager::targetName() const
{
    const CStakeBar* bar = stakeBar();
    return bar && bar->isStaking() ? bar->targetPnt().name : QString();
}

// Given only when both angles and the slope distance are defined. It does not ask whether a
// staking is running, only whether the strip is there.
std::optional<Shot> StkManager::lastStakeShot() const
{
    const CStakeBar* bar = stakeBar();
    if (!bar)
        return std::nullopt;
    const Shot& aim = bar->stakeShot();
    return defined(aim.horizontal, aim.zenith, aim.slope) ? std::optional(aim) : std::nullopt;
}

// Looks for the strip without opening it, unlike openStakeBar, so that queries and notifications
// never change the screen.
CStakeBar* StkManager::stakeBar() const
{
    const CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    return frame ? frame->findStrip<CStakeBar>() : nullptr;
}

void StkManager::StoreCurrentPosition()
{
    if (CStakeBar* bar = stakeBar(); bar && bar->isStaking())
        bar->StoreCurrentPosition();
}

// With no staking running the answer is Store and the point is left untouched, so storing points
// outside staking is not held up.
StkManagerBase::StakedPoint StkManager::PrepareStakedPoint(Pnt& point)
{
    CStakeBar* bar = stakeBar();
    return bar && bar->isStaking() ? bar->PrepareStakedPoint(point) : StakedPoint::Store;
}

void StkManager::JournalStakeRecords(const Pnt& point)
{
    if (CStakeBar* bar = stakeBar(); bar && bar->isStaking())
        bar->JournalStakeRecords(point);
}

void StkManager::StakedPointStored(const Pnt& point)
{
    if (CStakeBar* bar = stakeBar(); bar && bar->isStaking())
        bar->AfterPointStored(point);
}

void StkManager::ApplyStakeSettings()
{
    if (CStakeBar* bar = stakeBar(); bar && bar->isStaking())
        bar->ApplyStakeSettings();
}

// The match is by name because the strip and the dialogs hold copies, whose addresses differ from
// that of the alignment passed in.
void StkManager::ForgetAlignment(const AlignmentTY* alignment)
{
    if (!alignment)
        return;
    // The strip stakes along a dialog's copy, which is about to go: the staking ends first.
    if (CStakeBar* bar = stakeBar();
        bar && bar->isStaking() && bar->alignment() && bar->alignment()->name == alignment->name)
        bar->ExitStaking(true);
    if (m_refLineDialog)
        m_refLineDialog->ForgetAlignment(alignment->name);
    if (m_alignDialog)
        m_alignDialog->ForgetAlignment(alignment->name);
}

// Only the line dialog is told, and one that was never made has nothing to forget.
void StkManager::ForgetProject()
{
    if (m_lineDialog)
        m_lineDialog->ForgetLine();
}

CStkPntDlg& StkManager::pointDialog()
{
    if (!m_pointDialog)
        m_pointDialog = std::make_unique<CStkPntDlg>(*this);
    return *m_pointDialog;
}

void StkManager::StakeAlignment(const QString& name, bool reset)
{
    ProjectModel* project = ProjectModel::find();
    // A background file's road is staked wherever the file lies.
    std::vector<const AlignmentTY*> roads = allRoads();
    // A road without length has no stations to stake at, so it is neither found by name nor
    // offered in the menu.
    std::erase_if(roads, [](const AlignmentTY* road) { return road->getCoordGeomLength() <= 0.0; });
    if (roads.empty())
        return CPrompt(Text::AlignStakeTitle).ShowMessage(Text::StakeNoAlignment);
    const AlignmentTY* chosen = nullptr;
    if (!name.isEmpty()) {
        const auto named = std::ranges::find(roads, name, &AlignmentTY::name);
        chosen = named == roads.end() ? nullptr : *named;
    }
    // A name that matches no road is not an error: the choice falls through to the current
    // alignment, then to the only road, then to the menu.
    if (!chosen)
        chosen = project->GetCurrentAlignment();
    if (!chosen && roads.size() == 1)
        chosen = roads.front();
    if (!chosen) {
        CMenu1Dlg menu(Text::StakeChooseAlignment);
        // The menu numbers are positions in `roads`, so the list must stay unchanged until the
        // choice has been read back.
        for (std::size_t i = 0; i < roads.size(); ++i)
            menu.AddItem(roads[i]->name, int(i));
        const std::optional<int> index = menu.choose();
        if (!index)
            return;
        chosen = roads[std::size_t(*index)];
    }
    if (!m_alignDialog)
        m_alignDialog = std::make_unique<CAlignStakeDlg>(*this);
    m_alignDialog->ShowModeless(true);
    m_alignDialog->SetAlignment(*chosen, reset);
}

void StkManager::ResumeLineStaking()
{
    // The dialog may have lost its alignment through ForgetAlignment while the strip was open, so
    // the flag alone is not enough. The line dialog is then shown instead, without the instrument
    // check, since a staking has just ended.
    if (m_resumeAlignment && m_alignDialog && m_alignDialog->alignment())
        return StakeAlignment(m_alignDialog->alignment()->name);
    ShowLineDialog(false);
}

bool StkManager::StartAlignmentStaking(const AlignmentTY& alignment, const std::optional<Coord3>& point,
                                       double station, double offset, std::vector<PntList2D> section)
{
    CStakeBar* bar = openStakeBar();
    if (!bar)
        return false;
    // Set first: a staking refused at its start comes back here too.
    m_resumeAlignment = true;
    // The section is handed over before the staking starts, so the strip already holds it when
    // StakeLine runs.
    bar->SetSection(std::move(section));
    return bar->StakeLine(alignment, point ? std::optional(Pnt::at(*point)) : std::nullopt, station, offset);
}

// False only when the check fails. After a true result m_lineDialog exists, and StakeLine and
// StakeTappedLine use it without testing it.
bool StkManager::ShowLineDialog(bool checkInstrument)
{
    if (checkInstrument && !CheckReadyToStake())
        return false;
    if (!m_lineDialog)
        m_lineDialog = std::make_unique<CStkLineDlg>(*this);
    // The dialog is kept between uses, so its intervals are loaded again each time it is shown.
    m_lineDialog->ReloadIntervals();
    m_lineDialog->ShowModeless(true);
    return true;
}

void StkManager::StakeLine(const FigureNodes& nodes, const QString& caption)
{
    if (nodes.size() < 2) {
        CPrompt(Text::StakeTitle).ShowMessage(Text::StakeUndefinedPoint);
        return;
    }
    if (ShowLineDialog())
        m_lineDialog->SetFigure(nodes, 0, caption);
}

bool StkManager::StakeTappedLine(int figure, const FigureNodes& line, const QString& caption,
                                 const std::optional<Pnt>& tapped)
{
    // An instrument that locates the prism itself stakes the point where the line was tapped.
    const T2* driver = T2::find();
    // The driver needs no null test of its own here, because autoLocationOn is true only if there
    // is one. It must stay ahead of CheckLink in the condition.
    if (tapped && autoLocationOn() && driver->CheckLink()) {
        if (isOccupied(tapped->name)) {
            CPrompt(Text::StakeTitle).ShowMessage(Text::StakeOccupiedPoint);
            return false;
        }
        // In this mode SelectNextPoint gives nothing, so the tapped point is staked by itself and
        // no project point follows it.
        SetRoboticStakeMode(RoboticStakeMode::ProjectGrid);
        return StartPointStaking(*tapped);
    }
    if (figure == 0) {
        StakeLine(line, caption);
        return line.size() >= 2;
    }
    const FiguresBase* figures = FiguresBase::find();
    const FigInfo* chosen = figures ? figures->FindFigure(figure) : nullptr;
    // The figure is looked up before the dialog opens, so an unknown number changes nothing on the
    // screen.
    if (!chosen || !ShowLineDialog())
        return false;
    m_lineDialog->SetFigure(chosen->nodes, figure);
    return true;
}

bool StkManager::StartLineStaking(const AlignmentTY& alignment, const std::optional<Coord3>& point,
                                  double station, double offset, CAlignStakeRefDlg* refLine)
{
    // Cleared before the strip starts, so that ResumeLineStaking comes back to the line dialog
    // even after an earlier alignment staking.
    m_resumeAlignment = false;
    CStakeBar* bar = openStakeBar();
    if (!bar)
        return false;
    return bar->StakeLine(alignment, point ? std::optional(Pnt::at(*point)) : std::nullopt, station, offset,
                          refLine);
}

bool StkManager::StartSlopeStaking(const AlignmentTY& alignment, Coord3 hinge, double station,
                                   double hingeOffset, double centreElevation, double referenceOffset,
                                   std::vector<PntList2D> section)
{
    CStakeBar* bar = openStakeBar();
    if (!bar)
        return false;
    // The caller does not say where the slope staking came from, so it is worked out: if the
    // alignment dialog holds an alignment of this name, that dialog comes back afterwards,
    // otherwise the line dialog does.
    m_resumeAlignment =
        m_alignDialog && m_alignDialog->alignment() && m_alignDialog->alignment()->name == alignment.name;
    bar->SetSection(std::move(section));
    return bar->StakeSlope(alignment, Pnt::at(hinge), station, hingeOffset, centreElevation, referenceOffset);
}

void StkManager::ShowAlignStakeRef(const AlignmentTY* alignment, const std::vector<Coord3>& line)
{
    if (!m_refLineDialog)
        m_refLineDialog = std::make_unique<CAlignStakeRefDlg>(*this);
    m_refLineDialog->SetRefLine(alignment, line);
    m_refLineDialog->ShowModeless(true);
}

// Empty until the reference-line dialog has been made. The query does not create it.
std::optional<std::array<QString, 3>> StkManager::refLineStakeValues(const Pnt& point) const
{
    return m_refLineDialog ? m_refLineDialog->FormatStakeValues(point) : std::nullopt;
}

void StkManager::ShowTapeStaking()
{
    if (!m_tapeDialog)
        m_tapeDialog = std::make_unique<CTapeDlg>();
    m_tapeDialog->Show();
}

bool StkManager::StakeSurface()
{
    ProjectSurfaces* surfaces = ProjectSurfaces::find();
    const SurfaceTY* surface = surfaces ? surfaces->GetSurface() : nullptr;
    // Tested before the instrument, so that no connection is asked for when there is no
    // triangulated surface to stake.
    if (!surface || !surface->tin()) {
        CPrompt(Text::StakeNoPointTitle).ShowMessage(Text::StakeNoSurface);
        return false;
    }
    CStakeBar* bar = CheckInstrumentConnected() ? openStakeBar() : nullptr;
    if (!bar)
        return false;
    // Turned on only after the strip has opened, so a failed start leaves the flag as it was.
    SetUseSurface(true);
    bar->StakeSurface(surface->name);
    return true;
}

void StkManager::ShowStakeElevation()
{
    if (!m_elevationDialog)
        m_elevationDialog = std::make_unique<CStakeHgtDlg>(*this);
    m_elevationDialog->ShowModeless(true);
}

bool StkManager::StartElevationStaking(double elevation)
{
    // The order of the tests matters: an undefined elevation ends here without the connection
    // prompt, and the strip is opened only when both tests pass.
    CStakeBar* bar = defined(elevation) && CheckInstrumentConnected() ? openStakeBar() : nullptr;
    if (!bar)
        return false;
    bar->StakeElevation(elevation);
    return true;
}

void StkManager::ShowStakeList(const QString& name, CZVDialog* owner)
{
    if (!m_listDialog)
        m_listDialog = std::make_unique<CStakeListDlg>(*this);
    m_listDialog->ShowModeless(true);
    // Runs on each call, so the kept dialog takes the new selection and owner and does not return
    // to an earlier one.
    m_listDialog->Refresh(name, owner);
}

// A dialog that was never opened has no offsets, so it is not made just to be asked.
bool StkManager::HasPointOffsets() const
{
    return m_pointDialog && m_pointDialog->HasOffsets();
}
