// Shapefiles as other programs write them: real sets from other projects' test suites and small sets made
// with ogr2ogr for one case each (tests/data/shp). The expected values are what GDAL's ogrinfo -al reads from
// the same files.

#include "features/exchange/CImportShapeDlg.h"
#include "features/exchange/ShapefileImport.h"
#include "features/exchange/texts.h"
#include "features/linework/CFigures.h"
#include "model/automap/AutomapCollectionTY.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Files.h"
#include "platform/base/Strings.h"
#include "platform/landxml/CgPoint.h"
#include "support/Corpora.h"
#include "support/TempHome.h"
#include "support/Testing.h"
#include "support/app/AppTest.h"

#include <QFile>
#include <QtEndian>

namespace {

QString shapeData(const QString& name)
{
    // Callers pass the bare set name. "islands" becomes shp/islands.shp under the test data.
    return testDataFile(u"shp/"_s + name + u".shp"_s);
}

// A failed read is recorded without stopping the test, and the caller gets an empty ShapeFile.
// Check the record count before indexing when a test must not run past the end of the records.
ShapeFile readData(const QString& name)
{
    // Only the .shp path is handed over. The reader looks for the table itself, which is why the
    // tests expect field names and row values from this one call.
    Result<ShapeFile> file = readShapefile(shapeData(name));
    EXPECT_TRUE(file) << qPrintable(file.message());
    return file ? std::move(*file) : ShapeFile{};
}

/// Shapefiles made by GDAL from GeoJSON, as an office would send them.
QString shapefileFrom(const QString& name, const QByteArray& geojson)
{
    const QString source = TempHome::write(name + u".geojson"_s, geojson);
    const QString target = TempHome::path(name + u".shp"_s);
    // ogr2ogr takes the target before the source. It also writes the .shx and .dbf beside the
    // .shp, so one path is enough to find the set again.
    runProgram(u"ogr2ogr"_s, {u"-f"_s, u"ESRI Shapefile"_s, target, source});
    return target;
}

// Half a millimetre either way, so two coordinates in metres that agree to the millimetre pass,
// while 1020.000 against 1020.001 fails.
constexpr double kMillimetre = 0.0005;

// A macro and not a function, so that a failure is reported at the line of the test that used it.
// The vertex expression is evaluated twice and must have no side effects. Elevation is not
// compared here; tests that care about it check elev separately.
#define EXPECT_AT(vertex, x, y)                                                                              \
    do {                                                                                                     \
        EXPECT_NEAR((vertex).east, x, kMillimetre);                                                          \
        EXPECT_NEAR((vertex).north, y, kMillimetre);                                                         \
    } while (false)

// Reduces a file to its structure: the outer index is the record, the inner one the part. The
// islands set gives {{5, 5, 4}, {5}}, three rings in the first record and one in the second.
std::vector<std::vector<std::size_t>> partSizes(const ShapeFile& file)
{
    std::vector<std::vector<std::size_t>> sizes;
    for (const ShapeFile::Record& record : file.records) {
        // The list is added before its parts are looked at, so a record without parts still leaves
        // an empty entry and later records keep their index. The reference is used only until the
        // next emplace_back, which may move the lists.
        std::vector<std::size_t>& parts = sizes.emplace_back();
        for (const ShapeFile::Part& part : record.parts)
            parts.push_back(part.size());
    }
    return sizes;
}

// Each row of the table is one set. The structure is compared for all of its records, the table
// row and the end vertices for one chosen record.
TEST(ShapeRead, RealSetsAreReadAsOgrinfoReadsThem)
{
    using Sizes = std::vector<std::vector<std::size_t>>;
    struct Vertex {
        double x, y;
    };
    struct Case {
        const char* name;
        int type;
        Sizes parts; ///< vertices of each ring or line part, record by record
        // Counted from zero. It selects both the table row and the shape, so a table shifted
        // against its shapes shows up as a wrong row.
        std::size_t record;
        // For a polygon both are the same vertex, because a ring repeats its first vertex at the
        // end. For a line they differ: the first part of gjmultiline runs from (100, 0) to (101,
        // 1).
        Vertex first, last; ///< of the record's first part
        QStringList fields;
        // Qt compares a null QString equal to an empty one, so this checks that no text arrives,
        // not which of the two it is.
        QStringList row; ///< the record's, a null value empty
    };
    // The record index points at the most telling record where there is a choice: 9 is the last of
    // the ten in poly, and 13 in testpoly comes after the one record with two rings, {5, 5}.
    const Case cases[] = {
        {"poly",
         ShapeFile::Polygon,
         {{20}, {20}, {29}, {26}, {6}, {20}, {31}, {61}, {27}, {5}},
         9,
         {479750.6875, 4764702.0},
         {479750.6875, 4764702.0},
         {u"AREA"_s, u"EAS_ID"_s, u"PRFEDEA"_s},
         {u"5268.813"_s, u"170"_s, u"35043413"_s}},
        {"testpoly",
         ShapeFile::Polygon,
         {{5}, {5}, {5}, {5}, {5}, {5}, {5}, {5}, {5}, {5}, {5}, {5}, {5, 5}, {9}},
         13,
         {-78, -222.5},
         {-78, -222.5},
         {u"FID"_s},
         {u"13"_s}},
        {"gjmultiline",
         ShapeFile::PolyLine,
         {{2, 2}},
         0,
         {100, 0},
         {101, 1},
         {u"FID"_s, u"NAME"_s},
         {u"2"_s, u"MultiLine 1"_s}},
        // A polygon record without parts, whatever vertices follow it.
        {"emptymultipoly",
         ShapeFile::Polygon,
         {{}},
         0,
         {},
         {},
         {u"FID"_s, u"NAME"_s},
         {u"2"_s, u"MultiPoly 1"_s}},
        {"testpointm", ShapeFile::PointM, {{1}}, 0, {1, 2}, {1, 2}, {}, {}},
        // A number written as asterisks is null; the text is UTF-8 by its .cpg.
        {"path",
         ShapeFile::PolyLine,
         {{14}},
         0,
         {-1.44909509775585, 51.9127698643939},
         {-1.43856811381609, 51.9764102673024},
         {u"id"_s, u"name"_s},
         {QString(), u"test"_s}},
        // Without a .shx, and Latin-1 text with no code page named.
        {"latin1",
         ShapeFile::Polygon,
         {{4}},
         0,
         {-0.461672473867596, 0.477351916376307},
         {-0.461672473867596, 0.477351916376307},
         {u"id"_s, u"Name"_s},
         {u"2"_s, u"Ñandú"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ShapeFile file = readData(QString::fromLatin1(c.name));
        EXPECT_EQ(file.type, c.type);
        EXPECT_EQ(partSizes(file), c.parts);
        EXPECT_EQ(file.fieldNames, c.fields);
        // testpointm lists no fields and so has no row to compare; indexing values for it would
        // have nothing to stand on.
        if (!c.fields.isEmpty()) {
            // Rows belong to records by position alone, so both lists must be equally long before
            // one index is used for both.
            ASSERT_EQ(file.values.size(), file.records.size());
            EXPECT_EQ(file.values[c.record], c.row);
        }
        // Fatal, because the next line takes a reference into the list.
        ASSERT_LT(c.record, file.records.size());
        const ShapeFile::Record& record = file.records[c.record];
        // emptymultipoly has a record but no part, and front() on an empty vector is undefined.
        if (record.parts.empty())
            continue;
        EXPECT_AT(record.parts.front().front(), c.first.x, c.first.y);
        EXPECT_AT(record.parts.front().back(), c.last.x, c.last.y);
    }
}

// Field names and values are both compared, because the names in the table header have to pass
// through the same code page as the text in the rows.
TEST(ShapeRead, TableTextIsDecodedByItsCodePage)
{
    // Each of these sets holds a single record, so one expected row covers the whole table.
    struct Case {
        const char* name;
        QStringList fields;
        QStringList row;
    };
    const Case cases[] = {
        {"cp936", {u"名称"_s, u"CODE"_s}, {u"中国"_s, u"国界"_s}},     // by the .cpg
        {"cp936ldid", {u"名称"_s, u"CODE"_s}, {u"中国"_s, u"国界"_s}}, // by the language driver alone
        // Language driver 0x57 is code page 1252, where byte 0x80 is the euro sign (ogrinfo takes the byte
        // as Latin-1 and shows a control character there).
        {"ansi", {u"NAME"_s}, {u"Café €5"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ShapeFile file = readData(QString::fromLatin1(c.name));
        EXPECT_EQ(file.fieldNames, c.fields);
        // Fatal, since the row is indexed next. An empty table would otherwise be read past its
        // end.
        ASSERT_EQ(file.values.size(), 1u);
        EXPECT_EQ(file.values[0], c.row);
    }
}

TEST(ShapeRead, EveryTypeIsReadWithItsPartsAndZ)
{
    // ogrinfo: MULTIPOLYGON Z (((0 0 10,0 5 10,5 5 12,5 0 12,0 0 10)),((0 0 10,5 0 12,5 0 20,0 0 20,0 0 10)))
    // and TIN Z (((10 10 1,10 20 2,20 10 3,10 10 1)),((10 20 2,20 20 4,20 10 3,10 20 2))).
    const ShapeFile patch = readData(u"patch"_s);
    // Solids and triangle meshes share this one file type. Each polygon or triangle arrives as a
    // part of its own, so the two records give {5, 5} and {4, 4}.
    EXPECT_EQ(patch.type, ShapeFile::MultiPatch);
    EXPECT_EQ(partSizes(patch), (std::vector<std::vector<std::size_t>>{{5, 5}, {4, 4}}));
    // The second polygon of the first record, standing upright: its first and last corners have
    // the same east and north and differ only in height. Without Z it would fold into a line.
    const ShapeFile::Part& wall = patch.records[0].parts[1];
    EXPECT_AT(wall[2], 5, 0);
    // Its third vertex is 5 0 20 in the listing above. Elevations are compared exactly, as whole
    // numbers are stored exactly in a double.
    EXPECT_EQ(wall[2].elev, 20);
    // The second vertex of the second triangle, 20 20 4.
    EXPECT_EQ(patch.records[1].parts[1][1].elev, 4);

    // ogrinfo: POLYGON ((10 20,...)), POINT (45.5 55.25), POLYGON ((70 80,...)).
    const ShapeFile mixed = readData(u"mixed"_s);
    // The file's type comes from its header and each record carries a type of its own. Here the
    // header says polygon while the middle record is a point, and the reader keeps that record for
    // the importer to judge.
    EXPECT_EQ(mixed.type, ShapeFile::Polygon);
    ASSERT_EQ(mixed.records.size(), 3u);
    EXPECT_EQ(mixed.records[1].type, ShapeFile::Point);
    // A point is held as one part with one vertex, so it is reached by the same path as a ring's
    // vertex.
    EXPECT_AT(mixed.records[1].parts[0][0], 45.5, 55.25);
    EXPECT_EQ(mixed.records[2].type, ShapeFile::Polygon);
}

// Works on bytes in memory: a good set is read once and each case damages a copy. The name given
// to readShapes need not exist on disk; it is there for the message.
TEST(ShapeRead, DamageIsRefusedByNameAndRecord)
{
    const QString path = shapeData(u"islands"_s);
    QFile shp(path);
    ASSERT_TRUE(shp.open(QIODevice::ReadOnly));
    const QByteArray whole = shp.readAll();
    const QByteArray index = TempHome::read(testDataFile(u"shp/islands.shx"_s));
    QByteArray manyPoints = whole;
    // 100 bytes of file header, 8 of record header, 4 of shape type, 32 of bounding box and 4 of
    // part count lead to the point count. It is little-endian, so 3 more bytes reach its highest
    // byte, and the count of 14 becomes 2130706446. The reader must refuse this before it sets
    // memory aside for so many points.
    manyPoints[100 + 8 + 4 + 32 + 4 + 3] = 0x7F; // the first record claims a huge number of points
    QByteArray partsOutOfOrder = whole;
    // The list of part starts begins after the point count, and 4 more bytes reach its second
    // entry. The starts 0, 5, 10 become 0, 12, 10, which would give the second ring a negative
    // length.
    qToLittleEndian<qint32>(12, partsOutOfOrder.data() + 100 + 8 + 4 + 32 + 8 +
                                    4); // its second ring after its third
    QByteArray wrongOffset = index;
    // The index has a 100-byte header too, then an offset and a length for each record. Offsets
    // are big-endian and count 16-bit words: the first record begins at word 50, byte 100, and
    // word 60 is byte 120.
    qToBigEndian<qint32>(60, wrongOffset.data() + 100); // the first record said to begin 20 bytes late
    struct Case {
        QByteArray bytes;
        QByteArray index;
        const char* why;
        const char* says;
    };
    // An empty index stands for a missing .shx. Cutting at 150 bytes ends in the middle of the
    // first record's point count, and 60 bytes do not even fill the file header. The 100 letters
    // have the header's length, so there it is the content that must be refused.
    for (const Case& c :
         {Case{whole.left(150), {}, "cut inside a record", "Record 1 is damaged"},
          Case{whole.left(150), index, "cut inside a record, with its index", "Record 1 is damaged"},
          Case{manyPoints, index, "impossible count", "Record 1 is damaged"},
          Case{partsOutOfOrder, index, "parts out of order", "Record 1 is damaged"},
          Case{whole.left(60), {}, "cut inside the header", "not a shapefile"},
          Case{QByteArray(100, 'x'), {}, "not a shapefile", "not a shapefile"}}) {
        SCOPED_TRACE(c.why);
        const Result<ShapeFile> file = readShapes(u"cut.shp"_s, c.bytes, c.index);
        // Fatal, because only a failed result has a message worth comparing.
        ASSERT_FALSE(file);
        EXPECT_TRUE(file.message().contains(u"cut.shp"_s)) << qPrintable(file.message());
        EXPECT_TRUE(file.message().contains(QLatin1String(c.says))) << qPrintable(file.message());
    }
    // An index cut short or left behind by another main file is rebuilt from the main file's own records.
    for (const QByteArray& wrong : {index.left(104), wrongOffset}) {
        const Result<ShapeFile> file = readShapes(u"islands.shp"_s, whole, wrong);
        ASSERT_TRUE(file) << qPrintable(file.message());
        EXPECT_EQ(partSizes(*file), (std::vector<std::vector<std::size_t>>{{5, 5, 4}, {5}}));
    }
}

// The feature without geometry stands between the two polygons on purpose. If codes were taken by
// counting stored shapes, the second polygon would get "EMPTY" and not "A,B".
constexpr char kParcels[] = R"({"type": "FeatureCollection", "features": [
 {"type": "Feature", "properties": {"ID": 7, "CODE": "LOT"},
  "geometry": {"type": "Polygon", "coordinates": [[[100, 200], [110, 200], [110, 220], [100, 220], [100, 200]]]}},
 {"type": "Feature", "properties": {"ID": 8, "CODE": "EMPTY"}, "geometry": null},
 {"type": "Feature", "properties": {"ID": 9, "CODE": "A,B"},
  "geometry": {"type": "Polygon", "coordinates": [[[0, 0], [5, 0], [5, 5], [0, 0]]]}}]})";

// The third coordinate makes ogr2ogr write a PointZ file. CODE is the single property and
// therefore column 0.
constexpr char kMarks[] = R"({"type": "FeatureCollection", "features": [
 {"type": "Feature", "properties": {"CODE": "CP"}, "geometry": {"type": "Point", "coordinates": [500, 600, 12.25]}},
 {"type": "Feature", "properties": {"CODE": "TREE"}, "geometry": {"type": "Point", "coordinates": [501, 601, 13.5]}}]})";

