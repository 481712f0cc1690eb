/*
 * Reads whole files into memory, replaces them through a temporary file, and handles paths and
 * file names. The writing functions all end in the replaceFile that takes a list of parts, where
 * the order write, flush, sync, rename, sync folder makes the replacement durable. Failures travel
 * back as a Status or Result built by readFailure and writeFailure. The existence checks go
 * through resolvePath, while the reading and writing functions use a path exactly as given.
 */
#include "platform/base/Files.h"

#include "platform/base/Strings.h"
#include "platform/base/texts.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

bool isForbiddenInName(QChar c)
{
    return c < u' ' || QStringView(u"\\/:*?\"<>|").contains(c);
}

bool isFolderReference(QStringView name)
{
    return name == u"." || name == u"..";
}

} // namespace

Status readFailure(const QString& path, const QString& reason)
{
    return Status::failure(CLoadStr(Text::CannotReadFile).arg(path, reason));
}

Status writeFailure(const QString& path, const QString& reason)
{
    return Status::failure(CLoadStr(Text::CannotWriteFile).arg(path, reason));
}

Result<QByteArray> readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return readFailure(path, file.errorString());
    QByteArray content = file.readAll();
    // readAll returns what it got before an error without reporting one, so a partial read shows
    // only here.
    if (file.error() != QFile::NoError)
        return readFailure(path, file.errorString());
    return content;
}

Result<QString> readTextFile(const QString& path)
{
    const Result<QByteArray> content = readFile(path);
    if (!content)
        return content.status();
    return decodeFile(*content);
}

Status replaceFile(const QString& path, QByteArrayView content)
{
    // The braces select the overload that takes a list of parts; without them this function would
    // call itself.
    return replaceFile(path, {content});
}

Status replaceFile(const QString& path, std::initializer_list<QByteArrayView> parts)
{
    // Flush and sync are checked here: commit() would rename a file whose last bytes failed to be written.
    QSaveFile file(path);
    // A return before commit() leaves `path` untouched, as QSaveFile then discards its temporary
    // file.
    if (!file.open(QIODevice::WriteOnly))
        return writeFailure(path, file.errorString());
    for (const QByteArrayView part : parts) {
        if (file.write(part.data(), part.size()) != part.size())
            return writeFailure(path, file.errorString());
    }
    if (!file.flush())
        return writeFailure(path, file.errorString());
    // Syncs what the system has received, so it must follow flush(), which empties Qt's own
    // buffer. errno is read at once, before another call can change it.
    if (::fdatasync(file.handle()) != 0)
        return writeFailure(path, qt_error_string(errno));
    if (!file.commit())
        return writeFailure(path, file.errorString());
    syncFolderOf(path);
    return Status::ok();
}

Status replaceTextFile(const QString& path, QStringView text, Encoding encoding)
{
    return replaceFile(path, byteOrderMark(encoding) + encodeText(text, encoding));
}

Status copyFile(const QString& source, const QString& target)
{
    const Result<QByteArray> content = readFile(source);
    // The source is read completely before the target is touched, so an unreadable source leaves
    // the target as it was.
    return content ? replaceFile(target, *content) : content.status();
}

Status createFolder(const QString& path)
{
    if (path.isEmpty() || !QDir().mkpath(path))
        return Status::failure(CLoadStr(Text::CannotCreateFolder).arg(path));
    return Status::ok();
}

void syncFolderOf(const QString& path)
{
    // Some file systems cannot sync a folder; the file's own data is safe either way.
    const int folder = ::open(QFile::encodeName(QFileInfo(path).path()), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

Result<QString> setAside(const QString& path)
{
    QString aside = path + u".damaged"_s;
    // Looks for a free name, so that earlier damaged files are kept: if "a.ini.damaged" exists,
    // "a.ini.damaged2" is tried next.
    for (int number = 2; QFileInfo::exists(aside); ++number)
        aside = path + u".damaged"_s + QString::number(number);
    QFile file(path);
    if (!file.rename(aside))
        return writeFailure(aside, file.errorString());
    return aside;
}

QString withForwardSlashes(QString path)
{
    return path.replace(u'\\', u'/');
}

// Resolves the parent folder first, by recursion on an ever shorter path, then looks for the last
// part in it. With "jobs/A.txt" on disk, "Jobs\a.TXT" becomes "Jobs/a.TXT", its parent becomes
// "jobs", and the listing of that folder supplies "A.txt".
QString resolvePath(const QString& path)
{
    const QString given = withForwardSlashes(path);
    if (given.isEmpty() || QFileInfo::exists(given))
        return given;

    const qsizetype slash = given.lastIndexOf(u'/');
    const QString folder = slash < 0 ? QString() : resolvePath(given.first(slash)) + u'/';
    const QString name = given.sliced(slash + 1);
    // An exact match in the resolved folder wins over entries that differ only in letter case.
    if (!QFileInfo::exists(folder + name)) {
        for (const QString& entry : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden)) {
            if (entry.compare(name, Qt::CaseInsensitive) == 0)
                return folder + entry;
        }
    }
    return folder + name;
}

bool fileExists(const QString& path)
{
    return QFileInfo(resolvePath(path)).isFile();
}

bool folderExists(const QString& path)
{
    return QFileInfo(resolvePath(path)).isDir();
}

QString joinPath(const QString& folder, const QString& name)
{
    return folder.isEmpty() || folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QString fileNameOf(const QString& path)
{
    return withForwardSlashes(path).section(u'/', -1);
}

bool isPlainFileName(QStringView name)
{
    return !name.trimmed().isEmpty() && !isFolderReference(name) &&
           std::ranges::none_of(name, isForbiddenInName);
}

QString escapeFileName(QStringView text)
{
    QString name;
    for (const QChar c : text) {
        // "%" is escaped as well, so different texts keep different names: "a/b" gives "a%2Fb",
        // and "a%2Fb" gives "a%252Fb". The whole text is tested for "." and "..", whose dots are
        // harmless inside a longer name.
        if (isForbiddenInName(c) || c == u'%' || isFolderReference(text))
            name += QString::asprintf("%%%02X", c.unicode());
        else
            name += c;
    }
    return name;
}
