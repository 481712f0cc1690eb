/*
 * Drives the program settings dialog by the captions of its rows and buttons and checks what
 * reaches the settings, the ini file and the running windows. The fixture boots the program with a
 * project; a test then opens the dialog, through the fixture's helper or the menu, changes rows
 * and ends it with OK or Cancel. Results are read from ProgramSettings::instance() and from the
 * unit sets of GetUtility(), where the defaults for new projects and the values of the current
 * project are separate. What must survive to the next start is checked after restart(), with the
 * instances looked up again.
 */
#include "app/settings/CSettingsDlg.h"
#include "model/points/CSvPnts.h"
#include "model/project/ProjectModel.h"
#include "model/surfaces/ProjectSurfaces.h"
#include "model/surfaces/SurfaceTY.h"
#include "platform/base/Paths.h"
#include "platform/scene/SceneSegment.h"
#include "roads/AlignmentTY.h"
#include "roads/horizontal/LineTY.h"
#include "services/CTYBaseApp.h"
#include "services/CTYBaseMainFrame.h"
#include "services/MapModelBase.h"
#include "services/ProgramSettings.h"
#include "stake/CStakeBar.h"
#include "support/TempHome.h"
#include "support/app/AppTest.h"
#include "ui/units/CSurveyUtility.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>

namespace {

class ProgramOptions : public AppTest {
protected:
    // GoogleTest runs this on a new fixture object before each test body, so nothing kept in the
    // fixture carries over from one test to the next.
    void SetUp() override { bootWithProject(); }

    // Returns with the dialog still up, so the caller goes on to use its rows and has to end it
    // with OK or Cancel. The title checked is the English one; a test that has changed the
    // language must run CSettingsDlg itself.
    void open(SettingsPage page = SettingsPage::All)
    {
        // The page is captured by value so that the lambda does not depend on the parameter, which
        // is gone once open() returns while the dialog is still showing.
        ui.run([page] { CSettingsDlg(page).DoModal(); });
        ui.expectTitle("Program Settings");
    }

    // Looks the instance up at each call, so an expectation after OK or after restart() reads the
    // present values and not an earlier copy.
    static ProgramSettings& settings() { return ProgramSettings::instance(); }
};

using ScreenSettings = ProgramOptions;

} // namespace

TEST_F(ProgramOptions, ABadIdIncrementIsRefusedWhileTheOtherValuesApply)
{
    // Copied before the dialog opens, because each refusal below has to leave the stored increment
    // at this number.
    const int increment = settings().pointIdInterval;
    open();
    ui.tap("Points");
    // The range 20 to 10 is the wrong way round on purpose. It stays unreported while the
    // increment is bad, and its own message comes up only after 5 has been accepted.
    ui.type("Lowest automatic id", "20");
    ui.type("Highest automatic id", "10");
    ui.setChecked("Codes as id prefixes", !settings().prefixCode);
    // Nothing is stored before OK, so this gives the same value that was just set in the row. Read
    // after OK it would be the opposite.
    const bool prefix = !settings().prefixCode;
    ui.tap("General");
    ui.setChecked("Record instrument traffic", true);
    // Zero, then the first value past each end of the range -100000 to 100000, to which the ini
    // reader also clamps. Only the first element names std::pair; it turns the literals into const
    // char*, so the shorter braces of other lengths convert to the same type.
    for (const auto& [typed, message] :
         {std::pair{"0", "cannot be 0"}, {"-100001", "below"}, {"100001", "above"}}) {
        ui.type("Id increment", typed);
        ui.tap("OK");
        ui.answer(message);
        EXPECT_EQ(ui.title(), "Program Settings") << "the page stays open";
        EXPECT_EQ(settings().pointIdInterval, increment);
    }
    // The prefix row sits in the same category as the reversed range, and it is applied although
    // that range is still wrong.
    EXPECT_EQ(settings().prefixCode, prefix) << "the other categories were applied all the same";
    EXPECT_TRUE(settings().traceLog);

    ui.type("Id increment", "5");
    ui.tap("OK");
    ui.answer("lowest id must come before");
    // Ids are kept as text but compared as numbers: 2 comes before 10, whereas as strings "10"
    // would sort before "2" and this range would be refused.
    ui.type("Lowest automatic id", "2");
    ui.tap("OK");
    // An empty title means that no dialog is open any more; after a refusal it would still be
    // "Program Settings".
    EXPECT_EQ(ui.title(), "");
    EXPECT_EQ(settings().pointIdInterval, 5);
    EXPECT_EQ(std::pair(settings().pointIdRangeMin, settings().pointIdRangeMax), std::pair(u"2"_s, u"10"_s));
    EXPECT_TRUE(settingsFile("Quillby.ini").contains("PointIDInterval=5"));
}

