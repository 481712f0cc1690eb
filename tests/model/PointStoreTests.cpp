/*
 * Checks how survey points are stored, looked up, renamed, deleted and undone, on two levels. The
 * fixture tests boot the application with a project, call the store inside ui.run() and answer the
 * messages that it raises. The table tests need no project: they write a DBF file of their own
 * under TempHome and read it back. A FullDisk object makes writes fail for as long as it lives, so
 * its block also holds the steps that meet the failure. Many checks are made twice, once on the
 * memory and once after restart() or a fresh open, because the two must agree.
 */
#include "instrument/ts/COrientate.h"
#include "instrument/ts/T2.h"
#include "model/points/CCgPointDB.h"
#include "model/points/CSvPnts.h"
#include "model/points/CgPointsTY.h"
#include "model/points/PointAttachments.h"
#include "model/points/PointNameRules.h"
#include "model/points/PointSummary.h"
#include "model/staking/StakingListTY.h"
#include "platform/base/Files.h"
#include "services/JournalBase.h"
#include "services/ProgramSettings.h"
#include "services/TraverseCtrlBase.h"
#include "support/FakeClock.h"
#include "support/StandInPointStore.h"
#include "support/app/AppTest.h"

#include <QFile>
#include <QFileInfo>

#include <map>
#include <numeric>
#include <set>

namespace {

// GoogleTest builds a new fixture for each test and calls SetUp() first, so a test body can rely
// on an open project. The store is a singleton reached through instance(), which is why the
// helpers that use it are static.
class PointStore : public AppTest {
protected:
    void SetUp() override { bootWithProject(); }

    static CSvPnts& store() { return CSvPnts::instance(); }

    // Runs StorePoint() inside ui.run() and hands its result out through a captured local. That
    // works because run() has finished the callable when it returns. The local starts as false, so
    // a callable that never ran counts as a failed store.
    static bool storeOnUi(ScreenDriver& ui, const Pnt& point, const StoreOptions& options = {})
    {
        bool stored = false;
        ui.run([&] { stored = store().StorePoint(point, options); });
        return stored;
    }

    // The size of this file serves as the limit for FullDisk: with the full size the present
    // records fit and one more does not, with half the size a longer piece of work fails on its
    // way.
    [[nodiscard]] QString databasePath() const { return projectFolder() + u"Job.dbf"_s; }
};

// East, elevation and code are fixed, and a test varies only the name and the north. The north
// therefore tells which of several writes to one name was kept.
Pnt point(const QString& name, double north = 1000.0)
{
    return Pnt{north, 2000.0, 100.0, name, u"CP"_s};
}

/// Serves as the point store without being the project's.
using StandInStore = StandInPointStore;

} // namespace

TEST(PointStoreStandIn, IsNotTakenForTheProjectsStore)
{
    const StandInStore standIn;
    EXPECT_EQ(PointStoreBase::find(), &standIn);
    EXPECT_EQ(CSvPnts::find(), nullptr) << "what only the project's store has is not looked for in another";
}

// Point 1 is written before the storage is full, point 2 while it is full, and point 3 after a
// restart. The three names then show what a failed write may touch: nothing stored before it, and
// nothing stored after the project is opened again.
TEST_F(PointStore, AFailedWriteIsShownKeepsMemoryAndClearsAtProjectOpen)
{
    ASSERT_TRUE(storeOnUi(ui, point(u"1"_s)));
    // Taken once point 1 is in the table, so the limit leaves no room for a further record.
    const qint64 size = QFileInfo(databasePath()).size();
    ASSERT_GT(size, 0);
    {
        const FullDisk full(size);
        // The role gives the store a second thing to do, as a point to stake would also be put on
        // the staking list. The list must stay empty below, so it may not be filled for a point
        // whose record was not written.
        StoreOptions toStake;
        toStake.role = SurveyRole::ToStake;
        ui.run([&] { EXPECT_FALSE(store().StorePoint(point(u"2"_s), toStake)); });
        ui.expectText("2");
        ui.tap("OK");
    }
    EXPECT_EQ(store().GetPoint(u"2"_s), nullptr) << "memory holds only what was written";
    EXPECT_TRUE(StakingListTY::instance().listedPoints().empty());
    ASSERT_NE(store().GetPoint(u"1"_s), nullptr);

    restart();
    EXPECT_TRUE(storeOnUi(ui, point(u"3"_s))) << "the block ends when the project is opened again";
    // This start reads the table from the storage again. It shows that point 3 really went out and
    // that the failed write left no point 2 behind.
    restart();
    EXPECT_NE(store().GetPoint(u"1"_s), nullptr);
    EXPECT_EQ(store().GetPoint(u"2"_s), nullptr);
    EXPECT_NE(store().GetPoint(u"3"_s), nullptr);
}

