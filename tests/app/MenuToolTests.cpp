#include "services/MenuAppBase.h"
#include "services/PointStoreBase.h"
#include "support/app/AppTest.h"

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
}
