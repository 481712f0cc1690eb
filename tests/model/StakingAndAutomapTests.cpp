/*
 * Tests a list of points waiting to be staked and a library of feature codes kept in a CSV file,
 * both reached through shared instances. The staking tests start from three stored points, change
 * order or role through the list or the point set, and read names, orders and roles back. The
 * feature code tests write a file by hand, load it, change a code through its object, then check
 * both the file's bytes and the values after a reload. The setters write the file themselves, so a
 * test must load its own path before it changes anything.
 */
#include "model/automap/AutomapCollectionTY.h"
#include "model/automap/AutomapObjectTY.h"
#include "model/points/CSvPnts.h"
#include "model/staking/StakingListTY.h"
#include "platform/base/Files.h"
#include "services/ProgramSettings.h"
#include "support/app/AppTest.h"

#include <QRegularExpression>

namespace {

// Boots a project with points 1, 2 and 3 waiting to be staked. Their positions form a right
// triangle: 1 to 3 is 30, 3 to 2 is 40 and 1 to 2 is 50, so ordering by distance gives a different
// result from ordering by entry.
class StakingList : public AppTest {
protected:
    void SetUp() override
    {
        bootWithProject();
        // The points are stored in the order 1, 2, 3, and the tests count on getting those stake
        // orders. A failed assertion in here leaves the lambda only, not SetUp.
        ui.run([] {
            StoreOptions toStake;
            toStake.role = SurveyRole::ToStake;
            for (const Pnt& point : {Pnt{1000, 2000, 100, u"1"_s, {}}, Pnt{1030, 2040, 101, u"2"_s, {}},
                                     Pnt{1030, 2000, 102, u"3"_s, {}}})
                ASSERT_TRUE(CSvPnts::instance().StorePoint(point, toStake));
        });
    }

    static QStringList listed()
    {
        QStringList names;
        for (const CgPoint* point : StakingListTY::instance().listedPoints())
            names << point->name;
        return names;
    }

    // Puts an order and role straight into the point set, going round the list's own methods, to
    // build states that AddPoint would not give. The named point must exist, because the result of
    // GetPoint is dereferenced unchecked. The default role keeps the point waiting.
    static void setOrder(const QString& name, int order, SurveyRole role = SurveyRole::ToStake)
    {
        CgPoint changed = *CSvPnts::instance().GetPoint(name);
        changed.stakeOrder = order;
        changed.role = role;
        ASSERT_TRUE(CSvPnts::instance().pointSet().UpdateRecord(changed));
    }

    // Turns a null result into "none", so that a missing point shows up as a failed comparison
    // instead of a crash.
    static QString nameOf(const CgPoint* point) { return point ? point->name : u"none"_s; }
};

using AutomapFile = AppTest;

} // namespace

TEST_F(StakingList, PathOrderAndTheNextOrderSurviveReopening)
{
    // From 1 the nearest point is 3, at 30 against 50 for 2, and 2 comes last. The stored orders
    // become 1 for point 1, 2 for point 3 and 3 for point 2.
    StakingListTY::instance().OrderByPathFromPoint(u"1"_s);
    EXPECT_EQ(listed(), (QStringList{u"1"_s, u"3"_s, u"2"_s}));

    // The same list after a restart shows that the path order is stored and not just held in
    // memory.
    restart();
    EXPECT_EQ(listed(), (QStringList{u"1"_s, u"3"_s, u"2"_s}));
    ui.run([] { ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{1010, 2010, 100, u"4"_s, {}})); });
    // The highest stored order is 3, held by point 2, so the new point gets 4 and lands at the end
    // of the path.
    ASSERT_TRUE(StakingListTY::instance().AddPoint(u"4"_s));
    EXPECT_EQ(StakingListTY::instance().GetStakeOrderOf(u"4"_s), 4) << "after the highest stored order";
    EXPECT_EQ(listed(), (QStringList{u"1"_s, u"3"_s, u"2"_s, u"4"_s}));
}

