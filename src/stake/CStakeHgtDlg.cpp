/*
 * Takes a design elevation, typed or copied from a point chosen in the database, and hands it to
 * the manager to start elevation staking. Both ways end in the one member behind the field. The
 * dialog closes before staking starts and comes back if the start fails; cancelling resumes the
 * menu.
 */
#include "stake/CStakeHgtDlg.h"

#include "model/points/CSvPnts.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MenuAppBase.h"
#include "stake/StkManager.h"
#include "stake/icons.h"
#include "stake/texts.h"
#include "ui/controls/ButtonRow.h"
#include "ui/form/Form.h"

CStakeHgtDlg::CStakeHgtDlg(StkManager& manager)
    : CZVDialog(Text::StakeElevationTitle, "Stake_Elevation.htm"), m_manager(manager)
{
    SetOkButton(Text::StakePointsStake);
    form().addLength(Text::StakeElevationField, m_elevation);
    form().addButtons()->add(Text::StakeElevationFromPoint, Icon::StakeNearest, [this] { takeFromPoint(); });
}

void CStakeHgtDlg::takeFromPoint()
{
    CTYBaseMainFrame* frame = CTYBaseMainFrame::find();
    const std::optional<QString> name = frame ? frame->ShowPointDatabase() : std::nullopt;
    const CSvPnts* points = CSvPnts::find();
    // No choice, no point store and an unknown name all end in a null point, which leaves the
    // elevation as it was.
    const CgPoint* point = name && points ? points->GetPoint(*name) : nullptr;
    // A point without elevation gives none to stake.
    if (!point || !defined(point->elev))
        return;
    m_elevation = point->elev;
    form().refresh();
}

void CStakeHgtDlg::OnOK()
{
    EndModeless();
    if (!m_manager.StartElevationStaking(m_elevation))
        ShowModeless(true);
}

void CStakeHgtDlg::OnCancel()
{
    EndModeless();
    if (MenuAppBase* menu = MenuAppBase::find())
        menu->postResume();
}
