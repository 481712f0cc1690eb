#pragma once

#include "app/project/ProjectFolders.h"
#include "ui/dialogs/CZVDialog.h"

class CGridCtrl;
class CNewProjEngine;

/// The project manager: lists, deletes and chooses projects. Opening and creating are left to the caller.
class CDlgStart : public CZVDialog {
public:
    enum class Choice { Nothing, New, Open, OpenWithReview };

    /// `engine` receives the definition of a new project. `recentProject` is selected at first.
    CDlgStart(CNewProjEngine& engine, const QString& projectsFolder, const QString& recentProject);

    [[nodiscard]] Choice ShowStart();

    /// With a closing separator.
    [[nodiscard]] const QString& GetProjectsFolder() const { return m_folder; }
    [[nodiscard]] const QString& GetProjectName() const { return m_name; }

    bool PreTranslateMessage(QKeyEvent& key) override;

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void focusFirstControl() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildButtons();
    void showFolder();
    void fillList();
    void sortList();
    void chooseFolder();
    void newProject();
    void openSelected(Choice choice);
    void deleteProject(int row);

    CNewProjEngine& m_engine;
    QString m_folder;
    QString m_name;
    Choice m_choice = Choice::Nothing;

    std::vector<ProjectEntry> m_projects;
    int m_sortColumn;
    Qt::SortOrder m_sortOrder = Qt::DescendingOrder;

    CBtn* m_folderButton;
    CGridCtrl* m_list;
    CBtn* m_open = nullptr;
    CBtn* m_review = nullptr;
    CBtn* m_new = nullptr;
};
