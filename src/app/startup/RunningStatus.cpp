#include "app/startup/RunningStatus.h"

#include "platform/base/IniFile.h"
#include "platform/base/Paths.h"
#include "platform/base/Strings.h"
#include "services/Product.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <optional>

#include <unistd.h>

SingleInstance::SingleInstance() : m_path(Paths::settingsFile(u"AppAlreadyRunningTY.lock"_s)), m_lock(m_path)
{
    m_lock.setStaleLockTime(0); // a running program's lock is never too old
}

namespace {

/// When the process of this number started, by this machine's clock; none where that cannot be told.
std::optional<QDateTime> processStart(qint64 pid)
{
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    QFile uptime(u"/proc/uptime"_s);
    if (!stat.open(QIODevice::ReadOnly) || !uptime.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray line = stat.readAll();
    // The command name may hold spaces and brackets; the fields after it follow its last bracket. The start,
    // in clock ticks after booting, is the 22nd field of the line: the 20th after the name.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    bool ticksRead = false;
    bool upRead = false;
    const qint64 ticks = fields.value(19).toLongLong(&ticksRead);
    const double upSeconds = uptime.readAll().split(' ').value(0).toDouble(&upRead);
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (!ticksRead || !upRead || ticksPerSecond <= 0)
        return std::nullopt;
    const QDateTime booted = QDateTime::currentDateTime().addMSecs(-qint64(upSeconds * 1000));
    return booted.addMSecs(ticks * 1000 / ticksPerSecond);
}

} // namespace

bool SingleInstance::claim()
{
    if (m_lock.tryLock() || m_lock.error() != QLockFile::LockFailedError)
        return true;
    // A copy that was killed leaves its lock behind, naming its process. Once another process has that
    // number, as this very program may after the device restarts, the lock looks held. A process that
    // started after the lock was written cannot have written it.
    constexpr qint64 kClockSlackMs = 100;
    qint64 pid = 0;
    QString host;
    QString program;
    const QDateTime written = QFileInfo(m_path).lastModified();
    if (!m_lock.getLockInfo(&pid, &host, &program) || host != QSysInfo::machineHostName() ||
        !written.isValid())
        return false;
    const std::optional<QDateTime> started = processStart(pid);
    if (!started || *started <= written.addMSecs(kClockSlackMs))
        return false;
    m_lock.removeStaleLockFile();
    return m_lock.tryLock() || m_lock.error() != QLockFile::LockFailedError;
}

void SetRunningStatus(bool running)
{
    const QString folder = Paths::programFolder() + u'/';
    IniFile status;
    status.setText(GetProductName(), u"StatusRunning"_s, running ? u"YES"_s : u"NO"_s);
    status.setText(GetProductName(), u"InstallLoc"_s, folder.left(folder.indexOf(u"/Programs/") + 1));
    // The program itself never reads this file, so a failure is no reason to stop the user.
    (void)status.save(Paths::settingsFile(u"Status.ini"_s));
}
