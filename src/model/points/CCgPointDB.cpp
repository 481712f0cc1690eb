#include "model/points/CCgPointDB.h"

#include "platform/base/CPntNames.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace {

using Code = DbfStatus::Code;

constexpr int kLengthWidth = 20;
constexpr int kLengthDecimals = 8;
constexpr int kDegreesWidth = 16;
constexpr int kDegreesDecimals = 11;
constexpr int kEnumWidth = 2;
constexpr int kIntegerWidth = 9;
constexpr int kReferenceWidth = 16;
constexpr int kTimeStampWidth = 19;

/// A column and how it is filled from a point; readColumns() reads them back.
struct Column {
    DbfField field;
    std::function<bool(const CgPoint&, DbfRecord&, int)> write;
};

std::optional<double> unlessUndefined(double value)
{
    return value == kUndefined ? std::nullopt : std::optional(value);
}

/// A QString or a RareText.
template <class Text, class Owner>
Column text(const char* name, int width, Text Owner::*member)
{
    return {{name, DbfField::Type::Text, width}, [member](const CgPoint& point, DbfRecord& record, int at) {
                record.setText(at, static_cast<const QString&>(point.*member));
                return true;
            }};
}

Column length(const char* name, double CgPoint::*member)
{
    return {{name, DbfField::Type::Number, kLengthWidth, kLengthDecimals},
            [member](const CgPoint& point, DbfRecord& record, int at) {
                return record.setNumber(at, unlessUndefined(point.*member));
            }};
}

/// An int or an enumeration.
template <class Value, class Owner>
Column whole(const char* name, int width, Value Owner::*member)
{
    return {{name, DbfField::Type::Number, width}, [member](const CgPoint& point, DbfRecord& record, int at) {
                return record.setInteger(at, static_cast<int>(point.*member));
            }};
}

Column geodetic(const char* name, int decimals, double PointGeodetic::*member)
{
    return {{name, DbfField::Type::Number, kDegreesWidth, decimals},
            [member](const CgPoint& point, DbfRecord& record, int at) {
                return !point.geodetic || record.setNumber(at, unlessUndefined(*point.geodetic.*member));
            }};
}

const std::vector<Column>& columns()
{
    static const std::vector<Column> all{
        text("NAME", CPntNames::kLongestName, &CgPoint::name),
        text("DESC", CCgPointDB::kTextWidth, &CgPoint::desc),
        length("NORTH", &CgPoint::north),
        length("EAST", &CgPoint::east),
        length("ELEVATION", &CgPoint::elev),
        text("CODE", CCgPointDB::kTextWidth, &CgPoint::code),
        text("NOTE", CCgPointDB::kTextWidth, &CgPoint::note),
        text("TIMESTAMP", kTimeStampWidth, &CgPoint::timeStamp),
        whole("ROLE", kEnumWidth, &CgPoint::role),
        whole("DTMATTRIB", kEnumWidth, &CgPoint::dtmAttribute),
        whole("PNTSURV", kEnumWidth, &CgPoint::pntSurv),
        whole("PNTGEO", kEnumWidth, &CgPoint::pointGeometry),
        whole("STATE", kEnumWidth, &CgPoint::state),
        whole("ZONENUMBER", kIntegerWidth, &CgPoint::zoneNumber),
        whole("STAKEORDER", kIntegerWidth, &CgPoint::stakeOrder),
        text("PNTREF", CPntNames::kLongestName, &CgPoint::pntRef),
        text("ID", kReferenceWidth, &CgPoint::oID),
        text("SURVORDER", kReferenceWidth, &CgPoint::surveyOrder),
        geodetic("LATITUDE", kDegreesDecimals, &PointGeodetic::latitude),
        geodetic("LONGITUDE", kDegreesDecimals, &PointGeodetic::longitude),
        geodetic("ELLHEIGHT", kLengthDecimals, &PointGeodetic::height),
        geodetic("SDLAT", kLengthDecimals, &PointGeodetic::latitudeStdDev),
        geodetic("SDLON", kLengthDecimals, &PointGeodetic::longitudeStdDev),
        geodetic("SDHEIGHT", kLengthDecimals, &PointGeodetic::heightStdDev),
    };
    return all;
}

