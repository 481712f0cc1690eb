#include "model/points/CgPointsTY.h"

#include "model/automap/AutomapCollectionTY.h"
#include "model/points/CCgPointDB.h"
#include "model/points/PointLabels.h"
#include "model/points/texts.h"
#include "platform/base/Clock.h"
#include "platform/landxml/Attribute.h"
#include "services/CTYBaseApp.h"
#include "services/JournalBase.h"
#include "services/MapModelBase.h"
#include "services/MapObject.h"
#include "services/MapViewBase.h"
#include "services/ProgramSettings.h"
#include "ui/dialogs/CProgressWnd.h"
#include "ui/dialogs/CPrompt.h"

#include <QScopeGuard>
#include <QWidget>

#include <algorithm>
#include <array>

namespace {

constexpr double kLowMemoryKB = 1024.0;
constexpr int kMemoryChecks = 20;
constexpr int kPointsWorthProgress = 1000;
/// The progress window moves on after this many points: asking the clock at every point would cost a good
/// part of reading it.
constexpr int kPointsPerStep = 64;
/// How many points a point read from the table waits behind.
constexpr size_t kPointsAhead = 4;
/// Added points gather up to about this many bytes of records before they go out together.
constexpr qsizetype kGatherBytes = 1 << 20;
constexpr qsizetype kFewestPerBlock = 8;
constexpr qsizetype kMostPerBlock = 256;

/// A point as read from the table becomes the point in memory.
CgPoint fromTable(CgPoint&& point)
{
    if (point.code.isEmpty() || point.code == point.desc)
        point.code = point.desc;
    return std::move(point);
}

bool lettersIgnoreCase()
{
    const ProgramSettings& settings = ProgramSettings::instance();
    return settings.alphaNumericIds && !settings.alphaNumericCaseSensitive;
}

} // namespace

CgPointsTY::CgPointsTY()
{
    if (const AutomapCollectionTY* library = AutomapCollectionTY::find())
        connect(library, &AutomapCollectionTY::codesChanged, this, &CgPointsTY::redrawCode);
    if (const MapViewBase* view = MapViewBase::find())
        connect(view, &MapViewBase::paintingLabels, this,
                [this](MapLabelCanvas& canvas) { DrawLabels(*this, canvas); });
}

CgPointsTY::~CgPointsTY()
{
    m_segment.remove();
}

const CgPoint* CgPointsTY::Lookup(const QString& pointName, LookupMode mode) const
{
    if (const Entry* exact = m_entries.find(pointName))
        return exact;

    if (mode == LookupMode::AnyCase) {
        const auto found = std::ranges::find_if(m_order, [&](const CgPoint* point) {
            return point->name.compare(pointName, Qt::CaseInsensitive) == 0;
        });
        return found == m_order.end() ? nullptr : *found;
    }
    if (mode == LookupMode::Exact || !lettersIgnoreCase())
        return nullptr;
    const CgPoint* upper = Lookup(pointName.toUpper(), LookupMode::Exact);
    return upper ? upper : Lookup(pointName.toLower(), LookupMode::Exact);
}

const CgPoint* CgPointsTY::LookupFrom(qsizetype& hint, const QString& pointName) const
{
    const bool there = hint >= 0 && hint < std::ssize(m_order) && m_order[size_t(hint)]->name == pointName;
    const CgPoint* found = there ? m_order[size_t(hint)] : m_entries.find(pointName);
    if (found)
        hint = entryOf(found).order + 1;
    return found;
}

void CgPointsTY::ExpectPoints(int more)
{
    if (more <= 0)
        return;
    const size_t total = m_order.size() + size_t(more);
    m_entries.reserve(total);
    m_order.reserve(total);
    if (m_database)
        m_database->ExpectRecords(more);
}

const CgPoint* CgPointsTY::FindPointAt(Coord3 position) const
{
    const Pnt place = Pnt::at(position);
    const auto found = std::ranges::find_if(m_order, [&](const CgPoint* point) {
        return place.CompareCoords(point->coords(), kCoordinateTolerance);
    });
    return found == m_order.end() ? nullptr : *found;
}

const CgPoint* CgPointsTY::nearest(Coord3 position, DistanceMode mode,
                                   const std::function<bool(const CgPoint&)>& accept) const
{
    const CgPoint* best = nullptr;
    double shortest = 0;
    for (const CgPoint* point : m_order) {
        const double distance = point->Distance(position, mode);
        if (defined(distance) && (!best || distance < shortest) && accept(*point)) {
            best = point;
            shortest = distance;
        }
    }
    return best;
}

