#include "model/points/CSvPnts.h"
#include "platform/base/Encoding.h"
#include "services/ProgramSettings.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"

namespace {

using Journey = AppTest;

// A day in the field: station 1 and a shot to 100, which was undone and keyed in again, and a note with
// letters beyond ASCII. UTF-8 without a byte-order mark, as older controllers wrote it.
constexpr char kFieldDay[] = "SP,PN1,N 5000.0000,E 2000.0000,EL100.0000,--\n"
                             "LS,HI1.500,HR1.800\n"
                             "BK,OP1,BP0,BS0.00000,BC0.00000\n"
                             "SS,OP1,FP100,AR123.45060,ZE88.30150,SD45.6780,--TREE\n"
                             "DP,PN100\n"
                             "SP,PN100,N 4980.0000,E 2040.0000,EL101.0000,--PEG\n"
                             "--Crew: Zo\xc3\xab\n";

} // namespace

TEST_F(Journey, ANewProjectStartsFromTheJournalOfAnotherAndRecomputesIt)
{
    boot();
    const QString source = ProgramSettings::instance().dataPath + u"Field.raw"_s;
    ASSERT_TRUE(putInDataFolder(u"Field.raw"_s, kFieldDay));

    ui.tap(u"New"_s);
    ui.type(u"Site"_s);
    chooseJournalToStartFrom(ui, u"Field.raw"_s);
    // The name shown is the name that the project's journal will have.
    EXPECT_EQ(ui.value(u"Raw file"_s), u"Field.raw"_s);
    ui.tap(u"Accept"_s);
    ui.answer(u"Compute the points again"_s, u"Yes"_s);
    ui.answer(u"replace"_s, u"No"_s);
    ui.tap(u"OK"_s);
    ui.expectText(u"Raw file Field.raw"_s);
    ui.tap(u"OK"_s);
    if (ui.shows(u"store the point that the instrument stands on"_s))
        ui.tap(u"No"_s);

    // The text is copied as it stands; opening it for the project's records gives it the UTF-8 mark that
    // every journal of the program has.
    const QByteArray copied = TempHome::read(projectFolder(u"Site"_s) + u"Field.raw"_s);
    EXPECT_TRUE(copied.startsWith(byteOrderMark(Encoding::Utf8) + QByteArray(kFieldDay)))
        << copied.toStdString();
    EXPECT_EQ(TempHome::read(source), QByteArray(kFieldDay));
    // The keyed point replaces the undone shot.
    const std::optional<Pnt> peg = CSvPnts::instance().GetPointCoords(u"100"_s);
    ASSERT_TRUE(peg);
    EXPECT_NEAR(peg->north, 4980, 5e-5);
    EXPECT_NEAR(peg->east, 2040, 5e-5);
    EXPECT_NEAR(peg->elev, 101, 5e-5);

    // The raw editor recomputes the journal as it stands, says so, and leaves the keyed point where it is.
    ASSERT_TRUE(CSvPnts::instance().StorePoint({.north = 1, .east = 1, .elev = 1, .name = u"100"_s},
                                               {.allowUpdate = true}));
    menu({u"Survey Tools"_s, u"Raw File"_s});
    ui.expectTitle(u"Raw File Editor"_s);
    ui.tap(u"Recompute"_s);
    ui.answer(u"Points computed again from the raw journal: 2."_s);
    EXPECT_NEAR(CSvPnts::instance().GetPointCoords(u"100"_s)->north, 4980, 5e-5);
    ui.tap(u"Close"_s);
}

// Point 2 shot from point 1 (N 100 E 100 Z 100, instrument 1.5 high, target 0) at 90°, 90°, 20 m lies at
// N 100 E 120 Z 101.5. Shot again 30 m further north (33°41'24", 90°, hypot(30, 20) = 36.0555 m) and stored
// over itself, then Undo Last Point: the re-measure is undone, and point 2 is back at N 100 E 120 Z 101.5,
// also once the journal has been computed again.
TEST_F(Journey, UndoingAReMeasureStoredOverAPointPutsThePointBack)
{
    boot();
    startSiteWithTheTotalStationDemo(ui);
    measureManualShot(ui, u"90"_s, u"90"_s, u"20"_s);
    ui.expectTitle(u"Store Point"_s);
    ui.tap(u"Store"_s);
    const auto pointTwo = [] { return CSvPnts::instance().GetPointCoords(u"2"_s); };
    ASSERT_TRUE(pointTwo());
    EXPECT_NEAR(pointTwo()->north, 100, 1e-4);
    EXPECT_NEAR(pointTwo()->east, 120, 1e-4);

    measureManualShot(ui, u"33.4124"_s, u"90"_s, u"36.0555"_s);
    ui.expectTitle(u"Store Point"_s);
    ui.type(u"Point"_s, u"2"_s);
    ui.tap(u"Store"_s);
    ui.tap(u"Overwrite"_s);
    ASSERT_TRUE(pointTwo());
    ASSERT_NEAR(pointTwo()->north, 130, 1e-3);
    ASSERT_NEAR(pointTwo()->east, 120, 1e-3);

    menu({u"Survey Tools"_s, u"Undo Last Point"_s});
    ui.answer(u"Put point 2 back"_s, u"Yes"_s);
    const auto expectFirstShot = [&] {
        const std::optional<Pnt> restored = pointTwo();
        ASSERT_TRUE(restored);
        EXPECT_NEAR(restored->north, 100, 1e-4);
        EXPECT_NEAR(restored->east, 120, 1e-4);
        EXPECT_NEAR(restored->elev, 101.5, 1e-4);
    };
    expectFirstShot();
    const QByteArray raw = TempHome::read(projectFolder(u"Site"_s) + u"Site.raw"_s);
    EXPECT_TRUE(raw.endsWith("DP,PN2\nSP,PN2,N 100.0000,E 120.0000,EL101.5000,--\n")) << raw.toStdString();

    ui.tap(u"Raw File"_s);
    ui.expectTitle(u"Raw File Editor"_s);
    ui.tap(u"Recompute"_s);
    ui.answer(u"Points computed again"_s);
    expectFirstShot();
    ui.tap(u"Close"_s);
}
