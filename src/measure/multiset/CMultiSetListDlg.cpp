/*
 * Lists the targets of a multi-set session and lets the surveyor add one, choose one to measure or
 * open its observations. Targets and selection live in the session, and the grid is a view that
 * FillGrid() rebuilds after a change; selectRow() then brings the buttons into line with the
 * selection. Confirming with OK picks the target side on the instrument, turns to the target if
 * wanted and closes the dialog. Turning may first switch the instrument's search settings, which
 * are kept in the session until the list is cancelled.
 */
#include "measure/multiset/CMultiSetListDlg.h"

#include "instrument/ts/T2.h"
#include "measure/multiset/CMultiSetObsDlg.h"
#include "measure/multiset/MultiSetSession.h"
#include "measure/multiset/texts.h"
#include "platform/base/CPntNames.h"
#include "platform/base/Strings.h"
#include "services/PointStoreBase.h"
#include "services/ProgramSettings.h"
#include "services/TraverseCtrlBase.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CEditEx.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/controls/CheckBox.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/Form.h"

#include <QKeyEvent>

namespace {

enum Column { Name, Code, FaceOne, FaceTwo, State };

} // namespace

CMultiSetListDlg::CMultiSetListDlg(MultiSetSession& session)
    : CZVDialog(Text::MultiSetListTitle, "measurement_mode_muti_set.htm"), m_session(session)
{
    SetButtonLayout(ButtonLayout::OkExtraCancel);
    SetOkButton(Text::MultiSetMeasure);
    SetExtraButton(Text::MultiSetResults);
    m_nameField = form().addPointName(Text::MultiSetTargetName, m_name);
    ButtonRow* buttons = form().addButtons();
    buttons->add(Text::MultiSetAdd, {}, [this] { OnAdd(); });
    buttons->add(Text::MultiSetNextId, {}, [this] { OnNextId(); });
    m_turnBox = form().addCheck(Text::MultiSetTurn, m_session.turnToTarget);
    // Switched on by the surveyor; shown ticked again, it switches before the next turn.
    connect(m_turnBox, &QAbstractButton::clicked, this, [this](bool on) {
        if (on)
            SwitchSearchSettings();
    });
    // Turning is offered only with a connected driver that can turn; turnToSelected() tests this
    // again before it moves anything.
    const T2* driver = T2::find();
    m_turnBox->setEnabled(driver && driver->CanTurn());

    m_grid = addContent<CGridCtrl>();
    m_grid->setColumns({Text::MultiSetColumnName, Text::MultiSetColumnCode, Text::MultiSetColumnFace1,
                        Text::MultiSetColumnFace2, Text::MultiSetColumnState});
    connect(m_grid, &CGridCtrl::selectedRowChanged, this, [this](int row) {
        // A target chosen from the list puts away an id half typed.
        m_name.clear();
        form().refresh();
        selectRow(row);
    });
    // A double tap is a shortcut for the Results button; the row is selected first because
    // OnExtra() works on the selection.
    connect(m_grid, &CGridCtrl::cellDoubleTapped, this, [this](int row, int) {
        selectRow(row);
        OnExtra();
    });
    FillGrid();
    // Needed even when the selection is unchanged, as it sets the enabled state of both buttons.
    selectRow(m_session.selectedIndex());
}

void CMultiSetListDlg::FillGrid()
{
    // Emptying the grid clears its selection, which is to stay.
    const int keep = m_session.selectedIndex();
    m_grid->DeleteNonFixedRows();
    for (const MultiSetTarget& target : m_session.targets()) {
        // The backsight label comes first, so a backsight reads as such even when it is closed.
        const TextId state = target.backsight ? Text::MultiSetBacksightState
                             : target.closed  ? Text::MultiSetStored
                                              : Text::MultiSetOpen;
        m_grid->InsertRow({target.name, target.backsight ? u"BS"_s : u"FS"_s,
                           QString::number(target.faceCount[0]), QString::number(target.faceCount[1]),
                           CLoadStr(state)});
    }
    // The session gets its index back before the grid shows the row, so both agree again after the
    // rebuild.
    m_session.select(keep);
    m_grid->setSelectedRow(keep);
    m_grid->Refresh();
}

// Measuring needs a target that can still be measured, while results can be opened for whichever
// target is selected; without a selection both buttons are off.
void CMultiSetListDlg::selectRow(int row)
{
    m_session.select(row);
    const MultiSetTarget* target = m_session.selected();
    okButton().setEnabled(target && target->canMeasure);
    extraButton().setEnabled(target != nullptr);
}

