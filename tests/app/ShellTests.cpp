/*
 * Tests the rules behind the toolbars, menus, project folders and battery text by calling them
 * directly, without booting the program. Mode, strip and menu rules take a plain state, and their
 * answers are compared as letters or text ids in order, so a misplaced entry fails like a missing
 * one. The folder tests work on real files under TempHome. The last test runs the longer path: a
 * fake receiver is read into a MenuState, which then decides the items shown.
 */
#include "app/frame/ModeRules.h"
#include "app/frame/StripDock.h"
#include "app/menu/MenuPages.h"
#include "app/menu/MenuStateReader.h"
#include "app/project/ProjectFolders.h"
#include "app/support/BatteryReport.h"
#include "gnss/base/G2Base.h"
#include "support/Testing.h"

#include <QDir>

using enum ToolbarMode;

// Returns are nested: each close goes back one step, from PointChooser to Inverse and then to
// TraverseIntersect. Remembering just one previous mode would pass the first check and fail the
// second.
TEST(ToolModes, ClosingReturnsToWhereTheToolWasOpened)
{
    ModeMemory modes;
    modes.open(TraverseIntersect);
    modes.open(Inverse);
    modes.open(PointChooser);
    modes.close(PointChooser);
    EXPECT_EQ(modes.current(), Inverse);
    modes.close(Inverse);
    EXPECT_EQ(modes.current(), TraverseIntersect);

    // Opening can be refused, and the result is the caller's sign of it.
    EXPECT_FALSE(modes.open(LineCommands));
    // TraverseIntersect is still the mode underneath, so an ordinary return would end there
    // instead of in Topo.
    modes.open(MapView);
    modes.close(MapView);
    EXPECT_EQ(modes.current(), Topo) << "the map view always ends in topography";

    modes.open(PointTool);
    modes.open(PointTool);
    modes.close(PointTool);
    EXPECT_EQ(modes.current(), Topo) << "a tool opened twice must not return to itself";
}

TEST(ToolModes, EachModeShowsItsStrips)
{
    // The order of these rows fixes the order of the letters expected below. The last three rows
    // name a place and no mode.
    const std::pair<char, StripRow> rows[] = {
        {'T', {.mode = Topo}},
        {'M', {.mode = MiniTopo}},
        {'K', {.mode = Staking}},
        {'S', {.mode = SectionView, .place = StripPlace::Top}},
        {'I', {.place = StripPlace::Instrument}},
        {'V', {.place = StripPlace::ViewControl}},
        {'O', {.place = StripPlace::Observation}},
    };
    // Without an open project nothing shows, even with an instrument. Neighbouring cases isolate
    // one condition: stakeGuidance turns "KIV" into "KI" in Staking, yet leaves the view control
    // in Topo, "TV". SectionView keeps the staking strip beside its own but drops the view
    // control.
    const std::pair<StripConditions, const char*> cases[] = {
        {{.mode = Topo, .instrument = true}, ""},
        {{.mode = Topo, .projectOpen = true, .instrument = true}, "TIV"},
        {{.mode = Topo, .projectOpen = true, .observation = true}, "TVO"},
        {{.mode = MiniTopo, .projectOpen = true, .instrument = true, .miniViewControl = false}, "MI"},
        {{.mode = MiniTopo, .projectOpen = true, .instrument = true, .miniInstrument = false}, "MV"},
        {{.mode = SectionView, .projectOpen = true, .instrument = true}, "KSI"},
        {{.mode = Staking, .projectOpen = true, .instrument = true}, "KIV"},
        {{.mode = Staking, .projectOpen = true, .instrument = true, .stakeGuidance = true}, "KI"},
        {{.mode = Topo, .projectOpen = true, .stakeGuidance = true}, "TV"},
        {{.mode = PointChooser, .projectOpen = true, .instrument = true}, "V"},
    };
    for (const auto& [conditions, expected] : cases) {
        std::string shown;
        for (const auto& [letter, row] : rows) {
            if (isStripShown(row, conditions))
                shown += letter;
        }
        EXPECT_EQ(shown, expected);
    }
}

