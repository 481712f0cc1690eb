/*
 * Exercises shot offsets from the record itself through the dialogs and the strip button to a
 * measured and journalled point. The plain tests make their own COffsets and drive a strip or
 * dialog without booting the program. The AppTest ones boot it and work on COffsets::instance().
 * Two of those measure against a simulated station, so that mode, running state, stored elevation
 * and raw file can be compared after a shot. Sizes are stored signed, as seen from the instrument,
 * while dialogs and labels show a magnitude with a direction that depends on the chosen side.
 */
#include "features/groupcodes/CGroupCodeToolbar.h"
#include "instrument/ts/T2.h"
#include "measure/offsets/CDistOffsetDlg.h"
#include "measure/offsets/COffsets.h"
#include "measure/offsets/COffsetsGNSSDlg.h"
#include "measure/offsets/COffsetsTSDlg.h"
#include "measure/offsetx/COffsetX.h"
#include "measure/setup/TraverseCtrl.h"
#include "model/points/CSvPnts.h"
#include "services/CTYBaseMainFrame.h"
#include "services/ObservationStripBase.h"
#include "support/FakeClock.h"
#include "support/Near.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "support/simulators/SimulatedTotalStation.h"
#include "support/ui/ScreenDriver.h"
#include "ui/settings/CSettingsXML.h"
#include "ui/units/CSurveyUtility.h"

#include <QApplication>
#include <QLineEdit>

using testing::Optional;

// Walks one record through a chain of states, so the order of the steps matters: later checks rely
// on what earlier ones left, such as the FwdBack of -2 that a refused entry must not disturb.
TEST(Offsets, SettingsTellWhetherTheyApplyAndHowTheyRead)
{
    const CSurveyUtility units;
    COffsets offsets;
    EXPECT_FALSE(offsets.HasOffsets(OffsetKind::TotalStation));
    EXPECT_EQ(offsets.GetSummaryText(OffsetKind::TotalStation), "- - - ");
    EXPECT_EQ(offsets.GetSummaryText(OffsetKind::Gnss), "- -");

    // The limit lies between these two values: half a micrometre counts as nothing, while 1e-6
    // itself already counts as an offset.
    offsets.FwdBack = 5e-7;
    EXPECT_FALSE(offsets.HasOffsets(OffsetKind::TotalStation));
    offsets.FwdBack = 1e-6;
    EXPECT_TRUE(offsets.HasOffsets(OffsetKind::TotalStation));
    offsets.RunningState = static_cast<int>(OffsetState::Off);
    EXPECT_FALSE(offsets.HasOffsets(OffsetKind::TotalStation));
    EXPECT_EQ(offsets.GetSummaryText(OffsetKind::TotalStation), "F - - ") << "the summary still names them";
    offsets.RunningState = 5;
    EXPECT_TRUE(offsets.HasOffsets(OffsetKind::TotalStation)) << "only 2 switches them off";

    // FwdBack is still set here, so the check also shows that the GNSS kind does not take a total
    // station size for its own.
    offsets.Direction = 45;
    EXPECT_FALSE(offsets.HasOffsets(OffsetKind::Gnss)) << "a direction alone is no offset";

    offsets.FromInst = false;
    // Each text is paired with a flag for its positive direction, in the order forward, right, up.
    // The empty right text is accepted. Seen from the target, forward 2 is stored as -2, but down
    // 0.5 is stored as -0.5 either way, as up and down do not depend on the side.
    ASSERT_TRUE(offsets.SetTsOffsetsFromText(u"2.000"_s, true, {}, true, u"0.5"_s, false, nullptr, nullptr));
    EXPECT_EQ(offsets.FwdBack, -2) << "forward from the target is towards the instrument";
    EXPECT_EQ(offsets.UpDown, -0.5);
    // Reading back undoes the turn: the stored -2 with FromInst false comes out as magnitude 2 in
    // the positive direction, just as it was typed.
    double magnitude = 0;
    bool positive = false;
    EXPECT_TRUE(offsets.GetFwdBack(magnitude, positive));
    EXPECT_EQ(magnitude, 2);
    EXPECT_TRUE(positive);
    EXPECT_EQ(offsets.GetOffsetLabel(OffsetKind::TotalStation, 2, true, -1), "Right:0.000m")
        << "zero counts as positive";

    // The failed index counts from zero, so 1 is the right/left text. The forward text before it
    // was good and would have given another FwdBack, which shows that nothing is written until all
    // three have been read.
    int failed = -1;
    QString why;
    EXPECT_FALSE(offsets.SetTsOffsetsFromText(u"1"_s, true, u"x"_s, true, {}, true, &failed, &why));
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(why.isEmpty());
    EXPECT_EQ(offsets.FwdBack, -2) << "a bad entry changes nothing";

    TraverseCtrl traverse;
    // Setting the flag directly does not convert the stored sizes. The same -2 that read as
    // forward from the target now reads as back from the instrument.
    offsets.FromInst = true;
    offsets.RunningState = static_cast<int>(OffsetState::Always);
    // Labels are padded to 21 characters, so the values line up in one column.
    const auto line = [](const char* label, const char* value) {
        return QString::fromUtf8(label).leftJustified(21) + QString::fromUtf8(value);
    };
    EXPECT_EQ(traverse.offsetLines(), QStringList({u"Seen from the instrument:"_s, line("Back:", "2.000m"),
                                                   line("Right:", "0.000m"), line("Down:", "0.500m")}));
    offsets.RunningState = static_cast<int>(OffsetState::Off);
    EXPECT_TRUE(traverse.offsetLines().isEmpty());

    // Direction 90 is due east, so 2 m adds to the east alone: 200 becomes 202 while north stays
    // 100. VtDist was not set, hence the unchanged elevation.
    COffsets gnss;
    gnss.Direction = 90;
    gnss.HzDist = 2;
    Pnt point{.north = 100, .east = 200, .elev = 10};
    gnss.ApplyGnssOffset(point);
    EXPECT_THAT(point, IsAt(100, 202));
    EXPECT_NEAR(point.elev, 10, 1e-9);
}