const CgPoint* CgPointsTY::FindNearestPoint(double maximumDistance, Coord3 position, DistanceMode mode) const
{
    return nearest(position, mode,
                   [&](const CgPoint& point) { return point.Distance(position, mode) <= maximumDistance; });
}

// Only picking on the map asks for this: the index is built at the first pick, not while many points load.
const CgPoint* CgPointsTY::FindPointByKey(SceneKey marker) const
{
    if (!m_markersIndexed) {
        m_pointByMarker.clear();
        m_pointByMarker.reserve(qsizetype(m_order.size()));
        for (const CgPoint* point : m_order) {
            if (const SceneKey marker = entryOf(point).marker)
                m_pointByMarker.insert(marker, point);
        }
        m_markersIndexed = true;
    }
    return m_pointByMarker.value(marker);
}

bool CgPointsTY::OpenDatabase(const QString& path)
{
    m_database = std::make_unique<CCgPointDB>();
    m_writeFailed = false;
    DbfStatus status = m_database->DBOpen(path);
    if (status.code() == DbfStatus::Code::Missing)
        status = m_database->DBCreate(path);
    if (status)
        status = LoadAllPoints();
    if (status) {
        // The table opens with what it holds whole; the surveyor hears of the points its count promised.
        if (const int lost = m_database->LostCount(); lost > 0)
            Prompt::message(Text::PointDatabaseOpenTitle, CLoadStr(Text::PointsLostAtEnd).arg(lost));
        return true;
    }

    std::ignore = m_database->DBClose();
    Prompt::message(Text::PointDatabaseOpenTitle,
                    CLoadStr(Text::PointDatabaseNotOpened) + u'\n' + status.message());
    return false;
}

DbfStatus CgPointsTY::LoadAllPoints()
{
    const int count = m_database->RecCount();
    m_entries.reserve(count);
    m_order.reserve(m_order.size() + size_t(count));

    // The map is drawn once the points are in, not again at every pump of the progress window: each
    // partial drawing would index and label the points loaded so far.
    QWidget* const map = MapViewBase::find() ? MapViewBase::find()->widget() : nullptr;
    const bool mapUpdates = map && map->updatesEnabled();
    const auto restoreMap = qScopeGuard([&] {
        if (mapUpdates)
            map->setUpdatesEnabled(true);
    });
    std::optional<CProgressWnd> progress;
    if (count >= kPointsWorthProgress) {
        if (mapUpdates)
            map->setUpdatesEnabled(false);
        progress.emplace(Text::LoadingPointsTitle, count);
        progress->SetRange(0, count, kPointsPerStep);
        progress->ShowCancelBtn(false);
        progress->SetText(CLoadStr(Text::LoadingPointCount).arg(count));
    }
    const auto place = [&](std::pair<CgPoint, size_t>& point) {
        setAt(std::move(point.first), point.second);
        if (!progress)
            return;
        if (GetPointCount() % kPointsPerStep == 0)
            progress->step();
        if (GetPointCount() % (count / kMemoryChecks) == 0)
            CTYBaseApp::instance().CheckLowMemory(kLowMemoryKB, true);
    };
    // Each point waits a few points after it is read, while its place in the index of names is fetched
    // from memory; they are placed in the order they were read.
    std::array<std::pair<CgPoint, size_t>, kPointsAhead> ahead;
    size_t read = 0;
    const DbfStatus status = m_database->readAll([&](CgPoint&& point) {
        auto& waiting = ahead[read % kPointsAhead];
        if (read >= kPointsAhead)
            place(waiting);
        waiting.second = m_entries.hashOf(point.name);
        m_entries.prefetch(waiting.second);
        waiting.first = fromTable(std::move(point));
        ++read;
    });
    for (size_t next = read > kPointsAhead ? read - kPointsAhead : 0; next < read; ++next)
        place(ahead[next % kPointsAhead]);
    return status;
}

