#include "bench/Figure.h"
#include "bench/PointsProject.h"
#include "platform/base/Strings.h"
#include "support/TempHome.h"

namespace {

/// Seconds for one point to be stored, journalled and put on the map, among `existing` points.
double secondsPerStore(int existing)
{
    constexpr int kStores = 200;
    PointsProject project;
    project.create(u"Bench%1"_s.arg(existing), existing);
    int next = existing + 1;
    return bestSeconds(3,
                       [&] {
                           for (int i = 0; i < kStores; ++i, ++next) {
                               PointsProject::store(QString::number(next), next);
                               redrawMap();
                               PointsProject::drawMap();
                           }
                       }) /
           kStores;
}

} // namespace

FIGURE(store_growth)
{
    const double large = secondsPerStore(100'000);
    const double small = secondsPerStore(100);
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
    // Each opening comes from the other project, and openings and the reference take turns, so that a busy
    // spell of the machine falls on both alike.
    constexpr int kRounds = 5;
    double ours = std::numeric_limits<double>::max();
    double reference = ours;
    for (int round = 0; round < kRounds; ++round) {
        project.reopen(u"Other"_s);
        ours = std::min(ours, bestSeconds(1, [&] {
                            project.reopen(u"Large"_s);
                            PointsProject::drawMap();
                        }));
        reference = std::min(reference, bestSeconds(1, [&] {
                                 runOtherProgram(u"ogr2ogr"_s, {u"-overwrite"_s, u"-f"_s, u"ESRI Shapefile"_s,
                                                                TempHome::path(u"points.shp"_s), path,
                                                                u"-oo"_s, u"X_POSSIBLE_NAMES=East"_s,
                                                                u"-oo"_s, u"Y_POSSIBLE_NAMES=North"_s,
                                                                u"-oo"_s, u"Z_POSSIBLE_NAMES=Elevation"_s});
                             }));
    }
    return Figure::ratio(ours, reference, 0.3);
}
