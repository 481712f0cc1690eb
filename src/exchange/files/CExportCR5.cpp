/*
 * Builds a CR5 file in memory and writes it in one go. Export() checks the path, the points and
 * that no file is in the way, then contents() lays out the header and records through the small
 * put helpers. The helpers append fixed-size fields, so the position of a record depends on
 * nothing but its index. IsIntegerName() decides which points can take part.
 */
#include "exchange/files/CExportCR5.h"

#include "exchange/files/texts.h"
#include "platform/base/CodePages.h"
#include "platform/base/Files.h"
#include "platform/landxml/CgPoint.h"
#include "services/CTYBaseDoc.h"
#include "services/PointStoreBase.h"

#include <QtEndian>

#include <cstring>

#include <map>

namespace {

// The sizes are bytes in the file and the lengths are how much text may fill them. The header is
// 30 + 4 + 4 = 38 bytes and a record is 4 + 3 × 8 + 17 = 45.
constexpr int kProjectBytes = 30;
constexpr int kProjectLength = 10;
constexpr int kDescriptionBytes = 17;
// One less than the field, so a full description still ends in a zero byte.
constexpr int kDescriptionLength = 16;
constexpr qint32 kNumbered = 1;
constexpr qint32 kList = -1;

void putInt(QByteArray& out, qint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

void putDouble(QByteArray& out, double value)
{
    // The bit pattern is copied into an integer because the byte order is set on that, without
    // changing the number's value.
    quint64 bits;
    std::memcpy(&bits, &value, sizeof bits);
    char bytes[8];
    qToLittleEndian(bits, bytes);
    out.append(bytes, 8);
}

// The text is cut after conversion, when one character is one byte, and the rest of the field is
// filled with zeros. length must not exceed size, or the resize would cut further.
void putText(QByteArray& out, const QString& text, int length, int size)
{
    QByteArray bytes = toWindows1252(text).left(length);
    bytes.resize(size, '\0');
    out.append(bytes);
}

void putRecord(QByteArray& out, qint32 number, double north, double east, double elev, const QString& desc)
{
    putInt(out, number);
    putDouble(out, north);
    putDouble(out, east);
    putDouble(out, elev);
    putText(out, desc, kDescriptionLength, kDescriptionBytes);
}

} // namespace

int CExportCR5::IsIntegerName(const QString& name)
{
    bool ok = false;
    const int number = name.toInt(&ok);
    // Writing the number back out rejects "007" and "+5", which toInt() accepts. The name "-1"
    // cannot be told from a failure, so it counts as not a number.
    return ok && QString::number(number) == name && number != -1 ? number : -1;
}

QByteArray CExportCR5::contents(std::span<const CgPoint* const> points, const QString& project, Layout layout)
{
    QByteArray out;
    putText(out, project, kProjectLength, kProjectBytes);
    const bool numbered = layout == Layout::Numbered;
    // The numbered layout runs in ascending order, so that no point is left out after a higher one.
    std::map<int, const CgPoint*> byNumber;
    for (const CgPoint* point : points) {
        const int number = IsIntegerName(point->name);
        // Zero and negative numbers have no place in a layout that counts from 1. Of two points
        // with the same number, the first is kept.
        if (number > 0 && !byNumber.contains(number))
            byNumber.emplace(number, point);
    }
    // The numbered layout gives the highest number, the list layout that of the last point in the
    // database; -1 stands for none.
    const qint32 last = numbered ? (byNumber.empty() ? -1 : byNumber.rbegin()->first)
                                 : (points.empty() ? -1 : IsIntegerName(points.back()->name));
    putInt(out, last);
    putInt(out, numbered ? kNumbered : kList);
    const auto record = [&out](int number, const CgPoint& p) {
        putRecord(out, number, p.north, p.east, p.elev, p.desc);
    };
    if (numbered) {
        int written = 0;
        for (const auto& [number, point] : byNumber) {
            // Points 2 and 5 give a placeholder, point 2, two placeholders and point 5. Point 5 is
            // thus the fifth record and starts at byte 38 + 4 × 45 = 218.
            for (int gap = written + 1; gap < number; ++gap)
                putRecord(out, -1, 5000.0, 5000.0, 100.0, {});
            record(number, *point);
            written = number;
        }
    } else {
        // Unlike the numbered layout, this one keeps zero, negative numbers other than -1, and
        // repeated numbers.
        for (const CgPoint* point : points)
            if (const int number = IsIntegerName(point->name); number != -1)
                record(number, *point);
    }
    return out;
}

Status CExportCR5::Export(const QString& path, Layout layout)
{
    if (path.isEmpty())
        return Status::failure(CLoadStr(Text::Cr5NoPath));
    const PointStoreBase* store = PointStoreBase::find();
    if (!store || store->GetPointCount() == 0)
        return Status::failure(CLoadStr(Text::Cr5NoPoints));
    // Checked before the bytes are built, since replaceFile() below is meant to replace.
    if (fileExists(path))
        return Status::failure(CLoadStr(Text::Cr5FileExists).arg(path));
    const CTYBaseDoc* doc = CTYBaseDoc::find();
    const QByteArray bytes = contents(store->points(), doc ? doc->projectName() : QString(), layout);
    if (Status written = replaceFile(path, bytes); !written)
        return Status::failure(CLoadStr(Text::Cr5NotCreated).arg(path, written.message()));
    return Status::ok();
}