bool CgPointsTY::SetFlushOnWrite(bool on)
{
    // What was gathered goes out while a failure is still told as part of the bulk work.
    if (on)
        WriteGathered();
    const bool wasOn = std::exchange(m_flushOnWrite, on);
    m_reportedInBatch = m_reportedInBatch && !on;
    m_batchStamp.clear();
    if (const DbfStatus status = m_database ? m_database->setFlushOnWrite(on) : DbfStatus(); !status) {
        m_writeFailed = true;
        report(CLoadStr(Text::PointsNotFlushed) + u'\n' + status.message());
    }
    forgetDropped();
    return wasOn;
}

bool CgPointsTY::hasGathered() const
{
    return m_database && (m_database->gatheredBytes() > 0 || m_database->hasWaitingRewrites());
}

bool CgPointsTY::WriteGathered()
{
    if (!hasGathered())
        return true;
    const DbfStatus status = m_database->writeGathered();
    if (!status) {
        m_writeFailed = true;
        if (const qsizetype count = forgetDropped(status.message()); count > 0)
            report(CLoadStr(Text::PointsTakenBack).arg(count) + u'\n' + status.message());
        return false;
    }
    if (JournalBase* journal = JournalBase::find())
        journal->PointsWritten();
    return true;
}

QString CgPointsTY::tablePath() const
{
    return m_database && m_database->isOpen() ? m_database->path() : QString();
}

bool CgPointsTY::SetRollbackLog(RollbackLog* log)
{
    if (!m_database)
        return true;
    const DbfStatus status = m_database->setRollbackLog(log);
    if (!status) {
        m_writeFailed = true;
        report(CLoadStr(Text::PointsNotFlushed) + u'\n' + status.message());
    }
    forgetDropped(status.message());
    return bool(status);
}

bool CgPointsTY::WriteRecord(const CgPoint& point, const CgPoint* existing)
{
    Q_ASSERT(existing == find(point.name));
    if (existing)
        return rewrite(entryOf(existing), point);
    if (!m_database)
        return false;
    if (m_writeFailed) {
        report(CLoadStr(Text::PointWritesBlocked).arg(point.name));
        return false;
    }
    // Before this point joins them, so that the journal's record of it comes after the write.
    if (m_database->gatheredBytes() >= kGatherBytes && !WriteGathered())
        return false;
    CgPoint added = point;
    added.timeStamp = m_flushOnWrite ? MakeTimeStamp() : batchTimeStamp();
    if (!written(m_database->RecAdd(added), added.name))
        return false;
    // Writing the gathered points may have taken some back, but none of this name.
    addNew(std::move(added));
    return true;
}

bool CgPointsTY::UpdateRecord(const CgPoint& point)
{
    Entry* entry = find(point.name);
    return entry && rewrite(*entry, point);
}

bool CgPointsTY::rewrite(Entry& entry, const CgPoint& point)
{
    if (!m_database)
        return false;
    // Rewrites in bulk may wait with those before them; new points go out first, and may be taken back.
    if (m_database->gatheredBytes() > 0) {
        const QString name = point.name;
        if (!WriteGathered() && find(name) != &entry)
            return false;
    }
    const DbfStatus status = m_database->RecUpdate(point.name, point);
    if (!status) {
        // Rewrites that waited before this one may have been taken back with it.
        forgetDropped(status.message());
        return written(status, point.name);
    }
    // The journal's lines so far tell of points that are now in the table, and are not to be dropped.
    if (m_database->takeRewritesWritten())
        if (JournalBase* journal = JournalBase::find())
            journal->PointsKept();
    static_cast<CgPoint&>(entry) = point;
    DrawCoord(entry);
    return true;
}

bool CgPointsTY::RenameRecord(const QString& oldName, const QString& newName)
{
    WriteGathered();
    Entry* entry = find(oldName);
    if (!m_database || !entry || find(newName))
        return false;
    CgPoint renamed = *entry;
    renamed.name = newName;
    if (!written(m_database->RecUpdate(oldName, renamed), oldName))
        return false;

    m_entries.erase(oldName);
    entry->name = newName;
    m_entries.insert(entry);
    return true;
}

bool CgPointsTY::RemovePoint(const QString& pointName)
{
    WriteGathered();
    Entry* found = find(pointName);
    if (!m_database || !found || !written(m_database->RecDel(pointName), pointName))
        return false;
    forget(*found);
    return true;
}

QString CgPointsTY::MakeTimeStamp()
{
    return Clock::instance().now().toString(u"yyyy-MM-dd'T'HH:mm:ss");
}

