#include "features/exchange/ShapefileWriter.h"

#include "features/exchange/texts.h"
#include "platform/base/Encoding.h"
#include "platform/base/Files.h"
#include "platform/base/Strings.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <cstdio>

#include <shapefil.h>

struct ShapefileWriter::Files {
    SHPHandle shp = nullptr;
    DBFHandle dbf = nullptr;

    ~Files() { close(); }
    bool close()
    {
        if (shp)
            SHPClose(std::exchange(shp, nullptr));
        if (dbf)
            DBFClose(std::exchange(dbf, nullptr));
        return true;
    }
};

namespace {

/// The widest column of a dBASE table.
constexpr qsizetype kLargestFieldWidth = 254;

constexpr const char* kEndings[] = {".shp", ".shx", ".dbf", ".cpg", ".prj"};

DBFFieldType fieldTypeOf(ShapeColumn::Type type)
{
    switch (type) {
    case ShapeColumn::Type::Text: return FTString;
    case ShapeColumn::Type::Integer: return FTInteger;
    case ShapeColumn::Type::Double: return FTDouble;
    case ShapeColumn::Type::Logical: return FTLogical;
    }
    return FTString;
}

/// shapelib positions the file before every record it writes, and a positioning flushes the C library's
/// buffer: one system call per shape and per record. These hooks remember where the file stands, so that
/// writing on where the last write ended stays in the buffer.
struct HookedFile {
    std::FILE* file;
    SAOffset position = 0;
};

constexpr std::size_t kWriteBuffer = std::size_t(1) << 16;

HookedFile* hooked(SAFile file)
{
    return reinterpret_cast<HookedFile*>(file);
}

SAFile hookOpen(const char* name, const char* access)
{
    std::FILE* file = std::fopen(name, access);
    if (!file)
        return nullptr;
    std::setvbuf(file, nullptr, _IOFBF, kWriteBuffer);
    return reinterpret_cast<SAFile>(new HookedFile{file});
}

SAOffset hookRead(void* data, SAOffset size, SAOffset count, SAFile file)
{
    HookedFile& f = *hooked(file);
    // Reading after writing needs a positioning in between.
    if (fseeko(f.file, off_t(f.position), SEEK_SET) != 0)
        return 0;
    const SAOffset read = std::fread(data, size, count, f.file);
    f.position += read * size;
    return read;
}

SAOffset hookWrite(void* data, SAOffset size, SAOffset count, SAFile file)
{
    HookedFile& f = *hooked(file);
    // Closing a set that could not be made may write a record that was never made: nothing to write.
    if (!data || size == 0 || count == 0)
        return 0;
    const SAOffset written = std::fwrite(data, size, count, f.file);
    f.position += written * size;
    return written;
}

SAOffset hookSeek(SAFile file, SAOffset offset, int whence)
{
    HookedFile& f = *hooked(file);
    if (whence == SEEK_SET && offset == f.position)
        return 0;
    if (fseeko(f.file, off_t(offset), whence) != 0)
        return SAOffset(-1);
    f.position = SAOffset(ftello(f.file));
    return 0;
}

SAOffset hookTell(SAFile file)
{
    return hooked(file)->position;
}

int hookFlush(SAFile file)
{
    return std::fflush(hooked(file)->file);
}

int hookClose(SAFile file)
{
    HookedFile* f = hooked(file);
    const int closed = std::fclose(f->file);
    delete f;
    return closed;
}

SAHooks* writeHooks()
{
    static SAHooks hooks = [] {
        SAHooks made;
        SASetupDefaultHooks(&made);
        made.FOpen = hookOpen;
        made.FRead = hookRead;
        made.FWrite = hookWrite;
        made.FSeek = hookSeek;
        made.FTell = hookTell;
        made.FFlush = hookFlush;
        made.FClose = hookClose;
        return made;
    }();
    return &hooks;
}

/// Copies the bytes into the field as they stand, which spares formatting numbers again. Blank is none.
bool writeFieldBytes(DBFHandle dbf, int shape, int field, QByteArrayView bytes)
{
    if (bytes.trimmed().isEmpty())
        return DBFWriteNULLAttribute(dbf, shape, field);
    std::array<char, kLargestFieldWidth + 1> text{};
    const auto size = std::min<qsizetype>(bytes.size(), kLargestFieldWidth);
    std::copy_n(bytes.data(), size, text.data());
    return DBFWriteAttributeDirectly(dbf, shape, field, text.data());
}

} // namespace

