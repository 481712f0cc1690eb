#include "raw/CommonJob.h"
#include "raw/editor/CRawToolbar.h"
#include "raw/editor/RawEditSession.h"
#include "services/CTYBaseMainFrame.h"
#include "services/ProgramSettings.h"
#include "support/app/AppTest.h"
#include "ui/controls/CGridCtrl.h"
#include "ui/units/CSurveyUtility.h"
#include "view/CKRVControl.h"

#include <QDir>

using ScreenRawEditor = AppTest;
using RawEditorJourney = AppTest;

TEST_F(RawEditorJourney, EachEditIsCheckedSavedAndAudited)
{
    bootWithProject();
    measureTheTree();
    RawEditSession session(CTDSRaw::instance());
    ASSERT_TRUE(session.load());
    const int shot = static_cast<int>(session.lines().size()) - 1;

    // Heights come from the last LS above; the first lines have none.
    EXPECT_EQ(session.begin(RawEditSession::Edit::Heights, 0), u"LS,HI0.000,HR0.000"_s);
    EXPECT_EQ(session.begin(RawEditSession::Edit::Heights, shot), u"LS,HI1.500,HR1.800"_s);
    EXPECT_FALSE(session.prepare(u"LS,HI1.500,HRx"_s));
    const std::optional<QString> heights = session.prepare(u"LS,HI1.500,\nHR2.000"_s);
    ASSERT_EQ(heights, u"LS,HI1.500,HR2.000"_s);
    ASSERT_TRUE(succeeded(session.accept(*heights)));
    EXPECT_EQ(session.lines().mid(shot, 3),
              (QStringList{u"--Heights inserted by the user"_s, u"LS,HI1.500,HR2.000"_s,
                           u"SS,OP1,FP100,AR123.45060,ZE88.30150,SD45.6780,--TREE"_s}));
    const std::optional<RawReplay::Outcome> recomputed = session.recompute();
    ASSERT_TRUE(recomputed);
    EXPECT_NEAR(CSvPnts::instance().GetPointCoords(u"100"_s)->elev, 100.6924, 5e-5);
    // Station 1 and the tree.
    EXPECT_EQ(recomputed->pointsComputed, 2);
    EXPECT_FALSE(recomputed->problemsNoted);

    // What is typed into an inserted line is a note, whatever it looks like.
    ASSERT_TRUE(session.begin(RawEditSession::Edit::Insert, 0));
    EXPECT_EQ(session.prepare(u"OC,OP7,N 1,E 2,EL3,--"_s), u"--OC,OP7,N 1,E 2,EL3,--"_s);
    session.cancel();

    // Checking a backsight changes no setup; only the accepted and recomputed line would.
    const QString backsight = session.lines().filter(QRegularExpression(u"^BK,"_s)).value(0);
    const int row = static_cast<int>(session.lines().indexOf(backsight));
    ASSERT_TRUE(session.begin(RawEditSession::Edit::Existing, row));
    ASSERT_TRUE(session.prepare(u"BK,OP1,BP0,BS90.00000,BC0.00000"_s));
    EXPECT_EQ(TraverseCtrlBase::instance().GetSetup().backsightAzimuth, 0);
    const QByteArray before = projectFile(u".raw"_s);
    session.cancel();
    EXPECT_EQ(projectFile(u".raw"_s), before);
    EXPECT_TRUE(QFile::exists(projectFolder() + u"Job_bak1.raw"_s));
    EXPECT_FALSE(QFile::exists(projectFolder() + u"Job_bak2.raw"_s));
}

