#include "roadui/RoadTools.h"

#include "roads/editors/CCurveEditor.h"
#include "roadui/CAlignmentDlg.h"
#include "services/CTYBaseApp.h"
#include "services/MenuAppBase.h"

bool ShowAlignmentDlg()
{
    CAlignmentDlg list;
    const DialogResult result = list.DoModal();
    MenuAppBase* menu = MenuAppBase::find();
    if (menu && menu->GetHold())
        menu->SetHold(false);
    if (result == DialogResult::Extra && list.selected())
        return CTYBaseApp::instance().RunTool(Tool::StakeAlignment, {.alignment = list.selected()->name});
    if (menu)
        menu->postResume();
    return true;
}

bool ShowCurveCalculator()
{
    CCurveEditor calculator;
    (void)calculator.DoModal();
    return true;
}