// Bulk work rewrites its points in runs that go out together. When the storage fills up half-way, the points
// of a run that could not go out keep their former places, in memory as on the storage, and the journal
// tells of exactly the points that moved.
TEST_F(PointStore, RewritesInBulkThatCannotBeWrittenKeepTheirFormerPlacesEverywhere)
{
    constexpr int kPoints = 3000;
    ui.run([&] {
        const PointBatch batch;
        for (int i = 0; i < kPoints; ++i)
            ASSERT_TRUE(store().StorePoint(point(QString::number(i), 1000.0 + i)));
    });
    // Returns the names of the points that moved, in ascending number. The north is 1000 + i
    // before the rewrite and 5000 + i after it; with 3000 points these ranges, 1000 to 3999 and
    // 5000 to 7999, do not meet. Point 7 is thus at 1007 or at 5007, and any other value is a
    // mixture that fails the test.
    const auto placesHeld = [] {
        QStringList moved;
        for (int i = 0; i < kPoints; ++i) {
            const double north = store().GetPoint(QString::number(i))->north;
            EXPECT_TRUE(north == 1000.0 + i || north == 5000.0 + i) << i;
            if (north == 5000.0 + i)
                moved << QString::number(i);
        }
        return moved;
    };
    {
        // The before-images of the rewrites fill the storage half-way through.
        const FullDisk full(QFileInfo(databasePath()).size() / 2);
        // Locals are destroyed in reverse order, so the journal batch ends first, while the point
        // batch is still open. Exchanging the two declarations would exchange that order.
        ui.run([&] {
            const PointBatch batch;
            const JournalBatch lines;
            for (int i = 0; i < kPoints; ++i) {
                const Pnt moved = point(QString::number(i), 5000.0 + i);
                // Inside a batch a true result does not yet mean that the point is on the storage,
                // because its run may fail later. The loop can therefore have written a journal
                // line for a point that ends up in its former place, and the comparison of told
                // with moved finds such a line if it stays.
                if (!store().StorePoint(moved, {.allowUpdate = true, .lookup = LookupMode::Exact}))
                    break;
                JournalBase::instance().WriteAdjustedPoint(moved);
            }
        });
        ui.answer(u"could not be written, so those points keep their former values"_s);
    }
    const QStringList moved = placesHeld();
    // Some points must have moved and some must not. If none or all had moved, the failure would
    // not have come part-way and the comparisons below would prove little.
    EXPECT_GT(moved.size(), 0);
    EXPECT_LT(moved.size(), kPoints);
    QStringList told;
    // Picks the point name out of the journal lines for adjusted points. The prefix AP,PN is five
    // characters long, so the name runs from position 5 to the next comma: in a line that starts
    // with AP,PN12, the comma is at 7 and two characters are taken.
    for (const QByteArray& line : projectFile(u".raw"_s).split('\n'))
        if (line.startsWith("AP,PN"))
            told << QString::fromLatin1(line.mid(5, line.indexOf(',', 5) - 5));
    // Compares lists, not sets, so a line written twice or out of order fails as well.
    EXPECT_EQ(told, moved);
    // Up to here the places came from memory. After the restart they come from the table, and the
    // same points must have moved.
    restart();
    EXPECT_EQ(placesHeld(), moved);
}

TEST_F(PointStore, PointsStoredInABatchAreStampedWithTheSecondTheyWereStoredIn)
{
    FakeClock clock;
    // Starts 100 ms before a full second. Points 1 and 2 get second 09, since the fraction .900 is
    // cut and not rounded up. The 150 ms lead to 10.050, so point 3 gets 10 although the batch is
    // the same, and 2 s more lead to 12.050, so point 4 gets 12. One stamp for the whole batch
    // would give the first three points the same second.
    clock.setNow(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 900)));
    ui.run([&] {
        const PointBatch batch;
        EXPECT_TRUE(store().StorePoint(point(u"1"_s), {}));
        EXPECT_TRUE(store().StorePoint(point(u"2"_s), {}));
        clock.advance(150ms);
        EXPECT_TRUE(store().StorePoint(point(u"3"_s), {}));
    });
    clock.advance(2s);
    EXPECT_TRUE(storeOnUi(ui, point(u"4"_s)));
    const auto stamp = [](const QString& name) { return store().GetPoint(name)->timeStamp; };
    EXPECT_EQ(stamp(u"1"_s), u"2024-03-05T14:07:09"_s);
    EXPECT_EQ(stamp(u"2"_s), u"2024-03-05T14:07:09"_s);
    EXPECT_EQ(stamp(u"3"_s), u"2024-03-05T14:07:10"_s);
    EXPECT_EQ(stamp(u"4"_s), u"2024-03-05T14:07:12"_s);
}

// The round of the marks runs through a few million values before it starts again: a mark from the round
// that comes round again is not the point's mark.
TEST_F(PointStore, AMarkIsGoneOnceTheRoundsStartAgain)
{
    // Marks are dropped by starting a new round and not by visiting the points, so an old mark
    // stays in place until its round number comes up again. The test goes exactly that far, to the
    // one moment when an old mark could pass for a current one.
    ASSERT_TRUE(storeOnUi(ui, point(u"1"_s)));
    ASSERT_TRUE(storeOnUi(ui, point(u"2"_s)));
    ui.run([] {
        CgPointsTY& points = store().pointSet();
        const CgPoint& first = *points.Lookup(u"1"_s);
        const CgPoint& second = *points.Lookup(u"2"_s);
        points.ClearMarks();
        points.setMark(first, 5);
        EXPECT_EQ(points.mark(first), 5);
        EXPECT_EQ(points.mark(second), 0);
        // A round of 24 bits has 2^24 - 1 values, as 0 is none: this many come round to the same one.
        for (int i = 0; i < (1 << 24) - 1; ++i)
            points.ClearMarks();
        // The round now has the number it had when the first point was marked 5. Without a real
        // clearing at the wrap, this would read 5 again.
        EXPECT_EQ(points.mark(first), 0);
        // Marks must work as before after the wrap, and setting one for the second point must not
        // bring back that of the first.
        points.setMark(second, 200);
        EXPECT_EQ(points.mark(second), 200);
        EXPECT_EQ(points.mark(first), 0);
    });
}

// The three names cover the ways to find a spelling: A1 is the upper case of what is asked for, b2
// the lower case, and Ab1 is neither, so it is found only as it stands.
TEST_F(PointStore, NamesIgnoringCaseFindTheStoredSpellingAndKeepIt)
{
    ProgramSettings& settings = ProgramSettings::instance();
    settings.alphaNumericIds = true;
    settings.alphaNumericCaseSensitive = false;
    ASSERT_TRUE(storeOnUi(ui, point(u"Ab1"_s)));
    ASSERT_TRUE(storeOnUi(ui, point(u"A1"_s)));
    ASSERT_TRUE(storeOnUi(ui, point(u"b2"_s)));

    EXPECT_TRUE(store().PointExists(u"Ab1"_s));
    EXPECT_TRUE(store().PointExists(u"a1"_s)) << "found in upper case";
    EXPECT_TRUE(store().PointExists(u"B2"_s)) << "found in lower case";

    StoreOptions update;
    update.allowUpdate = true;
    // The update asks for a1 while A1 is stored. It has to rewrite the record of A1 and keep that
    // spelling, so the count stays at three. GetPoint() goes by the exact spelling here, which is
    // how the test can tell that no a1 came into being.
    EXPECT_TRUE(storeOnUi(ui, point(u"a1"_s, 1500.0), update));
    ASSERT_NE(store().GetPoint(u"A1"_s), nullptr);
    EXPECT_EQ(store().GetPoint(u"A1"_s)->north, 1500.0);
    EXPECT_EQ(store().GetPoint(u"a1"_s), nullptr) << "no second record";
    EXPECT_EQ(store().points().size(), 3U);

    restart();
    ASSERT_NE(store().GetPoint(u"A1"_s), nullptr);
    EXPECT_EQ(store().GetPoint(u"A1"_s)->north, 1500.0);
    EXPECT_EQ(store().points().size(), 3U);
}