// The summary names the offsets that are set even while they are off; the strip's button shows them only
// while they apply.
TEST(Offsets, TheGroupCodeStripNamesTheOffsetsOnlyWhileTheyApply)
{
    COffsets offsets;
    offsets.FwdBack = -2;
    offsets.UpDown = 0.5;
    offsets.RunningState = static_cast<int>(OffsetState::Off);
    EXPECT_EQ(offsets.GetSummaryText(OffsetKind::TotalStation), u"B - U "_s);
    CGroupCodeToolbar strip;
    ScreenDriver ui;
    ui.dock(strip);
    EXPECT_TRUE(ui.shows(u"Offset\n- - -"_s)) << ui.texts().join(u'|').toStdString();

    // The fields are written directly and the strip is then hidden and shown, so the new text must
    // come from its reading the record again on being shown.
    offsets.RightLeft = -1;
    offsets.RunningState = static_cast<int>(OffsetState::Always);
    strip.hide();
    ui.run([&] { strip.show(); });
    EXPECT_TRUE(ui.shows(u"Offset\nB L U "_s)) << "shown again, it shows them as they are now";
}

// Each round opens the dialog from the strip's button, whose text must match the current state,
// and compares the record after Cancel or OK.
TEST(Offsets, TheTotalStationDialogEditsACopyAsSeenFromTheChosenSide)
{
    const CSurveyUtility units;
    COffsets offsets;
    offsets.FromInst = false;
    offsets.FwdBack = -2;
    offsets.RunningState = static_cast<int>(OffsetState::Off);
    CGroupCodeToolbar strip;
    ScreenDriver ui;
    ui.dock(strip);

    // The button reads empty because the offsets are off, yet the dialog opened from it still
    // shows the stored 2 m.
    ui.tap(u"Offset\n- - -"_s);
    ui.expectTitle("Offsets");
    EXPECT_EQ(ui.value("Forward/back"), "2.000m") << "seen from the target, the stored back is forward";
    EXPECT_TRUE(ui.shows(u"Forward"_s));
    EXPECT_TRUE(ui.isChecked("Off"));
    ui.type("Up/down", "0.5");
    ui.press(Qt::Key_Tab);
    EXPECT_TRUE(ui.isChecked("Next Only")) << "typing a distance switches offsets that are off on, once";
    // The side is changed before Cancel as well. Had that leaked into the record, the next round's
    // change to the instrument side would turn nothing and FwdBack would stay -2 instead of
    // becoming 2.
    ui.tap("From Instrument");
    ui.tap("Cancel");
    EXPECT_EQ(offsets.UpDown, 0) << "Cancel leaves the record as it was";
    EXPECT_EQ(offsets.RunningState, static_cast<int>(OffsetState::Off));

    ui.tap(u"Offset\n- - -"_s);
    ui.expectTitle("Offsets");
    // After the message is answered the dialog is still open, so the entry can be corrected in
    // place.
    ui.type("Right/left", "1..x");
    ui.tap("OK");
    ui.answer("", "OK");
    ui.expectTitle("Offsets");
    EXPECT_EQ(offsets.RightLeft, 0) << "a bad entry changes nothing";
    ui.type("Right/left", "1");
    ui.tap("From Instrument");
    ui.tap("OK");
    EXPECT_EQ(offsets.FwdBack, 2) << "the same forward, now seen from the instrument";
    EXPECT_EQ(offsets.RightLeft, 1);
    EXPECT_TRUE(offsets.FromInst);
    EXPECT_TRUE(ui.shows(u"Offset\nF R - "_s)) << ui.texts().join(u'|').toStdString();

    // Forward turned to back, and Zero: the sizes go with the buttons beside them.
    ui.tap(u"Offset\nF R - "_s);
    // The button beside the size flips the direction and leaves the magnitude alone: 2 becomes -2
    // on OK.
    ui.tap("Forward");
    EXPECT_TRUE(ui.shows(u"Back"_s));
    ui.tap("OK");
    EXPECT_EQ(offsets.FwdBack, -2);
    ui.tap(u"Offset\nB R - "_s);
    ui.tap("Zero");
    EXPECT_EQ(ui.value("Forward/back"), "0.000m");
    ui.tap("OK");
    EXPECT_EQ(offsets.FwdBack, 0);
    EXPECT_EQ(offsets.RightLeft, 1) << "only the size beside that Zero";

    // The same right, now seen from the target, is the instrument's left.
    ui.tap(u"Offset\n- R - "_s);
    ui.tap("From Target");
    ui.tap("OK");
    EXPECT_FALSE(offsets.FromInst);
    EXPECT_EQ(offsets.RightLeft, -1);

    // The stored value is now -1, but the button still says R: its letters follow the chosen side,
    // not the bare sign.
    ui.tap(u"Offset\n- R - "_s);
    ui.tap("Off");
    ui.tap("OK");
    EXPECT_TRUE(ui.shows(u"Offset\n- - -"_s)) << "switched off, they no longer show as set";
}

