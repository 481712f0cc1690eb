/*
 * Runs the settings page on an option tree that SettingsCategories fills, and brings the running
 * program into line once the user confirms. Building comes first, then a single apply collects
 * both the first error and the names of the settings that wait for a restart. Saving and the
 * refresh of road, map, stakeout and menu follow only when no error came back.
 */
#include "app/settings/CSettingsDlg.h"

#include "app/settings/texts.h"
#include "model/project/ProjectModel.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapViewBase.h"
#include "services/MenuAppBase.h"
#include "services/ProgramSettings.h"
#include "services/StkManagerBase.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/optiontree/COptionTree.h"

CSettingsDlg::CSettingsDlg(SettingsPage page)
    : CZVDialog(Text::SettingsTitle, "Program_Settings.htm"), m_page(page), m_tree(addContent<COptionTree>())
{
}

void CSettingsDlg::OnInitDialog()
{
    if (COptionTreeItem* alone = m_categories.build(*m_tree, m_page))
        m_tree->ExpandItem(alone);
    m_tree->setFocus();
}

void CSettingsDlg::OnOK()
{
    SettingsError error;
    // Taken before apply, which may change the setting. The comparison comes ahead of the error
    // check because a category other than the failing one may already have moved the strip.
    const bool instrumentOnRight = ProgramSettings::instance().instControls;
    const QStringList waiting = m_categories.apply(error);
    // The instrument strip moves to its new side now, not at the next change of tool.
    CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    if (frame && ProgramSettings::instance().instControls != instrumentOnRight)
        frame->ShowToolbarMode();
    if (error.item) {
        showMessage(error.message);
        m_tree->SetFocusedItem(error.item);
        return;
    }
    CTYBaseApp::instance().SaveIniSettings();
    // Drawn again, the current road takes the station labels as now set.
    if (ProjectModel* model = ProjectModel::find())
        model->SetCurrentAlignment(model->GetCurrentAlignment());
    if (MapViewBase* map = MapViewBase::find())
        map->UpdateDisplay();
    if (!waiting.isEmpty())
        CPrompt(title()).ShowInfo(CLoadStr(Text::SettingsRestartNotice).arg(waiting.join(u"\n"_s)));
    if (StkManagerBase* stakeout = StkManagerBase::find())
        stakeout->ApplyStakeSettings();
    if (MenuAppBase* menu = MenuAppBase::find())
        menu->ClearPageStack();
    CZVDialog::OnOK();
}

void CSettingsDlg::OnCancel()
{
    // The dialog is closed before the menu is asked to resume.
    CZVDialog::OnCancel();
    if (MenuAppBase* menu = MenuAppBase::find())
        menu->postResume();
}
