/*
 * Checks a dBASE table class from the outside: what it writes is read back through its own
 * methods, as raw file bytes, and through Shapelib and ogrinfo. Most cases use a fixture that
 * creates one four-column table per test, append rows to it, and compare the names it yields or
 * the bytes on disk. Crashes are imitated by copying the file in mid-work, closing the table and
 * putting the copy back before reopening; full disks are imitated by a scoped limit. The later
 * tests add the bulk modes, where appends and rewrites are held back, and the rollback log that
 * must restore the file byte for byte. The last two check the header's date and the reading of
 * number fields.
 */
#include "platform/xbase/DbfTable.h"

#include "platform/base/NumberText.h"
#include "support/FakeClock.h"
#include "support/Testing.h"

#include <shapefil.h>

#include <bit>

namespace {

using Code = DbfStatus::Code;
// The values double as field indexes, both for the table and for Shapelib, so their order must
// stay that of the fixture's layout.
enum Column { Name, Height, Count, Checked };

// Each test starts with a newly created, empty and open table. The table stays open while a test
// looks at the file, so a comparison of bytes shows what has been written so far, not what closing
// would add.
class Table : public testing::Test {
protected:
    // The creation sits here and not in a constructor because a fatal assertion in SetUp keeps the
    // test body from running on a table that does not exist.
    void SetUp() override { ASSERT_TRUE(table.create(path, layout)); }

    // Builds a full row from a name and a height. An empty height is a missing number, not zero.
    // The count of 7 and the set flag are constants, so rows differ by name and height alone.
    DbfRecord row(const QString& name, std::optional<double> height = 1.5) const
    {
        DbfRecord record = table.blankRecord();
        // The result is not checked: a name of more than 8 bytes would be cut without a failure
        // here, so test names must stay within that length.
        record.setText(Name, name);
        EXPECT_TRUE(record.setNumber(Height, height));
        EXPECT_TRUE(record.setNumber(Count, 7));
        record.setLogical(Checked, true);
        return record;
    }

    // A failed assertion in here returns from this helper only; the calling test goes on, though
    // it is marked as failed.
    void add(const QStringList& names)
    {
        for (const QString& name : names)
            ASSERT_TRUE(table.append(row(name)));
    }

    // The names in record order, without removed records. It reads through the table, so it also
    // shows appends and rewrites that are not in the file yet. EXPECT is needed because a fatal
    // assertion cannot be used in a function that returns a value.
    QStringList names() const
    {
        QStringList found;
        EXPECT_TRUE(table.forEach([&](auto, const DbfRecord& record) { found << record.text(Name); }));
        return found;
    }

    static QByteArray fileBytes() { return TempHome::read("trees.dbf"); }
    static void setFileBytes(const QByteArray& bytes) { TempHome::write("trees.dbf", bytes); }

    QString path = TempHome::path("trees.dbf");
    // HEIGHT's ten characters include the sign, the point and three decimals, so it holds
    // -99999.999 to 999999.999. COUNT has four characters and no decimals: -999 to 9999. The
    // limits tried below follow from these widths.
    DbfLayout layout{{{"NAME", DbfField::Type::Text, 8},
                      {"HEIGHT", DbfField::Type::Number, 10, 3},
                      {"COUNT", DbfField::Type::Number, 4},
                      {"CHECKED", DbfField::Type::Logical, 1}}};
    DbfTable table;
};

} // namespace

TEST_F(Table, IsReadByShapelibAndOgr)
{
    // The third decimal is rounded, not cut: -12.3456 is stored as -12.346, which both readers
    // must report.
    ASSERT_TRUE(table.append(row("Föhre", -12.3456)));
    ASSERT_TRUE(table.append(row("oak", std::nullopt)));

    // The table is still open here, so the header's count and both records must already be in the
    // file after each append.
    DBFHandle other = DBFOpen(qPrintable(path), "rb");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(DBFGetRecordCount(other), 2);
    EXPECT_STREQ(DBFReadStringAttribute(other, 0, Name), "Föhre");
    EXPECT_DOUBLE_EQ(DBFReadDoubleAttribute(other, 0, Height), -12.346);
    EXPECT_EQ(DBFReadIntegerAttribute(other, 0, Count), 7);
    EXPECT_STREQ(DBFReadLogicalAttribute(other, 0, Checked), "T");
    // The height left empty must reach Shapelib as a null and not as 0.
    EXPECT_TRUE(DBFIsAttributeNULL(other, 1, Height));
    DBFClose(other);

    const QString report = runProgram("ogrinfo", {"-ro", "-al", path});
    for (const char* line : {"Feature Count: 2", "NAME (String) = Föhre", "HEIGHT (Real) = -12.346"})
        EXPECT_TRUE(report.contains(line)) << line << " missing in " << qPrintable(report);
}

