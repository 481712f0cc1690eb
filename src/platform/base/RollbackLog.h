#pragma once

#include "platform/base/Status.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <memory>
#include <vector>

/// Makes a run of writes to several files all-or-nothing across a crash.
///
/// Bulk work (a rotation of thousands of points, a replay that stores them again) updates the point table
/// in place while the journal gathers the records that tell of it. Killed half-way, the table would hold
/// changes the journal never tells. While the work runs, the log keeps the size each file had when it
/// began and the bytes each write in place overwrote; the work ends by removing the log. A program that
/// finds the log when it opens the project puts every file back as it was before the work began.
///
///     RollbackLog log;
///     log.begin(logPath, {journalPath, tablePath});
///     log.saveBefore(tablePath, offset, oldBytes);   // then overwrite them
///     ...
///     log.commit();                                  // the work is whole
class RollbackLog {
public:
    RollbackLog();
    ~RollbackLog();
    RollbackLog(const RollbackLog&) = delete;
    RollbackLog& operator=(const RollbackLog&) = delete;

    /// Starts the log at `logPath` with the present sizes of `files` (a file that does not exist counts as
    /// empty), synced before it returns. A log found there is stale (the program went on past it, since
    /// opening a project rolls its log back) and is replaced.
    Status begin(const QString& logPath, const QStringList& files);
    [[nodiscard]] bool isActive() const { return m_file != nullptr; }
    /// Whether the log covers `path`.
    [[nodiscard]] bool covers(const QString& path) const;
    /// Keeps the bytes at `offset` of `path` that a write is about to overwrite. Only what lay below the size
    /// the file had at the start counts; writes beyond it are undone by cutting the file back. A failure
    /// means the write must not be made.
    Status saveBefore(const QString& path, qint64 offset, QByteArrayView bytes);
    /// The work is whole: the log goes. Its files must have been synced first.
    Status commit();

    /// Puts the files of a log at `logPath` back as they were before the work, and removes the log. Nothing
    /// to do when there is none. A torn last entry is a write that never began.
    static Status rollBack(const QString& logPath);
    /// Where the log of bulk work on the table at `tablePath` lives: beside it, with its own ending.
    [[nodiscard]] static QString pathBeside(const QString& tablePath);

private:
    struct Covered {
        QString path;
        qint64 size = 0;
    };
    std::vector<Covered> m_covered;
    QString m_path;
    struct File;
    std::unique_ptr<File> m_file;
};
