#pragma once

#include "app/project/CDlgStart.h"
#include "app/project/CTessalyDoc.h"
#include "services/Service.h"

#include <memory>

/// Owns the open project, and gets the user from one project to the next through the project manager.
class Projects : public Service<Projects> {
public:
    enum class Outcome { Nothing, Created, Opened };

    Projects();
    ~Projects();

    /// "TY Projects" in the user's data folder, with a closing separator.
    [[nodiscard]] static QString GetDefaultProjectsFolder();
    /// The code library for new projects. The shipped one is put in the default projects folder on first use.
    [[nodiscard]] static QString GetDefaultAutomapFile();

    /// Makes sure that there is a projects folder, then runs the project manager until a project has been
    /// created or opened, or the user gives up. A project that failed to open leaves none open.
    [[nodiscard]] Outcome EnsureDataFolder();

    void saveProject();

private:
    [[nodiscard]] bool StartNewProject(CNewProjEngine& engine);
    [[nodiscard]] bool OpenProjectFile(const QString& folder, const CTessalyDoc::Review& review);
    /// Reopens the open project with other files, if the user confirms the review of them.
    [[nodiscard]] bool reviewOpenProject();
    void closeProject();
    void ResetProjectUi();

    std::unique_ptr<CTessalyDoc> m_doc;
};
