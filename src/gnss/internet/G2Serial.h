#pragma once

#include "instrument/link/CGPSSerial.h"

#include <functional>

/// Relays corrections that arrive on a second controller port (a radio, another receiver) to the receiver.
class G2Serial {
public:
    using Sink = std::function<void(QByteArrayView corrections)>;

    /// `sink` runs on the port's thread with each chunk as it arrives, unchanged.
    bool Open(const COMSetting& setting, Sink sink);
    void Close();
    [[nodiscard]] bool IsOpen() const { return m_port.IsOpen(); }

private:
    CGPSSerial m_port;
};
