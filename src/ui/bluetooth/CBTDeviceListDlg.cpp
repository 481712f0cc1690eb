/*
 * Shows the known Bluetooth devices in a grid and changes the shared list directly. Adding,
 * editing and deleting each end in refresh, which rebuilds the rows from the list and restores the
 * selection from m_selected. Row numbers double as list positions, so the rows must keep the
 * list's order.
 */
#include "ui/bluetooth/CBTDeviceListDlg.h"

#include "ui/bluetooth/CBTDeviceCollection.h"
#include "ui/bluetooth/CBTDeviceDlg.h"
#include "ui/bluetooth/texts.h"
#include "ui/controls/ButtonRow.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/dialogs/CProgressWnd.h"
#include "ui/icons.h"

namespace {

/// The same for every PIN, so that not even its length shows.
QString masked(const QString& pin)
{
    return pin.isEmpty() ? QString() : QStringLiteral("****");
}

} // namespace

CBTDeviceListDlg::CBTDeviceListDlg(CBTDeviceCollection& list, int selected, Search search)
    : CZVDialog(Text::BtDeviceList), m_list(list), m_selected(selected), m_search(std::move(search)),
      m_grid(addContent<CGridCtrl>())
{
    useCloseButtonOnly();
    setHeaderIcon(HeaderIcon::Keypad, false);
    m_grid->setColumns({Text::BtUserName, Text::BtDeviceName, Text::BtPin});
    m_grid->setPlaceholder(Text::BtNoDevices);
    connect(m_grid, &CGridCtrl::selectedRowChanged, this, &CBTDeviceListDlg::takeRow);

    auto* buttons = addContent<ButtonRow>();
    m_add = buttons->add(Text::BtAdd, Icon::Add, [this] { addDevice(); });
    m_edit = buttons->add(Text::BtEdit, Icon::Edit, [this] { editDevice(); });
    m_delete = buttons->add(Text::BtDelete, Icon::Delete, [this] { deleteDevice(); });
    // An empty search function could not be called, so the button stays off without one.
    m_add->setEnabled(static_cast<bool>(m_search));
    refresh();
}

void CBTDeviceListDlg::refresh()
{
    m_grid->DeleteNonFixedRows();
    for (const CBTDevice& device : m_list.devices())
        m_grid->InsertRow({device.GetUserName(), device.GetName(), masked(device.GetPIN())});
    m_grid->setSelectedRow(m_selected);
    // Called directly as well as by the signal, so that the buttons match the selection even when
    // no row is selected.
    takeRow(m_grid->selectedRow());
}

void CBTDeviceListDlg::takeRow(int row)
{
    const bool selected = row != CGridCtrl::kNoRow;
    // With no row the old position is kept, so emptying the grid in refresh does not lose the
    // selection.
    if (selected)
        m_selected = row;
    m_edit->setEnabled(selected);
    m_delete->setEnabled(selected);
}

void CBTDeviceListDlg::addDevice()
{
    m_add->setEnabled(false);
    CProgressWnd progress(Text::BtSearching);
    // The selection moves to the new last entry only if a device was found and the list accepted
    // it.
    if (const std::optional<CBTDevice> found = m_search(progress); found && m_list.Add(*found))
        m_selected = m_list.GetCount() - 1;
    m_add->setEnabled(true);
    refresh();
}

void CBTDeviceListDlg::editDevice()
{
    // The button is enabled only while a row is selected, which is what makes this position valid.
    CBTDeviceDlg editor(CBTDeviceDlg::Mode::Edit, *m_list.GetAt(m_selected));
    if (editor.confirmed())
        *m_list.GetAt(m_selected) = editor.GetResult();
    refresh();
}

void CBTDeviceListDlg::deleteDevice()
{
    m_list.RemoveAt(m_selected);
    // Keeps the position in range. Deleting row 2 of three leaves two and selects row 1; deleting
    // the only one gives 0.
    m_selected = qMax(0, qMin(m_selected, m_list.GetCount() - 1));
    refresh();
}

void CBTDeviceListDlg::OnCancel()
{
    if (CSettingsXML* settings = CSettingsXML::find())
        settings->Save();
    // Closing ends with Ok, so the caller can take the selected device.
    CZVDialog::OnOK();
}
