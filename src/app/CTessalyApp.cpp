/*
 * Starts the program, owns what lives for the run and ends it. Start-up has two halves:
 * InitInstance claims the single instance, makes the objects, reads the settings and shows the
 * window, then OnStartupContinue runs from the event loop, where dialogs can be shown, and opens
 * the data folder. Failures met before there is a window wait in m_startupFailures for the second
 * half. ExitApplication is the common way out, and m_exiting keeps it from running twice and stops
 * new tools. The remaining methods mostly pass requests from other modules on to ProgramObjects.
 */
#include "app/CTessalyApp.h"
#include "coord/dialogs/UserCoordSysCommands.h"

#include "app/ProgramObjects.h"
#include "app/frame/CMainFrame.h"
#include "app/project/CogoHistory.h"
#include "app/project/Projects.h"
#include "app/settings/ProgramIni.h"
#include "app/startup/LanguageLibrary.h"
#include "app/startup/SystemEvents.h"
#include "app/texts.h"
#include "app/tools/ToolTable.h"
#include "gnss/profiles/CGPSConfig.h"
#include "gnss/profiles/G2CorrectionServerList.h"
#include "instrument/link/CGPSSerial.h"
#include "model/automap/texts.h"
#include "platform/base/Files.h"
#include "services/JournalBase.h"
#include "services/PointStoreBase.h"
#include "services/Product.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/theme/Theme.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr QSize kDesktopWindow{960, 600};
/// A display up to this size, either way up, is a controller's, and the program fills it.
constexpr QSize kLargestControllerDisplay{1280, 800};
constexpr int kStakeAwayFromInstrument = 2;

// Turns a portrait display to landscape first, so one comparison covers both ways up: 800 x 1280
// becomes 1280 x 800 and counts as a controller, while 1920 x 1080 fails on its width.
bool isControllerDisplay(QSize display)
{
    const QSize landscape = display.width() >= display.height() ? display : display.transposed();
    return landscape.width() <= kLargestControllerDisplay.width() &&
           landscape.height() <= kLargestControllerDisplay.height();
}

void showWindow(QWidget& window, std::optional<QSize> size)
{
    window.setWindowTitle(GetProductName());
    if (size) {
        window.resize(*size);
        window.show();
    } else {
        // Without a window manager nobody else would size it.
        window.setGeometry(QGuiApplication::primaryScreen()->geometry());
        window.showFullScreen();
    }
    window.activateWindow();
}

} // namespace

// An explicit size wins; otherwise a large display gets the desktop window, and a controller
// leaves m_windowSize empty, which showWindow takes as full screen. The scale factor follows the
// area the program will really occupy, so it must be worked out after that choice.
CTessalyApp::CTessalyApp(std::optional<QSize> windowSize) : m_windowSize(windowSize)
{
    const QSize display = QGuiApplication::primaryScreen()->size();
    if (!m_windowSize && !isControllerDisplay(display))
        m_windowSize = kDesktopWindow;
    Theme::apply(CHiDpi::factorFor(m_windowSize.value_or(display)));
}

CTessalyApp::~CTessalyApp()
{
    // The project and the strips use the objects until they are gone themselves.
    m_projects.reset();
    m_frame.reset();
    m_objects.reset();
}

// The order matters. The language comes first, since even the refusal of a second instance shows a
// text. The objects must exist before LoadIniSettings fills them, and "Settings.xml" is loaded
// before the INI file because importing the older GNSS groups saves it again.
bool CTessalyApp::InitInstance()
{
    const Result<IniFile> ini = IniFile::load(programIniPath());
    if (const Status language = LoadResourceDlls(ini ? *ini : IniFile()); !language)
        m_startupFailures << language.message();
    if (!m_instance.claim()) {
        refuseSecondInstance();
        return false;
    }
    SetRunningStatus(true);

    m_objects = std::make_unique<ProgramObjects>();
    if (const Status loaded = m_objects->settingsXml.Load(); !loaded)
        m_startupFailures << loaded.message();
    LoadIniSettings(ini);
    m_projects = std::make_unique<Projects>();
    createWindow();
    watchSystem();
    // Queued, so that InitInstance returns and the event loop runs before the first dialog opens.
    QMetaObject::invokeMethod(this, &CTessalyApp::OnStartupContinue, Qt::QueuedConnection);
    return true;
}

