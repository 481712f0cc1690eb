/*
 * Drives the attribute, figure, code library, code group and point store dialogs as a user would,
 * then checks the models, tables and settings behind them. A test boots the program, usually with
 * a project, opens a dialog through ui.run and works it with taps and typing. ui.run comes back
 * while the dialog is still open, so a result assigned inside its lambda is there once the dialog
 * has closed, and what the lambda captures by reference has to live until then. Some tests make
 * their own CFeatureDB on the project folder, while those on GisProject use the one the open
 * project provides.
 */
#include "GisFixtures.h"
#include "features/automap/CDlgAutomapList.h"
#include "features/groupcodes/CGroupCodeCollectDlg.h"
#include "features/groupcodes/CGroupCodeEngine.h"
#include "features/linework/CFigures.h"
#include "measure/offsets/COffsets.h"
#include "model/automap/AutomapCollectionTY.h"
#include "model/dialogs/store/CDlgEditPnts.h"
#include "model/points/CSvPnts.h"
#include "platform/base/CProjectFiles.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseDoc.h"
#include "services/CTYBaseMainFrame.h"
#include "support/app/AppTest.h"
#include "ui/controls/CGridCtrl.h"

#include <QListWidget>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

using ScreenFeatures = AppTest;

// Entering and storing are separate steps tied together by the point's name: editPointAttributes
// collects the values, and the record is looked for after savePointAttributes has been called with
// the same name.
TEST_F(ScreenFeatures, AttributeDialogAsksForEveryValueAndStoresThem)
{
    bootWithProject();
    TempHome::write(u"trees.fea"_s, kTreesAndWalls);
    CFeatureDB db(projectFolder(), {u"Job.dbf"_s, u"Job_figures.dbf"_s});
    ASSERT_TRUE(succeeded(db.LoadFeatureFile(TempHome::path(u"trees.fea"_s))));

    ui.run([&] { db.editPointAttributes(u"7"_s, u"tree"_s, false); });
    EXPECT_EQ(ui.value(u"Feature"_s), "Tree");
    EXPECT_EQ(ui.grid().GetItemText(0, 1), "<not set>");
    ui.checkScreen(u"1"_s);
    // No value has been entered yet, so OK is refused. The dialog stays open after the message,
    // and the steps that follow go on in it.
    ui.tap(u"OK"_s);
    ui.answer(u"Enter a value."_s);

    ui.tap(u"Defaults"_s);
    EXPECT_EQ(ui.grid().GetItemText(0, 1), "Oak");
    EXPECT_EQ(ui.grid().GetItemText(1, 1), "1.50");
    // Three tries at the same cell: "ten" is no number, 12 is above the limit of 10.00, and 7.25
    // passes. A refusal leaves the cell to be typed over, so the dialog need not be opened again.
    ui.grid().enterText(1, 1, u"ten"_s);
    ui.tap(u"OK"_s);
    ui.answer(u"Enter a number."_s);
    ui.grid().enterText(1, 1, u"12"_s);
    ui.tap(u"OK"_s);
    ui.answer(u"must not be more than 10.00"_s);
    ui.grid().enterText(1, 1, u"7.25"_s);
    ui.grid().enterText(2, 1, u"Poor - Dying"_s);
    ui.tap(u"OK"_s);

    ui.run([&] { db.savePointAttributes(u"7"_s); });
    // FindRecord gives the index of the feature whose table holds the point, not a row in that
    // table; 0 is the tree. GetFeature takes that index and no point name, so the lookup has to
    // come first for the attributes to be those of this point.
    ASSERT_EQ(db.FindRecord(u"7"_s, FeatureList::Points), 0);
    const GisFeature& tree = *db.GetFeature(0, FeatureList::Points);
    EXPECT_EQ(tree.attributes[1].number, 7.25);
    EXPECT_EQ(tree.attributes[2].selectedEntry(), "Poor - Dying");
    // This row was not typed into: its yes comes from the tap on Defaults.
    EXPECT_TRUE(tree.attributes[3].yes);

    // The next tree opens unset; Values shows what the last one was given, to be taken again.
    ui.run([&] { db.editPointAttributes(u"8"_s, u"tree"_s, false); });
    EXPECT_EQ(ui.grid().GetItemText(1, 1), "<not set>");
    ui.tap(u"Values"_s);
    EXPECT_EQ(ui.grid().GetItemText(0, 1), "Oak");
    EXPECT_EQ(ui.grid().GetItemText(1, 1), "7.25");
    EXPECT_EQ(ui.grid().GetItemText(2, 1), "Poor - Dying");
    ui.tap(u"OK"_s);
    ui.run([&] { db.savePointAttributes(u"8"_s); });
    ASSERT_EQ(db.FindRecord(u"8"_s, FeatureList::Points), 0) << "a tree";
    EXPECT_EQ(db.GetFeature(0, FeatureList::Points)->attributes[1].number, 7.25);
}

