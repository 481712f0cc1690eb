#pragma once

#include "coord/CGPSPosition.h"
#include "platform/base/CProjectFiles.h"
#include "services/TscStat.h"
#include "services/UnitSettings.h"

#include <QStringList>

#include <optional>

/// What a new project will be made with: its name and files, units, coordinate system and job information.
/// The project manager prepares it from the program's defaults; the new-project page shows and changes it.
class CNewProjEngine {
public:
    /// Starts again from the program's defaults, for a project in `dataFolder` (with a closing separator).
    /// Gives the message when that folder does not exist.
    Status Prepare(const QString& dataFolder);

    /// Why `name` cannot name a new project here; nothing when it can.
    [[nodiscard]] std::optional<QString> ValidateProjectName(const QString& name) const;
    void SetProjectName(const QString& name);
    [[nodiscard]] QString GetProjectName() const { return files.projectName(); }
    /// Offers to choose another code library when the one the project would copy is missing.
    void CheckAutomapTemplate();
    /// What the project will get, a line each.
    [[nodiscard]] QString BuildSummary() const;

    // Each runs its page on this engine's values and keeps what was confirmed.
    bool RunUnitsPage();
    bool RunCoordSysPage();
    bool RunFilesPage();
    bool RunJobPage();

    /// For the project being made from this, before its settings are first written: its units.
    void ApplyToNewProject() const;
    /// Once that project's journal is open: its job information, journalled there.
    void ApplyJobInfo() const;
    /// Once that project is open: its coordinate system.
    void ApplyCoordSys() const;

    UnitSettings units;
    QStringList coordSysList;
    CGPSPosition::System coordSys;
    JobInfo job;
    CProjectFiles files;
    QString dataFolder;
};
