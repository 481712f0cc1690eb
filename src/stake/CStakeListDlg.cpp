/*
 * Edits the list of points to stake and starts staking the selected one. Changes go to the shared
 * staking list first, then the grid is refilled from it, sorted by path or by id when a setting
 * asks for that. Map and area picking hide the dialog and finish in callbacks that show it again.
 * Closing leads back to the dialog that opened this one, or else to the menu.
 */
#include "stake/CStakeListDlg.h"

#include "stake/CSTKSelectedAreaToolbar.h"

#include "model/dialogs/database/CFindDlg.h"
#include "model/points/CSvPnts.h"
#include "model/staking/StakingListTY.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MenuAppBase.h"
#include "services/TraverseCtrlBase.h"
#include "stake/StkManager.h"
#include "stake/icons.h"
#include "stake/texts.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/controls/CheckBox.h"
#include "ui/dialogs/CPrompt.h"

#include <QHBoxLayout>

#include <algorithm>

namespace {

// Looked up at each use and may be null, so callers check it before they touch the list.
StakingListTY* stakingList()
{
    return StakingListTY::find();
}

} // namespace

CStakeListDlg::CStakeListDlg(StkManager& manager)
    : CZVDialog(Text::StakeListTitle, "staking_list.htm"), m_manager(manager)
{
    useCloseButtonOnly();
    m_grid = addContent<CGridCtrl>();
    m_grid->setColumns(
        {Text::StakeListPoint, Text::StakePointsCode, Text::StakeListStatus, Text::StakeListOrder});
    // The order column stays in the grid but takes no width.
    m_grid->SetColumnWidth(3, 0);
    m_grid->setPlaceholder(Text::StakeListEmptyList);
    connect(m_grid, &CGridCtrl::selectedRowChanged, this, [this] { updateButtons(); });

    auto* sorts = new QWidget;
    auto* sortRow = new QHBoxLayout(sorts);
    sortRow->setContentsMargins({});
    m_byId = new CheckBox(Text::StakeListById);
    m_byPath = new CheckBox(Text::StakeListByPath);
    sortRow->addWidget(m_byId);
    sortRow->addWidget(m_byPath);
    appendContent(sorts);
    // The clicked signal comes from the user only: fill() sets these boxes from the settings
    // without starting another sort.
    connect(m_byId, &QAbstractButton::clicked, this, [this] { OnSortById(); });
    connect(m_byPath, &QAbstractButton::clicked, this, [this] { OnSortByPath(); });

    auto* edit = addContent<ButtonRow>();
    edit->add(Text::StakeListAdd, Icon::StakeListAdd, [this] { add(); });
    edit->add(Text::StakeListPick, Icon::StakeListPick, [this] { OnPickOnMap(); });
    edit->add(Text::StakeListArea, Icon::StakeListPick, [this] { OnSelectArea(); });
    m_remove = edit->add(Text::StakeListRemove, Icon::StakeListRemove, [this] { remove(); });
    m_clear = edit->add(Text::StakeListClear, Icon::StakeListClear, [this] { clear(); });
    auto* order = addContent<ButtonRow>();
    m_up = order->add(Text::StakeListUp, Icon::StakeListUp, [this] { move(true); });
    m_down = order->add(Text::StakeListDown, Icon::StakeListDown, [this] { move(false); });
    m_stake = order->add(Text::StakeListStake, Icon::StakeListStake, [this] { stake(); });
}

// The owner is kept as a plain pointer and used on closing, so it must still exist then; null
// means the menu is resumed instead.
void CStakeListDlg::Refresh(const QString& name, CZVDialog* owner)
{
    m_owner = owner;
    // Opened again, a path goes on from the row chosen in the list; the point asked for is only selected.
    reorder(m_grid->selectedRows().size() == 1 ? selectedName() : QString(), name);
}

