/*
 * Offers the project's built surfaces in one list and makes the chosen one current on OK. With
 * nothing chosen, OnOK shows a message and leaves the dialog open. OnManage hands the list to the
 * surface manager and then opens that manager.
 */
#include "cogo/surfaces/CSurfaceSelectDlg.h"

#include "cogo/surfaces/CSurfaceMgrDlg.h"
#include "cogo/surfaces/SurfaceCombo.h"
#include "cogo/surfaces/SurfaceTools.h"
#include "cogo/surfaces/icons.h"
#include "cogo/surfaces/texts.h"
#include "model/surfaces/ProjectSurfaces.h"
#include "ui/form/Form.h"

CSurfaceSelectDlg::CSurfaceSelectDlg() : CZVDialog(Text::ChooseSurfaceTitle, "Stake_Surface.htm")
{
    SetButtonLayout(ButtonLayout::OkExtraCancel);
    SetOkButton(Text::ChooseSurfaceOk);
    SetExtraButton(Text::ChooseSurfaceManage, Icon::SurfaceSet);
    m_combo = form().addRow(Text::SurfaceLabel, new SurfaceCombo);
}

void CSurfaceSelectDlg::OnInitDialog()
{
    FillSurfaceCombo(*m_combo);
}

void CSurfaceSelectDlg::OnOK()
{
    SurfaceTY* surface = m_combo->selected();
    if (!surface)
        return showMessage(Text::NoSurfaceChosen);
    ProjectSurfaces::instance().SetSurface(surface);
    CZVDialog::OnOK();
}

void CSurfaceSelectDlg::OnManage()
{
    SurfaceTools& tools = SurfaceTools::instance();
    // The manager must know the list before it opens, since it is the one that fills it again.
    tools.manager().setPendingCombo(m_combo);
    tools.manager().CloseModeless();
    tools.ShowManager();
}
