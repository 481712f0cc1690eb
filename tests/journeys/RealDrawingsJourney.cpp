#include "platform/base/Strings.h"
#include "services/ProgramSettings.h"
#include "support/Corpora.h"
#include "support/TempHome.h"
#include "support/app/AppTest.h"
#include "view/background/BackgroundLayers.h"

#include <QFile>

namespace {

using Journey = AppTest;

TEST_F(Journey, DrawingsAsCadProgramsWriteThem)
{
    bootWithProject(u"Site"_s);
    const QString data = ProgramSettings::instance().dataPath;
    for (const QString& name : {u"block-cycle.dxf"_s, u"binary.dxf"_s}) {
        QFile file(testDataFile(u"dxf/"_s + name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        TempHome::write(data + name, file.readAll());
    }

    // The blocks that insert each other are named among what is not shown.
    menu({"Import/Export", "Drawings and Images", "Import Drawing"});
    ui.tap("block-cycle.dxf");
    ui.tap("Open");
    ui.answer("Inserts of blocks in each other (B > A > B): 1");
    ui.expectTitle("Background Maps");
    ui.tap("Close");
    EXPECT_TRUE(BackgroundLayers::instance().findFile(projectFolder() + "block-cycle.dxf"));

    menu({"Import/Export", "Drawings and Images", "Import Drawing"});
    ui.tap("binary.dxf");
    ui.tap("Open");
    ui.answer("binary drawings are not read");
    EXPECT_FALSE(BackgroundLayers::instance().findFile(projectFolder() + "binary.dxf"));
}

} // namespace
