/*
 * Splits recorded NMEA text into epochs, each opened by a ZDA sentence and holding the lines up to
 * the next one; lines before the first are dropped.
 */
#include "instrument/link/NmeaRecording.h"

#include "platform/base/NumberText.h"

#include <cmath>

using namespace std::chrono_literals;

namespace {

/// Whatever its times say, a recording never plays so fast that it keeps a processor busy.
constexpr auto kShortestEpoch = 10ms;

std::chrono::milliseconds timeOfDay(const QByteArray& zda)
{
    // A missing time reads as zero. 123519.5 splits into 1235 and 19.5, giving 12:35:19.5.
    const double hhmmss = std::clamp(leadingDouble(QByteArrayView(zda.split(',').value(1))), 0.0, 240000.0);
    const int hhmm = static_cast<int>(hhmmss / 100);
    return std::chrono::hours(hhmm / 100) + std::chrono::minutes(hhmm % 100) +
           std::chrono::milliseconds(std::lround((hhmmss - hhmm * 100) * 1000));
}

} // namespace

std::vector<RecordedEpoch> splitRecording(const QByteArray& recording)
{
    std::vector<RecordedEpoch> epochs;
    std::chrono::milliseconds previous{};
    for (QByteArray line : recording.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.startsWith("$GPZDA") || line.startsWith("$GNZDA")) {
            const auto time = timeOfDay(line);
            auto gap = time - std::exchange(previous, time);
            // Past midnight, 23:59:59 to 00:00:00 gives -86399 s, corrected to 1 s.
            if (gap < -12h)
                gap += 24h;
            // Only the next ZDA tells how long an epoch lasted, so the final one keeps its 1 s.
            if (!epochs.empty())
                epochs.back().duration = std::max(gap, kShortestEpoch);
            epochs.push_back({{}, 1s});
        }
        if (!epochs.empty() && !line.isEmpty())
            epochs.back().lines.append(line);
    }
    return epochs;
}