void CMultiSetListDlg::OnAdd()
{
    const QString name = m_name.trimmed();
    if (name.isEmpty())
        return;
    const PointStoreBase* store = PointStoreBase::find();
    // The project is asked first, so a name already stored there is refused before AddTarget() can
    // add it to the session.
    if ((store && store->GetPoint(name)) || !m_session.AddTarget(name)) {
        // The id stays, chosen whole, to be typed over.
        refuse(m_nameField, Text::MultiSetNameTaken);
        return;
    }
    m_name.clear();
    form().refresh();
    // The new target is the last one. It is selected before FillGrid(), which keeps the session's
    // selection across the rebuild.
    m_session.select(static_cast<int>(m_session.targets().size()) - 1);
    FillGrid();
    selectRow(m_session.selectedIndex());
    m_nameField->setFocus();
}

bool CMultiSetListDlg::PreTranslateMessage(QKeyEvent& key)
{
    // Enter after a typed id adds the target, as the Add button does.
    const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
    // Enter is used up here even when the typed text cannot be committed, so it does not go on to
    // the dialog's own key handling.
    if (enter && focusWidget() == m_nameField) {
        if (CEditEx::commitFocused())
            OnAdd();
        return true;
    }
    return CZVDialog::PreTranslateMessage(key);
}

// Only fills the name field; the target is added when the surveyor confirms it.
void CMultiSetListDlg::OnNextId()
{
    const PointStoreBase* store = PointStoreBase::find();
    // At least 1, so that the search below moves on from a taken name.
    const int interval = std::max(1, ProgramSettings::instance().pointIdInterval);
    QString name = TraverseCtrlBase::instance().GetNextPointId();
    const auto taken = [&](const QString& candidate) {
        return (store && store->GetPoint(candidate)) ||
               std::ranges::find(m_session.targets(), candidate, &MultiSetTarget::name) !=
                   m_session.targets().end();
    };
    // Skips names in the project as well as those in this session: with 101 and 102 taken and an
    // interval of 1, a proposed 101 becomes 103.
    while (taken(name))
        name = CPntNames::IncrementName(name, interval);
    m_name = name;
    form().refresh();
}

void CMultiSetListDlg::turnToSelected()
{
    T2* driver = T2::find();
    const MultiSetTarget* target = m_session.selected();
    if (!m_session.turnToTarget || !driver || !driver->CanTurn() || !target)
        return;
    // A target may have no next turn to offer; the instrument then stays where it is.
    if (const std::optional<Shot> turn = target->nextTurn()) {
        // The search mode has to be in place before the instrument moves.
        SwitchSearchSettings();
        (void)driver->TurnToAngles(turn->horizontal, turn->zenith);
    }
}

// Applies to one instrument model and only to its two radio search modes. Once switched, the mode
// is Window, so a second call returns early and does not overwrite the saved settings.
void CMultiSetListDlg::SwitchSearchSettings()
{
    T2* driver = T2::find();
    if (!driver || driver->GetModelCode() != TsModel::VarnetVR1)
        return;
    SearchWindow& search = driver->GetTsProfile().search;
    if (search.Mode != SearchMode::RadioOnce && search.Mode != SearchMode::RadioPolled)
        return;
    m_session.savedSearch = search;
    search.Mode = SearchMode::Window;
    Prompt::info(Text::MultiSetListTitle, Text::MultiSetSearchSwitched);
}

void CMultiSetListDlg::RestoreSearchSettings()
{
    T2* driver = T2::find();
    // Settings are put back only while the mode is still Window, so one chosen since the switch is
    // left alone.
    if (!m_session.savedSearch || !driver || driver->GetModelCode() != TsModel::VarnetVR1 ||
        driver->GetTsProfile().search.Mode != SearchMode::Window)
        return;
    // The exchange empties the saved copy, so the settings are restored once per switch.
    driver->GetTsProfile().search = *std::exchange(m_session.savedSearch, std::nullopt);
    Prompt::info(Text::MultiSetListTitle, Text::MultiSetSearchRestored);
}

void CMultiSetListDlg::OnOK()
{
    const MultiSetTarget* target = m_session.selected();
    if (!target || !target->canMeasure)
        return;
    // The side is chosen before turning, so that the instrument has the right target when it
    // moves.
    if (T2* driver = T2::find())
        driver->SelectTarget(target->backsight ? TargetSide::Backsight : TargetSide::Foresight);
    turnToSelected();
    // The search settings stay switched while the target is measured; OnCancel() puts them back.
    CZVDialog::OnOK();
}

void CMultiSetListDlg::OnExtra()
{
    if (!m_session.selected())
        return;
    CMultiSetObsDlg(m_session, m_session.selectedIndex()).DoModal();
    // The observations dialog works on the same session and may change counts and states, so the
    // rows are rebuilt once it closes.
    FillGrid();
    selectRow(m_session.selectedIndex());
}

void CMultiSetListDlg::OnCancel()
{
    // Answering No keeps the list open with nothing changed; without open targets no question is
    // asked.
    if (m_session.openTargets() > 0 && !Prompt::yesNo(Text::MultiSetListTitle, Text::MultiSetLeaveOpen))
        return;
    RestoreSearchSettings();
    CZVDialog::OnCancel();
}