// Tab leaves each field before the state is checked. The vertical distance is enough by itself to
// switch the offsets to Next Only; the horizontal one stays unset.
TEST(Offsets, TheGnssDialogSwitchesOnForADistanceButNotForADirection)
{
    const CSurveyUtility units;
    COffsets offsets;
    offsets.RunningState = static_cast<int>(OffsetState::Off);
    COffsetsGNSSDlg dialog(offsets);
    ScreenDriver ui;
    ui.open(dialog);
    ui.type("Direction", "45");
    ui.press(Qt::Key_Tab);
    EXPECT_TRUE(ui.isChecked("Off")) << "a direction alone is no offset";
    ui.type("Vertical distance", "1.8");
    ui.press(Qt::Key_Tab);
    EXPECT_TRUE(ui.isChecked("Next Only"));
    ui.tap("OK");
    EXPECT_EQ(offsets.Direction, 45);
    EXPECT_EQ(offsets.VtDist, 1.8);
    EXPECT_EQ(offsets.RunningState, static_cast<int>(OffsetState::NextOnly));
}

TEST(Offsets, TheGnssDirectionIsTheAngleItShowsInABearingProject)
{
    // Not const here, as the project's direction format is changed. The dialog is handed only the
    // offsets, so the format reaches it through this object.
    CSurveyUtility units;
    units.project.direction = DirectionFormat::Bearing;
    COffsets offsets;
    COffsetsGNSSDlg dialog(offsets);
    ScreenDriver ui;
    ui.open(dialog);
    // Shown as an angle, it is read as one: never as the quadrant bearing N5°W.
    ui.type("Direction", "45");
    ui.press(Qt::Key_Tab);
    EXPECT_EQ(ui.value("Direction"), u"45°00'00\""_s);
    ui.tap("OK");
    EXPECT_EQ(offsets.Direction, 45);
}