// Reading the local time consults the time zone each time, which a bulk import would pay on every point.
// The stamp shows whole seconds, so it holds until the steady clock says that this second is over.
QString CgPointsTY::batchTimeStamp()
{
    const Clock& clock = Clock::instance();
    if (const Clock::Duration at = clock.elapsed(); m_batchStamp.isEmpty() || at >= m_batchStampUntil) {
        const QDateTime now = clock.now();
        m_batchStamp = now.toString(u"yyyy-MM-dd'T'HH:mm:ss");
        m_batchStampUntil = at + Clock::Duration(1000 - now.time().msec());
    }
    return m_batchStamp;
}

void CgPointsTY::CreateSegment(const SceneSegment& parent)
{
    m_segment.remove();
    m_segment = parent.child();
    m_segment.setSelectable(ScenePart::Text, false);
    setMapIdentifier(m_segment, [this](const SceneHit& hit) {
        const CgPoint* point = FindPointByKey(hit.key);
        if (!point)
            return MapObject{};
        MapObject object{.kind = MapObject::Kind::Point, .point = point->getPnt(), .name = point->name};
        if (!isDatabaseBacked()) {
            object.kind = MapObject::Kind::LayerPoint;
            object.point.link.clear();
        }
        return object;
    });
    RefreshFeatures();
}

void CgPointsTY::RefreshFeatures()
{
    redrawCode({});
}

void CgPointsTY::ReadAttributes(const XmlAttributes& attributes)
{
    OnStartElement(attributes);
    readAttribute(attributes, "code", code);
    readAttribute(attributes, "DTMAttribute", dtmAttribute);
    std::optional<int> zone;
    readAttribute(attributes, "zoneNumber", zone);
    if (zone > 0)
        zoneNumber = *zone;
}

void CgPointsTY::SetAt(CgPoint point)
{
    const size_t hash = m_entries.hashOf(point.name);
    setAt(std::move(point), hash);
}

void CgPointsTY::setAt(CgPoint point, size_t nameHash)
{
    Entry* entry = m_entries.find(point.name, nameHash);
    if (!entry) {
        addNew(std::move(point), nameHash);
        return;
    }
    static_cast<CgPoint&>(*entry) = std::move(point);
    DrawCoord(*entry);
}

void CgPointsTY::addNew(CgPoint&& point)
{
    const size_t hash = m_entries.hashOf(point.name);
    addNew(std::move(point), hash);
}

void CgPointsTY::addNew(CgPoint&& point, size_t nameHash)
{
    Entry& entry = newEntry();
    static_cast<CgPoint&>(entry) = std::move(point);
    m_entries.insert(&entry, nameHash);
    entry.order = static_cast<int>(m_order.size());
    m_order.push_back(&entry);
    DrawCoord(entry);
}

CgPointsTY::Entry& CgPointsTY::newEntry()
{
    if (!m_vacant.empty()) {
        Entry& vacant = *m_vacant.back();
        m_vacant.pop_back();
        return vacant;
    }
    if (m_blocks.empty() || m_usedInLastBlock == m_lastBlockSize) {
        // A small group of a drawing takes a small block; a large set, blocks of a fixed size.
        m_lastBlockSize = std::clamp<qsizetype>(std::ssize(m_order), kFewestPerBlock, kMostPerBlock);
        m_blocks.push_back(std::make_unique<Entry[]>(size_t(m_lastBlockSize)));
        m_usedInLastBlock = 0;
    }
    return m_blocks.back()[m_usedInLastBlock++];
}

void CgPointsTY::forget(Entry& entry)
{
    eraseMarker(entry);
    // Recent points are the ones that get deleted, so few move up.
    auto place = m_order.begin() + entry.order;
    Q_ASSERT(*place == &entry);
    if (*place != &entry)
        place = std::find(m_order.begin(), m_order.end(), &entry);
    for (auto later = place + 1; later != m_order.end(); ++later)
        --entryOf(*later).order;
    m_order.erase(place);
    m_entries.erase(entry.name);
    entry = Entry{};
    m_vacant.push_back(&entry);
}

void CgPointsTY::ClearMarks()
{
    // After sixteen million rounds the count starts again, and old marks must not come back with it.
    if (++m_markRound == 1U << kMarkRoundBits) {
        for (const CgPoint* point : m_order)
            entryOf(point).markRound = 0;
        m_markRound = 1;
    }
}

quint8 CgPointsTY::mark(const CgPoint& point) const
{
    const Entry& entry = entryOf(&point);
    return entry.markRound == m_markRound ? entry.mark : 0;
}

