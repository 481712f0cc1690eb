#include "bench/Figure.h"
#include "bench/PointsFile.h"
#include "bench/PointsProject.h"
#include "platform/base/Strings.h"
#include "support/TempHome.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int kLarge = 100'000;
constexpr int kSmall = 100;
// Each project takes kRounds turns of kStores points, and one more point each turn before them: the small one
// grows to some 1,100 points in all.
constexpr int kRounds = 10;
constexpr int kStores = 100;

/// Stores point `next`, journals it and puts it on the map, and counts `next` on.
void storeAndShow(int& next)
{
    PointsProject::store(QString::number(next), next);
    redrawMap();
    PointsProject::drawMap();
    ++next;
}

/// Seconds for one point to be stored, journalled and put on the map, over the project that is open: the
/// average of kStores points, named on from `next`.
double secondsPerStore(int& next)
{
    // The first point stored after the opening reads the project's index of names, and the map that shows it
    // is drawn whole; either project pays that once, untimed, so that the turns compare storing with storing.
    storeAndShow(next);
    return bestSeconds(1,
                       [&] {
                           for (int i = 0; i < kStores; ++i)
                               storeAndShow(next);
                       }) /
           kStores;
}

} // namespace

FIGURE(store_growth)
{
    // The two projects take turns, so that a busy or quiet spell of the machine, and wherever the program's
    // memory happens to lie, fall on both alike; the best of each is the least disturbed.
    PointsProject project;
    project.create(u"Large"_s, kLarge);
    project.create(u"Small"_s, kSmall);
    int nextLarge = kLarge + 1;
    int nextSmall = kSmall + 1;
    double large = std::numeric_limits<double>::max();
    double small = large;
    for (int round = 0; round < kRounds; ++round) {
        project.reopen(u"Large"_s);
        large = std::min(large, secondsPerStore(nextLarge));
        project.reopen(u"Small"_s);
        small = std::min(small, secondsPerStore(nextSmall));
    }
    return Figure::ratio(large, small, 1.5);
}

FIGURE(open_100k)
{
    constexpr int kPoints = 100'000;
    QByteArray csv = "Name,North,East,Elevation,Code\n";
    for (int i = 1; i <= kPoints; ++i)
        csv += QByteArray::number(i) + ',' + QByteArray::number(5000 + i * 0.013, 'f', 3) + ',' +
               QByteArray::number(1000 + i * 0.007, 'f', 3) + ',' +
               QByteArray::number(50 + i % 97 * 0.1, 'f', 3) + ",TREE\n";
    const QString path = TempHome::write(u"points.csv"_s, csv);

    PointsProject project;
    project.create(u"Large"_s, kPoints);
    project.create(u"Other"_s, 1);
    // Each opening comes from the other project, untimed, and openings and the reference take turns.
    constexpr int kRounds = 7;
    const auto [ours, reference] = medianRoundByTurns(
        kRounds,
        [&] {
            project.reopen(u"Other"_s);
            return bestSeconds(1, [&] {
                project.reopen(u"Large"_s);
                PointsProject::drawMap();
            });
        },
        [&] { return bestSeconds(1, [&] { convertPointsFile(path); }); });
    return Figure::ratio(ours, reference, 0.3);
}