TEST_F(Table, ReadsAndExtendsShapelibsTable)
{
    const QString foreign = TempHome::path("foreign.dbf");
    DBFHandle other = DBFCreate(qPrintable(foreign));
    DBFAddField(other, "Species", FTString, 12, 0);
    DBFAddField(other, "Girth", FTDouble, 9, 2);
    DBFAddField(other, "Felled", FTLogical, 1, 0);
    // The single byte F6 is "ö" in Windows-1252 but is not valid UTF-8 there, so the reader has to
    // convert it. The escape ends before "h" because that is no hexadecimal digit.
    DBFWriteStringAttribute(other, 0, 0, "F\xF6hre"); // Windows-1252
    DBFWriteDoubleAttribute(other, 0, 1, 2.25);
    DBFWriteLogicalAttribute(other, 0, 2, 'T');
    // Writing to index 1, one past the last record, makes Shapelib add a second record, whose
    // Girth is null.
    DBFWriteNULLAttribute(other, 1, 1);
    // Shapelib may hold the current record and the header back until the handle is closed, so this
    // must come before the table opens the file.
    DBFClose(other);

    ASSERT_TRUE(table.open(foreign));
    // The field was created as "Girth": the lookup finds it whatever the case of its letters.
    EXPECT_EQ(table.layout().indexOf("GIRTH"), 1);
    const DbfRecord first = table.read(0).value();
    EXPECT_EQ(first.text(0), "Föhre");
    EXPECT_EQ(first.number(1), 2.25);
    EXPECT_TRUE(first.logical(2));
    EXPECT_FALSE(table.read(1)->number(1));
    // A record read from the table can be appended again as it is. Opening the file once more then
    // proves that the third record is on disk and that the table can reopen a file it already
    // holds.
    ASSERT_TRUE(table.append(first));
    ASSERT_TRUE(table.open(foreign));
    EXPECT_EQ(table.records().size(), 3U);
}

