#include "coord/localisation/CTransform.h"
#include "instrument/ts/COrientate.h"
#include "model/points/CSvPnts.h"
#include "platform/base/Strings.h"
#include "raw/journal/CTDSRaw.h"
#include "services/CTYBaseApp.h"
#include "services/ObservationStripBase.h"
#include "services/TraverseCtrlBase.h"
#include "support/Near.h"
#include "support/app/AppTest.h"
#include "support/app/JourneySteps.h"
#include "view/KRVView.h"

namespace {

class MatchingTool : public AppTest {
protected:
    /// Sources 10 apart along east; their local places 10 apart along north, 100 north and 200 east. P lies
    /// halfway between the sources.
    static void storeSourcesAndLocalPlaces()
    {
        const std::tuple<const char*, double, double> points[] = {
            {"S1", 0, 0}, {"S2", 0, 10}, {"L1", 100, 200}, {"L2", 110, 200}, {"P", 0, 5}};
        for (const auto& [name, north, east] : points)
            ASSERT_TRUE(CSvPnts::instance().StorePoint(
                Pnt{.north = north, .east = east, .elev = 0, .name = QString::fromLatin1(name)}));
    }

    /// Adds the pair of `source` and `local` on the open matching screen.
    void addPair(const QString& source, const QString& local)
    {
        ui.tap(u"Add"_s);
        ui.type(u"Source point"_s, source + u'\n');
        ui.type(u"Local point"_s, local + u'\n');
        ui.tap(u"OK"_s);
    }

    /// Opens the matching dialog from the menu and matches S1 to L1 and S2 to L2.
    void matchBothPairs()
    {
        menu({u"Calculations"_s, u"Rotate/Translate"_s, u"By Matching Points"_s});
        addPair(u"S1"_s, u"L1"_s);
        addPair(u"S2"_s, u"L2"_s);
    }

    /// Apply on the points of `range`.
    void applyToRange(const QString& range)
    {
        ui.tap(u"Apply"_s);
        ui.setChecked(u"Points in a range"_s, true);
        ui.type(u"Range"_s, range);
        ui.tap(u"OK"_s);
    }
};

TEST_F(MatchingTool, FitsMatchedPairsAndMovesARangeWithTheFit)
{
    bootWithProject();
    CSvPnts& store = CSvPnts::instance();
    storeSourcesAndLocalPlaces();
    matchBothPairs();
    applyToRange(u"P"_s);
    ui.answer(u"1 point was transformed."_s);
    // P, halfway between the sources, goes halfway between their local places: N105 E200.
    EXPECT_THAT(store.GetPoint(u"P"_s)->coords(), IsAt(105, 200));
    const QByteArray raw = projectFile(u".raw"_s);
    EXPECT_TRUE(raw.contains("--Rotate/Translate/Scale - Calculated Similarity Transformation"))
        << raw.toStdString();
    EXPECT_TRUE(raw.contains("AP,PNP,"));
    // Apply keeps the pairs out of the job.
    EXPECT_TRUE(CTransform::instance().current().gridControl.empty());
}

// A pair matched to the wrong local point is put right in the editor, by Edit or by a double tap: the fit
// is then the one of the right pairs, and Q, on S1, goes to L1 (N100 E200), not to L2.
TEST_F(MatchingTool, APairPutRightInTheEditorGivesTheRightFit)
{
    bootWithProject();
    storeSourcesAndLocalPlaces();
    ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{.north = 0, .east = 0, .elev = 0, .name = u"Q"_s}));
    menu({u"Calculations"_s, u"Rotate/Translate"_s, u"By Matching Points"_s});
    addPair(u"S1"_s, u"L2"_s);
    addPair(u"S2"_s, u"L1"_s);
    ui.tap(u"S1"_s);
    ui.tap(u"Edit"_s);
    EXPECT_EQ(ui.value(u"Source point"_s), u"S1"_s);
    ui.type(u"Local point"_s, u"L1\n"_s);
    ui.tap(u"OK"_s);
    ui.doubleTap(u"S2"_s);
    EXPECT_EQ(ui.value(u"Source point"_s), u"S2"_s);
    ui.type(u"Local point"_s, u"L2\n"_s);
    ui.tap(u"OK"_s);
    applyToRange(u"Q"_s);
    ui.answer(u"1 point was transformed."_s);
    EXPECT_THAT(CSvPnts::instance().GetPoint(u"Q"_s)->coords(), IsAt(100, 200));
}