// A list cell opens its entries at one tap. An optional list left at "not set" is refused like any other
// value not set: it can be empty only after Defaults, when the list has no default entry.
TEST_F(ScreenFeatures, AListAttributeOpensAtOneTapAndMustBeChosenOnceShownUnset)
{
    bootWithProject();
    TempHome::write(u"trees.fea"_s, kTreesAndWalls);
    CFeatureDB db(projectFolder(), {u"Job.dbf"_s, u"Job_figures.dbf"_s});
    ASSERT_TRUE(succeeded(db.LoadFeatureFile(TempHome::path(u"trees.fea"_s))));
    // Holds the test to its premise: the attribute is optional in the library, so the refusal
    // further down is not that of a required one.
    ASSERT_EQ(db.GetFeature(0, FeatureList::Points)->attributes[2].entry, GisAttribute::Entry::Optional);

    ui.run([&] { db.editPointAttributes(u"7"_s, u"tree"_s, false); });
    ui.grid().enterText(0, 1, u"Elm"_s);
    ui.grid().enterText(1, 1, u"2"_s);
    CGridCtrl& grid = ui.grid();
    // The tap goes to the centre of the cell's own rectangle, in viewport coordinates, so the list
    // that opens is due to one tap on the cell and not to text entered by the test.
    ui.tap(*grid.viewport(), grid.visualRect(grid.model()->index(2, 1)).center());
    ui.checkScreen(u"list"_s);
    ui.tap(u"Poor - Dying"_s);
    EXPECT_EQ(grid.GetItemText(2, 1), "Poor - Dying");
    grid.enterText(2, 1, u"<not set>"_s);
    ui.tap(u"OK"_s);
    ui.answer(u"Enter a value."_s);
    ui.tap(*grid.viewport(), grid.visualRect(grid.model()->index(2, 1)).center());
    ui.tap(u"Good"_s);
    ui.tap(u"OK"_s);
    // The save below is called directly and not through ui.run, so the dialog is first given time
    // to finish closing after OK.
    ui.settle();
    db.savePointAttributes(u"7"_s);
    ASSERT_EQ(db.FindRecord(u"7"_s, FeatureList::Points), 0);
    EXPECT_EQ(db.GetFeature(0, FeatureList::Points)->attributes[2].selectedEntry(), "Good");
}

// A fixed list attribute shows its default entry, offers no other, and is stored with it: a post of the kind
// Steel, the second of the two entries, which the library makes the default.
TEST_F(ScreenFeatures, AFixedListAttributeIsStoredWithItsDefaultEntry)
{
    bootWithProject();
    TempHome::write(u"posts.fea"_s, "$F1,\n"
                                    "Post,,1,,,,POSTS,\n"
                                    "3,Kind,2,2,Wood,0,,Steel,0,,\n"
                                    "300,KIND,2,\n");
    CFeatureDB db(projectFolder(), {u"Job.dbf"_s, u"Job_figures.dbf"_s});
    ASSERT_TRUE(succeeded(db.LoadFeatureFile(TempHome::path(u"posts.fea"_s))));

    ui.run([&] { db.editPointAttributes(u"3"_s, u"post"_s, false); });
    EXPECT_EQ(ui.value(u"Feature"_s), "Post");
    CGridCtrl& grid = ui.grid();
    EXPECT_EQ(grid.GetItemText(0, 1), "Steel") << "a new point shows the fixed default, not unset";
    ui.tap(*grid.viewport(), grid.visualRect(grid.model()->index(0, 1)).center());
    EXPECT_FALSE(ui.shows(u"Wood"_s)) << "no entries to choose from";
    ui.tap(u"OK"_s);
    ui.run([&] { db.savePointAttributes(u"3"_s); });
    // The table is opened from disk, past CFeatureDB, so the check is on what was written: a
    // single record with the point's name in field 0 and the kind in field 1. Trimming keeps
    // padding of the text fields out of the comparison.
    DbfTable posts;
    ASSERT_TRUE(posts.open(projectFolder() + u"POSTS.dbf"_s));
    ASSERT_EQ(posts.records().size(), 1U);
    const std::optional<DbfRecord> record = posts.read(posts.records().front());
    ASSERT_TRUE(record);
    EXPECT_EQ(record->text(0).trimmed(), "3");
    EXPECT_EQ(record->text(1).trimmed(), "Steel");
}

