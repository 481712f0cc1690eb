#include "bench/Figure.h"
#include "bench/PointsProject.h"
#include "bench/Rover.h"
#include "gnss/G2.h"
#include "model/points/CSvPnts.h"
#include "services/CTYBaseMainFrame.h"
#include "services/PointStoreBase.h"
#include "services/ProgramSettings.h"
#include "stake/CStakeBar.h"
#include "stake/StkManager.h"
#include "support/simulators/SimulatedReceiver.h"

#include <QElapsedTimer>
#include <QTimer>

namespace {

constexpr int kPoints = 100'000;
constexpr int kEpochs = 200;
constexpr int kReceiverPort = 7;
// The rover walks to and fro by this much of latitude, some metres.
constexpr double kStep = 0.00001;

/// The program with its screen driver at hand.
struct StakeProgram : PointsProject {
    using AppTest::ui;
};

/// Seconds from the bytes of each epoch on the receiver's line to the stake strip's new deltas, summed over
/// kEpochs epochs while a design point of the project is staked.
double stakeEpochs(StakeProgram& program, SimulatedReceiver& receiver, int& second)
{
    program.ui.run([] {
        const Pnt design{5427460.0, 500000.0, kUndefined, u"design"_s};
        if (!CSvPnts::instance().StorePoint(design))
            qFatal("the design point was not stored");
        ProgramSettings::instance().staking.showPointLayoutDlg = false;
        StkManager::instance().StartPointStaking(design);
    });
    CStakeBar& bar = *CTYBaseMainFrame::instance().findStrip<CStakeBar>();
    double total = 0;
    for (int i = 0; i < kEpochs; ++i) {
        SimulatedReceiver::Epoch epoch;
        epoch.time = epoch.time.addSecs(second++);
        epoch.latitude += i % 2 == 0 ? kStep : 0.0;
        const double before = bar.deltas().along;
        QElapsedTimer timer;
        timer.start();
        receiver.epoch(epoch);
        program.ui.waitUntil([&] { return bar.deltas().along != before; }, u"the deltas of the epoch"_s);
        total += double(timer.nsecsElapsed()) * 1e-9;
    }
    program.ui.run([&] { bar.ExitStaking(true); });
    return total;
}

} // namespace

FIGURE(stake_growth)
{
    SimulatedReceiver receiver(kReceiverPort);
    StakeProgram program;
    program.create(u"Empty"_s, 0);
    int second = 0;
    connectBenchRover(receiver, kReceiverPort, second);
    const double empty = stakeEpochs(program, receiver, second);

    program.create(u"Full"_s, kPoints);
    if (PointStoreBase::instance().points().size() < size_t(kPoints))
        return {.value = std::numeric_limits<double>::infinity(), .limit = 1.2};
    connectBenchRover(receiver, kReceiverPort, second);
    const double full = stakeEpochs(program, receiver, second);
    return Figure::ratio(full, empty, 1.2);
}

FIGURE(stake_next_100k)
{
    StakeProgram project;
    project.create(u"Large"_s, kPoints);
    project.create(u"Other"_s, 1);
    const double opening = bestSeconds(1, [&] { project.reopen(u"Large"_s); });
    // The worst case: every point but the last one is staked, so the search walks the whole project, and the
    // nearest search looks at every point.
    project.ui.run([] {
        const PointBatch batch;
        for (const CgPoint* point :
             std::vector(CSvPnts::instance().points().begin(), CSvPnts::instance().points().end() - 1)) {
            Pnt staked = point->getPnt();
            CSvPnts::instance().StorePoint(staked, {.allowUpdate = true,
                                                    .updateSurface = false,
                                                    .role = SurveyRole::Staked,
                                                    .rememberName = false});
        }
    });
    const StkManager& stakeout = StkManager::instance();
    const QString first = CSvPnts::instance().points().front()->name;
    const QString expected = CSvPnts::instance().points().back()->name;
    bool found = true;
    const double next = bestSeconds(3, [&] {
        const std::optional<Pnt> byOrder =
            stakeout.SelectNextPoint(Pnt{.name = first}, Pnt{.name = first}, {});
        const std::optional<Pnt> nearest =
            stakeout.SelectNextPoint(Pnt{5000, 1000, kUndefined}, {}, {.nearest = true});
        found = found && byOrder && byOrder->name == expected && nearest && nearest->name == expected;
    });
    if (!found)
        return {.value = std::numeric_limits<double>::infinity(), .limit = 0.2};
    return Figure::ratio(next, opening, 0.2);
}