TEST(MenuPages, ItemsFollowTheInstrument)
{
    using enum InstrumentType;
    struct Case {
        MenuPage page;
        MenuState state;
        std::vector<int> textIds;
    };
    // Fields left out keep their defaults, so `{}` is a setup page before the station is set up.
    // With the same staking state, a total station adds 15585 and 15586 after 32083, and 15653 and
    // 15587 at the end of the rover's list.
    const Case cases[] = {
        {MenuPage::Staking,
         {.instrument = GnssRover, .autoLocation = true},
         {20361, 20363, 32083, 20371, 20365, 20367}},
        {MenuPage::Staking,
         {.instrument = TotalStation, .autoLocation = true},
         {20361, 20363, 32083, 15585, 15586, 20371, 20365, 20367, 15653, 15587}},
        {MenuPage::MeasureModes, {.instrument = GnssReference}, {26477, 26478, 26479}},
        {MenuPage::MeasureModes,
         {.instrument = GnssRoverDemo, .rawLogging = true, .tiltOffset = true},
         {28441, 28443, 20344, 16411, 28459, 28454, 28462, 28465}},
        {MenuPage::MeasureModes,
         {.instrument = TotalStation, .canTurn = true},
         {16489, 28405, 28333, 28406, 16411, 16467, 28410, 20344, 20461, 16490, 28464, 16484}},
        {MenuPage::MeasureModes,
         {.instrument = Disto, .disto3D = true, .canTurn = true},
         {16489, 28405, 28333, 28406, 20344, 20461, 16490}},
        {MenuPage::SetupModes,
         {.stationSetUp = true},
         {16491, 16492, 28411, 49480, 28461, 28460, 28459, 49481}},
        {MenuPage::SetupModes, {}, {16491, 16492, 28411, 49480, 28405, 28410, 28454, 28462, 28465}},
        {MenuPage::SetupModes, {.stationSetUp = true, .disto3D = true}, {16554, 16491, 28411, 16583, 28459}},
        {MenuPage::SetupModes, {.disto3D = true}, {16554, 16491, 28411, 16583, 28454, 28405}},
        {MenuPage::Transformation, {.adjustable = true}, {35605, 35607, 35608, 16578}},
    };
    for (const Case& c : cases) {
        std::vector<int> shown;
        // The state is used twice, to build the page and to pick its items; both calls need the
        // same one.
        for (const MenuItem& item : menuPageSpec(c.page, c.state).shownItems(c.state))
            shown.push_back(item.text.id);
        EXPECT_EQ(shown, c.textIds);
    }
}

TEST(ProjectFolders, OnlyFoldersWithTheirOwnSettingsFileAreProjects)
{
    // The settings file must bear its folder's name, whatever the case: LOT7.INI makes Lot7 a
    // project, while Lot7.ini in Copy does not, and Loose.ini has no project folder around it. The
    // files are empty, so the name alone decides.
    TempHome::write("Jobs/Lot7/LOT7.INI", "");
    TempHome::write("Jobs/Copy/Lot7.ini", "");
    TempHome::write("Jobs/Loose.ini", "");
    const std::vector<ProjectEntry> projects = listProjects(TempHome::path("Jobs"));
    // Stops here on a wrong count, since reading projects[0] of an empty list is undefined.
    ASSERT_EQ(projects.size(), 1U);
    EXPECT_EQ(projects[0].name, "Lot7");
}

