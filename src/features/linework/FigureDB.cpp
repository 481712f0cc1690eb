/*
 * Keeps the figure table and an in-memory picture of it, m_slots, in step. Opening reads every
 * record, groups the records by figure and rebuilds the figures from them. Storing works out the
 * records a figure needs, compares them with its slots, writes the differences and removes the
 * surplus. A slot changes only after the table has accepted the change, so the comparison stays
 * valid after a failure. Table-level flushing is switched off at opening; each store or erase
 * flushes once at its end, unless bulk work has turned that off.
 */
#include "features/linework/FigureDB.h"

#include "features/linework/texts.h"
#include "platform/base/Files.h"

#include <algorithm>

namespace {

// Used as column indexes, so the order must match the fields in figureLayout.
enum Column { Figure, Sequence, SegmentType, Point, Name, Code, CodeIndex, Kind, Ended };

constexpr int kNumberWidth = 9;
constexpr int kTypeWidth = 2;
constexpr int kTextWidth = 128;

const DbfLayout& figureLayout()
{
    using enum DbfField::Type;
    static const DbfLayout layout({
        {"FIG_NUM", Number, kNumberWidth},
        {"SEQUENCE", Number, kNumberWidth},
        {"SEG_TYPE", Number, kTypeWidth},
        {"POINT", DbfField::Type::Text, kTextWidth},
        {"NAME", DbfField::Type::Text, kTextWidth},
        {"CODE", DbfField::Type::Text, kTextWidth},
        {"CODE_INDEX", Number, kNumberWidth},
        {"KIND", Number, kNumberWidth},
        {"ENDED", Logical, 1},
    });
    return layout;
}

// A blank field reads as 0. The clamp comes before the cast because converting a double beyond the
// range of int is undefined.
int integerAt(const DbfRecord& record, Column column)
{
    constexpr double kLargest = 999'999'999;
    return static_cast<int>(std::clamp(record.number(column).value_or(0), -kLargest, kLargest));
}

// Any stored number that is neither an arc middle nor a spline reads as a straight segment.
FigureSegmentType segmentTypeOf(int stored)
{
    const auto type = static_cast<FigureSegmentType>(stored);
    return isArcMiddle(type) || type == FigureSegmentType::Spline ? type : FigureSegmentType::Straight;
}

} // namespace

Result<std::vector<FigInfo>> FigureDB::open(const QString& path)
{
    m_slots.clear();
    Status status = m_table.close();
    if (status)
        status = fileExists(path) ? m_table.open(path, figureLayout()) : m_table.create(path, figureLayout());

    // Group codes extend several figures in turn, so the records of one figure lie anywhere in the table.
    std::vector<int> numbers;
    if (status) {
        status = m_table.forEach([&](DbfTable::RecordId id, const DbfRecord& record) {
            const SegmentRec content = decode(record);
            // Records without a positive figure number get no slot; they are neither loaded nor
            // rewritten.
            if (content.figure <= 0)
                return;
            // Must run before the slot is added, which makes holds() true. `numbers` keeps the
            // order of first appearance: records of figures 5, 2, 5 give 5, 2, where the map alone
            // would give 2, 5.
            if (!holds(content.figure))
                numbers.push_back(content.figure);
            m_slots[content.figure].push_back({id, content});
        });
    }
    if (status)
        status = m_table.setFlushOnWrite(false);
    if (!status) {
        m_slots.clear();
        // The result of closing is dropped so that the caller gets the failure that led here.
        static_cast<void>(m_table.close());
        return status;
    }

    std::vector<FigInfo> figures;
    for (const int number : numbers) {
        // The sort is stable: records with equal sequence numbers stay in table order.
        std::ranges::stable_sort(m_slots[number], {}, [](const Slot& slot) { return slot.content.sequence; });
        figures.push_back(figureOf(m_slots[number]));
    }
    return figures;
}

Status FigureDB::store(const FigInfo& figure)
{
    if (!m_table.isOpen())
        return Status::failure(CLoadStr(Text::FigureTableNotOpen));

    std::vector<Slot>& records = m_slots[figure.number];
    // At least one record, so that a figure without nodes keeps its name, code and state in the
    // table.
    const std::size_t count = std::max<std::size_t>(figure.nodes.size(), 1);
    DbfStatus status;
    // With X inserted after B in A B C D, records 1 and 2 stay as they are, 3 and 4 are updated
    // and 5 is appended. The first failure ends the loop, and surplus records are then left alone.
    for (std::size_t i = 0; status && i < count; ++i)
        status = write(records, i, recordOf(figure, i));
    return finish(figure.number, status ? truncate(records, count) : status);
}

