/*
 * Checks keyboard shortcuts at two levels. The fixture tests assign a command through the screens
 * and restart the program, so the choice must survive in the settings. The others put a key code
 * into a FakeApp, send a key event to OnHardwareKey and compare both its answer and the tools run;
 * false leaves the key to the window.
 */
#include "app/tools/KeyCommands.h"
#include "services/ProgramSettings.h"
#include "support/FakeShell.h"
#include "support/app/AppTest.h"

#include <QKeyEvent>

namespace {

using KeyboardShortcuts = AppTest;

TEST_F(KeyboardShortcuts, BoundKeyRunsItsCommandOnTheMapAfterARestart)
{
    bootWithProject();
    menu({"Settings", "Keyboard Shortcuts"});
    ui.tap("COGO history");
    ui.tap("Assign key");
    ui.press(Qt::Key_F3);
    ui.tap("OK");
    // The file holds 0x72 for F3, not the value of Qt::Key_F3, which is a different number.
    EXPECT_TRUE(settingsFile("Quillby.ini").contains("COGOHistory=0x72"));

    restart();
    ui.press(Qt::Key_F3);
    EXPECT_THAT(ui.title().toStdString(), testing::HasSubstr("History"));
}

// The topo strip's user button runs the command chosen for it in the shortcuts, also after a restart.
TEST_F(KeyboardShortcuts, TheUserButtonRunsTheCommandChosenForIt)
{
    bootWithProject();
    menu({"Settings", "Keyboard Shortcuts"});
    ui.tap("COGO history");
    ui.tap("User button");
    ui.tap("OK");

    restart();
    // The first tap on this name, in the shortcuts screen, made the assignment; this one must run
    // it.
    ui.tap("User button");
    EXPECT_THAT(ui.title().toStdString(), testing::HasSubstr("History"));
}

TEST(KeyCommands, RunOnlyWhereTheyAreAllowed)
{
    using enum ToolbarMode;
    // `code` is the stored binding, `key` the key pressed, and an empty `runs` means refused. In
    // Topo, Return measures even when bound to Calculator. COGOHistory on N is refused in Inverse,
    // while on F2 it runs there, but not in Resection.
    const struct {
        const char* command;
        Qt::Key key;
        int code;
        ToolbarMode mode;
        std::optional<Tool> runs;
    } cases[] = {
        {"MeasPnt", Qt::Key_Return, 0x0D, Staking, Tool::Measure},
        {"MeasPnt", Qt::Key_Return, 0x0D, PointTool, {}},
        {"Calculator", Qt::Key_Return, 0x0D, Topo, Tool::Measure},
        {"Calculator", Qt::Key_F3, 0x72, Staking, {}},
        {"COGOHistory", Qt::Key_N, 'N', Topo, Tool::CogoHistory},
        {"COGOHistory", Qt::Key_N, 'N', Inverse, {}},
        {"COGOHistory", Qt::Key_F2, 0x71, Inverse, Tool::CogoHistory},
        {"COGOHistory", Qt::Key_F2, 0x71, Resection, {}},
        {"EleBubble", Qt::Key_F3, 0x72, PointTool, Tool::GnssBubble},
        {"Target3", Qt::Key_F3, 0x72, Topo, {}},
        {"Positive", Qt::Key_F1, 0x70, Topo, {}},
    };
    for (const auto& [command, key, code, mode, runs] : cases) {
        SCOPED_TRACE(testing::Message() << command << " in mode " << static_cast<int>(mode));
        // A new app for each case keeps bindings and toolsRun from carrying over.
        FakeApp app;
        app.settings.instrumentType = InstrumentType::GnssRover;
        app.settings.shortcutKeys[command] = code;
        EXPECT_EQ(OnHardwareKey(QKeyEvent(QEvent::KeyPress, key, {}), mode), runs.has_value());
        EXPECT_EQ(app.toolsRun, runs ? std::vector{*runs} : std::vector<Tool>{});
    }
}

// A tool that cannot start (no strip, no receiver with a tilt sensor) leaves its key to the window; one that
// started and was then cancelled has taken it.
TEST(KeyCommands, ARefusedCommandLeavesItsKeyToTheWindow)
{
    const struct {
        const char* command;
        Tool tool;
        bool taken;
    } cases[] = {
        {"EleBubble", Tool::GnssBubble, false},
        {"MeasPnt", Tool::Measure, false},
        {"FigureList", Tool::ChooseFigure, true},
        {"AutomapLib", Tool::ChooseCode, true},
    };
    for (const auto& [command, tool, taken] : cases) {
        SCOPED_TRACE(command);
        FakeApp app;
        app.settings.instrumentType = InstrumentType::GnssRover;
        app.settings.shortcutKeys[command] = 0x72;
        app.toolsFailing = {tool};
        EXPECT_EQ(OnHardwareKey(QKeyEvent(QEvent::KeyPress, Qt::Key_F3, {}), ToolbarMode::Topo), taken);
        // The tool was attempted in every case, so a false above comes from its failing, not from
        // an unknown key.
        EXPECT_EQ(app.toolsRun, std::vector{tool});
    }
}

} // namespace
