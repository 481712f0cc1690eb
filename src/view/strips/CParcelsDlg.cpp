/*
 * Lists the parcel groups of one document in a grid, with m_rows telling which group and parcel
 * each grid row stands for. A click changes the expanded groups, the selection, the mark or a
 * group's hidden flag, and FillTree then rebuilds the grid and m_rows together. Selection and mark
 * are kept as pairs of names, so they outlive the rebuild, and the buttons and their actions look
 * the selected parcel up again.
 */
#include "view/strips/CParcelsDlg.h"

#include "model/project/ProjectModel.h"
#include "services/MapViewBase.h"
#include "services/MenuAppBase.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/dialogs/CPrompt.h"
#include "view/strips/ParcelCorners.h"
#include "view/strips/icons.h"
#include "view/strips/texts.h"

namespace {

// The values are grid column indexes, so their order must match the headings given to setColumns
// and the cells given to InsertRow.
enum Column { Shown, Name };

NameMap<ParcelsTY>* parcelGroups(const QString& file)
{
    LXDocTY* document = parcelDocument(file);
    return document ? &document->parcelGroups : nullptr;
}

// Gives an empty segment when there is no document; OnGridClick tests the result before using it.
SceneSegment groupSegment(const QString& group, const QString& file)
{
    const LXDocTY* document = parcelDocument(file);
    return document ? document->segment(LXDocTY::Layer::Parcels).findChild(group) : SceneSegment();
}

} // namespace

CParcelsDlg::CParcelsDlg(const QString& group, const QString& name, const QString& file)
    : CZVDialog(Text::ParcelsTitle, "Parcels_(XML).htm"), m_grid(addContent<CGridCtrl>()), m_file(file)
{
    SetButtonLayout(ButtonLayout::OkExtraCancel);
    SetOkButton(Text::ParcelsStore, Icon::MapStripStore);
    SetExtraButton(Text::ParcelToolStake, Icon::PointToolStake);
    SetCancelButton(Text::ParcelToolClose);
    m_grid->setColumns({Text::ParcelsShown, Text::ParcelsName});
    m_grid->SetColumnWidth(Shown, 40);
    connect(m_grid, &CGridCtrl::cellTapped, this, [this](int row, int column) { OnGridClick(row, column); });

    // A preselected parcel that is not found leaves the selection empty. One that is found gets
    // its group opened too, since FillTree lists parcels of expanded groups only.
    if (findParcel(group, name, m_file)) {
        m_selected = {group, name};
        m_expanded.insert(group);
    }
    // A sole group is opened at once, and a sole parcel in it is selected. With one group of three
    // parcels the group opens, but the selection stays as preselected.
    if (const NameMap<ParcelsTY>* groups = parcelGroups(m_file); groups && groups->size() == 1) {
        const auto& [onlyName, only] = *groups->begin();
        m_expanded.insert(onlyName);
        if (only.parcels.size() == 1)
            m_selected = {onlyName, only.parcels.begin()->first};
    }
    FillTree();
}

void CParcelsDlg::FillTree()
{
    m_grid->DeleteNonFixedRows();
    // Each InsertRow below is matched by one push_back in the same order, which lets OnGridClick
    // use the grid's row number as an index into m_rows.
    m_rows.clear();
    const NameMap<ParcelsTY>* groups = parcelGroups(m_file);
    if (groups) {
        for (const auto& [groupName, group] : *groups) {
            const bool shown = !group.hidden;
            const bool expanded = m_expanded.contains(groupName);
            const int row = m_grid->InsertRow({QString(), groupName});
            m_grid->SetItemImage(row, Shown, shown ? Icon::ParcelsShown : Icon::ParcelsHidden);
            m_grid->SetItemImage(row, Name, expanded ? Icon::ParcelsExpanded : Icon::ParcelsCollapsed);
            m_rows.push_back({groupName, {}});
            if (!expanded)
                continue;
            for (const QString& parcelName : group.parcels | std::views::keys) {
                const int parcelRow = m_grid->InsertRow({QString(), u"    "_s + parcelName});
                const bool marked = m_marked == std::pair{groupName, parcelName};
                m_grid->SetItemImage(parcelRow, Shown, marked ? Icon::ParcelsMarked : Icon::ParcelsUnmarked);
                m_grid->SetItemImage(parcelRow, Name, Icon::ParcelsParcel);
                m_rows.push_back({groupName, parcelName});
                // A selected parcel in a collapsed group gets no row, yet m_selected keeps it and
                // the buttons still act on it.
                if (m_selected == std::pair{groupName, parcelName})
                    m_grid->setSelectedRow(parcelRow);
            }
        }
    }
    m_grid->setPlaceholder(Text::ParcelsNone);
    UpdateButtons();
}