struct ShapeImport : AppTest {
    void SetUp() override { bootWithProject(); }

    static const CgPoint& point(const QString& name)
    {
        const CgPoint* found = CSvPnts::instance().GetPoint(name);
        EXPECT_TRUE(found) << qPrintable(name);
        static const CgPoint none;
        return found ? *found : none;
    }

    // Sorted by figure number, so that all[0] is the figure made first whatever order CFigures
    // keeps. The pointers still belong to CFigures.
    static std::vector<const FigInfo*> figures()
    {
        std::vector<const FigInfo*> all = CFigures::instance().figures();
        std::ranges::sort(all, {}, &FigInfo::number);
        return all;
    }

    // Takes the column by name. indexOf gives -1 for a name that is not in the table, so the
    // spelling and case must match the field exactly. A failed import is recorded and returned as
    // an empty outcome.
    static ShapefileImport::Outcome import(const ShapeFile& file, const QString& field)
    {
        const Result<ShapefileImport::Outcome> outcome =
            ShapefileImport::store(file, static_cast<int>(file.fieldNames.indexOf(field)));
        EXPECT_TRUE(outcome) << qPrintable(outcome.message());
        return outcome ? *outcome : ShapefileImport::Outcome{};
    }
};

TEST_F(ShapeImport, PolygonsBecomeClosedFiguresAndCodesFollowTheirOwnRecord)
{
    const Result<ShapeFile> file = readShapefile(shapefileFrom(u"parcels"_s, kParcels));
    ASSERT_TRUE(file) << qPrintable(file.message());
    EXPECT_EQ(file->type, ShapeFile::Polygon);
    ASSERT_EQ(file->records.size(), 3u);
    // A record without geometry is kept as a Null record and not dropped, which holds records and
    // table rows in step.
    EXPECT_EQ(file->records[1].type, ShapeFile::Null);

    const ShapefileImport::Outcome outcome = import(*file, u"CODE"_s);
    EXPECT_EQ(outcome.records, 2);
    EXPECT_EQ(outcome.emptyShapes, 1);
    EXPECT_EQ(outcome.vertices, 9);   // 5 + 4, the closing vertices counted
    EXPECT_EQ(outcome.stored, 4 + 3); // not stored twice
    EXPECT_EQ(outcome.figures, 2);

    // Polygon rings in shapefiles run clockwise; X is the easting.
    EXPECT_EQ(point(u"1"_s).east, 100);
    EXPECT_EQ(point(u"1"_s).north, 200);
    EXPECT_EQ(point(u"1"_s).elev, 0);
    // Points are numbered from 1 in the order they are stored: 1 to 4 are the rectangle's corners
    // and 5 to 7 the triangle's.
    EXPECT_EQ(point(u"1"_s).desc, u"LOT"_s);
    const std::vector<const FigInfo*> all = figures();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->code, u"LOT"_s);
    EXPECT_TRUE(all[0]->closed);
    // Four stored points and five nodes, since the last node is the first point again.
    EXPECT_EQ(all[0]->nodes.size(), 5u);
    EXPECT_EQ(all[0]->name, u"LOT"_s);
    // "A,B" cannot be a code: the figure takes the current code, its points keep the text.
    EXPECT_NE(all[1]->code, u"A,B"_s);
    EXPECT_EQ(point(u"5"_s).desc, u"A,B"_s);
    EXPECT_TRUE(
        ShapefileImport::describe(*file, outcome)
            .endsWith(
                u"imported: 2. Vertices read: 9, points stored: 7, figures: 2. Empty shapes skipped: 1."_s));
}

