/*
 * Keeps the staking list inside the point records: each reading filters the points by stake order
 * and sorts them afresh, so there is no second list to keep in step. The changes made here go
 * through write, which hands an altered copy of the point to UpdateRecord, and renumber does this
 * for a whole sequence. The highest order is cached for appending and has to be reset after a
 * change that can lower it.
 */
#include "model/staking/StakingListTY.h"

#include "model/dialogs/database/CFindDlg.h"
#include "model/points/CgPointsTY.h"
#include "model/points/PointIcon.h"
#include "model/points/texts.h"
#include "platform/base/CPntNames.h"
#include "services/MapViewBase.h"
#include "services/PointStoreBase.h"
#include "services/TraverseCtrlBase.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/dialogs/CProgressWnd.h"
#include "ui/texts.h"

#include <algorithm>

namespace {

constexpr int kPictureColumn = 2;
/// Orders from here on mark points that a path ordering left unplaced; they stay at the end of the list.
constexpr int kFirstUnplacedOrder = 9'999'999;

bool isOccupied(const CgPoint& point)
{
    // Without a running setup service no point counts as occupied.
    const TraverseCtrlBase* setup = TraverseCtrlBase::find();
    return setup && setup->IsOccupiedPoint(point.name);
}

} // namespace

std::vector<const CgPoint*> StakingListTY::listedPoints() const
{
    std::vector<const CgPoint*> listed;
    std::ranges::copy_if(m_points.points(), std::back_inserter(listed),
                         [](const CgPoint* point) { return point->stakeOrder > 0; });
    // The sort is stable, so points that share an order keep the sequence in which m_points holds
    // them.
    std::ranges::stable_sort(listed, {}, &CgPoint::stakeOrder);
    return listed;
}

int StakingListTY::GetStakeOrderOf(const QString& name) const
{
    const CgPoint* point = m_points.Lookup(name);
    return point ? point->stakeOrder : 0;
}

bool StakingListTY::AddPoint(const QString& name)
{
    const CgPoint* point = m_points.Lookup(name);
    if (!point || point->stakeOrder != 0)
        return false;
    // New points go after the highest order and gaps are not filled: with 1, 2 and 5 in use the
    // next point gets 6. A failed write still uses up its number, which leaves a gap but no
    // duplicate.
    if (!m_highestOrder) {
        const std::vector listed = listedPoints();
        m_highestOrder = listed.empty() ? 0 : listed.back()->stakeOrder;
    }
    return write(*point, ++*m_highestOrder, point->IsPointStaked() ? point->role : SurveyRole::ToStake);
}

void StakingListTY::RemovePoint(const QString& name)
{
    if (const CgPoint* point = m_points.Lookup(name); point && point->stakeOrder > 0) {
        // Takes back only the mark that AddPoint sets; a staked point keeps its role.
        write(*point, 0, point->role == SurveyRole::ToStake ? SurveyRole::None : point->role);
        // The removed point may have held the highest order, so the next AddPoint has to look for
        // it again.
        m_highestOrder.reset();
    }
}

void StakingListTY::Clear()
{
    const PointBatch batch;
    // The loop runs over a separate vector, so points leaving the list do not disturb it.
    for (const CgPoint* point : listedPoints())
        RemovePoint(point->name);
}

void StakingListTY::MarkStaked(const QString& name)
{
    // The order stays, so the point remains listed; waitingPoints leaves it out because of its new
    // role.
    if (const CgPoint* point = m_points.Lookup(name);
        point && write(*point, point->stakeOrder, SurveyRole::Staked))
        redrawMap();
}

bool StakingListTY::AddByFind()
{
    CFindDlg dialog(CFindDlg::Purpose::AddToStakingList);
    return dialog.confirmed() && dialog.picksOnMap();
}

void StakingListTY::MoveRow(int row, bool up)
{
    const std::vector listed = listedPoints();
    // Row 3 moved up swaps rows 2 and 3, moved down rows 3 and 4. The check below turns away the
    // first row going up and the last one going down.
    const int upper = up ? row - 1 : row;
    if (upper < 0 || upper + 1 >= std::ssize(listed))
        return;
    const CgPoint& first = *listed[upper];
    const CgPoint& second = *listed[upper + 1];
    // Read before the first write, after which the record may already show the new order. The
    // second point is written only if the first write succeeded; otherwise both would end up with
    // the same order.
    const int firstOrder = first.stakeOrder;
    if (write(first, second.stakeOrder, first.role))
        write(second, firstOrder, second.role);
}

