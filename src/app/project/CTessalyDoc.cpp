#include "app/project/CTessalyDoc.h"

#include "app/project/NewProjectDraft.h"
#include "app/project/texts.h"
#include "cogo/surfaces/SurfaceTools.h"
#include "coord/dialogs/texts.h"
#include "coord/engine/CGeoCoordSys.h"
#include "coord/localisation/CTransform.h"
#include "model/project/ProjectModel.h"
#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include "services/CTYBaseApp.h"
#include "services/ProgramSettings.h"
#include "services/TraverseCtrlBase.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/units/CSurveyUtility.h"

namespace {

using enum CProjectFiles::Form;

const QString kIniEnding = u".ini"_s;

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
    // PENDING(raw): close the journal
    // PENDING(measure): CCoordAv_CollectionManager::Clear
    // PENDING(view): clear and close the background layer manager
    if (SurfaceTools* surfaces = SurfaceTools::find())
        surfaces->ClearTree();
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

bool CTessalyDoc::CreateNewProject(NewProjectDraft& engine)
{
    if (!Prompt::succeeded(engine.files.CreateProjectDirectory(), Text::ProjectNotCreated))
        return false;
    // PENDING(features): the project's code groups start as a copy of the settings file's
    m_files = engine.files;
    if (!SaveProjectIni())
        return false;
    m_rawPathAsRead = m_files.GetRawFile(Full);
    return OpenProject();
}

bool CTessalyDoc::ReviewProjectFiles(CProjectFiles& files)
{
    // PENDING(model): run CProjFilesDlg on the files
    Q_UNUSED(files)
    return Prompt::okCancel(Text::ProjectReviewButton, files.GetRawFile(Name));
}

void CTessalyDoc::saveIfOpened()
{
    if (m_opened)
        SaveProjectIni();
}

bool CTessalyDoc::SaveProjectIni()
{
    m_ini = writeProjectIni(values(), m_opened ? currentLayers() : m_layers, m_ini);
    // PENDING(features): once m_opened, replace the groups CODEGROUPS and CODEGROUPnn of m_ini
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
    restoreLayers();
    m_opened = true;
    SaveProjectIni();
    return true;
}

void CTessalyDoc::openFeatures()
{
    if (!fileExists(m_files.GetFeatureFile(Full)))
        m_files.SetFeatureFile({});
    // PENDING(features): load the feature list file, if there is one; open the figure database; read the code
    // groups from m_ini
}

bool CTessalyDoc::OpenRawFile()
{
    // PENDING(raw): CTDSRaw::OpenAndProcess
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
    // PENDING(view): hand the other layers to the background layer manager
    for (const ProjectLayer& layer : m_layers) {
        if (!layer.isSurface())
            continue;
        // A bare name lies in the project folder.
        const QString path = QDir::isAbsolutePath(withForwardSlashes(layer.file))
                                 ? layer.file
                                 : GetProjectFolder() + withForwardSlashes(layer.file);
        Prompt::succeeded(m_model->surfaces.addFile(path).status(), Text::ProjectSettingsTitle);
    }
}

std::vector<ProjectLayer> CTessalyDoc::currentLayers() const
{
    // PENDING(view): the layers of the background layer manager in place of those read
    std::vector<ProjectLayer> layers;
    std::ranges::copy_if(m_layers, std::back_inserter(layers),
                         [](const ProjectLayer& l) { return !l.isSurface(); });
    // Each surface file once, under its own path.
    const QString folder = GetProjectFolder();
    for (const QString& path : m_model->surfaces.files()) {
        const bool inProject = path.startsWith(folder, Qt::CaseInsensitive);
        layers.push_back({.file = inProject ? path.mid(folder.size()) : path, .conf = u"0"_s});
    }
    return layers;
}