// One record with three rings and one with a single ring must give four figures. Nineteen vertices
// are read and fifteen points stored, one less for each ring.
TEST_F(ShapeImport, EachRingOfAPolygonIsAClosedFigureOfItsOwn)
{
    // ogrinfo: MULTIPOLYGON (((1000 2000,1000 2100.25,1080.5 2100.25,1080.5 2000,1000 2000),
    // (1020 2020,1040 2020,1040 2040.125,1020 2040.125,1020 2020)),((1100 2000,1100 2030,1130.75 2030,1100
    // 2000))) with PARCEL "LOT 12", then POLYGON ((1200 2000,1200 2010,1210 2010,1210 2000,1200 2000)) "LOT
    // 13".
    const ShapefileImport::Outcome parcels = import(readData(u"islands"_s), u"PARCEL"_s);
    EXPECT_EQ(parcels.records, 2);
    EXPECT_EQ(parcels.vertices, 5 + 5 + 4 + 5);
    EXPECT_EQ(parcels.stored, 4 + 4 + 3 + 4);
    EXPECT_EQ(parcels.figures, 4);
    const std::vector<const FigInfo*> all = figures();
    // Fatal, because the loop below uses the figure's index for the expected sizes and codes,
    // which have four entries each.
    ASSERT_EQ(all.size(), 4u);
    const std::size_t sizes[] = {5, 5, 4, 5}; // a closed figure ends on its first point
    const QString codes[] = {u"LOT 12"_s, u"LOT 12"_s, u"LOT 12"_s, u"LOT 13"_s};
    for (std::size_t f = 0; f < all.size(); ++f) {
        EXPECT_TRUE(all[f]->closed);
        EXPECT_EQ(all[f]->nodes.size(), sizes[f]);
        EXPECT_EQ(all[f]->code, codes[f]);
        EXPECT_EQ(all[f]->name, codes[f]);
    }
    // The courtyard is a ring of its own, not a cut from the outer ring into it.
    const std::vector<FigureNode>& courtyard = all[1]->nodes;
    EXPECT_AT(courtyard[0].point, 1020, 2020);
    // The third node is the corner opposite the start, whichever way round the ring is stored.
    EXPECT_AT(courtyard[2].point, 1040, 2040.125);
    // The fourth node does depend on the direction. Stored the other way round it would be (1000,
    // 2100.25), so this also holds the import to the file's order.
    EXPECT_AT(all[0]->nodes[3].point, 1080.5, 2000);
    EXPECT_AT(all[2]->nodes[2].point, 1130.75, 2030);
}

