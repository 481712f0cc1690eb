#pragma once

#include <QLockFile>

/// Keeps a second copy of the program from working on the same settings and projects.
class SingleInstance {
public:
    SingleInstance();

    /// False when another copy is running. A lock left by a crash is taken over; one that cannot be made at
    /// all does not keep the program from starting.
    [[nodiscard]] bool claim();

private:
    QLockFile m_lock;
};

/// Records in "Status.ini", for installers and launchers, whether the program is running and where it lies.
void SetRunningStatus(bool running);
