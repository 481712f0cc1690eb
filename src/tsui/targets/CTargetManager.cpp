/*
 * Lets the user set up the foresight and backsight targets on a working copy of the driver's list.
 * OnInitDialog fills the copy and the two working positions; the edits then end in Refresh, which
 * brings captions, icons and enabled states into line with the side in m_side. The target menu and
 * the list dialog only move the working positions or change the copy. OnOK writes the positions,
 * temporary height and prism offsets, then hands the whole list to the driver. A chosen EDM mode
 * also goes to the driver earlier, as soon as it is picked.
 */
#include "tsui/targets/CTargetManager.h"

#include "instrument/ts/T2.h"
#include "instrument/ts/texts.h"
#include "platform/base/Strings.h"
#include "raw/journal/texts.h"
#include "services/CTYBaseApp.h"
#include "services/ProgramSettings.h"
#include "tsui/targets/CTargetHeightDefaults.h"
#include "tsui/targets/CTargetListDlg.h"
#include "tsui/targets/TargetConstants.h"
#include "tsui/targets/TargetFamilies.h"
#include "tsui/targets/icons.h"
#include "tsui/targets/texts.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/files/texts.h"
#include "ui/form/Form.h"
#include "ui/icons.h"
#include "ui/menus/CMenu1Dlg.h"
#include "ui/texts.h"

namespace {

// One page serves every instrument family.
constexpr const char* kHelpPage = "screen_target_manager.htm";

T2& driver()
{
    return T2::instance();
}

} // namespace

// Only builds the controls. The side waits in m_side until OnInitDialog shows it, because the list
// has not been copied from the driver yet.
CTargetManager::CTargetManager(TargetSide side) : CZVDialog(Text::TsTargetsItem, kHelpPage), m_side(side)
{
    build();
}

void CTargetManager::build()
{
    auto* sides = form().addWide(new ButtonRow);
    m_backsight = sides->add(Text::TargetBacksight, {}, [this] { setSide(TargetSide::Backsight); });
    m_foresight = sides->add(Text::TargetForesight, {}, [this] { setSide(TargetSide::Foresight); });
    for (CBtn* button : {m_backsight, m_foresight})
        button->setCheckable(true);

    m_target = form().addRow(Text::TargetChoice, new CBtn);
    m_target->EnableSubMenuIcon();
    m_target->onTap([this] { chooseTarget(); });
    m_edm = form().addRow(Text::TargetEdmMode, new CBtn);
    m_edm->EnableSubMenuIcon();
    m_edm->onTap([this] { chooseEdmMode(); });

    // Bound to m_height rather than to a target's own Height, since the target behind the field
    // changes with the side. Refresh loads m_height and the changed handler below stores it.
    m_heightField = form().addValue(Text::TargetHeight, Quantity::Metres, m_height);
    m_heightField->setRefusalCaption(Text::TargetHeightRefused);
    m_defaultHeight = CBtn::iconOnly(Text::TargetDefaultPrismHeightTip, Icon::TargetDefaultHeight);
    m_defaultHeight->onTap([this] {
        const ProgramSettings& settings = ProgramSettings::instance();
        // Tape targets take the reflectorless default too: only the prism type has a height of its
        // own here.
        sideTarget().Height =
            sideTarget().Type == TargetType::Prism ? settings.heightPrism : settings.heightRL;
        Refresh();
    });
    form().addTrailer(m_heightField, m_defaultHeight);

    m_temporaryCheck = form().addCheck(Text::TargetTemporaryOn, m_temporary);
    m_temporaryCheck->setToolTip(CLoadStr(Text::TargetTemporaryTip));
    m_temporaryField = form().addValue(Text::TargetTemporaryHeight, Quantity::Metres, m_temporaryHeight);
    m_temporaryField->setRefusalCaption(Text::TargetTemporaryRefused);
    m_defaultTemporary = CBtn::iconOnly(Text::TargetDefaultTemporaryTip, Icon::TargetDefaultHeight);
    m_defaultTemporary->onTap([this] {
        m_temporaryHeight = ProgramSettings::instance().heightTemp;
        Refresh();
    });
    form().addTrailer(m_temporaryField, m_defaultTemporary);

    m_constant = form().addReadout(Text::TargetConstant);
    form().addButtons()->add(Text::TargetHeightDefaults, {}, [this] {
        CTargetHeightDefaults().DoModal();
        Refresh();
    });

    connect(&form(), &Form::changed, this, [this](QWidget* field) {
        // The typed height must reach the target before Refresh, which reloads m_height from the
        // target and would otherwise discard the entry. Other fields leave the target's height
        // alone.
        if (field == m_heightField)
            sideTarget().Height = m_height;
        Refresh();
    });
}

