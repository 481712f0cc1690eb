#pragma once

#include "platform/base/Status.h"
#include "platform/xbase/DbfTable.h"
#include "services/FigInfo.h"

#include <map>
#include <vector>

/// The project's figure table, "<project>_figures.dbf": one record for each node, keyed by figure number and
/// sequence. The layout is described in docs/file-formats.md.
class FigureDB {
public:
    /// Opens the table, or creates it when there is none, and gives its figures, the oldest first. Of their
    /// points only the names are filled in. A file that is refused is left untouched.
    Result<std::vector<FigInfo>> open(const QString& path);

    /// Whether any record carries this figure number.
    [[nodiscard]] bool holds(int figure) const { return m_slots.contains(figure); }

    /// Brings the figure's records into line with it, writing only those that differ.
    Status store(const FigInfo& figure);
    Status erase(int figure);

    /// Off for bulk work; on again syncs what was written.
    Status setFlushOnWrite(bool on);

private:
    /// What one record says. A figure without nodes has one record with no point.
    struct SegmentRec {
        int figure = 0;
        int sequence = 0;
        FigureSegmentType type = FigureSegmentType::Straight;
        QString point;
        QString name;
        QString code;
        int codeIndex = 0;
        int kind = 0;
        bool ended = false;

        bool operator==(const SegmentRec&) const = default;
    };
    struct Slot {
        DbfTable::RecordId id;
        SegmentRec content;
    };

    [[nodiscard]] static SegmentRec decode(const DbfRecord& record);
    [[nodiscard]] static SegmentRec recordOf(const FigInfo& figure, std::size_t node);
    [[nodiscard]] static FigInfo figureOf(const std::vector<Slot>& records);
    DbfStatus write(std::vector<Slot>& records, std::size_t position, const SegmentRec& content);
    DbfStatus truncate(std::vector<Slot>& records, std::size_t count);
    Status finish(int figure, const DbfStatus& written);

    DbfTable m_table;
    std::map<int, std::vector<Slot>> m_slots; ///< What is on the disk, by figure and in sequence.
    bool m_flushOnWrite = true;
};
