#include "app/startup/RunningStatus.h"

#include "platform/base/IniFile.h"
#include "platform/base/Paths.h"
#include "platform/base/Strings.h"
#include "services/Product.h"

SingleInstance::SingleInstance() : m_lock(Paths::settingsFile(u"AppAlreadyRunningTY.lock"_s))
{
    m_lock.setStaleLockTime(0); // a running program's lock is never too old
}

bool SingleInstance::claim()
{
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
