/*
 * Builds the paths of shipped, settings and data files; asking for a settings or data path also
 * creates its folder, even when the file is only to be read.
 */
#include "platform/base/Paths.h"

#include "platform/base/Files.h"
#include "platform/base/Strings.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {

QString writableFolder(QStandardPaths::StandardLocation location)
{
    // Read again on each call. When set, it replaces both locations, so settings and data share
    // one folder and their file names must differ; "/tmp/t/" gives "/tmp/t".
    const QString home = qEnvironmentVariable("TESSALY_HOME");
    const QString folder = home.isEmpty() ? joinPath(QStandardPaths::writableLocation(location), u"tessaly"_s)
                                          : QDir::cleanPath(QDir(home).absolutePath());
    // A failure shows, with its reason, when a file is written there.
    std::ignore = createFolder(folder);
    return folder;
}

} // namespace

QString Paths::programFolder()
{
    return QCoreApplication::applicationDirPath();
}

QString Paths::resource(const QString& name)
{
    return resolvePath(programFolder() + u"/resources/"_s + name);
}

QString Paths::settingsFolder()
{
    return writableFolder(QStandardPaths::GenericConfigLocation);
}

QString Paths::settingsFile(const QString& name)
{
    return resolvePath(joinPath(settingsFolder(), name));
}

QString Paths::dataFolder()
{
    return writableFolder(QStandardPaths::GenericDataLocation);
}

QString Paths::dataFile(const QString& name)
{
    return resolvePath(joinPath(dataFolder(), name));
}
