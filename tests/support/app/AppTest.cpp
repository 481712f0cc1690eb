/*
 * Creates the program's application object inside the test and drives it through its screens by
 * their titles and captions. launch() makes m_app, boot() gets past the language question, and the
 * project steps remember the name in m_project, on which restart(), projectFolder() and
 * projectFile() build. exitProgram() serves tests, restart() and the destructor alike.
 */
#include "support/app/AppTest.h"

#include "app/CTessalyApp.h"
#include "app/project/Projects.h"
#include "app/startup/SystemEvents.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Paths.h"
#include "services/MapModelBase.h"
#include "services/MapViewBase.h"
#include "services/ProgramSettings.h"

namespace {

constexpr QSize kScreen{800, 480};
const QString kProjectManager = u"Project Manager"_s;

} // namespace

AppTest::AppTest() = default;

AppTest::~AppTest()
{
    try {
        exitProgram();
    } catch (const std::exception& stuck) {
        // An exception that left the destructor would end the whole test run, so it is recorded as
        // a failure instead.
        ADD_FAILURE() << stuck.what();
    }
}

void AppTest::launch()
{
    m_app = std::make_unique<CTessalyApp>(kScreen);
    ui.run([this] {
        // A refused start leaves m_app null, which isRunning() and exitProgram() allow for.
        if (!m_app->InitInstance())
            m_app.reset();
    });
    ui.waitUntil([this] { return !ui.title().isEmpty(); }, u"the first screen"_s);
}

void AppTest::boot()
{
    launch();
    if (ui.shows(u"English (Default)"_s))
        ui.tap(u"English (Default)"_s);
    ui.expectTitle(kProjectManager);
}

void AppTest::bootWithProject(const QString& name)
{
    boot();
    createProject(name);
}

void AppTest::createProject(const QString& name)
{
    showProjectManager();
    ui.tap(u"New"_s);
    ui.type(name);
    ui.tap(u"OK"_s);
    m_project = name;
    if (ui.shows(u"store the point that the instrument stands on"_s))
        ui.tap(u"No"_s);
}

void AppTest::openProject(const QString& name)
{
    showProjectManager();
    ui.tap(name);
    ui.tap(u"Open"_s);
    m_project = name;
    if (ui.shows(u"still set up as it was last time"_s))
        ui.tap(u"Yes"_s);
}

void AppTest::exitProgram()
{
    // Skipped when the program has ended already, as when a test exits it and the destructor calls
    // this again.
    if (isRunning())
        ui.run([this] { m_app->ExitApplication(); });
    ui.closeAll();
    m_app.reset();
}

void AppTest::restart()
{
    exitProgram();
    boot();
    if (!m_project.isEmpty())
        openProject(m_project);
}

bool AppTest::isRunning() const
{
    return m_app && ProgramSettings::find() && !m_app->isExiting();
}

void AppTest::systemSleeps(bool sleeping)
{
    auto* system = m_app ? m_app->findChild<SystemEvents*>() : nullptr;
    ASSERT_TRUE(system);
    // The slot is called by its name, so renaming it shows up here at run time, as a failed
    // assertion.
    ui.run(
        [&] { ASSERT_TRUE(QMetaObject::invokeMethod(system, "onPrepareForSleep", Q_ARG(bool, sleeping))); });
}

void walkMenu(ScreenDriver& ui, const QStringList& captions)
{
    // The main menu's title begins with "Project: ", so a walk can go on from an open menu without
    // tapping Menu.
    if (!ui.title().startsWith(u"Project: "))
        ui.tap(u"Menu"_s);
    for (const QString& caption : captions)
        ui.tap(caption);
}

void AppTest::menu(const QStringList& captions)
{
    walkMenu(ui, captions);
}

void AppTest::tapPointOnMap(const QString& name)
{
    const CgPoint* point = CSvPnts::instance().GetPoint(name);
    ASSERT_TRUE(point) << name.toStdString();
    tapMapAt(point->getPnt().coords());
}

void AppTest::tapMapAt(Coord3 position)
{
    MapViewBase& view = MapViewBase::instance();
    const std::optional<ScenePoint> scene = MapModelBase::instance().toScene(position);
    // Both steps, from map position to scene and from scene to pixel, can come back empty; the
    // test then fails rather than tap somewhere else.
    const std::optional<QPointF> pixel = scene ? view.projection().toPixel(*scene) : std::nullopt;
    ASSERT_TRUE(pixel) << position.north << ' ' << position.east;
    ui.tap(*view.widget(), pixel->toPoint());
}

QString AppTest::projectFolder(const QString& name) const
{
    return Projects::GetDefaultProjectsFolder() + (name.isEmpty() ? m_project : name) + u'/';
}

QByteArray AppTest::projectFile(const QString& ending) const
{
    // After bootWithProject(), ".raw" leads to Job/Job.raw in the projects folder.
    return TempHome::read(projectFolder() + m_project + ending);
}

QByteArray AppTest::settingsFile(const QString& name)
{
    return TempHome::read(Paths::settingsFile(name));
}

void AppTest::showProjectManager()
{
    if (ui.title() != kProjectManager)
        menu({kProjectManager});
}