TEST_F(Table, RefusesNumbersThatOverflowAndCutsTextBetweenCharacters)
{
    DbfRecord record = row("oak", 999999.999);
    // The check comes after rounding: 999999.9996 becomes 1000000.000, eleven characters for a
    // field of ten, as is -100000.000. Infinity and NaN have no digits to store. A refused number
    // leaves the field as it was, here 999999.999.
    for (const double value : {999999.9996, -100000.0, qInf(), qQNaN()})
        EXPECT_FALSE(record.setNumber(Height, value)) << value;
    EXPECT_EQ(record.number(Height), 999999.999);
    // Widths count bytes of UTF-8. Seven digits and the two bytes of "é" make nine, so the whole
    // letter is dropped rather than split. Unlike a refused number, text that is too long is still
    // stored, cut, and false tells of the cut.
    EXPECT_FALSE(record.setText(Name, "1234567é"));
    EXPECT_EQ(record.text(Name), "1234567");
    EXPECT_TRUE(record.setText(Name, "Eiché"));
    EXPECT_EQ(record.text(Name), "Eiché");
    EXPECT_FALSE(record.setText(Name, "123456789"));
    EXPECT_EQ(record.text(Name), "12345678");
    // At three decimals this rounds to zero, and the minus sign must go with it. The result is
    // right-aligned: five blanks and "0.000".
    EXPECT_TRUE(record.setNumber(Height, -0.0004));
    EXPECT_EQ(record.bytes().mid(table.layout().offsetOf(Height), 10), "     0.000");

    // A field without decimals rounds as "%.0f" does, half to even, and never shows "-0".
    const struct {
        double value;
        const char* field;
    } wholes[]{{-0.0, "   0"}, {-999, "-999"}, {2.5, "   2"}, {-0.4, "   0"}, {1234.0, "1234"}};
    for (const auto& [value, field] : wholes) {
        EXPECT_TRUE(record.setNumber(Count, value)) << value;
        EXPECT_EQ(record.bytes().mid(table.layout().offsetOf(Count), 4), field) << value;
    }
    // Both need five characters where the field has four; the sign counts as one.
    EXPECT_FALSE(record.setNumber(Count, 12345.0));
    EXPECT_FALSE(record.setNumber(Count, -1000.0));

    // A whole number set as such gives the field, and the refusal, that it gives as a double.
    for (const int column : {Count, Height}) {
        // The values lie on both sides of each field's limit: 1234 fits COUNT and 12345 does not,
        // while 999999 fits HEIGHT as "999999.000" and 1000000 does not. Comparing whole rows also
        // shows that a refusal leaves the same bytes either way.
        for (const int value : {0, 7, -999, 1234, -1000, 12345, 999999, 1000000, INT_MAX, INT_MIN}) {
            DbfRecord asDouble = row("oak");
            DbfRecord asInteger = row("oak");
            EXPECT_EQ(asInteger.setInteger(column, value), asDouble.setNumber(column, value)) << value;
            EXPECT_EQ(asInteger.bytes(), asDouble.bytes()) << value;
        }
    }

    // Into a blank row, placing a value gives the field, and the refusal, that setting it gives.
    const auto sameInBlankRows = [&](const auto& place, const auto& set) {
        DbfRecord placed(layout);
        DbfRecord setRow(layout);
        EXPECT_EQ(place(placed), set(setRow));
        EXPECT_EQ(placed.bytes(), setRow.bytes());
    };
    for (const int column : {Count, Height}) {
        SCOPED_TRACE(column);
        for (const int value : {0, 7, -7, -999, 1234, -1000, 12345, 999999, 1000000, INT_MAX, INT_MIN})
            sameInBlankRows([&](DbfRecord& r) { return r.placeInteger(column, value); },
                            [&](DbfRecord& r) { return r.setInteger(column, value); });
        for (const double value :
             {0.0, -0.0, -0.0004, 2.5, 12.3455, -12.346, 999999.9996, 1e300, qInf(), qQNaN()})
            sameInBlankRows([&](DbfRecord& r) { return r.placeNumber(column, value); },
                            [&](DbfRecord& r) { return r.setNumber(column, value); });
    }
    for (const char* text : {"oak", "Eiché", "1234567é", "123456789", "12345678", " a "})
        sameInBlankRows([&](DbfRecord& r) { return r.placeText(Name, QString::fromUtf8(text)); },
                        [&](DbfRecord& r) { return r.setText(Name, QString::fromUtf8(text)); });
}

TEST_F(Table, RemovedRecordsVanishAtOnceAndArePackedAwayInOrder)
{
    add({"a", "b", "c", "d"});
    // Removal leaves a gap: the later records keep their ids until the file is packed, so "d" is
    // still updated as 3, and an update of the removed id reports it as missing.
    ASSERT_TRUE(table.remove(1));
    ASSERT_TRUE(table.update(3, row("D")));
    EXPECT_EQ(table.update(1, row("x")).code(), Code::Missing);
    EXPECT_EQ(names(), QStringList({"a", "c", "D"}));

    // Copied before closing, because closing packs the file and shortens it by the one removed
    // record.
    const QByteArray unpacked = fileBytes();
    ASSERT_TRUE(table.close());
    EXPECT_EQ(fileBytes().size(), unpacked.size() - layout.recordSize());

    setFileBytes(unpacked); // as a crash would have left it
    ASSERT_TRUE(table.open(path));
    // Opening packs the file as well and numbers the records anew: "a", "c" and "D" are now 0, 1
    // and 2, so the former record 3 is found at 2.
    EXPECT_EQ(table.read(2)->text(Name), "D");
    EXPECT_EQ(DbfTable().open(path).code(), Code::Locked) << "the lock must move to the packed file";
}