// Path order wins over id order, and with neither setting the list keeps the order it has. The two
// names are independent: one is where the path begins, the other is the row selected afterwards.
void CStakeListDlg::reorder(const QString& pathStart, const QString& select)
{
    StakingListTY* list = stakingList();
    const StakingSettings& s = m_manager.settings();
    if (list && s.sortStakeListByPath) {
        // A path starts at a point of the list: the one given when it is listed, else the first.
        const auto points = list->listedPoints();
        if (!points.empty())
            list->OrderByPathFromPoint(std::ranges::find(points, pathStart, &CgPoint::name) != points.end()
                                           ? pathStart
                                           : points.front()->name);
    } else if (list && s.sortStakeListById) {
        list->SortByName();
    }
    fill(select);
}

// An empty filter lets every code through. Otherwise "TR" without exact and matchCase accepts
// "tree", while exact demands the whole code, so only "TR" or "tr" in any case mix would pass.
bool CStakeListDlg::MatchCodeFilter(const QString& code, const QString& filter, bool exact, bool matchCase)
{
    if (filter.isEmpty())
        return true;
    const Qt::CaseSensitivity sensitivity = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    return exact ? code.compare(filter, sensitivity) == 0 : code.contains(filter, sensitivity);
}

void CStakeListDlg::fill(const QString& select)
{
    if (StakingListTY* list = stakingList())
        list->FillGrid(*m_grid);
    // A name that is empty or no longer listed falls back to the first row.
    const int row = select.isEmpty() ? CGridCtrl::kNoRow : m_grid->findRow(select);
    m_grid->setSelectedRow(row == CGridCtrl::kNoRow ? 0 : row);
    m_byId->setChecked(m_manager.settings().sortStakeListById);
    m_byPath->setChecked(m_manager.settings().sortStakeListByPath);
    updateButtons();
}

// Moving and staking need exactly one selected row, removing takes several. In a list of three,
// row 0 can only go down and row 2 only up; an empty grid gives last = -1, which disables
// clearing. The point the instrument stands on cannot be staked.
void CStakeListDlg::updateButtons()
{
    const QList<int> rows = m_grid->selectedRows();
    const int first = 0;
    const int last = m_grid->GetRowCount() - 1;
    const bool one = rows.size() == 1;
    const TraverseCtrlBase* traverse = TraverseCtrlBase::find();
    const QString name = selectedName();
    m_clear->setEnabled(last >= first);
    m_remove->setEnabled(!rows.isEmpty());
    m_up->setEnabled(one && rows.front() > first);
    m_down->setEnabled(one && rows.front() < last);
    m_stake->setEnabled(one && !(traverse && traverse->IsOccupiedPoint(name)));
}

QString CStakeListDlg::selectedName() const
{
    const int row = m_grid->selectedRow();
    return row == CGridCtrl::kNoRow ? QString() : m_grid->GetItemData(row, 0).toString();
}

void CStakeListDlg::add()
{
    StakingListTY* list = stakingList();
    if (!list)
        return;
    // A true result means the points are still to be chosen by area, and that path refills the
    // grid itself.
    if (list->AddByFind()) {
        OnSelectArea();
        return;
    }
    reorder({}, {});
    m_grid->setSelectedRow(m_grid->GetRowCount() - 1);
}

void CStakeListDlg::OnPickOnMap()
{
    CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    if (!frame)
        return;
    // The dialog makes room for the map and returns whether or not a point was picked. The
    // callback holds this dialog, so it must outlive the picking.
    EndModeless();
    frame->ShowSelectPointToolbar(
        {.prompt = CLoadStr(Text::StakeListPickPrompt), .done = [this](const std::optional<QString>& name) {
             StakingListTY* list = stakingList();
             if (name && list && !list->AddPoint(*name))
                 CPrompt(title()).ShowMessage(Text::StakeListRefused);
             ShowModeless(true);
             reorder({}, {});
             m_grid->setSelectedRow(m_grid->GetRowCount() - 1);
         }});
}

