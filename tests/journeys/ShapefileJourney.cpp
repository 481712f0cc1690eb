/*
 * Sends job data out through the export menus and judges the files by bringing them back. The
 * shapefile is imported into a second project and compared with the corners first stored, while
 * the KML is turned into grid coordinates again by the external cs2cs program. Both tests set the
 * job's coordinate system before exporting, and the KML one then swaps it to see an export fail.
 */
#include "coord/localisation/CTransform.h"
#include "features/linework/CFigures.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Strings.h"
#include "platform/landxml/CgPoint.h"
#include "services/ProgramSettings.h"
#include "support/TempHome.h"
#include "support/Testing.h"
#include "support/app/AppTest.h"

#include <QFile>

namespace {

using Journey = AppTest;

/// The coordinates of a KML file's placemarks, one "longitude latitude height" line each.
QByteArray kmlCoordinates(const QString& path)
{
    QByteArray lines;
    const QByteArray text = TempHome::read(path);
    for (qsizetype at = text.indexOf("<coordinates>"); at >= 0; at = text.indexOf("<coordinates>", at + 1)) {
        // 13 is the length of the opening tag, so the text taken starts just behind it.
        const qsizetype from = at + 13;
        // cs2cs reads blank-separated columns, one position a line: -117,49,100 becomes -117 49
        // 100.
        lines += text.mid(from, text.indexOf('<', from) - from).replace(',', ' ') + '\n';
    }
    return lines;
}

/// Points and a kerb line go out as shapefiles and come back into another project through the menus.
TEST_F(Journey, Shapefiles)
{
    bootWithProject(u"Kerbs"_s);
    ProgramSettings::instance().jobCoordSys = u"UTM84-11N"_s;
    CSvPnts& points = CSvPnts::instance();
    const Pnt corners[] = {{.north = 5427455.0, .east = 500000.0, .elev = 100.0, .name = u"1"_s},
                           {.north = 5427455.0, .east = 500020.0, .elev = 100.5, .name = u"2"_s},
                           {.north = 5427475.0, .east = 500020.0, .elev = 101.0, .name = u"3"_s}};
    int kerb = 0;
    for (const Pnt& corner : corners) {
        ASSERT_TRUE(points.StorePoint(corner));
        // Passing the returned number back in keeps all three corners on one figure; the import
        // below counts on that.
        kerb = CFigures::instance().AddPoint(corner, FigureLineMode::Straight, u"KERB"_s, kerb);
    }

    menu({"Import/Export", "GIS Files", "Export Shapefile"});
    ui.expectTitle(u"Shapefile Export"_s);
    EXPECT_TRUE(ui.control(u"Help"_s).isVisible()) << "the report offers its help page";
    ui.answer("Kerbs, Kerbs_figures");
    const QString folder = projectFolder() + u"Shapefile Export/"_s;
    for (const char* ending : {".shp", ".shx", ".dbf", ".prj", ".cpg"})
        EXPECT_TRUE(QFile::exists(folder + u"Kerbs_figures"_s + QLatin1String(ending))) << ending;

    // The office sends the linework back for another job.
    const QString data = ProgramSettings::instance().dataPath;
    // Only geometry, index and attributes are copied, so the import has to manage without the .prj
    // and .cpg files.
    for (const char* ending : {".shp", ".shx", ".dbf"})
        ASSERT_TRUE(QFile::copy(folder + u"Kerbs_figures"_s + QLatin1String(ending),
                                data + u"back"_s + QLatin1String(ending)));
    createProject(u"Again"_s);
    menu({"Import/Export", "GIS Files", "Import Shapefile"});
    ui.tap(u"back.shp"_s);
    ui.tap(u"Open"_s);
    ui.expectTitle(u"Shapefile Import"_s);
    // The code travels as an attribute in the .dbf; choosing its column here gives the figure the
    // KERB checked at the end.
    ui.choose(u"Code from"_s, u"CODE"_s);
    ui.tap(u"OK"_s);
    ui.answer(u"Records of type POLYLINEZ imported: 1. Vertices read: 3, points stored: 3, figures: 1."_s);

    ASSERT_EQ(CSvPnts::instance().GetPointCount(), 3);
    for (int i = 0; i < 3; ++i) {
        // Imported points are named 1 to 3 in vertex order, so name i + 1 belongs to corners[i].
        const CgPoint* point = CSvPnts::instance().GetPoint(QString::number(i + 1));
        ASSERT_TRUE(point);
        EXPECT_EQ(point->coords(), corners[i].coords());
    }
    ASSERT_EQ(CFigures::instance().figures().size(), 1u);
    EXPECT_EQ(CFigures::instance().figures().front()->code, u"KERB"_s);
}

/// A ground-scaled job's point goes out as KML at its place on the grid: N 5427455.781, E 500000 on the
/// ground at 1.0004 is N 5429626.7633 E 500200. A job whose coordinate system cannot place it says so, and
/// the export is not reported saved.
TEST_F(Journey, KmlOfAGroundScaledJob)
{
    bootWithProject(u"Scaled"_s);
    ProgramSettings::instance().jobCoordSys = u"UTM84-11N"_s;
    Localisation ground;
    ground.scale.grid = 1.0004;
    ASSERT_TRUE(succeeded(CTransform::instance().change(ground)));
    // 0.0004 of 5427455.781 is 2170.9823124, which added gives the northing stored here; the
    // export has to divide the scale out again.
    ASSERT_TRUE(CSvPnts::instance().StorePoint(
        {.north = 5429626.7633124, .east = 500200, .elev = 100, .name = u"1"_s}));

    menu({"Import/Export", "GIS Files", "Export KML"});
    ui.type(u"File name"_s, u"scaled"_s);
    ui.tap(u"Save"_s);
    ui.answer(u"scaled.kml"_s);
    const QString path = projectFolder() + u"scaled.kml"_s;
    const QByteArray back = runProgram(u"cs2cs"_s,
                                       {u"-f"_s, u"%.3f"_s, u"+proj=longlat"_s, u"+datum=WGS84"_s, u"+to"_s,
                                        u"+proj=utm"_s, u"+zone=11"_s, u"+datum=WGS84"_s},
                                       kmlCoordinates(path));
    // cs2cs prints easting before northing; simplified() reduces its tabs and line end to single
    // blanks. The height stays 100, untouched by the scale.
    EXPECT_EQ(back.simplified(), "500000.000 5427455.781 100.000");

    ProgramSettings::instance().jobCoordSys = u"NO-SUCH-SYSTEM"_s;
    menu({"Import/Export", "GIS Files", "Export KML"});
    ui.type(u"File name"_s, u"nowhere"_s);
    ui.tap(u"Save"_s);
    ui.answer(u"could not be placed"_s);
    EXPECT_FALSE(ui.shows(u"nowhere.kml"_s)) << "no word of a saved file follows";
}

} // namespace