// The notice after OK names each changed option that waits for the next start: curve steps, the coordinate
// order and the two looks of staked points. The map background and point ids with letters take effect at
// once, so they are not named.
TEST_F(ProgramOptions, TheRestartNoticeNamesTheChangesThatWaitForTheNextStart)
{
    menu({"Settings", "Options"});
    ui.expectTitle("Program Settings");
    ui.tap("Display");
    ui.choose("Map background", "Black");
    // Counted from the present value, so that the row is a real change whatever the setting was
    // before. The check boxes below are inverted for the same reason.
    ui.type("Curve steps", QString::number(settings().viewRes + 4));
    ui.tap("Points");
    ui.choose("Coordinate order", "Easting, Northing");
    ui.setChecked("Point ids may hold letters", !settings().alphaNumericIds);
    ui.tap("Stakeout");
    ui.setChecked("Fade staked points", !settings().staking.fadeStakedOut);
    ui.tap("OK");
    // Five rows were changed and three are named, in the order of their categories: Display,
    // Points, Stakeout.
    ui.answer(u"These changes take effect when Tessaly is started again:\n"
              u"Curve steps\nCoordinate order\nFade staked points"_s,
              u"Continue"_s);
    EXPECT_EQ(settings().mapColour, MapColour::Dark);

    // Changed alone, the map background and the point ids bring no notice.
    open();
    ui.tap("Display");
    ui.choose("Map background", "White");
    ui.tap("Points");
    ui.setChecked("Point ids may hold letters", !settings().alphaNumericIds);
    ui.tap("OK");
    EXPECT_EQ(ui.title(), "");
    EXPECT_EQ(settings().mapColour, MapColour::White);
    // The first round changed the coordinate order, which lives in GetUtility() and not in the
    // fixture, so the project's copy and the default are both put back here.
    GetUtility().project.coordinateOrder = GetUtility().defaults.coordinateOrder = CoordinateOrder::NorthEast;
}

TEST_F(ProgramOptions, AScaleOfZeroOrBelowIsRefusedAndTheStoredOneStays)
{
    // A value other than 1, the scale that the ini reader puts in place of 0; otherwise a fall
    // back to 1 could pass for keeping the stored scale.
    GetUtility().defaults.scaleFactor = 0.9996;
    open();
    ui.tap("Units of New Projects");
    // An empty row is refused with the same message as 0 and -1. It neither counts as unchanged
    // nor clears the setting.
    for (const QString typed : {"0", "-1", ""}) {
        ui.type("Scale factor", typed);
        ui.tap("OK");
        ui.answer("greater than 0");
        EXPECT_EQ(ui.title(), "Program Settings") << "the page stays open";
        EXPECT_EQ(GetUtility().defaults.scaleFactor, 0.9996) << typed.toStdString();
    }
    ui.type("Scale factor", "1.0002");
    ui.tap("OK");
    EXPECT_EQ(ui.title(), "");
    EXPECT_EQ(GetUtility().defaults.scaleFactor, 1.0002);
}

TEST_F(ProgramOptions, UnitRowsFollowTheUnitAndOnlyOKStoresThem)
{
    open();
    ui.tap("Units of New Projects");
    ui.choose("Distance", "Metres");
    // The rows follow each choice at once, before OK. Metres have no second form, so the row that
    // picks one goes away, as it does for gon below.
    EXPECT_FALSE(ui.shows("Distance shown as"));
    ui.choose("Distance", "US survey feet");
    ui.choose("Distance shown as", "Feet and inches");
    // Feet and inches fix the precision at a sixteenth of an inch, so the decimals row shows that
    // value but cannot be changed.
    EXPECT_EQ(ui.value("Distance decimals"), "1/16");
    EXPECT_FALSE(ui.isEnabled("Distance decimals"));
    ui.choose("Angle", "Gon");
    EXPECT_FALSE(ui.shows("Angle shown as"));
    ui.tap("Cancel");
    EXPECT_EQ(GetUtility().defaults.length, UnitLength::Metre) << "Cancel applies nothing";

    open();
    ui.tap("Units of New Projects");
    ui.choose("Distance", "US survey feet");
    // The decimals can be chosen again here, because the feet and inches form picked in the first
    // round was dropped by Cancel.
    ui.choose("Distance decimals", "4");
    ui.tap("OK");
    EXPECT_EQ(GetUtility().defaults.length, UnitLength::UsFoot);
    EXPECT_EQ(GetUtility().defaults.lengthPrecision, 4);
}

