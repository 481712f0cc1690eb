#include "features/exchange/ShapefileWriter.h"

#include "features/exchange/texts.h"
#include "platform/base/Encoding.h"
#include "platform/base/Files.h"
#include "platform/base/Strings.h"

#include <QFile>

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
    m_files->shp = SHPCreate(path.constData(), static_cast<int>(shape));
    m_files->dbf = DBFCreateEx(path.constData(), "UTF-8");
    bool made = m_files->shp && m_files->dbf;
    for (const ShapeColumn& column : columns) {
        made = made && DBFAddField(m_files->dbf, column.name.constData(), fieldTypeOf(column.type),
                                   column.width, column.decimals) >= 0;
    }
    if (made && !prj.isEmpty())
        made = bool(replaceFile(base + u".prj"_s, prj.toUtf8()));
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
        } else if (const auto* whole = std::get_if<qint64>(&value)) {
            written = DBFWriteIntegerAttribute(m_files->dbf, shape, field, static_cast<int>(*whole));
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