TEST_F(RawEditorJourney, AnEncipheredJournalKeepsWhatFollowsALineEditedToNothing)
{
    boot();
    ProgramSettings::instance().defaultRawEncrypt = RawEncrypt::Enciphered;
    createProject(u"Secret"_s);
    measureTheTree();
    const QString shot = CTDSRaw::instance().ReadAll()->lines.last();
    menu({u"Survey Tools"_s, u"Raw File"_s});
    ui.expectTitle(u"Raw File Editor"_s);
    CGridCtrl& grid = ui.grid();
    const int rows = grid.GetRowCount();
    ui.tap(*grid.viewport(), grid.visualRect(grid.model()->index(0, 0)).center());
    ui.tap(u"Edit"_s);
    ui.answer(u"not used when the points are computed again"_s);
    ui.type(u"Line"_s, QString());
    ui.tap(u"Accept"_s);
    ui.answer(u"Store the change"_s, u"Yes"_s);
    ui.tap(u"Close"_s);

    // The next record prepares the journal for appending: nothing of it reads as damage to be cut off.
    CTDSRaw::instance().WriteNote(u"After the edit"_s);
    const Result<RawFile::Contents> contents = CTDSRaw::instance().ReadAll();
    ASSERT_TRUE(contents);
    EXPECT_FALSE(contents->damageAt);
    ASSERT_EQ(contents->lines.size(), rows + 2) << "the audit note and the new note";
    EXPECT_EQ(contents->lines[1], QString());
    EXPECT_EQ(contents->lines[rows], shot);
    EXPECT_FALSE(QFile::exists(projectFolder(u"Secret"_s) + u"Secret_bak2.rae"_s))
        << "only the edit's backup";
}

TEST_F(ScreenRawEditor, TheJournalLineByLine)
{
    bootWithProject();
    measureTheTree();
    CRawToolbar editor;
    ui.open(editor);
    ui.expectTitle(u"Raw File Editor"_s);
    ui.checkScreen();
    ui.tap(u"Edit"_s);
    ui.checkScreen(u"editing"_s);
    // A distance, an angle or a latitude that cannot be read is no record; the epoch is whole but for its
    // latitude, so that nothing else refuses it.
    const QString refusedLines[] = {
        u"SS,OP1,FP100,AR123.45060,ZE88.30150,SDx,--TREE"_s,
        u"SS,OP1,FP100,AR123.4x060,ZE88.30150,SD45.6780,--TREE"_s,
        u"EP,TM09:30:05.5000,LAnorth,LN-117.25000000000,HT500.0000,RN0.0100,RE0.0100,RV0.0200,DH0.8,DV1.2,GM4,CL1"_s};
    for (const QString& refused : refusedLines) {
        ui.type(u"Line"_s, refused);
        ui.tap(u"Accept"_s);
        ui.answer(u"not a valid record"_s);
    }
    ui.tap(u"Cancel"_s);
    ui.tap(u"Map"_s);
    ui.checkScreen(u"map"_s);
    ui.tap(u"Lines"_s);
    ui.tap(u"Append"_s);
    ui.type(u"Line"_s, u"Fence is leaning"_s);
    ui.tap(u"Accept"_s);
    ui.answer(u"Store the change"_s, u"Yes"_s);
    EXPECT_TRUE(projectFile(u".raw"_s).endsWith("\n--Fence is leaning\n"));
    EXPECT_TRUE(ui.isEnabled(u"Recompute"_s));
    ui.tap(u"Close"_s);
}

TEST_F(RawEditorJourney, TheStoredLineStaysSelected)
{
    bootWithProject();
    measureTheTree();
    CRawToolbar editor;
    ui.open(editor);
    CGridCtrl& grid = ui.grid();
    const int shot = grid.GetRowCount() - 1;
    const QString changed = u"SS,OP1,FP100,AR123.45060,ZE88.30150,SD45.6780,--FENCE"_s;
    ui.tap(u"Edit"_s);
    ui.type(u"Line"_s, changed);
    ui.tap(u"Accept"_s);
    ui.answer(u"Store the change"_s, u"Yes"_s);
    EXPECT_EQ(grid.selectedRow(), shot + 1) << "below its audit note";
    EXPECT_EQ(grid.GetItemText(grid.selectedRow(), 0), changed);

    ui.tap(u"Insert"_s);
    ui.type(u"Line"_s, u"Checked twice"_s);
    ui.tap(u"Accept"_s);
    ui.answer(u"Store the change"_s, u"Yes"_s);
    EXPECT_EQ(grid.GetItemText(grid.selectedRow(), 0), u"--Checked twice"_s);
    EXPECT_EQ(grid.GetItemText(grid.selectedRow() + 1, 0), changed);
    ui.tap(u"Close"_s);
}

