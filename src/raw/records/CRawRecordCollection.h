#pragma once

#include "raw/records/CRawRecord.h"

#include <memory>
#include <vector>

/// The point records of an export, in journal order. It owns them.
class CRawRecordCollection {
public:
    void Add(std::unique_ptr<CRawRecord> record);
    /// The first record whose id (CRawRecord::GetPointIdText) is exactly `id`, and its index.
    [[nodiscard]] CRawRecord* FindById(const QString& id, qsizetype* index = nullptr) const;
    /// Takes the record out of the list; null for an index outside it.
    std::unique_ptr<CRawRecord> RemoveAt(qsizetype index);
    [[nodiscard]] qsizetype size() const { return static_cast<qsizetype>(m_records.size()); }
    /// Null outside the list.
    [[nodiscard]] CRawRecord* at(qsizetype index) const;
    /// The record added last, or null.
    [[nodiscard]] CRawRecord* last() const { return m_records.empty() ? nullptr : m_records.back().get(); }

    /// Reads journal lines into point records as the exports do: the lines before a point line fill its
    /// record; a later record of the same id replaces the earlier one, except that an SP line does not.
    void ReadLines(const QStringList& lines);

private:
    std::vector<std::unique_ptr<CRawRecord>> m_records;
};
