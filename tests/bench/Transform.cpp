#include "bench/Figure.h"
#include "bench/PointsFile.h"
#include "cogo/transform/PointTransform.h"
#include "exchange/import/AsciiImport.h"
#include "platform/base/Strings.h"
#include "support/TempHome.h"
#include "support/app/AppTest.h"

// Rotating 100,000 stored points and storing them again, against importing the same points: each round in a
// project of its own, the two by turns, so that a busy spell of the machine falls on both alike.
FIGURE(transform_100k)
{
    constexpr int kPoints = 100'000;
    constexpr int kRounds = 8;
    const QString path = writePointsFile(kPoints);
    const AsciiImport::Options options{.format = {.layout = ImportLayout::BasicWithHeader}};
    const RotTransScaleRun run{.rotationOrigin = Pnt{.north = 5000, .east = 1000, .name = u"origin"_s},
                               .angle = 12.5};

    const auto importPoints = [&] {
        const Result<AsciiImport::Outcome> outcome = AsciiImport(options).ImportAsciiCoordinates(path, {});
        if (!outcome || outcome->stored != kPoints)
            qFatal("the import stored %d points", outcome ? outcome->stored : -1);
    };
    const auto rotatePoints = [&] {
        const QStringList names = PointTransform::namesInRange(u"1-%1"_s.arg(kPoints));
        PointTransform transform;
        return bestSeconds(1, [&] {
            const TransformOutcome outcome = transform.Apply(names, run, {}, nullptr);
            if (outcome.moved != kPoints)
                qFatal("the rotation stored %d points", outcome.moved);
        });
    };

    OpenProject project(u"Turned0"_s);
    const auto [import, rotate] = project.bestByTurnsInNewProjects(
        u"Turned"_s, kRounds, [&] { return bestSeconds(1, importPoints); }, rotatePoints);
    return Figure::ratio(rotate, import, 1.2);
}
