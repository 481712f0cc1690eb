#include "platform/base/SyncedAppender.h"

#include "platform/base/Files.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

Status SyncedAppender::open(const QString& path)
{
    close();
    m_path = path;
    m_descriptor = ::open(QFile::encodeName(path), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (!isOpen())
        return lastError();
    if (size() == 0)
        syncFolderOf(path);
    return Status::ok();
}

void SyncedAppender::close()
{
    if (isOpen())
        ::close(std::exchange(m_descriptor, -1));
}

qint64 SyncedAppender::size() const
{
    return std::max<qint64>(0, ::lseek(m_descriptor, 0, SEEK_END));
}

// Every write lands at the end, so on a failure the end less what was written is where this record began.
// Learning that only then saves a seek on every record.
Status SyncedAppender::append(QByteArrayView bytes, Sync when)
{
    qint64 done = 0;
    Status status;
    while (status && done < bytes.size()) {
        if (const ssize_t written = ::write(m_descriptor, bytes.data() + done, bytes.size() - done);
            written >= 0)
            done += written;
        else if (errno != EINTR)
            status = lastError();
    }
    if (status && when == Sync::Now)
        status = sync();
    if (!status && isOpen())
        std::ignore = ::ftruncate(m_descriptor, std::max<qint64>(0, size() - done));
    return status;
}

Status SyncedAppender::sync()
{
    return ::fdatasync(m_descriptor) == 0 ? Status::ok() : lastError();
}

// Only a hint: sync() alone decides whether the bytes are on the medium.
void SyncedAppender::startSync()
{
    const int saved = errno;
    std::ignore = ::sync_file_range(m_descriptor, 0, 0, SYNC_FILE_RANGE_WRITE);
    errno = saved;
}

Status SyncedAppender::lastError() const
{
    return writeFailure(m_path, qt_error_string(errno));
}
