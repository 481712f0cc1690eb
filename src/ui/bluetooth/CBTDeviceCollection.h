#pragma once

#include "services/Service.h"
#include "ui/bluetooth/CBTDevice.h"
#include "ui/settings/CSettingsXML.h"

#include <vector>

/// The known Bluetooth devices: the section BTDevices of "Settings.xml". Pointers into the list hold until
/// it is next changed.
class CBTDeviceCollection : public CSettingsCollection, public Service<CBTDeviceCollection> {
public:
    [[nodiscard]] const std::vector<CBTDevice>& devices() const { return m_devices; }
    [[nodiscard]] int GetCount() const { return static_cast<int>(m_devices.size()); }
    /// Null when there is no such device.
    [[nodiscard]] const CBTDevice* GetAt(int index) const;
    [[nodiscard]] CBTDevice* GetAt(int index);

    /// The device with this address and user name, else the last one with this address, else null.
    /// Letter case is ignored.
    [[nodiscard]] const CBTDevice* FindDevice(const QString& address, const QString& userName) const;

    /// False when the device is not valid.
    bool Add(const CBTDevice& device);
    bool RemoveAt(int index);

    [[nodiscard]] bool hasContents() const override { return !m_devices.empty(); }
    void Save(XmlHandle section) const override;
    /// Entries that are not valid are dropped.
    void Load(XmlHandle section, double version) override;

private:
    std::vector<CBTDevice> m_devices;
};
