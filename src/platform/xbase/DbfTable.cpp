#include "platform/xbase/DbfTable.h"

#include "platform/base/Files.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>

namespace {

using Code = DbfStatus::Code;

constexpr char kEndOfFile = 0x1A;
constexpr qint64 kScanBytes = 256 * 1024;
constexpr qint64 kReadAheadBytes = 64 * 1024;
/// A run of rewrites goes out once it holds this many bytes.
constexpr qint64 kRunBytes = 256 * 1024;

} // namespace

DbfTable::~DbfTable()
{
    std::ignore = close();
}

DbfStatus DbfTable::create(const QString& path, const DbfLayout& layout)
{
    std::ignore = close();
    if (!layout.isValid())
        return {Code::Damaged, path};
    m_path = path;
    m_layout = layout;
    m_header = layout.header(0);
    return publish(m_header + kEndOfFile, false);
}

DbfStatus DbfTable::open(const QString& path, const std::optional<DbfLayout>& expected)
{
    std::ignore = close();
    m_path = path;
    m_ahead.clear();
    m_file = LockedFile::open(path, LockedFile::Mode::Existing);
    DbfStatus status = isOpen() ? readHeader() : DbfStatus::fromErrno(path);
    if (status && expected && expected->fields() != m_layout.fields())
        status = {Code::Damaged, path};
    if (status)
        status = findLiveRecords();
    if (!status) {
        reset();
        return status;
    }
    // Without room for a packed copy the table is still perfectly usable.
    std::ignore = pack();
    if (m_slotCount != DbfLayout::announcedRecordCount(m_header))
        m_unflushed = true;
    return {};
}

DbfStatus DbfTable::close()
{
    const DbfStatus status = flush();
    if (isOpen())
        std::ignore = pack();
    reset();
    return status;
}

std::optional<DbfRecord> DbfTable::read(RecordId id) const
{
    if (const auto [first, end] = waitingRewrites(); id >= first && id < end)
        return DbfRecord(m_layout,
                         m_run.sliced(qint64{id - first} * m_layout.recordSize(), m_layout.recordSize()));
    if (isLive(id) && id >= firstGathered())
        return DbfRecord(m_layout, m_gathered.sliced(qint64{id - firstGathered()} * m_layout.recordSize(),
                                                     m_layout.recordSize()));
    std::optional<QByteArray> bytes =
        isLive(id) ? m_file.read(offsetOf(id), m_layout.recordSize()) : std::nullopt;
    if (!bytes || bytes->size() != m_layout.recordSize())
        return std::nullopt;
    return DbfRecord(m_layout, std::move(*bytes));
}

DbfStatus DbfTable::forEach(const std::function<void(RecordId, const DbfRecord&)>& visit) const
{
    return forEachSlot([&](RecordId id, QByteArrayView bytes) {
        // The record reads the block in place; a copy of it that is changed takes its own bytes.
        if (bytes.front() == DbfRecord::kLiveMark)
            visit(id, DbfRecord(m_layout, QByteArray::fromRawData(bytes.data(), bytes.size())));
    });
}

DbfStatus DbfTable::append(const DbfRecord& record)
{
    if (!isOpen())
        return {Code::Missing, m_path};
    if (const DbfStatus written = writeRewrites(); !written)
        return written;
    const RecordId id = m_slotCount++;
    if (!m_flushOnWrite && m_gatherAppends) {
        const QByteArray& bytes = record.bytes();
        const qsizetype at = m_gathered.size();
        m_gathered.resize(at + bytes.size());
        std::memcpy(m_gathered.data() + at, bytes.constData(), size_t(bytes.size()));
        m_live.push_back(id);
        return {};
    }
    if (writeAt(offsetOf(id), record.bytes() + kEndOfFile) && commit()) {
        m_live.push_back(id);
        return {};
    }
    const DbfStatus failure = DbfStatus::fromErrno(m_path);
    m_slotCount = id;
    m_ahead.clear();
    std::ignore =
        m_file.truncate(offsetOf(id) + 1) && writeAt(offsetOf(id), {&kEndOfFile, 1}) && writeCountAndSync();
    return failure;
}

