#pragma once

#include "instrument/ts/TsPart.h"

/// Prepares the radio of a robotic ETX model before the instrument is woken.
class TsRadioSetup : public TsPart {
public:
    using TsPart::TsPart;

    /// True also where there is nothing to prepare.
    bool SetUpRadioLink(CProgressWnd* progress);

private:
    bool setUpRemoteControl(CProgressWnd* progress);
    void relayCommands();
    bool setUpModem();
    bool selectChannel();
};
