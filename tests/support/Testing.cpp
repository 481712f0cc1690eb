#include "support/Testing.h"

#include "platform/base/Clock.h"

#include <QLocale>
#include <QProcess>

#include <clocale>
#include <csignal>
#include <sys/resource.h>

namespace {

void limitFileSize(rlim_t bytes)
{
    rlimit limit{};
    ::getrlimit(RLIMIT_FSIZE, &limit);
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
    QProcess process;
    process.start(program, arguments);
    process.write(input);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(kPatienceMs) && process.exitStatus() == QProcess::NormalExit &&
                process.exitCode() == 0)
        << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

FullDisk::FullDisk(qint64 limit)
{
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
