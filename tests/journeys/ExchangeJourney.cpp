#include "coord/CGPSPosition.h"
#include "coord/localisation/CTransform.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Strings.h"
#include "services/JournalBase.h"
#include "services/ProgramSettings.h"
#include "support/TempHome.h"
#include "support/app/AppTest.h"
#include "support/app/GnssRecords.h"
#include "ui/units/CSurveyUtility.h"
#include "view/background/BackgroundLayers.h"
#include "view/background/DrawingConverter.h"

#include <QStandardPaths>

#include <algorithm>
#include <functional>

namespace {

using Journey = AppTest;

/// Imports `file` of the data folder through Import ASCII, in `layout` unless it is empty, and takes the
/// message that counts the points stored.
void importAscii(ScreenDriver& ui, const QString& file, const QString& layout, const QString& stored)
{
    walkMenu(ui, {"Import/Export", "Points and Reports", "Import ASCII"});
    ui.tap("Browse");
    ui.tap(file);
    ui.tap("Open");
    if (!layout.isEmpty())
        ui.choose("Layout", layout);
    ui.tap("Import");
    ui.answer(stored);
}

/// Exports the points through Export ASCII into `name` of the project's folder, in the form that
/// `choose` sets on the first page, and takes the message that counts the points written.
void exportAscii(ScreenDriver& ui, const std::function<void()>& choose, const QString& name,
                 const QString& written)
{
    walkMenu(ui, {"Import/Export", "Points and Reports", "Export ASCII"});
    ui.expectTitle("Export ASCII");
    if (choose)
        choose();
    ui.tap("OK");
    ui.type("File name", name);
    ui.tap("Save");
    ui.answer(written);
}

const QByteArray kDrawing =
    "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nLWPOLYLINE\r\n8\r\nKERB\r\n70\r\n129\r\n"
    "10\r\n5000\r\n20\r\n1000\r\n42\r\n-1\r\n10\r\n5002\r\n20\r\n1000\r\n10\r\n5002\r\n20\r\n1005\r\n"
    "0\r\nMTEXT\r\n8\r\nNOTES\r\n1\r\nnot shown\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n";

TEST_F(Journey, Exchange)
{
    bootWithProject(u"Site"_s);
    const QString data = ProgramSettings::instance().dataPath;
    TempHome::write(data + "control.csv", "1,5000,1000,50,CP\r\n2,5010,1010,51,CP\r\n");
    TempHome::write(data + "kerb.dxf", kDrawing);

    importAscii(ui, "control.csv", {}, "2 points stored");
    EXPECT_EQ(CSvPnts::instance().GetPointCoords(u"1"_s)->elev, 50);

    exportAscii(ui, {}, "points", "2 points written to points.csv.");
    EXPECT_EQ(TempHome::read(projectFolder() + "points.csv"),
              "1,5000.000,1000.000,50.000,CP\n2,5010.000,1010.000,51.000,CP\n");
    // Fields between blanks are offered as a text file.
    exportAscii(
        ui, [this] { ui.choose("Delimiter", "Space"); }, "spaced", "2 points written to spaced.txt.");
    EXPECT_TRUE(TempHome::read(projectFolder() + "spaced.txt").startsWith("1 5000.000 1000.000 50.000 CP\n"));

    menu({"Import/Export", "Drawings and Images", "Import Drawing"});
    ui.tap("kerb.dxf");
    ui.tap("Open");
    ui.answer("MTEXT: 1");
    ui.expectTitle("Map Layers");
    ui.tap("Close");
    ASSERT_TRUE(BackgroundLayers::instance().findFile(projectFolder() + "kerb.dxf"));
    EXPECT_TRUE(QFile::exists(projectFolder() + "kerb.dxf"));

    menu({"Import/Export", "Drawings and Images", "Export DXF"});
    ui.setChecked("Label point ids", true);
    ui.tap("Export");
    ui.type("File name", "result");
    ui.tap("Save");
    ui.answer("result.dxf");
    const QString exported = projectFolder() + "result.dxf";
    ASSERT_TRUE(QFile::exists(exported));

    // The exported drawing loads back as a background layer.
    ASSERT_TRUE(succeeded(BackgroundLayers::instance().addDrawing(exported)));

    if (QStandardPaths::findExecutable(u"ogrinfo"_s).isEmpty())
        GTEST_SKIP() << "ogrinfo is not installed";
    const QByteArray report = runProgram(u"ogrinfo"_s, {u"-al"_s, u"-q"_s, exported});
    EXPECT_TRUE(report.contains("POINT Z (1000 5000 50)")) << report.toStdString();
    EXPECT_TRUE(report.contains("POINT Z (1010 5010 51)")) << report.toStdString();
}

// A keyed point has its latitude, longitude and ellipsoidal height from the projection; a localised one,
// whose coordinates are not the projection's, has none. Expected values by PROJ's cs2cs: no geoid, so the
// height is the elevation.
TEST_F(Journey, TheExtendedExportGivesKeyedPointsTheirGeodeticPosition)
{
    bootWithProject(u"Site"_s);
    ui.run([] { ProgramSettings::instance().jobCoordSys = u"UTM84-11N"_s; });
    ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{5427455.781, 500000, 12.5, u"1"_s, u"CP"_s}));
    const auto extended = [this] {
        ui.choose("Format", "Extended");
        ui.choose("Latitude and longitude", "Decimal degrees");
    };
    exportAscii(ui, extended, "geo", "1 points written to geo.csv.");
    EXPECT_TRUE(TempHome::read(projectFolder() + "geo.csv")
                    .startsWith("1,5427455.781,500000.000,12.500,CP,,48.99999999821,-117.00000000000,12.500"))
        << TempHome::read(projectFolder() + "geo.csv").toStdString();

    // Under a datum transformation of the job, a point that the rover measured at 49°N 117°W, 100 m above
    // the ellipsoid, goes out there again, not 100 m beside it where the grid alone would put it.
    Localisation helmert{.method = Localisation::Method::Helmert};
    helmert.helmert.translation = {100, 0, 0};
    ASSERT_TRUE(succeeded(CTransform::instance().change(helmert)));
    const Result<Coord3> grid = CGPSPosition::instance().ConvertToGrid({49, -117, 100});
    ASSERT_TRUE(grid);
    ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{grid->north, grid->east, grid->elev, u"2"_s, u"CP"_s}));
    exportAscii(ui, extended, "datum", "2 points written to datum.csv.");
    const QList<QByteArray> rows = TempHome::read(projectFolder() + "datum.csv").split('\n');
    const auto row = std::ranges::find_if(rows, [](const QByteArray& line) { return line.startsWith("2,"); });
    ASSERT_NE(row, rows.end());
    const QList<QByteArray> fields = row->trimmed().split(',');
    ASSERT_GE(fields.size(), 9);
    EXPECT_NEAR(fields[6].toDouble(), 49, 1e-8);
    EXPECT_NEAR(fields[7].toDouble(), -117, 1e-8);
    EXPECT_NEAR(fields[8].toDouble(), 100, 1e-3);
    ASSERT_TRUE(CSvPnts::instance().DeletePoint(u"2"_s));

    Localisation local{.method = Localisation::Method::Similarity};
    local.similarity.translation = {-5426455, -498000, 0};
    ASSERT_TRUE(succeeded(CTransform::instance().change(local)));
    exportAscii(ui, extended, "local", "1 points written to local.csv.");
    EXPECT_TRUE(
        TempHome::read(projectFolder() + "local.csv").startsWith("1,5427455.781,500000.000,12.500,CP,,,,"))
        << TempHome::read(projectFolder() + "local.csv").toStdString();
}

