#include "app/project/CTessalyDoc.h"

#include "app/project/texts.h"
#include "cogo/surfaces/SurfaceTools.h"
#include "coord/dialogs/LocalisationTools.h"
#include "coord/dialogs/texts.h"
#include "coord/engine/CGeoCoordSys.h"
#include "coord/localisation/CTransform.h"
#include "features/gis/CFeatureDB.h"
#include "features/gis/texts.h"
#include "features/groupcodes/CGroupCodeEngine.h"
#include "features/groupcodes/GroupCodeDefaults.h"
#include "features/groupcodes/GroupCodeIni.h"
#include "features/linework/CFigures.h"
#include "measure/averaging/CCoordAv_CollectionManager.h"
#include "model/dialogs/project/CNewProjEngine.h"
#include "model/dialogs/project/CProjFilesDlg.h"
#include "model/landxml/LandXML.h"
#include "model/landxml/texts.h"
#include "model/project/ProjectModel.h"
#include "model/surfaces/SurfaceModel.h"
#include "platform/base/Files.h"
#include "platform/base/RollbackLog.h"
#include "platform/base/Strings.h"
#include "raw/journal/CTDSRaw.h"
#include "services/CTYBaseApp.h"
#include "services/ProgramSettings.h"
#include "services/TraverseCtrlBase.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/units/CSurveyUtility.h"
#include "view/background/BackgroundLayers.h"
#include "view/background/texts.h"

#include <QDir>
#include <QFileInfo>

namespace {

using enum CProjectFiles::Form;

const QString kIniEnding = u".ini"_s;
const QString kFiguresEnding = u"_figures.dbf"_s;
const QString kPointsEnding = u".dbf"_s;

/// The next new project starts from the code library that this one was given.
void rememberCodeTemplate(const CProjectFiles& files)
{
    const QString codes = files.GetAutomapTemplateFile(Full);
    if (!codes.isEmpty() && std::exchange(ProgramSettings::instance().defaultAutomap, codes) != codes)
        CTYBaseApp::instance().SaveIniSettings();
}

} // namespace

CTessalyDoc::CTessalyDoc() = default;

CTessalyDoc::~CTessalyDoc()
{
    // The code groups refer to the figures, and both to the points.
    m_groupCodes.reset();
    m_figures.reset();
    m_featureDb.reset();
    CTDSRaw::instance().ResetState();
    if (auto* averaging = dynamic_cast<CCoordAv_CollectionManager*>(PointAveragingBase::find()))
        averaging->Clear();
    m_background.reset();
    if (SurfaceTools* surfaces = SurfaceTools::find())
        surfaces->ClearTree();
    // Control pairs left open for editing belong to this project, not to the next one.
    if (LocalisationTools* localisation = LocalisationTools::find())
        localisation->CloseControlDlg();
    CTransform::instance().clear();
}

bool CTessalyDoc::OnOpenDocument(const QString& folder, const Review& review)
{
    m_files.SetProjectFile(folder);
    if (!LoadProjectIni())
        return false;
    m_rawPathAsRead = m_files.GetRawFile(Full);
    return (!review || review(m_files)) && OpenProject();
}

bool CTessalyDoc::CreateNewProject(CNewProjEngine& engine)
{
    if (!Prompt::succeeded(engine.files.CreateProjectDirectory(), Text::ProjectNotCreated))
        return false;
    m_files = engine.files;
    // The project's code groups start as a copy of the settings file's.
    if (const GroupCodeDefaults* defaults = GroupCodeDefaults::find())
        writeGroupCodes(m_ini, defaults->collection().unused());
    engine.ApplyToNewProject();
    if (!SaveProjectIni())
        return false;
    m_rawPathAsRead = m_files.GetRawFile(Full);
    if (!OpenProject())
        return false;
    engine.ApplyJobInfo();
    return SaveProjectIni();
}

bool CTessalyDoc::ReviewProjectFiles(CProjectFiles& files)
{
    CProjFilesDlg page;
    page.LoadFrom(files, false);
    if (!page.confirmed())
        return false;
    page.ApplyTo(files);
    // The review also chose the defaults of the next new project.
    CTYBaseApp::instance().SaveIniSettings();
    return true;
}

void CTessalyDoc::saveIfOpened()
{
    if (m_opened)
        SaveProjectIni();
}

bool CTessalyDoc::SaveProjectIni()
{
    m_ini = writeProjectIni(values(), m_opened ? currentLayers() : m_layers, m_ini);
    if (m_opened && m_groupCodes)
        writeGroupCodes(m_ini, m_groupCodes->collection());
    return Prompt::succeeded(m_files.CreateProjectDirectory(), Text::ProjectSettingsTitle) &&
           Prompt::succeeded(m_ini.save(m_files.MakePathName(kIniEnding)), Text::ProjectSettingsTitle);
}