Status FigureDB::erase(int figure)
{
    // For an unknown number the lookup adds an empty entry, nothing is removed, and finish drops
    // the entry again.
    return finish(figure, truncate(m_slots[figure], 0));
}

Status FigureDB::setFlushOnWrite(bool on)
{
    m_flushOnWrite = on;
    return on ? Status(m_table.flush()) : Status::ok();
}

FigureDB::SegmentRec FigureDB::decode(const DbfRecord& record)
{
    return {.figure = integerAt(record, Figure),
            .sequence = integerAt(record, Sequence),
            .type = segmentTypeOf(integerAt(record, SegmentType)),
            .point = record.text(Point),
            .name = record.text(Name),
            .code = record.text(Code),
            .codeIndex = integerAt(record, CodeIndex),
            .kind = integerAt(record, Kind),
            .ended = record.logical(Ended)};
}

FigureDB::SegmentRec FigureDB::recordOf(const FigInfo& figure, std::size_t node)
{
    SegmentRec content{.figure = figure.number,
                       .name = figure.name,
                       .code = figure.code,
                       .codeIndex = figure.codeIndex,
                       .kind = figure.kind,
                       .ended = figure.ended};
    if (node < figure.nodes.size()) {
        // Sequences count from 1; a record without a node keeps 0 and an empty point.
        content.sequence = static_cast<int>(node) + 1;
        content.type = figure.nodes[node].type;
        content.point = figure.nodes[node].point.name;
    }
    return content;
}

FigInfo FigureDB::figureOf(const std::vector<Slot>& records)
{
    // Needs at least one record. The figure's own data is repeated in each record, and the first
    // one decides.
    const SegmentRec& first = records.front().content;
    FigInfo figure{.number = first.figure,
                   .code = first.code,
                   .codeIndex = first.codeIndex,
                   .kind = first.kind,
                   .name = first.name,
                   .ended = first.ended};
    for (const Slot& slot : records) {
        if (!slot.content.point.isEmpty())
            figure.nodes.push_back({Pnt{.name = slot.content.point}, slot.content.type});
    }
    return figure;
}

// `position` is an existing slot or the one just past the end, which appends; store keeps to this
// by going upwards from 0.
DbfStatus FigureDB::write(std::vector<Slot>& records, std::size_t position, const SegmentRec& content)
{
    const bool exists = position < records.size();
    if (exists && records[position].content == content)
        return {};

    DbfRecord record = m_table.blankRecord();
    record.setText(Name, content.name);
    record.setText(Code, content.code);
    record.setLogical(Ended, content.ended);
    // The point name and the numbers must fit their fields, or the write fails before the table is
    // touched.
    const bool fits = record.setText(Point, content.point) && record.setNumber(Figure, content.figure) &&
                      record.setNumber(Sequence, content.sequence) &&
                      record.setNumber(SegmentType, static_cast<int>(content.type)) &&
                      record.setNumber(CodeIndex, content.codeIndex) && record.setNumber(Kind, content.kind);
    if (!fits)
        return {DbfStatus::Code::Overflow, m_table.path(), content.point};

    const DbfStatus status = exists ? m_table.update(records[position].id, record) : m_table.append(record);
    if (status && exists)
        records[position].content = content;
    else if (status)
        records.push_back({m_table.records().back(), content});
    return status;
}

DbfStatus FigureDB::truncate(std::vector<Slot>& records, std::size_t count)
{
    // Goes from the back and drops a slot only after its record is removed, so a failure leaves
    // the slots matching the table.
    for (; records.size() > count; records.pop_back()) {
        if (const DbfStatus status = m_table.remove(records.back().id); !status)
            return status;
    }
    return {};
}

Status FigureDB::finish(int figure, const DbfStatus& written)
{
    // An empty entry must go, because holds() asks only whether the number is present.
    if (m_slots[figure].empty())
        m_slots.erase(figure);
    // Flushes even after a failed write, since earlier records may have been written; the write's
    // failure takes precedence in the result.
    const DbfStatus synced = m_flushOnWrite ? m_table.flush() : DbfStatus();
    return written ? synced : written;
}