void CTargetManager::OnInitDialog()
{
    T2& station = driver();
    m_list = station.targets();
    m_family = station.GetTargetFamily();
    m_temporaryHeight = station.GetTargetHeight(TargetSource::Temporary);
    m_list.SyncTargetsToFamily(m_family);
    // The positions are read after the sync, so that they refer to the list as it stands for this
    // family. Both sides get a valid EDM mode for the model, not just the side shown first.
    for (const TargetSide side : {TargetSide::Foresight, TargetSide::Backsight}) {
        working(side) = m_list.currentIndex(side);
        m_list.GetTarget(working(side)).EnsureEdmMode(station.model());
    }
    // The opening state is kept apart from the check box, so that OnOK can tell a temporary height
    // switched off here from one that was never on.
    m_temporary = m_temporaryAtOpening = station.targetSource() == TargetSource::Temporary;
    if (station.Is3DDistoSelected()) {
        m_target->setEnabled(false);
        // With this instrument the target is fixed: the button is disabled and both sides share
        // the generic reflectorless target, or position 0 if the list has none of that name.
        const std::optional<int> plain = m_list.FindTarget(u"Default Reflectorless"_s, TargetFamily::Generic);
        working(TargetSide::Foresight) = working(TargetSide::Backsight) = plain.value_or(0);
    }
    setSide(m_side);
}

// The reference points into m_list and follows m_side, so fetch it anew after a change of side,
// target or list.
CTarget& CTargetManager::sideTarget()
{
    return m_list.GetTarget(working(m_side));
}

std::vector<int> CTargetManager::choices() const
{
    return m_list.indicesFor(m_family);
}

void CTargetManager::setSide(TargetSide side)
{
    m_side = side;
    m_foresight->SetCheck(side == TargetSide::Foresight);
    m_backsight->SetCheck(side == TargetSide::Backsight);
    // A temporary height is offered for the foresight only. Its value and check state survive a
    // switch to the backsight, as only the rows are hidden.
    for (QWidget* field : std::initializer_list<QWidget*>{m_temporaryCheck, m_temporaryField})
        form().setRowVisible(field, side == TargetSide::Foresight);
    Refresh();
}

// Matches an EDM mode to the target's type. A prism takes the modes that are neither reflectorless
// nor tape, so a mode flagged as tape suits tape targets but is refused for prisms.
bool CTargetManager::edmModeSuits(int index, const CTarget& target) const
{
    const T2& station = driver();
    switch (target.Type) {
    case TargetType::Reflectorless: return station.IsReflectorlessMode(index);
    case TargetType::Tape: return station.IsTapeMode(index);
    case TargetType::Prism: break;
    }
    return !station.IsReflectorlessMode(index) && !station.IsTapeMode(index);
}

void CTargetManager::Refresh()
{
    T2& station = driver();
    // The target shown is the target applied: a side whose target the family does not offer takes the
    // first one offered.
    const std::vector<int> offered = choices();
    for (const TargetSide side : {TargetSide::Foresight, TargetSide::Backsight}) {
        // With nothing offered the positions stay as they are, since there is no first entry to
        // fall back on. For example, with 2, 5 and 7 offered, a side at 4 moves to 2 and a side at
        // 5 stays.
        if (!offered.empty() && std::ranges::find(offered, working(side)) == offered.end())
            working(side) = offered.front();
    }
    CTarget& target = sideTarget();
    m_target->setCaption(target.Name);
    m_target->SetIcon(GetTargetIconId(target.Icon));
    m_foresight->SetIcon(GetTargetIconId(m_list.GetTarget(working(TargetSide::Foresight)).Icon));
    m_backsight->SetIcon(GetTargetIconId(m_list.GetTarget(working(TargetSide::Backsight)).Icon));

    const FamilyGroup group = familyGroup(m_family);
    // The two families are tested by name because Gsi belongs to the Leica group as well, yet
    // keeps the plain label.
    form().setLabel(m_constant, m_family == TargetFamily::GeoCom || m_family == TargetFamily::Tps1100
                                    ? Text::TargetNoteConstant
                                : group == FamilyGroup::Hollin ? Text::TargetNoteReflectorless
                                                               : Text::TargetConstant);
    m_constant->setText(formatPrismConstant(target.PrismConstant));

    bool anyMode = false;
    // Mode indices run from 0 without gaps, and the first empty name marks the end of the list.
    for (int index = 0; !station.GetEdmModeName(index).isEmpty(); ++index)
        anyMode = anyMode || edmModeSuits(index, target);
    m_edm->setEnabled(anyMode);
    if (anyMode) {
        // Done only when some mode suits the target; otherwise its stored mode is left untouched
        // and the button shows a fixed caption.
        target.EnsureEdmMode(station.model());
        m_edm->setCaption(station.GetEdmModeName(target.EdmMode));
    } else {
        m_edm->setCaption(Text::TargetStandardEdm);
    }

    m_height = target.Height;
    m_defaultHeight->SetTooltipText(target.Type == TargetType::Prism
                                        ? Text::TargetDefaultPrismHeightTip
                                        : Text::TargetDefaultReflectorlessHeightTip);
    m_temporaryField->setEnabled(m_temporary);
    m_defaultTemporary->setEnabled(m_temporary);
    form().refresh();
}

