#include "bench/Figure.h"
#include "bench/Rover.h"
#include "gnss/G2.h"
#include "services/GnssBase.h"
#include "services/PointStoreBase.h"
#include "services/ProgramSettings.h"
#include "support/app/AppTest.h"
#include "support/simulators/SimulatedReceiver.h"

#include <QElapsedTimer>

#include <QTimer>
#include <limits>

namespace {

constexpr int kPoints = 100'000;
constexpr int kEpochs = 200;
constexpr int kReceiverPort = 7;

/// The program as a test drives it, outside a test.
class Program : public AppTest {
public:
    void TestBody() override {}
    using AppTest::bootWithProject;
    using AppTest::createProject;
    using AppTest::ui;
};

/// Seconds from the bytes of an epoch on the receiver's line to the measurement screen showing it, summed
/// over kEpochs epochs.
double measureEpochs(Program& program, SimulatedReceiver& receiver, int& second)
{
    program.ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Point); });
    double total = 0;
    for (int i = 0; i < kEpochs; ++i) {
        SimulatedReceiver::Epoch epoch;
        epoch.time = epoch.time.addSecs(second++);
        epoch.satellites = 5 + i % 9;
        const QString shown = QString::number(epoch.satellites);
        QElapsedTimer timer;
        timer.start();
        receiver.epoch(epoch);
        program.ui.waitUntil([&] { return program.ui.value(u"Satellites"_s) == shown; }, u"the epoch"_s);
        total += double(timer.nsecsElapsed()) * 1e-9;
        // The next epoch must change what is shown.
        if (i % 9 == 8)
            ++second;
    }
    program.ui.closeAll();
    return total;
}

void fillProject()
{
    PointStoreBase& points = PointStoreBase::instance();
    points.SetFlushOnWrite(false);
    for (int i = 0; i < kPoints; ++i)
        points.StorePoint({5427000.0 + i % 1000, 500000.0 + i / 1000, 600.0, QString::number(100000 + i)},
                          {.updateSurface = false, .rememberName = false});
    points.SetFlushOnWrite(true);
}

} // namespace

FIGURE(epoch_growth)
{
    SimulatedReceiver receiver(kReceiverPort);
    Program program;
    program.bootWithProject(u"Empty"_s);
    int second = 0;
    connectBenchRover(receiver, kReceiverPort, second);
    const double empty = measureEpochs(program, receiver, second);

    program.createProject(u"Full"_s);
    fillProject();
    // A project that did not take the points would measure nothing.
    if (PointStoreBase::instance().points().size() < size_t(kPoints))
        return {.value = std::numeric_limits<double>::infinity(), .limit = 1.5};
    connectBenchRover(receiver, kReceiverPort, second);
    const double full = measureEpochs(program, receiver, second);
    return Figure::ratio(full, empty, 1.5);
}
