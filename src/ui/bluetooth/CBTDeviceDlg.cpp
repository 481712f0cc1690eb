/*
 * Lets the user edit a device's user name and PIN in a private copy, which the caller reads with
 * GetResult after OK. The name the device reported is shown but cannot be changed.
 */
#include "ui/bluetooth/CBTDeviceDlg.h"

#include "ui/bluetooth/texts.h"
#include "ui/dialogs/CPrompt.h"
#include "ui/form/Form.h"

// The list is dropped in Edit mode, otherwise the device's own unchanged name would be refused as
// taken.
CBTDeviceDlg::CBTDeviceDlg(Mode mode, const CBTDevice& device, const CBTDeviceCollection* list)
    : CZVDialog(mode == Mode::New ? Text::BtNewDevice : Text::BtEditDevice), m_device(device),
      m_others(mode == Mode::New ? list : nullptr), m_userName(device.GetUserName()), m_pin(device.GetPIN())
{
    m_userNameField = form().addText(Text::BtUserName, m_userName);
    form().addReadout(Text::BtDeviceName, device.GetName());
    m_pinField = form().addPassword(Text::BtPin, m_pin);
}

bool CBTDeviceDlg::accepts(const Status& check, CEditEx& field)
{
    if (Prompt::succeeded(check, Text::BtInvalidEntry))
        return true;
    field.setFocus();
    field.selectAll();
    return false;
}

void CBTDeviceDlg::OnOK()
{
    // The PIN is checked only once the name has passed, so one message appears at a time.
    if (!accepts(CBTDevice::ValidateName(m_userName, m_others), *m_userNameField) ||
        !accepts(CBTDevice::ValidatePIN(m_pin), *m_pinField))
        return;
    const CBTDevice before = m_device;
    if (succeeded(m_device.Set(m_userName, before.GetName(), before.GetAddress(), m_pin, before.GetParam())))
        CZVDialog::OnOK();
}
