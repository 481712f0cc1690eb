#pragma once

#include "platform/base/Status.h"
#include "platform/geometry/Coord.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

/// An ESRI shapefile read whole: the main file ".shp" and, when there is one, its dBASE table. Nothing from
/// the files is trusted: every length and count is checked against what the file holds.
struct ShapeFile {
    /// The shape type codes of the main file.
    enum Type {
        Null = 0,
        Point = 1,
        PolyLine = 3,
        Polygon = 5,
        MultiPoint = 8,
        PointZ = 11,
        PolyLineZ = 13,
        PolygonZ = 15,
        MultiPointZ = 18,
        PointM = 21,
        PolyLineM = 23,
        PolygonM = 25,
        MultiPointM = 28,
        MultiPatch = 31,
    };

    struct Record {
        int type = Null;              ///< Null for a null shape, whose place still counts
        std::vector<Coord3> vertices; ///< X is the easting, Y the northing; no Z is undefined
    };

    int type = Null;
    std::vector<Record> records;
    QStringList fieldNames;          ///< of the table, in file order; empty without one
    std::vector<QStringList> values; ///< a row of the table per record, trimmed

    /// "POINT", "POLYLINEZ", ... and "NULL SHAPE" for any other code.
    [[nodiscard]] static QString typeName(int type);
    /// The types whose records become points (all but the measured ones and multipatches).
    [[nodiscard]] static bool isImported(int type);
    /// Whether the records of this type join into figures, and close them.
    [[nodiscard]] static bool isLine(int type);
    [[nodiscard]] static bool isArea(int type);
};

/// Parses the main file. The failure names the file and, for a damaged record, its number.
[[nodiscard]] Result<ShapeFile> readShapes(const QString& path, QByteArrayView bytes);
/// Parses the table into `file`; text that is not valid UTF-8 is read as Windows-1252.
[[nodiscard]] Status readShapeTable(const QString& path, QByteArrayView bytes, ShapeFile& file);
/// Reads both files; the table beside "x.shp" is "x.dbf" in any letter case, and a missing one gives no
/// values.
[[nodiscard]] Result<ShapeFile> readShapefile(const QString& shpPath);