TEST_F(ProgramOptions, LineSelectionCarriesDrawingSelection)
{
    open(SettingsPage::MapLabels);
    EXPECT_FALSE(ui.shows("Points")) << "only the map category";
    // Drawing selection may not stay on by itself. When the ini file is read, MapDxfSelect=1
    // switches MapLineSelect on again, so saving the pair as 0 and 1 would undo this choice at the
    // next start. Clearing the first row therefore clears and locks the second.
    ui.setChecked("Select lines on the map", false);
    EXPECT_FALSE(ui.isChecked("Select drawing lines on the map"));
    EXPECT_FALSE(ui.isEnabled("Select drawing lines on the map"));
    ui.tap("OK");
    EXPECT_FALSE(settings().mapLineSelect);
    EXPECT_FALSE(settings().mapDxfSelect);
}

TEST_F(ProgramOptions, AZeroSlopeIsStoredAsOne)
{
    open(SettingsPage::Stakeout);
    // Unlike a scale factor of 0, a slope of 0 is not refused: OK closes the page and stores 1.
    // The 2.5 beside it shows that another ratio is stored as typed.
    ui.type("Cut slope (H:V)", "0");
    ui.type("Fill slope (H:V)", "2.5");
    ui.tap("OK");
    EXPECT_EQ(settings().staking.cutSlope, 1.0);
    EXPECT_EQ(settings().staking.fillSlope, 2.5);
}

TEST_F(ProgramOptions, ThePointLayoutCannotBeSkippedWhileItHoldsOffsets)
{
    // The point has to exist before the stake tool is started with its id. An ASSERT inside a
    // lambda leaves only the lambda, so a failure here marks the test as failed but the steps
    // below still run.
    ui.run([] { ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{1040, 1030, 101, u"20"_s})); });
    ui.run([] { CTYBaseApp::instance().RunTool(Tool::SelectInstrument); });
    ui.tap("Demo");
    ui.choose("Profile", "GNSS Rover Demo");
    ui.tap("Connect");
    ui.run([] { CTYBaseApp::instance().RunTool(Tool::StakePoint, {.point = u"20"_s}); });
    ui.expectTitle("Stake Points");

    // The three offsets are typed in one staking session. The second 0 shows that the row is freed
    // again once the offset is gone, and that the lock does not outlast the value behind it.
    for (const auto& [offset, layoutOptional] : {std::pair{"0", true}, {"2.5", false}, {"0", true}}) {
        ui.type("Offset distance", offset);
        // Tab takes the focus out of the offset field, so the entry is finished before the
        // settings open over the page.
        ui.press(Qt::Key_Tab);
        open(SettingsPage::Stakeout);
        EXPECT_EQ(ui.isEnabled("Show the point layout"), layoutOptional) << offset;
        // Cancel keeps the look at the row free of side effects, and the staking page has to be
        // there again for the next offset.
        ui.tap("Cancel");
        ui.expectTitle("Stake Points");
    }
}