constexpr int kNameColumn = 0;

DbfLayout pointLayout()
{
    std::vector<DbfField> fields;
    for (const Column& column : columns())
        fields.push_back(column.field);
    return DbfLayout(std::move(fields));
}

/// The columns of a point, by their list; recordOf() writes them so, and writeColumns() must give the same.
bool writeListedColumn(const CgPoint& point, DbfRecord& record, int at)
{
    return columns()[size_t(at)].write(point, record, at);
}

/// Gives `visit` every column of `point`, in the order of columns(): the writer and the reader of a record
/// go through the columns by this one list, in line, as a large project needs them.
template <class Visit, class Point>
void eachColumn(Visit& visit, Point& point)
{
    visit.text("NAME", point.name);
    visit.text("DESC", point.desc);
    visit.length("NORTH", point.north);
    visit.length("EAST", point.east);
    visit.length("ELEVATION", point.elev);
    visit.text("CODE", point.code);
    visit.text("NOTE", point.note);
    visit.text("TIMESTAMP", point.timeStamp);
    visit.whole("ROLE", point.role);
    visit.whole("DTMATTRIB", point.dtmAttribute);
    visit.whole("PNTSURV", point.pntSurv);
    visit.whole("PNTGEO", point.pointGeometry);
    visit.whole("STATE", point.state);
    visit.whole("ZONENUMBER", point.zoneNumber);
    visit.whole("STAKEORDER", point.stakeOrder);
    visit.text("PNTREF", point.pntRef);
    visit.text("ID", point.oID);
    visit.text("SURVORDER", point.surveyOrder);
    visit.geodetic("LATITUDE", point.geodetic, &PointGeodetic::latitude);
    visit.geodetic("LONGITUDE", point.geodetic, &PointGeodetic::longitude);
    visit.geodetic("ELLHEIGHT", point.geodetic, &PointGeodetic::height);
    visit.geodetic("SDLAT", point.geodetic, &PointGeodetic::latitudeStdDev);
    visit.geodetic("SDLON", point.geodetic, &PointGeodetic::longitudeStdDev);
    visit.geodetic("SDHEIGHT", point.geodetic, &PointGeodetic::heightStdDev);
}

/// Writes a point's columns one after another into a blank row, in the order of columns(). An import writes
/// each of them a hundred thousand times, so each is written in line rather than through its entry in the
/// list, and a blank value leaves its field as the blank row has it.
class ColumnWriter {
public:
    explicit ColumnWriter(DbfRecord& record) : m_record(record) {}

    /// The names are those of the columns written, in turn: a writer that strays from the list fails at once.
    /// A text too long for its field is cut to fit, as the table holds it.
    void text(const char* name, const QString& value)
    {
        const int at = next(name);
        if (!value.isEmpty())
            m_record.placeText(at, value);
        // A name that came back cut or trimmed would be another point's.
        if (at == kNameColumn)
            fits(at, !value.isEmpty() && m_record.holdsText(at, value));
    }
    void length(const char* name, double value)
    {
        const int at = next(name);
        if (value != kUndefined)
            fits(at, m_record.placeNumber(at, value));
    }
    template <class Value>
    void whole(const char* name, Value value)
    {
        const int at = next(name);
        fits(at, m_record.placeInteger(at, static_cast<int>(value)));
    }
    void geodetic(const char* name, const Boxed<PointGeodetic>& geodetic, double PointGeodetic::*member)
    {
        const int at = next(name);
        if (geodetic && *geodetic.*member != kUndefined)
            fits(at, m_record.placeNumber(at, *geodetic.*member));
    }
    /// Counts the column as one that could not hold its value when `held` is false.
    void fits(int at, bool held)
    {
        if (!held && !m_failed)
            m_failed = at;
    }

