#pragma once

#include "platform/base/Files.h"

#include <QString>

#include <vector>

/// Which device a port number stands for.
///
/// Profiles store numbers. "ports.ini" in the settings folder maps them to devices, pseudo-terminals
/// included (`4=/dev/ttyS1` in the group PORTS). Numbers from 1 on that it does not list take the serial
/// devices found on the machine in the order of their names, except the built-in instrument's.
namespace PortTable {

inline constexpr int kBuiltInInstrumentPort = 4;

[[nodiscard]] QString filePath();
/// Empty when the number has no device.
[[nodiscard]] QString devicePath(int port);
/// "COM3 (ttyUSB0)", or "COM3" when the number has no device.
[[nodiscard]] QString displayName(int port);
/// Lists the device for the number in the file.
[[nodiscard]] Status assign(int port, const QString& device);

} // namespace PortTable

/// The port numbers that lists offer: 1 to 10.
[[nodiscard]] std::vector<int> FillPortNumberList();