TEST_F(ProgramOptions, NoSurfaceIsOfferedOnlyWhileNoneIsBeingStaked)
{
    ui.run([] {
        // Points 1 to 4 are the corners of a 10 by 10 square at elevation 0, and point 5 is its
        // centre at 3, so the surface has a shape to triangulate.
        const double corners[][3] = {{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}, {5, 5, 3}};
        int name = 1;
        for (const auto& c : corners)
            ASSERT_TRUE(CSvPnts::instance().StorePoint(
                Pnt{.north = c[0], .east = c[1], .elev = c[2], .name = QString::number(name++)}));
        // Held by reference, since its address is what SetSurface() receives and what the test
        // compares with later. A copy would fail that comparison and would die with the lambda.
        SurfaceTY& surface = ProjectSurfaces::instance().pointDatabase();
        surface.display = SurfaceDisplay::All;
        ASSERT_TRUE(surface.UpdateSurface(true));
        ProjectSurfaces::instance().SetSurface(&surface);
    });
    // Opens the page, reads the entries and leaves with OK, so each call also stores the row as it
    // stands. The checks of GetSurface() below depend on that.
    const auto offered = [this] {
        open(SettingsPage::Stakeout);
        const auto* combo = ui.control("Surface to stake").findChild<QComboBox*>();
        // findChild() looks only below a widget, never at the widget itself, so the cast covers
        // the case where the row's control is the combo box. If neither finds one, the list stays
        // empty and the comparison fails without a null access.
        if (!combo)
            combo = qobject_cast<QComboBox*>(&ui.control("Surface to stake"));
        QStringList entries;
        for (int i = 0; combo && i < combo->count(); ++i)
            entries << combo->itemText(i);
        ui.tap("OK");
        return entries;
    };
    EXPECT_EQ(offered(), QStringList({"None", "Point Database"}));

    // The surface set above is still the current one when the strip opens, which is what takes
    // "None" off the list.
    ui.run([] { CTYBaseMainFrame::instance().openStrip<CStakeBar>(ToolbarMode::Staking); });
    EXPECT_EQ(offered(), QStringList{"Point Database"}) << "the stake strip needs its surface";
    EXPECT_EQ(ProjectSurfaces::instance().GetSurface(), &ProjectSurfaces::instance().pointDatabase());

    // The strip stays open, but without a surface "None" is offered again. The rule therefore
    // hangs on a surface being staked and not on the strip alone, and OK must not pick the
    // remaining surface unasked.
    ui.run([] { ProjectSurfaces::instance().SetSurface(nullptr); });
    EXPECT_EQ(offered(), QStringList({"None", "Point Database"})) << "staking something else";
    EXPECT_EQ(ProjectSurfaces::instance().GetSurface(), nullptr);
}

TEST_F(ProgramOptions, TheCurrentRoadTakesNewStationLabelsAtOnce)
{
    // Lives on the stack while the project model is given its address, so the current alignment
    // has to be set back to null before the test ends.
    AlignmentTY road;
    road.name = u"Main"_s;
    road.geometry.append(LineTY({1000, 1000, kUndefined}, {1100, 1000, kUndefined}));
    // With no labels at element ends and an interval of 0 the road starts without any, so the
    // labels counted later come from the dialog.
    settings().alignmentLabels = {.atElementEnds = false, .interval = 0};
    ui.run([&] { ProjectModel::instance().SetCurrentAlignment(&road); });
    // Searches the scene anew at each call, because the labels are expected to change in between.
    // A missing segment counts as no labels.
    const auto stationLabels = [] {
        const SceneSegment markers = MapModelBase::instance().workArea().findChild(u"markers"_s);
        const SceneSegment labels = markers ? markers.findChild(u"8"_s) : SceneSegment{};
        return labels ? labels.items().size() : 0u;
    };
    EXPECT_EQ(stationLabels(), 0u);

    // Every 25 m along the 100 m line: 25, 50 and 75, and the end.
    open(SettingsPage::Alignments);
    ui.type("Station labels every", "25");
    ui.tap("OK");
    const std::size_t every25 = stationLabels();
    EXPECT_GE(every25, 3u);

    open(SettingsPage::Alignments);
    // At 50 m only station 50 lies inside the line, where 25 m gave 25, 50 and 75. The count must
    // drop without reaching 0, so the old labels are replaced and not added to.
    ui.type("Station labels every", "50");
    ui.tap("OK");
    EXPECT_GT(stationLabels(), 0u);
    EXPECT_LT(stationLabels(), every25);
    ui.run([] { ProjectModel::instance().SetCurrentAlignment(nullptr); });
}

// In a feet project stations show in hundreds until a form is chosen, and the choice says so. OK without a
// change leaves them following the unit, and nothing is written; a form chosen holds in every unit.
TEST_F(ProgramOptions, StationsFollowTheUnitUntilAFormIsChosen)
{
    CSurveyUtility& units = GetUtility();
    // Only the open project is switched to feet; the defaults for new projects keep their unit.
    units.project.length = UnitLength::UsFoot;
    open(SettingsPage::Alignments);
    EXPECT_EQ(ui.value("Stations"), "10+00.000");
    // The row shows a form although none is stored. OK must not turn that display into a choice,
    // or stations would stop following the unit.
    ui.tap("OK");
    EXPECT_EQ(units.project.station, std::nullopt);
    EXPECT_EQ(units.formatStation(600), "6+00.000");
    EXPECT_FALSE(settingsFile(u"Quillby.ini"_s).contains("StationFormat"));

    open(SettingsPage::Alignments);
    ui.choose("Stations", "1+000.000");
    ui.tap("OK");
    EXPECT_EQ(units.project.station, StationFormat::Thousands);
    // The same 600 read in thousands: 0 full thousands and 600 over, where hundreds gave 6 and 0
    // over.
    EXPECT_EQ(units.formatStation(600), "0+600.000");
    EXPECT_TRUE(settingsFile(u"Quillby.ini"_s).contains("StationFormat=1"));

    // The form chosen is read back at the next start, and holds in feet there too.
    restart();
    // Fetched again after the restart, so that the checks do not go through the reference taken
    // before it.
    CSurveyUtility& again = GetUtility();
    EXPECT_EQ(again.project.station, StationFormat::Thousands);
    // Feet are set once more because only there would a lost choice show, as 6+00.000.
    again.project.length = UnitLength::UsFoot;
    EXPECT_EQ(again.formatStation(600), "0+600.000");
    again.project.length = UnitLength::Metre;
    // The unit and the chosen form lie in GetUtility(), outside the fixture, so they are put back
    // by hand, the form in both sets.
    again.project.station = again.defaults.station = std::nullopt;
}