// Joined parts would make one figure of four nodes. Two figures of two nodes each show that the
// gap from (101, 1) to (102, 2) stays open.
TEST_F(ShapeImport, EachPartOfALineIsAnOpenFigureOfItsOwn)
{
    // ogrinfo: MULTILINESTRING ((100 0,101 1),(102 2,103 3)), NAME "MultiLine 1": no segment across the gap.
    const ShapefileImport::Outcome line = import(readData(u"gjmultiline"_s), u"NAME"_s);
    EXPECT_EQ(line.figures, 2);
    const std::vector<const FigInfo*> all = figures();
    ASSERT_EQ(all.size(), 2u);
    for (const FigInfo* part : all) {
        EXPECT_FALSE(part->closed);
        EXPECT_EQ(part->code, u"MultiLine 1"_s);
        ASSERT_EQ(part->nodes.size(), 2u);
    }
    EXPECT_AT(all[0]->nodes[1].point, 101, 1);
    EXPECT_AT(all[1]->nodes[0].point, 102, 2);
}

// The record has a table row with a name, yet without vertices it counts as an empty shape and not
// as an imported record.
TEST_F(ShapeImport, AShapeWithoutPartsStoresNothingAndIsCounted)
{
    const ShapeFile file = readData(u"emptymultipoly"_s);
    const ShapefileImport::Outcome outcome = import(file, u"NAME"_s);
    EXPECT_EQ(outcome.records, 0);
    EXPECT_EQ(outcome.emptyShapes, 1);
    EXPECT_EQ(CSvPnts::instance().GetPointCount(), 0);
    EXPECT_TRUE(CFigures::instance().figures().empty());
    EXPECT_TRUE(ShapefileImport::describe(file, outcome).endsWith(u" Empty shapes skipped: 1."_s));
}

