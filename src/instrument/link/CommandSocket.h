#pragma once

#include "instrument/link/CGPSSerial.h"

/// A send-only TCP connection beside a driver's link, through which a controller's internal GNSS module takes
/// its commands.
class CommandSocket {
public:
    static constexpr int kInternalModulePort = 48888;

    /// The key Address in the group INTERNAL_GNSS of the port table; this computer when it is not set.
    [[nodiscard]] static QString internalModuleAddress();
    /// Whether the module accepts a connection within three attempts.
    [[nodiscard]] static bool ProbeInternalModule(int port = kInternalModulePort);

    CommandSocket() { m_link.setInactivityCheck(false); }

    [[nodiscard]] bool ConnectSocket(const QString& address, int port)
    {
        return m_link.OpenSocket(address, port);
    }
    /// False when the socket is not open, or has been lost.
    bool SendSocket(const QByteArray& bytes) { return m_link.Write(bytes); }
    void CloseSocket() { m_link.Close(); }

private:
    CGPSSerial m_link;
};
