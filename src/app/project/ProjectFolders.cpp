/*
 * Works on project folders straight from the file system: it finds those that hold a matching
 * settings file, deletes one with its contents, and tells whether a path leads to the open
 * project. No list is kept between calls.
 */
#include "app/project/ProjectFolders.h"

#include "platform/base/Strings.h"
#include "services/CTYBaseDoc.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

std::vector<ProjectEntry> listProjects(const QString& folder)
{
    std::vector<ProjectEntry> projects;
    for (const QFileInfo& candidate : QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString iniName = candidate.fileName() + u".ini"_s;
        const QFileInfoList files = QDir(candidate.filePath()).entryInfoList(QDir::Files);
        // Letter case is ignored, so folder "Site" also counts as a project with "SITE.INI".
        const auto ini = std::ranges::find_if(files, [&](const QFileInfo& file) {
            return file.fileName().compare(iniName, Qt::CaseInsensitive) == 0;
        });
        if (ini != files.end())
            projects.push_back({candidate.fileName(), ini->lastModified()});
    }
    return projects;
}

bool deleteProjectFolder(const QString& path)
{
    // A trailing separator would make the link test look at the link's target.
    const QFileInfo entry(QDir::cleanPath(path));
    if (entry.isSymLink() || !entry.isDir())
        return QFile::remove(entry.filePath());

    const QFileInfoList contents =
        QDir(entry.filePath())
            .entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // A folder can be removed only once it is empty, so its contents go first; one failure skips
    // the rest and the removal.
    return std::ranges::all_of(
               contents, [](const QFileInfo& inner) { return deleteProjectFolder(inner.filePath()); }) &&
           QDir().rmdir(entry.filePath());
}

bool isOpenProjectFolder(const QString& path)
{
    const CTYBaseDoc* open = CTYBaseDoc::find();
    // The existence test comes first because a missing path has an empty canonical path, and two
    // empty ones would compare equal.
    return open && QFileInfo::exists(path) &&
           QFileInfo(path).canonicalFilePath() == QFileInfo(open->GetProjectFolder()).canonicalFilePath();
}
