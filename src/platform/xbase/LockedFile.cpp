/*
 * Owns one POSIX descriptor, with -1 for none, and does the positioned reads and writes of a
 * locked file through it. open() takes the descriptor and the lock together, and closing the
 * descriptor gives both back. Reads and writes name their own offset, so they do not depend on the
 * file position that size() moves.
 */
#include "platform/xbase/LockedFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <utility>

LockedFile::LockedFile(LockedFile&& other) noexcept : m_descriptor(std::exchange(other.m_descriptor, -1)) {}

LockedFile& LockedFile::operator=(LockedFile&& other) noexcept
{
    // The old descriptor moves to `other` and stays open and locked until that object is
    // destroyed.
    std::swap(m_descriptor, other.m_descriptor);
    return *this;
}

LockedFile::~LockedFile()
{
    if (!isOpen())
        return;
    // A failed open() destroys its LockedFile on the way out; close() must not replace the errno
    // that flock() or ftruncate() left for the caller.
    const int reason = errno;
    ::close(m_descriptor);
    errno = reason;
}

LockedFile LockedFile::open(const QString& path, Mode mode)
{
    constexpr mode_t kReadWriteForAll = 0666;
    // No O_TRUNC: a scratch file is emptied only once the lock is held, so a file locked elsewhere
    // keeps its content.
    const int flags = O_RDWR | O_CLOEXEC | (mode == Mode::Scratch ? O_CREAT : 0);
    LockedFile file;
    file.m_descriptor = ::open(QFile::encodeName(path).constData(), flags, kReadWriteForAll);
    if (!file.isOpen() || ::flock(file.m_descriptor, LOCK_EX | LOCK_NB) != 0)
        return {};
    if (mode == Mode::Scratch && !file.truncate(0))
        return {};
    return file;
}

qint64 LockedFile::size() const
{
    return ::lseek(m_descriptor, 0, SEEK_END);
}

std::optional<QByteArray> LockedFile::read(qint64 offset, qint64 count) const
{
    QByteArray bytes(count, Qt::Uninitialized);
    qint64 done = 0;
    while (done < count) {
        const ssize_t got = ::pread(m_descriptor, bytes.data() + done, count - done, offset + done);
        if (got == 0)
            break;
        if (got > 0)
            done += got;
        else if (errno != EINTR)
            return std::nullopt;
    }
    bytes.truncate(done);
    return bytes;
}

bool LockedFile::write(qint64 offset, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const ssize_t written = ::pwrite(m_descriptor, bytes.data(), bytes.size(), offset);
        if (written < 0 && errno != EINTR)
            return false;
        if (written > 0) {
            bytes = bytes.sliced(written);
            offset += written;
        }
    }
    return true;
}

bool LockedFile::truncate(qint64 size)
{
    return ::ftruncate(m_descriptor, size) == 0;
}

bool LockedFile::sync()
{
    return ::fdatasync(m_descriptor) == 0;
}

// Only a hint: sync() alone decides whether the bytes are on the medium.
void LockedFile::startSync(qint64 offset, qint64 count)
{
    const int saved = errno;
    std::ignore = ::sync_file_range(m_descriptor, offset, count, SYNC_FILE_RANGE_WRITE);
    errno = saved;
}