TEST_F(ShapeImport, RecordsOfAnotherTypeArePassedOverAndCounted)
{
    // ogrinfo: POND and SHED are polygons, WELL between them a point.
    const ShapeFile file = readData(u"mixed"_s);
    const ShapefileImport::Outcome outcome = import(file, u"CODE"_s);
    EXPECT_EQ(outcome.records, 2);
    // Counted apart from empty shapes: the point has a position but does not fit a polygon file.
    EXPECT_EQ(outcome.otherTypes, 1);
    EXPECT_EQ(outcome.stored, 3 + 4);
    const std::vector<const FigInfo*> all = figures();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->code, u"POND"_s);
    EXPECT_EQ(all[1]->code, u"SHED"_s);
    // The two polygons store 3 + 4 points, named 1 to 7. A point 8 would mean that the well had
    // come in as well.
    EXPECT_FALSE(CSvPnts::instance().GetPoint(u"8"_s));
    EXPECT_TRUE(ShapefileImport::describe(file, outcome)
                    .endsWith(u"figures: 2. Records of other types than the file's, passed over: 1."_s));
}

TEST_F(ShapeImport, TypesOutsideTheImportAreRefusedByTheirHeader)
{
    // Builds the expected message from the program's own text, so the test depends on the type's
    // name and not on the wording.
    const auto refusal = [](const char* type) {
        return CLoadStr(Text::ShapeTypeNotImported).arg(QLatin1String(type));
    };
    const Result<QString> measured = ShapefileImport::Run(shapeData(u"testpointm"_s));
    ASSERT_FALSE(measured);
    EXPECT_EQ(measured.message(), refusal("POINTM"));
    const Result<QString> patch = ShapefileImport::Run(shapeData(u"patch"_s));
    ASSERT_FALSE(patch);
    EXPECT_EQ(patch.message(), refusal("MULTIPATCH"));

    // The header alone decides: records that cannot be read do not come into it.
    const QString cut = TempHome::write(u"cut.shp"_s, TempHome::read(shapeData(u"testpointm"_s)).left(110));
    EXPECT_EQ(ShapefileImport::Run(cut).message(), refusal("POINTM"));
    EXPECT_EQ(CSvPnts::instance().GetPointCount(), 0);
}