// Reached from the menu, the settings tree's fields keep Left and Right to themselves until the caret has
// reached an end: the map text size, 7, typed as 12, then Right past its end goes on to the next row.
TEST_F(ProgramOptions, RightPastTheEndOfAFieldGoesOnToTheNextRow)
{
    menu({"Settings", "Options"});
    ui.expectTitle("Program Settings");
    ui.tap("Map");
    ui.type("Map text size (pt)", "12");
    // After typing, the caret stands behind the 2. Left moves it between 1 and 2, the first Right
    // brings it back to the end, still inside the field, and only the second Right leaves the
    // field.
    ui.press(Qt::Key_Left);
    ui.press(Qt::Key_Right);
    EXPECT_EQ(ui.value("Map text size (pt)"), "12");
    ui.press(Qt::Key_Right);
    EXPECT_TRUE(qobject_cast<const QCheckBox*>(QApplication::focusWidget()))
        << "the check box of the next row, whether a tap on the map opens its tools";
    ui.tap("Cancel");
}

// ScreenSettings is another name for the same fixture, so SetUp() and open() are unchanged while
// these tests run as a suite of their own.
TEST_F(ScreenSettings, ProgramSettings)
{
    open();
    ui.tap("Display");
    ui.tap("Keypad and Input");
    ui.checkScreen();
}

TEST_F(ScreenSettings, MapLabels)
{
    open();
    ui.tap("Map");
    EXPECT_TRUE(ui.shows("Leave out labels on a crowded map"));
    ui.checkScreen();
}

TEST_F(ScreenSettings, ProgramSettingsInDecimalDegrees)
{
    open();
    ui.tap("Units of New Projects");
    // No OK follows, so the screen is checked while the choice is still pending on the page.
    ui.choose("Angle shown as", "DDD.d°");
    ui.checkScreen();
}

TEST_F(ProgramOptions, AChosenLanguageSpeaksFromTheNextStartAndCancelChangesNothing)
{
    // write() is given a path relative to the temporary home, so the full path of the settings
    // file is made relative first. Text 28871 is the dialog's title, the one string that this test
    // looks for after the restart.
    TempHome::write(QDir(TempHome::path()).relativeFilePath(Paths::settingsFile("ResDEU.dll")),
                    "[VERSION]\nVersionNumber=9.3.24.0\n[TEXTS]\n28871=Programmeinstellungen\n");
    menu({"Settings", "Language"});
    ui.tap("German");
    ui.answer("started again", "Continue");
    EXPECT_EQ(settings().language, "ResDEU.dll");

    menu({"Settings", "Language"});
    ui.tap("Cancel");
    EXPECT_EQ(settings().language, "ResDEU.dll") << "leaving the chooser keeps the language";

    restart();
    // Run directly because open() waits for the English title.
    ui.run([] { CSettingsDlg().DoModal(); });
    ui.expectTitle("Programmeinstellungen");
}