    /// The first column that could not hold its value, once every column is written.
    [[nodiscard]] std::optional<int> failed() const
    {
        Q_ASSERT(size_t(m_at) == columns().size());
        return m_failed;
    }

private:
    int next([[maybe_unused]] const char* name)
    {
        Q_ASSERT(columns()[size_t(m_at)].field.name == name);
        return m_at++;
    }

    DbfRecord& m_record;
    std::optional<int> m_failed;
    int m_at = 0;
};

/// Fills a blank row with the point; the column that cannot hold its value, if any.
std::optional<QByteArray> writeColumns(const CgPoint& point, DbfRecord& record)
{
    ColumnWriter write(record);
    eachColumn(write, point);
    if (const std::optional<int> at = write.failed())
        return columns()[size_t(*at)].field.name;
#ifndef QT_NO_DEBUG
    // The list of the columns is the truth: the row must be what it writes.
    DbfRecord listed(CCgPointDB::layout());
    for (int at = 0; at < int(columns().size()); ++at) {
        [[maybe_unused]] const bool held = writeListedColumn(point, listed, at);
        Q_ASSERT(held);
    }
    Q_ASSERT(listed.bytes() == record.bytes());
#endif
    return std::nullopt;
}

/// Reads a record's columns one after another, in the order of columns(). A large project reads each of them
/// a hundred thousand times on opening, so each is read in line rather than through its entry in the list.
class ColumnReader {
public:
    /// `memos`, when given, has one for each column.
    ColumnReader(const DbfRecord& record, std::vector<DbfTextMemo>* memos) : m_record(record), m_memos(memos)
    {
    }

    /// The names are those of the columns read, in turn: a reader that strays from the list fails at once.
    void text(const char* name, QString& value) { value = textAt(name); }
    void text(const char* name, RareText& value) { value = textAt(name); }
    void length(const char* name, double& value) { value = m_record.numberOr(next(name), kUndefined); }
    template <class Value>
    void whole(const char* name, Value& value)
    {
        const double number = std::clamp<double>(m_record.numberOr(next(name), 0), INT_MIN, INT_MAX);
        value = static_cast<Value>(static_cast<int>(number));
    }
    void geodetic(const char* name, Boxed<PointGeodetic>& geodetic, double PointGeodetic::*member)
    {
        // No field reads as NaN: it stands for a blank one.
        const double value = m_record.numberOr(next(name), std::numeric_limits<double>::quiet_NaN());
        if (std::isnan(value))
            return;
        PointGeodetic& values = geodetic ? *geodetic : geodetic.emplace();
        values.*member = value;
    }

private:
    int next([[maybe_unused]] const char* name)
    {
        Q_ASSERT(columns()[size_t(m_at)].field.name == name);
        return m_at++;
    }
    QString textAt(const char* name)
    {
        const int at = next(name);
        // The name is nearly always new: a memo of it would only cost a copy.
        return at == kNameColumn || !m_memos ? m_record.text(at) : m_record.text(at, (*m_memos)[size_t(at)]);
    }

    const DbfRecord& m_record;
    std::vector<DbfTextMemo>* m_memos;
    int m_at = 0;
};

/// The point a record holds; `memos`, when given, has one for each column.
CgPoint readColumns(const DbfRecord& record, std::vector<DbfTextMemo>* memos)
{
    CgPoint point;
    ColumnReader read(record, memos);
    eachColumn(read, point);
    return point;
}

} // namespace

const DbfLayout& CCgPointDB::layout()
{
    static const DbfLayout layout = pointLayout();
    return layout;
}

bool CCgPointDB::recordOf(const CgPoint& point, DbfRecord& record, std::span<const int> fields)
{
    return std::ranges::all_of(fields, [&](int at) { return writeListedColumn(point, record, at); });
}

