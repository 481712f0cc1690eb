/*
 * Checks how points and figures leave the program as shapefiles and KML, mainly by reading the
 * files back with other software: shapelib, GDAL's ogrinfo and ogr2ogr, PROJ's cs2cs and xmllint.
 * Tests on the ShapeExport fixture run in a booted project named "Lot"; they set the coordinate
 * system, units or localisation where they matter, store points, and only then export, since the
 * exporters take their input from those singletons. Plain TEST cases call the arc geometry, the
 * column writer and the KML text builder directly, without a project.
 */
#include "coord/CGPSPosition.h"
#include "coord/localisation/CTransform.h"
#include "features/exchange/KmlFile.h"
#include "features/exchange/ShapeVertices.h"
#include "features/exchange/ShapefileExport.h"
#include "features/exchange/ShapefileReader.h"
#include "features/exchange/ShapefileWriter.h"
#include "features/linework/CFigures.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Strings.h"
#include "platform/landxml/CgPoint.h"
#include "services/ProgramSettings.h"
#include "support/Near.h"
#include "support/TempHome.h"
#include "support/Testing.h"
#include "support/app/AppTest.h"
#include "ui/units/CSurveyUtility.h"

#include <QFile>
#include <QProcess>

#include <cmath>
#include <numbers>
#include <shapefil.h>

namespace {

// Radians in one degree, for the sines and cosines of expected arc vertices.
constexpr double kDeg = std::numbers::pi / 180;

// In an arc the type sits on the node between its ends: a point on the curve or the centre,
// depending on the type.
FigureNode node(double north, double east, double elev, FigureSegmentType type = FigureSegmentType::Straight)
{
    return {.point = {.north = north, .east = east, .elev = elev}, .type = type};
}

TEST(ShapeVertices, ArcsBecomeChordsOfSixDegrees)
{
    // A quarter circle of radius 10 about the origin, from due north round to due east.
    const FigureNodes quarter{node(10, 0, 100), node(8, 6, kUndefined, FigureSegmentType::ArcThroughPoint),
                              node(0, 10, 103)};
    const std::vector<Coord3> vertices = figureShapeVertices(quarter);
    ASSERT_EQ(vertices.size(), 16u); // the two ends and 14 interior vertices of 15 chords
    EXPECT_NEAR(vertices[1].north, 10 * std::cos(6 * kDeg), 5e-4); // 9.945
    EXPECT_NEAR(vertices[1].east, 10 * std::sin(6 * kDeg), 5e-4);  // 1.045
    // Heights run evenly between the ends: 3 m over 15 chords is 0.2 m each. The middle node's
    // undefined elevation plays no part.
    EXPECT_NEAR(vertices[1].elev, 100.2, 1e-9);
    // Vertex 14 is 14 * 6 = 84 degrees from north, one chord before the end.
    EXPECT_NEAR(vertices[14].east, 10 * std::sin(84 * kDeg), 1e-9);
    EXPECT_NEAR(vertices[15].elev, 103, 1e-9);

    // The same arc about its centre, turning counter-clockwise from east back to north.
    const FigureNodes back{node(0, 10, 0), node(0, 0, 0, FigureSegmentType::ArcCounterClockwise),
                           node(10, 0, 0)};
    // Turning from east towards north, the first interior vertex is 6 degrees above the east axis,
    // so sine and cosine change places against the first arc.
    const std::vector<Coord3> returning = figureShapeVertices(back);
    ASSERT_EQ(returning.size(), 16u);
    EXPECT_NEAR(returning[1].north, 10 * std::sin(6 * kDeg), 1e-9);
    EXPECT_NEAR(returning[1].east, 10 * std::cos(6 * kDeg), 1e-9);

    // Sweep in degrees and the number of chords it has to be cut into.
    struct Case {
        double sweep;
        int chords;
    };
    // The count is the sweep over 6 rounded up: 10 / 6 gives 2, and even half a degree gives 1.
    // The excess of 1e-12, as rounding in an angle can leave, must not add a sixteenth chord to 90
    // degrees.
    for (const Case c :
         {Case{90, 15}, Case{90 + 1e-12, 15}, Case{10, 2}, Case{6, 1}, Case{0.5, 1}, Case{270, 45}})
        EXPECT_EQ(ArcVertexCount(c.sweep), c.chords) << c.sweep;
}

TEST(ShapeVertices, AMajorArcKeepsItsSenseAndMissingElevationsStayMissing)
{
    // Clockwise about the origin from north to west: 270 degrees, 45 chords. The start has no elevation, so
    // neither has the arc, though its end has one; the point after it has none either.
    const FigureNodes major{node(10, 0, kUndefined), node(0, 0, 0, FigureSegmentType::ArcClockwise),
                            node(0, -10, 20), node(5, -10, kUndefined)};
    const std::vector<Coord3> vertices = figureShapeVertices(major);
    // The start, 44 interior vertices of 45 chords, the arc's end and the separate last point: 47
    // in all.
    ASSERT_EQ(vertices.size(), 1u + 44u + 1u + 1u);
    // A positive east shows the arc set off clockwise; the short way round to the west would begin
    // with a negative one.
    EXPECT_NEAR(vertices[1].east, 10 * std::sin(6 * kDeg), 1e-9);
    // Vertex 45 is the arc's end and keeps its own 20; one known end isn't enough to interpolate
    // the vertices before it.
    for (std::size_t v = 0; v < vertices.size(); ++v)
        EXPECT_EQ(vertices[v].elev, v == 45 ? 20 : kUndefined) << v;
    // An arc whose end is missing gives no vertices of its own.
    EXPECT_EQ(figureShapeVertices(FigureNodes{node(0, 0, 1), node(5, 5, 1, FigureSegmentType::ArcClockwise)})
                  .size(),
              1u);
}

/// The placemarks of a KML file as GDAL reads them, taken back to the UTM grid of zone 11 by PROJ: east,
/// north and height in metres, in the file's order.
std::vector<Coord3> kmlOnUtmGrid(const QString& path)
{
    // Opened read-only, with the features of all layers listed as text, among them one POINT Z
    // line for each placemark.
    const QString read = QString::fromUtf8(runProgram(u"ogrinfo"_s, {u"-ro"_s, u"-al"_s, path}));
    QByteArray geographic;
    for (const QString& line : read.split(u'\n')) {
        // The 9 is the length of "POINT Z (". What remains is longitude, latitude and height, one
        // point to a line, as cs2cs reads them.
        if (const qsizetype at = line.indexOf(u"POINT Z ("_s); at >= 0)
            geographic += line.mid(at + 9).remove(u')').trimmed().toUtf8() + '\n';
    }
    // cs2cs separates its output by tabs, spaces and line ends; simplified() makes each run a
    // single space, so that every point becomes three consecutive values.
    const QList<QByteArray> values = runProgram(u"cs2cs"_s,
                                                {u"-f"_s, u"%.4f"_s, u"+proj=longlat"_s, u"+datum=WGS84"_s,
                                                 u"+to"_s, u"+proj=utm"_s, u"+zone=11"_s, u"+datum=WGS84"_s},
                                                geographic)
                                         .simplified()
                                         .split(' ');
    std::vector<Coord3> grid;
    // The values come as east, north, height, while Coord3 takes north first. The bound leaves out
    // an incomplete triple, so empty output gives no points.
    for (qsizetype i = 0; i + 2 < values.size(); i += 3)
        grid.push_back({values[i + 1].toDouble(), values[i].toDouble(), values[i + 2].toDouble()});
    return grid;
}

// Fixture for exports from a real project; its name "Lot" is also the base name of the exported
// sets, "Lot" and "Lot_figures".
struct ShapeExport : AppTest {
    void SetUp() override { bootWithProject(u"Lot"_s); }

