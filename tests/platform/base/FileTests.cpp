#include "platform/base/CBlowFish.h"
#include "platform/base/CProjectFiles.h"
#include "platform/base/Files.h"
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
        const FullDisk full(10);
        replaced = replaceFile(path, "a much longer text");
        appended = appender.append("a torn record\n");
    }
    EXPECT_TRUE(replaced.message().contains("job.raw"));
    EXPECT_FALSE(appended);
    EXPECT_TRUE(succeeded(appender.append("second\n")));
    EXPECT_EQ(TempHome::read(path), "first\nsecond\n");
}

TEST(Files, StoredPathsMatchInAnyCaseWithEitherSeparator)
{
    const QString path = TempHome::write("Jobs/Lot7/Plan.DXF", "");
    EXPECT_EQ(resolvePath(TempHome::path("jobs\\LOT7\\plan.dxf")), path);
    EXPECT_EQ(resolvePath(TempHome::path("jobs/New.txt")), TempHome::path("Jobs/New.txt"));
}

TEST(Files, NamesNeverLeaveTheProject)
{
    CProjectFiles files;
    files.SetProjectFile(TempHome::path("Lot7"));
    EXPECT_EQ(files.GetRawFile(CProjectFiles::Form::Full), TempHome::path("Lot7/Lot7.raw"));
    files.SetRawFile("..\\..\\other.raw");
    EXPECT_EQ(files.GetRawFile(CProjectFiles::Form::Full), TempHome::path("Lot7/other.raw"));
    EXPECT_FALSE(CProjectFiles::MakeValidRawfileName("day1.raw", true));
    EXPECT_EQ(*CProjectFiles::MakeValidRawfileName("day1", true), "day1.rae");
    EXPECT_EQ(escapeFileName(u"../a"), "..%2Fa");
    EXPECT_TRUE(isPlainFileName(escapeFileName(u"..")));
}

TEST(Blowfish, MatchesThePublishedVectors)
{
    const std::array<QByteArray, 3> vectors[] = {
        {"0000000000000000", "0000000000000000", "4ef997456198dd78"},
        {"3000000000000000", "1000000000000001", "7d856f9a613063f2"},
        {"fedcba9876543210", "0123456789abcdef", "0aceab0fc6a0a28d"}};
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
    EXPECT_EQ(Secrets::reveal("clear"), "clear");
    EXPECT_FALSE(QFileInfo(TempHome::path("secret.key")).permissions() &
                 (QFile::ReadGroup | QFile::ReadOther));

    QString altered = *stored;
    altered[20] = altered[20] == u'A' ? u'B' : u'A';
    EXPECT_FALSE(Secrets::reveal(altered));
    const TempHome otherUser;
    EXPECT_FALSE(Secrets::reveal(*stored));
}