TEST_F(ScreenFeatures, FigureListStartsEndsAndChoosesFigures)
{
    bootWithProject();
    CFigures& figures = CFigures::instance();
    // Eleven figures make text order differ from number order: 1, 10, 11, 2 and so on, so row 1
    // holds 10 where a numeric sort would have 2. They also make 12 the index offered for the next
    // EP figure.
    for (int i = 0; i < 11; ++i)
        ASSERT_NE(figures.AddFigure({.code = u"EP"_s}), 0);
    figures.SetActiveFigure(figures.figures().front()->number);

    std::optional<int> chosen;
    ui.run([&] { chosen = figures.PickFigureFromList(true); });
    // The index column sorts as text.
    EXPECT_EQ(ui.grid().GetItemText(1, 0), "10");
    ui.checkScreen(u"1"_s);

    ui.tap(u"New"_s);
    EXPECT_EQ(ui.value(u"Figure"_s), "EP:12");
    ui.checkScreen(u"2"_s);
    ui.type(u"Name"_s, u"North kerb"_s);
    ui.tap(u"OK"_s);
    const FigInfo* added = figures.activeFigure();
    ASSERT_TRUE(added);
    EXPECT_EQ(added->name, "North kerb");
    EXPECT_EQ(ui.grid().selectedRow(), ui.grid().findRow(added->number));

    // With Open Only on, ending the figure takes its row out of the list, hence kNoRow. The second
    // tap turns the filter off and the row is back, but it has to be found and selected again
    // before Close Figure can act on it.
    ui.tap(u"Open Only"_s);
    ui.grid().setSelectedRow(ui.grid().findRow(added->number));
    ui.tap(u"End/Reopen"_s);
    EXPECT_EQ(ui.grid().findRow(added->number), CGridCtrl::kNoRow);
    ui.tap(u"Open Only"_s);
    ui.grid().setSelectedRow(ui.grid().findRow(added->number));
    // The new figure has no points, so closing it is refused. The refusal must also leave its
    // ended state alone, which End/Reopen set just before.
    ui.tap(u"Close Figure"_s);
    ui.answer(u"at least three points"_s);
    EXPECT_TRUE(figures.FindFigure(added->number)->ended) << "ended before, and still ended";
    ui.tap(u"OK"_s);
    EXPECT_EQ(chosen, added->number);

    // A double tap chooses the figure tapped.
    ui.run([&] { chosen = figures.PickFigureFromList(true); });
    ui.doubleTap(u"3"_s);
    EXPECT_EQ(chosen, 3);
}

TEST_F(ScreenFeatures, ACodeChosenForANewFigureBecomesTheStripsCode)
{
    bootWithProject();
    CFigures& figures = CFigures::instance();
    ui.run([&] { (void)figures.PickFigureFromList(true); });
    ui.tap(u"New"_s);
    ui.tap(u"No Code"_s);
    ui.tap(u"BLDG"_s);
    ui.tap(u"OK"_s);
    EXPECT_EQ(ui.value(u"Figure"_s), "BLDG:1");
    // Checked while both dialogs are still open: the code takes effect when it is chosen, not when
    // the new figure is accepted. The two taps on Cancel then leave the figure dialog and the
    // list.
    EXPECT_EQ(CTYBaseApp::instance().GetTopoCode(), "BLDG");
    ui.tap(u"Cancel"_s);
    ui.tap(u"Cancel"_s);
}

TEST_F(ScreenFeatures, CodeLibraryAddsCodesWithTheirStyleAndDeletesThem)
{
    bootWithProject();
    std::optional<QString> chosen;
    ui.run([&] { chosen = CDlgAutomapList::chooseCode({}); });
    ui.checkScreen(u"1"_s);
    ui.tap(u"New"_s);
    ui.type(u"SAPLING"_s);
    ui.tap(u"OK"_s);
    ui.checkScreen(u"2"_s);
    // The comma makes OK refuse the style, and the dialog stays open. The pickers are then opened
    // and cancelled in that same dialog before the description is corrected.
    ui.type(u"Description"_s, u"Tree, deciduous"_s);
    ui.tap(u"OK"_s);
    ui.answer(u"cannot contain a comma"_s);
    ui.tap(u"Symbol"_s);
    ui.checkScreen(u"symbols"_s);
    ui.tap(u"Cancel"_s);
    ui.tap(u"Line Colour"_s);
    ui.checkScreen(u"colours"_s);
    ui.tap(u"Cancel"_s);
    ui.type(u"Description"_s, u"Deciduous tree"_s);
    ui.type(u"Symbol size"_s, u"1.25"_s);
    ui.tap(u"OK"_s);
    // Three lower-case letters are enough: the field completes them to the code just added, in the
    // library's own spelling, and OK returns the completed code.
    ui.type(u"Code"_s, u"sap"_s);
    EXPECT_EQ(ui.value(u"Code"_s), "SAPLING");
    ui.tap(u"OK"_s);
    EXPECT_EQ(chosen, "SAPLING");

    // After the restart the library is asked afresh, so the style checked is one that was kept
    // between runs and not one left in memory. The lookup gives null for a code the library lacks,
    // so it is asserted before its fields are read.
    restart();
    const FeatureControl* tree = AutomapCollectionTY::instance().FindFeatNotDefault(u"SAPLING"_s);
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->description, "Deciduous tree");
    EXPECT_NEAR(tree->markerSize, 1.25, 1e-6);

    ui.run([&] { chosen = CDlgAutomapList::chooseCode({}); });
    ui.grid().setSelectedRow(ui.grid().findRow(u"SAPLING"_s));
    ui.tap(u"Delete"_s);
    ui.answer(u"Delete SAPLING?"_s, u"Yes"_s);
    // A deleted code can be added again under the same name. The first OK accepts the name and the
    // second the style; Cancel then leaves the list without a choice, and the code added stays in
    // the library all the same.
    ui.tap(u"New"_s);
    ui.type(u"SAPLING"_s);
    ui.tap(u"OK"_s);
    ui.tap(u"OK"_s);
    ui.tap(u"Cancel"_s);
    EXPECT_TRUE(AutomapCollectionTY::instance().FindFeatNotDefault(u"SAPLING"_s));
}

