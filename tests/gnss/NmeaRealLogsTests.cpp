// Receivers' output as other programs' test suites keep it, and small logs made for one case each. The
// expected values are gpsd's decoding of the same logs (their ".chk" files), or worked out by hand.

#include "coord/CGPSPosition.h"
#include "gnss/G2.h"
#include "gnss/NmeaLog.h"
#include "gnss/data/G2Data.h"
#include "platform/base/Defined.h"
#include "services/ProgramSettings.h"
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

TEST(NmeaRealLogs, FixesAgreeWithGpsdAlsoAfterBinaryPackets)
{
    // Two of the receivers mix binary packets into their output. (The fourth log's fixes are mostly of RMC
    // alone, which gives no survey position here.)
    for (const QString& name : {u"quectel-l76k-dual"_s, u"ublox-8"_s, u"nmea-rtk"_s}) {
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
        const std::vector<G2Data> epochs = decodeLogFile(log);
        std::vector<QString> decoded = fixTimes(epochs);
        // The epoch of the log's last sentences may wait for the next one, which never comes.
        EXPECT_GE(decoded.size() + 1, reference.size());
        decoded.resize(std::min(decoded.size(), reference.size()));
        EXPECT_EQ(decoded, std::vector(reference.begin(), reference.begin() + qsizetype(decoded.size())));
        // Where both have a fix of a time, its position; heights where the receiver tells the separation.
        for (const G2Data& epoch : epochs) {
            const G2DataPosition& p = epoch.position;
            const auto same = std::ranges::find_if(
                fixes, [&](const ReferenceFix& fix) { return fix.time == p.time && fix.aboveEllipsoid; });
            if (!p.hasPosition() || same == fixes.end())
                continue;
            SCOPED_TRACE(p.time.toString(Qt::ISODateWithMs).toStdString());
            EXPECT_NEAR(p.geodetic.latitude, same->latitude, 1e-8);
            EXPECT_NEAR(p.geodetic.longitude, same->longitude, 1e-8);
            if (!p.heightAboveGeoid) {
                EXPECT_NEAR(p.geodetic.height, *same->aboveEllipsoid, 1e-3);
            }
        }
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

TEST(NmeaLogs, AFixWithoutSatellitesInItsGgaTakesThemFromTheEpochsGsa)
{
    FakeClock clock;
    clock.setNow(QDateTime(QDate(2026, 3, 17), QTime(12, 0), Qt::UTC));
    // DGPS fixes whose GGA says "00" satellites. Where the epoch's GSAs list five GPS and three GLONASS
    // satellites of a 3D fix, after the GGA or before it, there is a fix of eight, as gpsdecode reads it
    // (12:00:00 and 12:00:03). Where the GSAs give no fix (12:00:01) or there are none (12:00:02), nothing
    // shows a satellite in use: no fix, as for the GGA alone of no-satellites.log.
    std::vector<std::tuple<QString, bool, int>> fixes;
    for (const G2Data& epoch : decodeLogFile(testDataFile(u"nmea/gsa-satellites.log"_s))) {
        const G2DataPosition& p = epoch.position;
        fixes.emplace_back(p.time.toString(u"hh:mm:ss"_s), p.hasPosition(),
                           p.hasPosition() ? p.satellites : 0);
        if (p.hasPosition()) {
            EXPECT_EQ(p.solution, Solution::Dgps);
        }
    }
    using Fix = std::tuple<QString, bool, int>;
    EXPECT_THAT(fixes, testing::ElementsAre(Fix(u"11:59:59"_s, true, 8), Fix(u"12:00:00"_s, true, 8),
                                            Fix(u"12:00:01"_s, false, 0), Fix(u"12:00:02"_s, false, 0),
                                            Fix(u"12:00:03"_s, true, 8), Fix(u"12:00:04"_s, true, 8)));
}

TEST(NmeaRealLogs, AnAltitudeWithoutSeparationIsNoEllipsoidalHeight)
{
    CORPUS_FILE_OR_SKIP(log, u"nmea/humminbird-M37.log"_s);
    CORPUS_FILE_OR_SKIP(check, u"nmea/humminbird-M37.log.chk"_s);
    std::vector<ReferenceFix> reference = referenceFixes(check);
    std::erase_if(reference, [](const ReferenceFix& fix) { return !fix.aboveEllipsoid; });
    ASSERT_FALSE(reference.empty());
    FakeClock clock;
    clock.setNow(reference.front().time);
    ProgramSettings program;
    program.jobCoordSys = u"UTM84-19N"_s;
    CGPSPosition engine;
    const std::vector<G2Data> epochs = decodeLogFile(log);

    int compared = 0;
    for (const ReferenceFix& fix : reference) {
        const auto same = std::ranges::find_if(
            epochs, [&](const G2Data& epoch) { return epoch.position.time == fix.time; });
        if (same == epochs.end())
            continue;
        SCOPED_TRACE(fix.time.toString(Qt::ISODate).toStdString());
        ++compared;
        G2DataPosition position = same->position;
        EXPECT_NEAR(position.geodetic.latitude, fix.latitude, 1e-8);
        EXPECT_NEAR(position.geodetic.longitude, fix.longitude, 1e-8);
        // Without a geoid for the job there is no height above the ellipsoid, and the reason is given.
        program.jobGeoidKind = GeoidKind::None;
        G2::PlaceOnEllipsoid(position);
        EXPECT_FALSE(defined(position.geodetic.height));
        EXPECT_FALSE(position.heightNote.isEmpty());
        // With EGM96 (27.83 m below the ellipsoid there, as gdallocationinfo reads its grid) the height
        // lies within the difference of the two geoids of gpsd's, whose own lies 29.00 m below.
        position = same->position;
        program.jobGeoidKind = GeoidKind::Catalogue;
        G2::PlaceOnEllipsoid(position);
        EXPECT_NEAR(position.geodetic.height - *fix.aboveGeoid, -27.83, 0.05);
        EXPECT_NEAR(position.geodetic.height, *fix.aboveEllipsoid, 1.3);
    }
    EXPECT_GE(compared, 5);
}

} // namespace
