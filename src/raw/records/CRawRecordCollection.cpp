#include "raw/records/CRawRecordCollection.h"

void CRawRecordCollection::Add(std::unique_ptr<CRawRecord> record)
{
    if (record)
        m_records.push_back(std::move(record));
}

CRawRecord* CRawRecordCollection::FindById(const QString& id, qsizetype* index) const
{
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        if (m_records[i] && m_records[i]->GetPointIdText() == id) {
            if (index)
                *index = static_cast<qsizetype>(i);
            return m_records[i].get();
        }
    }
    return nullptr;
}

std::unique_ptr<CRawRecord> CRawRecordCollection::RemoveAt(qsizetype index)
{
    if (index < 0 || index >= size())
        return nullptr;
    std::unique_ptr<CRawRecord> record = std::move(m_records[static_cast<std::size_t>(index)]);
    m_records.erase(m_records.begin() + index);
    return record;
}

CRawRecord* CRawRecordCollection::at(qsizetype index) const
{
    return index >= 0 && index < size() ? m_records[static_cast<std::size_t>(index)].get() : nullptr;
}

void CRawRecordCollection::ReadLines(const QStringList& lines)
{
    auto record = std::make_unique<CRawRecord>();
    for (const QString& line : lines) {
        if (!record->ParseRawLine(line, last()) || !record->IsPointRecord())
            continue;
        qsizetype index = -1;
        const bool known = FindById(record->GetPointIdText(), &index) != nullptr;
        if (known && line.startsWith(u"SP")) {
            // A stored copy of a measured point says less than the measurement: keep the first.
        } else {
            if (known)
                RemoveAt(index);
            Add(std::move(record));
        }
        record = std::make_unique<CRawRecord>();
        record->CopyContextFrom(last());
    }
}