// A language library of another name is picked as a file, here from the settings folder; the setting holds
// its full path, and the next start speaks it.
TEST_F(ProgramOptions, ALanguageFilePickedIsTakenByItsFullPath)
{
    // The path returned is kept, as the setting has to equal it in full; a language from the list
    // is stored by its file name alone.
    const QString library = TempHome::write(u"resXYZ.dll"_s, "[VERSION]\nVersionNumber=9.3.24.0\n[TEXTS]\n"
                                                             "28871=Instellingen\n");
    menu({"Settings", "Language"});
    ui.tap("Select a Language Resource File");
    ui.expectTitle("Language File");
    // Walks the file chooser down from the root, one folder at a time. The leading slash would
    // give an empty first part, which is skipped: "/tmp/home" becomes "tmp" and "home".
    for (const QString& folder : QDir::cleanPath(QFileInfo(library).path()).split(u'/', Qt::SkipEmptyParts))
        ui.tap(folder);
    ui.tap("resXYZ.dll");
    ui.tap("Open");
    ui.answer("started again", "Continue");
    EXPECT_EQ(settings().language, library);

    restart();
    ui.run([] { CSettingsDlg().DoModal(); });
    ui.expectTitle("Instellingen");
}

TEST_F(ProgramOptions, DecimalDegreesKeepTheirFormRowAndAPrecisionOfTheirOwn)
{
    open();
    ui.tap("Units of New Projects");
    EXPECT_EQ(ui.value("Angle precision"), "1\"");
    ui.choose("Angle shown as", "DDD.d°");
    // The row just chosen from stays, so the focus and the page stay where they were.
    ASSERT_TRUE(ui.shows("Angle shown as"));
    EXPECT_EQ(ui.value("Angle shown as"), "DDD.d°");
    EXPECT_EQ(ui.value("Angle"), "Degrees");
    // A whole second is 0.00028°: four decimals of a degree, not a whole degree.
    EXPECT_EQ(ui.value("Angle precision"), "0.0001°");
    // Choosing the family that is already set must not reset the form to degrees, minutes and
    // seconds.
    ui.choose("Angle", "Degrees");
    EXPECT_EQ(ui.value("Angle shown as"), "DDD.d°") << "the family chosen again keeps its form";
    ui.tap("OK");
    // The family and its form are stored as one value, UnitAngle::Degrees, and the 4 is the number
    // of decimals in 0.0001°.
    EXPECT_EQ(GetUtility().defaults.angle, UnitAngle::Degrees);
    EXPECT_EQ(GetUtility().defaults.anglePrecision, 4);
}

TEST_F(ProgramOptions, TheInstrumentStripMovesToItsSideAtOK)
{
    QWidget* strip = nullptr;
    for (QWidget* each : CTYBaseMainFrame::instance().strips()) {
        // Wrapped in QByteArray so that the characters are compared; two plain char pointers would
        // be compared by address.
        if (QByteArray(each->metaObject()->className()) == "CT2DialogBar")
            strip = each;
    }
    ASSERT_TRUE(strip && strip->isVisible());
    // Maps the strip's left edge into window coordinates and compares it with the middle of the
    // window. The pointer found above is used again after OK, so the strip must be moved and not
    // built anew.
    const auto onTheRight = [strip] {
        const QWidget* window = strip->window();
        return strip->mapTo(window, QPoint()).x() > window->width() / 2;
    };
    ASSERT_TRUE(onTheRight());
    open();
    ui.tap("Keypad and Input");
    ui.choose("Instrument strip", "On the left");
    ui.tap("OK");
    EXPECT_FALSE(onTheRight());
    EXPECT_FALSE(settings().instControls);
}

// The colour being chosen starts at red, palette entry 1; the file keeps colours as blue, green and red from
// the high byte down, so red is 255.
TEST_F(ProgramOptions, AKeypadColourIsSavedAtOnceEvenWhenThePageIsCancelled)
{
    // Pointers to members let one loop read either colour from the settings, next to the caption
    // that sets it and the line that it leaves in the file.
    const struct {
        const char* item;
        BgrColour ProgramSettings::*colour;
        const char* line;
    } cases[] = {
        {"KeyPad Text Color", &ProgramSettings::keyPadTextColor, "KeyPadTextColor=255"},
        {"KeyPad Background Color", &ProgramSettings::keyPadBackGroundColor, "KeyPadBackGroundColor=255"},
    };
    for (const auto& [item, colour, line] : cases) {
        SCOPED_TRACE(item);
        open();
        ui.tap("Keypad and Input");
        ui.tap(item);
        ui.expectTitle("Key Pad Color");
        // This OK belongs to the colour chooser and already saves. The Cancel that follows ends
        // the settings page and must not take the colour back.
        ui.tap("OK");
        ui.expectTitle("Program Settings");
        ui.tap("Cancel");
        EXPECT_EQ((settings().*colour).value, 0x0000FFu);
        EXPECT_TRUE(settingsFile("Quillby.ini").contains(line));
    }
}