ProjectValues CTessalyDoc::values()
{
    return {m_files, TraverseCtrlBase::instance().GetTscStat().job, GetUtility().project, mapGrid};
}

bool CTessalyDoc::LoadProjectIni()
{
    const Result<IniFile> ini = IniFile::load(m_files.MakePathName(kIniEnding));
    if (!ini) {
        Prompt::message(Text::ProjectSettingsTitle, CLoadStr(Text::ProjectNotOpened).arg(ini.message()));
        return false;
    }
    m_ini = *ini;
    readProjectIni(m_ini, values());
    m_layers = readProjectLayers(m_ini);
    return true;
}

bool CTessalyDoc::OpenProject()
{
    // Bulk work that a crash cut short is undone in the point table and the journal alike.
    Prompt::succeeded(RollbackLog::rollBack(RollbackLog::pathBeside(m_files.MakePathName(kPointsEnding))),
                      Text::ProjectSettingsTitle);
    // The surface modelling settings are chosen for one site and never stored: each project opens with the
    // defaults the program starts with, so that a minimum elevation of one site leaves no points of another
    // out.
    surfaceModelSettings() = TerrainSettings{};
    m_model = std::make_unique<ProjectModel>(projectName());
    m_model->loadFeatureCodes(m_files);
    rememberCodeTemplate(m_files);
    if (!m_model->openPoints(m_files))
        return false;
    TraverseCtrlBase::instance().ResetNextPointId();
    openFeatures();
    Prompt::succeeded(CTransform::instance().LoadLocFile());
    if (!OpenRawFile())
        return false;
    checkCoordinateSystem();
    Prompt::succeeded(CTransform::instance().finishLoading());
    readUserXml();
    restoreLayers();
    m_opened = true;
    SaveProjectIni();
    return true;
}

void CTessalyDoc::readUserXml()
{
    // The roads and other designs that the project's editors saved. A file that cannot be read is reported;
    // the next save keeps it aside before writing.
    if (const QString path = GetUserXmlPath(); fileExists(path))
        Prompt::succeeded(LandXML::Load(path, m_model->document), Text::LandXmlReadTitle);
}

void CTessalyDoc::openFeatures()
{
    openGisLibrary();
    m_figures = std::make_unique<CFigures>(m_model->document.segment(LXDocTY::Layer::Figures));
    m_figures->OpenFigureDB(m_files.MakePathName(kFiguresEnding));
    if (CFeatureDB* gis = m_featureDb.get())
        QObject::connect(m_figures.get(), &CFigures::figureDeleted, gis, &CFeatureDB::figureDeleted);
    QObject::connect(m_figures.get(), &CFigures::activeFigureExtended, &m_model->surfaces,
                     &ProjectSurfaces::figureExtended);
    QObject::connect(m_figures.get(), &CFigures::figureDeleted, &m_model->surfaces,
                     &ProjectSurfaces::figureDeleted);
    QObject::connect(m_figures.get(), &CFigures::figureReshaped, &m_model->surfaces,
                     &ProjectSurfaces::figureReshaped);
    m_groupCodes = std::make_unique<CGroupCodeEngine>(readGroupCodes(m_ini), *m_figures);
}

void CTessalyDoc::openGisLibrary()
{
    const QString library = m_files.GetFeatureFile(Full);
    if (library.isEmpty())
        return;
    if (!fileExists(library)) {
        m_files.SetFeatureFile({});
        return;
    }
    const QStringList reserved{fileNameOf(m_files.MakePathName(kPointsEnding)),
                               fileNameOf(m_files.MakePathName(kFiguresEnding))};
    m_featureDb = std::make_unique<CFeatureDB>(m_files.projectFolder(), reserved);
    if (const Status loaded = m_featureDb->LoadFeatureFile(library); !loaded) {
        m_featureDb.reset();
        Prompt::message(Text::GisLibraryTitle, CLoadStr(Text::GisLibraryNotRead).arg(loaded.message()));
    }
}

bool CTessalyDoc::OpenRawFile()
{
    CTDSRaw& journal = CTDSRaw::instance();
    const bool enciphered = m_files.GetRawEncrypt() == RawEncrypt::Enciphered;
    if (m_files.IsCopyRawFile()) {
        if (!adoptChosenRawFile()) {
            // What was asked about the chosen journal does not apply to the project's own.
            m_files.SetRawCalculate(false);
            m_files.SetRawOverwrite(false);
        }
    } else if (const QString earlier = m_rawPathAsRead;
               !earlier.isEmpty() && earlier != m_files.GetRawFile(Full) && fileExists(earlier)) {
        // The project goes on in a new journal: the setup it had comes from the one that it used so far.
        // That journal reports itself when it cannot be read, and the new one is opened all the same, so
        // that nothing is ever written to a file the project does not name.
        journal.OpenAndProcess(resolvePath(earlier), enciphered, ReplayMode::Restore);
    }
    const ReplayMode mode = !m_files.GetRawCalculate()  ? ReplayMode::Restore
                            : m_files.GetRawOverwrite() ? ReplayMode::RecomputeOverwrite
                                                        : ReplayMode::Recompute;
    journal.OpenAndProcess(m_files.GetRawFile(Full), enciphered, mode);
    return true;
}