TEST_F(PointStore, TheNextFreeNameStepsPastLongRunsOfTakenNames)
{
    // Runs longer than a few dozen names, with near misses: a zero-padded twin of the free number, and names
    // taken again further on.
    QStringList names;
    for (int i = 1; i <= 150; ++i)
        names << QString::number(i);
    names << u"0151"_s << u"152"_s << u"160"_s;
    // The numbers run from 1001 to 1496 in steps of 5, with P1 to P100 and 0001 to 0100 beside
    // them. The 1501 added below makes the row of fives one step longer, and 1503 lies between its
    // steps.
    for (int i = 0; i < 100; ++i)
        names << QString::number(1001 + 5 * i) << u"P%1"_s.arg(i + 1)
              << u"%1"_s.arg(i + 1, 4, 10, QChar(u'0'));
    names << u"1501"_s << u"1503"_s;
    // Names too long for the index to hold in place.
    for (int i = 1; i <= 80; ++i)
        names << QString::number(10'000'000'000LL + i);
    ui.run([&] {
        const PointBatch batch;
        for (const QString& name : names)
            ASSERT_TRUE(store().StorePoint(point(name))) << name.toStdString();
    });

    // From 1 in steps of 10 the search passes 11, 21 and so on to 141, and stops at 151, as 0151
    // is a different name. From 1001 in steps of 5 it passes 1496 and 1501 and stops at 1506. A
    // name that is free, such as 0 or 151, is its own answer. Letters and leading zeros are kept,
    // so P1 leads to P101 and 0001 to 0101.
    const struct {
        const char16_t* from;
        int interval;
        const char16_t* next;
    } cases[] = {
        {u"1", 1, u"151"},     {u"140", 1, u"151"},   {u"151", 1, u"151"},
        {u"152", 1, u"153"},   {u"1001", 5, u"1506"}, {u"1001", 2, u"1003"},
        {u"1", 10, u"151"},    {u"0", 1, u"0"},       {u"P1", 1, u"P101"},
        {u"0001", 1, u"0101"}, {u"1001", 1, u"1002"}, {u"10000000001", 1, u"10000000081"},
    };
    for (const auto& c : cases) {
        // NextFreePointName() takes only the starting name and reads the step from the settings,
        // so the step has to be set before the call.
        ProgramSettings::instance().pointIdInterval = c.interval;
        EXPECT_EQ(store().NextFreePointName(QString::fromUtf16(c.from)), QString::fromUtf16(c.next))
            << "from " << QString::fromUtf16(c.from).toStdString() << " in steps of " << c.interval;
    }
}

TEST_F(PointStore, AttachmentsOfAnyNameStayInTheProjectFolder)
{
    // The canonical path has links and dot parts resolved, so two spellings of one folder compare
    // equal. For a folder that does not exist it is empty, so a path into such a folder fails the
    // comparison too.
    const QString folder = QFileInfo(projectFolder()).canonicalFilePath() + u'/';
    // The names hold parent steps, separators of both kinds and an absolute path. If one were
    // joined to the folder unchanged, the attachment would land in another folder.
    for (const QString& name : {u"../x"_s, u".."_s, u"a/b"_s, u"..\\..\\y"_s, u"/etc/z"_s}) {
        for (const QString& path : {pointPhotoPath(name), pointVoiceNotePath(name)}) {
            const QFileInfo file(path);
            EXPECT_EQ(QFileInfo(file.absolutePath()).canonicalFilePath() + u'/', folder)
                << name.toStdString() << path.toStdString();
        }
    }
}

// The case where the record cannot be deleted is tested further down, in
// AFailedDeleteOrRenameIsShownAndKeepsThePointWithItsAttachments: there the attachment has to
// stay.
TEST_F(PointStore, DeletingAPointRemovesItsAttachmentsAfterTheRecord)
{
    ASSERT_TRUE(storeOnUi(ui, point(u"7"_s)));
    const QString voice = pointVoiceNotePath(u"7"_s);
    QFile file(voice);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Closed before the point is deleted, because some platforms do not remove a file that is
    // still open.
    file.close();

    bool deleted = false;
    ui.run([&] { deleted = store().DeletePoint(u"7"_s); });
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(QFile::exists(voice));
}

// Sorted, the numbers are 1, 3, 4, 5 and 12, which gives the runs 1, 3-5 and 12 and the gaps 2 and
// 6-11, with 13- open to the end. X is no number and appears in neither list. Point 4 has no
// elevation, so it counts for the numbers but not for the minimum, which is the 100 of point 5.
TEST_F(PointStore, SummaryOrdersNumbersClosesTheLastRunAndSkipsMissingElevations)
{
    std::vector<CgPoint> stored;
    for (const auto& [name, elevation] : {std::pair{u"5"_s, 100.0},
                                          {u"3"_s, 101.0},
                                          {u"4"_s, kUndefined},
                                          {u"1"_s, 102.0},
                                          {u"12"_s, 103.0},
                                          {u"X"_s, 104.0}}) {
        CgPoint point;
        point.Init(Pnt{1000.0, 2000.0, elevation, name, {}});
        stored.push_back(point);
    }
    // The pointers are taken only when stored is complete, because a push_back() that makes the
    // vector grow moves its elements and leaves earlier pointers dangling.
    std::vector<const CgPoint*> points;
    for (const CgPoint& point : stored)
        points.push_back(&point);

    const QString summary = GetSummaryText(points);
    // The first section() drops the text up to and including the heading, the second cuts at the
    // next heading. simplified() then turns line breaks and padding into single blanks, so the
    // layout of the summary does not matter.
    const QString used = summary.section(u"Numbers in use"_s, 1).section(u"Free numbers"_s, 0, 0);
    const QString free = summary.section(u"Free numbers"_s, 1);
    EXPECT_EQ(used.simplified(), "1, 3-5, 12") << summary.toStdString();
    EXPECT_EQ(free.simplified(), "2, 6-11, 13-") << summary.toStdString();
    const QString minimum = summary.section(u"Minimum"_s, 1).section(u"Maximum"_s, 0, 0);
    EXPECT_TRUE(minimum.contains(u"100."_s)) << minimum.toStdString();
    EXPECT_FALSE(minimum.contains(u"99999"_s)) << minimum.toStdString();
}

TEST_F(PointStore, AFailedDeleteOrRenameIsShownAndKeepsThePointWithItsAttachments)
{
    ASSERT_TRUE(storeOnUi(ui, point(u"7"_s)));
    const QString voice = pointVoiceNotePath(u"7"_s);
    ASSERT_TRUE(replaceFile(voice, "RIFF"));
    {
        // Ten bytes are fewer than the header of a DBF file alone. The limit thus also stops a
        // change to a record that is already there, which a limit at the size of the file would
        // not do.
        const FullDisk full(10);
        // Starts as true, so the delete has to report its failure for the check to pass.
        bool changed = true;
        ui.run([&] { changed = store().DeletePoint(u"7"_s); });
        ui.answer("7");
        EXPECT_FALSE(changed);
        ui.run([&] { changed = store().RenamePoint(u"7"_s, u"8"_s); });
        ui.answer("7");
        EXPECT_FALSE(changed);
    }
    EXPECT_NE(store().GetPoint(u"7"_s), nullptr);
    EXPECT_EQ(store().GetPoint(u"8"_s), nullptr);
    EXPECT_TRUE(QFile::exists(voice)) << "attachments go only with the record";
    restart();
    EXPECT_NE(store().GetPoint(u"7"_s), nullptr);
    EXPECT_EQ(store().GetPoint(u"8"_s), nullptr);
}

// A table that another program edited may hold a name three times: the later record is the point, an update
// rewrites it, renaming it away leaves the one before it as the point, and deleting the name deletes all.
TEST(PointTable, ANameHeldMoreThanOnceIsItsLatestRecordUntilAllAreDeleted)
{
    const QString path = TempHome::path(u"Twice.dbf"_s);
    const auto stored = [](const QString& name, double north) {
        CgPoint record;
        record.Init(point(name, north));
        return record;
    };
    // Opens the file with a table object of its own and lists its records in file order as
    // name@north. Names held twice are listed twice, since readAll() goes by records here and not
    // by names.
    const auto held = [&] {
        CCgPointDB table;
        QStringList points;
        EXPECT_TRUE(table.DBOpen(path));
        EXPECT_TRUE(
            table.readAll([&](CgPoint&& point) { points << u"%1@%2"_s.arg(point.name).arg(point.north); }));
        return points;
    };
    {
        CCgPointDB table;
        ASSERT_TRUE(table.DBCreate(path));
        for (const auto& [name, north] :
             {std::pair{u"A"_s, 1000}, {u"B"_s, 1500}, {u"A"_s, 2000}, {u"A"_s, 3000}})
            ASSERT_TRUE(table.RecAdd(stored(name, north)));
    }
    ASSERT_EQ(held(), (QStringList{u"A@1000"_s, u"B@1500"_s, u"A@2000"_s, u"A@3000"_s}));

    CCgPointDB table;
    ASSERT_TRUE(table.DBOpen(path));
    ASSERT_TRUE(table.readAll([](CgPoint&&) {}));
    // The first update changes the last A, from 3000 to 4000. The second renames that record to C,
    // which makes the A at 2000 the latest. The third therefore changes that one to 2500, and the
    // A at 1000 is not touched by any of them.
    ASSERT_TRUE(table.RecUpdate(u"A"_s, stored(u"A"_s, 4000)));
    ASSERT_TRUE(table.RecUpdate(u"A"_s, stored(u"C"_s, 4000)));
    ASSERT_TRUE(table.RecUpdate(u"A"_s, stored(u"A"_s, 2500)));
    ASSERT_TRUE(table.DBClose());
    EXPECT_EQ(held(), (QStringList{u"A@1000"_s, u"B@1500"_s, u"A@2500"_s, u"C@4000"_s}));

    ASSERT_TRUE(table.DBOpen(path));
    ASSERT_TRUE(table.readAll([](CgPoint&&) {}));
    // Both remaining records of A go, the one at 1000 and the one at 2500. If only the latest
    // went, the deleted point would come back with its older values.
    ASSERT_TRUE(table.RecDel(u"A"_s));
    ASSERT_TRUE(table.DBClose());
    EXPECT_EQ(held(), (QStringList{u"B@1500"_s, u"C@4000"_s}));
}

// Opening a table gives its points in the order their names first come, each as its latest record holds it,
// however many records it holds and however near the records of one name lie.
TEST(PointTable, OpeningHoldsEachNameOnceAtItsFirstPlaceAsItsLatestRecord)
{
    // With all ten records the order is A, B, C, D, E, F, G. A comes from its third record, at
    // 1006, and B from its second, at 1008. With the first three records it is A, B, with A at
    // 1002.
    const QStringList names{u"A"_s, u"B"_s, u"A"_s, u"C"_s, u"D"_s, u"E"_s, u"A"_s, u"F"_s, u"B"_s, u"G"_s};
    // Each length from the empty table upwards gets a file of its own, so a name is repeated at
    // the very end of some tables and well before the end of others.
    for (qsizetype count = 0; count <= names.size(); ++count) {
        SCOPED_TRACE(count);
        const QString path = TempHome::path(u"Order%1.dbf"_s.arg(count));
        QStringList expected;
        std::map<QString, double> latest;
        {
            CCgPointDB table;
            ASSERT_TRUE(table.DBCreate(path));
            for (qsizetype i = 0; i < count; ++i) {
                CgPoint record;
                record.Init(point(names[i], 1000 + double(i)));
                ASSERT_TRUE(table.RecAdd(record));
                // The two containers keep the two halves of the rule: expected takes a name only
                // at its first appearance, while latest is overwritten at each one.
                if (!expected.contains(names[i]))
                    expected << names[i];
                latest[names[i]] = record.north;
            }
        }
        CgPointsTY points;
        ASSERT_TRUE(points.OpenDatabase(path));
        QStringList held;
        for (const CgPoint* stored : points.points()) {
            held << stored->name;
            EXPECT_EQ(stored->north, latest[stored->name]) << stored->name.toStdString();
            // Compares addresses: a lookup must give the very object in the list and not an equal
            // copy or an earlier record of the name.
            EXPECT_EQ(points.Lookup(stored->name, LookupMode::Exact), stored);
        }
        EXPECT_EQ(held, expected);
    }
}

// The table finds every name it holds, and no other, while it grows from empty, loses names from the middle
// of runs that collided, and takes names back, long ones among them.
TEST(PointTable, FindsEachNameItHoldsThroughGrowthDeletionsAndRenames)
{
    const auto record = [](const QString& name) {
        CgPoint stored;
        stored.Init(point(name));
        return stored;
    };
    // Every seventh name is a long one, so both lengths go through the additions, deletions and
    // renames below.
    const auto nameOf = [](int i) {
        return i % 7 == 0 ? u"STATION-%1-LONG-NAME"_s.arg(i) : QString::number(i);
    };
    constexpr int kNames = 3000;
    std::set<QString> held;
    CCgPointDB table;
    ASSERT_TRUE(table.DBCreate(TempHome::path(u"Many.dbf"_s)));
    // Thousands of writes follow and the file need not outlive the test, so a flush after each of
    // them would only cost time.
    ASSERT_TRUE(table.setFlushOnWrite(false));
    for (int i = 0; i < kNames; ++i) {
        ASSERT_TRUE(table.RecAdd(record(nameOf(i))));
        held.insert(nameOf(i));
    }
    for (int i = 0; i < kNames; i += 3) {
        ASSERT_TRUE(table.RecDel(nameOf(i)));
        held.erase(nameOf(i));
    }
    // The numbers 1, 7, 13 and so on are never multiples of 3, so the loop before has left these
    // names in the table and each rename must succeed.
    for (int i = 1; i < kNames; i += 6) {
        const QString renamed = u"R"_s + nameOf(i);
        ASSERT_TRUE(table.RecUpdate(nameOf(i), record(renamed)));
        held.erase(nameOf(i));
        held.insert(renamed);
    }
    // Multiples of 9 are multiples of 3 as well, so these names were deleted above and are now
    // added again.
    for (int i = 0; i < kNames; i += 9) {
        ASSERT_TRUE(table.RecAdd(record(nameOf(i))));
        held.insert(nameOf(i));
    }
    for (int i = 0; i < kNames; ++i) {
        for (const QString& name : {nameOf(i), u"R"_s + nameOf(i)}) {
            // The update serves as a lookup: it writes a record under the same name, so it
            // succeeds only for a name that is held and leaves the set of names as it was. The R
            // names are asked for as well, which finds both missing renames and names that should
            // not exist.
            const bool found = bool(table.RecUpdate(name, record(name)));
            EXPECT_EQ(found, held.contains(name)) << name.toStdString();
        }
    }
    // Of 3000 names 1000 were deleted and 334 came back, while renames do not change the number,
    // so 2334 must be left.
    ASSERT_EQ(table.RecCount(), std::ssize(held));
}

// Texts that repeat from record to record are read once and shared; every point still reads what was stored,
// a blank field as no text.
TEST(PointTable, RepeatedTextsAreSharedAndEachPointReadsItsOwn)
{
    const QString path = TempHome::path(u"Runs.dbf"_s);
    // The rows place equal texts next to each other, with a blank between them, and in different
    // columns. KERB 12345678 begins like the code before it, so a comparison of the start alone
    // would share the wrong text. The last row has a leading blank and two blanks in a row, which
    // must be read back unchanged.
    const struct {
        const char16_t* code;
        const char16_t* note;
    } rows[] = {{u"TREE", u""},
                {u"TREE", u""},
                {u"", u"gate"},
                {u"TREE", u"gate"},
                {u"KERB", u""},
                {u"KERB", u""},
                {u"KERB 12345678", u"12345678"},
                {u" X", u"a b  c d"}};
    {
        CCgPointDB table;
        ASSERT_TRUE(table.DBCreate(path));
        for (int i = 0; const auto& [code, note] : rows) {
            CgPoint record;
            record.name = QString::number(++i);
            record.north = 1000 + i;
            record.east = 2000;
            record.code = record.desc = QString::fromUtf16(code);
            record.note = QString::fromUtf16(note);
            record.timeStamp = u"2024-03-05T14:07:09"_s;
            ASSERT_TRUE(table.RecAdd(record));
        }
    }
    CCgPointDB table;
    ASSERT_TRUE(table.DBOpen(path));
    std::vector<CgPoint> read;
    ASSERT_TRUE(table.readAll([&](CgPoint&& point) { read.push_back(std::move(point)); }));
    ASSERT_EQ(read.size(), std::size(rows));
    for (size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].name, QString::number(i + 1));
        EXPECT_EQ(read[i].code, QString::fromUtf16(rows[i].code)) << i;
        EXPECT_EQ(read[i].desc, QString::fromUtf16(rows[i].code)) << i;
        EXPECT_EQ(read[i].note, QString::fromUtf16(rows[i].note)) << i;
        // A blank field must come back as a null string, not merely as an empty one, so isNull()
        // and isEmpty() have to agree.
        EXPECT_EQ(read[i].code.isNull(), read[i].code.isEmpty()) << i;
        EXPECT_EQ(read[i].note.text().isNull(), read[i].note.isEmpty()) << i;
        EXPECT_EQ(read[i].timeStamp, u"2024-03-05T14:07:09"_s);
    }
    // Equal text would not prove sharing; isSharedWith() tells whether two strings use the same
    // buffer. The time stamp is the same in all rows and is shared over a longer distance, from
    // the first to the sixth.
    EXPECT_TRUE(read[1].code.isSharedWith(read[0].code));
    EXPECT_TRUE(read[5].timeStamp.isSharedWith(read[0].timeStamp));
    EXPECT_TRUE(read[3].note.text().isSharedWith(read[2].note));
}

