/*
 * Shows the roads as a grid in which a row's number is also its index in m_rows. Reload() builds
 * both from roadDocuments(), and taps are turned back into groups and alignments through m_rows.
 * select() keeps m_selected and the project's current alignment the same, so the rest of the
 * program follows the choice. The rows hold pointers into the documents, so the list has to be
 * reloaded after an alignment is added or deleted and before a row is used again.
 */
#include "roadui/CAlignmentDlg.h"

#include "model/project/ProjectModel.h"
#include "roads/editors/EditorMap.h"
#include "roads/editors/SideView.h"
#include "roadui/CAlignSettings.h"
#include "roadui/texts.h"
#include "services/StkManagerBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/icons.h"

namespace {
const QColor kGroupBackground{0xEA, 0xEA, 0xEA};
} // namespace

CAlignmentDlg::CAlignmentDlg() : CZVDialog(Text::RoadListTitle, "roads.htm")
{
    useCloseButtonOnly();
    m_grid = addContent<CGridCtrl>();
    m_grid->setColumns({Caption()});
    m_grid->setPlaceholder(Text::NoAlignments);
    m_preview = addContent<SideView>();
    ButtonRow* buttons = addContent<ButtonRow>();
    m_settings = buttons->add(Text::RoadSettingsButton, Icon::Edit, [this] { OnRoadSettings(); });
    buttons->add(Text::NewAlignment, Icon::Add, [this] { OnNewAlignment(); });
    m_delete = buttons->add(Text::DeleteAlignment, Icon::Delete, [this] { OnDeleteAlignment(); });
    buttons->add(Text::RoadListMap, Icon::PickOnMap, [] { EditorMap::lookAtMap(); });
    connect(m_grid, &CGridCtrl::cellTapped, this, [this](int row, int) { OnGridClick(row); });
    connect(m_grid, &CGridCtrl::cellDoubleTapped, this, [this](int row, int) {
        if (row >= 0 && row < static_cast<int>(m_rows.size()) && m_rows[row].alignment) {
            select(m_rows[row].alignment);
            OnRoadSettings();
        }
    });
    // Taken before the first Reload(), so that the group of the current alignment is open and its
    // row selected. The project gives it as const, while the settings and the deletion need to
    // change it.
    if (const ProjectModel* project = ProjectModel::find())
        m_selected = const_cast<AlignmentTY*>(project->GetCurrentAlignment());
    Reload();
}

// Rebuilds the rows from the documents and then refreshes the buttons and the preview. With an
// open group of two alignments followed by a collapsed group, row 0 is the first header, rows 1
// and 2 are the alignments and row 3 is the second header.
void CAlignmentDlg::Reload()
{
    std::vector<RoadDocument> documents = roadDocuments();
    // The project always offers a group to put new alignments into.
    if (!documents.empty() && documents.front().document->roads.alignmentGroups.empty()) {
        Alignments group;
        group.name = documents.front().label;
        documents.front().document->roads.alignmentGroups.emplace(group.name, std::move(group));
    }
    // Cleared together with the grid, or the row numbers would no longer match.
    m_rows.clear();
    m_grid->SetRowCount(0);
    int selectedRow = CGridCtrl::kNoRow;
    for (const RoadDocument& each : documents) {
        for (auto& [key, group] : each.document->roads.alignmentGroups) {
            // The group of the selected alignment stays open.
            const bool holdsSelected = m_selected && groupOf(*m_selected) == &group;
            // Groups start open, because only collapsed ones are noted. The selected alignment
            // overrides the note without removing it, so a group collapsed earlier closes again on
            // a reload after the selection has moved elsewhere.
            const bool expanded = holdsSelected || !m_collapsed.contains(&group);
            const int groupRow = m_grid->InsertRow({each.label});
            m_grid->SetItemBkColour(groupRow, 0, kGroupBackground);
            m_grid->SetItemImage(groupRow, 0, expanded ? Icon::DropDown : Icon::SubMenu);
            // An entry without an alignment marks a group header; OnGridClick() relies on that.
            m_rows.push_back({.group = &group, .document = each.document});
            if (!expanded)
                continue;
            for (auto& [name, alignment] : group.alignments) {
                const int row = m_grid->InsertRow({name});
                m_rows.push_back({.group = &group, .alignment = &alignment, .document = each.document});
                if (&alignment == m_selected)
                    selectedRow = row;
            }
        }
    }
    m_grid->setSelectedRow(selectedRow);
    UpdateButtons();
}

