#pragma once

#include "platform/base/Status.h"
#include "platform/geometry/Coord.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

/// An ESRI shapefile read whole through shapelib: the main file ".shp", its index ".shx" and, when there is
/// one, its dBASE table. Every record of every type is read with its parts; what becomes of them is the
/// import's business.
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

    using Part = std::vector<Coord3>; ///< X is the easting, Y the northing

    struct Record {
        int type = Null; ///< the record's own type: Null for a null shape
        /// Each ring of a polygon or multipatch and each part of a line as it stands in the file, the
        /// closing vertex of a ring included; a point or multipoint is one part. The elevation is Z for the
        /// types with Z, undefined for a multipoint without, and 0 for the rest.
        std::vector<Part> parts;

        /// A null shape, or one without a vertex: nothing to import.
        [[nodiscard]] bool empty() const;
    };

    int type = Null;
    std::vector<Record> records;
    QStringList fieldNames;          ///< of the table, in file order; empty without one
    std::vector<QStringList> values; ///< a row of the table per record, trimmed; a null value is empty

    /// "POINT", "POLYLINEZ", ... and "NULL SHAPE" for any other code.
    [[nodiscard]] static QString typeName(int type);
    /// The types whose records become points (all but the measured ones and multipatches).
    [[nodiscard]] static bool isImported(int type);
    /// Whether the parts of this type's records become figures, and closed ones.
    [[nodiscard]] static bool isLine(int type);
    [[nodiscard]] static bool isArea(int type);
};

/// The files of one shapefile set as they lie on the disk.
struct ShapefileSet {
    QString path;   ///< of the main file
    QByteArray shp; ///< the main file
    QByteArray shx; ///< the index; empty when there is none
    QString tablePath;
    QByteArray dbf; ///< empty when there is no table
    QByteArray cpg; ///< the name of the table's code page; empty when none is given
};

/// Reads the files of the set whose main file is `shpPath`; the others are found beside it by their endings
/// in any letter case. Only a main file that cannot be read fails.
[[nodiscard]] Result<ShapefileSet> loadShapefileSet(const QString& shpPath);
/// The shape type that the main file's header names, checked as every reader checks it.
[[nodiscard]] Result<int> readShapeType(const QString& path, QByteArrayView shp);
/// The records of the main file, found through its index. Without one, or with one that does not agree with
/// the main file, the index is rebuilt from the records' own headers. The failure names the file and, for a
/// damaged record, its number.
[[nodiscard]] Result<ShapeFile> readShapes(const QString& path, QByteArrayView shp, QByteArrayView shx = {});
/// Reads the table into `file`. Its text is in the code page that `cpg` names, else in the one its header's
/// language-driver byte gives, else in Latin-1.
[[nodiscard]] Status readShapeTable(const QString& path, QByteArrayView dbf, QByteArrayView cpg,
                                    ShapeFile& file);
/// The shapes and, when the set has one, the table.
[[nodiscard]] Result<ShapeFile> readShapefile(const ShapefileSet& set);
[[nodiscard]] Result<ShapeFile> readShapefile(const QString& shpPath);