namespace {

/// A point with a value in every column of the table.
CgPoint pointWithEveryColumn(const QString& name)
{
    CgPoint full;
    full.name = name;
    // Halves, quarters and eighths are exact in binary and short as decimal text, so they can be
    // compared for equality after passing through the text columns of a DBF file.
    full.SetCoords({1000.5, 2000.25, 12.125});
    full.code = u"TREE"_s;
    full.desc = u"oak"_s;
    full.note = u"by the gate"_s;
    full.timeStamp = u"2024-03-05T14:07:09"_s;
    full.role = SurveyRole::Staked;
    full.dtmAttribute = DtmAttribute::SpotAndBreak;
    full.pntSurv = SurveyType::Monument;
    full.pointGeometry = PointGeometry::Point;
    full.state = StateType::Existing;
    full.zoneNumber = 32;
    full.stakeOrder = 4;
    full.pntRef = u"B7"_s;
    full.oID = u"id-9"_s;
    full.surveyOrder = u"first"_s;
    full.geodetic = PointGeodetic{59.5, 10.75, 123.5, 0.01, 0.02, 0.03};
    return full;
}

} // namespace

// Each column reads back what was written, and a point without the texts that few points have, or without
// geodetic values, reads back without them.
TEST(PointTable, EveryColumnReadsBackAsWritten)
{
    const QString path = TempHome::path(u"Columns.dbf"_s);
    const CgPoint full = pointWithEveryColumn(u"P1"_s);
    // Stored after the full point on purpose: a value carried over from the row before would show
    // up in this one.
    CgPoint bare;
    bare.name = u"P2"_s;
    bare.SetCoords({1, 2, kUndefined});
    bare.timeStamp = full.timeStamp;
    {
        CCgPointDB table;
        ASSERT_TRUE(table.DBCreate(path));
        ASSERT_TRUE(table.RecAdd(full));
        ASSERT_TRUE(table.RecAdd(bare));
    }
    CCgPointDB table;
    ASSERT_TRUE(table.DBOpen(path));
    std::vector<CgPoint> read;
    ASSERT_TRUE(table.readAll([&](CgPoint&& point) { read.push_back(std::move(point)); }));
    // Stops the test here when a point is missing, since the addresses of read[0] and read[1] are
    // taken next.
    ASSERT_EQ(read.size(), 2U);
    for (const auto& [written, back] : {std::pair{&full, &read[0]}, {&bare, &read[1]}}) {
        SCOPED_TRACE(written->name.toStdString());
        EXPECT_EQ(back->name, written->name);
        EXPECT_EQ(back->coords(), written->coords());
        EXPECT_EQ(back->code, written->code);
        EXPECT_EQ(back->desc, written->desc);
        EXPECT_EQ(back->note, written->note);
        EXPECT_EQ(back->timeStamp, written->timeStamp);
        EXPECT_EQ(back->role, written->role);
        EXPECT_EQ(back->dtmAttribute, written->dtmAttribute);
        EXPECT_EQ(back->pntSurv, written->pntSurv);
        EXPECT_EQ(back->pointGeometry, written->pointGeometry);
        EXPECT_EQ(back->state, written->state);
        EXPECT_EQ(back->zoneNumber, written->zoneNumber);
        EXPECT_EQ(back->stakeOrder, written->stakeOrder);
        EXPECT_EQ(back->pntRef, written->pntRef);
        EXPECT_EQ(back->oID, written->oID);
        EXPECT_EQ(back->surveyOrder, written->surveyOrder);
        EXPECT_EQ(back->geodetic, written->geodetic);
    }
}