void CParcelsDlg::UpdateButtons()
{
    const ParcelTY* parcel = findParcel(m_selected.first, m_selected.second, m_file);
    // A parcel without a boundary has no corners to store, as on the parcel's own strip.
    okButton().setEnabled(parcel && parcel->geometry);
    extraButton().setEnabled(CanStakeParcel(parcel));
}

void CParcelsDlg::OnGridClick(int row, int column)
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    const Row clicked = m_rows[row];
    const bool isGroup = clicked.parcel.isEmpty();
    if (column == Name) {
        if (isGroup) {
            // erase returns how many entries it removed: 1 means the group was open and is now
            // closed, 0 means it was closed and has to be inserted.
            if (!m_expanded.erase(clicked.group))
                m_expanded.insert(clicked.group);
        } else {
            m_selected = {clicked.group, clicked.parcel};
        }
    } else if (isGroup) {
        NameMap<ParcelsTY>* groups = parcelGroups(m_file);
        // Without a document the iterator is only a default value, so groups is tested before it
        // is compared or dereferenced.
        if (const auto group = groups ? groups->find(clicked.group) : NameMap<ParcelsTY>::iterator();
            groups && group != groups->end()) {
            // The group keeps the choice, so that the map drawn again leaves it put away.
            group->second.hidden = !group->second.hidden;
            if (const SceneSegment segment = groupSegment(clicked.group, m_file))
                segment.setHidden(group->second.hidden);
            redrawMap();
        }
    } else {
        const std::pair parcel{clicked.group, clicked.parcel};
        // A tap on the marked parcel clears the mark and a tap on another one moves it, so at most
        // one parcel is marked.
        m_marked = m_marked == parcel ? std::pair<QString, QString>() : parcel;
    }
    FillTree();
}

void CParcelsDlg::OnExtra()
{
    const ParcelTY* parcel = findParcel(m_selected.first, m_selected.second, m_file);
    // The parcel may have changed since the button was enabled; if it can no longer be staked, the
    // dialog stays open and only its buttons are updated.
    if (!CanStakeParcel(parcel))
        return UpdateButtons();
    // The list gives way to staking, as the staking menu's items do: the menu does not come back over it. The
    // parcel belongs to the project, not to the list.
    if (MenuAppBase* menu = MenuAppBase::find())
        menu->ClearPageStack();
    EndDialog(DialogResult::Other);
    StakeParcel(*parcel);
}

void CParcelsDlg::OnOK()
{
    const ParcelTY* parcel = findParcel(m_selected.first, m_selected.second, m_file);
    if (!parcel || !parcel->geometry)
        return UpdateButtons();
    // The question has no Cancel: Yes stores the corners as points, No joins them as a line too.
    const bool pointsOnly = CPrompt(Text::ParcelsStoreTitle).ShowYesNo(Text::ParcelsStoreQuestion);
    // The base OnOK is not called and the dialog is not ended here, so the list stays up and
    // another parcel can be stored.
    StoreParcelCorners(*parcel, !pointsOnly);
}
