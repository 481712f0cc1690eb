/*
 * Drives manual entry of a shot through its dialogs, on a station that the fixture writes straight
 * into the setup. Some tests open `CDlgManualShot` themselves and read the result from `shot()`.
 * The others pass ready-made angles to `measuredAngles`, which asks for a distance and goes on to
 * the store dialog. The values last entered, the project's units and the setup live outside the
 * dialogs, so what one dialog accepts can show up in the next.
 */
#include "instrument/ts/COrientate.h"
#include "measure/manual/CDlgManualShot.h"
#include "measure/modes/MeasureModeTable.h"
#include "measure/setup/TraverseCtrl.h"
#include "model/points/CSvPnts.h"
#include "support/Near.h"
#include "support/app/AppTest.h"
#include "ui/units/CSurveyUtility.h"

using testing::Optional;

namespace {

/// Station 1 at N 5000, E 1000, Z 100, 1.5 high, its circle reading azimuths.
class ManualEntry : public AppTest {
protected:
    void SetUp() override
    {
        bootWithProject();
        ui.run([] {
            // A failed assertion returns from this lambda only, so the setup lines below are
            // skipped and the station stays unset.
            ASSERT_TRUE(
                CSvPnts::instance().StorePoint({.north = 5000, .east = 1000, .elev = 100, .name = u"1"_s}));
            COrientate& setup = TraverseCtrl::instance().GetSetup();
            setup.SetOccupiedPoint(u"1"_s);
            setup.instrumentHeight = 1.5;
            setup.backsightShot = {.horizontal = 0, .zenith = 90};
            // No setup dialog runs here, so the three flags are raised by hand along with the
            // values they vouch for.
            setup.occupiedSet = setup.backsightSet = setup.orientationSet = true;
        });
    }
};

using ScreenManualEntry = ManualEntry;

/// What the strip does with measured angles in the manual distance mode: the distance is asked for, and the
/// shot with it stored.
void measuredAngles(const Shot& angles)
{
    const MeasureModeRow& mode = *findMeasureMode(MeasureMode::ManualDistance);
    // An empty result means no usable distance was given, as after Cancel, and the shot step is
    // then left out.
    if (const std::optional<Shot> shot = mode.complete(angles))
        mode.shot(TraverseCtrl::instance(), *shot);
}

} // namespace

TEST_F(ManualEntry, ManualShotOffersTheLastValuesAndAnglesOnlyHasNoDistance)
{
    CDlgManualShot first;
    ui.open(first);
    EXPECT_EQ(ui.value("Zenith angle"), "90°00'00\"");
    ui.type("Horizontal angle", "12.3");
    ui.type("Slope distance", "25.5");
    ui.tap("OK");
    EXPECT_EQ(first.shot().slope, 25.5);

    // An undefined zenith is refused with false, while a zenith of 0 is accepted and only replaced
    // by 90 when the next dialog offers it.
    EXPECT_FALSE(CDlgManualShot::RememberValues(10, kUndefined, 5));
    ASSERT_TRUE(CDlgManualShot::RememberValues(10, 0, 5));
    CDlgManualShot angles(CDlgManualShot::Entry::AnglesOnly);
    ui.open(angles);
    EXPECT_EQ(ui.value("Zenith angle"), "90°00'00\"") << "a zenith of 0 is taken as level";
    EXPECT_FALSE(ui.isEnabled("Slope distance"));
    ui.tap("OK");
    EXPECT_FALSE(defined(angles.shot().slope));
}