// Up and Down in the list choose the row they move to, as a tap does: the code shown is the code taken. A
// double tap on a row takes its code and closes the list at once.
TEST_F(ScreenFeatures, CodeLibraryArrowKeysChooseTheRowTheyMoveTo)
{
    bootWithProject();
    std::optional<QString> chosen;
    ui.run([&] { chosen = CDlgAutomapList::chooseCode({}); });
    ui.tap(u"TOE"_s);
    EXPECT_EQ(ui.value(u"Code"_s), "TOE");
    // The rows run TOE, TOP, TREE. Two steps down from TOE reach TREE, and one step back up gives
    // TOP, which is the code OK returns.
    ui.press(Qt::Key_Down);
    ui.press(Qt::Key_Down);
    EXPECT_EQ(ui.grid().GetItemText(ui.grid().selectedRow(), 0), "TREE");
    EXPECT_EQ(ui.value(u"Code"_s), "TREE");
    ui.press(Qt::Key_Up);
    EXPECT_EQ(ui.value(u"Code"_s), "TOP");
    ui.tap(u"OK"_s);
    EXPECT_EQ(chosen, "TOP");
    EXPECT_EQ(CTYBaseApp::instance().GetTopoCode(), "TOP");

    ui.run([&] { chosen = CDlgAutomapList::chooseCode(u"TOP"_s); });
    ui.doubleTap(u"TOE"_s);
    EXPECT_FALSE(ui.title().startsWith(u"Code Library"_s)) << "the list is closed";
    EXPECT_EQ(chosen, "TOE");
}

TEST_F(ScreenFeatures, GroupEditorSavesWhatItShowsAsDefaults)
{
    bootWithProject();
    // The engine exists once a project is open; without one find() gives null, so the project has
    // to be booted before this line.
    CGroupCodeCollectDlg editor(CGroupCodeEngine::find()->collection());
    ui.open(editor);
    ui.choose(u"Group"_s, u"Road-2Lane"_s);
    ui.checkScreen(u"1"_s);
    ui.tap(u"New Code"_s);
    ui.checkScreen(u"2"_s);
    ui.type(u"Code"_s, u"  DITCH  "_s);
    ui.tap(u"Line"_s);
    ui.tap(u"OK"_s);
    ui.tap(u"New Group"_s);
    ui.checkScreen(u"3"_s);
    // The name of an existing group is refused, and the Cancel that follows closes the naming
    // dialog alone. The editor beneath it still shows the DITCH code added before.
    ui.type(u"Name"_s, u"Road-2Lane"_s);
    ui.tap(u"OK"_s);
    ui.answer(u"already exists"_s);
    ui.tap(u"Cancel"_s);
    // The defaults are written at this tap and not when the editor is accepted: the editor is
    // cancelled afterwards, and DITCH is still found in the settings file.
    ui.tap(u"Save as Defaults"_s);
    ui.answer(u"New projects will start"_s);
    ui.tap(u"Cancel"_s);

    EXPECT_THAT(settingsFile(u"Settings.xml"_s).toStdString(), HasSubstr("DITCH"));
}

TEST_F(ScreenFeatures, GroupCodeStrip)
{
    bootWithProject();
    ui.run([] { CTYBaseMainFrame::instance().OpenStrip(ToolbarMode::GroupCodes); });
    ui.checkScreen(u"panel"_s);
    ui.tap(u"Groups"_s);
    ui.choose(u"Group"_s, u"Road-4Lane"_s);
    ui.tap(u"OK"_s);
    ui.checkScreen(u"codes"_s);

    // A figure tapped on the map can be continued by the current code.
    const int kerb = CFigures::instance().AddFigure({.code = u"KERB"_s});
    // The pick puts a question to the user, so it is made through ui.run, which lets the test go
    // on and answer it. After Yes the engine's current figure is the one picked.
    ui.run([kerb] {
        CTYBaseMainFrame::instance().NotifyPick({.kind = MapPick::Kind::FigureNode, .figure = kerb});
    });
    ui.answer(u"Continue figure"_s, u"Yes"_s);
    EXPECT_EQ(CGroupCodeEngine::find()->GetCurrentFigureNumber(), kerb);
    ui.tap(u"Close"_s);
}