void CStakeListDlg::OnSelectArea()
{
    EndModeless();
    // Shared by three endings: points chosen, selection abandoned, and a toolbar that did not
    // open. Without it the dialog would stay hidden.
    const auto back = [this] {
        ShowModeless(true);
        reorder({}, {});
    };
    const bool opened = CSTKSelectedAreaToolbar::Start(
        [this, back](const QStringList& points) {
            StakingListTY* list = stakingList();
            bool refused = false;
            // The criteria are read when the area is finished, and only their code part is applied
            // here. A name the store does not know skips the filter and goes straight to the list.
            const PointCriteria& filter = CFindDlg::lastCriteria();
            for (const QString& name : points) {
                const CSvPnts* store = CSvPnts::find();
                const CgPoint* point = store ? store->pointSet().Lookup(name) : nullptr;
                if (point && !MatchCodeFilter(point->code, filter.code, filter.wholeCode, filter.matchCase))
                    continue;
                // The |= evaluates its right side each time, so the remaining points are still
                // added after one is refused. A short-circuiting || would stop at the first
                // refusal.
                refused |= list && !list->AddPoint(name);
            }
            back();
            m_grid->setSelectedRow(m_grid->GetRowCount() - 1);
            // One message covers all refusals, shown once the dialog is back.
            if (refused)
                CPrompt(title()).ShowMessage(Text::StakeListRefused);
        },
        back);
    if (!opened)
        back();
}

void CStakeListDlg::remove()
{
    StakingListTY* list = stakingList();
    const QList<int> rows = m_grid->selectedRows();
    if (!list || rows.isEmpty() || !askYesNo(Text::StakeListRemoveQuestion))
        return;
    // Names are collected before the first removal, so that the loop does not depend on row
    // numbers that may shift.
    QStringList names;
    for (const int row : rows)
        names << m_grid->GetItemData(row, 0).toString();
    for (const QString& name : names)
        list->RemovePoint(name);
    reorder({}, {});
}

void CStakeListDlg::clear()
{
    StakingListTY* list = stakingList();
    if (!list || !CPrompt(Text::StakeListClearTitle).ShowYesNo(Text::StakeListClearQuestion))
        return;
    list->Clear();
    fill({});
}

// Both sort settings are cleared, or the next reorder() would undo the move. The grid is refilled
// without sorting, and selecting by name keeps the selection on the moved point.
void CStakeListDlg::move(bool up)
{
    StakingListTY* list = stakingList();
    const int row = m_grid->selectedRow();
    if (!list || row == CGridCtrl::kNoRow)
        return;
    const QString name = selectedName();
    list->MoveRow(row - 0, up);
    // An order made by hand is neither by id nor by path.
    m_manager.settings().sortStakeListById = false;
    m_manager.settings().sortStakeListByPath = false;
    fill(name);
}

// Clicking a box that is already checked sorts again rather than switching sorting off, since
// fill() restores the check marks from the settings.
void CStakeListDlg::OnSortById()
{
    StakingSettings& s = m_manager.settings();
    s.sortStakeListById = true;
    s.sortStakeListByPath = false;
    reorder({}, selectedName());
}

void CStakeListDlg::OnSortByPath()
{
    StakingSettings& s = m_manager.settings();
    s.sortStakeListByPath = true;
    s.sortStakeListById = false;
    // The path starts at the selected point if there is just one; otherwise the empty name makes
    // reorder() start at the first listed point.
    const QString start = m_grid->selectedRows().size() == 1 ? selectedName() : QString();
    reorder(start, start);
}

void CStakeListDlg::stake()
{
    const CSvPnts* points = CSvPnts::find();
    const CgPoint* point = points ? points->GetPoint(selectedName()) : nullptr;
    // The point chosen here is staked at once: the stake points dialog has nothing left to choose.
    if (!point || !m_manager.CheckReadyToStake())
        return;
    // With this setting on, storing the staked point also marks it as staked in the list.
    m_manager.settings().useStakeList = true;
    if (!m_manager.CheckPointStakeable(point->getPnt(), true))
        return;
    // Hidden only after the checks have passed, and shown again if staking does not start.
    EndModeless();
    if (!m_manager.StartPointStaking(point->getPnt()))
        ShowModeless(true);
}

void CStakeListDlg::OnCancel()
{
    EndModeless();
    if (m_owner)
        m_owner->ShowModeless(true);
    else if (MenuAppBase* menu = MenuAppBase::find())
        menu->postResume();
}