// A circle reading lies in its unit's range: -10° is 350°, -10 gon is 390 gon (351°). A slope distance is
// above zero: -5 and 0 are refused, saying so, and the field keeps what it had.
TEST_F(ManualEntry, ManualShotKeepsReadingsOnTheCircleAndRefusesANegativeDistance)
{
    CDlgManualShot dialog;
    ui.open(dialog);
    ui.type("Horizontal angle", "-10");
    // Return commits the field, so the reading is already brought into range (-10 + 360 = 350)
    // before OK is tapped.
    ui.press(Qt::Key_Return);
    EXPECT_EQ(ui.value("Horizontal angle"), "350°00'00\"");
    ui.type("Zenith angle", "-10");
    ui.press(Qt::Key_Return);
    EXPECT_EQ(ui.value("Zenith angle"), "350°00'00\"");
    // A valid 12 is committed first, so that each refusal below has an earlier value to fall back
    // to.
    ui.type("Slope distance", "12");
    ui.press(Qt::Key_Return);
    for (const char* refused : {"-5", "0"}) {
        ui.type("Slope distance", refused);
        ui.press(Qt::Key_Return);
        ui.answer("Enter a distance greater than zero.");
        EXPECT_EQ(ui.value("Slope distance"), GetUtility().FormatLength(12.0)) << refused;
    }
    ui.tap("OK");
    EXPECT_EQ(dialog.shot().horizontal, 350);
    EXPECT_EQ(dialog.shot().slope, 12);

    // The unit is shared by the whole program and is put back at the end. Only EXPECT checks stand
    // in between, because a failing ASSERT would return before that.
    const UnitAngle formerUnit = std::exchange(GetUtility().project.angle, UnitAngle::Gon);
    CDlgManualShot inGon;
    ui.open(inGon);
    ui.type("Horizontal angle", "-10");
    ui.press(Qt::Key_Return);
    EXPECT_THAT(ui.value("Horizontal angle").toStdString(), testing::StartsWith("390"));
    ui.tap("OK");
    // The shot is in degrees whatever unit is shown: 390 gon * 0.9 = 351.
    EXPECT_DOUBLE_EQ(inGon.shot().horizontal, 351);
    GetUtility().project.angle = formerUnit;
}

// What was entered in one project is not offered in the next, which starts as a first use does: 0, 90, 0;
// that distance of 0 must be replaced before OK.
TEST_F(ManualEntry, ManualShotStartsAfreshInAnotherProject)
{
    CDlgManualShot first;
    ui.open(first);
    ui.type("Horizontal angle", "12.3");
    ui.type("Slope distance", "25.5");
    // OK is what makes these values the last ones entered; without it the new project would have
    // nothing to forget.
    ui.tap("OK");

    createProject(u"Other"_s);
    CDlgManualShot next;
    ui.open(next);
    EXPECT_EQ(ui.value("Horizontal angle"), "0°00'00\"");
    EXPECT_EQ(ui.value("Zenith angle"), "90°00'00\"");
    EXPECT_EQ(ui.value("Slope distance"), GetUtility().FormatLength(0.0));
    ui.tap("OK");
    ui.answer("Enter a distance greater than zero.");
    EXPECT_TRUE(next.isVisible()) << "the offered 0 is no distance to measure with";
    ui.tap("Cancel");
}

TEST_F(ManualEntry, HorizontalDistanceBecomesTheSlopeOfTheMeasuredAnglesAndIsNoted)
{
    const Shot angles{.horizontal = 90, .zenith = 80, .targetHeight = 1.5};
    ui.run([angles] { measuredAngles(angles); });
    ui.expectTitle("Manual Distance");
    ui.tap("OK");
    ui.answer("greater than zero");
    // The same 20 counts differently by this choice: as a horizontal distance the slope is 20 /
    // sin 80° = 20.309 and the point falls at E 1020, while as a slope it would fall at E 1019.70.
    ui.tap("Horizontal distance");
    ui.type("Distance", "20");
    ui.tap("OK");
    ui.expectTitle("Store Point");
    ui.tap("Store");
    const QString name = CSvPnts::instance().GetLastPoint()->name;
    EXPECT_THAT(CSvPnts::instance().GetPointCoords(name), Optional(IsAt(5000, 1020)));
    EXPECT_TRUE(projectFile(".raw").contains("--Distance entered by hand"));

    // With a zenith of 0 the sine is 0, so no slope can give 20 m horizontally and the entry has
    // to be refused.
    const Shot straightUp{.horizontal = 90, .zenith = 0, .targetHeight = 1.5};
    ui.run([straightUp] { measuredAngles(straightUp); });
    ui.tap("Horizontal distance");
    ui.type("Distance", "20");
    ui.tap("OK");
    ui.answer("points straight up or down");
    EXPECT_EQ(CSvPnts::instance().GetLastPoint()->name, name) << "nothing stored";
}

TEST_F(ScreenManualEntry, Dialogs)
{
    CDlgManualShot shot;
    ui.checkScreen(shot, "shot");
    // The call leaves the distance dialog open for the screen check, and Cancel then ends it
    // without a shot.
    ui.run([] { measuredAngles({.horizontal = 0, .zenith = 90}); });
    ui.checkScreen("distance");
    ui.tap("Cancel");
}