// A stored row is, byte for byte, what the list of the columns writes for the point, and a point is refused
// where that list cannot hold it: blank and undefined values, signs, halves, large numbers, texts beyond
// ASCII and texts too long for their field.
TEST(PointTable, StoredRowsAreWhatTheListOfColumnsWrites)
{
    // Hides the function of the same name in this block, so that these points have no code unless
    // a case sets one.
    const auto point = [](const QString& name, Coord3 coords) {
        CgPoint p;
        p.name = name;
        p.SetCoords(coords);
        return p;
    };
    std::vector<CgPoint> points;
    CgPoint full = pointWithEveryColumn(u"F1"_s);
    full.zoneNumber = -32;
    full.stakeOrder = 123456789;
    full.geodetic = PointGeodetic{-59.000000000005, 10.75, -0.0, 0.01, 0.02, 0.03};
    points.push_back(full);
    CgPoint partial = point(u"G2"_s, {kUndefined, kUndefined, kUndefined});
    partial.geodetic = PointGeodetic{59.5, kUndefined, 123.5, kUndefined, 0.02, kUndefined};
    points.push_back(partial);
    // 0.000000005 and 0.000000015 lie half-way between two steps of the eighth decimal, where two
    // ways of rounding can differ, and the negative zero shows whether the sign is written alike.
    points.push_back(point(u"H3"_s, {-0.0, -0.000000005, 0.000000015}));
    points.push_back(point(u"H4"_s, {-1234567.123456785, 99999999999.99999, -9999999999.5}));
    points.push_back(point(u"H5"_s, {1e-300, 45035996273.704965, -2.5e-9}));
    CgPoint texts = point(u"\u00dcber"_s, {1, 2, 3});
    texts.code = u"B\u00e4ume \u20ac"_s;
    // The description and the note are too long for their fields, yet the point is stored. A name
    // is treated otherwise: the one of 40 letters below is refused, since a shortened name would
    // stand for another point.
    texts.desc = QString(100, u'x');
    texts.note = QString(60, u'\u00e4');
    texts.pntRef = u"  spaced  "_s;
    points.push_back(texts);
    // Refused: a number wider than its column, a name that would come back trimmed, and no name.
    points.push_back(point(u"R1"_s, {1e13, 0, 0}));
    CgPoint wideOrder = point(u"R2"_s, {0, 0, 0});
    // Ten digits, one more than the 123456789 that is accepted for F1.
    wideOrder.stakeOrder = 1234567890;
    points.push_back(wideOrder);
    points.push_back(point(u"R3 "_s, {0, 0, 0}));
    points.push_back(point(u""_s, {0, 0, 0}));
    points.push_back(point(QString(40, u'n'), {0, 0, 0}));

    // recordOf() fills the columns whose numbers it is given; this list runs from 0 to the last,
    // so the whole row is built.
    std::vector<int> fields(CCgPointDB::layout().fields().size());
    std::iota(fields.begin(), fields.end(), 0);
    const QString path = TempHome::path(u"Rows.dbf"_s);
    std::vector<QByteArray> expected;
    {
        CCgPointDB table;
        ASSERT_TRUE(table.DBCreate(path));
        for (const CgPoint& p : points) {
            SCOPED_TRACE(p.name.toStdString());
            DbfRecord listed(CCgPointDB::layout());
            // Works out on its own whether the point can be held. The columns must take its
            // values, the name must not be empty, and column 0 must be able to hold the name
            // unchanged. RecAdd() has to come to the same answer.
            const bool held =
                CCgPointDB::recordOf(p, listed, fields) && !p.name.isEmpty() && listed.holdsText(0, p.name);
            EXPECT_EQ(bool(table.RecAdd(p)), held);
            if (held)
                expected.push_back(listed.bytes());
        }
    }
    // Eleven points are offered and six must be held: F1, G2, H3, H4, H5 and the one with texts
    // beyond ASCII. Without the count, a list and a table that both refused everything would also
    // agree.
    EXPECT_EQ(expected.size(), 6U);
    DbfTable table;
    ASSERT_TRUE(table.open(path));
    // The table is read below the level of points here, row by row. An equal number of rows shows
    // that a refused point left nothing in the file.
    ASSERT_EQ(table.records().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const std::optional<DbfRecord> stored = table.read(table.records()[i]);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->bytes(), expected[i]) << i;
    }
}

