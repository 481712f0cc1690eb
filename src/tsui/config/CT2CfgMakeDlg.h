#pragma once

#include "instrument/link/COMSetting.h"
#include "instrument/models/ModelCodes.h"
#include "ui/dialogs/CZVDialog.h"

class CComboEx;
class CStaticEx;
class CEditEx;

/// Chooses the make and model of the total station and how the controller reaches it: a serial port, a
/// Bluetooth device or another port number, with the serial parameters. Port changes go into the current
/// profile at once and drop the link, so that the next connection uses them. The first button connects, or
/// disconnects; a connection that succeeds closes the dialog.
class CT2CfgMakeDlg : public CZVDialog {
    Q_OBJECT

public:
    CT2CfgMakeDlg();

protected:
    void OnOK() override;
    void OnCancel() override;
    void OnExtra() override;

private:
    void fillMakes();
    void fillModels();
    void fillPorts();
    void fillDevices(CComboEx& list, const COMSetting& setting);
    void portChosen();
    void deviceChosen(bool secondary);
    void takeShownDevice(bool secondary);
    [[nodiscard]] bool showsSecondDevice() const;
    void findDevice(bool secondary);
    void writeLinks();
    void applyModel();
    void UpdateControls();

    ModelCode m_model;
    COMSetting m_primary;
    COMSetting m_secondary;
    QString m_customPort;
    /// "COMXX" was chosen and no number typed yet: the link stays where it was meanwhile.
    bool m_awaitingNumber = false;
    /// The port list showed "COMXX" when last filled.
    bool m_otherShown = false;
    bool m_inOk = false;

    CComboEx* m_make;
    CComboEx* m_models;
    CComboEx* m_port;
    CEditEx* m_custom;
    CComboEx* m_device;
    CComboEx* m_secondPort;
    CComboEx* m_secondDevice;
    QList<QWidget*> m_serial;
    CStaticEx* m_status;
};