// Heights typed before the tree's shot, from the editor's Heights button: it offers the heights in force
// there, the journal takes them with an audit note above, and the tree recomputed on a 2.000 m pole lies at
// 100 + 1.5 + 45.678 cos 88°30'15" - 2.0 = 100.6924.
TEST_F(RawEditorJourney, HeightsInsertedBeforeAShotRecomputeIt)
{
    bootWithProject();
    measureTheTree();
    menu({u"Survey Tools"_s, u"Raw File"_s});
    ui.expectTitle(u"Raw File Editor"_s);
    CGridCtrl& grid = ui.grid();
    const int shot = grid.GetRowCount() - 1;
    ASSERT_EQ(grid.selectedRow(), shot);
    ui.tap(u"Heights"_s);
    EXPECT_EQ(ui.value(u"Line"_s), u"LS,HI1.500,HR1.800"_s);
    ui.type(u"Line"_s, u"LS,HI1.500,HR2.000"_s);
    ui.tap(u"Accept"_s);
    ui.answer(u"Store the change"_s, u"Yes"_s);
    EXPECT_EQ(grid.GetItemText(shot, 0), u"--Heights inserted by the user"_s);
    EXPECT_EQ(grid.GetItemText(shot + 1, 0), u"LS,HI1.500,HR2.000"_s);
    EXPECT_TRUE(grid.GetItemText(shot + 2, 0).startsWith(u"SS,OP1,FP100,"_s));
    ui.tap(u"Recompute"_s);
    ui.expectText(u"Points computed again from the raw journal: 2."_s);
    ui.tap(u"OK"_s);
    EXPECT_NEAR(CSvPnts::instance().GetPointCoords(u"100"_s)->elev, 100.6924, 5e-5);
    ui.tap(u"Close"_s);
}

TEST_F(ScreenRawEditor, AComment)
{
    bootWithProject();
    ui.run([] { CRawToolbar::AddRawFileComment(); });
    ui.checkScreen();
    ui.type(u"Weather: rain, 8 °C"_s);
    ui.tap(u"OK"_s);
    EXPECT_TRUE(projectFile(u".raw"_s).endsWith("\n--Weather: rain, 8 \xc2\xb0"
                                                "C\n"));
}

TEST_F(RawEditorJourney, TheSurveyMenuOpensTheEditorAndTakesComments)
{
    bootWithProject();
    menu({u"Survey Tools"_s, u"Add Comment"_s});
    ui.type(u"Fence is leaning"_s);
    ui.tap(u"OK"_s);
    EXPECT_TRUE(projectFile(u".raw"_s).contains("\n--Fence is leaning\n"));

    menu({u"Survey Tools"_s, u"Raw File"_s});
    ui.expectTitle(u"Raw File Editor"_s);
    EXPECT_EQ(ui.grid().GetItemText(ui.grid().GetRowCount() - 1, 0), u"--Fence is leaning"_s);
    // A double tap on the preview leaves the editor for the map itself.
    ui.tap(u"Map"_s);
    ui.doubleTap(u"Map"_s);
    EXPECT_NE(ui.title(), u"Raw File Editor"_s);
    EXPECT_EQ(CTYBaseMainFrame::instance().GetToolbarMode(), ToolbarMode::MapView);
    ui.tap(u"Back"_s);
}

