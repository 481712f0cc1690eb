#include "app/frame/CMainFrame.h"
#include "app/link/InstrumentStrip.h"
#include "app/menu/CMenuApp.h"
#include "app/menu/MenuPages.h"
#include "app/menu/MenuStateReader.h"
#include "gnss/G2.h"
#include "gnssui/CGnssTaskMenu.h"
#include "instrument/ts/T2.h"
#include "measure/setup/texts.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseDoc.h"
#include "services/ProgramSettings.h"
#include "services/Tool.h"
#include "stake/texts.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "support/simulators/SimulatedReceiver.h"
#include "support/simulators/SimulatedTotalStation.h"
#include "support/simulators/StillEpochs.h"
#include "support/ui/ScreenFinder.h"

namespace {

using Journey = AppTest;

/// An item whose screen is a question that the user answers rather than cancels.
struct Answer {
    Tool tool;
    const char* caption;
};

constexpr Answer kAnswers[] = {
    {.tool = Tool::ContinueSetup, .caption = "Yes"}, // use the last setup
};

QString titleOf(const MenuPageSpec& spec)
{
    const QString title = CLoadStr(spec.title);
    return spec.page == MenuPage::Main ? title.arg(CTYBaseDoc::instance().projectName()) : title;
}

bool onMap(const ScreenDriver& ui)
{
    return ui.title().isEmpty() && CMainFrame::instance().GetToolbarMode() == ToolbarMode::Topo;
}

/// Walks the menu of the connected instrument, page by page, as a user who tries every button.
class MenuWalk {
public:
    explicit MenuWalk(ScreenDriver& ui) : ui(ui) {}

    /// Tries the items of these pages only.
    void walk(const std::vector<MenuPage>& pages)
    {
        for (const MenuPage page : pages)
            everyItem(page);
    }

    /// Every page that the main page leads to, then those given. Returns how many items were tried.
    int everyPage(const std::vector<MenuPage>& more)
    {
        std::vector<MenuPage> pages{MenuPage::Main};
        for (std::size_t next = 0; next < pages.size(); ++next) {
            for (const MenuPage linked : everyItem(pages[next]))
                if (std::ranges::find(pages, linked) == pages.end())
                    pages.push_back(linked);
        }
        walk(more);
        return m_tried;
    }

    /// Tries the items of the page and returns the pages that it leads to.
    std::vector<MenuPage> everyItem(MenuPage page)
    {
        std::vector<MenuPage> linked;
        const std::optional<std::vector<MenuItem>> items = show(page);
        leaveToMap();
        if (!items) {
            // A total station that is not set up is sent to the setup modes instead.
            linked.push_back(MenuPage::SetupModes);
            return linked;
        }
        for (const MenuItem& item : *items) {
            if (item.page)
                linked.push_back(*item.page);
            if (!show(page))
                continue;
            tryItem(item);
            leaveToMap();
        }
        return linked;
    }

private:
    /// Shows the page and returns its items; nothing when the program shows another page instead.
    std::optional<std::vector<MenuItem>> show(MenuPage page)
    {
        ui.run([page] { CMenuApp::instance().showPage(page); });
        const MenuState state = readMenuState(page);
        const MenuPageSpec& spec = menuPageSpec(page, state);
        m_title = titleOf(spec);
        if (ui.title() != m_title)
            return std::nullopt;
        return spec.shownItems(state);
    }

    void tryItem(const MenuItem& item)
    {
        const QString caption = CLoadStr(item.text);
        SCOPED_TRACE((m_title + u" > "_s + caption).toStdString());
        // Every item that a page shows can be chosen; what an instrument cannot do is left off the page.
        if (!ui.isEnabled(caption)) {
            ADD_FAILURE() << "greyed: " << (m_title + u" > "_s + caption).toStdString();
            return;
        }
        const bool setUp = T2::instance().IsStationSetUp();
        ++m_tried;
        ui.tap(caption);
        if (item.page) {
            EXPECT_FALSE(ui.title().isEmpty());
            // Staking before the station is set up first says why the set-up modes open instead.
            if (ui.shows(CLoadStr(Text::SetupNeeded)))
                ui.tap(u"OK"_s);
            ui.tap(u"Back"_s);
            EXPECT_EQ(ui.title(), m_title);
            return;
        }
        const bool modeChosen = item.mode && InstrumentStrip::GetMeasureMode() == item.mode;
        EXPECT_FALSE(onMap(ui) && !modeChosen) << "the item opened nothing";
        const auto* answer = std::ranges::find(kAnswers, item.tool, &Answer::tool);
        if (!item.mode && answer != std::end(kAnswers))
            ui.tap(QString::fromLatin1(answer->caption));
        leaveTool();
        if (setUp) {
            EXPECT_TRUE(T2::instance().IsStationSetUp()) << "leaving the tool lost the station setup";
        }
        const bool toMap = item.mode || item.then == After::Clear;
        // A tool that asks nothing before it acts, such as an export into a set folder, has completed.
        if (item.then == After::ClearOnSuccess && onMap(ui))
            return;
        if (toMap)
            EXPECT_TRUE(ui.title().isEmpty()) << "came back to " << ui.title().toStdString();
        else
            EXPECT_EQ(ui.title(), m_title);
    }

