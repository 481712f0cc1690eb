#include "gnss/data/G2DataFileList.h"

#include "platform/base/NumberText.h"

namespace {

constexpr double kKilo = 1024.0;
constexpr double kShownBelow = 1000.0;

} // namespace

void G2DataFileList::SetRecordingFile(const QString& name)
{
    for (G2DataFile& file : files)
        file.recording = !name.isEmpty() && file.name == name;
}

QString G2DataFileList::recordingFile() const
{
    for (const G2DataFile& file : files)
        if (file.recording)
            return file.name;
    return {};
}

QString memoryText(qint64 kilobytes)
{
    const double kb = double(kilobytes);
    if (kb / kKilo >= kShownBelow)
        return formatFixed(kb / (kKilo * kKilo), 1) + QStringLiteral(" GB");
    if (kb >= kShownBelow)
        return formatFixed(kb / kKilo, 1) + QStringLiteral(" MB");
    return formatFixed(kb, 1) + QStringLiteral(" kB");
}
