/*
 * Keeps the road strip in step with the project's current alignment, which the strip reads afresh
 * from ProjectModel instead of storing it. Each action that may change the alignment ends in
 * UpdateButtons(), which sets the name and enables the buttons.
 */
#include "roadui/CRoadTool.h"

#include "model/project/ProjectModel.h"
#include "roadui/CAlignSettings.h"
#include "roadui/RoadTools.h"
#include "roadui/icons.h"
#include "roadui/texts.h"
#include "services/CTYBaseApp.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CStaticEx.h"
#include "view/background/BackgroundRoads.h"
#include "view/strips/texts.h"

#include <QShowEvent>

CRoadTool::CRoadTool()
{
    m_current = new CStaticEx({}, Theme::FontRole::Bold);
    addRow().addWidget(m_current, 1);
    ButtonRow& buttons = addButtonRow();
    buttons.add(Text::RoadToolManager, Icon::RoadManager, [this] {
        (void)ShowAlignmentDlg();
        UpdateButtons();
    });
    m_manage = buttons.add(Text::RoadToolManage, Icon::ManageRoad, [this] { OnManageRoad(); });
    m_previous = buttons.addIcon(Text::RoadToolPrevious, Icon::PreviousRoad, [this] { step(-1); });
    m_next = buttons.addIcon(Text::RoadToolNext, Icon::NextRoad, [this] { step(1); });
    m_offset = buttons.add(Text::PointToolOffset, Icon::RoadOffset, [this] { OnOffset(); });
    buttons.add(Text::RoadToolOptions, Icon::RoadOptions,
                [] { (void)CTYBaseApp::instance().RunTool(Tool::AlignmentSettings); });
    buttons.add(Text::RoadToolClose, Icon::CloseRoadTool, [this] { OnCancel(); })->setCommitsField(false);
}

void CRoadTool::showEvent(QShowEvent* event)
{
    CZVToolbar::showEvent(event);
    UpdateButtons();
}

// Finds the current road's position in allRoads(), with -1 for none. Of three roads the positions
// are 0 to 2: Previous works from 0 up, since it leads from the first road to none, and Next works
// from -1 to 1.
void CRoadTool::UpdateButtons()
{
    const ProjectModel* project = ProjectModel::find();
    const AlignmentTY* current = project ? project->GetCurrentAlignment() : nullptr;
    const std::vector<const AlignmentTY*> all = allRoads();
    const auto at = std::ranges::find(all, current);
    const auto position = at == all.end() ? -1 : static_cast<int>(at - all.begin());
    m_current->setText(current ? current->name : CLoadStr(Text::RoadToolNone));
    m_manage->setEnabled(current != nullptr);
    m_offset->setEnabled(current != nullptr && CTYBaseApp::instance().HasTool(Tool::Offset));
    m_previous->setEnabled(position >= 0);
    // The size is cast to int because a position of -1 would otherwise be compared as a huge
    // unsigned number, and Next would be disabled while no road is chosen.
    m_next->setEnabled(position < static_cast<int>(all.size()) - 1);
}

void CRoadTool::step(int by)
{
    ProjectModel* project = ProjectModel::find();
    if (!project)
        return;
    const std::vector<const AlignmentTY*> all = allRoads();
    const auto at = std::ranges::find(all, project->GetCurrentAlignment());
    const int position = at == all.end() ? -1 : static_cast<int>(at - all.begin());
    // Stepping runs none, first, ..., last, and back from the first to none.
    const int wanted = position + by;
    // Anything outside the list means no road: from position 0 a step of -1 gives -1 and clears
    // the choice, and from -1 a step of 1 gives the first road.
    project->SetCurrentAlignment(wanted >= 0 && wanted < static_cast<int>(all.size()) ? all[wanted]
                                                                                      : nullptr);
    UpdateButtons();
}

void CRoadTool::OnManageRoad()
{
    const ProjectModel* project = ProjectModel::find();
    const AlignmentTY* current = project ? project->GetCurrentAlignment() : nullptr;
    if (!current)
        return;
    CAlignSettings settings(const_cast<AlignmentTY&>(*current));
    // Extra is the settings' request to stake the road, handled here as there is no list dialog to
    // pass it on to.
    if (settings.DoModal() == DialogResult::Extra)
        (void)stakeRoad(*current);
    UpdateButtons();
}

void CRoadTool::OnOffset()
{
    const ProjectModel* project = ProjectModel::find();
    // The tool receives the road's name, not a pointer to it.
    if (const AlignmentTY* current = project ? project->GetCurrentAlignment() : nullptr)
        (void)CTYBaseApp::instance().RunTool(Tool::Offset, {.alignment = current->name});
}

void CRoadTool::OnCancel()
{
    // Only asks to be closed; whoever is connected to the signal does the closing.
    emit closeRequested();
}