// A DWG drawing is named so, whatever else the typed name ends with.
TEST_F(Journey, ADwgExportAddsItsEndingToATypedName)
{
    bootWithProject(u"Site"_s);
    ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{5000, 1000, 50, u"1"_s}));
    menu({"Import/Export", "Drawings and Images", "Export DXF"});
    ui.setChecked("Write a DWG drawing", true);
    ui.tap("Export");
    ui.type("File name", "plan.v2");
    ui.tap("Save");
    if (QFileInfo(DrawingConverter::programPath()).isExecutable()) {
        ui.answer("plan.v2.dwg");
        EXPECT_TRUE(QFile::exists(projectFolder() + "plan.v2.dwg"));
    } else {
        ui.answer("DWG drawings need a drawing converter");
    }
    EXPECT_FALSE(QFile::exists(projectFolder() + "plan.v2"));
}

// A point keeps its ellipsoidal height in metres; in a project in feet it goes out in feet, as it came in,
// and so do its precisions. A point that came without precisions goes out without, not with a perfect 0.0000.
TEST_F(Journey, AProjectInFeetExportsTheEllipsoidalHeightsAsImported)
{
    bootWithProject(u"Site"_s);
    ui.run([] {
        GetUtility().project.length = UnitLength::Foot;
        GetUtility().project.coordinateOrder = CoordinateOrder::EastNorth;
    });
    const QString data = ProgramSettings::instance().dataPath;
    TempHome::write(data + "gnss.csv", "G1,1000,5000,50,CP,found,49.5,-117.25,328.084,0.033,0.033,0.066\r\n"
                                       "G2,1010,5010,51,CP,,49.6,-117.2,330.000,,,\r\n");

    importAscii(ui, "gnss.csv", "Extended", "2 points stored");
    exportAscii(
        ui,
        [this] {
            ui.choose("Format", "Extended");
            ui.choose("Latitude and longitude", "Decimal degrees");
        },
        "gnss", "2 points written to gnss.csv.");
    const QByteArray text = TempHome::read(projectFolder() + "gnss.csv");
    EXPECT_TRUE(text.startsWith(
        "G1,1000.000,5000.000,50.000,CP,found,49.50000000000,-117.25000000000,328.084,0.0330,0.0330,0.0660\n"
        "G2,1010.000,5010.000,51.000,CP,,49.60000000000,-117.20000000000,330.000,,,\n"))
        << text.toStdString();
}

