/*
 * Runs the DXF export on a freshly booted project and compares the written text byte for byte, as
 * fragments of group-code lines followed by value lines. Tests put points, figures, layers or a
 * surface into the application's shared singletons, export to a file in the project folder and
 * search what was written. The export takes its data from those singletons, so they must be filled
 * before it is called. Where ogrinfo is installed, two tests also have it read the drawing back.
 */
#include "model/automap/AutomapCollectionTY.h"
#include "model/points/CSvPnts.h"
#include "model/project/ProjectModel.h"
#include "model/surfaces/ProjectSurfaces.h"
#include "model/surfaces/SurfaceModel.h"
#include "model/surfaces/SurfaceTY.h"
#include "platform/base/Strings.h"
#include "services/FiguresBase.h"
#include "services/ProgramSettings.h"
#include "support/TempHome.h"
#include "support/Testing.h"
#include "support/app/AppTest.h"
#include "ui/units/CSurveyUtility.h"
#include "view/background/BackgroundLayers.h"
#include "view/dxf/DxfExport.h"

#include <QRegularExpression>
#include <QStandardPaths>
#include <QtMath>

namespace {

struct DxfExportTest : AppTest {
    void SetUp() override { bootWithProject(); }

    // A failed export is recorded but does not stop the test, since ASSERT cannot be used in a
    // function that returns a value. Repeated calls write to the same out.dxf, so keep the
    // returned bytes to compare two exports.
    QByteArray exported(const DxfExportSettings& settings)
    {
        const QString path = projectFolder() + "out.dxf";
        EXPECT_TRUE(succeeded(DxfExport::ExportPointsToDxf(path, settings)));
        return TempHome::read(path);
    }
    // The ASSERT leaves this helper alone: after a point that cannot be stored, the calling test
    // is marked failed but runs on.
    void store(Pnt point) { ASSERT_TRUE(CSvPnts::instance().StorePoint(point)); }
};

TEST_F(DxfExportTest, WithNothingChosenTheDrawingIsHeaderLayerAndEmptyEntities)
{
    // Points, lines and contours are on by default, so a test that wants one of them out of the
    // drawing has to switch it off by name.
    const DxfExportSettings nothing{.points = false, .lines = false, .contours = false};
    const QByteArray file = exported(nothing);
    // The start is matched as one piece, which fixes the order of header and layer table as well
    // as their content. The unit code 6 shows that the booted project measures in metres.
    EXPECT_TRUE(file.startsWith(
        " 0\nSECTION\n 2\nHEADER\n 9\n$PDMODE\n 70\n    3\n 9\n$PDSIZE\n 40\n0.2\n 9\n$INSUNITS\n 70\n6\n"
        " 0\nENDSEC\n"
        " 0\nSECTION\n 2\nTABLES\n 0\nTABLE\n 2\nLAYER\n"
        " 0\nLAYER\n 2\nDEFAULT\n 70\n0\n 62\n7\n 6\nCONTINUOUS\n"));
    // Then the layers of the code library, and no entity at all.
    EXPECT_TRUE(file.contains(" 0\nLAYER\n 2\nVEGETATION\n 70\n0\n 62\n7\n 6\nCONTINUOUS\n"));
    // ENDSEC directly after ENTITIES proves that the section is empty. The match also fixes that
    // no line break follows EOF.
    EXPECT_TRUE(file.endsWith(" 0\nENDTAB\n 0\nENDSEC\n 0\nSECTION\n 2\nENTITIES\n 0\nENDSEC\n 0\nEOF"));
}

TEST_F(DxfExportTest, LabelsStepDownFromThePointAndTextsAreEscaped)
{
    store({.north = 2000,
           .east = 1000,
           .elev = 50,
           .name = u"P\u00E41"_s,
           .desc = u"B\u00E4um"_s,
           .note = u"two\nlines"_s});
    // The elevation is left unset here, which differs from setting it to 0.
    store({.north = 10, .east = 20, .name = u"FLAT"_s});
    const DxfExportSettings all{.lines = false,
                                .contours = false,
                                .id = true,
                                .desc = true,
                                .note = true,
                                .elev = true,
                                .idLayer = {},
                                .textHeight = 0.5};
    const QByteArray file = exported(all);
    EXPECT_TRUE(file.contains(
        " 0\nPOINT\n 8\nDEFAULT\n 10\n1000.000000\n 20\n2000.000000\n 30\n50.000000\n 62\n0\n"));
    // The label starts 0.125 east of the point, a quarter of the text height 0.5. The 10 after
    // PNT_ID has no blank before it, unlike in the other labels, and the match depends on that.
    EXPECT_TRUE(file.contains(" 1\nP\\U+00E41\n 8\nPNT_ID\n10\n1000.125000\n 20\n2000.000000\n"));
    // Each further label lies 0.625 lower, 1.25 times the text height: 2000, 1999.375, 1998.75,
    // 1998.125. The order downwards is name, description, elevation, note.
    EXPECT_TRUE(file.contains(" 1\nB\\U+00E4um\n 8\nPNT_DESC\n 10\n1000.125000\n 20\n1999.375000\n"));
    EXPECT_TRUE(file.contains(" 1\n50.000\n 8\nPNT_ELEV\n 10\n1000.125000\n 20\n1998.750000\n"));
    EXPECT_TRUE(file.contains(" 1\ntwo lines\n 8\nPNT_NOTE\n 10\n1000.125000\n 20\n1998.125000\n"));
    // A point without an elevation keeps the mark for none, not an elevation of 0, and gets no elevation
    // label.
    EXPECT_TRUE(file.contains(" 10\n20.000000\n 20\n10.000000\n 30\n-99999999.000000\n"));
    // Group code 8 is the layer of an entity, while the layer table names its layers under code 2,
    // so a table entry cannot add to this count.
    EXPECT_EQ(file.count(" 8\nPNT_ELEV\n"), 1) << "the elevation label of the first point alone";
}

TEST_F(DxfExportTest, ALayerNameWithABlankOrAPeriodIsUsedButNotListed)
{
    AutomapCollectionTY& library = AutomapCollectionTY::instance();
    // The first element spells out std::pair so that the type of the list can be deduced; the
    // others convert to it. WALLS is the plain name to compare with the blank and the period.
    for (const auto& [code, layer] :
         {std::pair{u"ZZEDGE"_s, u"ROAD EDGE"_s}, {u"ZZLOT"_s, u"A.1"_s}, {u"ZZWALL"_s, u"WALLS"_s}}) {
        AutomapObjectTY* row = library.AddFeatureCode(code);
        ASSERT_TRUE(row);
        row->SetLineLayer(layer);
    }
    // The description is the feature code, and through it the point gets the layer set on the
    // library row. No point uses ZZWALL, yet its layer is expected in the table, so the table
    // follows the library and not the points drawn.
    store({.north = 1, .east = 1, .name = u"1"_s, .desc = u"ZZEDGE"_s});
    store({.north = 2, .east = 2, .name = u"2"_s, .desc = u"ZZLOT"_s});
    const QByteArray file = exported({.lines = false, .contours = false});
    EXPECT_TRUE(file.contains(" 0\nLAYER\n 2\nWALLS\n"));
    EXPECT_FALSE(file.contains(" 0\nLAYER\n 2\nROAD EDGE\n"));
    EXPECT_FALSE(file.contains(" 0\nLAYER\n 2\nA.1\n"));
    EXPECT_TRUE(file.contains(" 0\nPOINT\n 8\nROAD EDGE\n 10\n1.000000\n"));
    EXPECT_TRUE(file.contains(" 0\nPOINT\n 8\nA.1\n 10\n2.000000\n"));
}

TEST_F(DxfExportTest, TellsEachStageAndACancelLeavesNoDrawing)
{
    using enum DxfExport::Stage;
    store({.north = 1, .east = 1, .name = u"1"_s});
    store({.north = 2, .east = 2, .name = u"2"_s});
    const QString path = projectFolder() + "told.dxf";
    std::vector<std::tuple<DxfExport::Stage, int, int>> told;
    std::optional<DxfExport::Stage> cancelAt;
    // Returning false cancels the export. While cancelAt is empty it differs from every stage, so
    // the first run goes through; the capture by reference lets the loop below change the stage
    // for the same callback.
    const DxfExport::Progress progress = [&](DxfExport::Stage stage, int done, int total) {
        told.emplace_back(stage, done, total);
        return stage != cancelAt;
    };
    ASSERT_TRUE(succeeded(DxfExport::ExportPointsToDxf(path, {}, progress)));
    // A stage reports 0 done before its first item and then once after each item. With no figures
    // there is still one call, (Figures, 0, 0), which is what makes a cancel at that stage
    // possible.
    EXPECT_EQ(told, (decltype(told){{Points, 0, 2},
                                    {Points, 1, 2},
                                    {Points, 2, 2},
                                    {Figures, 0, 0},
                                    {Contours, 0, 1},
                                    {Contours, 1, 1}}));

    // The finished drawing has to go first, or the check for a missing file after a cancel would
    // find this one.
    ASSERT_TRUE(QFile::remove(path));
    for (const DxfExport::Stage stage : {Points, Figures, Contours}) {
        cancelAt = stage;
        EXPECT_FALSE(DxfExport::ExportPointsToDxf(path, {}, progress));
        EXPECT_FALSE(QFile::exists(path));
    }
}

// The drawing names its unit: metres 6, international feet 2, US survey feet 21.
TEST_F(DxfExportTest, TheHeaderNamesTheProjectsUnit)
{
    const DxfExportSettings nothing{.points = false, .lines = false, .contours = false};
    for (const auto& [unit, code] :
         {std::pair{UnitLength::Metre, "6"}, std::pair{UnitLength::Foot, "2"},
          std::pair{UnitLength::UsFoot, "21"}, std::pair{UnitLength::Millimetre, "4"}}) {
        GetUtility().project.length = unit;
        const QByteArray file = exported(nothing);
        // The line breaks around the number keep 2 from matching 21, and ENDSEC fixes the unit as
        // the last header entry.
        EXPECT_TRUE(file.contains(QByteArray(" 9\n$INSUNITS\n 70\n") + code + "\n 0\nENDSEC\n")) << code;
    }
}

TEST_F(DxfExportTest, OtherProgramsAndOurOwnReaderReadTheExport)
{
    store({.north = 5418000.456, .east = 652000.123, .elev = 412.5, .name = u"1"_s, .desc = u"CP"_s});
    const QString path = projectFolder() + "check.dxf";
    ASSERT_TRUE(succeeded(DxfExport::ExportPointsToDxf(path, {.id = true})));

    ASSERT_TRUE(succeeded(BackgroundLayers::instance().addDrawing(path)));
    const BackgroundLayers::Layer& layer = *BackgroundLayers::instance().layers().back();
    EXPECT_TRUE(std::ranges::any_of(layer.parts, [](const auto& part) { return part.name == u"PNT_ID"_s; }));

    // The check with the program's own reader has already run by now, so a machine without ogrinfo
    // still covers that half.
    if (QStandardPaths::findExecutable(u"ogrinfo"_s).isEmpty())
        GTEST_SKIP() << "ogrinfo is not installed";
    const QByteArray report = runProgram(u"ogrinfo"_s, {u"-al"_s, u"-q"_s, path});
    // East comes first as x and north second as y, so swapped axes would show here.
    EXPECT_TRUE(report.contains("POINT Z (652000.123 5418000.456 412.5)")) << report.toStdString();
    EXPECT_TRUE(report.contains("Layer (String) = PNT_ID")) << report.toStdString();
}

TEST_F(DxfExportTest, ContoursOfTheSurfacesThatShowThemGoOnLayerContour)
{
    // A plane rising from 10 to 30 along the first coordinate, 0.2 per unit. Level 20 therefore
    // crosses at 50, away from the edges, and is the one looked for below.
    const Coord3 corners[] = {{0, 0, 10}, {0, 100, 10}, {100, 100, 30}, {100, 0, 30}};
    SurfaceTY& surface = ProjectModel::instance().document.surfaceGroups[u"Test"_s].surfaces[u"Ground"_s];
    ProjectSurfaces::instance().placeInMap();
    surface.setTin(TinSurface::build(corners, {}, surfaceModelSettings()));
    surface.display = SurfaceDisplay::Contours;
    surfaceModelSettings().contourInterval = 5;

    const QByteArray file = exported({.points = false, .lines = false});
    EXPECT_TRUE(file.contains(" 0\nLAYER\n 2\nCONTOUR\n 70\n0\n 62\n7\n 6\nCONTINUOUS\n"));
    // Levels 10, 15, ... 30 across the slope.
    EXPECT_TRUE(
        file.contains(" 0\nPOLYLINE\n 8\nCONTOUR\n 10\n0.0\n 20\n0.0\n 30\n20.000000\n 66\n1\n 70\n0\n"))
        << file.toStdString();
    EXPECT_TRUE(file.contains(" 0\nVERTEX\n 8\nCONTOUR\n 10\n"));
    // The surface still shows its contours, so the setting alone removes them, and the layer table
    // entry goes with them.
    EXPECT_FALSE(exported({.points = false, .lines = false, .contours = false}).contains("CONTOUR"));
}

TEST_F(DxfExportTest, FiguresBecomePolylinesWithTheirArcsAsVertices)
{
    FiguresBase& figures = FiguresBase::instance();
    // A last argument of 0 starts a new figure, and the returned number passed back in adds to it.
    // Two figures below share the code ZZFENCE and stay apart by that number.
    const int straight = figures.AddPoint({.north = 0, .east = 0, .elev = 1, .name = u"1"_s},
                                          FigureLineMode::Straight, u"ZZFENCE"_s, 0);
    figures.AddPoint({.north = 0, .east = 10, .elev = 1, .name = u"2"_s}, FigureLineMode::Straight,
                     u"ZZFENCE"_s, straight);
    // A figure of a single point has no line to draw, so three figures give two polylines with two
    // vertices each.
    figures.AddPoint({.north = 5, .east = 5, .name = u"3"_s}, FigureLineMode::Straight, u"LONE"_s, 0);
    // A line through a point without an elevation does not give it one: its vertex keeps the mark for none.
    const int flat = figures.AddPoint({.north = 20, .east = 0, .elev = 2, .name = u"4"_s},
                                      FigureLineMode::Straight, u"ZZFENCE"_s, 0);
    figures.AddPoint({.north = 20, .east = 10, .name = u"5"_s}, FigureLineMode::Straight, u"ZZFENCE"_s, flat);

    const QByteArray file = exported({.points = false, .contours = false});
    EXPECT_EQ(file.count(" 0\nPOLYLINE\n"), 2);
    EXPECT_EQ(file.count(" 0\nVERTEX\n"), 4);
    EXPECT_TRUE(file.contains(" 0\nVERTEX\n 8\nDEFAULT\n 10\n10.000000\n 20\n0.000000\n 30\n1.000000\n"))
        << file.toStdString();
    EXPECT_TRUE(file.contains(" 10\n0.000000\n 20\n20.000000\n 30\n2.000000\n"));
    EXPECT_TRUE(file.contains(" 10\n10.000000\n 20\n20.000000\n 30\n-99999999.000000\n"));
    EXPECT_TRUE(file.contains(" 0\nSEQEND\n 8\nDEFAULT\n"));
}

TEST_F(DxfExportTest, ArcsAreWrittenByTheDegreeAndSplinesInTheMapsSteps)
{
    // An arc through three points of a circle of radius 100 about the origin, clockwise from north over
    // 350 degrees: one chord to each degree keeps every chord within r (1 - cos 0.5 deg) = 3.8 mm of it.
    FiguresBase& figures = FiguresBase::instance();
    // Azimuths run clockwise from north, hence cosine for north and sine for east: 90 gives north
    // 0, east 100.
    const auto onCircle = [](double azimuth, const char* name) {
        const double a = qDegreesToRadians(azimuth);
        return Pnt{.north = 100 * std::cos(a),
                   .east = 100 * std::sin(a),
                   .elev = 5,
                   .name = QString::fromLatin1(name)};
    };
    const int arc = figures.AddPoint(onCircle(0, "1"), FigureLineMode::Straight, u"ARC"_s, 0);
    figures.AddPoint(onCircle(175, "2"), FigureLineMode::ArcThroughPoint, u"ARC"_s, arc);
    figures.AddPoint(onCircle(350, "3"), FigureLineMode::Straight, u"ARC"_s, arc);
    // Two spans of a spline, each in the map's four steps.
    ProgramSettings::instance().viewRes = 4;
    const int spline = figures.AddPoint({.north = 500, .east = 0, .name = u"11"_s}, FigureLineMode::Straight,
                                        u"SPLINE"_s, 0);
    figures.AddPoint({.north = 510, .east = 10, .name = u"12"_s}, FigureLineMode::Spline, u"SPLINE"_s,
                     spline);
    figures.AddPoint({.north = 500, .east = 20, .name = u"13"_s}, FigureLineMode::Spline, u"SPLINE"_s,
                     spline);

    const QString path = projectFolder() + "curves.dxf";
    ASSERT_TRUE(succeeded(DxfExport::ExportPointsToDxf(path, {.points = false, .contours = false})));
    if (QStandardPaths::findExecutable(u"ogrinfo"_s).isEmpty())
        GTEST_SKIP() << "ogrinfo is not installed";
    // The polylines as ogrinfo reads them, each its vertices as (x, y).
    std::vector<std::vector<QPointF>> lines;
    const QString report = QString::fromUtf8(runProgram(u"ogrinfo"_s, {u"-al"_s, u"-q"_s, path}));
    // Captures everything between the brackets; the loop splits it at the commas and keeps the
    // first two numbers of each vertex, dropping the elevation.
    static const QRegularExpression kLine(uR"(LINESTRING Z \(([^)]*)\))"_s);
    for (const QRegularExpressionMatch& line : kLine.globalMatch(report)) {
        auto& vertices = lines.emplace_back();
        for (const QString& vertex : line.captured(1).split(u','))
            vertices.emplace_back(vertex.simplified().section(u' ', 0, 0).toDouble(),
                                  vertex.simplified().section(u' ', 1, 1).toDouble());
    }
    // Both lines are indexed next, so the test must stop here on any other number. Their order in
    // the report is not relied on: the circle reaches y = 100 at most, so a start above 200 marks
    // the spline.
    ASSERT_EQ(lines.size(), 2u) << report.toStdString();
    // The spline lies 500 m north.
    if (lines[0].front().y() > 200)
        std::swap(lines[0], lines[1]);
    const std::vector<QPointF>& circle = lines[0];
    // 350 chords of one degree have 351 ends.
    EXPECT_EQ(circle.size(), 351u);
    double stray = 0.0;
    // The vertices must lie on the circle itself, while a chord strays farthest at its midpoint.
    // Chords of two degrees would stray about 0.015 and break the limit of 0.004 below.
    for (std::size_t i = 0; i < circle.size(); ++i) {
        EXPECT_NEAR(std::hypot(circle[i].x(), circle[i].y()), 100.0, 1e-6);
        if (i > 0)
            stray = std::max(stray, 100.0 - std::hypot((circle[i - 1].x() + circle[i].x()) / 2,
                                                       (circle[i - 1].y() + circle[i].y()) / 2));
    }
    EXPECT_LT(stray, 0.004);
    // Two spans of four steps make eight chords, and the point where the spans meet is written
    // once: nine vertices.
    EXPECT_EQ(lines[1].size(), 9u);
}

} // namespace
