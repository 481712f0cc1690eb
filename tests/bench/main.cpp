/*
 * Runs the benchmarks without a display and prints a line for each. reportFigure leaves a
 * measurement in the state's counters and LineReporter reads it back by name, so the two must
 * agree on the names. A value over its limit only adds MISSED to its line; the exit code is 0 once
 * a benchmark has run.
 */
#include "bench/Figure.h"
#include "support/TempHome.h"

#include <QApplication>
#include <QProcess>

#include <cstdio>

namespace {

/// Prints "NAME FIGURE ..." for each benchmark.
class LineReporter : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context&) override { return true; }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            const auto counter = [&](const char* name) { return run.counters.at(name).value; };
            std::printf("%s %.2f limit %g", run.run_name.function_name.c_str(), counter("value"),
                        counter("limit"));
            // With a reference of 0 the line carries no times. Seconds are shown as milliseconds:
            // 0.0123 prints as 12.3 ms.
            if (counter("reference") > 0)
                std::printf(" (%.4g ms against %.4g ms)", counter("ours") * 1e3, counter("reference") * 1e3);
            std::puts(counter("value") <= counter("limit") ? "" : " MISSED");
            std::fflush(stdout);
        }
    }
};

} // namespace

void reportFigure(benchmark::State& state, Figure (*measure)())
{
    const TempHome home;
    Figure figure;
    for (auto _ : state)
        figure = measure();
    state.counters = {{"value", figure.value},
                      {"limit", figure.limit},
                      {"ours", figure.ours},
                      {"reference", figure.reference}};
}

void runOtherProgram(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A program that cannot be started ends the run here too, since the wait then returns false.
    if (!process.waitForFinished(120'000) || process.exitCode() != 0)
        qFatal("%s failed: %s", qPrintable(program), process.readAllStandardError().constData());
}

int main(int argc, char** argv)
{
    // Qt chooses its platform plugin while QApplication is constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    benchmark::Initialize(&argc, argv);
    const QApplication application(argc, argv);
    LineReporter reporter;
    return benchmark::RunSpecifiedBenchmarks(&reporter) > 0 ? 0 : 1;
}