// Deleting points moves the later ones up the order: going through the order from any place, stale or not,
// finds each point of the name asked for, and the place after it.
TEST_F(PointStore, PointsAreFoundInStorageOrderFromAnyPlaceAfterDeletionsAndRenames)
{
    ui.run([&] {
        for (const char* name : {"1", "2", "3", "4", "5", "6"})
            ASSERT_TRUE(store().StorePoint(point(QString::fromLatin1(name))));
        ASSERT_TRUE(store().DeletePoint(u"2"_s));
        ASSERT_TRUE(store().DeletePoint(u"5"_s));
        ASSERT_TRUE(store().RenamePoint(u"4"_s, u"FOUR"_s));
        ASSERT_TRUE(store().StorePoint(point(u"2"_s)));
    });
    const CgPointsTY& points = store().pointSet();
    // Deleting 2 and 5 leaves 1, 3, 4, 6. The rename keeps the place of 4, and the new 2 goes to
    // the end, not back to its old place.
    const QStringList order{u"1"_s, u"3"_s, u"FOUR"_s, u"6"_s, u"2"_s};
    ASSERT_EQ(points.GetPointCount(), order.size());
    // With five points the starting places run from -1 to 6, so they include one before the first
    // point and one past the end, as a place kept from before a deletion may be.
    for (qsizetype start = -1; start <= order.size() + 1; ++start) {
        for (qsizetype at = 0; at < order.size(); ++at) {
            // LookupFrom() changes the hint it is given, so each lookup starts from a fresh copy.
            // After finding 6 at place 3, for example, the hint is 4.
            qsizetype hint = start;
            const CgPoint* found = points.LookupFrom(hint, order[at]);
            ASSERT_NE(found, nullptr) << order[at].toStdString() << " from " << start;
            EXPECT_EQ(found, points.points()[size_t(at)]);
            EXPECT_EQ(hint, at + 1) << order[at].toStdString() << " from " << start;
        }
        qsizetype hint = start;
        // 4 was renamed and 5 was deleted, so neither old name may still lead to a point.
        EXPECT_EQ(points.LookupFrom(hint, u"4"_s), nullptr);
        EXPECT_EQ(points.LookupFrom(hint, u"5"_s), nullptr);
        EXPECT_EQ(hint, start) << "a name not found leaves the place";
    }
}