ShapefileWriter::ShapefileWriter() = default;

ShapefileWriter::~ShapefileWriter()
{
    if (m_files)
        discard();
}

Status ShapefileWriter::create(const QString& base, Shape shape, const std::vector<ShapeColumn>& columns,
                               const QString& prj)
{
    if (m_files)
        discard();
    m_base = base;
    m_shape = shape;
    m_columns = columns;
    m_count = 0;
    m_files = std::make_unique<Files>();
    const QByteArray path = QFile::encodeName(base);
    m_files->shp = SHPCreateLL(path.constData(), static_cast<int>(shape), writeHooks());
    m_files->dbf = DBFCreateLL(path.constData(), "UTF-8", writeHooks());
    bool made = m_files->shp && m_files->dbf;
    for (const ShapeColumn& column : columns) {
        made = made && DBFAddField(m_files->dbf, column.name.constData(), fieldTypeOf(column.type),
                                   column.width, column.decimals) >= 0;
    }
    // A set without a coordinate system must not keep the one that an earlier set of its name named.
    if (made && !prj.isEmpty())
        made = bool(replaceFile(base + u".prj"_s, prj.toUtf8()));
    else if (made && QFile::exists(base + u".prj"_s))
        made = QFile::remove(base + u".prj"_s);
    if (!made) {
        discard();
        return writeFailure(base + u".shp"_s, CLoadStr(Text::ShapeNotCreated));
    }
    return Status::ok();
}

Status ShapefileWriter::add(const std::vector<Coord3>& vertices, const std::vector<ShapeValue>& values)
{
    if (!m_files)
        return writeFailure(m_base + u".shp"_s, CLoadStr(Text::ShapeNotCreated));
    std::vector<double> x, y, z;
    for (const Coord3& vertex : vertices) {
        x.push_back(vertex.east);
        y.push_back(vertex.north);
        z.push_back(vertex.elev);
    }
    SHPObject* object = SHPCreateSimpleObject(static_cast<int>(m_shape), static_cast<int>(vertices.size()),
                                              x.data(), y.data(), z.data());
    const int shape = object ? SHPWriteObject(m_files->shp, -1, object) : -1;
    if (object)
        SHPDestroyObject(object);
    bool written = shape >= 0;
    for (std::size_t column = 0; written && column < m_columns.size() && column < values.size(); ++column) {
        const int field = static_cast<int>(column);
        const ShapeValue& value = values[column];
        if (const auto* text = std::get_if<QString>(&value)) {
            // A text longer than its column, in bytes, loses its end rather than the whole set.
            const QByteArray bytes = utf8Within(text->trimmed(), m_columns[column].width);
            written = text->isEmpty()
                          ? DBFWriteNULLAttribute(m_files->dbf, shape, field)
                          : DBFWriteStringAttribute(m_files->dbf, shape, field, bytes.constData());
        } else if (const auto* raw = std::get_if<ShapeFieldBytes>(&value)) {
            written = writeFieldBytes(m_files->dbf, shape, field, raw->bytes);
        } else if (const auto* whole = std::get_if<qint64>(&value)) {
            // shapelib's integer writer takes an int; its number writer puts a whole number in a column
            // without decimals digit for digit, also beyond the range of an int.
            written = DBFWriteDoubleAttribute(m_files->dbf, shape, field, static_cast<double>(*whole));
        } else {
            written = DBFWriteDoubleAttribute(m_files->dbf, shape, field, std::get<double>(value));
        }
    }
    if (!written)
        return writeFailure(m_base + u".shp"_s, CLoadStr(Text::ShapeNotWritten));
    ++m_count;
    return Status::ok();
}

Status ShapefileWriter::finish()
{
    if (!m_files)
        return writeFailure(m_base + u".shp"_s, CLoadStr(Text::ShapeNotCreated));
    m_files.reset();
    // shapelib reports no failure of its last writes: a set whose files are not all there is no set.
    for (const char* ending : {".shp", ".shx", ".dbf"}) {
        if (QFile(m_base + QLatin1String(ending)).size() <= 0) {
            discard();
            return writeFailure(m_base + QLatin1String(ending), CLoadStr(Text::ShapeNotWritten));
        }
    }
    syncFolderOf(m_base + u".shp"_s);
    return Status::ok();
}

void ShapefileWriter::discard()
{
    m_files.reset();
    if (m_base.isEmpty())
        return;
    for (const char* ending : kEndings)
        QFile::remove(m_base + QLatin1String(ending));
}
