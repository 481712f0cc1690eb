/*
 * Turns the bytes of a shapefile set into a ShapeFile of records and table rows, with shapelib
 * parsing from memory rather than from disk. loadShapefileSet gathers the bytes, readShapes checks
 * the header, settles which index to use and copies each object out, and readShapeTable then adds
 * column names and rows to the same ShapeFile. The shapes decide success: a damaged header, index
 * or record fails the read, whereas a table that cannot be opened costs only the names and values.
 * Table rows are tied to records by position alone.
 */
#include "features/exchange/ShapefileReader.h"

#include "features/exchange/ShapelibMemory.h"
#include "features/exchange/texts.h"
#include "platform/base/CodePages.h"
#include "platform/base/Files.h"
#include "platform/base/Strings.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <memory>
#include <optional>

namespace {

constexpr int kFileCode = 9994;
constexpr int kVersion = 1000;
// Sizes in bytes. The format itself counts lengths and offsets in 16-bit words, hence the doubling
// and halving wherever these constants meet a value from a file.
constexpr qsizetype kHeaderSize = 100;
constexpr qsizetype kRecordHeaderSize = 8;
constexpr qsizetype kIndexEntrySize = 8;

// Decides whether recordOf takes elevations from the file. A multipatch counts too, although its
// name carries no Z.
bool hasZ(int type)
{
    return type == ShapeFile::PointZ || type == ShapeFile::PolyLineZ || type == ShapeFile::PolygonZ ||
           type == ShapeFile::MultiPointZ || type == ShapeFile::MultiPatch;
}

bool isPoint(int type)
{
    return type == ShapeFile::Point || type == ShapeFile::PointZ || type == ShapeFile::PointM;
}

bool isMultiPoint(int type)
{
    return type == ShapeFile::MultiPoint || type == ShapeFile::MultiPointZ || type == ShapeFile::MultiPointM;
}

// Wider than ShapeFile::isLine: measured lines and polygons and multipatches are split into parts
// as well, even though isImported turns them down.
bool hasParts(int type)
{
    return ShapeFile::isLine(type) || type == ShapeFile::PolyLineM || type == ShapeFile::PolygonM ||
           type == ShapeFile::MultiPatch;
}

/// The index of a main file that came without one: each record where its own header says the next begins,
/// up to the end that the file's header gives or its bytes do. A record cut short is indexed as it claims,
/// so that reading it fails.
QByteArray rebuiltIndex(QByteArrayView shp)
{
    // The header states the length in words, big-endian. It is widened before doubling because a
    // large 32-bit count would overflow. The caller must have made sure of a full 100-byte header,
    // as readShapes does through readShapeType.
    const qint64 stated = qint64(qFromBigEndian<qint32>(shp.data() + 24)) * 2;
    const qint64 end = std::min<qint64>(shp.size(), stated);
    QByteArray index(shp.first(kHeaderSize).toByteArray());
    // The condition keeps the whole 8-byte record header inside the data before its length is
    // read.
    for (qint64 at = kHeaderSize; at + kRecordHeaderSize <= end;) {
        const qint32 words = qFromBigEndian<qint32>(shp.data() + at + 4);
        char entry[kIndexEntrySize];
        // An entry holds the record's offset and content length, both in words. A first record
        // with 20 bytes of content starts at byte 100 and gets the entry (50, 10); the next begins
        // at 100 + 8 + 20 = 128 and gets offset 64.
        qToBigEndian<qint32>(static_cast<qint32>(at / 2), entry);
        qToBigEndian<qint32>(words, entry + 4);
        index.append(entry, kIndexEntrySize);
        // A negative length would step backwards and might never end. With any other length the
        // position grows by at least 8, so the loop finishes. The entry has already been added and
        // stays in the index.
        if (words < 0)
            break;
        at += kRecordHeaderSize + qint64(words) * 2;
    }
    // The copied header still states the main file's length, so the index's own replaces it: two
    // records make 100 + 16 = 116 bytes, written as 58.
    qToBigEndian<qint32>(static_cast<qint32>(index.size() / 2), index.data() + 24);
    return index;
}

/// Whether the index lists records where the main file has them: each entry's record header there gives the
/// entry's length. One left behind by an older main file, or cut short, does not.
bool indexAgrees(QByteArrayView shp, QByteArrayView shx)
{
    // The size test comes first because the next one reads bytes 24 to 27; it also turns away an
    // empty index, which is how a missing one arrives.
    if (shx.size() < kHeaderSize || qint64(qFromBigEndian<qint32>(shx.data() + 24)) * 2 != shx.size() ||
        (shx.size() - kHeaderSize) % kIndexEntrySize != 0)
        return false;
    for (qsizetype at = kHeaderSize; at < shx.size(); at += kIndexEntrySize) {
        const qint64 offset = qint64(qFromBigEndian<qint32>(shx.data() + at)) * 2;
        const qint32 words = qFromBigEndian<qint32>(shx.data() + at + 4);
        // The bounds are tested before the main file is read at that offset. Only the record
        // header has to fit here; content that runs past the end is left for the reading of the
        // record to find.
        if (offset < kHeaderSize || offset + kRecordHeaderSize > shp.size() ||
            qFromBigEndian<qint32>(shp.data() + offset + 4) != words)
            return false;
    }
    return true;
}

// The deleters let unique_ptr give shapelib's handles and objects back on every return path, early
// failures included.
struct ShapeCloser {
    void operator()(SHPInfo* handle) const { SHPClose(handle); }
};
struct TableCloser {
    void operator()(DBFInfo* handle) const { DBFClose(handle); }
};
struct ObjectDestroyer {
    void operator()(SHPObject* object) const { SHPDestroyObject(object); }
};

ShapeFile::Record recordOf(const SHPObject& object)
{
    ShapeFile::Record record;
    record.type = object.nSHPType;
    const int type = object.nSHPType;
    // The elevation for vertices whose type has no Z. A measured multipoint has none either, so it
    // gets the undefined value too.
    const double flat = isMultiPoint(type) && !hasZ(type) ? kUndefined : 0.0;
    const auto vertex = [&](int v) {
        // Coord3 takes the northing first, so shapelib's Y goes before its X.
        return Coord3{object.padfY[v], object.padfX[v], hasZ(type) && object.padfZ ? object.padfZ[v] : flat};
    };
    const auto part = [&](int from, int to) {
        ShapeFile::Part vertices;
        vertices.reserve(to - from);
        for (int v = from; v < to; ++v)
            vertices.push_back(vertex(v));
        return vertices;
    };
    const int count = object.nVertices;
    // A type that matches neither branch, such as a null shape, leaves the record without parts,
    // and so empty.
    if (isPoint(type) || isMultiPoint(type)) {
        if (count > 0)
            record.parts.push_back(part(0, isPoint(type) ? 1 : count));
    } else if (hasParts(type)) {
        // shapelib refuses parts that do not start in order within the vertices; a part is still taken only
        // within them.
        for (int p = 0; p < object.nParts; ++p) {
            const int from = object.panPartStart[p];
            // A part ends where the next one starts, and the last at the vertex count: starts 0
            // and 4 with 10 vertices give 0 to 3 and 4 to 9. A part with no vertices fails the
            // test below and is dropped.
            const int to = p + 1 < object.nParts ? object.panPartStart[p + 1] : count;
            if (0 <= from && from < to && to <= count)
                record.parts.push_back(part(from, to));
        }
    }
    return record;
}

// `record` is the number shown to the user, counted from 1.
Status damaged(const QString& path, int record)
{
    return readFailure(path, CLoadStr(Text::ShapeRecordDamaged).arg(record));
}

// dBASE language drivers and the Windows code pages they stand for.
struct LanguageDriver {
    quint8 id;
    int codePage;
};
constexpr LanguageDriver kLanguageDrivers[] = {
    {0x01, 437},   {0x02, 850},   {0x03, 1252}, {0x04, 10000}, {0x08, 865},  {0x09, 437},  {0x0A, 850},
    {0x0B, 437},   {0x0D, 437},   {0x0E, 850},  {0x0F, 437},   {0x10, 850},  {0x11, 437},  {0x12, 850},
    {0x13, 932},   {0x14, 850},   {0x15, 437},  {0x16, 850},   {0x17, 865},  {0x18, 437},  {0x19, 437},
    {0x1A, 850},   {0x1B, 437},   {0x1C, 863},  {0x1D, 850},   {0x1F, 852},  {0x22, 852},  {0x23, 852},
    {0x24, 860},   {0x25, 850},   {0x26, 866},  {0x37, 850},   {0x40, 852},  {0x4D, 936},  {0x4E, 949},
    {0x4F, 950},   {0x50, 874},   {0x57, 1252}, {0x58, 1252},  {0x59, 1252}, {0x64, 852},  {0x65, 866},
    {0x66, 865},   {0x67, 861},   {0x6A, 737},  {0x6B, 857},   {0x6C, 863},  {0x78, 950},  {0x79, 949},
    {0x7A, 936},   {0x7B, 932},   {0x7C, 874},  {0x86, 737},   {0x87, 852},  {0x88, 857},  {0x96, 10007},
    {0x97, 10029}, {0x98, 10006}, {0xC8, 1250}, {0xC9, 1251},  {0xCA, 1254}, {0xCB, 1253}, {0xCC, 1257},
};

// Most numbers only get a prefix, 1252 becoming "CP1252". Whether iconv knows the result is not
// settled here but by the trial in TableText's constructor.
QByteArray codePageName(int number)
{
    if (number == 65001)
        return "UTF-8";
    if (number == 10000)
        return "MACINTOSH";
    return "CP" + QByteArray::number(number);
}

// Empty text has to be refused explicitly, since all_of holds for an empty range. Otherwise
// "ISO-8859" would become "ISO-8859-" with no part number.
bool allDigits(QByteArrayView text)
{
    return !text.isEmpty() && std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

/// The code page that a ".cpg" names, as iconv calls it: "UTF-8", "1252", "ANSI 1252", "88591", "8859-15",
/// "ISO-8859-1", "GBK", ...
QByteArray codePageOfCpg(QByteArrayView cpg)
{
    QByteArray name = cpg.toByteArray();
    if (const qsizetype end = name.indexOf('\n'); end >= 0)
        name.truncate(end);
    name = name.trimmed().toUpper();
    if (name.startsWith("ANSI "))
        name = name.mid(5).trimmed();
    // The separators are stripped from a copy, so that a name like "UTF-8" is returned with its
    // hyphen.
    QByteArray bare = name;
    bare.replace('-', "").replace('_', "").replace(' ', "");
    if (bare.startsWith("ISO"))
        bare = bare.mid(3);
    // This has to come before the test for plain digits, which would turn "88591" into "CP88591".
    // Here "88591" and "ISO 8859-1" both end as "ISO-8859-1".
    if (bare.startsWith("8859") && allDigits(bare.mid(4)))
        return "ISO-8859-" + bare.mid(4);
    if (allDigits(name))
        return codePageName(name.toInt());
    return name;
}

/// Decodes the table's text in the first of these that iconv knows: the ".cpg"'s code page, the language
/// driver's, Latin-1.
class TableText {
public:
    TableText(QByteArrayView cpg, quint8 languageDriver)
    {
        for (QByteArray name : {codePageOfCpg(cpg), codePageOfDriver(languageDriver)}) {
            // Converting no bytes at all serves as the test of whether the name is known. An empty
            // name, from a missing ".cpg" or an unlisted driver, is skipped.
            if (!name.isEmpty() && fromCodePage({}, name.constData())) {
                m_codePage = name;
                return;
            }
        }
    }

    [[nodiscard]] QString decode(QByteArrayView bytes) const
    {
        // Plain ASCII needs no conversion. The cast matters where char is signed: bytes from 0x80
        // up would be negative there and pass as ASCII.
        const bool ascii =
            std::ranges::all_of(bytes, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (ascii || m_codePage.isEmpty())
            return QString::fromLatin1(bytes).trimmed();
        // Text that does not convert in the chosen page comes out empty; no second page is tried
        // for it.
        return fromCodePage(bytes, m_codePage.constData()).value_or(QString()).trimmed();
    }

private:
    static QByteArray codePageOfDriver(quint8 id)
    {
        for (const LanguageDriver& driver : kLanguageDrivers) {
            if (driver.id == id)
                return codePageName(driver.codePage);
        }
        return {};
    }

    QByteArray m_codePage; ///< empty for Latin-1
};

} // namespace

bool ShapeFile::Record::empty() const
{
    // Also true when there are no parts at all.
    return std::ranges::all_of(parts, &Part::empty);
}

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
    // readShapeType relies on this answer to reject unknown codes, so a type given a name above is
    // also accepted in a file's header.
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
    // Areas are included, so a caller that must tell rings from open lines has to ask isArea as
    // well.
    return type == PolyLine || type == PolyLineZ || isArea(type);
}

bool ShapeFile::isArea(int type)
{
    return type == Polygon || type == PolygonZ;
}

Result<int> readShapeType(const QString& path, QByteArrayView shp)
{
    // The size is checked first because the fields lie at bytes 0, 28 and 32. The format mixes
    // byte orders: the file code is big-endian, the version and shape type little-endian.
    if (shp.size() < kHeaderSize || qFromBigEndian<qint32>(shp.data()) != kFileCode ||
        qFromLittleEndian<qint32>(shp.data() + 28) != kVersion)
        return readFailure(path, CLoadStr(Text::ShapeHeaderDamaged));
    const int type = qFromLittleEndian<qint32>(shp.data() + 32);
    if (ShapeFile::typeName(type) == u"NULL SHAPE"_s)
        return readFailure(path, CLoadStr(Text::ShapeHeaderDamaged));
    return type;
}

Result<ShapeFile> readShapes(const QString& path, QByteArrayView shp, QByteArrayView shx)
{
    // Must come first: rebuiltIndex reads the header without checking that it is there.
    const Result<int> type = readShapeType(path, shp);
    if (!type)
        return type.status();
    const bool ownIndex = indexAgrees(shp, shx);
    // Declared before the memory and the handle, and so destroyed after them: the bytes that the
    // view below refers to last until shapelib has closed.
    const QByteArray rebuilt = ownIndex ? QByteArray() : rebuiltIndex(shp);
    ShapelibMemory memory{{".shp", shp}, {".shx", ownIndex ? shx : QByteArrayView(rebuilt)}};
    const std::unique_ptr<SHPInfo, ShapeCloser> handle(
        SHPOpenLL(ShapelibMemory::kName, "rb", memory.hooks()));
    if (!handle)
        return readFailure(path, CLoadStr(Text::ShapeIndexDamaged));
    int count = 0;
    SHPGetInfo(handle.get(), &count, nullptr, nullptr, nullptr);
    // Each object is read into the same memory, and handed back before the next.
    SHPSetFastModeReadObject(handle.get(), 1);

    ShapeFile file;
    // This is the header's type; each record keeps its own, which may differ.
    file.type = *type;
    file.records.reserve(count);
    for (int i = 0; i < count; ++i) {
        const std::unique_ptr<SHPObject, ObjectDestroyer> object(SHPReadObject(handle.get(), i));
        // One unreadable record fails the whole file, and the records read so far are dropped with
        // it.
        if (!object)
            return damaged(path, i + 1);
        // recordOf copies the vertices, which it must, as shapelib uses the object's memory again
        // for the next record.
        file.records.push_back(recordOf(*object));
    }
    return file;
}

Status readShapeTable(const QString& path, QByteArrayView dbf, QByteArrayView cpg, ShapeFile& file)
{
    constexpr qsizetype kLanguageDriverAt = 29;
    ShapelibMemory memory{{".dbf", dbf}};
    const std::unique_ptr<DBFInfo, TableCloser> table(DBFOpenLL(ShapelibMemory::kName, "rb", memory.hooks()));
    if (!table)
        return readFailure(path, CLoadStr(Text::ShapeTableDamaged));
    // The driver byte is taken from the raw header, and only after shapelib has accepted the
    // table.
    const TableText text(cpg, static_cast<quint8>(dbf[kLanguageDriverAt]));
    const int fields = DBFGetFieldCount(table.get());
    for (int f = 0; f < fields; ++f) {
        // One character more than the longest name, for the terminating zero.
        char name[XBASE_FLDNAME_LEN_READ + 1] = {};
        DBFGetFieldInfo(table.get(), f, name, nullptr, nullptr);
        file.fieldNames << text.decode(name);
    }
    const int rows = DBFGetRecordCount(table.get());
    for (int row = 0; row < rows; ++row) {
        QStringList values;
        values.reserve(fields);
        for (int f = 0; f < fields; ++f) {
            // A row that the file does not hold ends the table.
            const char* value = DBFReadStringAttribute(table.get(), row, f);
            if (!value)
                return Status::ok();
            // Numbers written as asterisks or blanks, and blank text, are null.
            values << (DBFIsAttributeNULL(table.get(), row, f) ? QString() : text.decode(value));
        }
        // A row is added only once all its columns are read, so none is left half filled. Nothing
        // compares the number of rows with the number of records, so `values` can be shorter than
        // `records`.
        file.values.push_back(std::move(values));
    }
    return Status::ok();
}

Result<ShapefileSet> loadShapefileSet(const QString& shpPath)
{
    ShapefileSet set{.path = shpPath};
    Result<QByteArray> main = readFile(shpPath);
    if (!main)
        return Status::failure(CLoadStr(Text::ShapeFileNotOpened) + u'\n' + main.message());
    set.shp = std::move(*main);
    const QFileInfo info(shpPath);
    const auto beside = [&](const QString& ending) -> std::optional<QString> {
        // QDir matches names without regard to case unless told otherwise, so "ROADS.SHP" finds
        // "roads.dbf". completeBaseName drops only the last ending: "a.b.shp" looks for "a.b.dbf".
        const QStringList found = info.dir().entryList({info.completeBaseName() + ending}, QDir::Files);
        if (found.isEmpty())
            return std::nullopt;
        return info.dir().filePath(found.front());
    };
    // An index, code page or table that cannot be read is taken as missing: without its table the shapes
    // are imported without codes.
    const auto readOrNothing = [](const QString& path) {
        Result<QByteArray> read = readFile(path);
        return read ? std::move(*read) : QByteArray();
    };
    if (const std::optional<QString> shx = beside(u".shx"_s))
        set.shx = readOrNothing(*shx);
    if (const std::optional<QString> cpg = beside(u".cpg"_s))
        set.cpg = readOrNothing(*cpg);
    if (const std::optional<QString> dbf = beside(u".dbf"_s)) {
        // The path is set only when the table has been read, because readShapefile takes an empty
        // tablePath to mean that there is no table.
        if (Result<QByteArray> table = readFile(*dbf)) {
            set.tablePath = *dbf;
            set.dbf = std::move(*table);
        }
    }
    return set;
}

Result<ShapeFile> readShapefile(const ShapefileSet& set)
{
    Result<ShapeFile> file = readShapes(set.path, set.shp, set.shx);
    if (!file || set.tablePath.isEmpty())
        return file;
    // Names and values are cleared together, leaving the same state as for a set without a table;
    // the failure itself is not passed on.
    if (!readShapeTable(set.tablePath, set.dbf, set.cpg, *file)) {
        file->fieldNames.clear();
        file->values.clear();
    }
    return file;
}

Result<ShapeFile> readShapefile(const QString& shpPath)
{
    const Result<ShapefileSet> set = loadShapefileSet(shpPath);
    if (!set)
        return set.status();
    return readShapefile(*set);
}
