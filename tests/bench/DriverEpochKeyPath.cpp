/*
 * Times drivers from an epoch's bytes on the line to its publication, without the program's
 * screens. Both drivers run through the same loop and differ in receiver and sender, and the
 * result is the Hollin total against the NMEA total.
 */
#include "bench/Figure.h"
#include "gnss/drivers/G2Nmea.h"
#include "gnss/drivers/hollin/G2Hollin.h"
#include "support/simulators/SimulatedHollin.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <atomic>

namespace {

constexpr int kEpochs = 300;
constexpr int kNmeaPort = 7;
constexpr int kDriverPort = 8;

/// Seconds from each epoch's bytes on the line to the driver publishing it, summed over kEpochs epochs.
double secondsPerEpochs(G2Base& driver, const std::function<void(const SimulatedReceiver::Epoch&)>& send)
{
    // Atomic because the slot has no context object and so runs in whichever thread emits the
    // signal.
    std::atomic<int> published = 0;
    QObject::connect(&driver, &G2Base::epochReady, [&](const G2Data&, bool newPosition) {
        if (newPosition)
            ++published;
    });
    if (!driver.ConnectReceiver())
        return std::numeric_limits<double>::infinity();
    double total = 0;
    SimulatedReceiver::Epoch epoch;
    for (int i = 0; i < kEpochs; ++i) {
        epoch.time = epoch.time.addSecs(1);
        // Read before sending, so that an epoch published during send() still counts.
        const int before = published;
        QElapsedTimer timer;
        timer.start();
        send(epoch);
        // The NMEA driver publishes an epoch when the next one begins; the next GGA ends this one.
        while (published == before && timer.elapsed() < 5000)
            QCoreApplication::processEvents();
        // An epoch that never appears adds about 5 s instead of hanging the bench.
        total += double(timer.nsecsElapsed()) * 1e-9;
    }
    return total;
}

double nmeaSeconds()
{
    SimulatedReceiver receiver(kNmeaPort);
    G2ReceiverSettings settings;
    settings.model = 0x00400001;
    settings.port = {.Port = kNmeaPort, .Baud = 115200};
    G2Nmea driver(settings);
    QTimer stream;
    SimulatedReceiver::Epoch first;
    QObject::connect(&stream, &QTimer::timeout, [&] { receiver.epoch(first); });
    // Keeps the line busy while ConnectReceiver runs, repeating one epoch.
    stream.start(100);
    return secondsPerEpochs(driver, [&](const SimulatedReceiver::Epoch& e) {
        // Stopped before the first timed epoch, or a streamed one could end it early; later calls
        // change nothing.
        stream.stop();
        receiver.epoch(e);
    });
}

template <class Driver>
double keyPathSeconds(quint32 model)
{
    SimulatedHollin receiver(kDriverPort);
    G2ReceiverSettings settings;
    settings.model = model;
    settings.port = {.Port = kDriverPort, .Baud = 115200};
    settings.correctionMode = CorrectionLink::None;
    Driver driver(settings);
    return secondsPerEpochs(driver, [&](const SimulatedReceiver::Epoch& e) { receiver.epoch(e); });
}

} // namespace

FIGURE(driver_epoch_hollin)
{
    const double nmea = nmeaSeconds();
    const double hollin = keyPathSeconds<G2Hollin>(0x80110004);
    return Figure::ratio(hollin, nmea, 1.5);
}
