/*
 * Collects a code and a line state, and appends them to the group in OnOK(). The code can be typed
 * or picked from the automap list, and picking may also preset the state from the feature's own
 * setting. Every change made by a button or a pick ends in UpdateControls(), which brings the
 * buttons and the form in line with m_code and m_lineState.
 */
#include "features/groupcodes/CGroupCodeItemDlg.h"

#include "features/automap/CDlgAutomapList.h"
#include "features/groupcodes/icons.h"
#include "features/groupcodes/texts.h"
#include "model/automap/AutomapCollectionTY.h"
#include "model/dialogs/store/icons.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/form/Form.h"
#include "ui/icons.h"

CGroupCodeItemDlg::CGroupCodeItemDlg(CGroupCodeGroup& group)
    : CZVDialog(Text::GroupNewCode, "GroupCodes.htm"), m_group(group)
{
    form().addReadout(Text::GroupLabel, group.name);
    m_codeField = form().addText(Text::GroupCodeLabel, m_code);
    m_codeField->setMaxLength(CGroupCodeGroup::kLongestText);
    ButtonRow* buttons = form().addButtons();
    CBtn* pick = buttons->add(Text::GroupPickCode, Icon::Edit, [this] { pickCode(); });
    pick->SetTooltipText(Text::GroupPickCode);
    const auto stateButton = [&](TextId caption, IconId icon, LineState state) {
        // The state is captured by value because the tap comes after the constructor's locals are
        // gone.
        CBtn* button = buttons->add(caption, icon, [this, state] {
            m_lineState = state;
            UpdateControls();
        });
        button->setCheckable(true);
        return button;
    };
    m_none = stateButton(Text::GroupNoLine, Icon::GroupNoLine, LineState::None);
    m_line = stateButton(Text::GroupLine, Icon::JoinByLine, LineState::Line);
    m_spline = stateButton(Text::GroupSpline, Icon::JoinBySpline, LineState::Spline);
    UpdateControls();
}

void CGroupCodeItemDlg::UpdateControls()
{
    // All three are set from the one member, so exactly one shows as checked. An arc point has no
    // button here.
    m_none->SetCheck(m_lineState == LineState::None);
    m_line->SetCheck(m_lineState == LineState::Line);
    m_spline->SetCheck(m_lineState == LineState::Spline);
    form().refresh();
}

void CGroupCodeItemDlg::pickCode()
{
    const std::optional<QString> chosen = CDlgAutomapList::chooseCode(m_code);
    if (!chosen)
        return;
    m_code = *chosen;
    if (const AutomapCollectionTY* library = AutomapCollectionTY::find()) {
        // A code without a feature of its own in the library keeps the line state chosen so far.
        if (const FeatureControl* feature = library->FindFeatNotDefault(m_code))
            m_lineState = feature->connect ? LineState::Line : LineState::None;
    }
    UpdateControls();
}

void CGroupCodeItemDlg::OnOK()
{
    // AddItem() holds the checks on blank, overlong and refused text, so none are repeated here.
    const Status added = m_group.AddItem(m_code, m_lineState);
    if (!added)
        return refuse(m_codeField, added.message());
    CZVDialog::OnOK();
}
