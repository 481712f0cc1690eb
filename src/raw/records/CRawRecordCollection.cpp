#include "raw/records/CRawRecordCollection.h"

#include <QHash>

#include <optional>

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
    // Where each id's record stands, so that a long journal is read in one pass. A record that a later one
    // replaces is emptied and the gaps are closed at the end. A line may change the id of the record before
    // it (an averaging record does), so that one is looked up again after every line.
    QHash<QString, std::size_t> where;
    const auto note = [&where](const QString& id, std::size_t i) {
        if (!where.contains(id))
            where.insert(id, i);
    };
    for (std::size_t i = 0; i < m_records.size(); ++i)
        if (m_records[i])
            note(m_records[i]->GetPointIdText(), i);
    const auto find = [&](const QString& id) -> std::optional<std::size_t> {
        const auto found = where.constFind(id);
        if (found == where.cend())
            return std::nullopt;
        if (m_records[found.value()] && m_records[found.value()]->GetPointIdText() == id)
            return found.value();
        // The record that had this id has another now: look for one that has it.
        qsizetype index = -1;
        if (FindById(id, &index))
            return static_cast<std::size_t>(index);
        return std::nullopt;
    };
    // The averaging record of a point's first observation. It follows the measurement when the set was made
    // at once; when the point was measured again later it comes just before the next observation, and then
    // the point's latest record is that first observation.
    const auto firstObservationOf = [](const QString& line) -> std::optional<QString> {
        if (!line.startsWith(u"PA"))
            return std::nullopt;
        const std::optional<QStringList> fields = CRawRecord::SplitRecordFields(line);
        if (!fields || fields->value(0) != u"PA")
            return std::nullopt;
        const std::optional<QString> name = CRawRecord::GetCodedField(*fields, 1, u"PN");
        const std::optional<QString> tag = CRawRecord::GetCodedField(*fields, 2, u"TI");
        if (!name || name->isEmpty() || !tag || *tag != u"0")
            return std::nullopt;
        return name;
    };
    auto record = std::make_unique<CRawRecord>();
    for (const QString& line : lines) {
        if (const std::optional<QString> name = firstObservationOf(line);
            name && !(last() && last()->GetPointIdText() == *name)) {
            if (const std::optional<std::size_t> known = find(*name)) {
                CRawRecord& first = *m_records[*known];
                first.m_pointId.clear();
                first.m_avgPointId = *name;
                first.m_avgCount = 0;
                continue;
            }
        }
        const bool parsed = record->ParseRawLine(line, last());
        if (!m_records.empty() && m_records.back())
            note(m_records.back()->GetPointIdText(), m_records.size() - 1);
        if (!parsed || !record->IsPointRecord())
            continue;
        if (!record->m_avgPointId.isEmpty() && record->m_avgPointId == record->m_pointId) {
            // A later observation of an averaged point: its averaging record comes before the measurement,
            // which bears the point's name. Like the first observation it is the point's no more, and no
            // other observation replaces it.
            record->m_pointId.clear();
            Add(std::move(record));
            record = std::make_unique<CRawRecord>();
            record->CopyContextFrom(last());
            continue;
        }
        const QString id = record->GetPointIdText();
        const std::optional<std::size_t> known = find(id);
        if (known && line.startsWith(u"SP")) {
            // A stored copy of a measured point says less than the measurement: keep the first.
        } else {
            if (known)
                m_records[*known].reset();
            Add(std::move(record));
            where.insert(id, m_records.size() - 1);
        }
        record = std::make_unique<CRawRecord>();
        record->CopyContextFrom(last());
    }
    std::erase_if(m_records, [](const std::unique_ptr<CRawRecord>& r) { return !r; });
}
