/*
 * Resolves a port number to a device path or a label, and writes new assignments. The file and the
 * system's port list are read again on each lookup, so a number that the file does not list can
 * move to another device when devices come or go. An entry in the file takes precedence over the
 * numbering of found devices.
 */
#include "instrument/link/PortTable.h"

#include "platform/base/IniFile.h"
#include "platform/base/Paths.h"
#include "platform/base/Strings.h"

#include <QCollator>
#include <QSerialPortInfo>

#include <numeric>

namespace {

constexpr int kListedPorts = 10;

QString group()
{
    return u"PORTS"_s;
}

QStringList unlistedDevices(const IniFile& table)
{
    QStringList devices;
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts())
        devices.append(port.systemLocation());
    for (const QString& key : table.keys(group()))
        devices.removeAll(table.text(group(), key).trimmed());
    QCollator order(QLocale::English);
    // Numeric mode puts ttyUSB2 before ttyUSB10; this order decides which number each device gets.
    order.setNumericMode(true);
    std::sort(devices.begin(), devices.end(), order);
    return devices;
}

} // namespace

QString PortTable::filePath()
{
    return Paths::settingsFile(u"ports.ini"_s);
}

QString PortTable::devicePath(int port)
{
    const auto loaded = IniFile::load(filePath());
    const IniFile table = loaded ? *loaded : IniFile();
    if (const auto listed = table.value(group(), QString::number(port)))
        return listed->trimmed();

    // With only 1 listed, three unlisted devices get 2, 3 and 5: listed numbers and the built-in
    // port are passed over.
    int number = 0;
    for (const QString& device : unlistedDevices(table)) {
        do {
            ++number;
        } while (number == kBuiltInInstrumentPort || table.value(group(), QString::number(number)));
        if (number == port)
            return device;
    }
    return {};
}

QString PortTable::displayName(int port)
{
    const QString name = u"COM%1"_s.arg(port);
    QString device = devicePath(port);
    // Part 2 onwards of /dev/pts/3 is pts/3, so subfolders stay in the label.
    if (device.startsWith(u"/dev/"))
        device = device.section(u'/', 2);
    return device.isEmpty() ? name : u"%1 (%2)"_s.arg(name, device);
}

Status PortTable::assign(int port, const QString& device)
{
    auto table = fileExists(filePath()) ? IniFile::load(filePath()) : Result(IniFile());
    // A file that exists but cannot be loaded stops here, so saving does not replace it with a
    // single entry.
    if (!table)
        return table.status();
    table->setText(group(), QString::number(port), device);
    return table->save(filePath());
}

std::vector<int> FillPortNumberList()
{
    std::vector<int> ports(kListedPorts);
    std::iota(ports.begin(), ports.end(), 1);
    return ports;
}
