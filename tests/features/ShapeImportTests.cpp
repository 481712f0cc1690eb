#include "features/exchange/CImportShapeDlg.h"
#include "features/exchange/ShapefileImport.h"
#include "features/linework/CFigures.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Strings.h"
#include "platform/landxml/CgPoint.h"
#include "support/TempHome.h"
#include "support/Testing.h"
#include "support/app/AppTest.h"

#include <QFile>

namespace {

/// Shapefiles made by GDAL from GeoJSON, as an office would send them.
QString shapefileFrom(const QString& name, const QByteArray& geojson)
{
    const QString source = TempHome::write(name + u".geojson"_s, geojson);
    const QString target = TempHome::path(name + u".shp"_s);
    runProgram(u"ogr2ogr"_s, {u"-f"_s, u"ESRI Shapefile"_s, target, source});
    return target;
}

constexpr char kParcels[] = R"({"type": "FeatureCollection", "features": [
 {"type": "Feature", "properties": {"ID": 7, "CODE": "LOT"},
  "geometry": {"type": "Polygon", "coordinates": [[[100, 200], [110, 200], [110, 220], [100, 220], [100, 200]]]}},
 {"type": "Feature", "properties": {"ID": 8, "CODE": "EMPTY"}, "geometry": null},
 {"type": "Feature", "properties": {"ID": 9, "CODE": "A,B"},
  "geometry": {"type": "Polygon", "coordinates": [[[0, 0], [5, 0], [5, 5], [0, 0]]]}}]})";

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
};

TEST_F(ShapeImport, PolygonsBecomeClosedFiguresAndCodesFollowTheirOwnRecord)
{
    const Result<ShapeFile> file = readShapefile(shapefileFrom(u"parcels"_s, kParcels));
    ASSERT_TRUE(file) << qPrintable(file.message());
    EXPECT_EQ(file->type, ShapeFile::Polygon);
    ASSERT_EQ(file->records.size(), 3u);
    EXPECT_EQ(file->records[1].type, ShapeFile::Null);
    const int code = static_cast<int>(file->fieldNames.indexOf(u"CODE"_s));
    ASSERT_GE(code, 0);

    const Result<ShapefileImport::Outcome> outcome = ShapefileImport::store(*file, code);
    ASSERT_TRUE(outcome) << qPrintable(outcome.message());
    EXPECT_EQ(outcome->records, 2);
    EXPECT_EQ(outcome->nullShapes, 1);
    EXPECT_EQ(outcome->vertices, 9);   // 5 + 4, the closing vertices counted
    EXPECT_EQ(outcome->stored, 4 + 3); // not stored twice
    EXPECT_EQ(outcome->figures, 2);

    // Polygon rings in shapefiles run clockwise; X is the easting.
    EXPECT_EQ(point(u"1"_s).east, 100);
    EXPECT_EQ(point(u"1"_s).north, 200);
    EXPECT_EQ(point(u"1"_s).elev, 0);
    EXPECT_EQ(point(u"1"_s).desc, u"LOT"_s);
    std::vector<const FigInfo*> figures = CFigures::instance().figures();
    ASSERT_EQ(figures.size(), 2u);
    std::ranges::sort(figures, {}, &FigInfo::number);
    EXPECT_EQ(figures[0]->code, u"LOT"_s);
    EXPECT_TRUE(figures[0]->closed);
    EXPECT_EQ(figures[0]->nodes.size(), 5u);
    EXPECT_EQ(figures[0]->name, u"LOT"_s);
    // "A,B" cannot be a code: the figure takes the current code, its points keep the text.
    EXPECT_NE(figures[1]->code, u"A,B"_s);
    EXPECT_EQ(point(u"5"_s).desc, u"A,B"_s);
    EXPECT_FALSE(ShapefileImport::describe(*file, *outcome).isEmpty());
}

TEST_F(ShapeImport, PointZGivesElevationsAndNoPointIsReplaced)
{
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
    EXPECT_TRUE(CFigures::instance().figures().empty());
}

TEST_F(ShapeImport, ADamagedFileIsRefusedByNameAndNothingIsStored)
{
    const QString path = shapefileFrom(u"cut"_s, kParcels);
    QFile shp(path);
    ASSERT_TRUE(shp.open(QIODevice::ReadWrite));
    const QByteArray whole = shp.readAll();
    struct Case {
        QByteArray bytes;
        const char* why;
    };
    QByteArray wrongLength = whole;
    wrongLength[100 + 8 + 4 + 32 + 4] = 0x7F; // a huge number of points in the first record
    for (const Case& c :
         {Case{whole.left(150), "cut inside a record"}, Case{wrongLength, "impossible count"},
          Case{whole.left(60), "cut inside the header"}, Case{QByteArray(100, 'x'), "not a shapefile"}}) {
        SCOPED_TRACE(c.why);
        const Result<ShapeFile> file = readShapes(path, c.bytes);
        ASSERT_FALSE(file);
        EXPECT_TRUE(file.message().contains(u"cut.shp"_s)) << qPrintable(file.message());
    }
    // Through the menu's path, with the file on disk cut: nothing arrives in the project.
    shp.resize(150);
    shp.close();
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
    EXPECT_EQ(dialog.field(), 1);
}

} // namespace
