#include "robustness/Readers.h"
#include "support/Testing.h"

#include <QElapsedTimer>

#include <sys/resource.h>

#include <atomic>
#include <condition_variable>
#include <random>
#include <thread>

using namespace std::chrono_literals;

namespace {

// Every reader gets the same kinds of damage, from one seed, so that a failure can be run again.
constexpr unsigned kSeed = 5;
constexpr int kMutationsPerKind = 6;
// A feed that takes longer than this is a hang; one whose process grows beyond the limit runs away.
constexpr auto kHangLimit = 20s * kSanitizerSlowdown;
constexpr long kMemoryLimitKib = 2L * 1024 * 1024;

/// Ends the test program, naming the feed, when a single feed does not return in time.
class Watchdog {
public:
    Watchdog()
        : m_thread([this](std::stop_token stop) {
              std::unique_lock lock(m_mutex);
              while (!stop.stop_requested()) {
                  const auto started = m_started;
                  if (!m_feeding) {
                      m_wake.wait_for(lock, 100ms);
                      continue;
                  }
                  if (m_wake.wait_for(lock, kHangLimit, [&] { return m_started != started || !m_feeding; }))
                      continue;
                  std::fprintf(stderr, "%s did not return within %lld s\n", m_what.c_str(),
                               static_cast<long long>(kHangLimit.count()));
                  std::abort();
              }
          })
    {
    }
    ~Watchdog()
    {
        m_thread.request_stop();
        m_wake.notify_all();
    }

    void feeding(const std::string& what)
    {
        std::scoped_lock lock(m_mutex);
        m_what = what;
        m_feeding = true;
        ++m_started;
        m_wake.notify_all();
    }
    void done()
    {
        std::scoped_lock lock(m_mutex);
        m_feeding = false;
        m_wake.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::string m_what;
    bool m_feeding = false;
    int m_started = 0;
    std::jthread m_thread;
};

long peakKib()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

/// Cut and damaged copies of `sample`: truncations, flipped bytes, inserted junk, huge numbers, widened
/// binary fields and a very long line, plus the empty input.
std::vector<QByteArray> mutations(const QByteArray& sample, std::mt19937& random)
{
    std::vector<QByteArray> all{QByteArray()};
    const auto at = [&](qsizetype size) {
        return std::uniform_int_distribution<qsizetype>(0, std::max<qsizetype>(0, size - 1))(random);
    };
    const auto byte = [&] { return char(std::uniform_int_distribution<int>(0, 255)(random)); };
    for (int i = 0; i < kMutationsPerKind; ++i) {
        all.push_back(sample.first(at(sample.size())));
        QByteArray flipped = sample;
        for (int n = 0; n < 1 + i; ++n)
            if (!flipped.isEmpty())
                flipped[at(flipped.size())] = byte();
        all.push_back(flipped);
        QByteArray junk;
        for (int n = 0; n < 1 << (2 * i); ++n)
            junk += byte();
        all.push_back(QByteArray(sample).insert(at(sample.size() + 1), junk));
        // A run of digits becomes a number far beyond any range, or a number in every notation.
        static const char* const kHuge[] = {"99999999999999999999999999999999999999",
                                            "-1e400",
                                            "1e-400",
                                            "nan",
                                            "18446744073709551617",
                                            "-2147483649"};
        QByteArray huge = sample;
        const qsizetype digit = huge.indexOf(QByteArray::number(i % 10));
        if (digit >= 0)
            huge.replace(digit, 1, kHuge[i % std::size(kHuge)]);
        all.push_back(huge);
        // A length or count in a binary header becomes as large as its bytes allow.
        QByteArray widened = sample;
        const qsizetype from = at(std::min<qsizetype>(widened.size(), 64 + 64 * i));
        for (qsizetype n = from; n < std::min(from + 4, widened.size()); ++n)
            widened[n] = i % 2 ? '\xFF' : '\x7F';
        all.push_back(widened);
    }
    all.push_back(QByteArray(sample).insert(at(sample.size() + 1), QByteArray(4 << 20, '7')));
    all.push_back(sample.repeated(200));
    all.push_back(QByteArray(sample.size(), '\0'));
    return all;
}

TEST(BadInput, EveryReaderSurvivesCutAndDamagedFiles)
{
    Watchdog watchdog;
    // More rounds, each with fresh damage, when asked for.
    const int rounds = std::max(1, qEnvironmentVariableIntValue("TESSALY_BAD_INPUT_ROUNDS"));
    std::mt19937 random(kSeed);
    int fed = 0;
    for (int round = 0; round < rounds; ++round)
        for (const Reader& reader : allReaders()) {
            SCOPED_TRACE(reader.name);
            int index = 0;
            for (const QByteArray& sample : samplesOf(reader))
                for (const QByteArray& input : mutations(sample, random)) {
                    watchdog.feeding(std::string(reader.name) + " with damaged copy " +
                                     std::to_string(index++));
                    try {
                        reader.feed(input);
                    } catch (const std::exception& error) {
                        ADD_FAILURE() << "damaged copy " << index - 1 << " threw " << error.what();
                    }
                    watchdog.done();
                    ++fed;
                }
            EXPECT_LT(peakKib(), kMemoryLimitKib);
        }
    std::fprintf(stderr, "%d damaged inputs read\n", fed);
}

} // namespace