// Compares addresses, not names, because two documents may hold alignments of the same name. A
// copy of an alignment is therefore not found.
Alignments* CAlignmentDlg::groupOf(const AlignmentTY& alignment) const
{
    for (const RoadDocument& each : roadDocuments())
        for (auto& [key, group] : each.document->roads.alignmentGroups)
            for (auto& [name, candidate] : group.alignments)
                if (&candidate == &alignment)
                    return &group;
    return nullptr;
}

void CAlignmentDlg::DrawPreview()
{
    // The map, about the selected road, which stands out as the current one.
    EditorMap::showInPreview(*m_preview);
}

void CAlignmentDlg::UpdateButtons()
{
    DrawPreview();
    m_settings->setEnabled(m_selected != nullptr);
    m_delete->setEnabled(m_selected != nullptr);
}

// Null clears the choice here and in the project. The grid and the buttons are left to the caller.
void CAlignmentDlg::select(AlignmentTY* alignment)
{
    m_selected = alignment;
    if (ProjectModel* project = ProjectModel::find())
        project->SetCurrentAlignment(alignment);
}

void CAlignmentDlg::OnGridClick(int row)
{
    if (row < 0 || row >= static_cast<int>(m_rows.size()))
        return;
    const Row& tapped = m_rows[row];
    if (tapped.alignment) {
        select(tapped.alignment);
    } else if (!(m_selected && groupOf(*m_selected) == tapped.group)) {
        // remove() tells whether the group was in the set, so one tap collapses it and the next
        // opens it.
        if (!m_collapsed.remove(tapped.group))
            m_collapsed.insert(tapped.group);
        // Reload() clears m_rows, so `tapped` must not be used after this.
        Reload();
    }
    UpdateButtons();
}

void CAlignmentDlg::OnRoadSettings()
{
    if (!m_selected)
        return;
    CAlignSettings settings(*m_selected);
    // Extra closes this dialog with the same result, and ShowAlignmentDlg() then stakes the
    // selected road.
    if (settings.DoModal() == DialogResult::Extra)
        return EndDialog(DialogResult::Extra);
    Reload();
}

void CAlignmentDlg::OnNewAlignment()
{
    const std::vector<RoadDocument> documents = roadDocuments();
    if (documents.empty() || documents.front().document->roads.alignmentGroups.empty())
        return;
    // New alignments go into the first group of the project, which is the first document, and not
    // into a background file.
    RoadDesign& roads = documents.front().document->roads;
    Alignments& group = roads.alignmentGroups.begin()->second;
    // Only a suggestion: after "Alignment 1" of three is deleted, two remain and "Alignment 3" is
    // offered although it exists. The loop then reports the name as taken and asks again, starting
    // from the name last entered.
    QString name = CLoadStr(Text::NumberedAlignment).arg(group.alignments.size() + 1);
    for (;;) {
        CPrompt prompt(Text::RoadListTitle);
        if (!prompt.ShowInput(CLoadStr(Text::NewAlignmentCaption).arg(group.name), name))
            return;
        name = prompt.inputText().trimmed();
        if (name.isEmpty())
            continue;
        if (AlignmentTY* created = roads.AttachToGroup(group.name, name)) {
            // Kept even when its settings are left without a change.
            (void)saveRoads(*documents.front().document);
            // Selected before the reload, so that the group is open and the new row is highlighted
            // when the settings open.
            select(created);
            Reload();
            OnRoadSettings();
            return;
        }
        CPrompt().ShowMessage(CLoadStr(Text::AlignmentExists) + name + u'.');
    }
}

void CAlignmentDlg::OnDeleteAlignment()
{
    if (!m_selected)
        return;
    // Kept in a local, because select(nullptr) clears m_selected before the alignment is erased.
    AlignmentTY* doomed = m_selected;
    LXDocTY* document = documentOf(*doomed);
    Alignments* group = groupOf(*doomed);
    if (!document || !group)
        return;
    if (!CPrompt(Text::DeleteAlignmentTitle)
             .ShowOkCancel(CLoadStr(Text::DeleteAlignmentQuestion).arg(doomed->name)))
        return;
    // Nothing may point at the alignment once it is gone.
    select(nullptr);
    // Told while the alignment still exists; after the erasure `doomed` points at nothing valid.
    if (StkManagerBase* stake = StkManagerBase::find())
        stake->ForgetAlignment(doomed);
    std::erase_if(group->alignments, [doomed](const auto& entry) { return &entry.second == doomed; });
    (void)saveRoads(*document);
    Reload();
}