// The list is 1, 2, 3 in that order; forwards and backwards go round at the ends and pass over what is not
// waiting to be staked.
TEST_F(StakingList, NextAndPreviousGoRoundAndPassOverWhatIsNotWaiting)
{
    StakingListTY& list = StakingListTY::instance();
    ASSERT_EQ(listed(), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    struct Case {
        QString current;
        QString next;
        QString previous;
    };
    // Going forwards from 3 wraps to 1, and going backwards from 1 wraps to 3. A name that is not
    // in the list acts as a position outside it: forwards starts at the first point, backwards at
    // the last.
    for (const Case& step :
         {Case{u"1"_s, u"2"_s, u"3"_s}, Case{u"3"_s, u"1"_s, u"2"_s}, Case{u"unlisted"_s, u"1"_s, u"3"_s}}) {
        EXPECT_EQ(nameOf(list.GetNextToStake(step.current)), step.next) << step.current.toStdString();
        EXPECT_EQ(nameOf(list.GetPrevToStake(step.current)), step.previous) << step.current.toStdString();
    }

    // Left unplaced by a path ordering of an older program: reached backwards only.
    setOrder(u"3"_s, 999'999'999);
    // Going forwards from 2 would reach 3 next, but its huge order is passed over and the search
    // wraps to 1.
    EXPECT_EQ(nameOf(list.GetNextToStake(u"2"_s)), u"1"_s);
    EXPECT_EQ(nameOf(list.GetPrevToStake(u"1"_s)), u"3"_s);

    // With 1 and 2 staked, 3 is the only point still waiting, and its order hides it from going
    // forwards. That is why forwards finds nothing while backwards and the nearest search still
    // return 3, which lies 30 away from the position asked for.
    setOrder(u"1"_s, 1, SurveyRole::Staked);
    setOrder(u"2"_s, 2, SurveyRole::Staked);
    EXPECT_EQ(list.GetNextToStake(u"1"_s), nullptr) << "nothing waits that going forwards offers";
    EXPECT_EQ(nameOf(list.GetPrevToStake(u"1"_s)), u"3"_s);
    EXPECT_EQ(nameOf(list.FindNearestToStake({1000, 2000})), u"3"_s) << "not the staked point standing there";
}

// Points 1, 2 and 3 are listed in that order.
TEST_F(StakingList, AddingKeepsAStakedRoleRemovingKeepsItAndAClearedListStartsAgainAtOne)
{
    StakingListTY& list = StakingListTY::instance();
    // Looks the point up afresh on each call, so it sees role changes made by the list in between.
    // The name must belong to a stored point.
    const auto role = [](const char16_t* name) {
        return CSvPnts::instance().GetPoint(QString::fromUtf16(name))->role;
    };
    EXPECT_FALSE(list.AddPoint(u"2"_s)) << "already listed";
    EXPECT_EQ(list.GetStakeOrderOf(u"2"_s), 2);

    ui.run([] {
        for (const auto& [name, pointRole] : {std::pair{u"4"_s, SurveyRole::Staked},
                                              {u"5"_s, SurveyRole::StoredWhileStaking},
                                              {u"6"_s, SurveyRole::Control}})
            ASSERT_TRUE(CSvPnts::instance().StorePoint(Pnt{1100, 2100, 100, name, {}}, {.role = pointRole}));
    });
    // Adding turns Control into ToStake but leaves the two roles that record finished staking
    // work. The orders run on from 3, so the points get 4, 5 and 6.
    for (const char16_t* name : {u"4", u"5", u"6"})
        ASSERT_TRUE(list.AddPoint(QString::fromUtf16(name)));
    EXPECT_EQ(role(u"4"), SurveyRole::Staked);
    EXPECT_EQ(role(u"5"), SurveyRole::StoredWhileStaking);
    EXPECT_EQ(role(u"6"), SurveyRole::ToStake);
    EXPECT_EQ(list.GetStakeOrderOf(u"6"_s), 6);

    // Removing a waiting point resets its role to None, while a staked one keeps its role and
    // loses just its place. An order of 0 means not listed.
    list.RemovePoint(u"4"_s);
    list.RemovePoint(u"1"_s);
    EXPECT_EQ(role(u"4"), SurveyRole::Staked);
    EXPECT_EQ(role(u"1"), SurveyRole::None);
    EXPECT_EQ(list.GetStakeOrderOf(u"4"_s), 0);
    EXPECT_EQ(listed(), (QStringList{u"2"_s, u"3"_s, u"5"_s, u"6"_s}));

    list.Clear();
    EXPECT_TRUE(listed().isEmpty());
    // Point 6 had order 6 before; after Clear no order is left to count from, so numbering begins
    // at 1 again.
    ASSERT_TRUE(list.AddPoint(u"6"_s));
    EXPECT_EQ(list.GetStakeOrderOf(u"6"_s), 1);
}

// A field is stored without quoting, so a comma in a value would shift the columns after it and a
// line break would split the row. The setters therefore refuse both.
TEST_F(AutomapFile, RowsRefuseCommasAndTheFileReadsBackWhole)
{
    bootWithProject();
    const QString path = TempHome::path(u"codes.csv"_s);
    const QString longDescription(3000, u'd');
    ASSERT_TRUE(replaceFile(path, "KEY,DESC TEXT\nFE,Fence\nTR," + longDescription.toUtf8() + "\n"));
    AutomapCollectionTY& library = AutomapCollectionTY::instance();
    ASSERT_TRUE(library.LoadFeatureCodeLibrary(path));
    EXPECT_EQ(library.codes(), (QStringList{u"FE"_s, u"TR"_s})) << "a long line is one row";
    EXPECT_EQ(library.FindFeat(u"TR"_s).description, longDescription.left(FeatureControl::kLongestText));

    // For a code that is already in the library this hands back its existing object and adds no
    // second row; codes() still lists FE once at the end.
    AutomapObjectTY* fence = library.AddFeatureCode(u"FE"_s);
    ASSERT_NE(fence, nullptr);
    EXPECT_FALSE(fence->SetDescription(u"Fence, wire"_s));
    EXPECT_FALSE(fence->SetLineLayer(u"a,b"_s));
    EXPECT_FALSE(fence->SetDescription(u"two\nlines"_s));
    ASSERT_TRUE(fence->SetDescription(u"Wire fence"_s));

    // No save is called here: the accepted SetDescription has already written the file. The comma
    // after the text shows that the short input row was filled up with empty columns.
    const QStringList lines = splitLines(QString::fromUtf8(TempHome::read(path)));
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines[0], "KEY,DESC TEXT") << "the header ends its own line";
    EXPECT_TRUE(lines[1].startsWith(u"FE,Wire fence,"_s)) << lines[1].toStdString();

    ASSERT_TRUE(library.LoadFeatureCodeLibrary(path));
    EXPECT_EQ(library.FindFeat(u"FE"_s).description, "Wire fence");
    EXPECT_EQ(library.FindFeat(u"FE"_s).lineLayer, "0");
    EXPECT_EQ(library.codes(), (QStringList{u"FE"_s, u"TR"_s}));
    // The description in memory is cut to kLongestText, but saving FE must not write that cut text
    // back into the TR row.
    EXPECT_TRUE(TempHome::read(path).contains(longDescription.toUtf8())) << "kept whole in the file";
}