TEST_F(ScreenFeatures, GroupCodeOffsetButtonShowsOnlyOffsetsThatApply)
{
    bootWithProject();
    COffsets& offsets = COffsets::instance();
    // The distance stays at 1.5 throughout the first two checks while the state changes, so the
    // button has to go by the state as well as the number: Off shows three dashes, NextOnly an F
    // in the first place. The other two places stay dashes.
    offsets.FwdBack = 1.5;
    offsets.RunningState = static_cast<int>(OffsetState::Off);
    ui.run([] { CTYBaseMainFrame::instance().OpenStrip(ToolbarMode::GroupCodes); });
    EXPECT_TRUE(ui.shows(u"Offset\n- - -"_s)) << ui.texts().join(u'|').toStdString();

    // Set for the next point only: shown until that point is stored and has used them up.
    offsets.RunningState = static_cast<int>(OffsetState::NextOnly);
    // The state was set straight on the offsets object, so a code is selected next to have the
    // strip show it.
    ui.run([] { CGroupCodeEngine::find()->SelectItem(1); });
    EXPECT_TRUE(ui.shows(u"Offset\nF - -"_s)) << ui.texts().join(u'|').toStdString();
    // The order matters: the offsets are used up first and the code advanced after, so that what
    // the strip shows on advancing is already the spent state. The other way round it could still
    // show F.
    ui.run([&offsets] {
        offsets.spendNextOnly();
        CGroupCodeEngine::find()->AdvanceCode();
    });
    EXPECT_TRUE(ui.shows(u"Offset\n- - -"_s)) << ui.texts().join(u'|').toStdString();
    ui.tap(u"Close"_s);
}

} // namespace

namespace {

// Tests of the feature tables through the open project's own CFeatureDB. bootWithTrees has to come
// first, as find() has nothing to give without a project. storeTree ends with the attribute dialog
// accepted and the store dialog still open, so the test decides whether the point is stored,
// renamed or given up, and with it what becomes of the values entered.
class GisProject : public AppTest {
protected:
    /// The project Job, with the library of trees and walls.
    void bootWithTrees()
    {
        bootWithProject();
        // Job.ini is changed between two runs: the program is left before the file is edited, and
        // the launch and opening that follow read the library's name from it.
        exitProgram();
        TempHome::write(projectFolder() + u"trees.fea"_s, kTreesAndWalls);
        QByteArray ini = TempHome::read(projectFolder() + u"Job.ini"_s);
        // Without the key the replacement would change nothing and say nothing, and the tests
        // would run with no library. The file name is put straight after the equals sign, so the
        // entry has to be empty beforehand.
        ASSERT_TRUE(ini.contains("FEATURELIST="));
        ini.replace("FEATURELIST=", "FEATURELIST=trees.fea");
        TempHome::write(projectFolder() + u"Job.ini"_s, ini);
        launch();
        openProject(u"Job"_s);
    }

    /// Opens the store dialog on a new tree named `name`, and enters its attributes with the species given.
    void storeTree(const QString& name, const QString& species)
    {
        // The name is captured by value because this lambda outlives the call: storeTree returns
        // while the store dialog it opened is still running.
        ui.run([name] {
            Pnt tree{.north = 10, .east = 10, .elev = 1, .name = name, .desc = u"Tree"_s};
            CDlgEditPnts().EditStorePoint(tree, StoreFlag::Entered | StoreFlag::KeepNameAndCode |
                                                    StoreFlag::NoNewCodeOffer);
        });
        ui.tap(u"GIS"_s);
        ASSERT_EQ(ui.value(u"Feature"_s), "Tree");
        // Defaults fills the rows that would otherwise be refused as not set. It comes before the
        // species, since it replaces values already in the grid and would overwrite what was
        // typed.
        ui.tap(u"Defaults"_s);
        ui.grid().enterText(0, 1, species);
        ui.tap(u"OK"_s);
    }

