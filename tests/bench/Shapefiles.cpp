#include "bench/Figure.h"
#include "bench/PointsFile.h"
#include "exchange/import/AsciiImport.h"
#include "features/exchange/ShapefileExport.h"
#include "features/linework/CFigures.h"
#include "platform/base/Strings.h"
#include "services/PointStoreBase.h"
#include "support/TempHome.h"
#include "support/app/AppTest.h"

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
        for (int n = 1; n <= 4; ++n)
            figure.nodes.push_back(
                {store.GetPoint(QString::number(f * 10 + n))->getPnt(), FigureSegmentType::Straight});
        figures.AddFigure(figure);
    }
    figures.SetFlushOnWrite(true);

    const double ours = bestSeconds(3, [] {
        const ShapefileExport::Report report = ShapefileExport::Export();
        if (!report.failures.isEmpty() || report.written.size() != 2)
            qFatal("the export failed: %s", qPrintable(report.failures.join(u"; "_s)));
    });
    const double reference = secondsOf(
        u"ogr2ogr"_s, {u"-overwrite"_s, u"-f"_s, u"ESRI Shapefile"_s, TempHome::path(u"points.shp"_s), path,
                       u"-oo"_s, u"X_POSSIBLE_NAMES=East"_s, u"-oo"_s, u"Y_POSSIBLE_NAMES=North"_s, u"-oo"_s,
                       u"Z_POSSIBLE_NAMES=Elevation"_s});
    return Figure::ratio(ours, reference, 1.0);
}
