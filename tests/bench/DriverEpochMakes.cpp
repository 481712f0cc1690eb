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
constexpr int kParts = 100;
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

/// A driver of its own, as the link would hand it messages, which counts the positions it publishes.
template <class Driver>
struct Decoder {
    explicit Decoder(quint32 model)
        : driver([&] {
              G2ReceiverSettings settings;
              settings.model = model;
              settings.correctionMode = CorrectionLink::None;
              return settings;
          }())
    {
        QObject::connect(&driver, &G2Base::epochReady, [this](const G2Data&, bool newPosition) {
            if (newPosition)
                ++published;
        });
    }

    /// Seconds to decode the `part`th of `parts` parts of `lines`.
    double decode(const QList<QByteArray>& lines, int part, int parts)
    {
        const qsizetype from = lines.size() * part / parts;
        const qsizetype to = lines.size() * (part + 1) / parts;
        CommandResult result = CommandResult::NoReply;
        return bestSeconds(1, [&] {
            for (qsizetype i = from; i < to; ++i)
                driver.ParseMessage(lines[i], result);
        });
    }

    Driver driver;
    int published = 0;
};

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

/// Seconds that each driver takes to decode all the epochs, the best of kRuns runs. Within a run the two
/// decode a few hundred epochs by turns, so that a busy moment of the machine falls on both alike. Infinite
/// when a driver published too few epochs.
template <class Driver>
Figure againstNmea(quint32 model, const QList<QByteArray>& ownLines = {})
{
    const QList<QByteArray> lines = epochLines();
    const QList<QByteArray>& own = ownLines.isEmpty() ? lines : ownLines;
    double bestOurs = std::numeric_limits<double>::infinity();
    double bestNmea = std::numeric_limits<double>::infinity();
    for (int run = 0; run < kRuns; ++run) {
        Decoder<Driver> ours(model);
        Decoder<G2Nmea> nmea(0x00400001);
        double oursSeconds = 0;
        double nmeaSeconds = 0;
        for (int part = 0; part < kParts; ++part) {
            oursSeconds += ours.decode(own, part, kParts);
            nmeaSeconds += nmea.decode(lines, part, kParts);
        }
        if (ours.published < kEpochs - 1 || nmea.published < kEpochs - 1)
            return Figure::ratio(std::numeric_limits<double>::infinity(), 1, kLimit);
        bestOurs = std::min(bestOurs, oursSeconds);
        bestNmea = std::min(bestNmea, nmeaSeconds);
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
