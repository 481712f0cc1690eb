/*
 * Finds the world file beside a picture and reads the six numbers that place it. The name is
 * derived from the picture's extension, and any white space separates the numbers.
 */
#include "view/background/WorldFile.h"

#include "platform/base/Files.h"
#include "platform/base/NumberText.h"
#include "platform/base/Strings.h"
#include "view/background/texts.h"

#include <QFileInfo>

namespace {

/// "jpg" gives "jgw": the first and last letter of the extension and a "w".
QString worldFileOf(const QString& picture)
{
    const QFileInfo info(picture);
    const QString extension = info.suffix();
    if (extension.size() < 2)
        return {};
    const QString world = QString(extension.front()) + extension.back() + u'w';
    const QString stem = info.path() + u'/' + info.completeBaseName() + u'.';
    // "JPG" gives "JGw", then "jgw", then "JGW".
    for (const QString& candidate : {world, world.toLower(), world.toUpper()}) {
        if (QFileInfo(stem + candidate).isFile())
            return stem + candidate;
    }
    // None exists: this name serves the message about the missing file.
    return stem + world.toLower();
}

} // namespace

Result<WorldFile> WorldFile::readFor(const QString& picturePath)
{
    const QString path = worldFileOf(resolvePath(picturePath));
    const Result<QString> text = readTextFile(path);
    if (!text)
        return Status::failure(CLoadStr(Text::WorldFileMissing).arg(QDir::toNativeSeparators(path)));
    const QStringList fields = text->simplified().split(u' ', Qt::SkipEmptyParts);
    double numbers[6];
    for (int i = 0; i < 6; ++i) {
        // A missing field and one that is no number fail alike; fields after the sixth are
        // ignored.
        const std::optional<double> number = i < fields.size() ? parseDouble(fields[i]) : std::nullopt;
        if (!number)
            return Status::failure(CLoadStr(Text::WorldFileShort).arg(QDir::toNativeSeparators(path)));
        numbers[i] = *number;
    }
    // The file's order is that of the struct's members, a, d, b, e, c, f, so reordering them would
    // misplace pictures.
    return WorldFile{numbers[0], numbers[1], numbers[2], numbers[3], numbers[4], numbers[5]};
}
