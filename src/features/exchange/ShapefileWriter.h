#pragma once

#include "platform/base/Status.h"
#include "platform/geometry/Coord.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <variant>
#include <vector>

/// One attribute column of a shapefile's table.
struct ShapeColumn {
    enum class Type { Text, Integer, Double, Logical };

    QByteArray name; ///< ASCII, at most 10 characters
    Type type = Type::Text;
    int width = 1;
    int decimals = 0;
};

/// A value as a dBASE table of the same column holds it: padded to the column's width, and blank for none.
/// It must stay readable until the shape has been added.
struct ShapeFieldBytes {
    QByteArrayView bytes;
};

/// An attribute value; an empty text stands for a column left blank.
using ShapeValue = std::variant<QString, qint64, double, ShapeFieldBytes>;

/// Writes one shapefile set (".shp", ".shx", ".dbf", with ".cpg" naming its UTF-8 text and ".prj" its
/// coordinate system) through shapelib, shape by shape. A set that fails is removed whole.
class ShapefileWriter {
public:
    enum class Shape { PointZ = 11, PolyLineZ = 13 };

    ShapefileWriter();
    ~ShapefileWriter();
    ShapefileWriter(const ShapefileWriter&) = delete;
    ShapefileWriter& operator=(const ShapefileWriter&) = delete;

    /// `base` is the path without an ending. `prj` is the ESRI WKT of the coordinate system, or empty.
    Status create(const QString& base, Shape shape, const std::vector<ShapeColumn>& columns,
                  const QString& prj);
    /// One point, or the vertices of one polyline, with a value for each column.
    Status add(const std::vector<Coord3>& vertices, const std::vector<ShapeValue>& values);
    /// Closes the files; after a failure of any step they are removed.
    Status finish();
    void discard();

    [[nodiscard]] int count() const { return m_count; }

private:
    struct Files;
    std::unique_ptr<Files> m_files;
    QString m_base;
    Shape m_shape = Shape::PointZ;
    std::vector<ShapeColumn> m_columns;
    int m_count = 0;
};