// Station 1 stands 1 m from the probe and point 2 9 m: a receiver's nearest point is the station, while a
// connected total station, standing on it, is sent to point 2.
TEST_F(PointStore, TheStationIsTheNearestPointUnlessATotalStationStandsOnIt)
{
    ASSERT_TRUE(storeOnUi(ui, Pnt{1000.0, 2000.0, 100.0, u"1"_s}));
    ASSERT_TRUE(storeOnUi(ui, Pnt{1000.0, 2010.0, 100.0, u"2"_s}));
    const auto nearest = [this](const NearestPointFilter& filter = {}) {
        QString name;
        ui.run([&] {
            const CgPoint* found = store().FindNearestPoint({1000.0, 2001.0}, filter);
            name = found ? found->name : u"none"_s;
        });
        return name;
    };
    ui.run([] { TraverseCtrlBase::instance().GetSetup().SetOccupiedPoint(u"1"_s); });
    EXPECT_EQ(nearest(), u"1"_s) << "no instrument connected";
    // The occupied point alone did not exclude the station in the check above; it is the
    // connection made here that changes the answer.
    ui.run([] {
        ProgramSettings::instance().instrumentType = InstrumentType::TotalStationDemo;
        ASSERT_TRUE(T2::instance().Connect());
    });
    EXPECT_EQ(nearest(), u"2"_s) << "the instrument stands on 1";
    // With 2 skipped only the station is left, and it is not used as a last resort.
    EXPECT_EQ(nearest({.skipName = u"2"_s}), u"none"_s) << "the station never counts then";
    // The instrument and the traverse control are singletons, so the connection and the occupied
    // point are taken back once the checks are done.
    ui.run([] {
        T2::instance().Disconnect();
        TraverseCtrlBase::instance().GetSetup().SetOccupiedPoint({});
    });
}

TEST_F(PointStore, NamesAreCheckedForEmptinessDigitsLengthAndLettersInThatOrder)
{
    ProgramSettings& settings = ProgramSettings::instance();
    const bool before = settings.alphaNumericIds;
    // The lengths 32 and 33 lie on either side of the limit. The same 12A is valid or not
    // depending on the setting for letters. The digit 1 followed by an accented letter breaks two
    // rules, and the answer must be NotWholeNumber, as the check for digits comes before the one
    // for ASCII.
    const struct {
        bool alphaNumeric;
        QString name;
        PointNameFault fault;
    } cases[] = {
        {true, QString(32, u'A'), PointNameFault::None},
        {true, QString(33, u'A'), PointNameFault::TooLong},
        {false, QString(33, u'7'), PointNameFault::TooLong},
        {false, u"12A"_s, PointNameFault::NotWholeNumber},
        {false, u"12"_s, PointNameFault::None},
        {true, u"12A"_s, PointNameFault::None},
        {true, u"P\u00e91"_s, PointNameFault::NotAscii},
        {false, u"1\u00e9"_s, PointNameFault::NotWholeNumber},
        {true, QString(), PointNameFault::Empty},
    };
    for (const auto& c : cases) {
        settings.alphaNumericIds = c.alphaNumeric;
        EXPECT_EQ(checkPointName(c.name), c.fault) << c.name.toStdString() << " letters " << c.alphaNumeric;
    }
    settings.alphaNumericIds = true;
    EXPECT_TRUE(pointNameMessage(QString()).isEmpty()) << "an empty name is refused without a message";
    settings.alphaNumericIds = before;
}