// Moving the measured points gathers their names from the journal: the numbering of new points goes on
// after the last shot all the same.
TEST_F(MatchingTool, MovingTheMeasuredPointsKeepsTheNextPointId)
{
    bootWithProject();
    CSvPnts& store = CSvPnts::instance();
    CTDSRaw& raw = CTDSRaw::instance();
    ASSERT_TRUE(store.StorePoint(Pnt{.north = 5000, .east = 1000, .elev = 0, .name = u"1"_s}));
    ASSERT_TRUE(raw.WriteRawLine(u"OC,OP1,N 5000.0000,E 1000.0000,EL0.0000,--"_s));
    ASSERT_TRUE(raw.WriteRawLine(u"BK,OP1,BP0,BS0.00000,BC0.00000"_s));
    for (int id = 100; id <= 150; ++id) {
        const QString name = QString::number(id);
        ASSERT_TRUE(store.StorePoint(Pnt{.north = 5010.0 + id, .east = 1000, .elev = 0, .name = name}));
        ASSERT_TRUE(raw.WriteRawLine(u"SS,OP1,FP"_s + name + u",AR0.00000,ZE90.00000,SD"_s +
                                     QString::number(10 + id) + u".0000,--"_s));
    }
    TraverseCtrlBase::instance().SetNextPointId(u"151"_s);
    ASSERT_TRUE(store.StorePoint(Pnt{.north = 0, .east = 0, .elev = 0, .name = u"S1"_s}));
    ASSERT_TRUE(store.StorePoint(Pnt{.north = 10, .east = 0, .elev = 0, .name = u"L1"_s}));
    menu({u"Calculations"_s, u"Rotate/Translate"_s, u"By Matching Points"_s});
    addPair(u"S1"_s, u"L1"_s);
    ui.tap(u"Apply"_s);
    ui.setChecked(u"Points of total-station setups and shots"_s, true);
    ui.tap(u"OK"_s);
    ui.answer(u"52 points were transformed"_s);
    // One pair shifts by N +10.
    EXPECT_THAT(store.GetPoint(u"150"_s)->coords(), IsAt(5170, 1000));
    EXPECT_EQ(TraverseCtrlBase::instance().GetNextPointId(), u"151"_s);
}

// Deleting the pairs one by one, or all at once, leaves no fit behind; OK keeps the pairs in the job's file
// without journalling the localisation, which has not changed.
TEST_F(MatchingTool, NoPairLeftMovesNothingAndKeepingThePairsJournalsNothing)
{
    bootWithProject();
    storeSourcesAndLocalPlaces();
    const QByteArray before = projectFile(u".raw"_s);
    matchBothPairs();
    ui.tap(u"OK"_s);
    EXPECT_EQ(CTransform::instance().current().gridControl.size(), 2U);
    EXPECT_EQ(projectFile(u".raw"_s), before);

    ui.tap(u"By Matching Points"_s);
    for (const QString& source : {u"S1"_s, u"S2"_s}) {
        ui.tap(source);
        ui.tap(u"Delete"_s);
        ui.answer(u"selected control pair is to be deleted"_s, u"Yes"_s);
    }
    applyToRange(u"P"_s);
    ui.answer(u"1 point was transformed."_s);
    EXPECT_THAT(CSvPnts::instance().GetPoint(u"P"_s)->coords(), IsAt(0, 5));

    // Delete all, once agreed, leaves no fit either.
    ui.tap(u"By Matching Points"_s);
    addPair(u"S1"_s, u"L1"_s);
    addPair(u"S2"_s, u"L2"_s);
    ui.tap(u"Delete all"_s);
    ui.answer(u"all control pairs are to be deleted"_s, u"No"_s);
    EXPECT_TRUE(ui.shows(u"S2"_s));
    ui.tap(u"Delete all"_s);
    ui.answer(u"all control pairs are to be deleted"_s, u"Yes"_s);
    EXPECT_FALSE(ui.shows(u"S2"_s));
    applyToRange(u"P"_s);
    ui.answer(u"1 point was transformed."_s);
    EXPECT_THAT(CSvPnts::instance().GetPoint(u"P"_s)->coords(), IsAt(0, 5));
}

