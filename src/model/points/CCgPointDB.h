#pragma once

#include "platform/landxml/CgPoint.h"
#include "platform/xbase/DbfTable.h"

#include <QHash>

#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

/// A project's points on disk: one dBASE record per point, found by its exact name.
/// The columns are described in docs/file-formats.md.
class CCgPointDB {
public:
    /// Codes, descriptions and notes are cut to this many bytes of UTF-8.
    static constexpr int kTextWidth = 80;

    /// A table with other columns is refused as damaged.
    DbfStatus DBOpen(const QString& path);
    /// Creates an empty table and opens it; never over an existing file.
    DbfStatus DBCreate(const QString& path);
    DbfStatus DBClose();
    [[nodiscard]] bool isOpen() const { return m_table.isOpen(); }
    /// Off: writes are not synced until it is switched on again, and added points gather in memory until
    /// writeGathered(), or any other change, writes them.
    DbfStatus setFlushOnWrite(bool on);
    [[nodiscard]] qsizetype gatheredBytes() const { return m_table.gatheredBytes(); }
    /// Whether rewritten points wait in memory: see DbfTable::update.
    [[nodiscard]] bool hasWaitingRewrites() const { return m_table.waitingRewriteBytes() > 0; }
    /// Writes the gathered points and the waiting rewrites. A failure takes the gathered points back, and
    /// the rewrites that did not go out: takeDropped() and takeRewrittenBack() name them.
    DbfStatus writeGathered();
    /// The points taken back since the last call, in the order they were added.
    [[nodiscard]] QStringList takeDropped() { return std::exchange(m_dropped, {}); }
    /// The points whose rewrites were taken back since the last call, as the table now holds them.
    [[nodiscard]] std::vector<CgPoint> takeRewrittenBack();
    /// Whether waiting rewrites went out since the last call.
    [[nodiscard]] bool takeRewritesWritten() { return std::exchange(m_rewritesWritten, false); }

    [[nodiscard]] const QString& path() const { return m_table.path(); }
    /// The columns of every point table.
    [[nodiscard]] static const DbfLayout& layout();
    /// Fills those columns, by position, of a record of that layout with the point, as the table holds it.
    /// False when a value does not fit its column.
    [[nodiscard]] static bool recordOf(const CgPoint& point, DbfRecord& record, std::span<const int> fields);
    /// See DbfTable::setRollbackLog. Ending it writes and syncs what the table holds.
    DbfStatus setRollbackLog(RollbackLog* log);

    [[nodiscard]] int RecCount() const { return static_cast<int>(m_table.records().size()); }
    /// Points that the table counted when it was opened but could not give back: its end was lost.
    [[nodiscard]] int LostCount() const { return static_cast<int>(m_table.lostRecords()); }
    /// Hands over every point in storage order and builds the index of names: call it once after DBOpen.
    DbfStatus readAll(const std::function<void(CgPoint&&)>& take);

    /// A name or number that its column cannot hold gives Overflow.
    DbfStatus RecAdd(const CgPoint& point);
    /// Sizes the index of names for `more` records to come.
    void ExpectRecords(int more) { m_recordsByName.expect(more); }
    /// Rewrites the record of `name`; the point may bring a new name. In bulk work under a rollback log, a
    /// rewrite that keeps the name may wait in memory with those of neighbouring records.
    DbfStatus RecUpdate(const QString& name, const CgPoint& point);
    DbfStatus RecDel(const QString& name);

private:
    DbfStatus encode(const CgPoint& point, DbfRecord& record) const;
    /// The kept row, blank.
    [[nodiscard]] DbfRecord& blankRow();
    /// Learns what became of the gathered points once the table holds none, and of the waiting rewrites
    /// once they are no longer waiting.
    void settle(const DbfStatus& status);

    /// The records of each name. A table edited by another program may hold a name twice; the later record
    /// is the point. Names are nearly always unique, so the earlier records of a name are kept apart, and
    /// a name costs one entry of a plain hash. The names read on opening are hashed only once one is asked
    /// for or changed: opening a large project only to look at it does not wait for that.
    class RecordsByName {
    public:
        using RecordId = DbfTable::RecordId;
        void clear();
        /// A record read from the table, in storage order.
        void load(const QString& name, RecordId id) { m_loaded.emplace_back(name, id); }
        void reserveLoaded(qsizetype records) { m_loaded.reserve(records); }
        /// Room for `more` names to come, so that they are hashed once.
        void expect(qsizetype more);
        /// The latest record of the name, or none when the name has no record.
        [[nodiscard]] std::optional<RecordId> find(const QString& name);
        /// Every record of the name, the latest first.
        [[nodiscard]] QList<RecordId> values(const QString& name);
        /// Makes `id` the latest record of the name.
        void insert(const QString& name, RecordId id);
        void remove(const QString& name, RecordId id);

    private:
        /// The latest record of each name: an open table probed in line, each slot holding the name, its
        /// hash and the record. A new name costs one place in memory, and growing the table hashes no name
        /// again.
        class Latest {
        public:
            [[nodiscard]] RecordId* find(QStringView name);
            /// The record of the name, added as `id` when there is none; `added` tells which.
            RecordId& findOrAdd(const QString& name, RecordId id, bool& added);
            void erase(QStringView name);
            void reserve(qsizetype count);
            void clear();
            [[nodiscard]] qsizetype size() const { return m_count; }

        private:
            struct Slot {
                QString name;
                quint32 tag = 0; ///< the name's hash with the top bit set; 0 in an empty slot
                RecordId id = 0;
            };
            [[nodiscard]] size_t mask() const { return m_slots.size() - 1; }
            [[nodiscard]] Slot* probe(QStringView name, quint32 tag, size_t hash);

            std::vector<Slot> m_slots;
            qsizetype m_count = 0;
        };

        void add(const QString& name, RecordId id);
        void indexLoaded();

        std::vector<std::pair<QString, RecordId>> m_loaded;
        Latest m_latest;
        QMultiHash<QString, RecordId> m_earlier;
    };

    DbfTable m_table;
    RecordsByName m_recordsByName;
    /// The points whose records the table has gathered.
    std::vector<std::pair<QString, DbfTable::RecordId>> m_gathered;
    QStringList m_dropped;
    /// The records whose rewrites wait in the table, and those taken back.
    std::vector<DbfTable::RecordId> m_waiting;
    std::vector<DbfTable::RecordId> m_rewrittenBack;
    bool m_rewritesWritten = false;
    /// The row that a point is written through, kept from one point to the next.
    std::optional<DbfRecord> m_row;
};