DbfStatus DbfTable::update(RecordId id, const DbfRecord& record, Rewrite rewrite)
{
    DbfStatus status = writeGathered();
    if (!status)
        return status;
    const QByteArrayView bytes = record.bytes();
    if (rewrite == Rewrite::MayWait && !m_flushOnWrite && m_rollback && isLive(id)) {
        const qint64 offset = offsetOf(id);
        const qint64 runEnd = m_runOffset + m_run.size();
        if (!m_run.isEmpty() && offset >= m_runOffset && offset < runEnd) {
            std::copy_n(bytes.data(), bytes.size(), m_run.data() + (offset - m_runOffset));
            return {};
        }
        if (!m_run.isEmpty() && (offset != runEnd || m_run.size() >= kRunBytes))
            status = writeRewrites();
        if (!status)
            return status;
        if (m_run.isEmpty())
            m_runOffset = offset;
        const qsizetype at = m_run.size();
        m_run.resize(at + bytes.size());
        std::memcpy(m_run.data() + at, bytes.data(), size_t(bytes.size()));
        return {};
    }
    status = writeRewrites();
    if (status)
        status = overwrite(id, bytes);
    return status;
}

std::pair<DbfTable::RecordId, DbfTable::RecordId> DbfTable::waitingRewrites() const
{
    if (m_run.isEmpty())
        return {0, 0};
    const auto first = static_cast<RecordId>((m_runOffset - m_header.size()) / m_layout.recordSize());
    return {first, first + static_cast<RecordId>(m_run.size() / m_layout.recordSize())};
}

// The run's before-image goes to the log in one entry, then the run in one write; a failure puts the
// before-image back, as a failed rewrite of one record does.
DbfStatus DbfTable::writeRewrites()
{
    if (m_run.isEmpty())
        return {};
    const std::pair<RecordId, RecordId> ids = waitingRewrites();
    const std::optional<QByteArray> before = readAhead(m_runOffset, m_run.size());
    const bool whole = before && before->size() == m_run.size();
    if (whole && writeAt(m_runOffset, m_run, &*before) && commit()) {
        m_run.truncate(0); // the room is kept for the next run
        return {};
    }
    const DbfStatus failure = DbfStatus::fromErrno(m_path);
    if (whole)
        std::ignore = writeAt(m_runOffset, *before);
    m_run.truncate(0);
    m_failedRun = ids;
    return failure;
}

std::pair<DbfTable::RecordId, DbfTable::RecordId> DbfTable::takeFailedRewrites()
{
    return std::exchange(m_failedRun, {0, 0});
}

DbfStatus DbfTable::setRollbackLog(RollbackLog* log)
{
    const DbfStatus status = log == m_rollback ? DbfStatus() : writeRewrites();
    m_rollback = log;
    return status;
}

DbfStatus DbfTable::remove(RecordId id)
{
    DbfStatus status = writeGathered();
    if (status)
        status = writeRewrites();
    if (status)
        status = overwrite(id, {&DbfRecord::kDeletedMark, 1});
    if (status)
        m_live.erase(std::ranges::lower_bound(m_live, id));
    return status;
}

DbfStatus DbfTable::pack()
{
    if (const DbfStatus written = writeGathered(); !written)
        return written;
    if (const DbfStatus written = writeRewrites(); !written)
        return written;
    if (m_live.size() == m_slotCount)
        return {};

    const auto count = static_cast<RecordId>(m_live.size());
    const QByteArray start = DbfLayout::headerStart(count);
    const QByteArray header = start + m_header.sliced(start.size());
    QByteArray content = header;
    DbfStatus status = forEach([&](RecordId, const DbfRecord& record) { content += record.bytes(); });
    if (status)
        status = publish(content + kEndOfFile, true);
    if (status) {
        m_header = header;
        m_slotCount = count;
        std::iota(m_live.begin(), m_live.end(), RecordId{0});
    }
    return status;
}

DbfStatus DbfTable::setFlushOnWrite(bool on, Appends appends)
{
    if (on) {
        const DbfStatus status = flush();
        m_flushOnWrite = true;
        m_gatherAppends = false;
        return status;
    }
    // Records gathered so far go out before appends are written one by one again.
    const DbfStatus status = appends == Appends::Written ? writeGathered() : DbfStatus();
    m_flushOnWrite = false;
    m_gatherAppends = appends == Appends::Gathered;
    return status;
}

DbfStatus DbfTable::flush()
{
    if (const DbfStatus written = writeGathered(); !written)
        return written;
    if (const DbfStatus written = writeRewrites(); !written)
        return written;
    return !m_unflushed || writeCountAndSync() ? DbfStatus() : DbfStatus::fromErrno(m_path);
}

DbfTable::RecordId DbfTable::gatheredCount() const
{
    return m_gathered.isEmpty() ? 0 : static_cast<RecordId>(m_gathered.size() / m_layout.recordSize());
}

