/*
 * Finds the MemAvailable line of Linux's /proc/meminfo and returns its number; leadingDouble stops
 * at the unit that follows, and gives 0 if no number is there.
 */
#include "platform/base/Memory.h"

#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"

#include <QFile>

std::optional<double> availableMemoryKB()
{
    const QByteArray key = "MemAvailable:"_ba;
    QFile file(u"/proc/meminfo"_s);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(key))
            return leadingDouble(QByteArrayView(line.mid(key.size()).trimmed()));
    }
    return std::nullopt;
}