// The along-the-sight size is typed first, over its zero, every time the kept dialog opens.
TEST(Offsets, TheDistanceOffsetsOpenOnTheAlongSizeChosenWhole)
{
    const CSurveyUtility units;
    CDistOffsetDlg dialog;
    ScreenDriver ui;
    // The same dialog object is opened twice, since focus and selection set up only when it is
    // built would pass the first time and fail the second.
    for (int opening = 0; opening < 2; ++opening) {
        ui.open(dialog);
        auto* along = qobject_cast<QLineEdit*>(&ui.control("Along the sight"));
        ASSERT_TRUE(along);
        EXPECT_EQ(QApplication::focusWidget(), along) << opening;
        // Without this, an empty field would satisfy the selection check below, empty text being
        // equal to empty text.
        EXPECT_FALSE(along->text().isEmpty());
        EXPECT_EQ(along->selectedText(), along->text()) << opening;
        ui.type("Height", "0.5");
        ui.tap("Store");
        EXPECT_EQ(dialog.height(), 0.5);
    }
}

namespace {

using CodeGroupOffsets = AppTest;

} // namespace

// Three shots at the same prism differ only in mode and running state: the first leaves the
// one-shot offset waiting, the second uses it up, the third is plain again.
TEST_F(CodeGroupOffsets, OneShotOffsetsCorrectJournalAndEndWithTheShotTheyCorrected)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    ASSERT_TRUE(T2::instance().CheckLink());
    station.standAt({5000, 1000, 100}, 1.5);
    // The setup is written straight into the record instead of through its dialogs. Target and
    // instrument heights are all 1.5, so they cancel and a level sight gives elevation 100;
    // whatever is above that comes from the offset.
    ui.run([] {
        ASSERT_TRUE(
            CSvPnts::instance().StorePoint({.north = 5000, .east = 1000, .elev = 100, .name = u"1"_s}));
        T2::instance().SetTargetHeight(1.5, TargetSource::Foresight);
        T2::instance().SetTargetHeight(1.5, TargetSource::InstrumentHeight);
        COrientate& setup = TraverseCtrl::instance().GetSetup();
        setup.SetOccupiedPoint(u"1"_s);
        setup.instrumentHeight = 1.5;
        setup.backsightShot = {.horizontal = 0, .zenith = 90};
        setup.occupiedSet = setup.backsightSet = setup.orientationSet = true;
        COffsets& offsets = COffsets::instance();
        offsets.UpDown = 1.5;
        offsets.RunningState = static_cast<int>(OffsetState::NextOnly);
    });
    const auto measureIn = [this](MeasureMode mode) {
        ui.run([mode] { ObservationStripBase::instance().SetMeasureMode(mode); });
        ui.tap("Measure");
    };
    // Reads the raw file afresh at each call. The leading line break makes it count only records
    // that begin with OF, and the 1.5000 is the UpDown set above.
    const auto ofRecords = [this] {
        return QString::fromUtf8(projectFile(".raw")).count(u"\nOF,VD1.5000"_s);
    };

    station.sight({5100, 1000, 100}, 1.5);
    measureIn(MeasureMode::SideshotAuto);
    EXPECT_EQ(ofRecords(), 0) << "a mode that does not apply the offsets does not journal them";
    EXPECT_EQ(COffsets::instance().RunningState, static_cast<int>(OffsetState::NextOnly))
        << "nor use them up";
    // The name is copied now because the last point changes with the next stored shot.
    const QString plain = CSvPnts::instance().GetLastPoint()->name;
    EXPECT_THAT(CSvPnts::instance().GetPointCoords(plain), Optional(HasElevation(100)));

    // The prism has not moved: 100 plus the 1.5 up gives 101.5, and the state drops from NextOnly
    // to Off.
    measureIn(MeasureMode::GroupCodeAuto);
    const QString offset = CSvPnts::instance().GetLastPoint()->name;
    EXPECT_THAT(CSvPnts::instance().GetPointCoords(offset), Optional(HasElevation(101.5)));
    EXPECT_EQ(ofRecords(), 1);
    EXPECT_EQ(COffsets::instance().RunningState, static_cast<int>(OffsetState::Off));

    measureIn(MeasureMode::GroupCodeAuto);
    EXPECT_THAT(CSvPnts::instance().GetPointCoords(CSvPnts::instance().GetLastPoint()->name),
                Optional(HasElevation(100)));
    EXPECT_EQ(ofRecords(), 1) << "the next shot is neither corrected nor journalled with offsets";
    exitProgram();
}

