// Receivers' output as other programs' test suites keep it, and small logs made for one case each. The
// expected values are gpsd's decoding of the same logs (their ".chk" files), or worked out by hand.

#include "gnss/NmeaLog.h"
#include "gnss/data/G2Data.h"
#include "support/Corpora.h"
#include "support/FakeClock.h"
#include "support/Testing.h"

namespace {

std::vector<QString> fixTimes(const std::vector<G2Data>& epochs)
{
    std::vector<G2Data> fixes;
    std::ranges::copy_if(epochs, std::back_inserter(fixes),
                         [](const G2Data& data) { return data.position.hasPosition(); });
    return distinctTimes(fixes, [](const G2Data& data) { return data.position.time; });
}

TEST(NmeaRealLogs, SentencesAfterBinaryPacketsAreRead)
{
    for (const QString& name : {u"quectel-l76k-dual"_s, u"ublox-8"_s}) {
        SCOPED_TRACE(name.toStdString());
        CORPUS_FILE_OR_SKIP(log, u"nmea/"_s + name + u".log"_s);
        CORPUS_FILE_OR_SKIP(check, u"nmea/"_s + name + u".log.chk"_s);
        std::vector<ReferenceFix> fixes = referenceFixes(check);
        // gpsd tells no time for a fix until the receiver has told the date.
        std::erase_if(fixes, [](const ReferenceFix& fix) { return !fix.time.isValid(); });
        ASSERT_FALSE(fixes.empty());
        FakeClock clock;
        clock.setNow(fixes.front().time);
        const std::vector<QString> reference =
            distinctTimes(fixes, [](const ReferenceFix& fix) { return fix.time; });
        std::vector<QString> decoded = fixTimes(decodeLogFile(log));
        // The epoch of the log's last sentences may wait for the next one, which never comes.
        EXPECT_GE(decoded.size() + 1, reference.size());
        decoded.resize(std::min(decoded.size(), reference.size()));
        EXPECT_EQ(decoded, std::vector(reference.begin(), reference.begin() + qsizetype(decoded.size())));
    }
}

TEST(NmeaLogs, AnEpochIsDatedByItsOwnTimeAcrossMidnight)
{
    // The GGA of the new day's first epoch comes before the RMC that tells its date.
    FakeClock clock;
    clock.setNow(QDateTime(QDate(2026, 3, 17), QTime(23, 59, 59), Qt::UTC));
    const std::vector<QString> expected{u"2026-03-17T23:59:59.800Z"_s, u"2026-03-17T23:59:59.900Z"_s,
                                        u"2026-03-18T00:00:00.000Z"_s, u"2026-03-18T00:00:00.100Z"_s,
                                        u"2026-03-18T00:00:00.200Z"_s};
    EXPECT_EQ(fixTimes(decodeLogFile(testDataFile(u"nmea/midnight.log"_s))), expected);
    // Before any date is told, the controller's clock gives the day, also when it has passed midnight
    // first.
    clock.setNow(QDateTime(QDate(2026, 3, 18), QTime(0, 0, 1), Qt::UTC));
    QFile log(testDataFile(u"nmea/midnight.log"_s));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QByteArray withoutDates = log.readAll().replace("GPRMC", "GPXXX");
    EXPECT_EQ(fixTimes(decodeLog(withoutDates)).front(), u"2026-03-17T23:59:59.800Z"_s);
}

TEST(NmeaLogs, AFixWithoutSatellitesIsNoFix)
{
    FakeClock clock;
    clock.setNow(QDateTime(QDate(2026, 3, 17), QTime(12, 0), Qt::UTC));
    // As gpsdecode reads the log: a fix with no satellite in use, or with their count left out, is none.
    const std::vector<G2Data> epochs = decodeLogFile(testDataFile(u"nmea/no-satellites.log"_s));
    std::vector<std::pair<QString, bool>> fixes;
    for (const G2Data& epoch : epochs)
        fixes.emplace_back(epoch.position.time.toString(u"hh:mm:ss"_s), epoch.position.hasPosition());
    EXPECT_THAT(fixes, testing::ElementsAre(std::pair(u"12:00:00"_s, true), std::pair(u"12:00:01"_s, false),
                                            std::pair(u"12:00:02"_s, false), std::pair(u"12:00:03"_s, false),
                                            std::pair(u"12:00:04"_s, true), std::pair(u"12:00:05"_s, true)));
}

} // namespace