    // A failed ASSERT leaves only this helper: the test is marked as failed but its body carries
    // on.
    void store(const Pnt& point) { ASSERT_TRUE(CSvPnts::instance().StorePoint(point)); }
    // The name may come with an extension, for a single file, or without one, for shapelib, which
    // finds the parts of a set itself.
    QString exported(const QString& name) const { return projectFolder() + u"Shapefile Export/"_s + name; }
};

TEST_F(ShapeExport, PointsAndFiguresAreReadByShapelibAndGdal)
{
    ProgramSettings::instance().jobCoordSys = u"UTM84-11N"_s;
    store({.north = 5427455.781, .east = 500000, .elev = 12.5, .name = u"1"_s, .desc = u"CP"_s});
    // Given no elevation, to follow the missing value through both sets.
    store({.north = 5427465.781, .east = 500010, .name = u"2"_s});
    const Pnt start{.north = 10, .east = 0, .elev = 100, .name = u"10"_s};
    const Pnt onArc{.north = 8, .east = 6, .elev = 101, .name = u"11"_s};
    const Pnt end{.north = 0, .east = 10, .elev = 103, .name = u"12"_s};
    for (const Pnt& p : {start, onArc, end})
        store(p);
    CFigures& figures = CFigures::instance();
    // The quarter circle of the vertex test again, this time by way of stored points and a figure.
    int figure = figures.AddPoint(start, FigureLineMode::Straight, u"EP"_s, 0);
    figure = figures.AddPoint(onArc, FigureLineMode::ArcThroughPoint, u"EP"_s, figure);
    figure = figures.AddPoint(end, FigureLineMode::Straight, u"EP"_s, figure);
    ASSERT_GT(figure, 0);
    figures.AddPoint(start, FigureLineMode::Straight, u"KERB"_s, 0); // one node only: left out
    // A line to the point without elevation.
    const int fence = figures.AddPoint({.north = 5427455.781, .east = 500000, .elev = 12.5, .name = u"1"_s},
                                       FigureLineMode::Straight, u"FENCE"_s, 0);
    ASSERT_GT(figures.AddPoint({.north = 5427465.781, .east = 500010, .name = u"2"_s},
                               FigureLineMode::Straight, u"FENCE"_s, fence),
              0);

    const ShapefileExport::Report report = ShapefileExport::Export();
    EXPECT_TRUE(report.failures.isEmpty()) << qPrintable(report.failures.join(u"\n"_s));
    EXPECT_THAT(report.written, testing::ElementsAre(u"Lot"_s, u"Lot_figures"_s));
    // The one figure left out is KERB, with its single node; the arc and the fence are written.
    EXPECT_EQ(report.skipped, 1);

    SHPHandle shp = SHPOpen(qPrintable(exported(u"Lot_figures"_s)), "rb");
    ASSERT_TRUE(shp);
    int count = 0, type = 0;
    // The null pointers decline the bounding box, which isn't needed here.
    SHPGetInfo(shp, &count, &type, nullptr, nullptr);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(type, SHPT_ARCZ);
    SHPObject* line = SHPReadObject(shp, 0);
    ASSERT_TRUE(line);
    // Which figure comes first isn't taken for granted: the fence has 2 vertices and the arc 16,
    // so the count tells them apart.
    if (line->nVertices == 2) { // the fence came first
        SHPDestroyObject(line);
        line = SHPReadObject(shp, 1);
        ASSERT_TRUE(line);
    }
    ASSERT_EQ(line->nVertices, 16);
    // In a shapefile X is east and Y is north, the reverse of the order used in Coord3.
    EXPECT_NEAR(line->padfY[1], 9.945, 5e-4);
    EXPECT_NEAR(line->padfX[1], 1.045, 5e-4);
    EXPECT_NEAR(line->padfZ[1], 100.2, 1e-9);
    // An object read by shapelib belongs to the caller and has to be freed separately from the
    // file handle.
    SHPDestroyObject(line);
    SHPClose(shp);

    // The point without elevation keeps the mark for none, which the import reads back as none; GDAL reads
    // the sets, their text and their system without a word.
    const Result<ShapeFile> back = readShapefile(exported(u"Lot.shp"_s));
    ASSERT_TRUE(back) << qPrintable(back.message());
    // Five points were stored; record 0 is point 1, with its elevation, and record 1 is point 2,
    // without one.
    ASSERT_EQ(back->records.size(), 5U);
    EXPECT_FALSE(defined(back->records[1].parts.at(0).at(0).elev));
    EXPECT_EQ(back->records[0].parts.at(0).at(0).elev, 12.5);
    // Run here directly, because standard error has to be looked at as well: a complaint about the
    // files would appear there.
    QProcess ogr;
    ogr.start(u"ogrinfo"_s, {u"-ro"_s, u"-al"_s, exported(u"Lot.shp"_s)});
    ASSERT_TRUE(ogr.waitForFinished(60'000));
    const QString points = QString::fromUtf8(ogr.readAllStandardOutput());
    EXPECT_TRUE(ogr.readAllStandardError().isEmpty());
    for (const char* expected :
         {"Feature Count: 5", "NAME (String) = 1", "POINT Z (500000.0 5427455.781 12.5)",
          "POINT Z (500010.0 5427465.781 -99999999)", "UTM zone 11N"})
        EXPECT_TRUE(points.contains(QLatin1String(expected)))
            << expected << " missing in " << qPrintable(points);
    const QString lines =
        QString::fromUtf8(runProgram(u"ogrinfo"_s, {u"-ro"_s, u"-al"_s, exported(u"Lot_figures.shp"_s)}));
    // The figure's number travels in the FIG_NUM column, which ties the record to its figure in
    // the project.
    EXPECT_TRUE(lines.contains(u"FIG_NUM (Integer64) = "_s + QString::number(figure))) << qPrintable(lines);
    EXPECT_TRUE(lines.contains(u"LINESTRING Z (500000.0 5427455.781 12.5,500010.0 5427465.781 -99999999)"_s))
        << qPrintable(lines);
}

// Localised points are not on the projection's grid: their set names no coordinate system, also where an
// earlier export left one, and the message says why there is none.
TEST_F(ShapeExport, LocalisedPointsNameNoProjection)
{
    ProgramSettings::instance().jobCoordSys = u"UTM84-11N"_s;
    // Small site coordinates, far from true UTM values; what counts is whether a system is named
    // for them.
    store({.north = 1000, .east = 2000, .elev = 10, .name = u"1"_s});
    // The first export has to leave a .prj behind. Otherwise its absence after the second would
    // not show that an old one is removed.
    const ShapefileExport::Report onGrid = ShapefileExport::Export();
    ASSERT_TRUE(onGrid.failures.isEmpty());
    ASSERT_TRUE(QFile::exists(exported(u"Lot.prj"_s)));
    EXPECT_FALSE(ShapefileExport::describe(onGrid).contains(u".prj"_s));

    Localisation local{.method = Localisation::Method::Similarity};
    local.similarity.translation = {-5426455, -498000, 0};
    // From here on the project is no longer on the projection's grid; the stored point itself
    // isn't touched.
    ASSERT_TRUE(succeeded(CTransform::instance().change(local)));
    const ShapefileExport::Report localised = ShapefileExport::Export();
    ASSERT_TRUE(localised.failures.isEmpty());
    EXPECT_FALSE(QFile::exists(exported(u"Lot.prj"_s)));
    EXPECT_TRUE(
        ShapefileExport::describe(localised).contains(u"No \".prj\" was written: the project is localised"_s))
        << qPrintable(ShapefileExport::describe(localised));
    const QString read =
        QString::fromUtf8(runProgram(u"ogrinfo"_s, {u"-ro"_s, u"-al"_s, exported(u"Lot.shp"_s)}));
    // The coordinates are written as they stand in the project, east before north, and aren't
    // taken back to the grid.
    EXPECT_TRUE(read.contains(u"POINT Z (2000 1000 10)"_s)) << qPrintable(read);
    EXPECT_FALSE(read.contains(u"UTM"_s)) << qPrintable(read);
}

TEST_F(ShapeExport, PointsKeepTheirOwnColumnsAndLeaveOutWhatTheShapeHolds)
{
    store(
        {.north = 200, .east = 100, .elev = 5, .name = u"1"_s, .desc = u"TREE"_s, .note = u"by the gate"_s});
    store({.north = 210, .east = 110, .name = u"2"_s});
    // Works on a copy of the stored record: geodetic values are added to it and UpdateRecord puts
    // it back before the export.
    CgPoint measured = *CSvPnts::instance().GetPoint(u"1"_s);
    measured.geodetic = PointGeodetic{.latitude = 49.123456789, .longitude = -117.5, .height = 612.25};
    ASSERT_TRUE(CSvPnts::instance().pointSet().UpdateRecord(measured));

    const ShapefileExport::Report report = ShapefileExport::Export();
    ASSERT_TRUE(report.failures.isEmpty()) << qPrintable(report.failures.join(u"\n"_s));
    const QString read =
        QString::fromUtf8(runProgram(u"ogrinfo"_s, {u"-ro"_s, u"-al"_s, exported(u"Lot.shp"_s)}));
    for (const char* expected : {"NAME (String) = 1", "CODE (String) = TREE", "NOTE (String) = by the gate",
                                 "LATITUDE (Real) = 49.12345678900", "LONGITUDE (Real) = -117.50000000000",
                                 "ELLHEIGHT (Real) = 612.25000000", "POINT Z (100 200 5)",
                                 // The second point has no geodetic values and no note: blank, not 0.
                                 "NAME (String) = 2", "LATITUDE (Real) = (null)", "NOTE (String) = (null)"})
        EXPECT_TRUE(read.contains(QLatin1String(expected))) << expected << " missing in " << qPrintable(read);
    // ogrinfo prints a value as "NAME (type) = value", so the opening bracket ties the match to a
    // column name. The description is already in CODE, and north, east and elevation are in the
    // geometry.
    for (const char* standard : {"DESC (", "NORTH (", "EAST (", "ELEVATION (", "PNTGEO (", "ROLE ("})
        EXPECT_FALSE(read.contains(QLatin1String(standard))) << standard;
}

// In a US-feet project the coordinates are written in feet: the projection file says so, so that a GIS
// program puts the point where it is, and the heights and precisions beside them are in feet too.
TEST_F(ShapeExport, AFeetProjectsSetIsInFeetThroughout)
{
    ProgramSettings::instance().jobCoordSys = u"UTM84-11N"_s;
    // Set before the point is stored, so that the numbers below count as feet.
    GetUtility().project.length = UnitLength::UsFoot;
    // N 5427455.781 m, E 500000 m in US survey feet (1 ft = 1200/3937 m).
    store({.north = 17806577.8415, .east = 1640416.6667, .elev = 41.0, .name = u"1"_s});
    CgPoint measured = *CSvPnts::instance().GetPoint(u"1"_s);
    // Geodetic heights and deviations are given in metres and come out in feet, times 3937 / 1200:
    // 612.25 m is 2008.6902 ft and 0.01 m is 0.0328 ft.
    measured.geodetic = PointGeodetic{
        .latitude = 49, .longitude = -117, .height = 612.25, .latitudeStdDev = 0.01, .heightStdDev = 0.02};
    ASSERT_TRUE(CSvPnts::instance().pointSet().UpdateRecord(measured));
    ASSERT_TRUE(ShapefileExport::Export().failures.isEmpty());

    const QString read =
        QString::fromUtf8(runProgram(u"ogrinfo"_s, {u"-ro"_s, u"-al"_s, exported(u"Lot.shp"_s)}));
    for (const char* expected :
         {"ELLHEIGHT (Real) = 2008.69020833", "SDLAT (Real) = 0.03280833", "SDHEIGHT (Real) = 0.06561667"})
        EXPECT_TRUE(read.contains(QLatin1String(expected))) << expected << " missing in " << qPrintable(read);
    // GDAL converts from the system named in the projection file to UTM zone 11 in metres. If that
    // file claimed metres, the result would be off by a factor of about 3.28. AS_XY puts X and Y
    // in the first two columns.
    const QString inMetres = QString::fromUtf8(
        runProgram(u"ogr2ogr"_s, {u"-f"_s, u"CSV"_s, u"/vsistdout/"_s, exported(u"Lot.shp"_s), u"-t_srs"_s,
                                  u"EPSG:32611"_s, u"-lco"_s, u"GEOMETRY=AS_XY"_s}));
    // Row 0 is the CSV header. value() gives an empty string if there is no row 1, and the size
    // check then stops the test before row[1] is read.
    const QStringList row = inMetres.split(u'\n').value(1).split(u',');
    ASSERT_GE(row.size(), 2) << qPrintable(inMetres);
    EXPECT_NEAR(row[0].toDouble(), 500000, 0.001) << qPrintable(inMetres);
    EXPECT_NEAR(row[1].toDouble(), 5427455.781, 0.001) << qPrintable(inMetres);
}

// A whole-number column takes every number its width holds, beyond the range of an int too.
TEST(ShapefileWriter, WholeNumbersAreWrittenDigitForDigit)
{
    // A path without extension: the writer makes a set of files from it, of which ogrinfo is given
    // the .shp.
    const QString base = TempHome::path(u"wide"_s);
    ShapefileWriter writer;
    ASSERT_TRUE(writer.create(base, ShapefileWriter::Shape::PointZ,
                              {{.name = "COUNT", .type = ShapeColumn::Type::Integer, .width = 16}}, {}));
    // The largest 32-bit int, the number after it, a ten-digit one, and one below the smallest
    // int; all fit the width of 16.
    for (const qint64 count :
         {qint64(2147483647), qint64(2147483648), qint64(9876543210), qint64(-3000000000)})
        ASSERT_TRUE(writer.add({{1, 2, 3}}, {count}));
    // The set has to be finished before another program opens it.
    ASSERT_TRUE(writer.finish());
    const QString read = QString::fromUtf8(runProgram(u"ogrinfo"_s, {u"-ro"_s, u"-al"_s, base + u".shp"_s}));
    for (const char* expected : {"COUNT (Integer64) = 2147483647", "COUNT (Integer64) = 2147483648",
                                 "COUNT (Integer64) = 9876543210", "COUNT (Integer64) = -3000000000"})
        EXPECT_TRUE(read.contains(QLatin1String(expected))) << expected << " missing in " << qPrintable(read);
}

TEST_F(ShapeExport, ANameLongerThanItsColumnInBytesIsCutBetweenCharacters)
{
    const Pnt a{.north = 0, .east = 0, .elev = 1, .name = u"1"_s};
    const Pnt b{.north = 0, .east = 10, .elev = 1, .name = u"2"_s};
    store(a);
    store(b);
    CFigures& figures = CFigures::instance();
    // The inner call runs first and starts the figure at a; its number is then the figure to which
    // the outer call adds b.
    const int figure = figures.AddPoint(b, FigureLineMode::Straight, u"EP"_s,
                                        figures.AddPoint(a, FigureLineMode::Straight, u"EP"_s, 0));
    // 30 characters, 60 bytes of UTF-8: the column holds 32 bytes, 16 of them.
    ASSERT_TRUE(figures.SetFigureName(figure, QString(30, u'\u00fc')));

    const ShapefileExport::Report report = ShapefileExport::Export();
    EXPECT_TRUE(report.failures.isEmpty()) << qPrintable(report.failures.join(u"\n"_s));
    const QString read =
        QString::fromUtf8(runProgram(u"ogrinfo"_s, {u"-ro"_s, u"-al"_s, exported(u"Lot_figures.shp"_s)}));
    // Each of these characters takes 2 bytes in UTF-8, so 32 / 2 = 16 fit. The line end in the
    // expected text makes sure that no seventeenth follows.
    EXPECT_TRUE(read.contains(u"CODE (String) = "_s + QString(16, u'\u00fc') + u'\n')) << qPrintable(read);
}

TEST_F(ShapeExport, ASetThatCannotBeWrittenIsReportedAndLeavesNoFiles)
{
    store({.north = 1, .east = 2, .elev = 3, .name = u"1"_s});
    // A folder where the points' shapefile should go keeps shapelib from creating it.
    ASSERT_TRUE(QDir().mkpath(exported(u"Lot.shp"_s)));
    const ShapefileExport::Report report = ShapefileExport::Export();
    // Only the points' set fails: the figures' set is still written, though the project has no
    // figures.
    ASSERT_EQ(report.failures.size(), 1);
    EXPECT_TRUE(report.failures.front().startsWith(u"Lot "_s)) << qPrintable(report.failures.front());
    // The attribute table must not be left behind without its shapefile.
    EXPECT_FALSE(QFile::exists(exported(u"Lot.dbf"_s)));
    EXPECT_THAT(report.written, testing::ElementsAre(u"Lot_figures"_s));
    EXPECT_FALSE(ShapefileExport::describe(report).isEmpty());
}

TEST(KmlFile, DocumentsEscapeTextAndLeaveOutWhatCannotBePlaced)
{
    // Four points, one for each path: complete, without elevation, without a position, and with a
    // position that can't be converted.
    std::vector<CgPoint> stored(4);
    stored[0].name = u"1"_s;
    stored[0].desc = u"A&B <x>"_s;
    stored[0].north = 5427455.781;
    stored[0].east = 500000;
    stored[0].elev = 12.5;
    stored[1].name = u"A2"_s; // a free-text name, kept
    stored[1].north = 1;
    stored[1].east = 1;
    stored[2].name = u"3"_s; // undefined: left out
    stored[3].name = u"4"_s; // the conversion fails
    stored[3].north = 2;
    stored[3].east = 2;
    // Pointers into stored, which must not grow or move from here on.
    std::vector<const CgPoint*> points;
    for (const CgPoint& p : stored)
        points.push_back(&p);

    // Stands in for the projection: it refuses north 2, which only the fourth point has, and puts
    // every other point at one fixed place with its own elevation.
    const auto convert = [](Coord3 grid) -> std::optional<KmlFile::Geographic> {
        if (grid.north == 2)
            return std::nullopt;
        return KmlFile::Geographic{49, -117, grid.elev};
    };
    // One name with a letter in it, "A2", is enough to make this false.
    EXPECT_FALSE(KmlFile::AllPointIdsNumeric(points));
    const KmlFile::Document document = KmlFile::Build(points, convert);
    // Points 1 and A2 are placed. The names of the other two are listed, whether the position was
    // missing or the conversion failed.
    EXPECT_EQ(document.placemarks, 2);
    EXPECT_THAT(document.left, testing::ElementsAre(u"3"_s, u"4"_s));
    const QString text = QString::fromUtf8(document.text);
    // The markup characters in the description have to be escaped, or the text would break the
    // XML.
    EXPECT_TRUE(text.contains(u"<name>1</name>\n<description>A&amp;B &lt;x&gt;</description>"_s))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(u"<coordinates>-117.000000000,49.000000000,+12.500</coordinates>"_s));
    EXPECT_TRUE(text.contains(u"<name>A2</name>"_s));
    EXPECT_FALSE(text.contains(u"<name>2</name>"_s)) << "no running number";
    EXPECT_TRUE(text.contains(u"-117.000000000,49.000000000,0.000</coordinates>"_s)); // no elevation: 0

    // An empty project is a valid, empty document.
    const QString empty = QString::fromUtf8(KmlFile::Build({}, convert).text);
    EXPECT_TRUE(empty.endsWith(u"</Folder>\n</Document>\n</kml>\n"_s));
    // Nine decimals for angles and three for heights, rounded and not cut: -117.0000000006 becomes
    // -117.000000001 and 1234.5675 becomes +1234.568. A positive height has a plus sign.
    const KmlFile::Coordinates c = KmlFile::FormatCoordinates(49.1234567894, -117.0000000006, 1234.5675);
    EXPECT_EQ(c.latitude, u"49.123456789"_s);
    EXPECT_EQ(c.longitude, u"-117.000000001"_s);
    EXPECT_EQ(c.height, u"+1234.568"_s);
    // Zero has no sign; the next line shows that the sign is decided on the rounded value, as
    // 0.0004 prints as 0.000.
    EXPECT_EQ(KmlFile::FormatCoordinates(1, 2, 0).height, u"0.000"_s);
    EXPECT_EQ(KmlFile::FormatCoordinates(1, 2, 0.0004).height, u"0.000"_s) << "no sign on what rounds to 0";
    EXPECT_EQ(KmlFile::FormatCoordinates(1, 2, -3).height, u"-3.000"_s);
}

TEST(KmlFile, TheMessageOfPointsLeftOutSaysHowManyItDoesNotName)
{
    QStringList eighteen;
    for (int i = 1; i <= 18; ++i)
        eighteen << u"P%1"_s.arg(i);
    // The first ten names are listed and the rest only counted: 18 - 10 = 8.
    EXPECT_EQ(KmlFile::LeftOutNames(eighteen), u"P1, P2, P3, P4, P5, P6, P7, P8, P9, P10 and 8 more"_s);
    // Exactly ten names fit, so no count follows; the eleventh brings "and 1 more".
    EXPECT_EQ(KmlFile::LeftOutNames(eighteen.mid(0, 10)), u"P1, P2, P3, P4, P5, P6, P7, P8, P9, P10"_s);
    EXPECT_EQ(KmlFile::LeftOutNames(eighteen.mid(0, 11)),
              u"P1, P2, P3, P4, P5, P6, P7, P8, P9, P10 and 1 more"_s);
}

TEST_F(ShapeExport, KmlIsInWgs84AndReadByXmllintAndGdal)
{
    ProgramSettings::instance().jobCoordSys = u"UTM84-11N"_s;
    // East 500000 is the central meridian of zone 11, so the longitude has to come out as exactly
    // 117 degrees west.
    store({.north = 5427455.781, .east = 500000, .name = u"CP-1"_s, .desc = u"A&B"_s});
    const QString path = projectFolder() + u"out.kml"_s;
    ASSERT_TRUE(succeeded(KmlFile::Export(path)));
    const QString text = QString::fromUtf8(TempHome::read(path));
    // The expected text stops at the comma before the height, since this point was stored without
    // an elevation.
    EXPECT_TRUE(text.contains(u"<coordinates>-117.000000000,48.999999998,"_s)) << qPrintable(text);
    // Parses the file as XML without printing it, a check of form that doesn't depend on GDAL's
    // reader.
    runProgram(u"xmllint"_s, {u"--noout"_s, path});
    const QString read = QString::fromUtf8(runProgram(u"ogrinfo"_s, {u"-ro"_s, u"-al"_s, path}));
    // GDAL gives the ampersand back unescaped, so the text survives the way through XML.
    EXPECT_TRUE(read.contains(u"description (String) = A&B"_s)) << qPrintable(read);
    EXPECT_TRUE(read.contains(u"Name (String) = CP-1"_s)) << "the point's own name";
}

// Localised and ground-scaled coordinates go back to the projection's grid before they are placed on the
// globe, as GNSS positions came from it. The site coordinates were worked out from the grid by hand:
// local = translation + scale * (grid - origin) turned 30 degrees clockwise, heights 50 m lower; and
// ground = grid * 1.0004.
TEST_F(ShapeExport, KmlPlacesLocalisedAndGroundScaledPointsOnTheGrid)
{
    ProgramSettings::instance().jobCoordSys = u"UTM84-11N"_s;
    Localisation similarity{.method = Localisation::Method::Similarity};
    // For the first case grid - origin is (455.781, 1000), scaled (455.872, 1000.2). Turned 30
    // degrees clockwise, north is 455.872 * cos 30 - 1000.2 * sin 30 = -105.303, and adding 1000
    // gives 894.697. The height 100 becomes 50.
    similarity.similarity = {.calculate = false,
                             .origin = {5427000, 499000},
                             .translation = {1000, 2000, -50},
                             .rotation = 30,
                             .scale = 1.0002};
    Localisation ground;
    ground.scale.grid = 1.0004;
    // The site coordinates are what gets stored; the grid coordinates are what the KML has to lead
    // back to.
    const struct {
        const char* what;
        Localisation localisation;
        Coord3 site;
        Coord3 grid;
    } cases[] = {
        {"plane similarity", similarity, {894.6968681, 3094.1346870, 50}, {5427455.781, 500000, 100}},
        {"scaled to the ground",
         ground,
         {5314124.8010004, 487849.3827284, 0.25},
         {5312000.001, 487654.321, 0.25}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(succeeded(CTransform::instance().change(c.localisation)));
        // Makes sure the localisation took effect: if the project were still on the grid, the case
        // would test nothing.
        ASSERT_FALSE(CTransform::instance().onProjectionGrid());
        // Both cases use the name "1", so the second has to be allowed to replace the first. The
        // project then holds one point, as the count below expects.
        ASSERT_TRUE(CSvPnts::instance().StorePoint(
            {.north = c.site.north, .east = c.site.east, .elev = c.site.elev, .name = u"1"_s},
            {.allowUpdate = true}));
        const QString path = projectFolder() + u"local.kml"_s;
        ASSERT_TRUE(succeeded(KmlFile::Export(path)));
        const std::vector<Coord3> back = kmlOnUtmGrid(path);
        ASSERT_EQ(back.size(), 1u);
        // Half a millimetre, compared after the way through geographic coordinates and back by
        // PROJ.
        EXPECT_NEAR(back[0].north, c.grid.north, 0.0005);
        EXPECT_NEAR(back[0].east, c.grid.east, 0.0005);
        EXPECT_NEAR(back[0].elev, c.grid.elev, 0.0005);
    }
}

// A point that cannot be placed is left out of the file, and the export says so rather than that it is done.
TEST_F(ShapeExport, KmlThatCannotPlaceAPointIsNotDone)
{
    // A system name that can't be resolved, so there is no projection to convert the point with.
    ProgramSettings::instance().jobCoordSys = u"NO-SUCH-SYSTEM"_s;
    store({.north = 5427455, .east = 500000, .name = u"1"_s});
    const QString path = projectFolder() + u"nowhere.kml"_s;
    // The failure is reported through the status; the file is still read afterwards, to see that
    // it holds no placemark.
    const Status exported = KmlFile::Export(path);
    EXPECT_FALSE(exported);
    EXPECT_TRUE(exported.message().contains(u"could not be placed"_s)) << qPrintable(exported.message());
    EXPECT_FALSE(TempHome::read(path).contains("<Placemark>"));
}

// Through the menu, 18 points that cannot be placed: the message names the first ten and says that 8 more are
// left out.
TEST_F(ShapeExport, KmlThroughTheMenuCountsThePointsItDoesNotName)
{
    ProgramSettings::instance().jobCoordSys = u"NO-SUCH-SYSTEM"_s;
    // Named 1 to 18, so the message can be foretold word for word.
    for (int i = 1; i <= 18; ++i)
        store({.north = 5427000.0 + i, .east = 500000, .name = QString::number(i)});
    menu({"Import/Export", "GIS Files", "Export KML"});
    ui.type(u"File name"_s, u"menu"_s);
    ui.tap(u"Save"_s);
    // The whole sentence is compared: the total, the first ten names, and 18 - 10 = 8 for the
    // rest.
    ui.answer(u"18 points could not be placed on the globe and are not in the file "
              u"(1, 2, 3, 4, 5, 6, 7, 8, 9, 10 and 8 more)."_s);
}

// Under a datum transformation of the job, a point that the rover measured at 49°N 117°W, 100 m above the
// ellipsoid, is placed there again, not 100 m beside it where the grid alone would put it.
TEST_F(ShapeExport, KmlPlacesPointsThroughTheJobsDatumTransformation)
{
    ProgramSettings::instance().jobCoordSys = u"UTM84-11N"_s;
    Localisation helmert{.method = Localisation::Method::Helmert};
    // Shifts the datum by 100 m along one geocentric axis, far more than the tolerances below, so
    // an export that passed over it would fail.
    helmert.helmert.translation = {100, 0, 0};
    ASSERT_TRUE(succeeded(CTransform::instance().change(helmert)));
    // The grid position comes from the known geographic one with the transformation already in
    // force, so it has to follow change(). The export then has to undo the same steps.
    const Result<Coord3> grid = CGPSPosition::instance().ConvertToGrid({49, -117, 100});
    ASSERT_TRUE(grid);
    store({.north = grid->north, .east = grid->east, .elev = grid->elev, .name = u"1"_s});
    const QString path = projectFolder() + u"datum.kml"_s;
    ASSERT_TRUE(succeeded(KmlFile::Export(path)));
    const QString text = QString::fromUtf8(TempHome::read(path));
    const qsizetype at = text.indexOf(u"<coordinates>"_s);
    ASSERT_GE(at, 0) << qPrintable(text);
    // The 13 is the length of "<coordinates>"; the text up to the next "<" splits into longitude,
    // latitude and height.
    const QStringList values = text.mid(at + 13, text.indexOf(u'<', at + 13) - at - 13).split(u',');
    ASSERT_EQ(values.size(), 3);
    // 1e-8 of a degree is about a millimetre on the ground, ten times the last decimal written.
    EXPECT_NEAR(values[0].toDouble(), -117, 1e-8);
    EXPECT_NEAR(values[1].toDouble(), 49, 1e-8);
    EXPECT_EQ(values[2], u"+100.000"_s);
}

TEST_F(ShapeExport, KmlPointsComeBackToTheMillimetre)
{
    ProgramSettings::instance().jobCoordSys = u"UTM84-11N"_s;
    // One point east of the central meridian at 500000 and one west of it, with a large height and
    // a small one.
    const Coord3 stored[] = {{5427409.689, 512345.678, 1234.567}, {5312000.001, 487654.321, 0.25}};
    for (int i = 0; i < 2; ++i)
        store({.north = stored[i].north,
               .east = stored[i].east,
               .elev = stored[i].elev,
               .name = QString::number(i + 1)});
    const QString path = projectFolder() + u"back.kml"_s;
    ASSERT_TRUE(succeeded(KmlFile::Export(path)));
    // Compared by index, so the placemarks are expected in the order in which the points were
    // stored.
    const std::vector<Coord3> grid = kmlOnUtmGrid(path);
    ASSERT_EQ(grid.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(grid[i].east, stored[i].east, 0.0005);
        EXPECT_NEAR(grid[i].north, stored[i].north, 0.0005);
        EXPECT_NEAR(grid[i].elev, stored[i].elev, 0.0005);
    }
}

} // namespace