void CTargetManager::chooseTarget()
{
    CMenu1Dlg menu(Text::TsTargetsItem);
    menu.SetButtonLayout(ButtonLayout::OkCancel);
    // The menu's OK button is reused to open the target list, so Ok does not mean that a target
    // was picked; a tapped entry comes back as Other with its list position as id.
    menu.SetOkButton(Text::TargetList, Icon::Edit);
    menu.SetCancelButton(Text::CancelChoice);
    for (const int index : choices()) {
        const CTarget& target = m_list.GetTarget(index);
        menu.AddItem(target.Name, index, GetTargetIconId(target.Icon));
    }
    const DialogResult result = menu.DoModal();
    if (result == DialogResult::Ok)
        return openTargetList();
    if (result == DialogResult::Other && menu.GetSelectedId() != CMenu1Dlg::kNoSelection)
        working(m_side) = menu.GetSelectedId();
    Refresh();
}

void CTargetManager::chooseEdmMode()
{
    T2& station = driver();
    CMenu1Dlg menu(Text::TargetEdmMode);
    menu.SetCancelButton(Text::CancelChoice);
    for (int index = 0; !station.GetEdmModeName(index).isEmpty(); ++index) {
        if (edmModeSuits(index, sideTarget()))
            menu.AddItem(station.GetEdmModeName(index), index);
    }
    if (const std::optional<int> chosen = menu.choose()) {
        sideTarget().EdmMode = *chosen;
        // The driver hears of the mode at once, whereas the target's own EdmMode stays in the copy
        // until OnOK.
        station.SetTargetType(*chosen, false);
    }
    Refresh();
}

void CTargetManager::openTargetList()
{
    // The list dialog edits m_list in place, which can shift positions. This copy lets positionOf
    // look up which target a side had before the edits and find where it is now.
    const CTargetCollection earlier = m_list;
    int current = working(m_side);
    CTargetListDlg(m_list, current, m_family).DoModal();
    // Both sides keep their targets through the edits; a deleted one gives way to the family's first.
    for (const TargetSide side : {TargetSide::Foresight, TargetSide::Backsight})
        working(side) =
            m_list.positionOf(earlier, working(side)).value_or(m_list.GetFirstTargetIndex(m_family));
    Refresh();
}

void CTargetManager::OnOK()
{
    T2& station = driver();
    // Must come before the prism offsets below, which are read through GetCurrentTarget and so
    // depend on these positions.
    for (const TargetSide side : {TargetSide::Foresight, TargetSide::Backsight})
        m_list.setCurrentIndex(side, working(side));
    station.SetTargetHeight(m_temporaryHeight, TargetSource::Temporary);
    // Three cases: on selects the temporary source, switched off since opening restores the
    // earlier source, and off throughout leaves the source alone.
    if (m_temporary)
        station.SetTargetSource(TargetSource::Temporary);
    else if (m_temporaryAtOpening)
        station.RestoreTargetSource();
    for (const TargetSide side : {TargetSide::Backsight, TargetSide::Foresight})
        station.SetPrismOffset(m_list.GetCurrentTarget(side).PrismConstant / 1000, side);
    // The driver gets the edited list before the settings are saved and the targets applied, so
    // that both steps follow the replacement.
    station.replaceTargets(m_list);
    if (auto* app = CTYBaseApp::find())
        app->SaveIniSettings();
    station.ApplyTargetsToInstrument();
    CZVDialog::OnOK();
}
