/*
 * Times the HTML survey report of a 100,000-point GNSS project against a raw ASCII export from the
 * same project, and returns the ratio of the two. The journal and the points are prepared first,
 * outside the timing: the journal is saved as text, the points come in through a CSV import. Both
 * must be in place before the rounds start, as neither timed call is handed any points.
 */
#include "bench/Figure.h"
#include "bench/PointsFile.h"
#include "exchange/ascii/AsciiOutFormat.h"
#include "exchange/ascii/CAsciiOutEngine.h"
#include "exchange/import/AsciiImport.h"
#include "exchange/reports/CExportGnssReport.h"
#include "platform/base/Strings.h"
#include "raw/journal/CTDSRaw.h"
#include "support/TempHome.h"
#include "support/app/AppTest.h"

FIGURE(survey_report_100k)
{
    constexpr int kPoints = 100'000;
    OpenProject project;
    // A GNSS survey's journal: each point with its statistics and epoch.
    QStringList journal;
    for (int i = 1; i <= kPoints; ++i) {
        // Only the GS line varies: the arg calls bind to the last literal, so the other two are
        // the same for each point. For i = 1 it holds PN1, N 5000.0130 and E 1000.0070.
        journal
            << u"--GNSS Statistics RT: Obs=10,Solution=Fixed,PDOPMax=1.50,SVMin=9,StdDevH=0.010,"
               u"StdDevV=0.020,MountPoint=NEAR"_s
            << u"EP,TM08:15:42.5000,LA49.00000000000,LN-117.00000000000,HT100.0000,RH0.0100,RV0.0200,DH0.8,"
               u"DV1.2,GM1,CL1"_s
            << u"GS,PN%1,N %2,E %3,EL50.0000,--TREE"_s.arg(i)
                   .arg(5000 + i * 0.013, 0, 'f', 4)
                   .arg(1000 + i * 0.007, 0, 'f', 4);
    }
    if (!CTDSRaw::instance().SaveEditedFile(journal))
        qFatal("the journal was not written");
    const QString csv = TempHome::path(u"points.csv"_s);
    QByteArray lines = "Name,North,East,Elevation,Code\n";
    // The same names and coordinates as in the journal, with three decimals: the first row is
    // 1,5000.013,1000.007,50,TREE.
    for (int i = 1; i <= kPoints; ++i)
        lines += QByteArray::number(i) + ',' + QByteArray::number(5000 + i * 0.013, 'f', 3) + ',' +
                 QByteArray::number(1000 + i * 0.007, 'f', 3) + ",50,TREE\n";
    TempHome::write(u"points.csv"_s, lines);
    if (!AsciiImport({.format = {.layout = ImportLayout::BasicWithHeader}}).ImportAsciiCoordinates(csv, {}))
        qFatal("the points were not imported");

    const CAsciiOutFormatCollection formats;
    // By turns, so that a busy spell of the machine falls on both alike; the round of the median ratio
    // counts.
    const auto [ours, reference] = medianRoundByTurns(
        7,
        [] {
            return bestSeconds(1, [] {
                if (!CExportGnssReport().Export(TempHome::path(u"report.html"_s), u"Survey Report"_s))
                    qFatal("the report was not written");
            });
        },
        [&] {
            return bestSeconds(1, [&] {
                if (!CAsciiOutEngine::ExportRawToAscii(TempHome::path(u"points.txt"_s), {}, formats))
                    qFatal("the ASCII export failed");
            });
        });
    return Figure::ratio(ours, reference, 1.0);
}