    /// The species stored for a point, or "none".
    static QString speciesOf(const QString& point)
    {
        CFeatureDB& gis = *CFeatureDB::find();
        // The lookup decides whose values GetFeature shows, so it is made anew for each point
        // asked about. No record gives an empty optional, which becomes "none".
        const std::optional<int> found = gis.FindRecord(point, FeatureList::Points);
        return found ? gis.GetFeature(*found, FeatureList::Points)->attributes[0].text : u"none"_s;
    }
};

// Export Shapefile writes each feature's attribute table as its own set, every record at its point: the tree
// stored at N10 E10, 1 m up, with the species typed and the library's defaults for the rest: a girth of 1.5,
// health Good and protected.
TEST_F(GisProject, ExportShapefileWritesEachFeaturesTableAtItsPoints)
{
    bootWithTrees();
    storeTree(u"5"_s, u"Elm"_s);
    ui.tap(u"Store"_s);
    ui.settle();
    ASSERT_EQ(speciesOf(u"5"_s), u"Elm"_s);
    menu({"Import/Export", "GIS Files", "Export Shapefile"});
    ui.expectText(u"TREES"_s);
    ui.tap(u"OK"_s);
    // The shapefile is read back by ogrinfo, a separate program, so writing and reading do not
    // share code. It opens the file read-only and lists all features, and the checks look for
    // pieces of its text.
    const QString read = QString::fromUtf8(
        runProgram(u"ogrinfo"_s, {u"-ro"_s, u"-al"_s, projectFolder() + u"Shapefile Export/TREES.shp"_s}));
    for (const char* expected :
         {"Feature Count: 1", "NAME (String) = 5", "SPECIES (String) = Elm", "GIRTH (Real) = 1.50",
          "HEALTH (String) = Good", "PROTECT (String) = T", "POINT Z (10 10 1)"})
        EXPECT_THAT(read.toStdString(), HasSubstr(expected));
}

// A figure's attributes are entered from the figure list; opened again they show what was stored, and
// Defaults then cancelled leaves the record alone. Export Shapefile writes the wall as a line with them.
TEST_F(GisProject, AFiguresAttributesFromTheFigureListAreExportedWithItsLine)
{
    bootWithTrees();
    // Given 0, AddPoint starts a figure and returns its number. Passed back in, that number makes
    // the second corner join the first, so the two corners end up as one line and a feature count
    // of 1.
    int wall = 0;
    ui.run([&] {
        for (const Pnt& corner : {Pnt{0, 0, 1, u"1"_s, u"WALL"_s}, Pnt{0, 10, 2, u"2"_s, u"WALL"_s}}) {
            ASSERT_TRUE(CSvPnts::instance().StorePoint(corner));
            wall = CFigures::instance().AddPoint(corner, FigureLineMode::Straight, u"WALL"_s, wall);
        }
    });
    // A failed ASSERT in the lambda leaves the lambda and not the test. Had the first corner not
    // been stored, wall would still be 0 and the test would stop here.
    ASSERT_GT(wall, 0);
    const auto openAttributes = [&] {
        ui.tap(u"<No line>"_s);
        ui.grid().setSelectedRow(ui.grid().findRow(wall));
        ui.tap(u"GIS Attributes"_s);
    };
    openAttributes();
    ui.choose(u"Feature"_s, u"Wall"_s);
    ui.grid().enterText(0, 1, u"Brick"_s);
    ui.tap(u"OK"_s);
    // This cancels the figure list. The attributes were already stored by the OK of their own
    // dialog, as opening them again shows.
    ui.tap(u"Cancel"_s);

    openAttributes();
    EXPECT_EQ(ui.value(u"Feature"_s), u"Wall"_s);
    EXPECT_TRUE(ui.shows(u"Brick"_s));
    ui.tap(u"Defaults"_s);
    EXPECT_FALSE(ui.shows(u"Brick"_s));
    ui.tap(u"Cancel"_s); // the stored record stays as it was
    ui.tap(u"Cancel"_s);

    menu({"Import/Export", "GIS Files", "Export Shapefile"});
    ui.expectText(u"Wall_figures"_s);
    ui.tap(u"OK"_s);
    const QString read = QString::fromUtf8(runProgram(
        u"ogrinfo"_s, {u"-ro"_s, u"-al"_s, projectFolder() + u"Shapefile Export/Wall_figures.shp"_s}));
    // East comes first in the shapefile: the second corner, north 0 and east 10 at elevation 2, is
    // read back as 10 0 2.
    for (const QString& expected : {u"Feature Count: 1"_s, u"FIG_NUM (String) = "_s + QString::number(wall),
                                    u"MATERIAL (String) = Brick"_s, u"LINESTRING Z (0 0 1,10 0 2)"_s})
        EXPECT_THAT(read.toStdString(), HasSubstr(expected.toStdString()));
}

// What is entered for a point goes with the name it is stored under, and never to another point.
TEST_F(GisProject, AttributesGoWithTheNameThePointIsStoredUnder)
{
    bootWithTrees();
    ASSERT_TRUE(CFeatureDB::find());
    storeTree(u"5"_s, u"Elm"_s);
    // The values were entered while the point was called 5. Changing the name before Store must
    // carry them to 6 and leave nothing under 5.
    ui.type(u"Point"_s, u"6"_s);
    ui.tap(u"Store"_s);
    ui.settle();
    ASSERT_TRUE(CSvPnts::instance().GetPoint(u"6"_s));
    EXPECT_EQ(speciesOf(u"6"_s), u"Elm"_s) << "typed over before Store";
    EXPECT_EQ(speciesOf(u"5"_s), u"none"_s);

    // Stored under 6 again, the clash is resolved to the next free name, 7; 6 keeps its own record.
    storeTree(u"6"_s, u"Ash"_s);
    ui.tap(u"Store"_s);
    ui.expectTitle(u"Point Exists"_s);
    ui.tap(u"Next Free"_s);
    ui.settle();
    ASSERT_TRUE(CSvPnts::instance().GetPoint(u"7"_s));
    EXPECT_EQ(speciesOf(u"7"_s), u"Ash"_s);
    EXPECT_EQ(speciesOf(u"6"_s), u"Elm"_s);

    // Typed over, the entry is shown again under the new name, and cancelling stores none.
    storeTree(u"8"_s, u"Yew"_s);
    ui.type(u"Point"_s, u"9"_s);
    ui.tap(u"GIS"_s);
    EXPECT_EQ(ui.grid().GetItemText(0, 1), "Yew");
    // OK hands the values back to the store dialog, and the Cancel after it drops them with the
    // point. Storing a plain point 9 next shows that nothing was kept for that name.
    ui.tap(u"OK"_s);
    ui.tap(u"Cancel"_s);
    ui.settle();
    ui.run([] {
        Pnt plain{.north = 20, .east = 20, .elev = 1, .name = u"9"_s};
        CDlgEditPnts().EditStorePoint(plain, StoreFlag::Entered | StoreFlag::KeepNameAndCode);
    });
    ui.tap(u"Store"_s);
    ui.settle();
    EXPECT_EQ(speciesOf(u"9"_s), u"none"_s) << "nothing of the dialog before";
    // Two records remain, though five names were in play: 5, 8 and 9 were typed over, given up or
    // stored without attributes, and must have left no row behind.
    EXPECT_THAT(keysOf(projectFolder() + u"TREES.dbf"_s), ElementsAre("6", "7"));
}

// While another program holds a feature's table, the point's record cannot be looked for: the surveyor is
// told so, the dialog opens unset, and the record stays as it was.
TEST_F(GisProject, ALockedTableIsReportedAndItsRecordKept)
{
    bootWithTrees();
    storeTree(u"5"_s, u"Elm"_s);
    ui.tap(u"Store"_s);
    ui.settle();
    ASSERT_EQ(speciesOf(u"5"_s), u"Elm"_s);
    {
        // The table is held for the length of this block. It has to be released before the last
        // lookup, which must be able to read the record again to show that it was kept.
        DbfTable otherProgram;
        ASSERT_TRUE(otherProgram.open(projectFolder() + u"TREES.dbf"_s));
        ui.run([] {
            Pnt tree = CSvPnts::instance().GetPoint(u"5"_s)->getPnt();
            CDlgEditPnts().EditStorePoint(tree, StoreFlag::KeepNameAndCode);
        });
        ui.tap(u"GIS"_s);
        ui.expectTitle(u"Database Access Error"_s);
        ui.answer(u"not open in another program"_s);
        EXPECT_EQ(ui.value(u"Feature"_s), "Tree");
        EXPECT_EQ(ui.grid().GetItemText(0, 1), "<not set>");
        ui.tap(u"Cancel"_s);
        ui.tap(u"Cancel"_s);
    }
    EXPECT_EQ(speciesOf(u"5"_s), u"Elm"_s);
}

TEST_F(GisProject, PointRecordsFollowDeletesAndRenamesOfTheirPoints)
{
    bootWithTrees();

    CFeatureDB* gis = CFeatureDB::find();
    ASSERT_TRUE(gis);
    CSvPnts& points = CSvPnts::instance();
    for (const char* name : {"1", "2", "3"}) {
        const Pnt tree{
            .north = 10, .east = double(std::atoi(name)), .elev = 1, .name = QString::fromLatin1(name)};
        ASSERT_TRUE(points.StorePoint(tree));
        // Index 0 is the tree, the first point feature of the library. The feature is chosen for
        // the name before SaveAttributes is called with it, without any dialog.
        gis->SetChosenFeature(FeatureList::Points, tree.name, 0);
        ASSERT_TRUE(gis->SaveAttributes(tree.name, FeatureList::Points));
    }
    ASSERT_TRUE(points.DeletePoint(u"1"_s, false));
    const Pnt plain{.north = 20, .east = 0, .elev = 1, .name = u"4"_s};
    ASSERT_TRUE(points.StorePoint(plain));
    // No feature was chosen for point 4, so this save must add no record. Of the three trees, 1
    // goes with its point and 3 moves to 30, which leaves 2 and 30.
    gis->savePointAttributes(plain.name);
    ASSERT_TRUE(points.RenamePoint(u"3"_s, u"30"_s));

    EXPECT_THAT(keysOf(projectFolder() + u"TREES.dbf"_s), ElementsAre("2", "30"));
}

} // namespace

