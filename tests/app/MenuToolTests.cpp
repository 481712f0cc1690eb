#include "model/landxml/LXDocTY.h"
#include "model/landxml/LandXML.h"
#include "raw/journal/CTDSRaw.h"
#include "services/MenuAppBase.h"
#include "services/PointStoreBase.h"
#include "support/LandXmlPoints.h"
#include "support/TempHome.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"

using MenuTools = AppTest;

// The tools that the coordinate and settings menus lead to open their own pages, and Cancel leaves them.
TEST_F(MenuTools, CoordinateAndSettingsItemsOpenTheirPages)
{
    bootWithProject();
    const struct {
        QStringList path;
        const char* title;
    } kItems[] = {
        {{"Settings", "Coordinate System"}, "Coordinate System"},
        {{"Settings", "Options"}, "Program Settings"},
        {{"Calculations", "Convert Coordinates"}, "Coordinate Calculator"},
        {{"Survey Tools", "Localisation", "Localisation Settings"}, "Transformation Parameters"},
        {{"Data Management", "Point Database"}, "Point Database"},
    };
    for (const auto& item : kItems) {
        SCOPED_TRACE(item.path.join(" > ").toStdString());
        menu(item.path);
        ui.expectTitle(item.title);
        ui.press(Qt::Key_F5);
        EXPECT_NE(ui.title(), item.title);
        ui.run([] { MenuAppBase::instance().ClearPageStack(); });
        ui.closeAll();
    }
}

// The survey goes to a LandXML file that another reader takes.
TEST_F(MenuTools, ExportLandXmlWritesThePointsAndTheSurvey)
{
    bootWithProject();
    ui.run([] { ASSERT_TRUE(PointStoreBase::instance().StorePoint(Pnt{5000, 1000, 50, u"7"_s, u"CP"_s})); });
    menu({"Import/Export", "Drawings and Images", "Export LandXML"});
    ui.expectTitle("LandXML File Export");
    ui.type("File name", "survey");
    ui.tap("Save");
    ui.answer("survey.xml");
    const QString path = projectFolder() + "survey.xml";
    const QByteArray points = runProgram("xmllint", {"--xpath", "count(//*[local-name()='CgPoint'])", path});
    EXPECT_EQ(points.trimmed(), "1");
    // The program's version stands as readers compare versions, with no blank before it.
    const QByteArray version =
        runProgram("xmllint", {"--xpath", "string(//*[local-name()='Application']/@version)", path});
    EXPECT_EQ(version, "9.3.24.0\n");
}