// Earth-centred figures are metres whatever the project's unit: the baseline file of a project in feet. A
// name typed without an extension is a baseline file.
TEST_F(Journey, AProjectInFeetWritesItsBaselineFileInMetres)
{
    bootWithProject(u"Site"_s);
    ui.run([] { GetUtility().project.length = UnitLength::Foot; });
    const Pnt rover{.north = 5000, .east = 1000, .elev = 50, .name = u"R1"_s};
    ASSERT_TRUE(CSvPnts::instance().StorePoint(rover));
    JournalBase::instance().WriteGnssPoint(fixedOnTheBaseAt49N117W(rover));

    exportAscii(
        ui, [this] { ui.choose("Format", "CST"); }, "baselines", "1 points written to baselines.cst.");
    const QStringList row = QString::fromUtf8(TempHome::read(projectFolder() + "baselines.cst"))
                                .split(u'\n', Qt::SkipEmptyParts)
                                .value(0)
                                .split(u',');
    ASSERT_EQ(row.size(), 38);
    // CartConvert -p 3 of 49 -117 100; the baseline as measured, to the thousandth of a foot the journal
    // keeps.
    EXPECT_NEAR(row[7].toDouble(), -1903355.417, 0.001);
    EXPECT_NEAR(row[9].toDouble(), 4790634.218, 0.001);
    EXPECT_NEAR(row[20].toDouble(), 10, 0.0005);
    EXPECT_NEAR(row[22].toDouble(), 30, 0.0005);
}

} // namespace
