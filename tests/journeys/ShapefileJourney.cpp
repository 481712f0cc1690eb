#include "features/linework/CFigures.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Strings.h"
#include "platform/landxml/CgPoint.h"
#include "services/ProgramSettings.h"
#include "support/TempHome.h"
#include "support/app/AppTest.h"

#include <QFile>

namespace {

using Journey = AppTest;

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
    for (const char* ending : {".shp", ".shx", ".dbf"})
        ASSERT_TRUE(QFile::copy(folder + u"Kerbs_figures"_s + QLatin1String(ending),
                                data + u"back"_s + QLatin1String(ending)));
    createProject(u"Again"_s);
    menu({"Import/Export", "GIS Files", "Import Shapefile"});
    ui.tap(u"back.shp"_s);
    ui.tap(u"Open"_s);
    ui.expectTitle(u"Shapefile Import"_s);
    ui.choose(u"Code from"_s, u"CODE"_s);
    ui.tap(u"OK"_s);
    ui.answer(u"Records of type POLYLINEZ imported: 1. Vertices read: 3, points stored: 3, figures: 1."_s);

    ASSERT_EQ(CSvPnts::instance().GetPointCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const CgPoint* point = CSvPnts::instance().GetPoint(QString::number(i + 1));
        ASSERT_TRUE(point);
        EXPECT_EQ(point->coords(), corners[i].coords());
    }
    ASSERT_EQ(CFigures::instance().figures().size(), 1u);
    EXPECT_EQ(CFigures::instance().figures().front()->code, u"KERB"_s);
}

} // namespace