void CgPointsTY::setMark(const CgPoint& point, quint8 value)
{
    const Entry& entry = entryOf(&point);
    entry.markRound = m_markRound;
    entry.mark = value;
}

void CgPointsTY::resolveReferences(const PointLookup& findPoint)
{
    for (const CgPoint* point : m_order) {
        if (point->plan().IsDefined())
            continue;
        CgPoint resolved = *point;
        resolved.resolve(findPoint);
        SetAt(std::move(resolved));
    }
}

void CgPointsTY::toXml(XmlWriter& out) const
{
    out.start("CgPoints");
    writeAttribute(out, "desc", desc);
    writeAttribute(out, "name", name);
    for (const CgPoint* point : m_order)
        point->toXml(out);
    writeEnd(out);
}

CgPointsTY::Entry* CgPointsTY::find(const QString& pointName)
{
    return m_entries.find(pointName);
}

// Points come in runs of one code, and finding a code's feature is a good part of drawing a point.
const FeatureControl& CgPointsTY::featureOf(const AutomapCollectionTY& library, const QString& code)
{
    StyleOfCode& last = m_lastStyle;
    if (last.library != &library || last.revision != library.revision() || last.code != code)
        last = {.library = &library,
                .revision = library.revision(),
                .code = code,
                .feature = &library.FindFeat(code)};
    return *last.feature;
}

void CgPointsTY::DrawCoord(Entry& entry)
{
    MapModelBase* map = MapModelBase::find();
    if (!map || !m_segment)
        return;
    const AutomapCollectionTY* library = AutomapCollectionTY::find();
    const QString style = library ? featureOf(*library, entry.code).code : QString();
    const bool faded = entry.role == SurveyRole::Staked && ProgramSettings::instance().staking.fadeStakedOut;

    const SceneKey previous = entry.marker;
    entry.marker = map->InsertFeaturePointMarker(m_segment, entry.coords(), style, faded, previous);
    if (m_markersIndexed && entry.marker != previous) {
        if (previous)
            m_pointByMarker.remove(previous);
        if (entry.marker)
            m_pointByMarker.insert(entry.marker, &entry);
    }
}

void CgPointsTY::redrawCode(const QString& changedCode)
{
    for (const CgPoint* point : m_order) {
        if (changedCode.isEmpty() || point->code == changedCode)
            DrawCoord(entryOf(point));
    }
    redrawMap();
}

void CgPointsTY::eraseMarker(const Entry& entry)
{
    if (MapModelBase* map = MapModelBase::find(); map && entry.marker) {
        if (m_markersIndexed)
            m_pointByMarker.remove(entry.marker);
        map->DeleteSegmentByKey(entry.marker);
    }
}

bool CgPointsTY::written(const DbfStatus& status, const QString& pointName)
{
    if (status)
        return true;
    m_writeFailed = m_writeFailed || status.code() == DbfStatus::Code::Failed;
    report(CLoadStr(Text::PointNotWritten).arg(pointName) + u'\n' + status.message());
    return false;
}

qsizetype CgPointsTY::forgetDropped(const QString& reason)
{
    const QStringList names = m_database ? m_database->takeDropped() : QStringList();
    std::vector<CgPoint> former = m_database ? m_database->takeRewrittenBack() : std::vector<CgPoint>();
    if (names.isEmpty() && former.empty())
        return 0;
    // They are the last ones added, so the order loses its end.
    for (auto name = names.crbegin(); name != names.crend(); ++name) {
        if (Entry* found = find(*name))
            forget(*found);
    }
    const qsizetype rewrittenBack = std::ssize(former);
    for (CgPoint& point : former)
        if (find(point.name))
            SetAt(fromTable(std::move(point)));
    if (JournalBase* journal = JournalBase::find())
        journal->PointsDropped();
    if (dropped && !names.isEmpty())
        dropped(names);
    if (rewrittenBack > 0)
        report(CLoadStr(Text::PointsRewrittenBack).arg(rewrittenBack) + u'\n' + reason);
    return names.size();
}

// Bulk work would fail in the same way for thousands of points: one message is enough.
void CgPointsTY::report(const QString& message)
{
    if (m_flushOnWrite || !std::exchange(m_reportedInBatch, true))
        Prompt::message(Text::PointWriteTitle, message);
}
