/*
 * Times the export and the import of shapefiles, each as a ratio to a reference conversion. The
 * export writes a project of 100,000 points and 10,000 figures, against a conversion of the same
 * points file. The import reads two shapefile sets, made beforehand by ogr2ogr from generated WKT
 * tables, against ogr2ogr turning the same sets into CSV. A failed import or export, or a wrong
 * count, ends the process.
 */
#include "bench/Figure.h"
#include "bench/PointsFile.h"
#include "exchange/import/AsciiImport.h"
#include "features/exchange/ShapefileExport.h"
#include "features/exchange/ShapefileImport.h"
#include "features/linework/CFigures.h"
#include "platform/base/Strings.h"
#include "services/PointStoreBase.h"
#include "support/TempHome.h"
#include "support/app/AppTest.h"

#include <QProcess>

#include <limits>

FIGURE(shp_export_100k)
{
    constexpr int kPoints = 100'000;
    constexpr int kFigures = 10'000;
    const QString path = writePointsFile(kPoints);

    OpenProject project;
    const AsciiImport::Options options{.format = {.layout = ImportLayout::BasicWithHeader}};
    if (!AsciiImport(options).ImportAsciiCoordinates(path, {}))
        qFatal("the points were not imported");
    CFigures& figures = CFigures::instance();
    figures.SetFlushOnWrite(false);
    const PointStoreBase& store = PointStoreBase::instance();
    for (int f = 0; f < kFigures; ++f) {
        FigInfo figure{.code = u"FENCE"_s};
        // Figure f joins the points f * 10 + 1 to f * 10 + 4: 1 to 4 for the first, 99991 to 99994
        // for the last, so no two figures share a point and none reaches past kPoints.
        for (int n = 1; n <= 4; ++n)
            figure.nodes.push_back(
                {store.GetPoint(QString::number(f * 10 + n))->getPnt(), FigureSegmentType::Straight});
        figures.AddFigure(figure);
    }
    figures.SetFlushOnWrite(true);

    // The export and the reference take turns.
    constexpr int kRounds = 5;
    const auto [ours, reference] = medianRoundByTurns(
        kRounds,
        [] {
            return bestSeconds(1, [] {
                const ShapefileExport::Report report = ShapefileExport::Export();
                if (!report.failures.isEmpty() || report.written.size() != 2)
                    qFatal("the export failed: %s", qPrintable(report.failures.join(u"; "_s)));
            });
        },
        [&] { return bestSeconds(1, [&] { convertPointsFile(path); }); });
    return Figure::ratio(ours, reference, 1.0);
}

namespace {

void run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A program that cannot start also ends here, since waitForFinished then returns false, as
    // does one still running after two minutes.
    if (!process.waitForFinished(120'000) || process.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
}

/// A shapefile set that ogr2ogr writes from a table of WKT geometries, as an office would send it.
QString shapefileOf(const QString& name, const QByteArray& wktTable)
{
    const QString source = TempHome::write(name + u".csv"_s, wktTable);
    const QString target = TempHome::path(name + u".shp"_s);
    run(u"ogr2ogr"_s, {u"-f"_s, u"ESRI Shapefile"_s, target, source, u"-oo"_s, u"GEOM_POSSIBLE_NAMES=WKT"_s,
                       u"-oo"_s, u"KEEP_GEOM_COLUMNS=NO"_s});
    return target;
}

QByteArray coordinates(int i, int k)
{
    // East comes first, as WKT puts x before y. For i = 100 and k = 2 this gives 1002.700 5001.300
    // 50.300.
    return QByteArray::number(1000 + i * 0.007 + k, 'f', 3) + ' ' +
           QByteArray::number(5000 + i * 0.013, 'f', 3) + ' ' + QByteArray::number(50 + i % 97 * 0.1, 'f', 3);
}

} // namespace

FIGURE(shp_import_100k)
{
    constexpr int kPoints = 100'000;
    constexpr int kLines = 10'000;
    QByteArray points = "WKT,CODE\n";
    for (int i = 1; i <= kPoints; ++i)
        points += "\"POINT Z (" + coordinates(i, 0) + ")\",TREE\n";
    QByteArray lines = "WKT,CODE\n";
    // Each record has two separate parts of two vertices, which become two figures and four
    // points. The quotes keep the commas of the WKT inside one CSV field.
    for (int i = 1; i <= kLines; ++i)
        lines += "\"MULTILINESTRING Z ((" + coordinates(i, 0) + ',' + coordinates(i, 1) + "),(" +
                 coordinates(i, 2) + ',' + coordinates(i, 3) + "))\",FENCE\n";
    const QString sets[] = {shapefileOf(u"points"_s, points), shapefileOf(u"lines"_s, lines)};

    const auto importBoth = [&] {
        for (const QString& set : sets) {
            const Result<ShapeFile> file = readShapefile(set);
            if (!file)
                qFatal("the shapefile was not read: %s", qPrintable(file.message()));
            const Result<ShapefileImport::Outcome> outcome = ShapefileImport::store(*file, 0);
            if (!outcome || outcome->records != static_cast<int>(file->records.size()))
                qFatal("the shapefile was not imported: %s", qPrintable(outcome.message()));
        }
        // That is 140,000 points and 20,000 figures. The first vertex of line i has the
        // coordinates of point i, yet must count as a point of its own. The totals are the whole
        // project's, so a second import into the same project would fail here.
        if (PointStoreBase::instance().GetPointCount() != kPoints + 4 * kLines ||
            CFigures::instance().figures().size() != 2 * kLines)
            qFatal("the import stored what the files do not hold");
    };
    const auto convertBoth = [&] {
        // Later rounds write to the same folder, hence -overwrite. Without AS_WKT the CSV would
        // lack the geometry.
        for (const QString& set : sets)
            run(u"ogr2ogr"_s, {u"-overwrite"_s, u"-f"_s, u"CSV"_s, TempHome::path(u"csv"_s), set, u"-lco"_s,
                               u"GEOMETRY=AS_WKT"_s});
    };
    // Each turn imports into a project of its own, and the two sides take turns.
    constexpr int kRounds = 5;
    int turn = 0;
    const auto [ours, reference] = medianRoundByTurns(
        kRounds,
        [&] {
            const OpenProject project(u"Bench%1"_s.arg(turn++));
            return bestSeconds(1, importBoth);
        },
        [&] { return bestSeconds(1, convertBoth); });
    return Figure::ratio(ours, reference, 1.0);
}
