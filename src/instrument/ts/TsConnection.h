#pragma once

#include "instrument/ts/TsPart.h"

/// Brings the instrument from being named in a profile to answering commands, watches the link, and undoes
/// it all.
class TsConnection : public TsPart {
public:
    explicit TsConnection(TsParts& parts);

    /// Takes a fresh copy of the model's row, or an empty row for a code without one.
    void LoadModelRow(ModelCode code);
    bool Connect(CProgressWnd* progress);
    void Disconnect();
    bool WakeInstrument(CProgressWnd* progress);
    [[nodiscard]] bool isAlive() const { return m_alive; }
    /// Tells the screens and the application what has changed since the last call.
    void announceChanges();

private:
    void prepare();
    bool establish(CProgressWnd& progress);
    bool openLink(LinkIndex link, CProgressWnd& progress);
    bool openBluetooth(LinkIndex link, CProgressWnd& progress);
    bool connectSecondary(CProgressWnd& progress);
    void ConfigureAfterConnect(CProgressWnd& progress);
    [[nodiscard]] bool needsStatusCycle() const;
    void shutDown();

    void onMessage(const ReplyEffects& effects);
    void onSilence();

    bool m_alive = false;
    bool m_silent = false;           ///< was alive, and will be again with the next message
    bool m_resumeContinuous = false; ///< was switched to single when the prism was lost
    bool m_connecting = false;
    bool m_announcedAlive = false;
    TrackingState m_announcedTracking = TrackingState::Off;
    InstrumentBattery m_announcedBattery;
};
