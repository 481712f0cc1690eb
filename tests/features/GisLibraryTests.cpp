/*
 * Checks how the text of a feature library becomes features, attributes and table columns, and how
 * attribute records then follow their points and figures on disk. The parsing tests write a small
 * library into a temporary home, read it back and compare the result, in some cases through the
 * column layout derived from it. The GisLibrary tests start from a loaded library: a choice is set
 * for a key, SaveAttributes acts on that choice, and the tables are reopened to see what was
 * really written. That order matters, because a save without a choice for its key leaves the
 * tables as they are.
 */
#include "GisFixtures.h"
#include "features/gis/AttributeTable.h"
#include "features/gis/FeatureLibraryFile.h"

using testing::ElementsAre;

namespace {

using Kind = GisAttribute::Kind;

// Needs a live TempHome, since the text goes through a real file there. Job.dbf is passed as a
// reserved table name. A failed read is reported as a test failure and gives an empty list, so
// callers assert the size before indexing.
std::vector<GisFeature> read(const QByteArray& text, FeatureList list = FeatureList::Points,
                             QStringList* refused = nullptr)
{
    const QString path = TempHome::write(u"lib.fea"_s, text);
    Result<std::vector<GisFeature>> features = readFeatureLibrary(path, list, {u"Job.dbf"_s}, refused);
    EXPECT_TRUE(features) << features.message().toStdString();
    return features ? *features : std::vector<GisFeature>{};
}

QStringList entryTexts(const GisAttribute& attribute)
{
    QStringList texts;
    for (const GisAttribute::ListEntry& entry : attribute.entries)
        texts << entry.text + (entry.isDefault ? u"*"_s : QString());
    return texts;
}

TEST(GisLibraryFile, ReadsFeaturesAttributesAndTheirColumns)
{
    TempHome home;
    const std::vector<GisFeature> features = read(kTreesAndWalls);
    ASSERT_EQ(features.size(), 2u);
    const GisFeature& tree = features[0];
    EXPECT_EQ(tree.tableName, "TREES");
    EXPECT_EQ(tree.shape, GisFeature::Shape::Point);
    EXPECT_EQ(features[1].tableName, "Wall");
    EXPECT_EQ(features[1].shape, GisFeature::Shape::Line);

    // Five attribute lines give four attributes: the 100 line belongs to Species and makes it
    // required with the default "Oak".
    ASSERT_EQ(tree.attributes.size(), 4u);
    const GisAttribute& species = tree.attributes[0];
    EXPECT_EQ(species.kind, Kind::Text);
    EXPECT_EQ(species.maxLength, 20);
    EXPECT_EQ(species.entry, GisAttribute::Entry::Required);
    EXPECT_EQ(species.text, "Oak");
    const GisAttribute& girth = tree.attributes[1];
    EXPECT_EQ(girth.maximum, 10);
    EXPECT_EQ(girth.minimum, 0);
    EXPECT_EQ(girth.number, 1.5);
    // An entry with sub-entries is replaced by one combined entry for each of them, so "Poor" does
    // not appear alone.
    EXPECT_THAT(entryTexts(tree.attributes[2]), ElementsAre("Good*", "Poor - Dead", "Poor - Dying"));
    EXPECT_EQ(tree.attributes[3].fieldName, "PROTECT");
    EXPECT_TRUE(tree.attributes[3].yes);

    const DbfLayout layout = attributeLayout(tree, FeatureList::Points);
    ASSERT_TRUE(layout.isValid());
    std::vector<std::tuple<QByteArray, char, int, int>> columns;
    for (const DbfField& field : layout.fields())
        columns.emplace_back(field.name, char(field.type), field.width, field.decimals);
    // The key column comes first. HEALTH is as wide as its longest entry: "Poor - Dying" has 12
    // characters.
    EXPECT_THAT(columns, ElementsAre(std::tuple{"NAME", 'C', 32, 0}, std::tuple{"SPECIES", 'C', 20, 0},
                                     std::tuple{"GIRTH", 'N', 6, 2}, std::tuple{"HEALTH", 'C', 12, 0},
                                     std::tuple{"PROTECT", 'L', 1, 0}));
}

TEST(GisLibraryFile, CountsOnlyFieldsThatACommaFollowsAndFeaturesNumberedInTurn)
{
    TempHome home;
    // The first $F2 is passed over because feature 1 is still due, and its attribute must not end
    // up in Post. $F3 is passed over while 2 is due, so the later $F2 is the one that counts.
    const std::vector<GisFeature> features = read("$F2,\nSkipped,,1,,,,,\n1,Lost,5,\n"
                                                  "$F1,\nPost,,1,,,,,\n1,Colour,20\n1,2nd Diam. (m),8,\n"
                                                  "$F3,\nNotThird,,1,,,,,\n$F2,\nGate,,3,,,,,\n");
    ASSERT_EQ(features.size(), 2u);
    EXPECT_EQ(features[0].name, "Post");
    EXPECT_EQ(features[1].name, "Gate");
    EXPECT_EQ(features[1].shape, GisFeature::Shape::Area);
    ASSERT_EQ(features[0].attributes.size(), 2u);
    // Without its last comma the length is not read; a column is at least one wide.
    EXPECT_EQ(features[0].attributes[0].maxLength, 1);
    // The leading digit is dropped, and each run of other characters between letters becomes a
    // single underscore, with none left at the end.
    EXPECT_EQ(features[0].attributes[1].fieldName, "ND_DIAM_M");
}

TEST(GisLibraryFile, FigureFeaturesHaveTablesOfTheirOwn)
{
    TempHome home;
    // The suffix is added only where the name lacks it, so WALL_figures is not doubled. Shape code
    // 1, a point in the other list, reads as a line here.
    const std::vector<GisFeature> features =
        read("$F1,\nTree,,1,,,,TREES,\n$F2,\nWall,,1,,,,WALL_figures,\n", FeatureList::Figures);
    ASSERT_EQ(features.size(), 2u);
    EXPECT_EQ(features[0].tableName, "TREES_figures");
    EXPECT_EQ(features[0].shape, GisFeature::Shape::Line);
    EXPECT_EQ(features[1].tableName, "WALL_figures");
    EXPECT_EQ(attributeLayout(features[0], FeatureList::Figures).fields()[0].name, "FIG_NUM");
}

TEST(GisLibraryFile, RefusesTableNamesThatLeaveTheFolderOrNameAProjectTable)
{
    TempHome home;
    QStringList refused;
    const std::vector<GisFeature> features =
        read("$F1,\nA,,1,,,,../escape,\n$F2,\nB,,1,,,,job,\n$F3,\nC,,1,,,,/tmp/x,\n$F4,\nD,,1,,,,Fine,\n",
             FeatureList::Points, &refused);
    ASSERT_EQ(features.size(), 4u);
    // "job" is refused although the reserved name is "Job.dbf": neither case nor the extension
    // makes a difference. A refused feature stays in the list with an empty table name, so the
    // later ones keep their places.
    EXPECT_THAT(refused, ElementsAre("../escape", "job", "/tmp/x"));
    EXPECT_EQ(features[0].tableName, "");
    EXPECT_EQ(features[3].tableName, "Fine");
}

TEST(GisLibraryFile, UnsoundColumnNamesAndWidthsStillMakeAValidTable)
{
    TempHome home;
    // A yes/no field named like the key, two that clash, an empty one and a name too long; a text of
    // 300 characters and one of none.
    const std::vector<GisFeature> features =
        read("$F1,\nOdd,,1,,,,,\n"
             "500,Checked,NAME,0,,\n500,Again,DUP,0,,\n500,More,dup,0,,\n"
             "500,!!!,,0,,\n500,Long,ELEVENCHARS,0,,\n"
             "1,Huge,300,\n1,Tiny,0,\n");
    ASSERT_EQ(features.size(), 1u);
    const DbfLayout layout = attributeLayout(features[0], FeatureList::Points);
    EXPECT_TRUE(layout.isValid());
    QStringList names;
    for (const DbfField& field : layout.fields())
        names << QString::fromLatin1(field.name) + u':' + QString::number(field.width);
    // A field name that is taken, empty or over ten characters gives way to the attribute's own
    // name: NAME becomes CHECKED, dup becomes MORE, ELEVENCHARS becomes LONG. With no usable
    // character in either, FIELD is used. Text widths are held between 1 and 254.
    EXPECT_THAT(names, ElementsAre("NAME:32", "CHECKED:1", "DUP:1", "MORE:1", "FIELD:1", "LONG:1", "HUGE:254",
                                   "TINY:1"));
}

TEST(GisLibraryFile, AFileWithoutFeaturesIsRefusedAndAMissingOneNamed)
{
    TempHome home;
    CFeatureDB db(TempHome::path(), {});
    // The explicit length is needed because the data starts with a zero byte, where a plain C
    // string would end.
    const QString garbage =
        TempHome::write(u"garbage.fea"_s, QByteArray("\x00\x01PK\x03\x04,,,\n1,Lost,5,\n", 16));
    const Status empty = db.LoadFeatureFile(garbage);
    EXPECT_FALSE(empty);
    EXPECT_THAT(empty.message().toStdString(), testing::HasSubstr("defines no feature"));
    const Status missing = db.LoadFeatureFile(TempHome::path(u"missing.fea"_s));
    EXPECT_FALSE(missing);
    EXPECT_THAT(missing.message().toStdString(), testing::HasSubstr("missing.fea"));
}

TEST_F(GisLibrary, RecordsStayWithTheirPointsThroughStoresAndDeletes)
{
    EXPECT_TRUE(store(u"1"_s, 0, u"Ash"_s));
    EXPECT_TRUE(store(u"2"_s, 0, u"Beech"_s));
    EXPECT_TRUE(store(u"3"_s, 0, u"Cedar"_s));

    // The dialog for 4 was cancelled before 1 was deleted; 5 never had one.
    db.SetChosenFeature(FeatureList::Points, u"4"_s, CFeatureDB::kCancelled);
    EXPECT_TRUE(db.DeleteAttributes(u"1"_s, FeatureList::Points));
    EXPECT_TRUE(db.SaveAttributes(u"4"_s, FeatureList::Points));
    EXPECT_TRUE(db.SaveAttributes(u"5"_s, FeatureList::Points));

    EXPECT_THAT(keysOf(u"TREES.dbf"_s), ElementsAre("2", "3"));
    EXPECT_EQ(speciesOf(u"2"_s), "Beech");
    EXPECT_EQ(speciesOf(u"3"_s), "Cedar");
    EXPECT_EQ(speciesOf(u"1"_s), std::nullopt);
}

TEST_F(GisLibrary, AChoiceHoldsOnlyForItsOwnKey)
{
    EXPECT_TRUE(store(u"1"_s, 0, u"Ash"_s));
    db.SetChosenFeature(FeatureList::Points, u"1"_s, CFeatureDB::kNoFeature);
    // Another point is stored first: it must neither take the choice nor delete 1's record.
    EXPECT_TRUE(db.SaveAttributes(u"2"_s, FeatureList::Points));
    EXPECT_THAT(keysOf(u"TREES.dbf"_s), ElementsAre("1"));
    // Dropping the pending choice is what saves the record: a kNoFeature choice still held for 1
    // would delete it on the next store.
    db.ResetPending();
    EXPECT_TRUE(db.SaveAttributes(u"1"_s, FeatureList::Points));
    EXPECT_THAT(keysOf(u"TREES.dbf"_s), ElementsAre("1"));
}

TEST_F(GisLibrary, UpdatesInPlaceMovesBetweenTablesAndDeletesOnNone)
{
    EXPECT_TRUE(store(u"7"_s, 0, u"Ash"_s));
    EXPECT_TRUE(store(u"7"_s, 0, u"Elm"_s));
    EXPECT_THAT(keysOf(u"TREES.dbf"_s), ElementsAre("7"));
    EXPECT_EQ(speciesOf(u"7"_s), "Elm");

    EXPECT_TRUE(store(u"7"_s, 1));
    // An empty list also shows that the table still opens, since keysOf answers "<unreadable>"
    // otherwise.
    EXPECT_THAT(keysOf(u"TREES.dbf"_s), ElementsAre());
    EXPECT_THAT(keysOf(u"Wall.dbf"_s), ElementsAre("7"));

    EXPECT_TRUE(store(u"7"_s, CFeatureDB::kNoFeature));
    EXPECT_THAT(keysOf(u"Wall.dbf"_s), ElementsAre());
}

TEST_F(GisLibrary, AFailedMoveKeepsTheOldRecordAndAnUnreadableTableIsNotReplaced)
{
    EXPECT_TRUE(store(u"7"_s, 0, u"Ash"_s));
    const QByteArray damaged = "not a table";
    TempHome::write(u"Wall.dbf"_s, damaged);

    ScreenDriver ui;
    // Starts as true, so the check below passes only if the store ran and reported failure.
    bool stored = true;
    ui.run([&] { stored = store(u"7"_s, 1); });
    ui.answer("could not be stored");
    EXPECT_FALSE(stored);
    EXPECT_EQ(TempHome::read(u"Wall.dbf"_s), damaged);
    // The old record may go only once the new one is written, otherwise a failed move would lose
    // the attributes.
    EXPECT_THAT(keysOf(u"TREES.dbf"_s), ElementsAre("7"));
}

TEST_F(GisLibrary, AMoveIntoATableOfOtherColumnsKeepsTheOldRecord)
{
    EXPECT_TRUE(store(u"7"_s, 0, u"Ash"_s));
    {
        // The inner scope closes the table before the store opens the same file. It has the key
        // column but lacks the one for Material.
        DbfTable other;
        ASSERT_TRUE(
            other.create(TempHome::path(u"Wall.dbf"_s), DbfLayout({{"NAME", DbfField::Type::Text, 32}})));
    }
    ScreenDriver ui;
    bool stored = true;
    ui.run([&] { stored = store(u"7"_s, 1); });
    ui.answer(u"does not have the columns"_s);
    EXPECT_FALSE(stored);
    EXPECT_THAT(keysOf(u"Wall.dbf"_s), ElementsAre());
    EXPECT_EQ(speciesOf(u"7"_s), "Ash");
}

TEST_F(GisLibrary, RecordsFollowARenameAndKeysMatchExactly)
{
    EXPECT_TRUE(store(u"Tree1"_s, 0, u"Ash"_s));
    EXPECT_TRUE(db.RenameAttributes(u"Tree1"_s, u"T9"_s, FeatureList::Points));
    EXPECT_EQ(speciesOf(u"T9"_s), "Ash");
    EXPECT_EQ(speciesOf(u"Tree1"_s), std::nullopt);
    // Keys are case-sensitive: "t9" must not find the record of "T9".
    EXPECT_EQ(speciesOf(u"t9"_s), std::nullopt);
}

TEST_F(GisLibrary, ADeletedFigureTakesItsRecordAlong)
{
    GisFeature* wall = db.GetFeature(1, FeatureList::Figures);
    ASSERT_TRUE(wall);
    db.SetChosenFeature(FeatureList::Figures, u"12"_s, 1);
    EXPECT_TRUE(db.SaveAttributes(u"12"_s, FeatureList::Figures));
    EXPECT_THAT(keysOf(u"Wall_figures.dbf"_s, "FIG_NUM"), ElementsAre("12"));
    // The figure is given by number, while its record is keyed by the text "12" in FIG_NUM.
    db.figureDeleted(12);
    EXPECT_THAT(keysOf(u"Wall_figures.dbf"_s, "FIG_NUM"), ElementsAre());
}

} // namespace
