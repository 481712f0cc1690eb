#pragma once

#include "services/Service.h"

#include <QString>

/// Connects, checks and reconnects the instrument of the current kind, whichever driver serves it.
class InstrumentLink : public Service<InstrumentLink> {
public:
    /// Selects the total station built into the controller, and connects it on a machine that has one.
    void connectBuiltIn();
    /// The drivers report their own failures. With no kind of instrument chosen there is nothing to fail.
    /// Where the built-in instrument is chosen on a machine that has none, the user chooses another.
    bool ConnectInstrument();
    /// The same, for the instrument selection page itself.
    bool connectChosen();
    void disconnectAll();
    /// Fits the strips to the current kind of instrument.
    void RefreshInstrumentBar();

    [[nodiscard]] bool isConnected() const;
    [[nodiscard]] bool isTotalStationLinked() const;
    [[nodiscard]] bool isStationSetUp() const;
    /// False without an instrument, and for a handheld laser, which is worked from its own keys.
    [[nodiscard]] bool usesInstrumentStrip() const;

    /// Makes a total station report its readings continuously, for the observation read-out.
    void setContinuousReadout(bool on);
    /// Stops a built-in total station's stream of readings.
    void OnEscapeKey();
    /// Asks a total station for its battery level, which it reports to the application.
    void pollBattery();

    void OnSuspend();
    /// Checks a link that was up before the machine slept, and offers to reconnect it when it is gone.
    void OnResume();
    void ReconnectInstrument();

    void LogInstrumentSelected() const;
    /// "<Total Station> Profile name"
    [[nodiscard]] QString GetInstrumentDescription() const;

private:
    [[nodiscard]] bool survivedSleep();
    /// The built-in total station is chosen, but this machine has none.
    [[nodiscard]] bool builtInMissing() const;

    bool m_linkedAtSuspend = false;
    bool m_resuming = false;
};
