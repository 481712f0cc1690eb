#include "bench/Figure.h"
#include "gnss/drivers/G2Nmea.h"
#include "gnss/drivers/hollin/G2Hollin.h"
#include "gnss/drivers/hollin2/G2Hollin2.h"
#include "gnss/drivers/javad/G2Javad.h"
#include "gnss/drivers/ledmore/G2Ledmore.h"
#include "support/simulators/SimulatedJavad.h"
#include "support/simulators/SimulatedReceiver.h"

namespace {

constexpr int kEpochs = 20'000;
constexpr int kRuns = 5;
constexpr double kLimit = 1.5;

/// The messages of kEpochs epochs as the link hands them to a driver: one line each.
QList<QByteArray> epochLines()
{
    QList<QByteArray> lines;
    SimulatedReceiver::Epoch epoch;
    for (int i = 0; i < kEpochs; ++i) {
        epoch.time = epoch.time.addSecs(1);
        for (const QByteArray& line : SimulatedReceiver::sentences(epoch).split('\n'))
            if (!line.isEmpty())
                lines << line + '\n';
    }
    return lines;
}

/// Seconds that `driver` takes to decode and publish the epochs; infinite when it published too few.
double decodeSeconds(G2Base& driver, const QList<QByteArray>& lines)
{
    int published = 0;
    QObject::connect(&driver, &G2Base::epochReady, [&](const G2Data&, bool newPosition) {
        if (newPosition)
            ++published;
    });
    const double seconds = bestSeconds(1, [&] {
        CommandResult result = CommandResult::NoReply;
        for (const QByteArray& line : lines)
            driver.ParseMessage(line, result);
    });
    return published >= kEpochs - 1 ? seconds : std::numeric_limits<double>::infinity();
}

/// The same epochs as the Javad receiver sends them: one position message each.
QList<QByteArray> navPosLines()
{
    QList<QByteArray> lines;
    SimulatedJavad::Fix fix;
    for (int i = 0; i < kEpochs; ++i) {
        fix.time = fix.time.addSecs(1);
        lines << SimulatedJavad::navPos(fix);
    }
    return lines;
}

template <class Driver>
double secondsOf(quint32 model, const QList<QByteArray>& lines)
{
    G2ReceiverSettings settings;
    settings.model = model;
    settings.correctionMode = CorrectionLink::None;
    Driver driver(settings);
    return decodeSeconds(driver, lines);
}

/// The best of kRuns runs of each, by turns, so that a busy moment of the machine falls on both alike.
template <class Driver>
Figure againstNmea(quint32 model, const QList<QByteArray>& ownLines = {})
{
    const QList<QByteArray> lines = epochLines();
    const QList<QByteArray>& own = ownLines.isEmpty() ? lines : ownLines;
    double bestOurs = std::numeric_limits<double>::infinity();
    double bestNmea = std::numeric_limits<double>::infinity();
    for (int run = 0; run < kRuns; ++run) {
        bestOurs = std::min(bestOurs, secondsOf<Driver>(model, own));
        bestNmea = std::min(bestNmea, secondsOf<G2Nmea>(0x00400001, lines));
    }
    return Figure::ratio(bestOurs, bestNmea, kLimit);
}

} // namespace

/// Decoding the same epochs as the NMEA driver, by a receiver whose own NMEA carries them.
FIGURE(driver_epoch_hollin)
{
    return againstNmea<G2Hollin>(0x80110004);
}

FIGURE(driver_epoch_hollin2)
{
    return againstNmea<G2Hollin2>(0x02000004);
}

FIGURE(driver_epoch_ledmore)
{
    return againstNmea<G2Ledmore>(0x00030200);
}

FIGURE(driver_epoch_javad)
{
    return againstNmea<G2Javad>(0x00080001, navPosLines());
}
