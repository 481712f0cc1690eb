#include "model/points/CSvPnts.h"

#include "model/automap/AutomapCollectionTY.h"
#include "model/dialogs/store/CDlgEditPnts.h"
#include "model/points/PointAttachments.h"
#include "model/points/PointNameRules.h"
#include "model/points/texts.h"
#include "model/staking/StakingListTY.h"
#include "platform/base/CPntNames.h"
#include "services/FeatureAttributesBase.h"
#include "services/FiguresBase.h"
#include "services/JournalBase.h"
#include "services/MapViewBase.h"
#include "services/ProgramSettings.h"
#include "services/TotalStationBase.h"
#include "services/TraverseCtrlBase.h"
#include "ui/dialogs/CProgressWnd.h"
#include "ui/dialogs/CPrompt.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr int kUndoDepth = 10;
/// Closer than this a point has not moved, in project units.
constexpr double kSamePlace = 0.0005;

/// The map's mark of the last shot follows a point that is moved or deleted.
void markMove(Coord3 from, std::optional<Coord3> to)
{
    if (MapViewBase* map = MapViewBase::find())
        map->PointMoved(from, to);
}

/// Taken names tried one by one before the next free name is looked for in the numbers taken.
constexpr int kStepsBeforeSkipping = 64;
/// Numbers up to this are stepped through without overflow; beyond, names are stepped one by one again.
constexpr qint64 kLargestSkipped = 99'999'999'999'999'999;

/// The value of a name written as a plain whole number: "0", or digits with no leading zero. Such a name
/// steps to the next plain number, and no other name is spelt like it in any case.
std::optional<qint64> plainNumber(QStringView name)
{
    constexpr qsizetype kMostDigits = 17;
    if (name.isEmpty() || name.size() > kMostDigits || (name.front() == u'0' && name.size() > 1))
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : name) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    return value;
}

bool isOccupied(const QString& name)
{
    const TraverseCtrlBase* setup = TraverseCtrlBase::find();
    return setup && setup->IsOccupiedPoint(name);
}

bool isBacksight(const QString& name)
{
    const TraverseCtrlBase* setup = TraverseCtrlBase::find();
    return setup && setup->IsBacksightPoint(name);
}

bool confirmSetupPointDeletion(const CgPoint& point)
{
    const bool occupied = isOccupied(point.name);
    const QString question =
        point.code.isEmpty()
            ? CLoadStr(occupied ? Text::DeleteOccupiedPoint : Text::DeleteBacksightPoint).arg(point.name)
            : CLoadStr(occupied ? Text::DeleteOccupiedPointWithCode : Text::DeleteBacksightPointWithCode)
                  .arg(point.name, point.code);
    return Prompt::yesNo(Text::DeleteSetupPointTitle, question);
}

bool reusesExistingPoints()
{
    static std::optional<bool> answerOfThisRun;
    if (!answerOfThisRun)
        answerOfThisRun = Prompt::yesNo(Text::PickedPointExistsTitle, Text::ReusePickedPoints);
    return *answerOfThisRun;
}

void applyOptions(CgPoint& point, const StoreOptions& options)
{
    if (options.attributesAsGiven || options.role != SurveyRole::None)
        point.role = options.role;
    if (options.attributesAsGiven || options.dtm != DtmAttribute::None)
        point.dtmAttribute = options.dtm;
    if (options.attributesAsGiven || options.zone > 0)
        point.zoneNumber = options.zone;
    if (options.geodetic)
        point.geodetic = options.geodetic;
    point.pntSurv = options.surveyType;
    point.pointGeometry = options.geometry.value_or(pointGeometryOf(options.lineMode));
}

QString batchResultText(int count)
{
    if (count > 1)
        return CLoadStr(Text::BatchEditedMany).arg(count);
    return CLoadStr(count == 1 ? Text::BatchEditedOne : Text::BatchEditedNone);
}

} // namespace

