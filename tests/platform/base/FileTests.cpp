/*
 * Checks how files, names and secrets survive failure and misuse. Most tests build real files
 * under a TempHome, provoke a fault such as a full disk, an altered secret or a crash, and then
 * compare what is left on disk or what is returned. The rollback test depends on order: begin,
 * saveBefore ahead of an overwrite, then either commit or a later rollBack. The Blowfish test
 * works in memory alone.
 */
#include "platform/base/CBlowFish.h"
#include "platform/base/CProjectFiles.h"
#include "platform/base/Files.h"
#include "platform/base/RollbackLog.h"
#include "platform/base/Secrets.h"
#include "support/Testing.h"

#include <QFileInfo>

TEST(Files, AFullDiskIsReportedAndHarmsNothing)
{
    const QString path = TempHome::write("job.raw", "first\n");
    SyncedAppender appender;
    ASSERT_TRUE(succeeded(appender.open(path)));
    Status replaced, appended;
    {
        // The shortage lasts for this scope, and the appender stays open across it, so the append
        // after the scope shows that one failure does not spoil later writes.
        const FullDisk full(10);
        replaced = replaceFile(path, "a much longer text");
        appended = appender.append("a torn record\n");
    }
    EXPECT_TRUE(replaced.message().contains("job.raw"));
    EXPECT_FALSE(appended);
    EXPECT_TRUE(succeeded(appender.append("second\n")));
    // Neither the replacement text nor any part of the torn record may remain between the two
    // lines.
    EXPECT_EQ(TempHome::read(path), "first\nsecond\n");
}

TEST(Files, StoredPathsMatchInAnyCaseWithEitherSeparator)
{
    const QString path = TempHome::write("Jobs/Lot7/Plan.DXF", "");
    EXPECT_EQ(resolvePath(TempHome::path("jobs\\LOT7\\plan.dxf")), path);
    // Only the folder exists here: it takes its stored spelling, Jobs, while the missing file name
    // stays as typed.
    EXPECT_EQ(resolvePath(TempHome::path("jobs/New.txt")), TempHome::path("Jobs/New.txt"));
}

TEST(Files, NamesNeverLeaveTheProject)
{
    CProjectFiles files;
    files.SetProjectFile(TempHome::path("Lot7"));
    EXPECT_EQ(files.GetRawFile(CProjectFiles::Form::Full), TempHome::path("Lot7/Lot7.raw"));
    // Backslashes count as separators on every platform, and just the last part of the path is
    // kept.
    files.SetRawFile("..\\..\\other.raw");
    EXPECT_EQ(files.GetRawFile(CProjectFiles::Form::Full), TempHome::path("Lot7/other.raw"));
    EXPECT_FALSE(CProjectFiles::MakeValidRawfileName("day1.raw", true));
    EXPECT_EQ(*CProjectFiles::MakeValidRawfileName("day1", true), "day1.rae");
    // Escaping the slash turns the text into a single name, so the dots before it no longer lead
    // to a parent folder.
    EXPECT_EQ(escapeFileName(u"../a"), "..%2Fa");
    EXPECT_TRUE(isPlainFileName(escapeFileName(u"..")));
}

TEST(Blowfish, MatchesThePublishedVectors)
{
    const std::array<QByteArray, 3> vectors[] = {
        {"0000000000000000", "0000000000000000", "4ef997456198dd78"},
        {"3000000000000000", "1000000000000001", "7d856f9a613063f2"},
        {"fedcba9876543210", "0123456789abcdef", "0aceab0fc6a0a28d"}};
    // Each entry is key, plain text and ciphered text, 8 bytes or one Blowfish block apiece. toHex
    // writes lower case, so the vectors must be in lower case too.
    for (const auto& [key, plain, ciphered] : vectors) {
        const CBlowFish cipher(QByteArray::fromHex(key));
        EXPECT_EQ(cipher.Encrypt(QByteArray::fromHex(plain)).toHex(), ciphered);
        EXPECT_EQ(cipher.Decrypt(QByteArray::fromHex(ciphered)).toHex(), plain);
    }
}

