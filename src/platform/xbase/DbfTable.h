#pragma once

#include "platform/base/RollbackLog.h"
#include "platform/xbase/DbfRecord.h"
#include "platform/xbase/DbfStatus.h"
#include "platform/xbase/LockedFile.h"

#include <functional>
#include <vector>

/// A dBASE III table on disk, locked while it is open.
///
/// Records are appended and updated in place. A write that fails is taken back, and a last record torn by a
/// power cut is ignored, so the table always holds whole records. There are no index files: users build the
/// maps they need with forEach() after opening.
class DbfTable {
public:
    /// Names a record until the table is packed or closed; removing other records does not change it.
    using RecordId = quint32;

    DbfTable() = default;
    ~DbfTable();
    Q_DISABLE_COPY_MOVE(DbfTable)

    /// Creates an empty table and opens it. An existing file is never replaced.
    DbfStatus create(const QString& path, const DbfLayout& layout);
    /// Opens a table and packs it. With `expected`, a table of other columns counts as damaged. A file that
    /// is refused is left untouched.
    DbfStatus open(const QString& path, const std::optional<DbfLayout>& expected = {});
    /// Flushes, packs and unlocks. Harmless when nothing is open.
    DbfStatus close();

    [[nodiscard]] bool isOpen() const { return m_file.isOpen(); }
    [[nodiscard]] const QString& path() const { return m_path; }
    [[nodiscard]] const DbfLayout& layout() const { return m_layout; }
    /// The live records in storage order.
    [[nodiscard]] const std::vector<RecordId>& records() const { return m_live; }
    /// Records that the header of the file last opened counted but that the file no longer holds whole.
    [[nodiscard]] RecordId lostRecords() const { return m_lost; }

    [[nodiscard]] DbfRecord blankRecord() const { return DbfRecord(m_layout); }
    /// Nothing for a record that does not exist or cannot be read.
    [[nodiscard]] std::optional<DbfRecord> read(RecordId id) const;
    /// Visits every live record in storage order; much faster than read() for each. The visitor may update
    /// the record it is given, but must not add or remove any. The record holds only during its visit.
    DbfStatus forEach(const std::function<void(RecordId, const DbfRecord&)>& visit) const;

    /// The new record becomes the last of records(). While appends are gathered it is only in memory, yet
    /// read() and forEach() see it.
    DbfStatus append(const DbfRecord& record);
    /// How an update goes out while bulk work runs under a rollback log.
    enum class Rewrite {
        Now,     ///< written when it is made
        MayWait, ///< may wait in memory with the rewrites next to it, to go out in one write
    };
    /// While flushing is off and a rollback log is set, a rewrite that may wait joins the run of rewrites
    /// of neighbouring records in memory; read() and forEach() see it. The run goes out, after its
    /// before-image has gone to the log, once the next rewrite is elsewhere, it is large, or anything else
    /// is written. Should that fail, the run is taken back and rewrittenIds() names its records.
    DbfStatus update(RecordId id, const DbfRecord& record, Rewrite rewrite = Rewrite::Now);
    DbfStatus remove(RecordId id);
    /// Rewrites the file without its removed records, keeping the order. Record ids change.
    DbfStatus pack();

    /// What bulk work does with appended records.
    enum class Appends {
        Written,  ///< each is written when it is appended
        Gathered, ///< they gather in memory until writeGathered(), or any other change, writes them
    };
    /// On (the default), every write is on the medium when it returns. Bulk work switches it off;
    /// switching it on again writes what was gathered and flushes.
    DbfStatus setFlushOnWrite(bool on, Appends appends = Appends::Written);
    DbfStatus flush();

    /// Records appended since the last write of gathered records.
    [[nodiscard]] RecordId gatheredCount() const;
    [[nodiscard]] qsizetype gatheredBytes() const { return m_gathered.size(); }
    /// Writes the gathered records in one go. When that fails they are taken back: records() no longer
    /// holds them and the file is as it was before them.
    DbfStatus writeGathered();
    /// The bytes of the rewrites waiting in memory.
    [[nodiscard]] qsizetype waitingRewriteBytes() const { return m_run.size(); }
    /// The records whose rewrites wait in memory, in storage order.
    [[nodiscard]] std::pair<RecordId, RecordId> waitingRewrites() const;
    /// Writes the rewrites waiting in memory. When that fails the file holds those records as they were
    /// before them, unless putting them back failed too.
    DbfStatus writeRewrites();
    /// The records [first, end) of the last run of rewrites that could not be written; none since the
    /// last call gives an empty range.
    [[nodiscard]] std::pair<RecordId, RecordId> takeFailedRewrites();

    /// While bulk work runs under a rollback log, every write first keeps in it what it overwrites; null
    /// ends that. The log outlives the table's use of it.
    /// Rewrites waiting in memory go out first, under the log they were made under.
    DbfStatus setRollbackLog(RollbackLog* log);

private:
    /// Writes at `offset` of the table's file, after keeping what it overwrites in the rollback log.
    /// `before`, when given, is what the file holds there now, already read.
    [[nodiscard]] bool writeAt(qint64 offset, QByteArrayView bytes, const QByteArray* before = nullptr);
    DbfStatus readHeader();
    DbfStatus findLiveRecords();
    DbfStatus forEachSlot(const std::function<void(RecordId, QByteArrayView)>& visit) const;
    DbfStatus overwrite(RecordId id, QByteArrayView bytes);
    /// What the file holds at `offset`, as LockedFile::read gives it, from the block read ahead when that
    /// holds it: bulk updates mostly go through the records in order.
    [[nodiscard]] std::optional<QByteArray> readAhead(qint64 offset, qint64 count);
    /// Keeps the block read ahead as the file now is, after a write of `bytes` at `offset`.
    void noteWrite(qint64 offset, QByteArrayView bytes, bool written);
    DbfStatus publish(const QByteArray& content, bool replace);
    [[nodiscard]] bool commit();
    [[nodiscard]] bool writeCountAndSync();
    [[nodiscard]] qint64 offsetOf(RecordId id) const;
    [[nodiscard]] bool isLive(RecordId id) const;
    [[nodiscard]] RecordId firstGathered() const { return m_slotCount - gatheredCount(); }
    void reset();

    QString m_path;
    LockedFile m_file;
    DbfLayout m_layout;
    QByteArray m_header;
    RecordId m_slotCount = 0; ///< Records in the file, removed ones included.
    RecordId m_lost = 0;
    std::vector<RecordId> m_live;
    bool m_flushOnWrite = true;
    bool m_gatherAppends = false;
    bool m_unflushed = false;
    QByteArray m_gathered; ///< the last gatheredCount() records, which are not yet in the file
    RollbackLog* m_rollback = nullptr;
    QByteArray m_run; ///< rewrites of whole records, waiting to go out at `m_runOffset`
    qint64 m_runOffset = 0;
    std::pair<RecordId, RecordId> m_failedRun{0, 0};
    /// A block of the file as it is, from `m_aheadOffset`; the file changes only through this table.
    QByteArray m_ahead;
    qint64 m_aheadOffset = 0;
};