void StakingListTY::SortByName()
{
    std::vector listed = listedPoints();
    std::ranges::stable_sort(listed, [](const CgPoint* a, const CgPoint* b) {
        return CPntNames::CompareNames(a->name, b->name) < 0;
    });
    renumber(listed);
}

void StakingListTY::OrderByPathFromPoint(const QString& startName)
{
    const CgPoint* start = m_points.Lookup(startName);
    if (!start)
        return;
    std::vector path = listedPoints();
    // Erased first, so that the start stands at the front exactly once whether or not it was
    // listed.
    std::erase(path, start);
    path.insert(path.begin(), start);

    CProgressWnd progress(Text::OrderingStakeList, std::ssize(path));
    progress.ShowCancelBtn(false);
    progress.SetText(Text::PleaseWait);
    // Each pass looks for the point closest to the one placed last and rotates it into position,
    // leaving the others in their sequence. From a start at 0 with points at 5, 2 and 3 along a
    // line, the walk is 2, 3, 5. It is a greedy choice and need not give the shortest route.
    for (auto next = path.begin() + 1; next < path.end(); ++next) {
        const Coord3 here = next[-1]->coords();
        const auto closest = std::ranges::min_element(next, path.end(), {}, [&](const CgPoint* point) {
            const double distance = point->Distance(here, DistanceMode::Horizontal);
            return defined(distance) ? distance : qInf();
        });
        std::rotate(next, closest, closest + 1);
        progress.step();
    }
    renumber(path);
}

const CgPoint* StakingListTY::GetNextToStake(const QString& currentName) const
{
    // A point that a path ordering could not place keeps the marker order, and is not offered going forwards.
    std::vector waiting = waitingPoints();
    std::erase_if(waiting, [](const CgPoint* point) { return point->stakeOrder >= kFirstUnplacedOrder; });
    if (waiting.empty())
        return nullptr;
    // The current point need not be waiting itself. With waiting orders 1, 4 and 7, order 4 leads
    // to 7, order 7 goes round to 1, and an unlisted point, with order 0, leads to 1.
    const auto after =
        std::ranges::upper_bound(waiting, GetStakeOrderOf(currentName), {}, &CgPoint::stakeOrder);
    return after == waiting.end() ? waiting.front() : *after;
}

const CgPoint* StakingListTY::GetPrevToStake(const QString& currentName) const
{
    const std::vector waiting = waitingPoints();
    if (waiting.empty())
        return nullptr;
    // With orders 1, 4 and 7, order 4 leads back to 1, while order 1 and an unlisted point with
    // order 0 both go round to 7.
    const auto from =
        std::ranges::lower_bound(waiting, GetStakeOrderOf(currentName), {}, &CgPoint::stakeOrder);
    return from == waiting.begin() ? waiting.back() : from[-1];
}

const CgPoint* StakingListTY::FindNearestToStake(Coord2 position) const
{
    // The elevation of 0 has no effect on a horizontal distance. Unlike waitingPoints, the filter
    // does not ask for the role "to stake", only that the point has not been staked.
    return m_points.nearest(withElevation(position, 0), DistanceMode::Horizontal, [](const CgPoint& point) {
        return point.stakeOrder > 0 && !point.IsPointStaked() && !isOccupied(point);
    });
}

void StakingListTY::FillGrid(CGridCtrl& grid) const
{
    grid.DeleteNonFixedRows();
    for (const CgPoint* point : listedPoints()) {
        const int row =
            grid.InsertRow({point->name, point->code, {}, QString::number(point->stakeOrder)}, point->name);
        grid.SetItemImage(row, kPictureColumn, pointIcon(*point));
    }
}

std::vector<const CgPoint*> StakingListTY::waitingPoints() const
{
    std::vector waiting = listedPoints();
    std::erase_if(waiting, [](const CgPoint* point) {
        return point->role != SurveyRole::ToStake || isOccupied(*point);
    });
    return waiting;
}

bool StakingListTY::write(const CgPoint& point, int order, SurveyRole role)
{
    CgPoint changed = point;
    changed.stakeOrder = order;
    changed.role = role;
    return m_points.UpdateRecord(changed);
}

void StakingListTY::renumber(const std::vector<const CgPoint*>& ordered)
{
    const PointBatch batch;
    // Orders become 1, 2, 3 without gaps and roles stay as they are, so an unlisted start of a
    // path joins the list without being marked "to stake".
    for (int order = 1; const CgPoint* point : ordered)
        write(*point, order++, point->role);
    m_highestOrder.reset();
}