TEST(Secrets, OnlyThisUsersKeyRevealsAnUnalteredSecret)
{
    const Result<QString> stored = Secrets::protect(u"pässword"_s);
    ASSERT_TRUE(succeeded(stored.status()));
    EXPECT_EQ(Secrets::reveal(*stored), u"pässword"_s);
    // Text that was never protected comes back unchanged instead of failing.
    EXPECT_EQ(Secrets::reveal("clear"), "clear");
    EXPECT_FALSE(QFileInfo(TempHome::path("secret.key")).permissions() &
                 (QFile::ReadGroup | QFile::ReadOther));

    QString altered = *stored;
    // Choosing between two letters makes sure that the character really changes, even if it was
    // already an A.
    altered[20] = altered[20] == u'A' ? u'B' : u'A';
    EXPECT_FALSE(Secrets::reveal(altered));
    // A second TempHome stands for another user, for whom the key made above is not available.
    const TempHome otherUser;
    EXPECT_FALSE(Secrets::reveal(*stored));
}

// Bulk work cut short: what it overwrote comes back, what it appended goes, a file it made is removed, and
// a last entry torn by the crash counts as a write that never began.
TEST(Files, ARollbackLogPutsFilesBackAsTheyWereBeforeTheWork)
{
    const QString table = TempHome::write("Lot7/Lot7.dbf", "0123456789");
    const QString journal = TempHome::write("Lot7/Lot7.raw", "line 1\n");
    const QString made = TempHome::path("Lot7/new.raw");
    const QString logPath = RollbackLog::pathBeside(table);
    EXPECT_EQ(logPath, TempHome::path("Lot7/Lot7.rollback"));
    {
        RollbackLog log;
        ASSERT_TRUE(succeeded(log.begin(logPath, {table, journal, made})));
        EXPECT_TRUE(log.covers(table));
        // The table: bytes 2 to 4 overwritten twice, then a record appended across its old end.
        ASSERT_TRUE(succeeded(log.saveBefore(table, 2, "234")));
        // This entry saves what the first overwrite left, so the older entry has to win when
        // undoing: "234" applied last restores 0123456789, while "abc" applied last would leave
        // 01abc56789.
        ASSERT_TRUE(succeeded(log.saveBefore(table, 2, "abc")));
        // Byte 9 is the last one the table had. The rest of the record has no old bytes to save,
        // so undoing must cut the 18-byte file back to 10.
        ASSERT_TRUE(succeeded(log.saveBefore(table, 9, "9")));
        EXPECT_TRUE(succeeded(replaceFile(table, "01xyz56789appended")));
        // Nothing is saved for the journal because its old 7 bytes stay in place: cutting it to
        // that length is enough.
        EXPECT_TRUE(succeeded(replaceFile(journal, "line 1\nline 2\n")));
        EXPECT_TRUE(succeeded(replaceFile(made, "new")));
        // The log is left behind as a crash would leave it, with half an entry at its end.
    }
    QFile log(logPath);
    ASSERT_TRUE(log.open(QIODevice::Append));
    log.write("B\x01\x00");
    log.close();

    ASSERT_TRUE(succeeded(RollbackLog::rollBack(logPath)));
    EXPECT_EQ(TempHome::read(table), "0123456789");
    EXPECT_EQ(TempHome::read(journal), "line 1\n");
    EXPECT_FALSE(QFileInfo::exists(made));
    EXPECT_FALSE(QFileInfo::exists(logPath));
    EXPECT_TRUE(succeeded(RollbackLog::rollBack(logPath))) << "nothing to do without a log";

    // Work that ended leaves no log and nothing to undo.
    RollbackLog whole;
    ASSERT_TRUE(succeeded(whole.begin(logPath, {table})));
    ASSERT_TRUE(succeeded(whole.saveBefore(table, 0, "0")));
    EXPECT_TRUE(succeeded(replaceFile(table, "X123456789")));
    // After commit the log is gone, so the rollBack below finds nothing to undo and the X stays.
    ASSERT_TRUE(succeeded(whole.commit()));
    EXPECT_FALSE(QFileInfo::exists(logPath));
    EXPECT_TRUE(succeeded(RollbackLog::rollBack(logPath)));
    EXPECT_EQ(TempHome::read(table), "X123456789");
}