TEST_F(Table, OpensWithEveryWholeRecordWhereverTheLastOneWasTorn)
{
    add({"a", "b", "c"});
    ASSERT_TRUE(table.close());
    const QByteArray whole = fileBytes();
    // The extra byte is the end marker after the last record, so this ends exactly behind "b".
    const QByteArray withoutLast = whole.chopped(layout.recordSize() + 1);
    // Four endings that each cost "c" but not "b": its last byte and the marker gone; only its
    // first byte left; nothing of it left; and its place filled with zero bytes, which is a full
    // length without a record in it.
    for (const QByteArray& torn : {whole.chopped(2), whole.chopped(layout.recordSize()), withoutLast,
                                   withoutLast.leftJustified(whole.size(), '\0')}) {
        setFileBytes(torn);
        ASSERT_TRUE(table.open(path));
        // Appending after the repair shows that the new record lands directly behind "b", with no
        // remains of the torn one between them.
        add({"new"});
        ASSERT_TRUE(table.open(path));
        EXPECT_EQ(names(), QStringList({"a", "b", "new"}));
        ASSERT_TRUE(table.close());
    }
}

TEST_F(Table, RecoversBulkRecordsThatTheHeaderDoesNotCountYet)
{
    // Without flushing, the records go to the file but the header's count stays at 0 until
    // flushing is switched on again. The copy taken in between is what a crash would leave.
    ASSERT_TRUE(table.setFlushOnWrite(false));
    add({"a", "b"});
    const QByteArray interrupted = fileBytes();
    EXPECT_EQ(DbfLayout::announcedRecordCount(interrupted), 0U);
    ASSERT_TRUE(table.setFlushOnWrite(true));
    EXPECT_EQ(DbfLayout::announcedRecordCount(fileBytes()), 2U);

    ASSERT_TRUE(table.close());
    setFileBytes(interrupted);
    // Opening must therefore go by the records present in the file and not trust the lower count
    // in the header.
    ASSERT_TRUE(table.open(path));
    EXPECT_EQ(names(), QStringList({"a", "b"}));
}

TEST_F(Table, LeavesLockedAndDamagedFilesUntouched)
{
    add({"a", "b", "c"});
    const QByteArray good = fileBytes();
    DbfTable second;
    // The fixture's table still holds the file. Creating is refused because the file exists, and
    // that answer is the same once the lock is gone, as the loop below shows.
    EXPECT_EQ(second.open(path).code(), Code::Locked);
    EXPECT_EQ(second.create(path, layout).code(), Code::Exists);
    EXPECT_EQ(second.open(TempHome::path("absent.dbf")).code(), Code::Missing);
    ASSERT_TRUE(table.close());
    EXPECT_EQ(fileBytes(), good);

    // A copy of the good file with one byte replaced, so each case is damaged in a single place.
    const auto patched = [&](qsizetype at, char byte) {
        return QByteArray(good).replace(at, 1, QByteArray(1, byte));
    };
    const qsizetype firstRecord = layout.header(0).size();
    // In turn: an empty file, a text file, a header cut short, a wrong record length in the header
    // (bytes 10 and 11 of a dBASE file), a wrong byte closing the header, and a first record whose
    // deletion flag is neither blank nor "*". Neither opening nor creating may alter such a file.
    for (const QByteArray& damaged :
         {QByteArray(), QByteArray("name,north,east\n").repeated(9), good.first(50), patched(10, 99),
          patched(firstRecord - 1, 'x'), patched(firstRecord, 'x')}) {
        setFileBytes(damaged);
        EXPECT_EQ(second.open(path).code(), Code::Damaged);
        EXPECT_EQ(second.create(path, layout).code(), Code::Exists);
        EXPECT_EQ(fileBytes(), damaged);
    }
}

TEST_F(Table, AFullDiskGivesAnErrorAndKeepsTheEarlierContent)
{
    add({"a"});
    const QByteArray before = fileBytes();
    {
        // Room for five more bytes, less than a record, so the append can fail with part of it
        // written. That part must be taken off again. The limit ends with the block, which lets
        // the next append succeed.
        const FullDisk fullDisk(before.size() + 5);
        const DbfStatus status = table.append(row("b"));
        EXPECT_EQ(status.code(), Code::Failed);
        EXPECT_TRUE(status.message().contains(path));
    }
    EXPECT_EQ(fileBytes(), before);
    add({"c"});
    EXPECT_EQ(names(), QStringList({"a", "c"}));
}