namespace {

using CodeLibrary = AppTest;

TEST_F(CodeLibrary, TypedCodesCompleteFromTheSortedListUntilDeleting)
{
    bootWithProject();
    for (const char* code : {"QTREE", "QTOP", "QFENCE"})
        ASSERT_TRUE(AutomapCollectionTY::instance().AddFeatureCode(QString::fromLatin1(code)));
    std::optional<QString> chosen;
    ui.run([&] { chosen = CDlgAutomapList::chooseCode({}); });
    // QTREE was added before QTOP, yet "qt" completes to QTOP, the first match in sorted order.
    ui.type(u"Code"_s, u"qt"_s);
    EXPECT_EQ(ui.value(u"Code"_s), "QTOP");
    // Backspace removes the completed part and must not bring it back at once, or the user could
    // not get down to a shorter code. The typed letters stay, in upper case.
    ui.press(Qt::Key_Backspace);
    EXPECT_EQ(ui.value(u"Code"_s), "QT");
    ui.tap(u"Cancel"_s);
    // Cancel gives no value at all, which callers can tell from OK on an empty field: that returns
    // an empty string.
    EXPECT_EQ(chosen, std::nullopt);
}

TEST_F(CodeLibrary, ADeletedCodeIsNeitherChosenNorOfferedBack)
{
    bootWithProject();
    std::optional<QString> chosen;
    ui.run([&] { chosen = CDlgAutomapList::chooseCode({}); });
    ui.tap(u"TOE"_s);
    ui.tap(u"Delete"_s);
    ui.answer(u"Delete TOE?"_s, u"Yes"_s);
    // Deleting the chosen code also empties the field. Were TOE left there, OK would find a code
    // that the library no longer has.
    EXPECT_EQ(ui.value(u"Code"_s), "");
    ui.tap(u"OK"_s);
    EXPECT_EQ(chosen, "") << "no question to add TOE back: " << ui.texts().join(u" | ").toStdString();
    EXPECT_FALSE(AutomapCollectionTY::instance().FindFeatNotDefault(u"TOE"_s));
}

} // namespace

