#pragma once

#include "instrument/link/COMSetting.h"
#include "ui/bluetooth/CBTDevice.h"

#include <functional>
#include <optional>
#include <vector>

class CProgressWnd;

struct FoundBtDevice {
    QString name;
    quint64 address = 0;
};

/// Lists the devices in range, at most 50, within about five seconds or until `progress` is cancelled. None
/// when there is no adapter or the inquiry failed.
[[nodiscard]] std::optional<std::vector<FoundBtDevice>> InquireBluetoothDevices(const CProgressWnd& progress);

using BluetoothInquiry = std::function<std::optional<std::vector<FoundBtDevice>>(const CProgressWnd&)>;

/// Searches, lets the user pick a device and give it a name and a PIN, and gives that device. `progress` is
/// left hidden.
[[nodiscard]] std::optional<CBTDevice>
SearchBluetoothDevices(CProgressWnd* progress = nullptr,
                       const BluetoothInquiry& inquire = InquireBluetoothDevices);

/// The same, for a link that has no device yet. False, and no change, when none was chosen.
bool chooseBluetoothDevice(COMSetting& setting, CProgressWnd* progress);
