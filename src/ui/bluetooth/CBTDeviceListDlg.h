#pragma once

#include "ui/bluetooth/CBTDevice.h"
#include "ui/dialogs/CZVDialog.h"

class CGridCtrl;
class CProgressWnd;

/// Lists the known Bluetooth devices, to choose, add, edit and delete them. Changes take effect at once.
/// Closing it saves the settings file and ends the dialog with Ok.
class CBTDeviceListDlg : public CZVDialog {
    Q_OBJECT

public:
    /// Finds a device and has the user name it; nothing when that failed or was cancelled.
    using Search = std::function<std::optional<CBTDevice>(CProgressWnd&)>;

    /// Without a `search` nothing can be added.
    CBTDeviceListDlg(CBTDeviceCollection& list, int selected, Search search);

    [[nodiscard]] int GetSelectedIndex() const { return m_selected; }

protected:
    void OnCancel() override;

private:
    void refresh();
    void takeRow(int row);
    void addDevice();
    void editDevice();
    void deleteDevice();

    CBTDeviceCollection& m_list;
    int m_selected;
    Search m_search;
    CGridCtrl* m_grid;
    CBtn* m_add;
    CBtn* m_edit;
    CBtn* m_delete;
};
