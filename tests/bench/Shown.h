#pragma once

#include "support/ui/ScreenDriver.h"

#include <QElapsedTimer>

#include <functional>

/// Seconds from `send` to the first look of the screen driver that finds `shown` true: the time that the
/// program took to show it, and not the few turns after it that the driver waits for the program to settle.
inline double secondsUntilShown(ScreenDriver& ui, const std::function<void()>& send,
                                const std::function<bool()>& shown, const QString& what)
{
    QElapsedTimer timer;
    double seconds = 0;
    timer.start();
    send();
    ui.waitUntil(
        [&] {
            if (seconds == 0 && shown())
                seconds = double(timer.nsecsElapsed()) * 1e-9;
            return seconds > 0;
        },
        what);
    return seconds;
}
