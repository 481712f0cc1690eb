#pragma once

#include "instrument/ts/TsPart.h"

/// Turns the instrument in one direction, faster and faster, for as long as a key is held. The status cycle
/// does the turning.
class CRotator : public TsPart {
public:
    using TsPart::TsPart;

    void start(JoystickDirection direction);
    void stop() { m_stopRequested = m_startRequested || m_running; }

    [[nodiscard]] bool IsActive() const { return m_startRequested || m_stopRequested || m_running; }
    /// One step.
    void Service();

private:
    void finish();
    void stepDisto();
    bool waitUntilNotBusy(const QByteArray& command);

    JoystickDirection m_direction = JoystickDirection::Left;
    int m_steps = 0;
    bool m_startRequested = false;
    bool m_stopRequested = false;
    bool m_running = false;
};
