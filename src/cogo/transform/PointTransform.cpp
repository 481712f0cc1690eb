/*
 * Moves sets of project points and remembers their former places for one undo. Apply and ApplyEach
 * first compute the new places into a list parallel to the old ones, then write their notes to the
 * journal and hand both lists to storeAll. That method stores and journals point by point and
 * stops at a cancel or a failed store, so the moved points are the front part of the list. Its
 * count of moved points decides what m_undo keeps, both after a run and after an undo.
 */
#include "cogo/transform/PointTransform.h"

#include "platform/base/CPntNames.h"
#include "services/JournalBase.h"
#include "services/MapViewBase.h"
#include "services/PointStoreBase.h"
#include "services/TraverseCtrlBase.h"
#include "ui/dialogs/CProgressWnd.h"

#include <algorithm>

namespace {

// With no traverse there is no setup, so the answer is false.
bool isSetupPoint(const QString& name)
{
    const TraverseCtrlBase* traverse = TraverseCtrlBase::find();
    return traverse && (traverse->IsOccupiedPoint(name) || traverse->IsBacksightPoint(name));
}

/// Only the coordinates change: the stored point's code, note and link stay as they are.
Pnt withCoordinates(Pnt stored, const Pnt& place)
{
    stored.north = place.north;
    stored.east = place.east;
    stored.elev = place.elev;
    return stored;
}

} // namespace

// The traverse and the map view are looked up separately, so one is still reset when the other
// does not exist.
void dropMovedSetup()
{
    if (TraverseCtrlBase* traverse = TraverseCtrlBase::find())
        traverse->dropSetup();
    if (MapViewBase* view = MapViewBase::find())
        view->ClearPositionArrow();
}

// Zero takes the plural text, with 0 filled in as the count.
QString countOfPoints(int count, TextId one, TextId many)
{
    return count == 1 ? CLoadStr(one) : CLoadStr(many).arg(count);
}

// Goes through the store and not through the range text, so a point covered twice by the range is
// listed once. Without a store the list is empty.
QStringList PointTransform::namesInRange(const QString& range)
{
    QStringList names;
    if (const PointStoreBase* store = PointStoreBase::find())
        for (const CgPoint* point : store->points())
            if (CPntNames::IsInRange(point->name, range))
                names << point->name;
    return names;
}

TransformOutcome PointTransform::Apply(const QStringList& names, const RotTransScaleRun& run,
                                       const QStringList& notes, CProgressWnd* progress)
{
    // Cleared before any check, so even a run that ends up doing nothing gives up the undo of the
    // previous one.
    m_undo.clear();
    TransformOutcome outcome{.total = int(names.size())};
    const PointStoreBase* store = PointStoreBase::find();
    if (!store || !partsOf(run).any())
        return outcome;
    std::vector<Pnt> before;
    before.reserve(names.size());
    // Names without a stored point are skipped and do not count in the total. The name is set from
    // the store's point because storing and undoing both go by it.
    for (const QString& name : names)
        if (const CgPoint* point = store->GetPoint(name)) {
            Pnt p = point->getPnt();
            p.name = point->name;
            before.push_back(std::move(p));
        }
    outcome.total = int(before.size());
    // The run is applied to a copy of the whole set, leaving the old places untouched for undo.
    std::vector<Pnt> after = before;
    applyRun(run, after);

    JournalBase& journal = JournalBase::instance();
    // Notes are written before any point is stored, so they are in the journal even when the first
    // store fails.
    for (const QString& note : notes)
        journal.WriteNote(note);
    return storeAll(after, std::move(before), progress, &m_undo);
}

TransformOutcome PointTransform::ApplyEach(const QStringList& names,
                                           const std::function<std::optional<Coord3>(Coord3)>& move,
                                           const QStringList& notes, CProgressWnd* progress, int* failed)
{
    m_undo.clear();
    const PointStoreBase* store = PointStoreBase::find();
    if (!store)
        return {};
    std::vector<Pnt> before;
    std::vector<Pnt> after;
    int unmoved = 0;
    for (const QString& name : names) {
        const CgPoint* point = store->GetPoint(name);
        if (!point)
            continue;
        Pnt p = point->getPnt();
        p.name = point->name;
        const std::optional<Coord3> moved = move(p.coords());
        // A point that cannot be moved enters neither list, which keeps before and after matched
        // index by index as storeAll requires.
        if (!moved) {
            ++unmoved;
            continue;
        }
        // The new point has to be built before p is moved from on the next line.
        after.push_back(withCoordinates(p, Pnt::at(*moved)));
        before.push_back(std::move(p));
    }
    if (failed)
        *failed = unmoved;
    JournalBase& journal = JournalBase::instance();
    for (const QString& note : notes)
        journal.WriteNote(note);
    return storeAll(after, std::move(before), progress, &m_undo);
}

TransformOutcome PointTransform::Undo(CProgressWnd* progress)
{
    std::vector<Pnt> kept = std::move(m_undo);
    m_undo.clear();
    std::vector<Pnt> now;
    now.reserve(kept.size());
    const PointStoreBase* store = PointStoreBase::find();
    // Starts from the point as stored now, so edits made since the run to anything but its
    // coordinates survive. A point no longer in the store is written from the kept copy.
    for (const Pnt& p : kept) {
        const CgPoint* point = store ? store->GetPoint(p.name) : nullptr;
        now.push_back(point ? withCoordinates(point->getPnt(), p) : p);
        now.back().name = p.name;
    }
    // No list of old places is passed, so an undo cannot itself be undone. If 5 points were kept
    // and the user cancels after 2, the last 3 remain in m_undo for another try.
    TransformOutcome outcome = storeAll(now, {}, progress, nullptr);
    // What could not be put back stays to be undone.
    m_undo.assign(kept.begin() + outcome.moved, kept.end());
    return outcome;
}

// When `keep` is given, before[i] must be the former state of points[i]; the trimming at the end
// depends on that order.
TransformOutcome PointTransform::storeAll(const std::vector<Pnt>& points, std::vector<Pnt> before,
                                          CProgressWnd* progress, std::vector<Pnt>* keep)
{
    TransformOutcome outcome{.total = int(points.size())};
    PointStoreBase* store = PointStoreBase::find();
    if (!store)
        return outcome;
    if (progress)
        progress->SetRange(0, qint64(points.size()));
    JournalBase& journal = JournalBase::instance();
    // Both batch objects live until the method returns, so they span the whole loop, including
    // when it breaks off early.
    const PointBatch batch;
    const JournalBatch lines;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Asked before the store, so a cancel leaves the current point unmoved and uncounted.
        if (progress && !progress->step()) {
            outcome.cancelled = true;
            break;
        }
        const Pnt& p = points[i];
        // The journal record follows only a successful store, so a failed point gets none; its
        // name goes into the outcome.
        if (!store->StorePoint(p,
                               {.allowUpdate = true, .rememberName = false, .lookup = LookupMode::Exact})) {
            outcome.failedPoint = p.name;
            break;
        }
        journal.WriteAdjustedPoint(p);
        outcome.setupMoved = outcome.setupMoved || isSetupPoint(p.name);
        ++outcome.moved;
    }
    // What was there before each point that moved, in the same order, is what undoing puts back.
    if (keep) {
        // If the fifth of 10 points fails, moved is 4 and the first four old places are kept.
        before.resize(std::min(before.size(), std::size_t(outcome.moved)));
        *keep = std::move(before);
    }
    return outcome;
}