// Runs before m_objects and m_frame exist, so it brings a bare window of its own for the message;
// that window goes when the method returns.
void CTessalyApp::refuseSecondInstance() const
{
    HostWindow window;
    showWindow(window, m_windowSize);
    Prompt::message({}, Text::AlreadyRunning);
}

// Three cases: a readable file fills the settings, an unreadable one is set aside and reported
// later, and an absent one is left for OnStartupContinue to create.
void CTessalyApp::LoadIniSettings(const Result<IniFile>& ini)
{
    if (ini) {
        readProgramIni(*ini, m_objects->settings, m_objects->utility.defaults);
        m_objects->utility.project = m_objects->utility.defaults;
        CGPSSerial::setTracing(m_objects->settings.traceLog);
        // The program's own INI file leaves out the older GNSS groups, so rewriting it once the profiles are
        // safely in "Settings.xml" makes the import happen only once.
        CGPSConfig* gnss = CGPSConfig::find();
        if (gnss && gnss->LoadFromINI(*ini, G2CorrectionServerList::find()) && m_objects->settingsXml.Save())
            SaveIniSettings();
    } else if (QFileInfo::exists(programIniPath())) {
        const Result<QString> kept = setAside(programIniPath());
        // If the unreadable file could not be set aside, SaveIniSettings must not write over it,
        // as it may still hold the user's settings.
        m_iniWritable = bool(kept);
        m_startupFailures << (kept ? CLoadStr(Text::ProgramIniSetAside).arg(ini.message(), fileNameOf(*kept))
                                   : CLoadStr(Text::ProgramIniKept).arg(ini.message()));
    }
}

void CTessalyApp::createWindow()
{
    m_frame = std::make_unique<CMainFrame>();
    connect(m_frame.get(), &CMainFrame::exitRequested, this, &CTessalyApp::ExitApplication);
    connect(&m_objects->settingsXml, &CSettingsXML::saveFailed, this,
            [](const QString& failure) { Prompt::message({}, failure); });
    showWindow(*m_frame, m_windowSize);
}

void CTessalyApp::watchSystem()
{
    m_system = std::make_unique<SystemEvents>(this);
    InstrumentLink& link = m_objects->instrumentLink;
    connect(m_system.get(), &SystemEvents::terminationRequested, this, &CTessalyApp::ExitApplication);
    // Suspending is handled directly, within the signal, so the link is dealt with before the
    // sender carries on; resuming waits for the event loop.
    connect(m_system.get(), &SystemEvents::suspending, this, [&link] { link.OnSuspend(); });
    connect(
        m_system.get(), &SystemEvents::resumed, this, [&link] { link.OnResume(); }, Qt::QueuedConnection);
}

// Each step may end the start-up: refusing the language choice or ending up without a data folder
// leads to ExitApplication.
void CTessalyApp::OnStartupContinue()
{
    ProgramSettings& settings = m_objects->settings;
    // The list is emptied as it is taken, so a failure is shown once and the loop is unaffected if
    // the member changes while a prompt is open.
    for (const QString& failure : std::exchange(m_startupFailures, {}))
        Prompt::message({}, failure);
    if (!QFileInfo::exists(programIniPath()))
        SaveIniSettings();

    m_objects->instrumentLink.connectBuiltIn();
    settings.staking.roboticMode = false;
    settings.staking.refModeTS = kStakeAwayFromInstrument;
    checkRecentCoordSystems();

    if (settings.firstLoadLanguage && HasTool(Tool::Language) && !RunTool(Tool::Language))
        return ExitApplication();

    // The user may have closed the program while the language page was up. No data folder is asked
    // for then, and the second call of ExitApplication returns at once.
    const Projects::Outcome outcome = m_exiting ? Projects::Outcome::Nothing : m_projects->EnsureDataFolder();
    if (outcome == Projects::Outcome::Nothing)
        return ExitApplication();
    if (settings.observationState)
        m_frame->ShowObservationToolbar(true);
    if (outcome == Projects::Outcome::Created)
        m_objects->setupAssistant.afterNewProject();
    else
        m_objects->setupAssistant.afterFirstOpen();
}