// Back 10 on a level shot of 10 m puts the point on the instrument: the surveyor is told, and nothing is
// stored.
TEST_F(CodeGroupOffsets, OffsetsThatReachTheInstrumentAreRefusedAloud)
{
    FakeClock clock;
    SimulatedTotalStation station;
    station.switchCompensatorOff();
    bootWithProject();
    standOrientedOnPointOne(ui, station, {5000, 1000, 100}, 1.5);
    ui.run([] {
        // The running state is left as the program starts with it; the refusal below shows that
        // offsets apply in that state.
        COffsets::instance().FwdBack = -10;
        ObservationStripBase::instance().SetMeasureMode(MeasureMode::GroupCodeAuto);
    });
    // The prism is 10 m north at the instrument's own height, so the sight is level and 10 - 10
    // leaves no distance at all.
    station.sight({5010, 1000, 100}, 1.5);
    ui.tap("Measure");
    ui.answer("put the point on the instrument");
    EXPECT_EQ(CSvPnts::instance().points().size(), 1U) << "only the station";
    EXPECT_FALSE(QString::fromUtf8(projectFile(".raw")).contains(u"\nOF,"_s));
}

// The six sizes differ from each other and carry both signs, so a swapped field or a lost sign
// would show. All are exact in binary, which allows comparing with EXPECT_EQ after the trip
// through the file.
TEST_F(CodeGroupOffsets, OffsetsComeBackFromTheSettingsFileAfterARestart)
{
    bootWithProject();
    ui.run([] {
        COffsets& offsets = COffsets::instance();
        offsets.FwdBack = 1.25;
        offsets.RightLeft = -0.5;
        offsets.UpDown = 0.75;
        offsets.Direction = 123.5;
        offsets.HzDist = 2.5;
        offsets.VtDist = -1.5;
        offsets.FromInst = false;
        CSettingsXML::instance().Save();
    });
    // Save must come before the restart, and the record is fetched again afterwards instead of
    // keeping a reference across it.
    restart();
    const COffsets& offsets = COffsets::instance();
    EXPECT_EQ(offsets.FwdBack, 1.25);
    EXPECT_EQ(offsets.RightLeft, -0.5);
    EXPECT_EQ(offsets.UpDown, 0.75);
    EXPECT_EQ(offsets.Direction, 123.5);
    EXPECT_EQ(offsets.HzDist, 2.5);
    EXPECT_EQ(offsets.VtDist, -1.5);
    EXPECT_FALSE(offsets.FromInst);
}

namespace {

using ScreenOffsets = AppTest;

} // namespace

TEST_F(ScreenOffsets, Dialogs)
{
    bootWithProject();
    COffsetsTSDlg totalStation(COffsets::instance());
    ui.checkScreen(totalStation, "total-station");
    COffsetsGNSSDlg gnss(COffsets::instance());
    ui.checkScreen(gnss, "gnss");
    CDistOffsetDlg distance;
    ui.checkScreen(distance, "distance");
}

// Pick on a line whose point is named offers that point in the chooser, so that OK keeps it; a point
// tapped on the map replaces it.
TEST_F(CodeGroupOffsets, TheOffsetIntersectionsPickProposesThePointNamed)
{
    bootWithProject();
    ui.run([] {
        ASSERT_TRUE(
            CSvPnts::instance().StorePoint({.north = 1000, .east = 1000, .elev = 10, .name = u"70"_s}));
        ASSERT_TRUE(
            CSvPnts::instance().StorePoint({.north = 1100, .east = 1000, .elev = 10, .name = u"71"_s}));
    });
    menu({"Calculations", "Offset Intersection"});
    ui.type("Point 1", "70");
    ui.press(Qt::Key_Tab);
    ui.tap("Pick");
    // Stops the test if the chooser did not open, as the Point field and the OK that follow are
    // meant for the chooser.
    ASSERT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::PointChooser);
    EXPECT_EQ(ui.value("Point"), "70");
    ui.tap("OK");
    EXPECT_EQ(ui.value("Point 1"), "70");

    // The other point is given by typing its id in the chooser; its OK then overwrites the 70 kept
    // the first time.
    ui.tap("Pick");
    ui.type("Point", "71");
    ui.tap("OK");
    EXPECT_EQ(ui.value("Point 1"), "71");
    ui.tap("Close");
}

// The strip is docked by itself, without a booted program or project, and its initial look is
// checked.
TEST(ScreenOffsetIntersection, Strip)
{
    const CSurveyUtility units;
    COffsetX strip;
    ScreenDriver ui;
    ui.dock(strip);
    ui.checkScreen("offset-intersection");
}