// Saving rewrites the whole file, so rows that codes() does not list have to be carried along in
// their place.
TEST_F(AutomapFile, ARowWithoutACodeIsKeptThroughASave)
{
    bootWithProject();
    const QString path = TempHome::path(u"codes.csv"_s);
    ASSERT_TRUE(replaceFile(path, "KEY,DESC TEXT\nFE,Fence\n,Spare row\n\nTR,Tree\n"));
    AutomapCollectionTY& library = AutomapCollectionTY::instance();
    ASSERT_TRUE(library.LoadFeatureCodeLibrary(path));
    EXPECT_EQ(library.codes(), (QStringList{u"FE"_s, u"TR"_s}));
    EXPECT_EQ(library.FindFeatNotDefault(QString()), nullptr) << "a point without code keeps the default";

    ASSERT_TRUE(library.AddFeatureCode(u"FE"_s)->SetDescription(u"Wire fence"_s));
    const QStringList lines = splitLines(QString::fromUtf8(TempHome::read(path)));
    ASSERT_EQ(lines.size(), 4) << TempHome::read(path).toStdString(); // the blank line is no row
    EXPECT_TRUE(lines[1].startsWith(u"FE,Wire fence,"_s));
    EXPECT_TRUE(lines[2].startsWith(u",Spare row,"_s)) << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith(u"TR,Tree"_s));
}

