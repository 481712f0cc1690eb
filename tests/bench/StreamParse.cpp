#include "bench/Figure.h"
#include "gnss/drivers/DriverTable.h"
#include "gnss/drivers/G2Nmea.h"
#include "gnss/drivers/kqgeo/G2KQGEO.h"
#include "instrument/link/MessageFramer.h"
#include "support/simulators/SimulatedReceiver.h"

namespace {

/// A driver that is never connected: what the line brings is handed to its parser directly.
template <class Driver>
struct Parser {
    explicit Parser(quint32 model)
        : driver([&] {
              G2ReceiverSettings settings;
              settings.model = model;
              return settings;
          }())
    {
        QObject::connect(&driver, &G2Base::epochReady,
                         [this](const G2Data&, bool newPosition) { positions += newPosition ? 1 : 0; });
    }

    Driver driver;
    int positions = 0;
};

} // namespace

// The "$$KQ1" driver's parser, which finds the sentences among its frames itself, against the NMEA driver's,
// whose line cuts them apart first: per byte of the same stream of epochs, from the line to the epoch.
FIGURE(kqgeo_parse)
{
    constexpr int kEpochs = 2'000;
    constexpr qsizetype kRead = 32;
    QByteArray stream;
    for (int i = 0; i < kEpochs; ++i) {
        SimulatedReceiver::Epoch epoch;
        epoch.time = epoch.time.addSecs(i);
        epoch.satellites = 5 + i % 9;
        stream += SimulatedReceiver::sentences(epoch);
    }

    Parser<G2KQGEO> kqgeo(G2KQGEO::kM8);
    Parser<G2Nmea> nmea(GnssModel::NmeaBasic);
    CommandResult result = CommandResult::NoReply;
    const auto [ours, reference] = bestSecondsByTurns(
        9,
        [&] {
            // The line hands on what each read brings: a serial line a few bytes at a time.
            for (qsizetype at = 0; at < stream.size(); at += kRead)
                kqgeo.driver.ParseMessage(stream.mid(at, kRead), result);
        },
        [&] {
            MessageFramer framer;
            framer.setMode(G2Nmea::kFraming);
            framer.setTerminators(G2Nmea::kTerminators);
            for (const char byte : std::as_const(stream))
                if (framer.FrameByte(byte) == MessageFramer::Result::Complete)
                    nmea.driver.ParseMessage(framer.takeFrame(), result);
        });
    // Each saw every epoch in each of its runs (the NMEA driver tells one when the next begins).
    if (kqgeo.positions != 9 * kEpochs || nmea.positions < 9 * (kEpochs - 1))
        qFatal("kqgeo_parse: %d and %d positions of %d epochs", kqgeo.positions, nmea.positions, 9 * kEpochs);
    return Figure::ratio(ours, reference, 1.5);
}
