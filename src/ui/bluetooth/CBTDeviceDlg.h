#pragma once

#include "ui/bluetooth/CBTDevice.h"
#include "ui/dialogs/CZVDialog.h"

class CEditEx;

/// Edits the user name and the PIN of one Bluetooth device.
class CBTDeviceDlg : public CZVDialog {
    Q_OBJECT

public:
    enum class Mode {
        Edit,
        New, ///< the user name must differ from those in the list
    };

    CBTDeviceDlg(Mode mode, const CBTDevice& device, const CBTDeviceCollection* list = nullptr);

    /// The device, with the user's entries once the dialog has ended with OK.
    [[nodiscard]] const CBTDevice& GetResult() const { return m_device; }

protected:
    void OnOK() override;

private:
    bool accepts(const Status& check, CEditEx& field);

    CBTDevice m_device;
    const CBTDeviceCollection* m_others;
    QString m_userName;
    QString m_pin;
    CEditEx* m_userNameField;
    CEditEx* m_pinField;
};
