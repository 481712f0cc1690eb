/*
 * Times the reading of two large generated files against the GDAL command-line tools doing
 * comparable work on the same file. Each benchmark writes its input first, outside the timing,
 * then times its own reader and the other program by turns and returns the ratio from the median
 * round. A failed read on either side ends the run, so a ratio never comes from a broken one.
 */
#include "bench/Figure.h"
#include "bench/PointsFile.h"
#include "exchange/import/AsciiImport.h"
#include "platform/base/Strings.h"
#include "platform/scene/Scene.h"
#include "services/PointStoreBase.h"
#include "services/ProgramSettings.h"
#include "support/TempHome.h"
#include "support/app/AppTest.h"
#include "view/dxf/KRVDxf.h"

#include <limits>

FIGURE(import_100k)
{
    constexpr int kPoints = 100'000;
    const QString path = writePointsFile(kPoints);

    const AsciiImport::Options options{.format = {.layout = ImportLayout::BasicWithHeader}};
    const auto importPoints = [&] {
        const Result<AsciiImport::Outcome> outcome = AsciiImport(options).ImportAsciiCoordinates(path, {});
        // A partial import would look fast, so the count must match exactly; -1 stands for an
        // import that failed outright.
        if (!outcome || outcome->stored != kPoints)
            qFatal("the import stored %d points", outcome ? outcome->stored : -1);
    };
    const auto convertPoints = [&] { convertPointsFile(path); };
    // Each round imports into a project of its own, and the two take turns.
    constexpr int kRounds = 7;
    // Serves as round 0, for which no project is created; the later rounds make Bench1 to Bench6.
    OpenProject project(u"Bench0"_s);
    const auto [ours, reference] = project.medianByTurnsInNewProjects(
        u"Bench"_s, kRounds, [&] { return bestSeconds(1, importPoints); },
        [&] { return bestSeconds(1, convertPoints); });
    return Figure::ratio(ours, reference, 0.4);
}

FIGURE(dxf_10mb)
{
    constexpr qsizetype kSize = 10'000'000;
    QByteArray dxf = "0\nSECTION\n2\nENTITIES\n";
    // The size is checked before each entity, so the file ends slightly above kSize and no entity
    // is cut off.
    for (int i = 0; dxf.size() < kSize; ++i) {
        const QByteArray x = QByteArray::number(652000 + i * 0.37, 'f', 3);
        const QByteArray y = QByteArray::number(5418000 + i * 0.21, 'f', 3);
        switch (i % 4) {
        case 0: dxf += "0\nPOINT\n8\nSPOTS\n10\n" + x + "\n20\n" + y + "\n30\n412.5\n"; break;
        case 1:
            dxf += "0\nLINE\n8\nKERB\n10\n" + x + "\n20\n" + y + "\n30\n0\n11\n" + y + "\n21\n" + x +
                   "\n31\n0\n";
            break;
        case 2:
            // The appended "5" is a fourth decimal: for i = 2, x is 652000.740 and the next corner
            // 652000.7405, a closed outline 0.0005 wide with one bulged side.
            dxf += "0\nLWPOLYLINE\n8\nWALLS\n90\n4\n70\n1\n10\n" + x + "\n20\n" + y + "\n10\n" + x +
                   "5\n20\n" + y + "\n42\n0.5\n10\n" + x + "5\n20\n" + y + "5\n10\n" + x + "\n20\n" + y +
                   "5\n";
            break;
        default:
            dxf += "0\nARC\n8\nTREES\n10\n" + x + "\n20\n" + y + "\n30\n0\n40\n2.5\n50\n10\n51\n200\n";
            break;
        }
    }
    dxf += "0\nENDSEC\n0\nEOF\n";
    const QString path = TempHome::write(u"drawing.dxf"_s, dxf);

    // The reading and the reference take turns.
    constexpr int kRounds = 5;
    const auto [ours, reference] = medianRoundByTurns(
        kRounds,
        [&] {
            return bestSeconds(1, [&] {
                Scene scene;
                // A new scene for each reading keeps entities of earlier rounds from piling up.
                DxfDrawing drawing{.segment = scene.root().child(u"layers"_s),
                                   .blocks = scene.root().child(u"blocks"_s)};
                if (const Status read = KRVDxf().ReadFile(path, drawing); !read)
                    qFatal("%s", qPrintable(read.message()));
            });
        },
        [&] { return bestSeconds(1, [&] {
                  // The time includes starting the process.
                  runOtherProgram(u"ogrinfo"_s, {u"-so"_s, u"-al"_s, path});
              }); });
    return Figure::ratio(ours, reference, 0.3);
}