// Moving the station drops the setup as a moved setup needs; the job information and the line being built
// stay.
TEST_F(MatchingTool, MovingTheStationDropsTheSetupAndKeepsTheJob)
{
    boot();
    startSiteWithTheTotalStationDemo(ui);
    storeSourcesAndLocalPlaces();
    TscStat& stat = TraverseCtrlBase::instance().GetTscStat();
    stat.job.crewMembers = u"Ann and Bob"_s;
    stat.job.temperature = u"18"_s;
    stat.currentFigure = 4;
    CTYBaseApp::instance().SetLineMode(FigureLineMode::Straight);
    auto& view = static_cast<KRVView&>(MapViewBase::instance());
    view.UpdatePositionArrow({.point = {50, 50, 0}});
    ASSERT_NE(ObservationStripBase::instance().GetMeasureMode(), MeasureMode::NotSetUp);

    matchBothPairs();
    applyToRange(u"1"_s);
    ui.answer(u"1 point was transformed."_s);
    ui.answer(u"Set up the instrument again"_s);
    EXPECT_TRUE(TraverseCtrlBase::instance().GetSetup().occupiedName.isEmpty());
    EXPECT_EQ(ObservationStripBase::instance().GetMeasureMode(), MeasureMode::NotSetUp);
    EXPECT_FALSE(view.positionArrow().position());
    EXPECT_EQ(stat.job.crewMembers, u"Ann and Bob"_s);
    EXPECT_EQ(stat.job.temperature, u"18"_s);
    EXPECT_EQ(stat.currentFigure, 4);
    EXPECT_EQ(CTYBaseApp::instance().GetLineMode(), FigureLineMode::Straight);
}

// Leaving the range choice without OK moves nothing and leaves the tool.
TEST_F(MatchingTool, CancellingTheRangeMovesNothingAndLeaves)
{
    bootWithProject();
    storeSourcesAndLocalPlaces();
    matchBothPairs();
    ui.tap(u"Apply"_s);
    ui.tap(u"Cancel"_s);
    ui.settle();
    EXPECT_NE(ui.title(), u"Matching Points"_s);
    EXPECT_THAT(CSvPnts::instance().GetPoint(u"P"_s)->coords(), IsAt(0, 5));
}

// From the point database only the selected rows move, and the surveyor comes back to it.
TEST_F(MatchingTool, FromThePointDatabaseTheSelectedMoveAndItComesBack)
{
    bootWithProject();
    CSvPnts& store = CSvPnts::instance();
    storeSourcesAndLocalPlaces();
    ASSERT_TRUE(store.StorePoint(Pnt{.north = 0, .east = 7, .elev = 0, .name = u"Q"_s}));
    menu({u"Data Management"_s, u"Point Database"_s});
    ui.tap(u"P"_s);
    ui.tap(u"More"_s);
    ui.tap(u"Transform"_s);
    ui.tap(u"By Matching Points"_s);
    addPair(u"S1"_s, u"L1"_s);
    addPair(u"S2"_s, u"L2"_s);
    ui.tap(u"Apply"_s);
    ui.answer(u"1 point was transformed."_s);
    // P, halfway between the sources, goes halfway between their local places; Q was not selected.
    EXPECT_THAT(store.GetPoint(u"P"_s)->coords(), IsAt(105, 200));
    EXPECT_THAT(store.GetPoint(u"Q"_s)->coords(), IsAt(0, 7));
    ui.expectTitle(u"Point Database"_s);
}
} // namespace

namespace {

using ScreenMatching = AppTest;

TEST_F(ScreenMatching, PairsAndEditor)
{
    bootWithProject();
    ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{.north = 0, .east = 0, .name = u"S1"_s}));
    ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{.north = 100, .east = 200, .name = u"L1"_s}));
    menu({u"Calculations"_s, u"Rotate/Translate"_s, u"By Matching Points"_s});
    ui.tap(u"Add"_s);
    ui.type(u"Source point"_s, u"S1\n"_s);
    ui.type(u"Local point"_s, u"L1\n"_s);
    ui.checkScreen(u"editor"_s);
    ui.tap(u"OK"_s);
    ui.checkScreen(u"list"_s);
}

} // namespace