TEST_F(RawEditorJourney, RecomputingNeedsNoEditAndSaysWhatItDid)
{
    bootWithProject();
    measureTheTree();
    // A shot to 101 that measured no distance cannot be computed.
    Shot noDistance = kTree;
    noDistance.slope = kUndefined;
    CTDSRaw::instance().WriteSideshot(kStation, {.name = u"101"_s}, noDistance);
    const QByteArray before = projectFile(u".raw"_s);

    menu({u"Survey Tools"_s, u"Raw File"_s});
    ui.expectTitle(u"Raw File Editor"_s);
    EXPECT_TRUE(ui.isEnabled(u"Recompute"_s));
    // The last line, accepted as it stands, is no edit: nothing is asked, noted or saved.
    ui.tap(u"Edit"_s);
    ui.tap(u"Accept"_s);
    EXPECT_FALSE(ui.shows(u"Store the change"_s));
    EXPECT_EQ(projectFile(u".raw"_s), before);
    EXPECT_FALSE(QFile::exists(projectFolder() + u"Job_bak1.raw"_s));

    ASSERT_TRUE(CSvPnts::instance().StorePoint({.north = 1, .east = 1, .elev = 1, .name = u"100"_s},
                                               {.allowUpdate = true}));
    ui.tap(u"Recompute"_s);
    // Station 1 and the tree; 101 is the problem.
    ui.expectText(u"Points computed again from the raw journal: 2."_s);
    ui.answer(u"could not be computed"_s);
    EXPECT_NEAR(CSvPnts::instance().GetPointCoords(u"100"_s)->north, 4974.6302, 5e-5);
    EXPECT_EQ(projectFile(u".raw"_s), before);
    ui.tap(u"Close"_s);
}

// The tree's setup is oriented by a backsight azimuth of 0 alone: due north, or due south where the project
// counts directions from the south. Its short line runs that way from the station at N 5000.
TEST_F(RawEditorJourney, ThePreviewDrawsAnAzimuthAsTheProjectCountsIt)
{
    bootWithProject();
    measureTheTree();
    for (const auto direction : {DirectionFormat::NorthAzimuth, DirectionFormat::SouthAzimuth}) {
        GetUtility().project.direction = direction;
        menu({u"Survey Tools"_s, u"Raw File"_s});
        ui.tap(u"Map"_s);
        auto* preview = ui.screen().findChild<CKRVControl*>();
        ASSERT_TRUE(preview);
        // The shot to the tree runs south-east, so nothing but a northward orientation rises above 5000.
        const SceneBox lines = preview->segment().child(u"lines"_s).bounds();
        if (direction == DirectionFormat::NorthAzimuth)
            EXPECT_GT(lines.max.y, 5010);
        else
            EXPECT_NEAR(lines.max.y, 5000, 1e-6);
        ui.tap(u"Close"_s);
        while (!ui.title().isEmpty() && !ui.title().startsWith(u"Project: "_s))
            ui.tap(u"Back"_s);
    }
}

TEST_F(RawEditorJourney, AJournalThatCannotBeReadIsReportedWithItsReason)
{
    bootWithProject();
    // A journal whose first bytes give a read error: the start of the program's own memory, which is never
    // mapped. It goes before anything could write to it.
    const QString journal = projectFolder() + u"Job.raw"_s;
    ASSERT_TRUE(QFile::remove(journal));
    ASSERT_TRUE(QFile::link(u"/proc/self/mem"_s, journal));
    menu({u"Survey Tools"_s, u"Raw File"_s});
    ui.expectText(u"The raw journal cannot be read: Cannot read \""_s + journal + u"\""_s);
    EXPECT_FALSE(ui.shows(u"not a valid record"_s));
    ASSERT_TRUE(QFile::remove(journal));
    ui.answer(u"cannot be read"_s);
    ui.tap(u"Close"_s);
}

TEST_F(RawEditorJourney, ThePreviewShowsTheLineOverTheProjectsMap)
{
    bootWithProject();
    measureTheTree();
    // A point that no line names lies far off the shot.
    ASSERT_TRUE(CSvPnts::instance().StorePoint({.north = 6000, .east = 3000, .elev = 100, .name = u"M"_s}));
    menu({u"Survey Tools"_s, u"Raw File"_s});
    ui.tap(u"Map"_s);
    auto* preview = ui.screen().findChild<CKRVControl*>();
    ASSERT_TRUE(preview);
    // The drawing takes in the whole project, and the view is centred on the tree that the shot stored.
    const SceneBox drawn = preview->segment().bounds();
    EXPECT_GE(drawn.max.x, 3000);
    EXPECT_GE(drawn.max.y, 6000);
    const ScenePoint centre = preview->projection().toWorld(QRectF(preview->rect()).center());
    EXPECT_NEAR(centre.x, 2037.9662, 0.05);
    EXPECT_NEAR(centre.y, 4974.6302, 0.05);
    ui.tap(u"Close"_s);
}