bool CTessalyDoc::adoptChosenRawFile()
{
    const QString chosen = resolvePath(m_files.GetCopyRawFile());
    m_files.SetCopyRawFile({});
    const QFileInfo source(chosen);
    const QString inProject = QFileInfo(GetProjectFolder()).canonicalFilePath();
    if (source.absoluteDir().canonicalPath() == inProject) {
        // Already one of the project's files: the project simply goes on in it.
        m_files.SetRawFile(chosen);
        return true;
    }
    const QString copy = joinPath(GetProjectFolder(), source.fileName());
    if (fileExists(copy)) {
        // Another file of the project would be lost; the project keeps the journal it has.
        Prompt::message(Text::ProjectRawTitle, CLoadStr(Text::ProjectRawExists).arg(source.fileName()));
        return false;
    }
    if (!Prompt::succeeded(copyFile(chosen, copy), Text::ProjectRawTitle))
        return false;
    m_files.SetRawFile(copy);
    SaveProjectIni();
    return true;
}

void CTessalyDoc::checkCoordinateSystem()
{
    ProgramSettings& settings = ProgramSettings::instance();
    const QString name = settings.jobCoordSys.isEmpty() ? settings.datumHorz : settings.jobCoordSys;
    if (settings.coordSysList.contains(name))
        return;
    if (CGeoCoordSys(name).Exists()) {
        settings.coordSysList << name;
        return;
    }
    // The name is kept: positions are refused until the system is there, and never put in another one.
    const QString question = CLoadStr(Text::ProjectCoordSysMissing).arg(name);
    if (Prompt::yesNo(Text::CoordSysTitle, question))
        CTYBaseApp::instance().RunTool(Tool::ImportUserCoordSys);
}

void CTessalyDoc::restoreLayers()
{
    m_background = std::make_unique<BackgroundLayers>();
    m_background->confirmUnits = [](const QString& question) { return Prompt::okCancel({}, question); };
    m_background->RefreshProjectItems();
    // The project's user file, once first written, is listed with the background LandXML files.
    QObject::connect(&m_model->document, &LXDocTY::userFileCreated, [this](const QString& path) {
        if (m_background && m_background->addLandXml(path))
            SaveProjectIni();
    });
    m_model->surfaces.backgroundDocuments = [this] {
        std::vector<LXDocTY*> documents;
        for (const auto& layer : m_background->layers())
            if (layer->document)
                documents.push_back(layer->document.get());
        return documents;
    };
    for (const ProjectLayer& layer : m_layers) {
        if (layer.isSurface()) {
            // A bare name lies in the project folder.
            const QString path = QDir::isAbsolutePath(withForwardSlashes(layer.file))
                                     ? layer.file
                                     : GetProjectFolder() + withForwardSlashes(layer.file);
            Prompt::succeeded(m_model->surfaces.AddFile(path, layer.conf).status(),
                              Text::ProjectSettingsTitle);
            continue;
        }
        // A layer that cannot be restored is reported and no longer listed.
        if (const Status restored = m_background->restore(layer.file, layer.conf);
            !restored && !restored.message().isEmpty())
            Prompt::message(Text::BackgroundManager, restored.message());
    }
}

std::vector<ProjectLayer> CTessalyDoc::currentLayers() const
{
    // Each surface file once, under its own path.
    std::vector<ProjectLayer> surfaces;
    const QString folder = GetProjectFolder();
    for (const QString& path : m_model->surfaces.files()) {
        const bool inProject = path.startsWith(folder, Qt::CaseInsensitive);
        surfaces.push_back({.file = inProject ? path.mid(folder.size()) : path,
                            .conf = m_model->surfaces.configurationOf(path)});
    }
    std::vector<ProjectLayer> background;
    if (m_background) {
        for (const auto& layer : m_background->layers())
            background.push_back(
                {BackgroundLayers::storedFileOf(*layer), BackgroundLayers::configurationOf(*layer)});
    }
    // Background layers and surfaces alternate while both last.
    std::vector<ProjectLayer> layers;
    for (std::size_t i = 0; i < std::max(background.size(), surfaces.size()); ++i) {
        if (i < background.size())
            layers.push_back(background[i]);
        if (i < surfaces.size())
            layers.push_back(surfaces[i]);
    }
    return layers;
}