TEST(ProjectFolders, DeletingNeverFollowsALink)
{
    const QString outside = TempHome::write("Outside/control.txt", "keep");
    // Directory listings skip hidden files unless asked; one left behind would keep its folder
    // from being removed.
    TempHome::write("Lot7/photos/.hidden", "");
    ASSERT_TRUE(QFile::link(TempHome::path("Outside"), TempHome::path("Lot7/link")));
    // The target does not exist, so an existence check reports this link as absent although it
    // still occupies the folder.
    ASSERT_TRUE(QFile::link(TempHome::path("Gone"), TempHome::path("Lot7/broken")));
    ASSERT_TRUE(QFile::link(TempHome::path("Outside"), TempHome::path("Linked")));

    EXPECT_TRUE(deleteProjectFolder(TempHome::path("Lot7")));
    // With a trailing slash the system resolves the path to the folder behind the link, yet only
    // the link may go.
    EXPECT_TRUE(deleteProjectFolder(TempHome::path("Linked/")));
    EXPECT_FALSE(QDir(TempHome::path("Lot7")).exists());
    // Covers both deletions, as each had a link to this folder.
    EXPECT_EQ(TempHome::read(outside), "keep");
}

TEST(BatteryReport, WordsTheLevelOrThePercentage)
{
    BatteryReport battery;
    EXPECT_EQ(battery.status().level, BatteryLevel::Unknown);
    // 255 cannot be a percentage, so the text gives the level alone; the 50 below is added to the
    // wording.
    battery.set(BatteryLevel::Low, 255);
    EXPECT_EQ(battery.status().text, "Instrument battery is low.");
    // Built from the bare number, so this also pins 9 to Charging.
    battery.set(BatteryLevel{9}, 50);
    EXPECT_EQ(battery.status().level, BatteryLevel::Charging);
    EXPECT_EQ(battery.status().text, "Instrument battery is charging. Instrument battery: 50 % left.");
}

namespace {

/// A receiver with a tilt sensor that records into `file`, empty for nothing.
class TiltReceiver : public G2Base {
public:
    using G2Base::G2Base;

    bool ParseMessage(const QByteArray&, CommandResult&) override { return false; }
    bool HasTiltSensor() override { return true; }
    // Answers true even when `file` is empty: recording nothing is a valid reply, not a failed
    // query.
    bool GetLoggingStatus(QString& recording) override
    {
        ++asked;
        recording = file;
        return true;
    }

    QString file;
    int asked = 0;
};

// Starts from a fresh MenuState on each call, so whatever carries over between two calls is kept
// outside the state. `driver` may be null.
std::vector<int> roverModes(G2Base* driver, bool active)
{
    MenuState state{.instrument = InstrumentType::GnssRover};
    readReceiverState(state, driver, active);
    std::vector<int> shown;
    for (const MenuItem& item : menuPageSpec(MenuPage::MeasureModes, state).shownItems(state))
        shown.push_back(item.text.id);
    return shown;
}

} // namespace

TEST(MenuPages, RoverModesFollowTheReceiversRecordingAndTiltSensor)
{
    using testing::AllOf;
    using testing::Contains;
    using testing::Not;
    constexpr int kRawLogging = 28442;
    constexpr int kTilted = 28434;
    constexpr int kTiltOffset = 16692;

    // Without a driver the page still offers raw logging, but nothing that needs a tilt sensor.
    EXPECT_THAT(roverModes(nullptr, false), AllOf(Contains(kRawLogging), Not(Contains(kTilted))));

    TiltReceiver idle{G2ReceiverSettings{}};
    EXPECT_THAT(roverModes(&idle, true),
                AllOf(Contains(kRawLogging), Contains(kTilted), Not(Contains(kTiltOffset))));
    // The driver still reports its sensor here; `active` alone takes the item away.
    EXPECT_THAT(roverModes(&idle, false), Not(Contains(kTilted))) << "a silent receiver measures no tilt";

    TiltReceiver recording{G2ReceiverSettings{}};
    recording.file = u"JOB0001.raw"_s;
    EXPECT_THAT(roverModes(&recording, true), Not(Contains(kRawLogging)));
    // Repeated on purpose: the second state is new, so the recording must be known without asking
    // the receiver again.
    EXPECT_THAT(roverModes(&recording, true), Not(Contains(kRawLogging)));
    EXPECT_EQ(recording.asked, 1) << "the receiver is asked once";
}