TEST_F(ShapeImport, ANullNumberGivesNoCode)
{
    // path: its id is written as asterisks.
    const ShapefileImport::Outcome path = import(readData(u"path"_s), u"id"_s);
    EXPECT_EQ(path.stored, 14);
    EXPECT_EQ(point(u"1"_s).desc, QString());
    ASSERT_EQ(figures().size(), 1u);
    EXPECT_TRUE(figures()[0]->code.isEmpty()); // the current code, none in a new project
    // The asterisks must not have been added as a code either, which would leave a stray row in
    // the collection.
    EXPECT_FALSE(AutomapCollectionTY::instance().findRow(u"**********"_s));
}

TEST_F(ShapeImport, ALongTextGivesItsFigureTheCodeOfItsFeature)
{
    const QString longText = u"KERB AND GUTTER ALONG THE NORTH SIDE OF THE HARBOUR ROAD"_s;
    // Guards the test itself: with a text of 50 characters or fewer nothing would be cut. This one
    // has 56, so the code ends in "HARBOU" while the description keeps the full text.
    ASSERT_GT(longText.size(), 50);
    const QByteArray kerb = R"({"type": "FeatureCollection", "features": [{"type": "Feature",
        "properties": {"CODE": ")" +
                            longText.toUtf8() + R"("},
        "geometry": {"type": "LineString", "coordinates": [[0, 0], [10, 0]]}}]})";
    const Result<ShapeFile> file = readShapefile(shapefileFrom(u"kerb"_s, kerb));
    ASSERT_TRUE(file) << qPrintable(file.message());
    (void)import(*file, u"CODE"_s);
    ASSERT_EQ(figures().size(), 1u);
    EXPECT_EQ(figures()[0]->code, longText.left(50));
    EXPECT_TRUE(AutomapCollectionTY::instance().findRow(longText.left(50)));
    EXPECT_EQ(point(u"1"_s).desc, longText); // a point's description holds 65 characters
}

