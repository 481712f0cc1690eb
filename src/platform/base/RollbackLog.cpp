/*
 * Writes and replays an undo log: a magic, one entry per covered file with its size at the start,
 * then one entry for each stretch of overwritten bytes. begin() writes the names and sizes,
 * saveBefore() appends old bytes ahead of an overwrite, and commit() ends the work by unlinking
 * the log. rollBack() shares no state with them and takes all it needs from the log file. Entries
 * name a file by its position in the list given to begin(), so that order ties both halves
 * together.
 */
#include "platform/base/RollbackLog.h"

#include "platform/base/Files.h"

#include <QFile>
#include <QStringList>

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

constexpr char kMagic[] = "TYRBLOG1";
constexpr qsizetype kMagicSize = 8;

/// One entry: a kind, the covered file's index, an offset, and the bytes.
enum Kind : char { CoveredFile = 'F', Before = 'B' };

// The head in memory. In the log its fields lie packed at 0, 1, 5 and 13, 17 bytes in all, so it
// is copied field by field, not as a struct with padding. In a CoveredFile entry the offset holds
// the file's size, or -1, and the bytes are its path.
struct EntryHead {
    char kind;
    quint32 index;
    qint64 offset;
    quint32 length;
};
constexpr qsizetype kHeadSize = 1 + 4 + 8 + 4;

using Head = std::array<char, kHeadSize>;

Head entryHead(Kind kind, quint32 index, qint64 offset, qsizetype size)
{
    Head head{};
    const quint32 length = quint32(size);
    head[0] = kind;
    std::memcpy(head.data() + 1, &index, 4);
    std::memcpy(head.data() + 5, &offset, 8);
    std::memcpy(head.data() + 13, &length, 4);
    return head;
}

QByteArray entry(Kind kind, quint32 index, qint64 offset, QByteArrayView bytes)
{
    const Head head = entryHead(kind, index, offset, bytes.size());
    QByteArray out;
    out.reserve(kHeadSize + bytes.size());
    out.append(head.data(), kHeadSize);
    out.append(bytes.data(), bytes.size());
    return out;
}

QString reason()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// pwrite may take only part of the bytes, so the rest is sent until none is left. A write of 0
// bytes counts as a failure, or the loop could spin forever.
bool writeAll(int descriptor, qint64 offset, QByteArrayView bytes)
{
    while (!bytes.isEmpty()) {
        const ssize_t n = ::pwrite(descriptor, bytes.data(), size_t(bytes.size()), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        bytes = bytes.sliced(n);
        offset += n;
    }
    return true;
}

/// An entry's head and its bytes in one write, without gathering them in one buffer first: the bytes of a
/// large rewrite are not copied.
bool writeEntry(int descriptor, qint64 offset, const Head& head, QByteArrayView bytes)
{
    iovec parts[2] = {{const_cast<char*>(head.data()), size_t(kHeadSize)},
                      {const_cast<char*>(bytes.data()), size_t(bytes.size())}};
    const ssize_t n = ::pwritev(descriptor, parts, 2, off_t(offset));
    if (n < 0 && errno != EINTR)
        return false;
    // What a short or interrupted write left goes out piece by piece.
    qint64 done = std::max<ssize_t>(n, 0);
    // With 100 bytes to write, a first call that took 5 leaves 12 of the head to send, then all
    // 100; one that took 50 leaves the bytes from 33 on.
    if (done < kHeadSize) {
        if (!writeAll(descriptor, offset + done, QByteArrayView(head.data(), kHeadSize).sliced(done)))
            return false;
        done = kHeadSize;
    }
    return writeAll(descriptor, offset + done, bytes.sliced(done - kHeadSize));
}

/// -1 for a file that is not there.
qint64 sizeOf(const QString& path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? qint64(info.st_size) : -1;
}

} // namespace

struct RollbackLog::File {
    int descriptor = -1;
    // Where the next entry goes. It moves only after a whole entry is written, so the next one
    // overwrites what a failed one left.
    qint64 end = 0;
    ~File()
    {
        if (descriptor >= 0)
            ::close(descriptor);
    }
};

RollbackLog::RollbackLog() = default;

// Defined here, where File is complete, as unique_ptr needs to delete it.
RollbackLog::~RollbackLog() = default;

Status RollbackLog::begin(const QString& logPath, const QStringList& files)
{
    m_file.reset();
    m_covered.clear();
    m_path = logPath;
    auto file = std::make_unique<File>();
    file->descriptor =
        ::open(QFile::encodeName(logPath).constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file->descriptor < 0)
        return writeFailure(logPath, reason());
    QByteArray head(kMagic, kMagicSize);
    for (const QString& path : files) {
        const qint64 size = sizeOf(path);
        head += entry(CoveredFile, quint32(m_covered.size()), size, path.toUtf8());
        m_covered.push_back({path, size});
    }
    if (!writeAll(file->descriptor, 0, head) || ::fsync(file->descriptor) != 0) {
        // The message is built first, since closing and removing may change errno.
        const Status failure = writeFailure(logPath, reason());
        file.reset();
        QFile::remove(logPath);
        m_covered.clear();
        return failure;
    }
    syncFolderOf(logPath);
    file->end = head.size();
    // Set last: isActive() is true only once the names and sizes are written and synced.
    m_file = std::move(file);
    return {};
}

bool RollbackLog::covers(const QString& path) const
{
    return m_file && std::ranges::any_of(m_covered, [&](const Covered& c) { return c.path == path; });
}