// A job with a scan exports it in a HeXML section after the points, and the file reads back with them.
TEST_F(MenuTools, ExportLandXmlOfAJobWithAScanReadsBackWhole)
{
    boot();
    startSiteWithTheTotalStationDemo(ui);
    ui.run([] {
        ASSERT_TRUE(PointStoreBase::instance().StorePoint(Pnt{5000, 1000, 50, u"7"_s, u"CP"_s}));
        ASSERT_TRUE(CTDSRaw::instance().WriteRawLine(u"SC,TY0,FIScan1.pts,,HS0.05,VS0.05"_s));
    });
    menu({"Import/Export", "Drawings and Images", "Export LandXML"});
    ui.type("File name", "scanned");
    ui.tap("Save");
    ui.answer("scanned.xml");
    const QString path = projectFolder("Site") + "scanned.xml";
    // Python's own XML reader counts what was written.
    const QByteArray counted =
        runProgram("python3", {"-c",
                               "import sys, xml.etree.ElementTree as T\n"
                               "names = [e.tag.split('}')[-1] for e in T.parse(sys.argv[1]).iter()]\n"
                               "print(names.count('CgPoint'), names.count('Scan'))",
                               path});
    ASSERT_EQ(counted.trimmed(), "2 1") << "the station, point 7 and one scan";

    LXDocTY read;
    ASSERT_TRUE(LandXML::Load(path, read));
    EXPECT_EQ(pointNamesOf(read), (QStringList{"1", "7"}));
}
// A day's LandXML in a project on UTM83-11: the design point 201, staked from the demo set-up on 1 (N 100,
// E 100, oriented due north) 40 m out at 30 degrees, N 134.641016 E 120, stays a design point ("to stake
// out"); the point stored at the stake is the staked-out one; and the file names the coordinate system, NAD83
// UTM zone 11N (EPSG 26911), as python's XML reader finds it.
TEST_F(MenuTools, ExportLandXmlNamesTheCoordinateSystemAndKeepsStakedDesignPointsDesignPoints)
{
    boot();
    startSiteWithTheTotalStationDemo(ui);
    ui.run([] { ASSERT_TRUE(PointStoreBase::instance().StorePoint(Pnt{134.641016, 120, 100, u"201"_s})); });
    menu({"Staking", "Stake Points"});
    ui.type("Point", "201");
    ui.press(Qt::Key_Return);
    ui.tap("Stake");
    ui.tap("OK");
    measureManualShot(ui, "30", "90", "40.01");
    ui.tap("Store");
    ui.expectTitle("Staked Point");
    ui.tap("Store");
    ui.expectTitle("Store Point");
    const QString staked = ui.value("Point");
    ui.tap("Store");
    ui.expectTitle("Stake Points");
    ui.tap("Cancel");
    ui.closeAll();

    menu({"Import/Export", "Drawings and Images", "Export LandXML"});
    ui.type("File name", "day");
    ui.tap("Save");
    ui.answer("day.xml");
    const QByteArray read = runProgram(
        "python3", {"-c",
                    "import sys, xml.etree.ElementTree as T\n"
                    "n = '{http://www.landxml.org/schema/LandXML-1.0}'\n"
                    "root = T.parse(sys.argv[1]).getroot()\n"
                    "roles = {p.get('name'): p.get('role') for p in root.iter(n + 'CgPoint')}\n"
                    "print(roles[sys.argv[2]], '|', roles[sys.argv[3]])\n"
                    "cs = root.find(n + 'CoordinateSystem')\n"
                    "print(cs.get('name'), cs.get('epsgCode'), 'UTM zone 11N' in cs.get('ogcWktCode'))",
                    projectFolder("Site") + "day.xml", "201", staked});
    EXPECT_EQ(read, "to stake out | staked out\nUTM83-11 26911 True\n");
}

// A SIMA file read into a project that holds point 7: the question for each line that gives no point says
// which and why, and Yes goes on. Lines count from the header: 7 on line 2 is there already, line 3's
// northing is no number, and 9 on line 4 is stored at N10 E20 Z3.
TEST_F(MenuTools, ImportSimaSaysWhichLineGaveNoPointAndWhy)
{
    bootWithProject();
    ui.run([] { ASSERT_TRUE(PointStoreBase::instance().StorePoint(Pnt{5000, 1000, 50, u"7"_s})); });
    TempHome::write(projectFolder() + "in.sim",
                    "G00,4,x,\nA01,7,a,5,6,1,\nA01,8,b,x,100,1,\nA01,9,c,10,20,3,\n");
    menu({"Import/Export", "Points and Reports", "Import SIMA"});
    openProjectFile(ui, "Job", "in.sim");
    ui.answer("Line 2 of the file: point 7 already exists and was not stored", "Yes");
    ui.answer("Line 3 of the file is not a point", "Yes");
    ui.answer("1 data successfully imported.");
    const CgPoint* seven = PointStoreBase::instance().GetPoint("7");
    ASSERT_TRUE(seven);
    EXPECT_EQ(seven->north, 5000) << "the point there already is kept";
    const CgPoint* nine = PointStoreBase::instance().GetPoint("9");
    ASSERT_TRUE(nine);
    EXPECT_EQ(nine->north, 10);
    EXPECT_EQ(nine->east, 20);
    EXPECT_EQ(nine->elev, 3);
    EXPECT_FALSE(PointStoreBase::instance().GetPoint("8"));
}