TEST_F(ShapeImport, PointZGivesElevationsAndNoPointIsReplaced)
{
    // Takes the name 1 before the import, so the two marks have to become 2 and 3.
    ASSERT_TRUE(CSvPnts::instance().StorePoint({.north = 1, .east = 1, .elev = 1, .name = u"1"_s}));
    const Result<ShapeFile> file = readShapefile(shapefileFrom(u"marks"_s, kMarks));
    ASSERT_TRUE(file) << qPrintable(file.message());
    EXPECT_EQ(file->type, ShapeFile::PointZ);
    const Result<ShapefileImport::Outcome> outcome = ShapefileImport::store(*file, 0);
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->stored, 2);
    EXPECT_EQ(point(u"1"_s).north, 1); // kept
    EXPECT_EQ(point(u"2"_s).east, 500);
    EXPECT_EQ(point(u"2"_s).elev, 12.25);
    EXPECT_EQ(point(u"3"_s).desc, u"TREE"_s);
    // Points are stored alone; only lines and polygons make figures.
    EXPECT_TRUE(CFigures::instance().figures().empty());
}

// Without a table that can be read the shapes still come in, without codes and without asking for a column.
TEST_F(ShapeImport, AnUnreadableTableImportsTheShapesWithoutCodes)
{
    const QString path = shapefileFrom(u"marks"_s, kMarks);
    // First a table with meaningless content, then one with no bytes at all. Both imports go into
    // the same project, so two marks each time add up to the four points counted below.
    for (const QByteArray& table : {QByteArray("not a table"), QByteArray()}) {
        ASSERT_TRUE(replaceFile(TempHome::path(u"marks.dbf"_s), table));
        const Result<QString> summary = ShapefileImport::Run(path);
        ASSERT_TRUE(summary) << qPrintable(summary.message());
    }
    ASSERT_EQ(CSvPnts::instance().GetPointCount(), 4);
    for (const QString& name : {u"1"_s, u"2"_s, u"3"_s, u"4"_s})
        EXPECT_EQ(point(name).desc, QString()) << qPrintable(name);
    EXPECT_EQ(point(u"1"_s).east, 500);
    EXPECT_EQ(point(u"1"_s).elev, 12.25);
}

