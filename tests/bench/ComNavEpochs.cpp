#include "bench/Figure.h"
#include "bench/Rover.h"
#include "gnss/G2.h"
#include "services/GnssBase.h"
#include "services/ProgramSettings.h"
#include "support/app/AppTest.h"
#include "support/simulators/SimulatedComNav.h"
#include "support/simulators/SimulatedReceiver.h"

#include <QElapsedTimer>

namespace {

constexpr int kEpochs = 200;
constexpr int kNmeaPort = 7;
constexpr int kComNavPort = 8;
constexpr quint32 kComNavModel = 0x80120001;
constexpr int kFirstSatellites = 5;
constexpr int kSatelliteSteps = 9;

/// The program as a test drives it, outside a test.
class Program : public AppTest {
public:
    void TestBody() override {}
    using AppTest::bootWithProject;
    using AppTest::ui;
};

/// Seconds from the bytes of an epoch on the receiver's line to the measurement screen showing it, summed
/// over kEpochs epochs; `send(i, satellites)` sends epoch i.
double measureEpochs(Program& program, const std::function<void(int, int)>& send)
{
    program.ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Point); });
    double total = 0;
    for (int i = 0; i < kEpochs; ++i) {
        const int satellites = kFirstSatellites + i % kSatelliteSteps;
        const QString shown = QString::number(satellites);
        QElapsedTimer timer;
        timer.start();
        send(i, satellites);
        program.ui.waitUntil([&] { return program.ui.value(u"Satellites"_s) == shown; }, u"the epoch"_s);
        total += double(timer.nsecsElapsed()) * 1e-9;
    }
    program.ui.closeAll();
    return total;
}

} // namespace

/// One position log of the "OK!" receiver from its bytes to the screen, against an NMEA epoch.
FIGURE(driver_epoch_comnav)
{
    SimulatedReceiver nmea(kNmeaPort);
    SimulatedComNav comnav(kComNavPort);
    Program program;
    program.bootWithProject(u"Epochs"_s);
    int second = 0;
    connectBenchRover(nmea, kNmeaPort, second);
    const double reference = measureEpochs(program, [&](int i, int satellites) {
        SimulatedReceiver::Epoch epoch;
        epoch.time = epoch.time.addSecs(second + i);
        epoch.satellites = satellites;
        nmea.epoch(epoch);
    });

    G2& gnss = G2::instance();
    gnss.Disconnect();
    gnss.config().current.Model = int(kComNavModel);
    gnss.config().current.Port = {.Port = kComNavPort, .Baud = 115200};
    gnss.config().StoreCurrentProfile();
    gnss.Connect(false);
    const double ours = measureEpochs(program, [&](int i, int satellites) {
        comnav.send(
            SimulatedComNav::bestPos({.milliseconds = quint32(i) * 1000, .inSolution = quint8(satellites)}));
    });
    gnss.Disconnect();
    return Figure::ratio(ours, reference, 1.5);
}
