/*
 * Turns point patterns into text and back, and places single offsets on the ground. The header
 * that the writer puts out fills exactly the one line that the reader skips, so no offset is lost
 * between them.
 */
#include "platform/geometry/PointPattern.h"

#include "platform/geometry/Angles.h"

#include <QList>

#include <cmath>

namespace {

/// The reader takes lines of up to this many characters.
constexpr int kLongestLine = 299;
// Offsets are rounded on writing: 1.23456 comes back as 1.235.
constexpr int kDecimals = 3;
const QByteArray kHeader = "Point pattern version=1\n";

} // namespace

std::vector<PatternOffset> readPattern(const QByteArray& file)
{
    std::vector<PatternOffset> offsets;
    const QList<QByteArray> lines = file.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QByteArray line = lines[i].left(kLongestLine);
        // Commas and runs of blanks separate alike, and fields after the second are ignored.
        line.replace(',', ' ');
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 2)
            continue;
        bool xRead = false;
        bool yRead = false;
        const double x = fields[0].toDouble(&xRead);
        const double y = fields[1].toDouble(&yRead);
        if (xRead && yRead && std::isfinite(x) && std::isfinite(y))
            offsets.push_back({x, y});
    }
    return offsets;
}

QByteArray writePattern(const std::vector<PatternOffset>& offsets)
{
    QByteArray file = kHeader;
    for (const PatternOffset& offset : offsets)
        file += QByteArray::number(offset.x, 'f', kDecimals) + ',' +
                QByteArray::number(offset.y, 'f', kDecimals) + '\n';
    return file;
}

Coord3 placeOffset(Coord3 base, const PatternOffset& offset, double azimuth)
{
    const double t = toRadians(azimuth);
    // At azimuth 90, an offset of Y 10 moves the point 10 east and one of X 10 moves it 10 south.
    return {base.north + offset.y * std::cos(t) - offset.x * std::sin(t),
            base.east + offset.x * std::cos(t) + offset.y * std::sin(t), base.elev};
}