// The colour field "00042" is read as "0004", giving 4, while the neighbouring numeric fields use
// all five characters, as in "12345".
TEST_F(AutomapFile, NumbersAreReadWholeAndTheLineColourFromFourCharacters)
{
    bootWithProject();
    const QString path = TempHome::path(u"codes.csv"_s);
    // Thirty-two empty fields, joined by 31 commas; the indexes below are column positions counted
    // from 0.
    QStringList row(32);
    row[0] = u"FE"_s;
    row[11] = u"00001"_s;    // connect
    row[14] = u"00042"_s;    // line colour: "0004"
    row[16] = u"00001"_s;    // straight lines
    row[20] = u"12345"_s;    // marker symbol
    row[21] = u"0.125000"_s; // marker size
    row[22] = u"00200"_s;    // marker colour
    row[23] = u"00001"_s;    // surface exclusion
    row[31] = u"12345"_s;    // zone
    ASSERT_TRUE(replaceFile(path, "KEY\n" + row.join(u',').toUtf8() + "\n"));
    AutomapCollectionTY& library = AutomapCollectionTY::instance();
    // Runs once on the handwritten row and once after a save, so it also proves that writing does
    // not disturb the columns the setters left alone. Loading first makes the values come from the
    // file.
    const auto expectRead = [&] {
        ASSERT_TRUE(library.LoadFeatureCodeLibrary(path));
        const FeatureControl& fence = library.FindFeat(u"FE"_s);
        EXPECT_TRUE(fence.connect);
        EXPECT_FALSE(fence.spline);
        EXPECT_EQ(fence.lineColour, 4);
        EXPECT_EQ(fence.markerSymbol, 12345);
        EXPECT_DOUBLE_EQ(fence.markerSize, 0.125);
        EXPECT_EQ(fence.markerColour, 200);
        EXPECT_TRUE(fence.excludedFromSurface);
        EXPECT_EQ(fence.zone, 12345);
    };
    expectRead();

    AutomapObjectTY* fence = library.AddFeatureCode(u"FE"_s);
    ASSERT_NE(fence, nullptr);
    ASSERT_TRUE(fence->SetMarkerSize(0.125));
    ASSERT_TRUE(fence->SetMarkerSymbol(12345));
    // Columns 20 to 22 side by side: the size is written with six decimals, and the colour, which
    // was not set here, keeps its leading zeros.
    EXPECT_TRUE(TempHome::read(path).contains(",12345,0.125000,00200,"));
    expectRead();
}

// A code that joins its points draws straight lines unless its LINES column holds something other than 1; a
// row that this program added leaves that column empty, so the lines stay straight after reopening.
TEST_F(AutomapFile, JoinedLinesAreStraightUnlessTheRowAsksForSplines)
{
    bootWithProject();
    const QString path = TempHome::path(u"codes.csv"_s);
    struct Row {
        QString connect;
        QString lines;
        bool spline;
    };
    // The last row shows that connect decides first: with it off, a LINES value of 0 does not make
    // a spline.
    const Row rows[] = {{u"1"_s, {}, false},
                        {u"1"_s, u"1"_s, false},
                        {u"1"_s, u"0"_s, true},
                        {u"1"_s, u"2"_s, true},
                        {u"0"_s, u"0"_s, false}};
    QByteArray file = "KEY\n";
    for (int code = 0; const Row& row : rows) {
        QStringList fields(32);
        fields[0] = u"C%1"_s.arg(code++);
        fields[11] = row.connect;
        fields[16] = row.lines;
        file += fields.join(u',').toUtf8() + '\n';
    }
    ASSERT_TRUE(replaceFile(path, file));
    AutomapCollectionTY& library = AutomapCollectionTY::instance();
    ASSERT_TRUE(library.LoadFeatureCodeLibrary(path));
    // Counts codes from C0 in the same order as the loop that wrote them, so each row is compared
    // with its own feature.
    for (int code = 0; const Row& row : rows) {
        const FeatureControl& feature = library.FindFeat(u"C%1"_s.arg(code++));
        EXPECT_EQ(feature.spline, row.spline)
            << "connect " << row.connect.toStdString() << ", lines \"" << row.lines.toStdString() << '"';
    }

    // Joined in the attribute dialog, a new code keeps straight lines through a reload.
    AutomapObjectTY* added = library.AddFeatureCode(u"NEW"_s);
    ASSERT_NE(added, nullptr);
    added->SetFromFeature();
    ASSERT_TRUE(added->SetConnect(true));
    ASSERT_TRUE(library.LoadFeatureCodeLibrary(path));
    EXPECT_TRUE(library.FindFeat(u"NEW"_s).connect);
    EXPECT_FALSE(library.FindFeat(u"NEW"_s).spline);
}