TEST_F(PointStore, NeighboursFollowStorageOrderAndAStoredNameIsKeptUnlessUpdatesAreAllowed)
{
    // Stored out of numerical order, so that following the storage order, 3, 1, 2, gives other
    // neighbours than sorting would.
    for (const char* name : {"3", "1", "2"})
        ASSERT_TRUE(storeOnUi(ui, point(QString::fromLatin1(name))));
    const auto name = [](const CgPoint* found) { return found ? found->name : u"none"_s; };
    ui.run([&] {
        EXPECT_EQ(name(store().GetPrevPoint({})), u"3"_s)
            << "an empty name starts at the first, not the last";
        EXPECT_EQ(name(store().GetNextPoint({})), u"3"_s);
        EXPECT_EQ(name(store().GetNextPoint(u"3"_s)), u"1"_s);
        EXPECT_EQ(name(store().GetPrevPoint(u"3"_s)), u"none"_s);
        // The walk ends at the last point and does not start again at the first. A name that is
        // not stored has no neighbour either.
        EXPECT_EQ(name(store().GetNextPoint(u"2"_s)), u"none"_s);
        EXPECT_EQ(name(store().GetNextPoint(u"9"_s)), u"none"_s);
    });

    ASSERT_TRUE(storeOnUi(ui, point(u"4"_s), {.role = SurveyRole::Control}));
    EXPECT_FALSE(storeOnUi(ui, point(u"4"_s, 1500.0)));
    EXPECT_DOUBLE_EQ(store().GetPoint(u"4"_s)->north, 1000.0);
    ASSERT_TRUE(storeOnUi(ui, point(u"4"_s, 1500.0), {.allowUpdate = true}));
    EXPECT_DOUBLE_EQ(store().GetPoint(u"4"_s)->north, 1500.0);
    EXPECT_EQ(store().GetPoint(u"4"_s)->role, SurveyRole::Control)
        << "an update with no role keeps the stored one";
}

// Undo walks back through the stores: point 7 stored at N 1000 as a control point with code CP, then stored
// over at N 1010 as a measured FENCE. The first undo puts back N 1000, CP and the control role, in the table
// too; the second deletes the point; then nothing is left to undo.
// Points stored together that the storage could not take are not offered by Undo Last Point: it goes on with
// the point stored before them.
TEST_F(PointStore, UndoPassesOverPointsTheStorageCouldNotTake)
{
    ASSERT_TRUE(storeOnUi(ui, point(u"1"_s)));
    {
        // The limit is the size of the table with point 1 in it, so the two points of the batch
        // have no room.
        const FullDisk full(QFileInfo(databasePath()).size());
        ui.run([] {
            const PointBatch batch;
            // The results are dropped because inside a batch they do not yet tell whether the
            // points reach the storage. The failure comes out when the batch ends, in one message
            // for both points.
            for (const char* name : {"2", "3"})
                static_cast<void>(store().StorePoint(point(QString::fromLatin1(name))));
        });
        ui.answer(u"2 new points could not be written"_s);
    }
    EXPECT_FALSE(store().GetPoint(u"2"_s));
    EXPECT_FALSE(store().GetPoint(u"3"_s));
    // Points 2 and 3 were the last ones given to the store, so an undo that still knew of them
    // would ask about 3. The question has to name point 1.
    ui.run([] { store().UndoLastPoint(); });
    ui.answer(u"Delete point 1"_s, u"Yes"_s);
    EXPECT_FALSE(store().GetPoint(u"1"_s));
}

TEST_F(PointStore, UndoPutsAPointStoredOverBackAsItWasAndThenDeletesIt)
{
    ASSERT_TRUE(storeOnUi(ui, point(u"7"_s), {.role = SurveyRole::Control}));
    ASSERT_TRUE(storeOnUi(ui, Pnt{1010.0, 2000.0, 100.0, u"7"_s, u"FENCE"_s},
                          {.allowUpdate = true, .role = SurveyRole::Measured}));
    ui.run([] { store().UndoLastPoint(); });
    ui.answer(u"Put point 7 back as it was"_s, u"Yes"_s);
    // Opens the project again, so the values checked next come from the table and not from memory.
    restart();
    const CgPoint* restored = store().GetPoint(u"7"_s);
    ASSERT_TRUE(restored);
    EXPECT_DOUBLE_EQ(restored->north, 1000.0);
    EXPECT_EQ(restored->code, u"CP"_s);
    EXPECT_EQ(restored->role, SurveyRole::Control);

    // The same steps without a restart in between: the first undo restores the former values in
    // memory, and the second goes one store further back and deletes the point. The first undo
    // must not count as a store itself, or the second would only reverse it.
    ASSERT_TRUE(storeOnUi(ui, point(u"8"_s)));
    ASSERT_TRUE(storeOnUi(ui, point(u"8"_s, 1020.0), {.allowUpdate = true}));
    ui.run([] { store().UndoLastPoint(); });
    ui.answer(u"Put point 8 back"_s, u"Yes"_s);
    EXPECT_DOUBLE_EQ(store().GetPoint(u"8"_s)->north, 1000.0);
    ui.run([] { store().UndoLastPoint(); });
    ui.answer(u"Delete point 8"_s, u"Yes"_s);
    EXPECT_FALSE(store().GetPoint(u"8"_s));
    // Point 7 is still stored, yet there is nothing to undo: its stores came before the restart,
    // and undo does not reach back beyond the opening of the project.
    ui.run([] { store().UndoLastPoint(); });
    ui.answer(u"no stored point to undo"_s, u"Continue"_s);
}
