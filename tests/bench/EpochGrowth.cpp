#include "bench/Figure.h"
#include "bench/Rover.h"
#include "bench/Shown.h"
#include "gnss/G2.h"
#include "services/GnssBase.h"
#include "services/PointStoreBase.h"
#include "services/ProgramSettings.h"
#include "support/app/AppTest.h"
#include "support/simulators/SimulatedReceiver.h"

#include <limits>

namespace {

constexpr int kPoints = 100'000;
// Each project takes kRounds turns of kEpochs epochs.
constexpr int kEpochs = 25;
constexpr int kRounds = 8;
constexpr int kReceiverPort = 7;

/// The program as a test drives it, outside a test.
class Program : public AppTest {
public:
    void TestBody() override {}
    using AppTest::bootWithProject;
    using AppTest::createProject;
    using AppTest::openProject;
    using AppTest::ui;
};

/// Adds to `seconds` the seconds from the bytes of each of kEpochs epochs on the receiver's line to the
/// measurement screen showing it.
void measureEpochs(Program& program, SimulatedReceiver& receiver, int& second, std::vector<double>& seconds)
{
    program.ui.run([] { GnssBase::instance().OnGNSSCommand(GnssCommand::Point); });
    for (int i = 0; i < kEpochs; ++i) {
        SimulatedReceiver::Epoch epoch;
        epoch.time = epoch.time.addSecs(second++);
        epoch.satellites = 5 + i % 9;
        const QString shown = QString::number(epoch.satellites);
        seconds.push_back(secondsUntilShown(
            program.ui, [&] { receiver.epoch(epoch); },
            [&] { return program.ui.value(u"Satellites"_s) == shown; }, u"the epoch"_s));
        // The next epoch must change what is shown.
        if (i % 9 == 8)
            ++second;
    }
    program.ui.closeAll();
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
    // The two projects take turns, so that a busy or quiet spell of the machine falls on both alike; of all
    // the epochs of each the middle one is neither one that the machine held up nor the luckiest.
    SimulatedReceiver receiver(kReceiverPort);
    Program program;
    program.bootWithProject(u"Empty"_s);
    program.ui.lookEveryTurn();
    program.createProject(u"Full"_s);
    fillProject();
    int second = 0;
    std::vector<double> empty;
    std::vector<double> full;
    for (int round = 0; round < kRounds; ++round) {
        program.openProject(u"Empty"_s);
        connectBenchRover(receiver, kReceiverPort, second);
        measureEpochs(program, receiver, second, empty);

        program.openProject(u"Full"_s);
        // A project that did not keep the points would measure nothing.
        if (PointStoreBase::instance().points().size() < size_t(kPoints))
            return {.value = std::numeric_limits<double>::infinity(), .limit = 1.5};
        connectBenchRover(receiver, kReceiverPort, second);
        measureEpochs(program, receiver, second, full);
    }
    return Figure::ratio(median(full), median(empty), 1.5);
}