// The records and the end mark after them go out in one write. A failure takes them all back, as a
// failed append does with its one record.
DbfStatus DbfTable::writeGathered()
{
    if (m_gathered.isEmpty())
        return {};
    const RecordId first = firstGathered();
    m_gathered += kEndOfFile;
    const bool written = writeAt(offsetOf(first), m_gathered);
    const DbfStatus failure = written ? DbfStatus() : DbfStatus::fromErrno(m_path);
    const qint64 size = m_gathered.size() - 1;
    // The room is kept for the next ones.
    m_gathered.truncate(0);
    m_unflushed = true;
    if (written) {
        m_file.startSync(offsetOf(first), size);
        return {};
    }
    m_slotCount = first;
    m_live.erase(std::ranges::lower_bound(m_live, first), m_live.end());
    m_ahead.clear();
    std::ignore = m_file.truncate(offsetOf(first) + 1) && writeAt(offsetOf(first), {&kEndOfFile, 1}) &&
                  writeCountAndSync();
    return failure;
}

DbfStatus DbfTable::readHeader()
{
    std::optional<QByteArray> header = m_file.read(0, DbfLayout::kFixedHeaderSize);
    if (header && header->size() == DbfLayout::kFixedHeaderSize)
        header = m_file.read(0, DbfLayout::announcedHeaderSize(*header));
    if (!header)
        return DbfStatus::fromErrno(m_path);

    std::optional<DbfLayout> layout = DbfLayout::fromHeader(*header);
    if (!layout || header->size() != DbfLayout::announcedHeaderSize(*header))
        return {Code::Damaged, m_path};
    m_layout = std::move(*layout);
    m_header = std::move(*header);
    return {};
}

// The header's count lags behind bulk work that was cut short and runs ahead of a torn record, so the file
// itself decides: the table ends before the first slot that does not hold a whole, marked record.
DbfStatus DbfTable::findLiveRecords()
{
    const quint32 announced = DbfLayout::announcedRecordCount(m_header);
    m_slotCount = static_cast<RecordId>((m_file.size() - m_header.size()) / m_layout.recordSize());
    std::optional<RecordId> end;
    bool hasGap = false;
    const DbfStatus status = forEachSlot([&](RecordId id, QByteArrayView bytes) {
        const bool marked = bytes.front() == DbfRecord::kLiveMark || bytes.front() == DbfRecord::kDeletedMark;
        if (end)
            hasGap = hasGap || (marked && id < announced);
        else if (!marked)
            end = id;
        else if (bytes.front() == DbfRecord::kLiveMark)
            m_live.push_back(id);
    });
    m_slotCount = end.value_or(m_slotCount);
    m_lost = announced > m_slotCount ? announced - m_slotCount : 0;
    return hasGap ? DbfStatus(Code::Damaged, m_path) : status;
}

DbfStatus DbfTable::forEachSlot(const std::function<void(RecordId, QByteArrayView)>& visit) const
{
    const qint64 size = m_layout.recordSize();
    const RecordId onDisk = firstGathered();
    // A visitor that updates a record writes the gathered ones, which this copy outlives; the same goes
    // for the rewrites waiting in memory, which stand in for what the file holds.
    const QByteArray gathered = m_gathered;
    const QByteArray run = m_run;
    const auto [runFirst, runEnd] = waitingRewrites();
    for (RecordId id = 0; id < onDisk;) {
        const qint64 wanted = std::min<qint64>(kScanBytes / size, onDisk - id) * size;
        const std::optional<QByteArray> block = m_file.read(offsetOf(id), wanted);
        if (!block)
            return DbfStatus::fromErrno(m_path);
        if (block->size() != wanted)
            return {Code::Damaged, m_path};
        for (qint64 at = 0; at < wanted; at += size, ++id) {
            const bool waiting = id >= runFirst && id < runEnd;
            visit(id, waiting ? QByteArrayView(run).sliced(qint64{id - runFirst} * size, size)
                              : QByteArrayView(*block).sliced(at, size));
        }
    }
    for (qint64 at = 0; at < gathered.size(); at += size)
        visit(onDisk + static_cast<RecordId>(at / size), QByteArrayView(gathered).sliced(at, size));
    return {};
}

