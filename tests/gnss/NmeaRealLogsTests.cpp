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

} // namespace