namespace {

using CodeGroupDefaults = AppTest;

TEST_F(CodeGroupDefaults, AreEditedWithoutAProject)
{
    boot();
    // No project means no engine, so the tool has to work on the defaults in the settings file
    // instead of a project's groups.
    ASSERT_FALSE(CGroupCodeEngine::find());
    ui.run([] { CTYBaseApp::instance().RunTool(Tool::GroupCodes); });
    ui.choose(u"Group"_s, u"Utilities"_s);
    ui.tap(u"Delete Group"_s);
    ui.answer(u"Delete the group Utilities?"_s);
    ui.tap(u"OK"_s);
    const QByteArray settings = settingsFile(u"Settings.xml"_s);
    // Finding the other group shows that the file was written with groups in it, so the absence of
    // Utilities is due to the deletion.
    EXPECT_TRUE(settings.contains("Road-2Lane"));
    EXPECT_FALSE(settings.contains("Utilities"));
}

} // namespace

namespace {

using CodeGroupEditor = AppTest;

// Zigzag remembers which way it runs while another pattern is in force, as its icon and tip show.
TEST_F(CodeGroupEditor, ZigzagKeepsItsDirectionWhileAnotherPatternIsChosen)
{
    bootWithProject();
    menu({u"Settings"_s, u"Code Groups"_s});
    ui.choose(u"Group"_s, u"Road-2Lane"_s);
    ui.tap(u"Zigzag"_s);
    ui.tap(u"Stay"_s);
    EXPECT_EQ(ui.control(u"Zigzag"_s).toolTip(), "Backward to the first code, then forward");
    // Zigzag already runs backward from the first tap. Coming back from Stay, this tap must put it
    // in force without turning it; if it turned as well, the pattern would not end as
    // BounceBackward.
    ui.tap(u"Zigzag"_s);
    ui.tap(u"OK"_s);
    EXPECT_EQ(CGroupCodeEngine::find()->GetCurrentGroup()->pattern, CodePattern::BounceBackward);
}

// Used only leaves the codes that no point carries out of the list; Edit opens the tapped code's style, whose
// symbol and colour are tapped from their pictures, and OK keeps it in the library.
TEST_F(CodeLibrary, TheCodesInUseAndTheStyleOfOne)
{
    bootWithProject();
    // Two codes are added but one point is stored, carrying FE. TR is therefore in the library and
    // not in use, which is what the filter has to tell apart.
    ui.run([] {
        AutomapCollectionTY& library = AutomapCollectionTY::instance();
        ASSERT_NE(library.AddFeatureCode(u"FE"_s), nullptr);
        ASSERT_NE(library.AddFeatureCode(u"TR"_s), nullptr);
        ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{1000, 2000, 100, u"1"_s, u"FE"_s}));
    });
    ui.tap("Code");
    CGridCtrl& grid = ui.grid();
    const auto codes = [&grid] {
        QStringList shown;
        for (int row = 0; row < grid.GetRowCount(); ++row)
            shown << grid.GetItemText(row, 0);
        return shown;
    };
    ASSERT_TRUE(codes().contains(u"TR"_s));
    ui.setChecked("Used only", true);
    EXPECT_EQ(codes(), QStringList{u"FE"_s});
    ui.tap("FE");
    ui.tap("Edit");
    ui.expectTitle("Code Style: FE");
    ui.type("Description", "Wire fence");

    // Opens the picker behind a button and taps an entry by its position. The list is looked for
    // on the screen now in front, so the picker has to be open by then. Positions 5 and 3 are also
    // the symbol and colour expected in the library afterwards.
    const auto pickFrom = [&](const QString& button, int item) {
        ui.tap(ui.control(button));
        auto* list = ui.screen().findChild<QListWidget*>();
        ASSERT_NE(list, nullptr) << button.toStdString();
        ui.tap(*list->viewport(), list->visualItemRect(list->item(item)).center());
    };
    pickFrom("Symbol", 5);
    pickFrom("Symbol Colour", 3);
    // The title is that of the style dialog again, so the tap on a picture chose it and closed the
    // picker without an OK.
    ui.expectTitle("Code Style: FE");
    ui.tap("OK");
    ui.setChecked("Used only", false);
    // Cancel leaves the code list without choosing a code; the style was already kept by the OK of
    // its own dialog.
    ui.tap("Cancel");

    const FeatureControl fence = AutomapCollectionTY::instance().FindFeat(u"FE"_s);
    EXPECT_EQ(fence.description, u"Wire fence"_s);
    EXPECT_EQ(fence.markerSymbol, 5);
    EXPECT_EQ(fence.markerColour, 3);
    restart();
    EXPECT_EQ(AutomapCollectionTY::instance().FindFeat(u"FE"_s).markerSymbol, 5) << "kept in the library";
}

} // namespace
