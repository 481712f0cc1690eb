/*
 * Keeps the known Bluetooth devices in a vector, with lookup, checked changes and the settings
 * section that stores them. Entries are validated on the way in, both in Add and in Load.
 */
#include "ui/bluetooth/CBTDeviceCollection.h"

const CBTDevice* CBTDeviceCollection::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? &m_devices[index] : nullptr;
}

CBTDevice* CBTDeviceCollection::GetAt(int index)
{
    return index >= 0 && index < GetCount() ? &m_devices[index] : nullptr;
}

const CBTDevice* CBTDeviceCollection::FindDevice(const QString& address, const QString& userName) const
{
    const CBTDevice* candidate = nullptr;
    for (const CBTDevice& device : m_devices) {
        if (device.GetAddress().compare(address, Qt::CaseInsensitive) != 0)
            continue;
        if (device.GetUserName().compare(userName, Qt::CaseInsensitive) == 0)
            return &device;
        // Remembers a match by address alone and searches on, since a later device may match the
        // user name too.
        candidate = &device;
    }
    return candidate;
}

bool CBTDeviceCollection::Add(const CBTDevice& device)
{
    if (!device.Validate())
        return false;
    m_devices.push_back(device);
    return true;
}

bool CBTDeviceCollection::RemoveAt(int index)
{
    // GetAt does the range check, so a negative or too large index changes nothing.
    if (!GetAt(index))
        return false;
    m_devices.erase(m_devices.begin() + index);
    return true;
}

void CBTDeviceCollection::Save(XmlHandle section) const
{
    for (const CBTDevice& device : m_devices)
        device.Save(section);
}

void CBTDeviceCollection::Load(XmlHandle section, double)
{
    // Loading replaces the list rather than adding to it.
    m_devices.clear();
    for (const XmlHandle element : section.children(QStringLiteral("BTDevice"))) {
        if (CBTDevice device; device.Load(element))
            m_devices.push_back(device);
    }
}