CSvPnts::CSvPnts(CgPointsTY& points) : m_points(points)
{
    m_points.dropped = [this](const QStringList& names) { forgetDropped(names); };
}

CSvPnts::~CSvPnts()
{
    m_points.dropped = nullptr;
}

// Bulk work asks for its points in the order they were stored, mostly: each is then found without hashing
// its name.
const CgPoint* CSvPnts::GetPoint(const QString& name) const
{
    return m_points.LookupFrom(m_lookupHint, name);
}

bool CSvPnts::PointExists(const QString& name, LookupMode mode) const
{
    return m_points.Lookup(name, mode) != nullptr;
}

const CgPoint* CSvPnts::GetFirstPoint() const
{
    return points().empty() ? nullptr : points().front();
}

const CgPoint* CSvPnts::GetLastPoint() const
{
    return points().empty() ? nullptr : points().back();
}

const CgPoint* CSvPnts::neighbour(const QString& name, int step) const
{
    if (name.isEmpty())
        return GetFirstPoint();
    const std::span all = points();
    const auto found = std::ranges::find(all, GetPoint(name));
    const auto index = found - all.begin() + step;
    return found != all.end() && index >= 0 && index < std::ssize(all) ? all[index] : nullptr;
}

const CgPoint* CSvPnts::FindNearestPoint(Coord2 position, const NearestPointFilter& filter) const
{
    // The station is no point to go to while the instrument stands on it; with a receiver it is one like any.
    const TotalStationBase* instrument = TotalStationBase::find();
    const bool onStation = instrument && instrument->CheckLink();
    return m_points.nearest(withElevation(position, 0), DistanceMode::Horizontal, [&](const CgPoint& point) {
        return point.name != filter.skipName && !(onStation && isOccupied(point.name)) &&
               (filter.role == SurveyRole::None || point.role == filter.role) &&
               !(filter.skipStaked && point.IsPointStaked());
    });
}

bool CSvPnts::ValidatePointName(const QString& name)
{
    return checkPointName(name) == PointNameFault::None;
}

bool CSvPnts::IsPointInList(const QString& name)
{
    const ProgramSettings& settings = ProgramSettings::instance();
    return CPntNames::IsInList(name, settings.pointIdRangeMin, settings.pointIdRangeMax);
}

QString CSvPnts::NextFreePointName(const QString& name) const
{
    const int interval = ProgramSettings::instance().pointIdInterval;
    const int step = interval == 0 ? 1 : interval;
    QString candidate = name;
    for (int tried = 0; PointExists(candidate); ++tried) {
        // A long run of taken whole numbers ("1" to "100000" in a large project) is stepped through in the
        // sorted numbers taken rather than one lookup of a name at a time.
        if (tried == kStepsBeforeSkipping && step > 0) {
            if (const std::optional<qint64> start = plainNumber(candidate)) {
                candidate = QString::number(firstUntakenNumber(*start, step));
                continue;
            }
        }
        candidate = CPntNames::IncrementName(candidate, step);
    }
    return candidate;
}

qint64 CSvPnts::firstUntakenNumber(qint64 start, int step) const
{
    Q_ASSERT(step > 0);
    // The points take at most as many of the numbers start, start + step, ... as there are points: one of
    // the first that many and one more is free. Each is marked off as taken, in whatever order they come.
    const size_t candidates = points().size() + 1;
    std::vector<bool> taken(candidates);
    m_points.forEachName([&](QStringView name) {
        const std::optional<qint64> number = plainNumber(name);
        if (!number || *number < start || (*number - start) % step != 0)
            return;
        if (const qint64 place = (*number - start) / step; place < qint64(candidates))
            taken[size_t(place)] = true;
    });
    qint64 number = start;
    for (size_t place = 0; number <= kLargestSkipped && taken[place]; ++place)
        number += step;
    return number;
}