TEST_F(Table, GatheredAppendsAreSeenAtOnceAndWrittenTogether)
{
    add({"a"});
    const QByteArray before = fileBytes();
    // Gathered appends stay in memory: the file keeps its bytes while the table already counts,
    // lists and reads the new records by id.
    ASSERT_TRUE(table.setFlushOnWrite(false, DbfTable::Appends::Gathered));
    add({"b", "c"});
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(names(), QStringList({"a", "b", "c"}));
    EXPECT_EQ(table.read(table.records().back())->text(Name), "c");
    EXPECT_EQ(table.gatheredCount(), 2u);

    // A change to any record writes the gathered ones first.
    DbfRecord changed = row("b2");
    // The id of "b" was given while it was still gathered and remains valid when the record is
    // written.
    ASSERT_TRUE(table.update(table.records()[1], changed));
    EXPECT_EQ(table.gatheredCount(), 0u);
    add({"d"});
    ASSERT_TRUE(table.setFlushOnWrite(true));
    ASSERT_TRUE(table.close());
    ASSERT_TRUE(table.open(path));
    EXPECT_EQ(names(), QStringList({"a", "b2", "c", "d"}));
}

TEST_F(Table, AFailedWriteOfGatheredAppendsTakesThemAllBack)
{
    add({"a"});
    const QByteArray before = fileBytes();
    ASSERT_TRUE(table.setFlushOnWrite(false, DbfTable::Appends::Gathered));
    // The first of the three would fit on the disk, yet it must not stay: the gathered records are
    // written as a whole or dropped as a whole, from the file and from the table's list.
    add({"b", "c", "d"});
    {
        // Room for one more record, not for three.
        const FullDisk fullDisk(before.size() + table.blankRecord().bytes().size());
        const DbfStatus status = table.writeGathered();
        EXPECT_EQ(status.code(), Code::Failed);
    }
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(table.records().size(), 1u);
    EXPECT_EQ(names(), QStringList({"a"}));
    // The table must remain usable after the failure, with the next append directly behind "a".
    add({"e"});
    ASSERT_TRUE(table.setFlushOnWrite(true));
    ASSERT_TRUE(table.close());
    ASSERT_TRUE(table.open(path));
    EXPECT_EQ(names(), QStringList({"a", "e"}));
}

// Bulk work updates the records in order, each maybe more than once, among appends and removals: the table
// must hold the last of each, and its rollback log what each place held before the work. Rewrites that may
// wait do so in runs of neighbours, which out-of-order, repeated and large runs of updates all break.
class BulkTable : public Table, public testing::WithParamInterface<DbfTable::Rewrite> {};

INSTANTIATE_TEST_SUITE_P(EachRewrite, BulkTable,
                         testing::Values(DbfTable::Rewrite::Now, DbfTable::Rewrite::MayWait));

