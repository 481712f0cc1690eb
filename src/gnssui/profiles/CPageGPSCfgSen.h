#pragma once

#include "ui/dialogs/CZVDialog.h"

class CComboEx;
class CEditEx;
class CStaticEx;
class CBtn;

/// The receiver of the current GNSS profile, make and model, and the controller's link to it; its first
/// button connects or disconnects. Changes take effect at once and drop a running connection.
class CPageGPSCfgSen : public CZVDialog {
    Q_OBJECT

public:
    CPageGPSCfgSen();

protected:
    void OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

private:
    void Refresh();
    void fillMakeAndModel();
    void fillPorts();
    void chooseMake();
    void chooseModel();
    void choosePort();
    void takeCustomPort();
    void chooseBluetoothDevice(int index);
    void openBluetoothDevices();
    /// Disconnects, applies, and shows the result.
    void change(const std::function<void()>& apply);

    CStaticEx* m_status;
    CComboEx* m_make;
    CComboEx* m_model;
    CComboEx* m_receiverPort;
    CComboEx* m_port;
    CEditEx* m_customPort;
    CComboEx* m_baud;
    CComboEx* m_parity;
    CComboEx* m_dataBits;
    CComboEx* m_stopBits;
    CComboEx* m_bluetooth;
    CBtn* m_bluetoothList;
};
