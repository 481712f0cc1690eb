#include "bench/Figure.h"
#include "bench/PointsProject.h"
#include "measure/resection/CResection.h"
#include "measure/traverse/TraverseClosure.h"
#include "platform/base/Strings.h"
#include "platform/geometry/Cogo.h"
#include "raw/journal/CTDSRaw.h"
#include "services/TraverseCtrlBase.h"

#include <cmath>
#include <malloc.h>
#include <numbers>

namespace {

/// Seconds for one resection of `count` shots to known points round a station, at best.
double secondsPerResection(int count)
{
    constexpr int kRuns = 2000;
    const Coord2 station{2000, 1000};
    CResection resection;
    for (int i = 0; i < count; ++i) {
        const double azimuth = 360.0 * i / count + 7;
        const double distance = 40 + 13 * (i % 5);
        const Pnt point = dcalc_trav(Pnt::at(station, 50), azimuth, distance);
        resection.AddObservation(
            QString::number(i), point,
            {.horizontal = std::fmod(azimuth + 340, 360), .zenith = 90, .slope = distance});
    }
    return bestSeconds(3,
                       [&] {
                           for (int run = 0; run < kRuns; ++run)
                               if (!resection.LeastSquaresResection({}))
                                   qFatal("resection_growth: no solution");
                       }) /
           kRuns;
}

/// A journal of a traverse of `legs` 100 m legs due east from point 1, each station with `sideshots` side
/// shots, ending 0.03 m off the closing point CP.
void journalTraverse(CTDSRaw& raw, int legs, int sideshots)
{
    const JournalBatch batch;
    Pnt previous{.north = 5000, .east = 900, .elev = 100, .name = u"0"_s};
    Pnt station{.north = 5000, .east = 1000, .elev = 100, .name = u"1"_s};
    raw.WriteStorePoint(previous);
    raw.WriteStorePoint(station);
    raw.WriteStorePoint({.north = 5000.03, .east = 1000 + 100.0 * legs, .elev = 100, .name = u"CP"_s});
    raw.WriteLineOfSight(1.5, 1.8, true);
    int name = 1000;
    for (int leg = 0; leg < legs; ++leg) {
        raw.WriteSetup(station, previous, 270,
                       {.horizontal = 270, .zenith = 90, .slope = 100, .targetHeight = 1.8});
        for (int i = 0; i < sideshots; ++i)
            raw.WriteSideshot(station, {.name = QString::number(name++), .desc = u"SHOT"_s},
                              {.horizontal = i * 3.6,
                               .zenith = 88 + i % 40 * 0.1,
                               .slope = 5.0 + i % 50,
                               .targetHeight = 1.8});
        const Pnt next{
            .north = 5000, .east = station.east + 100, .elev = 100, .name = QString::number(leg + 2)};
        raw.WriteTraverseShot(station, next,
                              {.horizontal = 90, .zenith = 90, .slope = 100, .targetHeight = 1.8});
        previous = station;
        station = next;
    }
    // One more foresight from the last station, which the closure compares with CP.
    raw.WriteSetup(station, previous, 270,
                   {.horizontal = 270, .zenith = 90, .slope = 100, .targetHeight = 1.8});
    raw.WriteTraverseShot(station, {.north = 5000, .east = station.east + 100, .elev = 100, .name = u"F"_s},
                          {.horizontal = 90, .zenith = 90, .slope = 100, .targetHeight = 1.8});
}

} // namespace

FIGURE(resection_growth)
{
    // The two sizes take turns, and the round of the median ratio counts: a slow spell of the machine that
    // falls on one size more than the other moves a round, not the figure.
    const auto [large, small] = medianRoundByTurns(
        9, [] { return secondsPerResection(20); }, [] { return secondsPerResection(4); });
    return Figure::ratio(large, small, 3.0);
}

FIGURE(traverse_100)
{
    constexpr int kLegs = 100;
    constexpr int kSideshots = 100;
    constexpr int kPoints = 100'000;
    constexpr int kRounds = 11;
    PointsProject project;
    project.create(u"Large"_s, kPoints);
    project.create(u"Other"_s, 1);

    // The adjustment as the closure dialog runs it, once in a project of its own: the traverse rebuilt,
    // closed, adjusted, journalled and every point recomputed from the adjusted stations. Against the opening
    // of a large project, from another one, and the first drawing of its map, as the first of a session: with
    // the memory that the other project's opening freed given back to the system. The two take turns, and the
    // round of the median ratio counts.
    int round = 0;
    const auto [ours, reference] = medianRoundByTurns(
        kRounds,
        [&] {
            project.create(u"Traverse"_s + QString::number(round++), 0);
            CTDSRaw& raw = CTDSRaw::instance();
            journalTraverse(raw, kLegs, kSideshots);
            raw.ProcessRawFile(ReplayMode::RecomputeOverwrite);
            return bestSeconds(1, [&] {
                raw.ProcessRawFile(ReplayMode::Restore);
                TraverseState& traverse = TraverseCtrlBase::instance().GetTscStat().traverse;
                traverse.closingPoint = *CSvPnts::instance().GetPointCoords(u"CP"_s);
                const TraverseClosure closure = ComputeClosure(traverse, ClosureKind::Station);
                const std::vector<Pnt> adjusted =
                    AdjustTraverseCompass(traverse, closure, ClosureKind::Station);
                if (closure.legCount != kLegs || adjusted.size() != kLegs)
                    qFatal("traverse_100: %d legs", closure.legCount);
                {
                    const JournalBatch batch;
                    for (const Pnt& point : adjusted)
                        raw.WriteAdjustedPoint(point);
                }
                raw.ProcessRawFile(ReplayMode::RecomputeOverwrite);
            });
        },
        [&] {
            project.reopen(u"Other"_s);
            ::malloc_trim(0);
            return bestSeconds(1, [&] {
                project.reopen(u"Large"_s);
                PointsProject::drawMap();
            });
        });
    return Figure::ratio(ours, reference, 0.5);
}