bool CSvPnts::StorePoint(const Pnt& point, const StoreOptions& options)
{
    const CgPoint* existing = options.lookup == LookupMode::Exact
                                  ? GetPoint(point.name)
                                  : m_points.Lookup(point.name, options.lookup);
    if (existing && !options.allowUpdate)
        return false;

    const std::optional<FormerPlace> before =
        existing ? std::optional(FormerPlace{existing->coords(), existing->dtmAttribute, existing->code})
                 : std::nullopt;
    CgPoint stored = existing ? *existing : CgPoint();
    // Undo puts a point stored over back as it was; the entry is rewritten in place.
    std::optional<CgPoint> former =
        existing && options.rememberName ? std::optional(*existing) : std::nullopt;
    stored.Init(point);
    if (existing)
        stored.name = existing->name;
    applyOptions(stored, options);
    if (!m_points.WriteRecord(stored, existing))
        return false;

    if (options.rememberName)
        RememberStore({stored.name, std::move(former)});
    if (StakingListTY* list = StakingListTY::find(); list && stored.role == SurveyRole::ToStake) {
        list->AddPoint(stored.name);
        // Listing it writes the new points gathered so far; should that fail, this one was taken back too.
        if (!GetPoint(stored.name))
            return false;
    }
    if (options.updateSurface)
        updateSurface(before, stored);
    if (before && !Pnt::at(before->at).CompareCoords(stored.coords(), kSamePlace)) {
        markMove(before->at, stored.coords());
        redrawFiguresAfterMove();
    }
    // A batch redraws the map once, at its end.
    if (!m_inBatch)
        redrawMap();
    return true;
}

bool CSvPnts::StorePickedPoint(Pnt& point, const QString& note)
{
    if (const CgPoint* there = m_points.FindPointAt(point); there && reusesExistingPoints()) {
        point.name = point.link = there->name;
        return true;
    }

    TraverseCtrlBase& setup = TraverseCtrlBase::instance();
    point.link.clear();
    const QString next = setup.GetNextPointId();
    point.name = NextFreePointName(next.isEmpty() ? u"1"_s : next);
    if (!note.isEmpty())
        point.note = note;
    if (const QString refusal = pointNameMessage(point.name); !refusal.isEmpty()) {
        Prompt::message({}, refusal);
        return false;
    }
    if (!StorePoint(point))
        return false;
    setup.SetNextPointId(point.name);
    return true;
}

bool CSvPnts::EditStorePoint(Pnt& point, StoreFlags flags, const QString& title, G2DataStatistics* occupation)
{
    return CDlgEditPnts().EditStorePoint(point, flags, nullptr, occupation, title);
}

bool CSvPnts::SetGeodetic(const QString& name, const PointGeodetic& geodetic)
{
    const CgPoint* found = GetPoint(name);
    if (!found)
        return false;
    CgPoint measured = *found;
    measured.geodetic = geodetic;
    return m_points.UpdateRecord(measured);
}

bool CSvPnts::ClearGeodetic(const QString& name)
{
    const CgPoint* found = GetPoint(name);
    if (!found)
        return false;
    if (!found->HasGeodetic())
        return true;
    CgPoint cleared = *found;
    cleared.geodetic.reset();
    return m_points.UpdateRecord(cleared);
}

bool CSvPnts::SetFlushOnWrite(bool on)
{
    m_inBatch = !on;
    const bool wasOn = m_points.SetFlushOnWrite(on);
    if (FiguresBase* figures = FiguresBase::find())
        figures->SetFlushOnWrite(on);
    if (on && std::exchange(m_surfaceOutdatedInBatch, false))
        emit surfaceOutdated();
    if (on && std::exchange(m_figuresMovedInBatch, false))
        redrawFiguresAfterMove();
    if (on)
        redrawMap();
    return wasOn;
}

bool CSvPnts::RenamePoint(const QString& oldName, const QString& newName)
{
    const QString former = oldName; // the argument may live in the point
    if (!m_points.RenameRecord(former, newName))
        return false;
    if (FiguresBase* figures = FiguresBase::find())
        figures->RenamePnt(former, newName);
    if (FeatureAttributesBase* attributes = FeatureAttributesBase::find())
        attributes->renamePointAttributes(former, newName);
    redrawMap();
    return true;
}

