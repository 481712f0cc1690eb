#include "bench/Figure.h"
#include "instrument/ts/T2.h"
#include "measure/setup/TraverseCtrl.h"
#include "model/points/CSvPnts.h"
#include "model/points/CgPointsTY.h"
#include "platform/base/Strings.h"
#include "raw/journal/CTDSRaw.h"
#include "services/ProgramSettings.h"
#include "support/TempHome.h"
#include "ui/units/CSurveyUtility.h"

#include <QFile>

#include <algorithm>
#include <limits>

namespace {

/// Seconds to recompute, with overwriting, a journal of `shots` sideshots from one station, at best.
double recomputeSeconds(int shots)
{
    ProgramSettings settings;
    CSurveyUtility utility;
    T2 driver;
    TraverseCtrl traverse;
    CgPointsTY points;
    const QString name = u"Shots%1"_s.arg(shots);
    // A journal of this name from an earlier turn would be written on, and replay twice the shots.
    QFile::remove(TempHome::path(name + u".dbf"_s));
    QFile::remove(TempHome::path(name + u".raw"_s));
    if (!points.OpenDatabase(TempHome::path(name + u".dbf"_s)))
        qFatal("replay_growth: cannot open the point database");
    CSvPnts store(points);
    CTDSRaw raw;
    raw.SetRawFile(TempHome::path(name + u".raw"_s), false);

    const Pnt station{.north = 5000, .east = 2000, .elev = 100, .name = u"1"_s};
    {
        const JournalBatch batch;
        raw.WriteStorePoint(station);
        raw.WriteLineOfSight(1.5, 1.8, true);
        raw.WriteSetup(station, std::nullopt, 0, Shot{.horizontal = 0, .zenith = 90, .targetHeight = 1.8});
        for (int i = 0; i < shots; ++i) {
            const Shot shot{.horizontal = (i % 3600) * 0.1,
                            .zenith = 88 + (i % 40) * 0.1,
                            .slope = 5.0 + i % 500,
                            .targetHeight = 1.8};
            raw.WriteSideshot(station, {.name = QString::number(1000 + i), .desc = u"SHOT"_s}, shot);
        }
    }
    // The first replay stores the points, untimed, and those that are timed replace them. Each timing replays
    // the journal as often as makes 100,000 shots, so that either size is timed over the same work and a tick
    // of the scheduler weighs alike on both.
    raw.ProcessRawFile(ReplayMode::RecomputeOverwrite);
    const int replays = std::max(1, 100'000 / shots);
    const double seconds = bestSeconds(3,
                                       [&] {
                                           for (int i = 0; i < replays; ++i)
                                               raw.ProcessRawFile(ReplayMode::RecomputeOverwrite);
                                       }) /
                           replays;
    return seconds;
}

} // namespace

FIGURE(replay_growth)
{
    // The two sizes take turns, so that a spell in which the machine runs slower falls on both alike.
    double small = std::numeric_limits<double>::infinity();
    double large = small;
    for (int round = 0; round < 5; ++round) {
        small = std::min(small, recomputeSeconds(10'000));
        large = std::min(large, recomputeSeconds(100'000));
    }
    return Figure::ratio(large, small, 12);
}