TEST_P(BulkTable, UpdatesUnderARollbackLogEndAsTheLastWritesAndRollBackWhole)
{
    const DbfTable::Rewrite rewrite = GetParam();
    // Records enough for several blocks of the file to be read.
    constexpr int kRecords = 6000;
    ASSERT_TRUE(table.setFlushOnWrite(false, DbfTable::Appends::Gathered));
    for (int i = 0; i < kRecords; ++i)
        ASSERT_TRUE(table.append(row(QString::number(i))));
    ASSERT_TRUE(table.setFlushOnWrite(true));
    // The state that the rollback must restore. It is taken after the gathered records are written
    // and before the log begins.
    const QByteArray original = fileBytes();
    const QString logPath = RollbackLog::pathBeside(path);
    ASSERT_EQ(logPath, TempHome::path("trees.rollback"));
    RollbackLog log;
    ASSERT_TRUE(succeeded(log.begin(logPath, {path})));
    ASSERT_TRUE(table.setRollbackLog(&log));
    ASSERT_TRUE(table.setFlushOnWrite(false, DbfTable::Appends::Gathered));

    const std::vector<DbfTable::RecordId> ids = table.records();
    // The step depends on the index: from 0 to 1, to 3, to 4, to 6 and so on, leaving out 2, 5, 8.
    // The updates thus form short runs with gaps, and the second prefix goes back to the start and
    // overwrites the first.
    for (const char* prefix : {"u", "v"})
        for (std::size_t i = 0; i < ids.size(); i += 1 + i % 3)
            ASSERT_TRUE(table.update(ids[i], row(prefix + QString::number(i)), rewrite));
    // Every record in turn, twice over, and one out of turn.
    for (std::size_t i = 0; i < ids.size(); ++i)
        ASSERT_TRUE(table.update(ids[i], row(u"x"_s + QString::number(i)), rewrite));
    ASSERT_TRUE(table.update(ids[7], row("x7b"), rewrite));
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i % 3 != 1 && i != 7) {
            ASSERT_TRUE(table.update(ids[i], row(u"v"_s + QString::number(i)), rewrite));
        }
    }
    // Twice in succession on one record, out of order. It ends as "v5", the name it had before, so
    // the expected list needs no case of its own for it.
    ASSERT_TRUE(table.update(ids[5], row("u5"), rewrite));
    ASSERT_TRUE(table.update(ids[5], row("v5"), rewrite));
    EXPECT_EQ(table.read(ids[7])->text(Name), "x7b");
    // The appended record is updated while it may still be gathered, and a removal follows among
    // the pending work.
    ASSERT_TRUE(table.append(row("new")));
    ASSERT_TRUE(table.update(table.records().back(), row("newer"), rewrite));
    ASSERT_TRUE(table.remove(ids[4]));
    ASSERT_TRUE(table.update(ids[3], row("w3"), rewrite));

    QStringList expected;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Record 7 keeps its update out of turn, 4 is removed and 3 was written last. Of the
        // others, those with a remainder of 1 keep the "x" of the full pass, such as "x10", and
        // the rest have the "v" of the pass after it, such as "v11".
        if (i == 7)
            expected << u"x7b"_s;
        else if (i != 4)
            expected << (i == 3 ? u"w3"_s : (i % 3 != 1 ? u"v"_s : u"x"_s) + QString::number(i));
    }
    expected << u"newer"_s;
    EXPECT_EQ(names(), expected);

    // Cut off there, as by a crash: the log puts the table back as it was.
    const QByteArray cutOff = fileBytes();
    const QByteArray logBytes = TempHome::read("trees.rollback");
    // The table keeps a pointer to the log, which is a local variable and is destroyed before the
    // fixture's table, so it must be detached.
    ASSERT_TRUE(table.setRollbackLog(nullptr));
    ASSERT_TRUE(table.close());
    // Closing packs the removed record away and so changes the file. Both copies are put back
    // before the rollback to have the state of the crash again.
    setFileBytes(cutOff);
    TempHome::write("trees.rollback", logBytes);
    ASSERT_TRUE(succeeded(RollbackLog::rollBack(logPath)));
    EXPECT_EQ(fileBytes(), original);
}

// Rewrites that wait go out together once their before-image is in the log; when the log cannot take it,
// none of them is written and the table holds what it held.
TEST_F(Table, WaitingRewritesThatCannotBeLoggedAreTakenBackWhole)
{
    add({"a", "b", "c", "d"});
    const QByteArray before = fileBytes();
    RollbackLog log;
    ASSERT_TRUE(succeeded(log.begin(RollbackLog::pathBeside(path), {path})));
    ASSERT_TRUE(table.setRollbackLog(&log));
    ASSERT_TRUE(table.setFlushOnWrite(false, DbfTable::Appends::Gathered));
    const std::vector<DbfTable::RecordId> ids = table.records();
    for (int i : {1, 2, 3})
        ASSERT_TRUE(
            table.update(ids[size_t(i)], row(u"new"_s + QString::number(i)), DbfTable::Rewrite::MayWait));
    // Reading through the table shows the new names although the file still has the old ones.
    EXPECT_EQ(names(), QStringList({"a", "new1", "new2", "new3"}));
    EXPECT_EQ(fileBytes(), before) << "they wait";
    // A half-open range of record ids: records 1 to 3 are waiting, so the second value is one past
    // the last of them.
    EXPECT_EQ(table.waitingRewrites(), std::pair(ids[1], ids[3] + 1));
    {
        // The log has room for its head only.
        const FullDisk fullDisk(TempHome::read("trees.rollback").size());
        EXPECT_EQ(table.writeRewrites().code(), Code::Failed);
    }
    // Reports the range that was taken back and clears it, so a second call returns the empty
    // range 0, 0.
    EXPECT_EQ(table.takeFailedRewrites(), std::pair(ids[1], ids[3] + 1));
    EXPECT_EQ(table.takeFailedRewrites(), std::pair(0u, 0u));
    EXPECT_EQ(fileBytes(), before);
    EXPECT_EQ(names(), QStringList({"a", "b", "c", "d"}));

    // After the failure the log and the table still work: this rewrite waits too, and switching
    // flushing on writes it out.
    ASSERT_TRUE(table.update(ids[0], row("a2"), DbfTable::Rewrite::MayWait));
    ASSERT_TRUE(table.setFlushOnWrite(true));
    EXPECT_EQ(table.waitingRewrites(), std::pair(0u, 0u));
    // The log is detached before the commit, so the table no longer writes to it when it is
    // closed.
    ASSERT_TRUE(table.setRollbackLog(nullptr));
    ASSERT_TRUE(succeeded(log.commit()));
    ASSERT_TRUE(table.close());
    ASSERT_TRUE(table.open(path));
    EXPECT_EQ(names(), QStringList({"a2", "b", "c", "d"}));
}

