/*
 * Runs one dialog in two modes that share the index `selected`: a grid of the driver's recordings
 * and a tree that edits one of them. Opening the dialog reads the recordings from the receiver,
 * and SetMode then fills and shows the part for the mode. The editor works on a copy, m_editing,
 * which OnOK puts into the driver's list before the driver writes the recordings. With exactly one
 * recording the editor opens at once.
 */
#include "gnssui/logging/CGPSDlgLogCtrlCHC.h"

#include "gnss/G2.h"
#include "gnssui/logging/texts.h"
#include "ui/controls/CBtn.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/icons.h"
#include "ui/optiontree/COptionTree.h"
#include "ui/optiontree/OptionTreeItems.h"
#include "ui/texts.h"

#include <algorithm>

namespace {

// Any value but 1 gives Off, so a field that can hold other values, such as the state, has to be
// tested before the call.
TextId onOff(int value)
{
    return value == 1 ? Text::RecordingOn : Text::RecordingOff;
}

} // namespace

bool CGPSDlgLogCtrlCHC::servesModel(quint32 code)
{
    return std::ranges::find(kModels, code) != std::end(kModels);
}

CGPSDlgLogCtrlCHC::CGPSDlgLogCtrlCHC(G2& manager)
    : CZVDialog(Text::LoggingTitle, "GPS_Raw_Data_Logging.htm"), m_manager(manager),
      m_grid(addContent<CGridCtrl>()), m_tree(addContent<COptionTree>())
{
    connect(m_grid, &CGridCtrl::selectedRowChanged, this, [this](int row) {
        // The row number serves as an index into recordings(), because FillRecordingList adds the
        // rows in that order.
        selected = row == CGridCtrl::kNoRow ? std::nullopt : std::optional(size_t(row));
        UpdateButtons();
    });
    // A double tap chooses the recording and opens it, as Edit does.
    connect(m_grid, &CGridCtrl::cellDoubleTapped, this, [this](int row, int) {
        if (mode != Mode::List || row == CGridCtrl::kNoRow)
            return;
        // OnOK goes by `selected`, not by the tapped row, so the row is selected first.
        m_grid->setSelectedRow(row);
        OnOK();
    });
}

// Points at the driver's own list, not at a copy, and is null without a driver.
std::vector<G2DataFileCHC>* CGPSDlgLogCtrlCHC::recordings() const
{
    G2Base* driver = m_manager.driver();
    return driver ? &driver->recordings() : nullptr;
}

void CGPSDlgLogCtrlCHC::OnInitDialog()
{
    G2Base* driver = m_manager.driver();
    if (driver && !driver->ReadRecordings())
        showMessage(Text::RecordingsUnreadable);
    const auto* list = recordings();
    if (list && list->size() == 1) {
        // Set before SetMode, because FillRecordingEditor leaves the tree empty without a
        // selection.
        selected = 0;
        return SetMode(Mode::Edit);
    }
    SetMode(Mode::List);
}

void CGPSDlgLogCtrlCHC::SetMode(Mode shown)
{
    mode = shown;
    SetButtonLayout(ButtonLayout::OkCancel);
    if (mode == Mode::List) {
        FillRecordingList();
        SetOkButton(Text::RecordingEdit, Icon::Edit);
        SetCancelButton(Text::Close, Icon::Cancel);
    } else {
        FillRecordingEditor();
        SetOkButton(Text::Ok, Icon::Ok);
        SetCancelButton(Text::Cancel, Icon::Cancel);
    }
    m_grid->setVisible(mode == Mode::List);
    m_tree->setVisible(mode == Mode::Edit);
    // Comes last, since filling the list can set or drop the selection that the OK button depends
    // on.
    UpdateButtons();
}

