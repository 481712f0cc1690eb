#pragma once

#include "bench/Figure.h"
#include "platform/base/Strings.h"
#include "support/TempHome.h"
#include "support/app/AppTest.h"

#include <QByteArray>

#include <algorithm>
#include <functional>
#include <limits>
#include <utility>

/// The program with an open project of its own, for work that needs the point store and the journal.
struct OpenProject : AppTest {
    explicit OpenProject(const QString& name = u"Bench"_s) { bootWithProject(name); }
    using AppTest::createProject;
    void TestBody() override {}

    /// The least seconds that `first` and `second` give in `rounds` rounds, by turns, each round in a new
    /// project named `name` and the round's number, so that a busy spell of the machine falls on both alike.
    std::pair<double, double> bestByTurnsInNewProjects(const QString& name, int rounds,
                                                       const std::function<double()>& first,
                                                       const std::function<double()>& second)
    {
        std::pair<double, double> best{std::numeric_limits<double>::max(),
                                       std::numeric_limits<double>::max()};
        for (int round = 0; round < rounds; ++round) {
            if (round > 0)
                createProject(name + QString::number(round));
            best.first = std::min(best.first, first());
            best.second = std::min(best.second, second());
        }
        return best;
    }

    /// The seconds of `first` and `second` in the median round of `rounds` rounds by turns (see
    /// medianRoundByTurns), each round in a new project named `name` and the round's number.
    std::pair<double, double> medianByTurnsInNewProjects(const QString& name, int rounds,
                                                         const std::function<double()>& first,
                                                         const std::function<double()>& second)
    {
        int round = 0;
        return medianRoundByTurns(
            rounds,
            [&] {
                if (round++ > 0)
                    createProject(name + QString::number(round - 1));
                return first();
            },
            second);
    }
};

/// `count` points named 1, 2, ... as a coordinate file with a header line, as an office sends them.
inline QString writePointsFile(int count, const QString& name = u"points.csv"_s)
{
    QByteArray csv = "Name,North,East,Elevation,Code\n";
    for (int i = 1; i <= count; ++i)
        csv += QByteArray::number(i) + ',' + QByteArray::number(5000 + i * 0.013, 'f', 3) + ',' +
               QByteArray::number(1000 + i * 0.007, 'f', 3) + ',' +
               QByteArray::number(50 + i % 97 * 0.1, 'f', 3) + ",TREE\n";
    return TempHome::write(name, csv);
}

/// The reference of the figures that read a points file: ogr2ogr converting the file at `path` to a
/// shapefile.
inline void convertPointsFile(const QString& path)
{
    runOtherProgram(u"ogr2ogr"_s,
                    {u"-overwrite"_s, u"-f"_s, u"ESRI Shapefile"_s, TempHome::path(u"points.shp"_s), path,
                     u"-oo"_s, u"X_POSSIBLE_NAMES=East"_s, u"-oo"_s, u"Y_POSSIBLE_NAMES=North"_s, u"-oo"_s,
                     u"Z_POSSIBLE_NAMES=Elevation"_s});
}
