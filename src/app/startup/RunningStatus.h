#pragma once

#include <QLockFile>

/// Keeps a second copy of the program from working on the same settings and projects.
class SingleInstance {
public:
    SingleInstance();

    /// False when another copy is running. A lock left by a crash is taken over, also once its process
    /// number belongs to another process; one that cannot be made at all does not keep the program from
    /// starting.
    [[nodiscard]] bool claim();

private:
    QString m_path;
    QLockFile m_lock;
};

/// Records in "Status.ini", for installers and launchers, whether the program is running and where it lies.
void SetRunningStatus(bool running);