DbfStatus DbfTable::overwrite(RecordId id, QByteArrayView bytes)
{
    if (!isLive(id))
        return {Code::Missing, m_path};
    const std::optional<QByteArray> before = readAhead(offsetOf(id), bytes.size());
    if (before && writeAt(offsetOf(id), bytes, &*before) && commit())
        return {};
    const DbfStatus failure = DbfStatus::fromErrno(m_path);
    if (before)
        std::ignore = writeAt(offsetOf(id), *before);
    return failure;
}

// The new file is complete, synced and locked before it takes the table's name.
DbfStatus DbfTable::publish(const QByteArray& content, bool replace)
{
    if (!replace && QFileInfo::exists(m_path))
        return {Code::Exists, m_path};

    const QString scratchPath = m_path + QLatin1String(".tmp");
    LockedFile file = LockedFile::open(scratchPath, LockedFile::Mode::Scratch);
    if (!file.isOpen())
        return DbfStatus::fromErrno(m_path);
    if (!file.write(0, content) || !file.sync() ||
        std::rename(QFile::encodeName(scratchPath).constData(), QFile::encodeName(m_path).constData()) != 0) {
        const DbfStatus failure = DbfStatus::fromErrno(m_path);
        QFile::remove(scratchPath);
        return failure;
    }
    syncFolderOf(m_path);
    m_ahead.clear();
    m_file = std::move(file);
    m_unflushed = false;
    return {};
}

bool DbfTable::commit()
{
    m_unflushed = true;
    return !m_flushOnWrite || writeCountAndSync();
}

bool DbfTable::writeCountAndSync()
{
    m_unflushed = !(writeAt(0, DbfLayout::headerStart(m_slotCount)) && m_file.sync());
    return !m_unflushed;
}

bool DbfTable::writeAt(qint64 offset, QByteArrayView bytes, const QByteArray* before)
{
    if (m_rollback) {
        // What is about to be overwritten is kept first; without that the write must not happen.
        const std::optional<QByteArray> read =
            before ? std::optional<QByteArray>(*before) : m_file.read(offset, bytes.size());
        if (!read || !m_rollback->saveBefore(m_path, offset, *read))
            return false;
    }
    const bool written = m_file.write(offset, bytes);
    noteWrite(offset, bytes, written);
    return written;
}

std::optional<QByteArray> DbfTable::readAhead(qint64 offset, qint64 count)
{
    if (offset >= m_aheadOffset && offset + count <= m_aheadOffset + m_ahead.size())
        return m_ahead.sliced(offset - m_aheadOffset, count);
    // Only a run of records read in order is read ahead; a scattered one reads what it asks for.
    const qint64 end = m_aheadOffset + m_ahead.size();
    const bool inOrder = !m_ahead.isEmpty() && offset >= end && offset - end < kReadAheadBytes;
    std::optional<QByteArray> block = m_file.read(offset, inOrder ? std::max(count, kReadAheadBytes) : count);
    if (!block) {
        m_ahead.clear();
        return std::nullopt;
    }
    m_ahead = *block;
    m_aheadOffset = offset;
    // A block read for this alone is handed out as it is, not copied.
    return block->size() <= count ? std::move(block) : block->first(count);
}

void DbfTable::noteWrite(qint64 offset, QByteArrayView bytes, bool written)
{
    const qint64 from = std::max(offset, m_aheadOffset);
    const qint64 to = std::min(offset + bytes.size(), m_aheadOffset + m_ahead.size());
    if (from >= to)
        return;
    // A write that failed may have changed any part of its bytes.
    if (!written) {
        m_ahead.clear();
        return;
    }
    // A large write over the whole block, as a run of rewrites makes, leaves nothing of it to keep: it is
    // dropped, and bulk work reads on past it. The before-image the run may share with it is not copied.
    if (from == m_aheadOffset && to == m_aheadOffset + m_ahead.size() && m_ahead.size() >= kReadAheadBytes) {
        m_ahead.clear();
        return;
    }
    std::copy_n(bytes.data() + (from - offset), to - from, m_ahead.data() + (from - m_aheadOffset));
}

qint64 DbfTable::offsetOf(RecordId id) const
{
    return m_header.size() + qint64{id} * m_layout.recordSize();
}

bool DbfTable::isLive(RecordId id) const
{
    return std::ranges::binary_search(m_live, id);
}

void DbfTable::reset()
{
    m_file = LockedFile();
    m_ahead.clear();
    m_live.clear();
    m_slotCount = 0;
    m_lost = 0;
    m_flushOnWrite = true;
    m_gatherAppends = false;
    m_unflushed = false;
    m_gathered.clear();
    m_rollback = nullptr;
    m_run.clear();
    m_failedRun = {0, 0};
}