namespace {

// Unseeded, as the index of the points in memory hashes names: the names are the project's own.
size_t hashOfName(QStringView name)
{
    return qHash(name, 0);
}

constexpr quint32 kUsed = 0x80000000U;

} // namespace

CCgPointDB::RecordsByName::Latest::Slot* CCgPointDB::RecordsByName::Latest::probe(QStringView name,
                                                                                  quint32 tag, size_t hash)
{
    // The name asked for is mostly the point's own, which shares its characters with the one held here:
    // then they need not be read to be compared.
    const auto same = [&](const QString& held) {
        return held.size() == name.size() && (held.constData() == name.data() || held == name);
    };
    for (size_t at = hash & mask();; at = (at + 1) & mask()) {
        Slot& slot = m_slots[at];
        if (slot.tag == 0 || (slot.tag == tag && same(slot.name)))
            return &slot;
    }
}

DbfTable::RecordId* CCgPointDB::RecordsByName::Latest::find(QStringView name)
{
    if (m_count == 0)
        return nullptr;
    const size_t hash = hashOfName(name);
    Slot* slot = probe(name, quint32(hash) | kUsed, hash);
    return slot->tag == 0 ? nullptr : &slot->id;
}

DbfTable::RecordId& CCgPointDB::RecordsByName::Latest::findOrAdd(const QString& name, RecordId id,
                                                                 bool& added)
{
    reserve(m_count + 1);
    const size_t hash = hashOfName(name);
    const quint32 tag = quint32(hash) | kUsed;
    Slot* slot = probe(name, tag, hash);
    added = slot->tag == 0;
    if (added) {
        *slot = Slot{.name = name, .tag = tag, .id = id};
        ++m_count;
    }
    return slot->id;
}

void CCgPointDB::RecordsByName::Latest::erase(QStringView name)
{
    if (m_count == 0)
        return;
    const size_t hash = hashOfName(name);
    Slot* const found = probe(name, quint32(hash) | kUsed, hash);
    if (found->tag == 0)
        return;
    // The slots after the hole that would be found no more across it move back into it.
    size_t hole = size_t(found - m_slots.data());
    for (size_t next = (hole + 1) & mask(); m_slots[next].tag != 0; next = (next + 1) & mask()) {
        const size_t home = m_slots[next].tag & mask();
        if (((next - home) & mask()) >= ((next - hole) & mask())) {
            m_slots[hole] = std::move(m_slots[next]);
            hole = next;
        }
    }
    m_slots[hole] = Slot{};
    --m_count;
}

void CCgPointDB::RecordsByName::Latest::reserve(qsizetype count)
{
    // At most four slots in five are taken, as in the index of the points in memory.
    constexpr size_t kSmallest = 16;
    const size_t wanted = std::bit_ceil(std::max<size_t>(kSmallest, (size_t(count) * 5 + 3) / 4));
    if (wanted <= m_slots.size())
        return;
    std::vector<Slot> old(wanted);
    old.swap(m_slots);
    for (Slot& slot : old) {
        if (slot.tag == 0)
            continue;
        size_t at = slot.tag & mask();
        while (m_slots[at].tag != 0)
            at = (at + 1) & mask();
        m_slots[at] = std::move(slot);
    }
}

void CCgPointDB::RecordsByName::Latest::clear()
{
    m_slots.clear();
    m_count = 0;
}

void CCgPointDB::RecordsByName::clear()
{
    m_loaded.clear();
    m_latest.clear();
    m_earlier.clear();
}

void CCgPointDB::RecordsByName::indexLoaded()
{
    if (m_loaded.empty())
        return;
    m_latest.reserve(m_latest.size() + qsizetype(m_loaded.size()));
    for (const auto& [name, id] : m_loaded)
        add(name, id);
    m_loaded = {};
}