TEST_F(ShapeImport, ADamagedFileStoresNothing)
{
    // Through the menu's path, with the file on disk cut: nothing arrives in the project.
    const QString path = TempHome::write(u"cut.shp"_s, TempHome::read(shapeData(u"islands"_s)).left(150));
    EXPECT_FALSE(ShapefileImport::Run(path));
    EXPECT_EQ(CSvPnts::instance().GetPointCount(), 0);

    // A file that cannot be opened at all says so before the system's reason.
    const Result<QString> gone = ShapefileImport::Run(TempHome::path(u"gone.shp"_s));
    ASSERT_FALSE(gone);
    EXPECT_TRUE(gone.message().startsWith(u"The shapefile could not be opened.\nCannot read"_s))
        << qPrintable(gone.message());
    EXPECT_TRUE(gone.message().contains(u"gone.shp"_s));
}

} // namespace

namespace {

using ScreenShapeImport = AppTest;

TEST_F(ScreenShapeImport, TheCodeColumnIsChosenFromTheTable)
{
    boot();
    CImportShapeDlg dialog(u"POLYGONZ"_s, {u"ID"_s, u"CODE"_s, u"OWNER"_s});
    ui.open(dialog);
    ui.checkScreen();
    ui.choose(u"Code from"_s, u"CODE"_s);
    ui.tap(u"OK"_s);
    // The field's position in the list given to the dialog, counted from zero: ID is 0, CODE 1,
    // OWNER 2. It is the same kind of index that the import takes for its code column.
    EXPECT_EQ(dialog.field(), 1);
}

} // namespace
