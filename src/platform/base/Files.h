#pragma once

#include "platform/base/Encoding.h"
#include "platform/base/Status.h"
#include "platform/base/SyncedAppender.h"

#include <QByteArray>
#include <QString>

#include <initializer_list>

// Reading and writing that loses nothing. Every failure names the file and the reason.

Result<QByteArray> readFile(const QString& path);
/// The file's text; a byte-order mark decides the encoding.
Result<QString> readTextFile(const QString& path);

/// Writes a temporary file, syncs it and renames it to `path`. After a failure the earlier file is intact.
Status replaceFile(const QString& path, QByteArrayView content);
/// replaceFile with the parts one after another, without joining them in memory first.
Status replaceFile(const QString& path, std::initializer_list<QByteArrayView> parts);
/// replaceFile with the encoding's mark in front.
Status replaceTextFile(const QString& path, QStringView text, Encoding encoding);
/// Replaces `target` by a copy of `source`, as safely as replaceFile.
Status copyFile(const QString& source, const QString& target);
/// Creates the folder and its parents; an existing folder is a success.
Status createFolder(const QString& path);
/// Makes a new or renamed entry of the file's folder survive a power cut.
void syncFolderOf(const QString& path);
/// Renames a file that cannot be read to "<name>.damaged" (or ".damaged2", ...) and returns that path.
Result<QString> setAside(const QString& path);

Status readFailure(const QString& path, const QString& reason);
Status writeFailure(const QString& path, const QString& reason);

/// A stored path with every "\" turned into "/".
[[nodiscard]] QString withForwardSlashes(QString path);
/// The path as the disk spells it: "\" is accepted and each part matches in any letter case.
/// Parts that do not exist stay as given.
[[nodiscard]] QString resolvePath(const QString& path);
/// Whether resolvePath(path) is a file, or a folder.
[[nodiscard]] bool fileExists(const QString& path);
[[nodiscard]] bool folderExists(const QString& path);

/// `name` in `folder`, with one separator between them.
[[nodiscard]] QString joinPath(const QString& folder, const QString& name);
/// What follows the last "/" or "\".
[[nodiscard]] QString fileNameOf(const QString& path);
/// Whether `name` names an entry of a folder and nothing else, on any common file system.
[[nodiscard]] bool isPlainFileName(QStringView name);
/// Any text, such as a point name, as a plain file name: what a name cannot hold becomes %XX.
[[nodiscard]] QString escapeFileName(QStringView text);