// Covers rows shorter and wider than the 32 usual columns, a code that occurs twice, the limits of
// the marker values and a save in UTF-16.
TEST_F(AutomapFile, RowsKeepTheirFieldsRefuseOutOfRangeStylesAndSaveInTheChosenEncoding)
{
    bootWithProject();
    const QString path = TempHome::path(u"codes.csv"_s);
    QStringList wide(40);
    wide[0] = u"WIDE"_s;
    wide[39] = u"last"_s;
    ASSERT_TRUE(replaceFile(path, "KEY\nFE,Old fence\nSHORT,a,b,c,d\n" + wide.join(u',').toUtf8() +
                                      "\nFE,New fence\n"));
    AutomapCollectionTY& library = AutomapCollectionTY::instance();
    ASSERT_TRUE(library.LoadFeatureCodeLibrary(path));
    EXPECT_EQ(library.FindFeat(u"FE"_s).description, "New fence") << "the later row of a code";
    // Five fields are filled up to 32, hence 31 commas. The 40 fields of WIDE stay as they are,
    // including the last one, beyond the known columns.
    EXPECT_EQ(library.AddFeatureCode(u"SHORT"_s)->line().count(u','), 31);
    EXPECT_EQ(library.AddFeatureCode(u"WIDE"_s)->line(), wide.join(u','));
    // An empty code or one holding a quote gets no object, so callers must check for null.
    EXPECT_EQ(library.AddFeatureCode(QString()), nullptr);
    EXPECT_EQ(library.AddFeatureCode(u"A\"B"_s), nullptr);

    AutomapObjectTY* fence = library.AddFeatureCode(u"FE"_s);
    const QByteArray before = TempHome::read(path);
    // The size limit lies between the accepted 9.99 and the refused 10.0; a colour of 256 or below
    // 0 is refused too.
    EXPECT_FALSE(fence->SetMarkerSize(10.0));
    EXPECT_FALSE(fence->SetMarkerColour(256));
    EXPECT_FALSE(fence->SetMarkerColour(-1));
    EXPECT_EQ(TempHome::read(path), before) << "a refused value writes nothing";

    // The encoding is looked up when a setter saves, so it has to be set before the next accepted
    // change.
    ProgramSettings::instance().encodingType = 3;
    ASSERT_TRUE(fence->SetMarkerSize(9.99));
    ASSERT_TRUE(fence->SetMarkerSymbol(30));
    const QByteArray saved = TempHome::read(path);
    ASSERT_TRUE(saved.startsWith("\xff\xfe")) << "UTF-16, little-endian, with its mark";
    // Skips the two bytes of the mark and counts in 16-bit units: 102 bytes would give 50
    // characters. The cast reads units in the machine's own byte order, so this expects a
    // little-endian host.
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(saved.constData() + 2), (saved.size() - 2) / 2);
    const QStringList lines = splitLines(text);
    ASSERT_EQ(lines.size(), 4) << text.toStdString();
    EXPECT_EQ(lines.filter(QRegularExpression(u"^FE,"_s)).size(), 1) << "the earlier FE row is gone";
    // The comma in the pattern keeps longer codes that begin with FE from matching. If no row
    // matched, value(0) would give an empty string and the checks below would fail without reading
    // out of range.
    const QStringList fields = lines.filter(QRegularExpression(u"^FE,"_s)).value(0).split(u',');
    EXPECT_EQ(fields.value(20), "30");
    EXPECT_EQ(fields.value(21), "9.990000");

    // Loads the UTF-16 file back while the setting is still 3, which shows that the library can
    // read what it wrote. FE comes first although its surviving row stood last in the input.
    ASSERT_TRUE(library.LoadFeatureCodeLibrary(path));
    EXPECT_EQ(library.codes(), (QStringList{u"FE"_s, u"SHORT"_s, u"WIDE"_s}));
    EXPECT_EQ(library.FindFeat(u"FE"_s).description, "New fence");
    EXPECT_EQ(library.FindFeat(u"FE"_s).markerSymbol, 30);
    EXPECT_DOUBLE_EQ(library.FindFeat(u"FE"_s).markerSize, 9.99);
    EXPECT_EQ(library.AddFeatureCode(u"WIDE"_s)->line(), wide.join(u','));
    ProgramSettings::instance().encodingType = 0;
}
