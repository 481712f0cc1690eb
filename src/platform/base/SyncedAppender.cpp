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

Status SyncedAppender::append(QByteArrayView bytes, Sync when)
{
    const qint64 before = size();
    Status status;
    while (status && !bytes.isEmpty()) {
        if (const ssize_t written = ::write(m_descriptor, bytes.data(), bytes.size()); written >= 0)
            bytes = bytes.sliced(written);
        else if (errno != EINTR)
            status = lastError();
    }
    if (status && when == Sync::Now)
        status = sync();
    if (!status && isOpen())
        std::ignore = ::ftruncate(m_descriptor, before);
    return status;
}

Status SyncedAppender::sync()
{
    return ::fdatasync(m_descriptor) == 0 ? Status::ok() : lastError();
}

Status SyncedAppender::lastError() const
{
    return writeFailure(m_path, qt_error_string(errno));
}
