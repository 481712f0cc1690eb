#include "features/exchange/ShapefileReader.h"

#include "features/exchange/texts.h"
#include "platform/base/Encoding.h"
#include "platform/base/Files.h"
#include "platform/base/Strings.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <cstring>
#include <optional>

namespace {

constexpr int kFileCode = 9994;
constexpr int kVersion = 1000;
constexpr qsizetype kHeaderSize = 100;
constexpr qsizetype kRecordHeaderSize = 8;
/// More vertices or parts than this in one record is damage, not data.
constexpr qint64 kMostInRecord = 50'000'000;

/// Reads values one after the other from a span, never past its end.
class Cursor {
public:
    explicit Cursor(QByteArrayView bytes) : m_bytes(bytes) {}

    [[nodiscard]] bool has(qsizetype count) const { return count >= 0 && m_at + count <= m_bytes.size(); }
    [[nodiscard]] qsizetype position() const { return m_at; }
    void skip(qsizetype count) { m_at += count; }

    std::optional<qint32> bigInt()
    {
        if (!has(4))
            return std::nullopt;
        const qint32 value = qFromBigEndian<qint32>(m_bytes.data() + m_at);
        m_at += 4;
        return value;
    }
    std::optional<qint32> littleInt()
    {
        if (!has(4))
            return std::nullopt;
        const qint32 value = qFromLittleEndian<qint32>(m_bytes.data() + m_at);
        m_at += 4;
        return value;
    }
    std::optional<double> number()
    {
        if (!has(8))
            return std::nullopt;
        const quint64 bits = qFromLittleEndian<quint64>(m_bytes.data() + m_at);
        m_at += 8;
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_at = 0;
};

bool hasZ(int type)
{
    return type == ShapeFile::PointZ || type == ShapeFile::PolyLineZ || type == ShapeFile::PolygonZ ||
           type == ShapeFile::MultiPointZ;
}

/// The vertices of one record's content, after its shape type; nothing when the content does not hold them.
std::optional<std::vector<Coord3>> readVertices(Cursor& in, int type)
{
    std::vector<Coord3> vertices;
    if (type == ShapeFile::Point || type == ShapeFile::PointZ) {
        const auto x = in.number();
        const auto y = in.number();
        if (!x || !y)
            return std::nullopt;
        double z = type == ShapeFile::Point ? 0.0 : kUndefined;
        if (type == ShapeFile::PointZ) {
            const auto read = in.number();
            if (!read)
                return std::nullopt;
            z = *read; // a measure may follow, or not
        }
        vertices.push_back({*y, *x, z});
        return vertices;
    }
    const bool multi = type == ShapeFile::MultiPoint || type == ShapeFile::MultiPointZ;
    in.skip(32); // the box
    qint32 parts = 0;
    if (!multi) {
        const auto read = in.littleInt();
        if (!read)
            return std::nullopt;
        parts = *read;
    }
    const auto points = in.littleInt();
    if (!points || parts < 0 || *points < 0 || parts > kMostInRecord || *points > kMostInRecord ||
        !in.has(qsizetype(parts) * 4 + qsizetype(*points) * 16))
        return std::nullopt;
    in.skip(qsizetype(parts) * 4);
    vertices.resize(*points);
    for (Coord3& vertex : vertices) {
        vertex.east = *in.number();
        vertex.north = *in.number();
        vertex.elev = type == ShapeFile::MultiPoint ? kUndefined : 0.0;
    }
    if (hasZ(type)) {
        if (!in.has(16 + qsizetype(*points) * 8))
            return std::nullopt;
        in.skip(16); // the Z range
        for (Coord3& vertex : vertices)
            vertex.elev = *in.number();
    }
    return vertices;
}

Status damaged(const QString& path, int record)
{
    return readFailure(path, CLoadStr(Text::ShapeRecordDamaged).arg(record));
}

} // namespace

QString ShapeFile::typeName(int type)
{
    switch (type) {
    case Point: return u"POINT"_s;
    case PolyLine: return u"POLYLINE"_s;
    case Polygon: return u"POLYGON"_s;
    case MultiPoint: return u"MULTIPOINT"_s;
    case PointZ: return u"POINTZ"_s;
    case PolyLineZ: return u"POLYLINEZ"_s;
    case PolygonZ: return u"POLYGONZ"_s;
    case MultiPointZ: return u"MULTIPOINTZ"_s;
    case PointM: return u"POINTM"_s;
    case PolyLineM: return u"POLYLINEM"_s;
    case PolygonM: return u"POLYGONM"_s;
    case MultiPointM: return u"MULTIPOINTM"_s;
    case MultiPatch: return u"MULTIPATCH"_s;
    default: return u"NULL SHAPE"_s;
    }
}

bool ShapeFile::isImported(int type)
{
    switch (type) {
    case Point:
    case PolyLine:
    case Polygon:
    case MultiPoint:
    case PointZ:
    case PolyLineZ:
    case PolygonZ:
    case MultiPointZ: return true;
    default: return false;
    }
}

bool ShapeFile::isLine(int type)
{
    return type == PolyLine || type == PolyLineZ || isArea(type);
}

bool ShapeFile::isArea(int type)
{
    return type == Polygon || type == PolygonZ;
}

Result<ShapeFile> readShapes(const QString& path, QByteArrayView bytes)
{
    Cursor in(bytes);
    const auto code = in.bigInt();
    in.skip(20);
    const auto length = in.bigInt();
    const auto version = in.littleInt();
    const auto type = in.littleInt();
    if (!code || !length || !version || !type || *code != kFileCode || *version != kVersion ||
        ShapeFile::typeName(*type) == u"NULL SHAPE"_s || !in.has(kHeaderSize - in.position()))
        return readFailure(path, CLoadStr(Text::ShapeHeaderDamaged));
    in.skip(kHeaderSize - in.position());

    ShapeFile file;
    file.type = *type;
    // The file's stated length marks where its records end; a file cut short ends where its bytes do.
    const qsizetype end = std::min<qsizetype>(bytes.size(), qsizetype(*length) * 2);
    int number = 0;
    while (in.position() + kRecordHeaderSize <= end) {
        ++number;
        in.bigInt(); // the record's own number
        const qint32 words = *in.bigInt();
        const qsizetype size = qsizetype(words) * 2;
        if (words < 2 || in.position() + size > end)
            return damaged(path, number);
        Cursor content(bytes.sliced(in.position(), size));
        in.skip(size);
        ShapeFile::Record record;
        record.type = *content.littleInt();
        if (record.type != ShapeFile::Null) {
            if (record.type != file.type)
                return damaged(path, number);
            std::optional<std::vector<Coord3>> vertices = readVertices(content, record.type);
            if (!vertices)
                return damaged(path, number);
            record.vertices = std::move(*vertices);
        }
        file.records.push_back(std::move(record));
    }
    return file;
}

Status readShapeTable(const QString& path, QByteArrayView bytes, ShapeFile& file)
{
    constexpr qsizetype kFixed = 32;
    constexpr qsizetype kDescriptor = 32;
    if (bytes.size() < kFixed)
        return readFailure(path, CLoadStr(Text::ShapeTableDamaged));
    const quint32 count = qFromLittleEndian<quint32>(bytes.data() + 4);
    const qsizetype headerSize = qFromLittleEndian<quint16>(bytes.data() + 8);
    const qsizetype recordSize = qFromLittleEndian<quint16>(bytes.data() + 10);
    std::vector<std::pair<qsizetype, qsizetype>> fields; // offset in the record, width
    qsizetype offset = 1;
    for (qsizetype at = kFixed; at + kDescriptor <= std::min(headerSize, bytes.size()) && bytes[at] != '\r';
         at += kDescriptor) {
        const QByteArrayView descriptor = bytes.sliced(at, kDescriptor);
        const qsizetype nameLength = std::min<qsizetype>(11, qstrnlen(descriptor.data(), 11));
        file.fieldNames << QString::fromLatin1(descriptor.first(nameLength));
        const qsizetype width = static_cast<unsigned char>(descriptor[16]);
        fields.emplace_back(offset, width);
        offset += width;
    }
    if (headerSize < kFixed || recordSize < offset || fields.empty())
        return readFailure(path, CLoadStr(Text::ShapeTableDamaged));
    // Records start where the header says, whatever lies between the descriptors and them.
    for (quint32 row = 0; row < count; ++row) {
        const qsizetype at = headerSize + qsizetype(row) * recordSize;
        if (at + recordSize > bytes.size() || bytes[at] == 0x1A)
            break;
        QStringList values;
        for (const auto& [start, width] : fields)
            values << decodeText(bytes.sliced(at + start, width)).trimmed();
        file.values.push_back(std::move(values));
    }
    return Status::ok();
}

Result<ShapeFile> readShapefile(const QString& shpPath)
{
    const Result<QByteArray> main = readFile(shpPath);
    if (!main)
        return Status::failure(CLoadStr(Text::ShapeFileNotOpened) + u'\n' + main.message());
    Result<ShapeFile> file = readShapes(shpPath, *main);
    if (!file)
        return file;
    const QFileInfo info(shpPath);
    const QStringList tables = info.dir().entryList({info.completeBaseName() + u".dbf"_s}, QDir::Files);
    if (tables.isEmpty())
        return file;
    const QString tablePath = info.dir().filePath(tables.front());
    const Result<QByteArray> table = readFile(tablePath);
    if (!table)
        return table.status();
    if (Status read = readShapeTable(tablePath, *table, *file); !read)
        return read;
    return file;
}