// An inactive log, or a path that begin() was not given, counts as success with nothing kept.
// Paths are compared as text, so they must be spelled as in begin().
Status RollbackLog::saveBefore(const QString& path, qint64 offset, QByteArrayView bytes)
{
    if (!m_file)
        return {};
    const auto covered = std::ranges::find_if(m_covered, [&](const Covered& c) { return c.path == path; });
    // A file that was missing has size -1, so any offset from 0 up ends here; rollBack() removes
    // such a file whole.
    if (covered == m_covered.end() || offset >= covered->size)
        return {};
    // In a file that had 1000 bytes, a write of 64 at 980 keeps 20; the other 44 go when
    // rollBack() cuts the file to 1000.
    const QByteArrayView kept = bytes.first(std::min<qint64>(bytes.size(), covered->size - offset));
    const Head head = entryHead(Before, quint32(covered - m_covered.begin()), offset, kept.size());
    if (!writeEntry(m_file->descriptor, m_file->end, head, kept))
        return writeFailure(m_path, reason());
    m_file->end += kHeadSize + kept.size();
    return {};
}

Status RollbackLog::commit()
{
    if (!m_file)
        return {};
    m_file.reset();
    m_covered.clear();
    // Until this unlink rollBack() would still undo the work. A log already gone is no failure.
    if (::unlink(QFile::encodeName(m_path).constData()) != 0 && errno != ENOENT)
        return writeFailure(m_path, reason());
    syncFolderOf(m_path);
    return {};
}

QString RollbackLog::pathBeside(const QString& tablePath)
{
    // A dot counts only in the last part of the path: "/p/site.tbl" gives "/p/site.rollback", but
    // "/a.b/points" gives "/a.b/points.rollback". Tables that differ only in their ending share
    // one log path.
    const qsizetype dot = tablePath.lastIndexOf(u'.');
    const qsizetype slash = tablePath.lastIndexOf(u'/');
    return (dot > slash ? tablePath.left(dot) : tablePath) + QStringLiteral(".rollback");
}

// Can be repeated after being cut short: the log goes last, once the files are restored and
// synced, and a second run writes the same bytes to the same places.
Status RollbackLog::rollBack(const QString& logPath)
{
    QFile log(logPath);
    if (!log.exists())
        return {};
    if (!log.open(QIODevice::ReadOnly))
        return readFailure(logPath, log.errorString());
    const QByteArray bytes = log.readAll();
    log.close();
    if (!bytes.startsWith(QByteArrayView(kMagic, kMagicSize))) {
        // Torn before its first file was named: the work wrote nothing yet.
        QFile::remove(logPath);
        return {};
    }
    std::vector<std::pair<QString, qint64>> covered;
    std::vector<EntryHead> befores;
    std::vector<qsizetype> starts;
    for (qsizetype at = kMagicSize; at + kHeadSize <= bytes.size();) {
        EntryHead head{};
        head.kind = bytes[at];
        std::memcpy(&head.index, bytes.constData() + at + 1, 4);
        std::memcpy(&head.offset, bytes.constData() + at + 5, 8);
        std::memcpy(&head.length, bytes.constData() + at + 13, 4);
        if (bytes.size() - at - kHeadSize < qsizetype(head.length))
            break;
        const qsizetype body = at + kHeadSize;
        // Names must come in the order of their index, and a Before must point at a name already
        // read; anything else ends the reading there.
        if (head.kind == CoveredFile && head.index == covered.size())
            covered.emplace_back(QString::fromUtf8(bytes.mid(body, head.length)), head.offset);
        else if (head.kind == Before && head.index < covered.size() && head.offset >= 0) {
            befores.push_back(head);
            starts.push_back(body);
        } else
            break;
        at = body + qsizetype(head.length);
    }
    std::vector<int> descriptors(covered.size(), -1);
    const auto closeAll = [&] {
        for (int d : descriptors)
            if (d >= 0)
                ::close(d);
    };
    for (std::size_t i = 0; i < covered.size(); ++i) {
        const QByteArray name = QFile::encodeName(covered[i].first);
        // Without O_CREAT a file that is gone is not made again: its descriptor stays -1 and the
        // loops below skip it.
        descriptors[i] = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
        if (descriptors[i] < 0 && errno != ENOENT) {
            const Status failure = writeFailure(covered[i].first, reason());
            closeAll();
            return failure;
        }
    }
    // The earliest bytes of a place are the ones it had before the work: put back last.
    for (std::size_t i = befores.size(); i-- > 0;) {
        const int d = descriptors[befores[i].index];
        if (d >= 0 &&
            !writeAll(d, befores[i].offset, QByteArrayView(bytes).sliced(starts[i], befores[i].length))) {
            const Status failure = writeFailure(covered[befores[i].index].first, reason());
            closeAll();
            return failure;
        }
    }
    for (std::size_t i = 0; i < covered.size(); ++i) {
        const int d = descriptors[i];
        if (d < 0)
            continue;
        if (covered[i].second < 0) {
            // Made by the work: it goes.
            ::close(d);
            // Keeps a later closeAll() from closing this number a second time.
            descriptors[i] = -1;
            if (::unlink(QFile::encodeName(covered[i].first).constData()) != 0 && errno != ENOENT)
                return writeFailure(covered[i].first, reason());
            continue;
        }
        struct stat info {};
        // A file that did not grow is not cut, but it is synced all the same, because the log that
        // could restore it is about to go.
        if ((::fstat(d, &info) == 0 && qint64(info.st_size) > covered[i].second &&
             ::ftruncate(d, off_t(covered[i].second)) != 0) ||
            ::fsync(d) != 0) {
            const Status failure = writeFailure(covered[i].first, reason());
            closeAll();
            return failure;
        }
    }
    closeAll();
    if (::unlink(QFile::encodeName(logPath).constData()) != 0 && errno != ENOENT)
        return writeFailure(logPath, reason());
    syncFolderOf(logPath);
    return {};
}
