/*
 * Waits for conditions, runs other programs and makes this process meet a full disk or a German
 * locale. The sanitizer helpers start this same test program again with one disabled test and
 * search what it writes to its standard error. The two classes at the end change limits or locales
 * of the whole process, and their destructors set fixed defaults, not the earlier values.
 */
#include "support/Testing.h"

#include "platform/base/Clock.h"
#include "support/ChildProcess.h"

#include <QCoreApplication>
#include <QLocale>

#include <clocale>
#include <csignal>
#include <sys/resource.h>

namespace {

void limitFileSize(rlim_t bytes)
{
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
    // Just the soft limit moves, capped at the hard one, so that it can be raised again later;
    // RLIM_INFINITY thus gives the hard limit.
    limit.rlim_cur = std::min(bytes, limit.rlim_max);
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

} // namespace

bool eventually(const std::function<bool()>& done)
{
    return Clock().waitUntil(done, 20s);
}

QByteArray runProgram(const QString& program, const QStringList& arguments, const QByteArray& input)
{
    constexpr int kPatienceMs = 120'000;
    ChildProcess process;
    EXPECT_TRUE(process.start(program, arguments)) << program.toStdString() << " does not run";
    process.write(input);
    // A program that reads its input to the end would otherwise wait for more until the timeout.
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(kPatienceMs) && process.exitedNormally() && process.exitCode() == 0)
        << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

QByteArray threadSanitizerReport(const QString& name)
{
    if (!kThreadSanitizer)
        return {};
    constexpr int kPatienceMs = 120'000;
    // The report goes to the standard error whatever the run's own options say, and the test runs on.
    const QString options = qEnvironmentVariable("TSAN_OPTIONS") + u":log_path=stderr:halt_on_error=0"_s;
    ChildProcess process;
    EXPECT_TRUE(process.start(QCoreApplication::applicationFilePath(),
                              {u"--gtest_filter="_s + name, u"--gtest_also_run_disabled_tests"_s},
                              {u"TSAN_OPTIONS="_s + options}));
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(kPatienceMs) && process.exitedNormally());
    const QByteArray output = process.readAllStandardOutput();
    // A filter that matches nothing also ends normally, with 0 tests passed, so this line proves
    // that the test ran. The exit code is not compared above, since a run with reported races ends
    // with a non-zero one.
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test.")) << output.toStdString();
    return process.readAllStandardError();
}

testing::AssertionResult reportsRaceOn(const QString& name, const char* variable)
{
    const QByteArray report = threadSanitizerReport(name);
    if (report.contains("data race") && report.contains(variable))
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "no data race on " << variable << " in: " << report.toStdString();
}

FullDisk::FullDisk(qint64 limit)
{
    // By default this signal ends the process; ignored, it lets the write fail with an error.
    std::signal(SIGXFSZ, SIG_IGN);
    limitFileSize(limit);
}

FullDisk::~FullDisk()
{
    limitFileSize(RLIM_INFINITY);
}

DecimalCommaLocale::DecimalCommaLocale()
{
    // Built here, as a machine need not have the locale installed.
    runProgram(u"localedef"_s, {u"-i"_s, u"de_DE"_s, u"-f"_s, u"ISO-8859-1"_s, TempHome::path(u"comma"_s)});
    // setlocale looks for "comma" in this folder, so the variable has to be set first.
    qputenv("LOCPATH", TempHome::path().toUtf8());
    EXPECT_NE(std::setlocale(LC_NUMERIC, "comma"), nullptr);
    QLocale::setDefault(QLocale::German);
}

DecimalCommaLocale::~DecimalCommaLocale()
{
    std::setlocale(LC_NUMERIC, "C");
    qunsetenv("LOCPATH");
    QLocale::setDefault(QLocale::c());
}