void CTessalyApp::ExitWithPrompt()
{
    if (Prompt::yesNo({}, CLoadStr(Text::ExitQuestion).arg(GetProductName())))
        ExitApplication();
}

// The flag is set first, so that RunTool refuses anything a closing page tries to start. Pages
// close before the instruments are disconnected, and the project and settings are saved while
// their objects still exist.
void CTessalyApp::ExitApplication()
{
    if (std::exchange(m_exiting, true))
        return;
    m_objects->menu.ClearPageStack();
    m_frame->pages().dismissAll();
    SetRunningStatus(false);
    m_objects->instrumentLink.disconnectAll();
    m_projects->saveProject();
    SaveIniSettings();
    m_frame->hide();
    emit exited();
}

// True only when both files were saved. The XML is saved first and its result kept aside, so a
// failure there does not stop the INI file from being written, and a blocked INI file does not
// stop the XML.
bool CTessalyApp::SaveIniSettings()
{
    CGPSSerial::setTracing(m_objects->settings.traceLog);
    // Must precede the save, so that the current profile is up to date in what is written.
    m_objects->totalStation.SyncCurrentProfile();
    const bool xmlSaved = m_objects->settingsXml.Save();
    return m_iniWritable &&
           Prompt::succeeded(
               writeProgramIni(m_objects->settings, m_objects->utility.defaults).save(programIniPath())) &&
           xmlSaved;
}

bool CTessalyApp::HasTool(Tool tool) const
{
    return hasTool(tool);
}

bool CTessalyApp::RunTool(Tool tool, const ToolRequest& request)
{
    return !m_exiting && runTool(tool, request);
}

// Empty when there is no point store or the point was not stored; the journal then gets no entry.
// The name is read after the dialog, since the user enters it there.
std::optional<QString> CTessalyApp::StorePointWithDialog()
{
    Pnt point;
    PointStoreBase* points = PointStoreBase::find();
    if (!points || !points->EditStorePoint(point, StoreFlag::Entered))
        return std::nullopt;
    JournalBase::instance().WriteStorePoint(point);
    return point.name;
}

// An empty code is replaced by the default feature name, so callers cannot tell from the result
// that none was chosen.
QString CTessalyApp::GetTopoCode() const
{
    const QString& code = m_objects->topo.code();
    return code.isEmpty() ? CLoadStr(Text::DefaultFeatureName) : code;
}

void CTessalyApp::SetTopoCode(const QString& code)
{
    m_objects->topo.SetCode(code);
}

FigureLineMode CTessalyApp::GetLineMode() const
{
    return m_objects->topo.lineMode();
}

void CTessalyApp::SetLineMode(FigureLineMode mode)
{
    m_objects->topo.SetLineMode(mode);
}

void CTessalyApp::refreshTopoStrip()
{
    m_objects->topo.UpdateLineMode();
}

bool CTessalyApp::ConnectInstrument()
{
    return m_objects->instrumentLink.ConnectInstrument();
}

void CTessalyApp::LogInstrumentSelected()
{
    m_objects->instrumentLink.LogInstrumentSelected();
}

QString CTessalyApp::GetDefaultAutomapFile()
{
    return Projects::GetDefaultAutomapFile();
}

void CTessalyApp::AppendCogoHistory(const QString& results)
{
    Prompt::succeeded(CogoHistory::append(results));
}

// Returns what SetBatteryState last recorded. Polling comes first, so that a level reported during
// the poll is already included.
BatteryStatus CTessalyApp::GetBatteryText()
{
    if (InstrumentLink* link = InstrumentLink::find())
        link->pollBattery();
    return m_battery.status();
}