bool CSvPnts::DeletePoint(const QString& name, bool confirm)
{
    const CgPoint* found = GetPoint(name);
    if (!found)
        return false;
    const CgPoint point = *found; // `name` may live in the point that is about to go
    const bool holdsSetup = isOccupied(point.name) || isBacksight(point.name);
    if ((confirm && !ConfirmDeletion(point.name)) || !m_points.RemovePoint(point.name))
        return false;

    if (FiguresBase* figures = FiguresBase::find())
        figures->DeleteByPnt(point.name);
    if (FeatureAttributesBase* attributes = FeatureAttributesBase::find())
        attributes->deletePointAttributes(point.name);
    DeletePointAttachments(point.name);
    markMove(point.coords(), std::nullopt);
    if (holdsSetup)
        TraverseCtrlBase::instance().dropSetup();
    outdateSurface();
    redrawMap();
    return true;
}

bool CSvPnts::ConfirmDeletion(const QString& name) const
{
    const CgPoint* point = GetPoint(name);
    return !point || !(isOccupied(point->name) || isBacksight(point->name)) ||
           confirmSetupPointDeletion(*point);
}

void CSvPnts::forgetDropped(const QStringList& names)
{
    FiguresBase* figures = FiguresBase::find();
    FeatureAttributesBase* attributes = FeatureAttributesBase::find();
    bool heldSetup = false;
    for (const QString& name : names) {
        if (figures)
            figures->DeleteByPnt(name);
        if (attributes)
            attributes->deletePointAttributes(name);
        m_stores.removeIf([&name](const UndoableStore& store) { return store.name == name; });
        heldSetup = heldSetup || isOccupied(name) || isBacksight(name);
    }
    if (heldSetup)
        TraverseCtrlBase::instance().dropSetup();
    outdateSurface();
    redrawMap();
}

void CSvPnts::UndoLastPoint()
{
    CPrompt prompt(Text::UndoPointTitle);
    prompt.SetHelpPage(u"Undo_Point.htm"_s);
    if (m_stores.isEmpty())
        return prompt.ShowInfo(Text::NoPointToUndo);

    const UndoableStore last = m_stores.first();
    const QString& name = last.name;
    const bool stored = GetPoint(name) != nullptr;
    // The surveyor takes back what the store did: a point stored over was there before it.
    const bool over = stored && last.former;
    if (!prompt.ShowYesNo(CLoadStr(over ? Text::UndoStoreOverQuestion : Text::UndoPointQuestion).arg(name)))
        return;
    if (over) {
        if (!putBack(*last.former))
            return;
    } else if (stored) {
        if (!DeletePoint(name))
            return;
        JournalBase::instance().WriteDeletePoint(name);
        // The name is free again and numbering goes on from it, as it does when the project is opened again:
        // the journal then names the undone point last.
        if (TraverseCtrlBase* setup = TraverseCtrlBase::find())
            setup->SetNextPointId(name);
    }
    m_stores.removeFirst();
}

bool CSvPnts::putBack(const CgPoint& former)
{
    const CgPoint* existing = GetPoint(former.name);
    if (!existing)
        return false;
    const FormerPlace before{existing->coords(), existing->dtmAttribute, existing->code};
    if (!m_points.UpdateRecord(former))
        return false;
    {
        // A recompute keeps a point that the journal computed from a shot against a plain store record: only
        // a point deleted and stored again replaces it, as for a shot undone and keyed in again.
        const JournalBatch batch;
        JournalBase& journal = JournalBase::instance();
        journal.WriteDeletePoint(former.name);
        journal.WriteStorePoint(former.getPnt());
    }
    updateSurface(before, former);
    if (!Pnt::at(before.at).CompareCoords(former.coords(), kSamePlace)) {
        markMove(before.at, former.coords());
        if (FiguresBase* figures = FiguresBase::find())
            figures->RedrawAll();
    }
    redrawMap();
    return true;
}