void CCgPointDB::RecordsByName::expect(qsizetype more)
{
    if (more > 0)
        m_latest.reserve(m_latest.size() + qsizetype(m_loaded.size()) + more);
}

std::optional<DbfTable::RecordId> CCgPointDB::RecordsByName::find(const QString& name)
{
    indexLoaded();
    const RecordId* latest = m_latest.find(name);
    return latest ? std::optional(*latest) : std::nullopt;
}

QList<DbfTable::RecordId> CCgPointDB::RecordsByName::values(const QString& name)
{
    indexLoaded();
    const RecordId* latest = m_latest.find(name);
    if (!latest)
        return {};
    return QList<RecordId>{*latest} + m_earlier.values(name);
}

void CCgPointDB::RecordsByName::insert(const QString& name, RecordId id)
{
    indexLoaded();
    add(name, id);
}

void CCgPointDB::RecordsByName::add(const QString& name, RecordId id)
{
    // One lookup for the usual new name.
    bool added = false;
    RecordId& latest = m_latest.findOrAdd(name, id, added);
    if (!added) {
        m_earlier.insert(name, latest);
        latest = id;
    }
}

void CCgPointDB::RecordsByName::remove(const QString& name, RecordId id)
{
    indexLoaded();
    RecordId* const latest = m_latest.find(name);
    if (!latest)
        return;
    if (*latest != id) {
        m_earlier.remove(name, id);
        return;
    }
    // The next latest takes its place: the earlier record inserted last.
    if (const auto next = m_earlier.constFind(name); next != m_earlier.cend()) {
        *latest = *next;
        m_earlier.remove(name, *latest);
    } else {
        m_latest.erase(name);
    }
}

DbfStatus CCgPointDB::DBOpen(const QString& path)
{
    m_row.reset();
    m_recordsByName.clear();
    m_gathered.clear();
    m_waiting.clear();
    m_rewrittenBack.clear();
    return m_table.open(path, pointLayout());
}

DbfStatus CCgPointDB::DBCreate(const QString& path)
{
    m_row.reset();
    m_recordsByName.clear();
    m_gathered.clear();
    m_waiting.clear();
    m_rewrittenBack.clear();
    return m_table.create(path, pointLayout());
}

DbfStatus CCgPointDB::DBClose()
{
    const DbfStatus status = writeGathered();
    m_recordsByName.clear();
    const DbfStatus closed = m_table.close();
    return status ? closed : status;
}

DbfStatus CCgPointDB::setFlushOnWrite(bool on)
{
    const DbfStatus status = m_table.setFlushOnWrite(on, DbfTable::Appends::Gathered);
    settle(status);
    return status;
}

DbfStatus CCgPointDB::setRollbackLog(RollbackLog* log)
{
    DbfStatus status;
    if (!log) {
        status = writeGathered();
        if (status)
            status = m_table.flush();
    }
    const DbfStatus written = m_table.setRollbackLog(log);
    settle(written);
    return status ? written : status;
}

DbfStatus CCgPointDB::writeGathered()
{
    DbfStatus status = m_table.writeGathered();
    settle(status);
    if (status) {
        status = m_table.writeRewrites();
        settle(status);
    }
    return status;
}

// The table writes its gathered records before any other change; whether they went out, the status of
// whatever did that tells.
void CCgPointDB::settle(const DbfStatus& status)
{
    if (!m_waiting.empty()) {
        const auto [first, end] = m_table.waitingRewrites();
        const auto [failedFirst, failedEnd] = m_table.takeFailedRewrites();
        // Those still waiting are the ones from `first` on: a run holds neighbours in storage order.
        const auto settled =
            std::ranges::find_if(m_waiting, [&](auto id) { return id >= first && id < end; });
        for (auto id = m_waiting.begin(); id != settled; ++id) {
            if (*id >= failedFirst && *id < failedEnd)
                m_rewrittenBack.push_back(*id);
            else
                m_rewritesWritten = true;
        }
        m_waiting.erase(m_waiting.begin(), settled);
    }
    if (m_gathered.empty() || m_table.gatheredCount() > 0)
        return;
    if (!status) {
        for (const auto& [name, id] : m_gathered) {
            if (!std::ranges::binary_search(m_table.records(), id)) {
                m_recordsByName.remove(name, id);
                m_dropped << name;
            }
        }
    }
    m_gathered.clear();
}

