/*
 * Fills a link setting from a Bluetooth device and stores it as XML. Two tables pair element names
 * with members, and writing and reading loop over the same tables, so a new number or text needs
 * one row to be covered by both. The two device setters call each other, one looking for a known
 * device and the other unpacking a device into its texts.
 */
#include "instrument/link/COMSetting.h"

#include "platform/base/Strings.h"
#include "ui/bluetooth/CBTDeviceCollection.h"
#include "ui/settings/XmlHandle.h"

namespace {

template <typename Value>
struct Field {
    const char* element;
    Value COMSetting::*member;
};

constexpr Field<int> kNumbers[] = {
    {"Port", &COMSetting::Port},         {"Baud", &COMSetting::Baud},     {"DataBits", &COMSetting::DataBits},
    {"StopBits", &COMSetting::StopBits}, {"Parity", &COMSetting::Parity}, {"Flow", &COMSetting::Flow},
};

constexpr Field<QString> kTexts[] = {
    {"BluetoothUserName", &COMSetting::BluetoothUserName},   {"BluetoothName", &COMSetting::BluetoothName},
    {"BluetoothAddress", &COMSetting::BluetoothAddress},     {"BluetoothPIN", &COMSetting::BluetoothPIN},
    {"BluetoothParameter", &COMSetting::BluetoothParameter},
};

} // namespace

void COMSetting::SetBluetoothDevice(const QString& userName, const QString& name, const QString& address,
                                    const QString& pin, const QString& parameter,
                                    const CBTDeviceCollection* devices)
{
    // The stored texts of a known device win over those passed in, so its saved PIN replaces the
    // caller's. The call back to SetFromDevice() passes no collection, which ends the recursion
    // after one lookup. An empty address is not looked up.
    if (const CBTDevice* known =
            devices && !address.isEmpty() ? devices->FindDevice(address, userName) : nullptr)
        return SetFromDevice(known);
    BluetoothUserName = userName;
    BluetoothName = name;
    BluetoothAddress = address;
    BluetoothPIN = pin;
    BluetoothParameter = parameter;
}

void COMSetting::SetFromDevice(const CBTDevice* device, const CBTDeviceCollection* devices)
{
    const CBTDevice taken = device ? *device : CBTDevice();
    // With a collection given, these texts may still give way to those of a matching device in it.
    SetBluetoothDevice(taken.GetUserName(), taken.GetName(), taken.GetAddress(), taken.GetPIN(),
                       taken.GetParam(), devices);
}

void COMSetting::WriteXml(XmlHandle parent, int index) const
{
    // The outer element has the same name as its child that holds the port number, so a search by
    // name has to mind the level.
    const XmlHandle element = parent.AddElement(u"Port"_s);
    element.SetIntAttribute(u"COMSetting"_s, index);
    for (const auto& field : kNumbers)
        element.AddIntElement(QLatin1String(field.element), this->*field.member);
    for (const auto& field : kTexts) {
        // The PIN takes the secret variant both here and in ReadXml(); the two choices must stay
        // matched for a written PIN to be read back.
        const auto add = field.member == &COMSetting::BluetoothPIN ? &XmlHandle::AddSecretElement
                                                                   : &XmlHandle::AddTextElement;
        (element.*add)(QLatin1String(field.element), this->*field.member);
    }
}

void COMSetting::ReadXml(XmlHandle element)
{
    for (const auto& field : kNumbers)
        element.GetIntElement(QLatin1String(field.element), this->*field.member);
    for (const auto& field : kTexts) {
        const auto get = field.member == &COMSetting::BluetoothPIN ? &XmlHandle::GetSecretElement
                                                                   : &XmlHandle::GetTextElement;
        (element.*get)(QLatin1String(field.element), this->*field.member);
    }
}
