/*
 * Runs the project manager in a loop and owns the one open document. A choice made there ends in
 * creating, opening or reopening a project, and each of these first closes the current one, which
 * saves it and clears the state that services and settings hold for it. Only after the new
 * document has opened is the user interface started afresh. When opening fails, the half-open
 * document is closed too and the manager comes up again.
 */
#include "app/project/Projects.h"

#include "app/CTessalyApp.h"
#include "app/frame/CMainFrame.h"
#include "app/frame/TopoState.h"
#include "app/link/InstrumentStrip.h"
#include "cogo/CogoTools.h"
#include "model/dialogs/project/CNewProjEngine.h"
#include "platform/base/Files.h"
#include "platform/base/Paths.h"
#include "platform/base/Strings.h"
#include "raw/journal/CTDSRaw.h"
#include "services/GnssBase.h"
#include "services/KRVUpdateLock.h"
#include "services/MapViewBase.h"
#include "services/MenuAppBase.h"
#include "services/ProgramSettings.h"
#include "services/StkManagerBase.h"
#include "services/TraverseCtrlBase.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/units/CSurveyUtility.h"

namespace {

/// Falls back on the default folder when the stored one has gone.
bool ensureProjectsFolder(ProgramSettings& settings)
{
    if (!settings.dataPath.isEmpty() && folderExists(settings.dataPath)) {
        settings.dataPath = resolvePath(settings.dataPath);
        return true;
    }
    if (!Prompt::succeeded(createFolder(Projects::GetDefaultProjectsFolder())))
        return false;
    // Reached only once the default folder has been created, so a failure leaves the stored path
    // as it was.
    settings.dataPath = Projects::GetDefaultProjectsFolder();
    CTYBaseApp::instance().SaveIniSettings();
    return true;
}

} // namespace

Projects::Projects() = default;
Projects::~Projects() = default;

QString Projects::GetDefaultProjectsFolder()
{
    return Paths::dataFile(u"TY Projects"_s) + u'/';
}

QString Projects::GetDefaultAutomapFile()
{
    const QString name = u"survey.csv"_s;
    const QString standard = GetDefaultProjectsFolder() + name;
    // A reference into the settings: filling in an empty value below changes the setting itself,
    // though nothing is saved here.
    QString& file = ProgramSettings::instance().defaultAutomap;
    if (file.isEmpty())
        file = standard;
    // Only the standard path gets the shipped file copied to it; a path the user chose is returned
    // without a check. If the folder or the copy fails, the shipped file itself is returned while
    // the setting keeps the standard path, so the next call tries the copy again.
    if (file == standard && !fileExists(standard) &&
        !(createFolder(GetDefaultProjectsFolder()) && copyFile(Paths::resource(name), standard)))
        return Paths::resource(name);
    return file;
}

// Nothing is returned when there is no projects folder, when the user leaves the manager, when the
// program is exiting, and also when the user picks the project that is already open, since nothing
// has changed then.
Projects::Outcome Projects::EnsureDataFolder()
{
    ProgramSettings& settings = ProgramSettings::instance();
    if (!ensureProjectsFolder(settings))
        return Outcome::Nothing;

    using enum CDlgStart::Choice;
    while (!CTessalyApp::instance().isExiting()) {
        CNewProjEngine engine;
        CDlgStart manager(engine, settings.dataPath, settings.recentProject);
        const CDlgStart::Choice choice = manager.ShowStart();
        if (choice == Nothing)
            break;

        // Stored before the project is opened, so that after a failed attempt the manager comes up
        // again with the same folder and name.
        settings.dataPath = manager.GetProjectsFolder();
        settings.recentProject = manager.GetProjectName();
        CTYBaseApp::instance().SaveIniSettings();

        // The two are joined as they stand, so the projects folder has to end with a separator.
        const QString folder = settings.dataPath + settings.recentProject;
        if (choice == New) {
            if (StartNewProject(engine))
                return Outcome::Created;
        } else if (!isOpenProjectFolder(folder)) {
            if (OpenProjectFile(folder, choice == OpenWithReview ? CTessalyDoc::ReviewProjectFiles
                                                                 : CTessalyDoc::Review()))
                return Outcome::Opened;
        } else if (choice == Open) {
            MenuAppBase::instance().ClearPageStack();
            break;
        } else if (reviewOpenProject()) {
            return Outcome::Opened;
        }
    }
    return Outcome::Nothing;
}

void Projects::saveProject()
{
    if (m_doc)
        m_doc->saveIfOpened();
}

bool Projects::StartNewProject(CNewProjEngine& engine)
{
    // Lives until the function returns, and so spans both the closing of the old project and the
    // setting up of the new one.
    const KRVUpdateLock lock;
    closeProject();
    m_doc = std::make_unique<CTessalyDoc>();
    if (!m_doc->CreateNewProject(engine)) {
        closeProject();
        return false;
    }
    ResetProjectUi();
    engine.ApplyCoordSys();
    return true;
}

bool Projects::OpenProjectFile(const QString& folder, const CTessalyDoc::Review& review)
{
    const KRVUpdateLock lock;
    closeProject();
    m_doc = std::make_unique<CTessalyDoc>();
    if (!m_doc->OnOpenDocument(folder, review)) {
        closeProject();
        return false;
    }
    ResetProjectUi();
    return true;
}

bool Projects::reviewOpenProject()
{
    // This has to be a copy: OpenProjectFile destroys the document that owns the original before
    // it calls the callback. It also leaves the open project's files untouched when the user turns
    // the review down.
    CProjectFiles reviewed = m_doc->projectFiles();
    return CTessalyDoc::ReviewProjectFiles(reviewed) &&
           OpenProjectFile(reviewed.projectFolder(), [&](CProjectFiles& files) {
               files = reviewed;
               return true;
           });
}

void Projects::closeProject()
{
    // Points of one project may not be stored into the next.
    if (GnssBase* gnss = GnssBase::find())
        gnss->EndContinuousStoring();
    // Saving must come before the reset, because the document's destructor saves nothing. With no
    // document open this does nothing, so closing twice does no harm.
    saveProject();
    CMainFrame::instance().setProjectOpen(false);
    m_doc.reset();

    // Nothing of one project may carry over into the next.
    TraverseCtrlBase::instance().ResetSetup();
    if (CogoTools* cogo = CogoTools::find())
        cogo->ForgetProject();
    if (StkManagerBase* staking = StkManagerBase::find()) {
        staking->SetUseSurface(false);
        staking->ForgetProject();
    }
    // Units and formats set for one project give way to the program's defaults until the next
    // project brings its own.
    GetUtility().project = GetUtility().defaults;
    ProgramSettings& settings = ProgramSettings::instance();
    settings.jobCoordSys.clear();
    settings.jobGeoidKind = GeoidKind::None;
    settings.jobGeoidName.clear();
}

// Needs an open document, so both callers run it only after opening or creating has succeeded.
void Projects::ResetProjectUi()
{
    CTDSRaw::instance().WriteJobHeader(true);
    CTDSRaw::instance().WriteMode();

    MapViewBase::instance().ResetMarks();
    TraverseCtrlBase::instance().DrawSetup();
    TopoState::instance().SetLineMode(FigureLineMode::None);
    TopoState::instance().SetCode({});
    // The measure mode of the last project is none of this one's: the strip starts as for its setup.
    InstrumentStrip::Initialize();
    CMainFrame::instance().setProjectOpen(true);
    CMainFrame::instance().ZoomExtents();
}
