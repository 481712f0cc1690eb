#pragma once

#include "app/settings/ProjectIni.h"
#include "platform/base/CProjectFiles.h"
#include "services/CTYBaseDoc.h"

#include <functional>
#include <memory>

class CFeatureDB;
class CFigures;
class CGroupCodeEngine;
class BackgroundLayers;
class ProjectModel;
class CNewProjEngine;

/// One project, from the start of opening until it is closed. Opening is tried once: after a failure, which
/// has been shown to the user, the object is of no further use.
class CTessalyDoc : public CTYBaseDoc {
public:
    /// May change the files that a project opens with. False gives the opening up.
    using Review = std::function<bool(CProjectFiles&)>;

    CTessalyDoc();
    /// Saves nothing: see saveIfOpened.
    ~CTessalyDoc() override;

    [[nodiscard]] bool OnOpenDocument(const QString& folder, const Review& review = {});
    [[nodiscard]] bool CreateNewProject(CNewProjEngine& engine);

    /// The user's review of a project's files.
    [[nodiscard]] static bool ReviewProjectFiles(CProjectFiles& files);

    /// A project that did not finish opening is left as it was found.
    void saveIfOpened();

    [[nodiscard]] CProjectFiles& projectFiles() override { return m_files; }
    [[nodiscard]] QString projectName() const override { return m_files.projectName(); }
    [[nodiscard]] QString GetProjectFolder() const override { return m_files.projectFolder(); }
    bool SaveProjectIni() override;

private:
    [[nodiscard]] ProjectValues values();
    [[nodiscard]] bool LoadProjectIni();
    [[nodiscard]] bool OpenProject();
    void openFeatures();
    void readUserXml();
    void openGisLibrary();
    [[nodiscard]] bool OpenRawFile();
    /// Makes the journal chosen in the review the project's, copied into its folder unless it lies there.
    /// False, after a message, when the project keeps its own journal.
    [[nodiscard]] bool adoptChosenRawFile();
    void checkCoordinateSystem();
    void restoreLayers();
    [[nodiscard]] std::vector<ProjectLayer> currentLayers() const;

    CProjectFiles m_files;
    IniFile m_ini;                      ///< as last read or written
    std::vector<ProjectLayer> m_layers; ///< as read
    QString m_rawPathAsRead;
    bool m_opened = false;

    // What lives while the project is open, in the order in which it is made.
    std::unique_ptr<ProjectModel> m_model;
    std::unique_ptr<CFeatureDB> m_featureDb;
    std::unique_ptr<CFigures> m_figures;
    std::unique_ptr<CGroupCodeEngine> m_groupCodes;
    std::unique_ptr<BackgroundLayers> m_background;
};