void CSvPnts::BatchEditPoints(const QStringList& names, const GridTransform& transform)
{
    int count = 0;
    {
        CProgressWnd progress(Text::BatchEditProgressTitle, names.size());
        progress.ShowCancelBtn(false);
        progress.SetText(CLoadStr(Text::BatchEditProgress).arg(names.size()));
        const JournalBatch journalBatch;
        const PointBatch pointBatch;
        JournalBase::instance().WriteNote(CLoadStr(Text::BatchEditNote));
        for (const QString& name : names) {
            progress.step();
            count += transformPoint(name, transform);
        }
    }
    if (TraverseCtrlBase* setup = TraverseCtrlBase::find())
        setup->dropSetup();
    if (FiguresBase* figures = FiguresBase::find())
        figures->RedrawAll();
    redrawMap();
    Prompt::message(Text::BatchEditResultTitle, batchResultText(count));
}

bool CSvPnts::transformPoint(const QString& name, const GridTransform& transform)
{
    const CgPoint* found = GetPoint(name);
    if (!found || !found->plan().IsDefined())
        return false;
    CgPoint point = *found;
    const bool hasElevation = defined(point.elev);
    const std::optional<Coord3> moved =
        transform(withElevation(point.plan(), hasElevation ? point.elev : 0.0));
    if (!moved)
        return false;
    const Coord3 from = point.coords();
    point.SetCoords(withElevation(*moved, hasElevation ? moved->elev : kUndefined));
    if (!m_points.UpdateRecord(point))
        return false;
    markMove(from, point.coords());
    JournalBase::instance().WriteAdjustedPoint(point.getPnt());
    outdateSurface();
    return true;
}

bool CSvPnts::isSurfacePoint(const CgPoint& point)
{
    return isSurfacePlace({point.coords(), point.dtmAttribute, point.code});
}

bool CSvPnts::isSurfacePlace(const FormerPlace& place)
{
    if (place.dtm == DtmAttribute::Excluded || !defined(place.at.north, place.at.east, place.at.elev))
        return false;
    // No use at all leaves it to the code, as by feature does; any other use, none among them, takes it in.
    const bool byFeature = place.dtm == DtmAttribute::None || place.dtm == DtmAttribute::ByFeature;
    const AutomapCollectionTY* library = AutomapCollectionTY::find();
    return !(byFeature && library && library->FindFeat(place.code).excludedFromSurface);
}

void CSvPnts::RememberStore(UndoableStore store)
{
    m_stores.prepend(std::move(store));
    if (m_stores.size() > kUndoDepth)
        m_stores.removeLast();
}

void CSvPnts::updateSurface(const std::optional<FormerPlace>& before, const CgPoint& after)
{
    if (before) {
        // A point outside the surface may still be a node of one of its break lines. Where neither the place
        // nor what decides on the surface changed, the point's part in it did not either.
        const bool sameKind = before->dtm == after.dtmAttribute && before->code == after.code;
        if (before->at != after.coords() || (!sameKind && isSurfacePlace(*before) != isSurfacePoint(after)))
            outdateSurface();
    } else if (m_inBatch) {
        // A batch that has outdated the surface once need not ask again.
        if (!m_surfaceOutdatedInBatch && isSurfacePoint(after))
            outdateSurface();
    } else if (isSurfacePoint(after)) {
        emit surfacePointAdded(after);
    }
}

void CSvPnts::redrawFiguresAfterMove()
{
    if (m_inBatch)
        m_figuresMovedInBatch = true;
    else if (FiguresBase* figures = FiguresBase::find())
        figures->RedrawAll();
}

void CSvPnts::outdateSurface()
{
    if (m_inBatch)
        m_surfaceOutdatedInBatch = true;
    else
        emit surfaceOutdated();
}
