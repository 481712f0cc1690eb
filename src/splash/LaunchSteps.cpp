#include "splash/LaunchSteps.h"

#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include "splash/SplashBuild.h"
#include "splash/texts.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

constexpr double kKBPerMB = 1024.0;

QString product()
{
    return QString::fromLatin1(SplashBuild::kProduct);
}

/// An argument of an Exec key: quoted, with the characters that quoting leaves special escaped, and then
/// the backslashes of that escaped again as every string value of the file needs.
QString execArgument(const QString& argument)
{
    QString quoted;
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted.replace(u'%', u"%%"_s);
    QString value = u'"' + quoted + u'"';
    return value.replace(u'\\', u"\\\\"_s);
}

void createShortcuts(const LaunchEnvironment& environment)
{
    const QByteArray entry = desktopEntry(environment.launcher);
    for (const QString& folder : environment.shortcutFolders) {
        // A shortcut that cannot be written does not keep the program from starting.
        const QString path = joinPath(folder, product() + u".desktop"_s);
        if (createFolder(folder) && replaceFile(path, entry))
            QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
    }
}

bool enoughMemory(const LaunchEnvironment& environment)
{
    const std::optional<double> freeKB = environment.availableMemoryKB();
    if (!freeKB)
        return true;
    const double freeMB = std::floor(*freeKB / kKBPerMB);
    if (freeMB >= SplashBuild::kLeastFreeMemoryMB)
        return true;
    char amount[16];
    std::snprintf(amount, sizeof amount, "%4.1f", freeMB);
    return environment.askYesNo(CLoadStr(Text::SplashLowMemory).arg(QString::fromLatin1(amount)));
}

bool sameFile(const QFileInfo& a, const QFileInfo& b)
{
    return a.size() == b.size() && a.lastModified() == b.lastModified();
}

/// Copies the waiting program over the installed one in one step, executable and with the waiting copy's
/// time, so that an unchanged copy is not installed again.
Status install(const QString& pending, const QString& target)
{
    const Result<QByteArray> content = readFile(pending);
    if (!content)
        return content.status();
    if (const Status folder = createFolder(QFileInfo(target).absolutePath()); !folder)
        return folder;
    const QString temporary = target + u".new"_s;
    QFile file(temporary);
    const QDateTime modified = QFileInfo(pending).lastModified();
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                         file.write(*content) == content->size() && file.flush();
    const bool kept = written && file.setFileTime(modified, QFileDevice::FileModificationTime);
    file.close();
    const bool executable =
        kept && QFile::setPermissions(temporary, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                     QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                     QFile::ExeOther);
    if (!executable ||
        std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) != 0) {
        const QString reason = file.errorString();
        QFile::remove(temporary);
        return writeFailure(target, reason);
    }
    syncFolderOf(target);
    return Status::ok();
}

} // namespace

QString SplashBuild::version()
{
    QString text;
    for (const char* piece : kVersionPieces)
        text += QString::fromLatin1(piece);
    return text;
}

QByteArray desktopEntry(const QString& program)
{
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" +
           QByteArray(SplashBuild::kProduct) +
           "\n"
           "Comment=Field data collection for land surveyors\n"
           "Exec=" +
           execArgument(program).toUtf8() +
           "\n"
           "Terminal=false\n"
           "Categories=Science;Geography;\n";
}

std::optional<QString> mainProgram(const LaunchEnvironment& environment)
{
    const QString ownFolder = QFileInfo(environment.launcher).absolutePath();
    const QString beside = joinPath(ownFolder, QString::fromLatin1(SplashBuild::kMainProgram));
    if (QFileInfo::exists(beside))
        return beside;

    const QString pending = beside + QString::fromLatin1(SplashBuild::kPendingEnding);
    const QString installed =
        joinPath(joinPath(environment.dataFolder, QString::fromLatin1(SplashBuild::kInstallFolder)),
                 QString::fromLatin1(SplashBuild::kMainProgram));
    const QFileInfo waiting(pending);
    if (!waiting.exists()) {
        if (QFileInfo::exists(installed))
            return installed;
        environment.tell(CLoadStr(Text::SplashNotInstalled).arg(product()));
        return std::nullopt;
    }
    if (QFileInfo::exists(installed) && sameFile(waiting, QFileInfo(installed)))
        return installed;
    if (const Status copied = install(pending, installed); !copied) {
        environment.tell(CLoadStr(Text::SplashNotCopied).arg(product(), copied.message()));
        return pending;
    }
    return installed;
}

bool PrepareAndStart(const LaunchEnvironment& environment)
{
    if (QFileInfo::exists(joinPath(environment.dataFolder, QString::fromLatin1(SplashBuild::kServiceFile))))
        return false;
    createShortcuts(environment);
    if (!enoughMemory(environment))
        return false;
    const std::optional<QString> program = mainProgram(environment);
    if (!program)
        return false;
    const QString ownFolder = QFileInfo(environment.launcher).absolutePath();
    QString reason;
    if (environment.start(*program, {ownFolder}, &reason))
        return true;
    environment.tell(CLoadStr(Text::SplashNotStarted).arg(product(), *program, reason));
    return false;
}