TEST(TableHeader, IsDatedByTheProgramsClock)
{
    FakeClock clock;
    // Set before the table is created, since the header is dated on creation. The three bytes are
    // year, month and day: 2021 - 1900 = 121, or 79 in hexadecimal, then 3 and 7.
    clock.setNow(QDateTime(QDate(2021, 3, 7), QTime(23, 59, 0)));
    DbfTable table;
    ASSERT_TRUE(table.create(TempHome::path("dated.dbf"), DbfLayout{{{"NAME", DbfField::Type::Text, 8}}}));
    EXPECT_EQ(TempHome::read("dated.dbf").mid(1, 3), QByteArray("\x79\x03\x07")) << "years since 1900";
}

// A number field reads as the full reading of its text gives it, to the bit, in every form that a table may
// hold: this program's own, others' and damaged ones.
TEST(TableNumbers, ReadAsTheirTextReadsInFull)
{
    const DbfLayout layout{{{"VALUE", DbfField::Type::Number, 20, 8}}};
    // Puts the text at the right end of a blank field, as numbers are stored. It may have at most
    // 20 characters; a longer one would start before the field. "99999999999.99999999" fills it
    // exactly.
    const auto field = [&](const QByteArray& text) {
        QByteArray bytes(layout.recordSize(), ' ');
        bytes.replace(layout.offsetOf(0) + 20 - text.size(), text.size(), text);
        return DbfRecord(layout, bytes);
    };
    QList<QByteArray> texts{"0",
                            "-0",
                            "7",
                            "-12",
                            "5000.01300000",
                            "-0.00000001",
                            "1.5",
                            "+1.5",
                            "+-1",
                            "5.",
                            ".5",
                            "-.5",
                            "1e5",
                            "1.5E-3",
                            "12 3",
                            "1-2",
                            "1..2",
                            "\t4.25",
                            "x",
                            "-",
                            "nan",
                            "inf",
                            "0.1234567890123",
                            "12345678.12345678",
                            "123456789012345",
                            "1234567890123456",
                            "99999999999.99999999",
                            "00012.50"};
    // The digits of every length, as this program writes them.
    for (int decimals = 0; decimals <= 8; ++decimals)
        for (const double value :
             {0.1, 1.0 / 3, 2.0 / 3, 12345.678901234, 987654321.0, 1e-9, 4503599627.3701})
            for (const double sign : {1.0, -1.0})
                texts << QByteArray::number(sign * value, 'f', decimals);
    for (const QByteArray& text : texts) {
        SCOPED_TRACE(text.toStdString());
        const std::optional<double> read = field(text).number(0);
        const std::optional<double> full = parseDouble(QByteArrayView(text));
        ASSERT_EQ(read.has_value(), full.has_value());
        if (read) {
            // Comparing bits is stricter than comparing values: it tells -0 from 0 and shows a
            // difference in the last digit, and it lets a NaN match itself.
            EXPECT_EQ(std::bit_cast<quint64>(*read), std::bit_cast<quint64>(*full));
        }
        EXPECT_EQ(std::bit_cast<quint64>(field(text).numberOr(0, -7.5)),
                  std::bit_cast<quint64>(full.value_or(-7.5)));
    }
    // A field of blanks has no number, so the fallback is returned.
    EXPECT_FALSE(field("").number(0));
    EXPECT_EQ(field("").numberOr(0, -7.5), -7.5);
}