    /// Cancels what the tool shows until its menu page or the map is back.
    void leaveTool()
    {
        for (int step = 0; step < 6; ++step) {
            const QString title = ui.title();
            if (title == m_title || onMap(ui))
                return;
            // The baseline tool's strip names its close button in full; the stake strip's is Exit.
            if (tapIfShown(u"Cancel"_s) || tapIfShown(u"Close"_s) || tapIfShown(u"Close Baseline Tool"_s) ||
                tapIfShown(u"Exit"_s))
                continue;
            ui.press(Qt::Key_F5);
        }
        ADD_FAILURE() << "could not leave " << ui.title().toStdString();
    }

    bool tapIfShown(const QString& caption)
    {
        if (!ScreenFinder::tapTarget(ui.screen(), caption))
            return false;
        ui.tap(caption);
        return true;
    }

    void leaveToMap()
    {
        CMenuApp::instance().ClearPageStack();
        ui.closeAll();
        if (CMainFrame::instance().GetToolbarMode() != ToolbarMode::Topo)
            ui.run([] { CMainFrame::instance().CloseStrip(CMainFrame::instance().GetToolbarMode(), false); });
        ASSERT_TRUE(onMap(ui)) << ui.title().toStdString();
    }

    ScreenDriver& ui;
    QString m_title;
    int m_tried = 0;
};

/// An entry of a menu or a button of a strip that is greyed while its enabling rule does not hold.
struct Greyed {
    const char* caption;
    const char* rule;
};

// The rover demo takes its corrections by radio and has no L-band service.
constexpr Greyed kRoverDemoGreyed[] = {
    {.caption = "NTRIP mount point", .rule = "corrections from a caster through the controller"},
    {.caption = "L-band service", .rule = "a receiver with an L-band service"},
    {.caption = "L-band status", .rule = "a receiver with an L-band service"},
};

// A base sends its corrections by radio; nor has the simulated one an L-band service.
constexpr Greyed kReferenceGreyed[] = {
    {.caption = "NTRIP mount point", .rule = "a rover with corrections from a caster"},
    {.caption = "L-band service", .rule = "a receiver with an L-band service"},
    {.caption = "L-band status", .rule = "a receiver with an L-band service"},
};

/// Tries every entry of the receiver's task menu: one that can be chosen opens its screen, and one that is
/// greyed is one whose rule the connected receiver does not meet.
int everyTask(ScreenDriver& ui, std::span<const Greyed> greyed)
{
    const QString menuTitle = u"GNSS"_s;
    const auto open = [&ui, &menuTitle] {
        ui.closeAll();
        ui.run([] { CGnssTaskMenu::show(); });
        ui.expectTitle(menuTitle);
    };
    open();
    // The title bar's own buttons and the menu's Cancel are not entries.
    const QStringList notEntries{menuTitle, u"Battery Status"_s, u"Calculator"_s, u"Cancel"_s};
    QStringList entries;
    for (const QString& text : ui.texts())
        if (!notEntries.contains(text) && ScreenFinder::tapTarget(ui.screen(), text))
            entries.append(text);
    entries.removeDuplicates();
    int tried = 0;
    for (const QString& entry : entries) {
        SCOPED_TRACE((menuTitle + u" > "_s + entry).toStdString());
        open();
        const auto rule = std::ranges::find_if(
            greyed, [&](const Greyed& task) { return entry == QString::fromLatin1(task.caption); });
        const bool mayBeGreyed = rule != greyed.end();
        if (!ui.isEnabled(entry)) {
            EXPECT_TRUE(mayBeGreyed) << "greyed: " << entry.toStdString();
            continue;
        }
        EXPECT_FALSE(mayBeGreyed) << "enabled, though the receiver lacks " << (mayBeGreyed ? rule->rule : "");
        ++tried;
        ui.tap(entry);
        EXPECT_NE(ui.title(), menuTitle) << "the entry opened nothing";
        EXPECT_FALSE(onMap(ui)) << "the entry opened nothing";
        ui.closeAll();
    }
    return tried;
}

// Before the station is set up the mode measures nothing, and the prism cannot be followed.
constexpr Greyed kNotSetUpGreyed[] = {
    {.caption = "Measure", .rule = "a mode that measures"},
    {.caption = "Tracking", .rule = "a station set up"},
};

/// Every greyed button of the strips on the map is one whose rule does not hold.
void checkMapStrips(ScreenDriver& ui, std::span<const Greyed> greyed)
{
    ui.closeAll();
    for (const QWidget* widget : ScreenFinder::shownWidgets(ui.screen())) {
        const auto* button = qobject_cast<const QAbstractButton*>(widget);
        if (!button || button->isEnabled())
            continue;
        const QString caption = button->text().isEmpty() ? button->toolTip() : button->text();
        EXPECT_TRUE(std::ranges::any_of(
            greyed, [&](const Greyed& allowed) { return caption == QString::fromLatin1(allowed.caption); }))
            << "greyed on the map: " << caption.toStdString();
    }
}

/// Stakes point 2 and checks the strips of staking, the instrument's among them, for greyed buttons; the
/// instrument's strip stores the staked point in place of choosing a mode.
void checkStakeStrips(ScreenDriver& ui)
{
    ui.closeAll();
    ui.run([] { CMenuApp::instance().showPage(MenuPage::Main); });
    ui.tap(u"Staking"_s);
    ui.tap(u"Stake Points"_s);
    // A robot asks first how it is to stake.
    if (ui.title() == CLoadStr(Text::StakeRoboticMenu))
        ui.tap(CLoadStr(Text::StakeRoboticOrdinary));
    ui.expectTitle(u"Stake Points"_s);
    ui.type(u"Point"_s, u"2"_s);
    ui.press(Qt::Key_Return);
    ui.tap(u"Stake"_s);
    // A total station first shows the shot to the point.
    if (ui.title() == u"Stake 2"_s)
        ui.tap(u"OK"_s);
    ASSERT_TRUE(ui.title().isEmpty()) << ui.title().toStdString();
    EXPECT_EQ(InstrumentStrip::GetMeasureMode(), MeasureMode::Stakeout);
    for (const QWidget* widget : ScreenFinder::shownWidgets(ui.screen())) {
        const auto* button = qobject_cast<const QAbstractButton*>(widget);
        if (button && !button->isEnabled())
            ADD_FAILURE() << "greyed while staking: "
                          << (button->text().isEmpty() ? button->toolTip() : button->text()).toStdString();
    }
    // A receiver stores through the Measure of its strip, a total station through the Store of its own.
    if (IsTotalStation(ProgramSettings::instance().instrumentType)) {
        EXPECT_TRUE(ui.isEnabled(u"Store"_s));
    }
    ui.tap(u"Exit"_s);
    ui.run([] { CMenuApp::instance().ClearPageStack(); });
    ui.closeAll();
}

void connectDemo(ScreenDriver& ui, const QString& profile)
{
    ui.run([] { CTYBaseApp::instance().RunTool(Tool::SelectInstrument); });
    ui.expectTitle(u"Select Instrument"_s);
    ui.tap(u"Demo"_s);
    ui.choose(u"Profile"_s, profile);
    ui.tap(u"Connect"_s);
}

/// With the station set up nothing may be greyed: every map strip, every menu page and every staking strip.
void walkWithTheStationSetUp(ScreenDriver& ui)
{
    ASSERT_TRUE(T2::instance().IsStationSetUp());
    checkMapStrips(ui, {});
    EXPECT_GT(MenuWalk(ui).everyPage({MenuPage::SetupChoice}), 30);
    checkStakeStrips(ui);
}

// Every enabled item of every page opens its tool, and leaving the tool returns where the item says.
TEST_F(Journey, EveryMenuItem)
{
    bootWithProject();
    // A tool without its row would be greyed wherever a menu, a strip or a key offers it.
    for (int tool = int(Tool::None) + 1; tool <= int(Tool::MainMenu); ++tool)
        EXPECT_TRUE(CTYBaseApp::instance().HasTool(Tool(tool))) << "tool " << tool << " has no row";

    connectDemo(ui, u"Total Station Demo"_s);
    checkMapStrips(ui, kNotSetUpGreyed);
    EXPECT_GT(MenuWalk(ui).everyPage({MenuPage::SetupWithoutPoints}), 30);

    // A station and a backsight due north of it.
    menu({u"Survey Tools"_s, u"Key In Points"_s});
    for (const auto& [name, north] : {std::pair{u"1"_s, u"1000"_s}, std::pair{u"2"_s, u"1100"_s}}) {
        ui.type(u"Point"_s, name);
        ui.type(u"Northing"_s, north);
        ui.type(u"Easting"_s, u"1000"_s);
        ui.type(u"Elevation"_s, u"50"_s);
        ui.tap(u"Store"_s);
    }
    ui.tap(u"Cancel"_s);
    ui.run([] { CMenuApp::instance().ClearPageStack(); });
    ui.closeAll();
    MenuWalk(ui).walk({MenuPage::SetupMethod});

    // Set up on 1 and sight 2, typing the shot as the demo asks.
    menu({u"Measure Modes"_s, u"Occupy Point"_s});
    ui.type(u"Occupied point"_s, u"1"_s);
    ui.press(Qt::Key_Return);
    ui.type(u"Point"_s, u"2"_s);
    ui.press(Qt::Key_Return);
    ui.tap(u"OK"_s);
    ui.tap(u"Measure"_s);
    ui.expectTitle(u"Manual Shot"_s);
    ui.type(u"Slope distance"_s, u"100"_s);
    ui.tap(u"OK"_s);
    ui.expectTitle(u"Backsight Summary"_s);
    ui.tap(u"Accept"_s);
    walkWithTheStationSetUp(ui);

    // No demo is a robot: one answers on a port of its own. Its pages offer the robotic rows, and staking
    // asks for the robotic staking mode first.
    {
        SimulatedTotalStation robot(SimulatedTotalStation::Protocol::GeoCom, 5);
        robot.switchCompensatorOff();
        ASSERT_TRUE(connectRobotOnPort(ui, 5));
        robot.standAt({1000, 1000, 50}, 1.5);
        // The robot is set up on 1 as the demo was, unless the demo's setup stands for it.
        if (!T2::instance().IsStationSetUp()) {
            menu({u"Measure Modes"_s, u"Occupy Point"_s});
            ui.type(u"Occupied point"_s, u"1"_s);
            ui.press(Qt::Key_Return);
            ui.type(u"Point"_s, u"2"_s);
            ui.press(Qt::Key_Return);
            ui.tap(u"OK"_s);
            robot.sight({1100, 1000, 50}, 0.0);
            ui.tap(u"Measure"_s);
            ui.expectTitle(u"Backsight Summary"_s);
            ui.tap(u"Accept"_s);
        }
        walkWithTheStationSetUp(ui);
        ui.run([] { T2::instance().Disconnect(); });
    }

    connectDemo(ui, u"GNSS Rover Demo"_s);
    checkMapStrips(ui, {});
    EXPECT_GT(MenuWalk(ui).everyPage({}), 30);
    checkStakeStrips(ui);
    EXPECT_GE(everyTask(ui, kRoverDemoGreyed), 14);
    ui.closeAll();
    menu({u"Measure Modes"_s});
    EXPECT_TRUE(ui.isEnabled(u"Standard Measure"_s));
    EXPECT_TRUE(ui.isEnabled(u"Raw Data Logging"_s)) << "it measures for the GNSS offset point";
    ui.run([] { CMenuApp::instance().ClearPageStack(); });
    ui.closeAll();

    // No demo is a reference receiver: one streams on a port of its own.
    constexpr int kReferencePort = 7;
    SimulatedReceiver reference{kReferencePort};
    G2& gnss = G2::instance();
    ProgramSettings::instance().instrumentType = InstrumentType::GnssReference;
    gnss.config().SelectProfileOfKind(int(InstrumentType::GnssReference));
    gnss.config().current.Port = {.Port = kReferencePort, .Baud = 115200};
    gnss.config().StoreCurrentProfile();
    QString error;
    bool connected = false;
    const auto epochAt = [](int second) {
        SimulatedReceiver::Epoch epoch = stillEpochAt(second);
        epoch.quality = 1;
        return epoch;
    };
    reference.streamWhile(epochAt, -50, [&] { connected = gnss.Connect(false, &error); });
    ASSERT_TRUE(connected) << error.toStdString();
    reference.epoch(epochAt(0));
    checkMapStrips(ui, {});
    EXPECT_GT(MenuWalk(ui).everyPage({}), 30);
    EXPECT_GE(everyTask(ui, kReferenceGreyed), 14);
}

} // namespace
