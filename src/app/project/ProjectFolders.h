#pragma once

#include <QDateTime>
#include <QString>

#include <vector>

struct ProjectEntry {
    QString name;
    QDateTime changed; ///< of its settings file; invalid when that cannot be read
};

/// The projects in `folder`: the sub-folders that hold a settings file of their own name.
[[nodiscard]] std::vector<ProjectEntry> listProjects(const QString& folder);

/// Deletes a project's folder with all it holds. A link is removed, never followed.
/// Stops at the first entry that cannot be deleted.
[[nodiscard]] bool deleteProjectFolder(const QString& path);

/// Whether `path` is the open project's folder, however it is spelt.
[[nodiscard]] bool isOpenProjectFolder(const QString& path);
