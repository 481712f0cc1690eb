/*
 * Starts the road screens and staking for the menus and the road strip. A list closed with Extra
 * leads on to stakeRoad(), and any other result brings the menu back.
 */
#include "roadui/RoadTools.h"

#include "roads/editors/CCurveEditor.h"
#include "roadui/CAlignmentDlg.h"
#include "services/CTYBaseApp.h"
#include "services/MenuAppBase.h"
#include "services/StkManagerBase.h"

bool ShowAlignmentDlg()
{
    CAlignmentDlg list;
    const DialogResult result = list.DoModal();
    MenuAppBase* menu = MenuAppBase::find();
    // Released before either way on, so a held menu is let go whether staking starts or the menu
    // returns.
    if (menu && menu->GetHold())
        menu->SetHold(false);
    if (result == DialogResult::Extra && list.selected()) {
        // Staking takes the screen, as when it is started from the staking menu.
        if (menu)
            menu->ClearPageStack();
        return stakeRoad(*list.selected());
    }
    if (menu)
        menu->postResume();
    return true;
}

bool stakeRoad(const AlignmentTY& road)
{
    const RoadChoices& choices = road.choices;
    // Without a picked line or a staking manager, this falls through to staking along the road.
    if (choices.mode == RoadMode::UseRefLine && !choices.refLine.empty()) {
        if (StkManagerBase* stake = StkManagerBase::find()) {
            stake->ShowAlignStakeRef(&road, choices.refLine);
            return true;
        }
    }
    return CTYBaseApp::instance().RunTool(Tool::StakeAlignment, {.alignment = road.name});
}

bool ShowCurveCalculator()
{
    CCurveEditor calculator;
    (void)calculator.DoModal();
    return true;
}