std::vector<CgPoint> CCgPointDB::takeRewrittenBack()
{
    std::vector<DbfTable::RecordId> ids = std::exchange(m_rewrittenBack, {});
    std::ranges::sort(ids);
    const auto [end, last] = std::ranges::unique(ids);
    ids.erase(end, last);
    std::vector<CgPoint> points;
    for (const DbfTable::RecordId id : ids) {
        const std::optional<DbfRecord> record = m_table.read(id);
        if (!record)
            continue;
        CgPoint point = readColumns(*record, nullptr);
        if (!point.name.isEmpty())
            points.push_back(std::move(point));
    }
    return points;
}

DbfStatus CCgPointDB::readAll(const std::function<void(CgPoint&&)>& take)
{
    m_recordsByName.clear();
    m_recordsByName.reserveLoaded(RecCount());
    // Codes, descriptions and time stamps run alike from point to point: each run shares one string.
    std::vector<DbfTextMemo> memos(columns().size());
    return m_table.forEach([&](DbfTable::RecordId id, const DbfRecord& record) {
        CgPoint point = readColumns(record, &memos);
        if (point.name.isEmpty())
            return;
        m_recordsByName.load(point.name, id);
        take(std::move(point));
    });
}

DbfRecord& CCgPointDB::blankRow()
{
    // One row serves every point written: it is blanked, not made anew.
    if (!m_row)
        m_row.emplace(m_table.blankRecord());
    else
        m_row->blank();
    return *m_row;
}

DbfStatus CCgPointDB::RecAdd(const CgPoint& point)
{
    DbfRecord& record = blankRow();
    DbfStatus status = encode(point, record);
    if (status)
        status = m_table.append(record);
    settle(status);
    if (status) {
        m_recordsByName.insert(point.name, m_table.records().back());
        if (m_table.gatheredCount() > 0)
            m_gathered.emplace_back(point.name, m_table.records().back());
    }
    return status;
}

DbfStatus CCgPointDB::RecUpdate(const QString& name, const CgPoint& point)
{
    const std::optional<DbfTable::RecordId> found = m_recordsByName.find(name);
    if (!found)
        return {Code::Missing, m_table.path()};
    const DbfTable::RecordId id = *found;
    DbfRecord& record = blankRow();
    DbfStatus status = encode(point, record);
    const bool renamed = point.name != name;
    if (status)
        status = m_table.update(id, record, renamed ? DbfTable::Rewrite::Now : DbfTable::Rewrite::MayWait);
    settle(status);
    if (status && hasWaitingRewrites())
        m_waiting.push_back(id);
    if (status && renamed) {
        m_recordsByName.remove(name, id);
        m_recordsByName.insert(point.name, id);
    }
    return status;
}

DbfStatus CCgPointDB::RecDel(const QString& name)
{
    for (const DbfTable::RecordId id : m_recordsByName.values(name)) {
        const DbfStatus status = m_table.remove(id);
        settle(status);
        if (!status)
            return status;
        m_recordsByName.remove(name, id);
    }
    return {};
}

DbfStatus CCgPointDB::encode(const CgPoint& point, DbfRecord& record) const
{
    if (!isOpen())
        return {Code::Missing, m_table.path()};
    Q_ASSERT(record.bytes() == m_table.blankRecord().bytes());
    if (const std::optional<QByteArray> column = writeColumns(point, record))
        return {Code::Overflow, m_table.path(), QString::fromLatin1(*column)};
    return {};
}
