#pragma once

#include "platform/geometry/Coord.h"
#include "support/Testing.h"
#include "support/ui/ScreenDriver.h"

#include <memory>

class CTessalyApp;

/// Runs the real program in this process, in the test's own home, at 800 x 480.
///
///     TEST_F(AppTest, CommentIsJournalled)
///     {
///         bootWithProject();
///         menu({"Survey Tools", "Add Comment"});
///         ui.type("Fence is leaning");
///         ui.tap("OK");
///         EXPECT_TRUE(projectFile(".raw").contains("--Fence is leaning"));
///     }
///
/// The program's objects are found as usual (`CSvPnts::instance()`). Call whatever may open a dialog through
/// `ui.run`. For a suite of another name, write `using ScreenMenus = AppTest;`.
class AppTest : public testing::Test {
protected:
    AppTest();
    ~AppTest() override;

    /// Starts the program and returns at its first screen. Write settings files before this.
    void launch();
    /// As launch, choosing English at the first start: returns at the project manager.
    void boot();
    /// Boots and creates a project with the default settings: returns at the map.
    void bootWithProject(const QString& name = QStringLiteral("Job"));

    /// These start from the project manager or the map, decline a station setup, and return at the map.
    void createProject(const QString& name);
    void openProject(const QString& name);

    /// Ends the program as closing its window does, whatever is on the screen.
    void exitProgram();
    /// Exits, boots again and opens the project that was open.
    void restart();
    [[nodiscard]] bool isRunning() const;
    /// The login manager's word that the machine goes to sleep, or has woken when `sleeping` is false, as the
    /// system bus hands it to the program.
    void systemSleeps(bool sleeping);

    /// Opens the main menu, unless it is up already, and taps these captions one after another.
    void menu(const QStringList& captions = {});
    /// Taps the map where the project point `name` is drawn.
    void tapPointOnMap(const QString& name);
    /// Taps the map where that position is drawn.
    void tapMapAt(Coord3 position);

    /// The folder of a project in the default projects folder, with a closing separator; of the project
    /// created or opened last when no name is given.
    [[nodiscard]] QString projectFolder(const QString& name = {}) const;
    /// The bytes of that project's file with this ending: ".raw", "_User.xml".
    [[nodiscard]] QByteArray projectFile(const QString& ending) const;
    /// The bytes of "Quillby.ini" or "Settings.xml".
    [[nodiscard]] static QByteArray settingsFile(const QString& name);

    ScreenDriver ui;

private:
    void showProjectManager();

    std::unique_ptr<CTessalyApp> m_app;
    QString m_project;
};

/// Opens the main menu, unless it is up already, and taps these captions one after another: AppTest::menu
/// for the steps that share the driver only.
void walkMenu(ScreenDriver& ui, const QStringList& captions);
