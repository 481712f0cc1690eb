#pragma once

#include "platform/base/Status.h"

#include <QByteArrayView>
#include <QString>

/// Appends records to a file so that each is either wholly there or not at all.
class SyncedAppender {
public:
    enum class Sync {
        Now,   ///< on the disk when append() returns
        Later, ///< bulk work: call sync() at its end
    };

    SyncedAppender() = default;
    ~SyncedAppender() { close(); }
    Q_DISABLE_COPY_MOVE(SyncedAppender)

    /// Opens the file for appending, creating it when absent.
    Status open(const QString& path);
    void close();
    bool isOpen() const { return m_descriptor >= 0; }
    const QString& path() const { return m_path; }
    /// The file's length in bytes; 0 when closed.
    qint64 size() const;

    /// After a failure, such as a full disk, the part that was written is taken back.
    Status append(QByteArrayView bytes, Sync when = Sync::Now);
    Status sync();
    /// Starts taking what was appended to the medium without waiting, so that sync() has less to wait for.
    void startSync();

private:
    Status lastError() const;

    QString m_path;
    int m_descriptor = -1;
};
