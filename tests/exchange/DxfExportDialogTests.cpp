/*
 * Drives the DXF export dialog through its controls and checks the picture of the screen, the file
 * that results and the choice that is remembered.
 */
#include "exchange/dialogs/CDlgExportDXF.h"
#include "services/ProgramSettings.h"
#include "support/app/AppTest.h"

namespace {

using DxfExportDialog = AppTest;
using ScreenDxfExport = AppTest;

TEST_F(ScreenDxfExport, Dialog)
{
    bootWithProject();
    CDlgExportDXF dialog(projectFolder());
    ui.checkScreen(dialog);
}

TEST_F(DxfExportDialog, LabelsNeedPointsAndTheChoicesAreKept)
{
    bootWithProject();
    ui.run([] { exportDxf(); });
    ui.setChecked("Label point ids", true);
    ui.setChecked("Points", false);
    // Labels hang on points, so switching points off disables the label box without clearing it:
    // switched on again, the export still stores the id choice as true.
    EXPECT_FALSE(ui.isEnabled("Label point ids"));
    ui.setChecked("Points", true);
    ui.tap("Export");
    ui.type("File name", "site");
    ui.tap("Save");
    ui.answer("site.dxf");
    EXPECT_TRUE(QFile::exists(projectFolder() + "site.dxf"));
    EXPECT_TRUE(ProgramSettings::instance().dxfExport.id);
}

TEST_F(DxfExportDialog, ADxfDrawingTypedWithAnotherEndingIsNamedDxf)
{
    bootWithProject();
    ui.run([] { exportDxf(); });
    ui.tap("Export");
    ui.type("File name", "site.dwg");
    ui.tap("Save");
    // The ending is added to the typed name, not put in place of ".dwg".
    ui.answer("site.dwg.dxf");
    EXPECT_TRUE(QFile(projectFolder() + "site.dwg.dxf").size() > 0);
    EXPECT_FALSE(QFile::exists(projectFolder() + "site.dwg"));
}

} // namespace
