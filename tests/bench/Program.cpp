#include "bench/Figure.h"
#include "bench/PointsProject.h"
#include "instrument/ts/T2.h"
#include "services/CTYBaseApp.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>

#include <ctime>

namespace {

/// The most memory that the process has held so far, in MiB.
double peakMebibytes()
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        qFatal("peak_mib_100k: /proc/self/status cannot be read");
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    }
    qFatal("peak_mib_100k: /proc/self/status has no VmHWM");
}

double processSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// The program connected to the demo total station.
struct DemoConnected : PointsProject {
    DemoConnected()
    {
        create(u"Idle"_s, 100);
        ui.run([] { CTYBaseApp::instance().RunTool(Tool::SelectInstrument); });
        ui.tap("Demo");
        ui.choose("Profile", "Total Station Demo");
        ui.tap("Connect");
        if (!T2::instance().CheckLink())
            qFatal("idle_cpu_percent: the demo total station did not connect");
    }
};

/// Per cent of one processor that the program takes, all threads together, while it runs for `seconds`.
double busyPercent(double seconds)
{
    QElapsedTimer wall;
    wall.start();
    const double before = processSeconds();
    QEventLoop idle;
    QTimer::singleShot(static_cast<int>(seconds * 1000), &idle, &QEventLoop::quit);
    idle.exec();
    return (processSeconds() - before) / (static_cast<double>(wall.nsecsElapsed()) * 1e-9) * 100.0;
}

} // namespace

// All the program's memory from its start: creating and storing the points, opening the project again and
// drawing it.
FIGURE(peak_mib_100k)
{
    PointsProject project;
    project.create(u"Large"_s, 100'000);
    project.create(u"Other"_s, 1);
    project.reopen(u"Large"_s);
    PointsProject::drawMap();
    return {.value = peakMebibytes(), .limit = 120};
}

FIGURE(idle_cpu_percent)
{
    const DemoConnected program;
    busyPercent(1.0); // lets the connection settle
    double least = std::numeric_limits<double>::max();
    for (int i = 0; i < 3; ++i)
        least = std::min(least, busyPercent(3.0));
    return {.value = least, .limit = 1};
}