void CGPSDlgLogCtrlCHC::FillRecordingList()
{
    m_grid->setColumns(
        {Text::RecordingNumber, Text::RecordingName, Text::RecordingState, Text::RecordingAutomatic});
    m_grid->DeleteNonFixedRows();
    const auto* list = recordings();
    if (!list)
        return;
    for (size_t i = 0; i < list->size(); ++i) {
        const G2DataFileCHC& r = (*list)[i];
        const TextId state = r.state == 1 || r.state == 0 ? onOff(r.state) : Text::RecordingStateOther;
        m_grid->InsertRow({QString::number(r.number), r.name, CLoadStr(state), CLoadStr(onOff(r.automatic))},
                          qulonglong(i));
    }
    if (list->size() == 1)
        selected = 0;
    // The selection is kept by index when the list is filled again; an index past the end is
    // dropped, as 3 is for a list of three.
    if (selected && *selected < list->size())
        m_grid->setSelectedRow(int(*selected));
    else
        selected.reset();
}

void CGPSDlgLogCtrlCHC::FillRecordingEditor()
{
    m_tree->DeleteAllItems();
    const auto* list = recordings();
    if (!list || !selected || *selected >= list->size())
        return;
    // Taken as a copy, so that Cancel leaves the driver's list as it was.
    m_editing = (*list)[*selected];
    COptionTreeItem* root = m_tree->addCategory(CLoadStr(Text::RecordingHeading).arg(m_editing.number));
    const FormChoices<int> onOffChoices{{Text::RecordingOn, 1}, {Text::RecordingOff, 0}};
    m_tree->addChoice(root, Text::RecordingState, m_editing.state, onOffChoices);
    m_tree->addText(root, Text::RecordingName, m_editing.name)
        ->field()
        .setMaxLength(G2DataFileCHC::kLongestName);
    m_tree->addChoice(root, Text::RecordingFormat, m_editing.format, {{QStringLiteral("HCN"), 1}});
    // The values double from 1 for 20 Hz to 1024 for 60 s and are not durations: 16 stands for 1
    // s.
    m_tree->addChoice(root, Text::RecordingInterval, m_editing.interval,
                      {{QStringLiteral("20 Hz"), 1},
                       {QStringLiteral("10 Hz"), 2},
                       {QStringLiteral("5 Hz"), 4},
                       {QStringLiteral("2 Hz"), 8},
                       {QStringLiteral("1 s"), 16},
                       {QStringLiteral("2 s"), 32},
                       {QStringLiteral("5 s"), 64},
                       {QStringLiteral("10 s"), 128},
                       {QStringLiteral("15 s"), 256},
                       {QStringLiteral("30 s"), 512},
                       {QStringLiteral("60 s"), 1024}});
    m_tree->addChoice(root, Text::RecordingAutomatic, m_editing.automatic, onOffChoices);
    m_tree->ExpandAllItems();
}

void CGPSDlgLogCtrlCHC::UpdateButtons()
{
    okButton().setEnabled(mode == Mode::Edit || selected.has_value());
}

void CGPSDlgLogCtrlCHC::OnOK()
{
    if (mode == Mode::List) {
        if (selected)
            SetMode(Mode::Edit);
        return;
    }
    auto* list = recordings();
    G2Base* driver = m_manager.driver();
    // These are the tests of FillRecordingEditor again, so an editor it left empty writes nothing.
    if (!list || !driver || !selected || *selected >= list->size())
        return SetMode(Mode::List);
    (*list)[*selected] = m_editing;
    // WriteRecordings takes no argument, so the copy has to be in the driver's list by now. After
    // a failure the editor stays open.
    if (!driver->WriteRecordings())
        return showMessage(Text::RecordingsNotWritten);
    if (list->size() == 1)
        return CZVDialog::OnCancel();
    SetMode(Mode::List);
}

void CGPSDlgLogCtrlCHC::OnCancel()
{
    const auto* list = recordings();
    // A single recording has no list to go back to, so Cancel closes the dialog; with none or
    // several it returns to the list.
    if (mode == Mode::Edit && (!list || list->size() != 1))
        return SetMode(Mode::List);
    CZVDialog::OnCancel();
}
